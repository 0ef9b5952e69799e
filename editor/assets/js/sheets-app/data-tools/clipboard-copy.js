// Copy and Cut: the selected ranges become the clipboard's text and the
// editor's record of the last copy (`lastCopy`), which a paste of the same
// text uses to carry formulas, styles, merges and, after a cut, the records
// that move with the cells.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const COPY_CELL_LIMIT = 100000;
  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;
  const LAST_COL = root.VemraWorkbookModel.MAX_COLS - 1;

  const areaOf = (range) => (range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1);
  const inside = (inner, outer) =>
    inner.minRow >= outer.minRow && inner.maxRow <= outer.maxRow && inner.minCol >= outer.minCol && inner.maxCol <= outer.maxCol;

  parts.push(function installClipboardCopy(app) {
    const state = app.state;
    const model = app.engines.model;
    const overlaps = (a, b) => model.rangesOverlap(a, b);
    const cuts = (range, area) => Boolean(range) && overlaps(model.normalizeRange(range), area) && !inside(model.normalizeRange(range), area);

    // A whole-column (whole-row) range ends at the used range's last row (column).
    app.trimCopyRange = function (sheet, range) {
      const area = model.normalizeRange(range);
      const used = state.workbook.usedRange(sheet);
      if (area.minRow === 0 && area.maxRow === LAST_ROW) area.maxRow = Math.max(area.minRow, used.maxRow);
      if (area.minCol === 0 && area.maxCol === LAST_COL) area.maxCol = Math.max(area.minCol, used.maxCol);
      return area;
    };

    // Raw texts, values and stored cells of a range; a spill child gives its
    // spilled value. Stored records are never changed in place (a change
    // replaces them), so the copy keeps them as they are.
    app.copyMatrices = function (sheet, area) {
      const matrix = [];
      const valueMatrix = [];
      const cells = [];
      for (let row = area.minRow; row <= area.maxRow; row += 1) {
        const texts = [];
        const values = [];
        const stored = [];
        for (let col = area.minCol; col <= area.maxCol; col += 1) {
          const cell = state.workbook.getCell(sheet, row, col);
          const shown = cell || app.displayCellObject(sheet, row, col, null);
          const value = app.displayedCellValue(sheet, row, col, shown);
          texts.push(cell ? app.rawCellValue(cell) : app.displayTextOf(value, null));
          values.push(value === null || value === undefined ? '' : value);
          stored.push(cell || null);
        }
        matrix.push(texts);
        valueMatrix.push(values);
        cells.push(stored);
      }
      return { matrix, valueMatrix, cells };
    };

    // The copy of one range, or null after its refusal.
    function preparedRange(sheet, range) {
      const area = app.trimCopyRange(sheet, range);
      if (areaOf(area) > COPY_CELL_LIMIT) return { refusal: 'copyLimit' };
      if (sheet.merges.some((merge) => cuts(merge, area))) return { refusal: 'copyPartialMerge' };
      const merges = sheet.merges.map((merge) => model.normalizeRange(merge)).filter((merge) => inside(merge, area));
      return { range: area, merges, ...app.copyMatrices(sheet, area) };
    }

    // What moves with a cut: the tables, named ranges and chart sources inside it.
    function cutRecords(sheet, area) {
      if ((sheet.tables || []).some((table) => table && cuts(table.range, area))) return { refusal: 'cutPartialTable' };
      if ((sheet.charts || []).some((chart) => chart && cuts(chart.sourceRange, area))) return { refusal: 'cutPartialChart' };
      if (app.moveSplitsFilteredColumn(sheet, area)) return { refusal: 'cutPartialFilter' };
      return app.recordsInsideRange(sheet, area);
    }

    function announce(cut) {
      app.showToast(app.clipboardText(cut ? 'cut' : 'copy'), 'success');
    }

    function copyChart(cut) {
      const sheet = state.workbook.activeSheet();
      const chart = (sheet.charts || []).find((entry) => entry && entry.id === state.activeChartId);
      if (!chart) return false;
      const item = app.root.VemraClipboard.chartItemFromWorksheet(chart, {}, { name: chart.name });
      app.writeClipboardEnvelope([item], item.name);
      if (cut) app.optional('deleteActiveChart');
      announce(cut);
      return true;
    }

    function copyRanges(sheet, ranges) {
      const prepared = [];
      let total = 0;
      for (const range of ranges) {
        const part = preparedRange(sheet, range);
        if (part.refusal) return app.clipboardRefuse(part.refusal);
        total += areaOf(part.range);
        if (total > COPY_CELL_LIMIT) return app.clipboardRefuse('copyLimit');
        prepared.push(part);
      }
      const text = prepared.map((part) => app.matrixToTsv(part.matrix)).join('\n\n');
      const items = prepared.map((part, index) =>
        app.clipboardTableItem(part, sheet, { sheetId: sheet.id, range: part.range, multiRangeIndex: index })
      );
      app.writeClipboardEnvelope(items, text, { multiRange: true, count: prepared.length });
      const sourceBounds = app.boundingRange(prepared.map((part) => part.range));
      state.lastCopy = { multiRanges: prepared, sourceBounds, text, sheetId: sheet.id, cut: false };
      announce(false);
      return true;
    }

    // Selected objects or a pivot control lie over the cells: the cell
    // selection behind them is not what the student sees selected.
    app.floatingSelectionCoversCells = () => state.selectedObjectIds.size > 0 || Boolean(state.activePivotControlId) || Boolean(state.activeChartId);

    app.copySelection = function (cut = false) {
      if (state.activeChartId) return copyChart(cut);
      if (app.floatingSelectionCoversCells()) {
        app.showToast(app.t('objectsNotCopied'), 'info');
        return false;
      }
      const sheet = state.workbook.activeSheet();
      const ranges = app.selectedRanges();
      if (ranges.length > 1) return cut ? app.clipboardRefuse('cutMultiple') : copyRanges(sheet, ranges);
      const part = preparedRange(sheet, ranges[0]);
      if (part.refusal) return app.clipboardRefuse(part.refusal);
      const moved = cut ? cutRecords(sheet, part.range) : {};
      if (moved.refusal) return app.clipboardRefuse(moved.refusal);
      const text = app.matrixToTsv(part.matrix);
      app.writeClipboardEnvelope([app.clipboardTableItem(part, sheet, null)], text);
      state.lastCopy = { ...part, ...moved, text, sheetId: sheet.id, cut: Boolean(cut) };
      announce(cut);
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
