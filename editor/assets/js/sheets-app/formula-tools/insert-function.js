// Insert Function and AutoSum: a function of a range written in the cell below
// it, or the active cell opened for editing with the function's call.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const AUTO_SUM_ROWS = 10000;

  parts.push(function installInsertFunction(app) {
    const state = app.state;
    const model = app.engines.model;
    const assist = () => app.root.VemraFormulaAssist || null;

    const inRange = (range, row, col) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;
    const hasContent = (cell) => Boolean(cell) && app.rawCellValue(cell) !== '';

    function occupiedOn(sheet, row, col) {
      if (hasContent(state.workbook.getCell(sheet, row, col))) return true;
      if (sheet.merges.some((merge) => inRange(model.normalizeRange(merge), row, col))) return true;
      if ((sheet.pivots || []).some((pivot) => pivot && pivot.outputRange && inRange(model.normalizeRange(pivot.outputRange), row, col))) return true;
      if (typeof state.workbook.sparklineAt === 'function' && state.workbook.sparklineAt(sheet, row, col)) return true;
      return Boolean(app.spillChildAt(sheet, row, col));
    }

    app.canWriteFunctionResult = function (row, col) {
      const free = row >= 0 && row <= app.LAST_ROW && app.selectedGroupSheets().every((sheet) => !occupiedOn(sheet, row, col));
      if (!free) app.showToast(app.t('functionDestinationOccupied'), 'error');
      return free;
    };

    // Editing the active cell with the call, the caret before its closing parenthesis.
    function editWithCall(name) {
      const text = `=${name}()`;
      if (!app.startEdit(text)) return false;
      const field = app.document.getElementById('cellEditor');
      app.root.requestAnimationFrame(() => {
        if (!state.editing || field.value !== text) return;
        field.setSelectionRange(text.length - 1, text.length - 1);
        app.optional('cellEditorInput', field);
      });
      return true;
    }

    function writeCall(row, col, name, range, label) {
      const corners = `${app.cellAddress(range.minRow, range.minCol)}:${app.cellAddress(range.maxRow, range.maxCol)}`;
      if (!app.commitCellRaw(row, col, `=${name}(${corners})`, label)) return false;
      app.setSelection(row, col);
      return true;
    }

    const coversManyCells = (ranges) => ranges.length > 1 || (ranges[0] && (ranges[0].minRow !== ranges[0].maxRow || ranges[0].minCol !== ranges[0].maxCol));

    app.insertFunction = function (name) {
      const upper = String(name || '').toUpperCase();
      if (!upper || !app.ensureEditable('editCells')) return false;
      const ranges = app.selectedRanges();
      const module = assist();
      if (coversManyCells(ranges) && module && module.RANGE_INSERT_FUNCTIONS.includes(upper)) {
        if (ranges.length > 1) {
          app.showToast(app.t('functionSingleRange'), 'error');
          return false;
        }
        const range = ranges[0];
        if (!app.canWriteFunctionResult(range.maxRow + 1, range.minCol)) return false;
        return writeCall(range.maxRow + 1, range.minCol, upper, range, `Insert ${upper}`);
      }
      return editWithCall(upper);
    };

    // The filled block directly above a cell, at most AUTO_SUM_ROWS rows; null when the cell above is empty.
    app.autoSumRangeAbove = function (sheet, row, col) {
      let top = row;
      while (top > 0 && row - top < AUTO_SUM_ROWS && hasContent(state.workbook.getCell(sheet, top - 1, col))) top--;
      return top === row ? null : { minRow: top, maxRow: row - 1, minCol: col, maxCol: col };
    };

    app.autoSum = function () {
      if (coversManyCells(app.selectedRanges())) return app.insertFunction('SUM');
      if (!app.ensureEditable('editCells')) return false;
      const { row, col } = state.activeCell;
      if (!app.canWriteFunctionResult(row, col)) return false;
      const range = app.autoSumRangeAbove(state.workbook.activeSheet(), row, col);
      if (!range) return editWithCall('SUM');
      return writeCall(row, col, 'SUM', range, 'AutoSum');
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
