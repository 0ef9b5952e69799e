// Workbook model: writing the cells a table owns (headers, totals rows and
// calculated columns) and telling the owner which cells changed.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { parseRawInput, styleOf, typedCellRecord } = parts.rawInput;

  // Characters that would break a structured reference to a column.
  const HEADER_BREAKERS = /[[\]#',@]/g;

  const hasContent = (record) =>
    g.isObject(record) && ((typeof record.f === 'string' && record.f !== '') || !(g.isMissing(record.v) || record.v === ''));

  // Tells the model's listener, when it has one, which cells changed: a range
  // of a sheet, or (null, null) when formulas anywhere may read differently.
  function reportChange(model, sheet, range) {
    if (typeof model.onCellsChanged === 'function') model.onCellsChanged(sheet, range);
  }

  const reportWorkbookChange = (model) => reportChange(model, null, null);

  // The value of a cell as trimmed text; formulas and empty cells give ''.
  function valueText(record) {
    if (!g.isObject(record) || g.isMissing(record.v)) return '';
    return String(record.v).trim();
  }

  const cleanHeader = (value) => g.text(value).trim().replace(HEADER_BREAKERS, '_');

  // Collects the writes of one operation, skipping those that change nothing,
  // and reports the rectangle around what changed.
  class CellWriter {
    constructor(model, sheet) {
      this.model = model;
      this.sheet = sheet;
      this.area = null;
    }

    store(row, col, record) {
      const cellKey = g.key(row, col);
      const current = this.sheet.cells.get(cellKey);
      if (JSON.stringify(current || null) === JSON.stringify(record)) return;
      if (record) this.sheet.cells.set(cellKey, record);
      else this.sheet.cells.delete(cellKey);
      const area = this.area || { minRow: row, maxRow: row, minCol: col, maxCol: col };
      this.area = {
        minRow: Math.min(area.minRow, row),
        maxRow: Math.max(area.maxRow, row),
        minCol: Math.min(area.minCol, col),
        maxCol: Math.max(area.maxCol, col),
      };
    }

    withStyle(row, col, record) {
      const style = styleOf(this.sheet.cells.get(g.key(row, col)));
      return style ? { ...record, s: g.deepCopy(style) } : record;
    }

    // A formula, keeping the cell's style.
    formula(row, col, text) {
      this.store(row, col, this.withStyle(row, col, { f: parseRawInput(text).f }));
    }

    // Text stored as it is, never read as a number or a formula.
    text(row, col, text) {
      this.store(row, col, this.withStyle(row, col, { v: text }));
    }

    // Typed input, as the user would enter it.
    typed(row, col, raw) {
      this.store(row, col, typedCellRecord(this.sheet.cells.get(g.key(row, col)), raw));
    }

    // The cell keeps only its style, or goes.
    styleOnly(row, col) {
      const style = styleOf(this.sheet.cells.get(g.key(row, col)));
      this.store(row, col, style ? { s: style } : null);
    }

    // Reports and touches when anything changed; true when it did.
    finish() {
      if (!this.area) return false;
      this.model.touch();
      reportChange(this.model, this.sheet, this.area);
      return true;
    }
  }

  parts.tableCells = Object.freeze({ hasContent, valueText, cleanHeader, reportChange, reportWorkbookChange, CellWriter });
})(typeof globalThis !== 'undefined' ? globalThis : this);
