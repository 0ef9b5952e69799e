// Paste onto several grouped sheets at once, and paste of a copy made of
// several ranges: each part lands at the active cell plus its offset inside
// the parts' bounding rectangle. Both are one undo step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const GROUPED_MODES = new Set(['all', 'values', 'valuesFormats', 'formulas', 'formulasFormats', 'formatting', 'noBorders']);
  const MERGE_MODES = new Set(['all', 'transpose']);

  parts.push(function installPasteGroups(app) {
    const state = app.state;
    const model = app.engines.model;

    const sheetsSafe = (writes, check) => writes.every(check);

    app.pasteGroupedSheets = function (text, mode, internal) {
      const copy = internal ? state.lastCopy : null;
      if (copy && copy.cut) return app.clipboardRefuse('groupedAfterCut');
      if (!GROUPED_MODES.has(mode) || (copy && copy.multiRanges)) return app.clipboardRefuse('groupedMode');
      if (mode === 'formatting' && !internal) return app.clipboardRefuse('groupedFormatting');
      const matrix = app.pasteSourceMatrix(text, mode, internal);
      if (matrix.length === 0) return false;
      const plan = {
        mode, external: !internal, transpose: false, moveFormulas: false, matrix,
        valueMatrix: copy ? copy.valueMatrix : null,
        cells: copy ? copy.cells : null,
        sourceRange: copy ? copy.range : null,
        origin: { ...state.activeCell }, ...app.pasteShape(matrix, false),
      };
      const area = app.pasteArea(plan);
      if (!app.pasteFits(area)) return app.clipboardRefuse('pasteOutsideSheet');
      const sheets = app.selectedGroupSheets();
      if (!app.groupedRangeSafe(sheets, [area], mode === 'formatting' ? 'formatCells' : 'editCells')) return false;
      if (copy && copy.merges.length) return app.clipboardRefuse('groupedMerges');
      const writes = sheets.map((sheet) => ({ sheetId: sheet.id, plan }));
      if (mode !== 'formatting') {
        if (!sheetsSafe(sheets, (sheet) => app.clipboardDestinationSafe(sheet, area))) return false;
        if (!app.clipboardValidationPasses(writes)) return false;
      }
      const done = app.guardedPaste(`${app.pasteLabel(mode, false)} (grouped sheets)`, () => {
        for (const sheet of sheets) {
          app.writePastedCells(state.workbook, state.workbook.sheetById(sheet.id), plan);
          app.refreshFilteredRows(state.workbook.sheetById(sheet.id));
        }
      });
      if (done) app.selectStructureArea(area);
      return done;
    };

    // Each part's plan at its place; transposed parts swap their offsets too.
    function partPlans(copy, mode) {
      const transpose = mode === 'transpose';
      const bounds = copy.sourceBounds;
      return copy.multiRanges.map((part) => {
        const rowOffset = part.range.minRow - bounds.minRow;
        const colOffset = part.range.minCol - bounds.minCol;
        const matrix = mode === 'values' || mode === 'valuesFormats' ? part.valueMatrix : part.matrix;
        return {
          part,
          plan: {
            mode, external: false, transpose, moveFormulas: false, matrix,
            valueMatrix: part.valueMatrix, cells: part.cells, sourceRange: part.range,
            origin: transpose
              ? { row: state.activeCell.row + colOffset, col: state.activeCell.col + rowOffset }
              : { row: state.activeCell.row + rowOffset, col: state.activeCell.col + colOffset },
            ...app.pasteShape(matrix, transpose),
          },
        };
      });
    }

    app.pasteMultipleRanges = function (mode) {
      if (!app.ensureEditable(app.pasteProtectionFlag(mode))) return false;
      if (mode === 'columnWidths') return app.clipboardRefuse('multiColumnWidths');
      const copy = state.lastCopy;
      const placed = partPlans(copy, mode);
      const areas = placed.map(({ plan }) => app.pasteArea(plan));
      if (!areas.every(app.pasteFits)) return app.clipboardRefuse('multiDoesNotFit');
      const total = placed.reduce((sum, { plan }) => sum + plan.rows * plan.cols, 0);
      if (total > app.PASTE_CELL_LIMIT) return app.clipboardRefuse('pasteLimitMessage');
      const destination = state.workbook.activeSheet();
      const carriesMerges = MERGE_MODES.has(mode);
      if (carriesMerges) {
        const merges = placed.flatMap(({ part, plan }) => part.merges.map((merge) => app.placedRange(merge, part.range, plan.origin, plan.transpose)));
        const clash = merges.some((merge, index) => !merge || merges.some((other, at) => at !== index && other && model.rangesOverlap(merge, other)));
        if (clash) return app.clipboardRefuse('pasteMergeOverlap');
      }
      if (mode !== 'formatting') {
        if (!areas.every((area) => app.clipboardDestinationSafe(destination, area))) return false;
        if (!app.clipboardValidationPasses(placed.map(({ plan }) => ({ sheetId: destination.id, plan })))) return false;
      }
      const label = mode === 'all' ? 'Paste multiple ranges' : `Paste multiple ranges ${mode}`;
      const done = app.guardedPaste(label, () => {
        for (const { part, plan } of placed) {
          if (carriesMerges) app.placeCopiedMerges(part, destination, destination, plan.origin, plan.transpose, false);
          app.writePastedCells(state.workbook, destination, plan);
        }
      });
      if (!done) return false;
      app.selectStructureArea(app.boundingRange(areas), { ...state.activeCell });
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
