// Merging the primary range into one cell and splitting merges again.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const inside = (inner, outer) =>
    inner.minRow >= outer.minRow && inner.maxRow <= outer.maxRow && inner.minCol >= outer.minCol && inner.maxCol <= outer.maxCol;

  parts.push(function installMergeCells(app) {
    const state = app.state;
    const model = app.engines.model;
    const overlaps = (a, b) => model.rangesOverlap(a, b);
    const text = (key, fallback) => (typeof app.t === 'function' ? app.t(key, fallback) : fallback);

    // A merge cut by the range, or a table or pivot table output under it.
    function blockedByRecords(sheet, area) {
      const meets = (range) => Boolean(range) && overlaps(model.normalizeRange(range), area);
      return (
        sheet.merges.some((merge) => meets(merge) && !inside(model.normalizeRange(merge), area)) ||
        (sheet.tables || []).some((table) => table && meets(table.range)) ||
        (sheet.pivots || []).some((pivot) => pivot && meets(pivot.outputRange))
      );
    }

    function meetsSpill(sheet, area) {
      const engine = state.calcEngine;
      if (typeof engine.ensureDynamicSpills === 'function') engine.ensureDynamicSpills(sheet);
      for (const spill of (engine.spills || new Map()).values()) {
        if (spill.sheetId !== sheet.id) continue;
        const spilled = { minRow: spill.row, maxRow: spill.row + spill.rows - 1, minCol: spill.col, maxCol: spill.col + spill.cols - 1 };
        if (overlaps(spilled, area)) return true;
      }
      return false;
    }

    function losesContent(sheet, area) {
      let found = false;
      app.visitStoredCells(sheet, area, (cellKey, row, col, cell) => {
        if (!found && (row !== area.minRow || col !== area.minCol) && model.cellHasContent(cell)) found = true;
      });
      return found;
    }

    app.mergeSelection = function () {
      if (!app.ensureEditable('formatCells') || !app.ensureEditable('editCells')) return false;
      const sheet = state.workbook.activeSheet();
      const area = app.normalizeSelection();
      if (area.minRow === area.maxRow && area.minCol === area.maxCol) return false;
      if (blockedByRecords(sheet, area)) {
        app.showToast(app.structureText('mergeIntersects'), 'error');
        return false;
      }
      if (meetsSpill(sheet, area)) {
        app.showToast(text('pasteInsideSpill', 'Edit the source formula before changing part of a spilled range.'), 'error');
        return false;
      }
      if (losesContent(sheet, area) && !app.root.confirm(text('mergeConfirmLoss', 'Merging would remove the contents of cells outside the top-left cell. Continue?'))) {
        return false;
      }
      app.mutateWorkbook('Merge cells', () => state.workbook.mergeRange(sheet, area));
      app.selectStructureArea(area);
      return true;
    };

    app.unmergeSelection = function () {
      if (!app.ensureEditable('formatCells')) return false;
      const sheet = state.workbook.activeSheet();
      const area = app.normalizeSelection();
      if (!sheet.merges.some((merge) => overlaps(model.normalizeRange(merge), area))) return false;
      app.mutateWorkbook('Unmerge cells', () => state.workbook.unmergeRange(sheet, area));
      app.selectStructureArea({ minRow: area.minRow, maxRow: area.minRow, minCol: area.minCol, maxCol: area.minCol });
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
