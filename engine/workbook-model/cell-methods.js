// Workbook model: reading, storing, clearing and styling cells.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { typedCellRecord, styleOf } = parts.rawInput;
  const { cellRecordRefusal, MAX_FORMULA_LENGTH } = parts.workbookLimits;

  const MAX_STYLE_CELLS = 100000;
  const STYLE_LIMIT_MESSAGE = 'Formatting more than 100,000 cells at once is not supported.';

  const isBlank = (value) => value === undefined || value === null || value === '';

  function isEmptyCell(cell) {
    return !g.isObject(cell) || (isBlank(cell.f) && isBlank(cell.s) && isBlank(cell.v));
  }

  function withoutBlankKeys(style) {
    for (const name of Object.keys(style)) if (isBlank(style[name])) delete style[name];
    return style;
  }

  parts.cellMethods = Object.freeze({
    getCell(sheet, row, col) {
      if (!sheet || !g.inGrid(row, col)) return null;
      return sheet.cells.getAt(row, col) || null;
    },

    setCellObject(sheet, row, col, cell) {
      if (!sheet || !g.inGrid(row, col)) return false;
      if (isEmptyCell(cell)) sheet.cells.delete(g.key(row, col));
      else sheet.cells.setAt(row, col, g.deepCopy(cell));
      this.touch();
      return true;
    },

    // Why a saved workbook could not hold the record at the cell, naming it, or ''.
    cellLimitRefusal(sheet, row, col, record) {
      return sheet ? cellRecordRefusal(sheet.name, row, col, record) : '';
    },

    // The same for input as setRaw would store it. Shorter input is never
    // refused (the text limit is the larger), so it is not parsed twice.
    rawLimitRefusal(sheet, row, col, raw) {
      if (!sheet || typeof raw !== 'string' || raw.length <= MAX_FORMULA_LENGTH) return '';
      return cellRecordRefusal(sheet.name, row, col, typedCellRecord(sheet.cells.getAt(row, col), raw));
    },

    setRaw(sheet, row, col, raw) {
      if (!sheet || !g.inGrid(row, col)) return false;
      const record = typedCellRecord(sheet.cells.getAt(row, col), raw);
      if (record) sheet.cells.setAt(row, col, record);
      else sheet.cells.delete(g.key(row, col));
      this.touch();
      return true;
    },

    clearRange(sheet, range, options = {}) {
      if (!sheet) return [];
      const area = g.orderedRange(range);
      const removeAll = g.isObject(options) && options.all === true;
      const removed = [];
      for (const [cellKey, record] of sheet.cells) {
        const [row, col] = g.parseKey(cellKey);
        if (!g.rangeContains(area, row, col)) continue;
        removed.push([row, col, g.deepCopy(record)]);
        const style = styleOf(record);
        if (style && !removeAll) sheet.cells.set(cellKey, { s: style });
        else sheet.cells.delete(cellKey);
      }
      if (removed.length) this.touch();
      return removed;
    },

    applyStyle(sheet, range, patch) {
      if (!sheet || !g.isObject(patch)) return 0;
      const area = g.orderedRange(range);
      const count = (area.maxRow - area.minRow + 1) * (area.maxCol - area.minCol + 1);
      if (count > MAX_STYLE_CELLS) throw new Error(STYLE_LIMIT_MESSAGE);
      const patchText = JSON.stringify(patch);
      for (let row = area.minRow; row <= area.maxRow; row += 1) {
        for (let col = area.minCol; col <= area.maxCol; col += 1) {
          const cellKey = g.key(row, col);
          const record = { ...(sheet.cells.get(cellKey) || {}) };
          const style = withoutBlankKeys({ ...(g.isObject(record.s) ? record.s : {}), ...JSON.parse(patchText) });
          if (Object.keys(style).length) record.s = style;
          else delete record.s;
          sheet.cells.set(cellKey, record);
        }
      }
      if (count) this.touch();
      return count;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
