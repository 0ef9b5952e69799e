// What a pivot table reads: its source sheet and range, the field captions,
// the data rows' values, and which pivot tables share a source or cover a cell.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const NUMERIC_SAMPLE_ROWS = 50;

  parts.push(function installPivotSource(app) {
    const state = app.state;
    const model = app.engines.model;
    const letters = (col) => app.engines.formula.indexToColLetters(col);

    // "" for a missing or blank cell without formula; else the calculated value.
    app.pivotSourceValue = function (sheet, row, col) {
      const cell = sheet.cells.getAt(row, col);
      if (!cell) return '';
      const formula = typeof cell.f === 'string' && cell.f !== '';
      if (!formula) return app.pivotValueIsBlank(cell.v) ? '' : cell.v;
      const value = state.calcEngine.evaluateCell(sheet, row, col);
      return value === null || value === undefined ? '' : value;
    };

    // {sheet, area} of a pivot table's source, or null when its sheet is gone.
    app.pivotSourceOf = function (pivot) {
      const sheet = state.workbook.sheetById(pivot.sourceSheetId);
      return sheet ? { sheet, area: model.normalizeRange(pivot.sourceRange) } : null;
    };

    // The header cells as they show, blanks and all; an empty one gives its column letters.
    app.pivotFieldCaptions = function (sheet, area) {
      const captions = [];
      for (let col = area.minCol; col <= area.maxCol; col += 1) {
        const header = app.displayValue(sheet, area.minRow, col);
        captions.push(header === '' ? letters(col) : header);
      }
      return captions;
    };

    app.pivotSourceRowAt = function (sheet, area, row) {
      const values = [];
      for (let col = area.minCol; col <= area.maxCol; col += 1) values.push(app.pivotSourceValue(sheet, row, col));
      return values;
    };

    // The data rows' values, one list per row; at most `limit` rows when given.
    app.pivotSourceRows = function (sheet, area, limit = Infinity) {
      const rows = [];
      const last = Math.min(area.maxRow, area.minRow + limit);
      for (let row = area.minRow + 1; row <= last; row += 1) rows.push(app.pivotSourceRowAt(sheet, area, row));
      return rows;
    };

    // Numeric: some value among the first data rows, and every one a finite number.
    app.pivotFieldIsNumeric = function (rows, field) {
      const sample = rows.slice(0, NUMERIC_SAMPLE_ROWS).map((row) => row[field]).filter((value) => value !== '');
      return sample.length > 0 && sample.every((value) => typeof value === 'number' && Number.isFinite(value));
    };

    // One field's values over the data rows.
    app.pivotFieldValues = function (sheet, area, field) {
      const values = [];
      for (let row = area.minRow + 1; row <= area.maxRow; row += 1) values.push(app.pivotSourceValue(sheet, row, area.minCol + field));
      return values;
    };

    // The distinct values in order of first appearance.
    app.pivotDistinctValues = function (values) {
      const seen = new Map();
      for (const value of values) {
        const key = app.pivotValueKey(value);
        if (!seen.has(key)) seen.set(key, value);
      }
      return [...seen.values()];
    };

    const sameRange = (a, b) => JSON.stringify(model.normalizeRange(a)) === JSON.stringify(model.normalizeRange(b));
    app.pivotsShareSource = (a, b) => a.sourceSheetId === b.sourceSheetId && sameRange(a.sourceRange, b.sourceRange);

    app.pivotAtCell = function (sheet, row, col) {
      return (sheet.pivots || []).find((pivot) => {
        if (!pivot.outputRange) return false;
        const area = model.normalizeRange(pivot.outputRange);
        return row >= area.minRow && row <= area.maxRow && col >= area.minCol && col <= area.maxCol;
      }) || null;
    };

    // The pivot table at the active cell, else the sheet's first.
    app.activePivot = function () {
      const sheet = state.workbook.activeSheet();
      return app.pivotAtCell(sheet, state.activeCell.row, state.activeCell.col) || (sheet.pivots || [])[0] || null;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
