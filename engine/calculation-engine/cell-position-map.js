// Values by cell kept by position (sheet id -> row -> values by column)
// rather than one map entry per calculation key: a full calculation files a
// record for nearly every cell (the formulas reading it, the edges of the
// formula there), and filling maps of a quarter million keys costs far more
// than array slots. Evaluation passes positions; the lookups by key that
// other parts make, as of a Map of keys, parse it.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { splitKey } = parts.keys;

  class CellPositionMap {
    constructor() {
      this.bySheet = new Map();
      this.size = 0;
    }

    // The value at a position, or undefined.
    getAt(sheetId, row, col) {
      const rows = this.bySheet.get(sheetId);
      const cols = rows === undefined ? undefined : rows.get(row);
      return cols === undefined ? undefined : cols[col];
    }

    setAt(sheetId, row, col, value) {
      let rows = this.bySheet.get(sheetId);
      if (rows === undefined) this.bySheet.set(sheetId, (rows = new Map()));
      let cols = rows.get(row);
      if (cols === undefined) rows.set(row, (cols = []));
      if (cols[col] === undefined) this.size++;
      cols[col] = value;
    }

    deleteAt(sheetId, row, col) {
      const rows = this.bySheet.get(sheetId);
      const cols = rows === undefined ? undefined : rows.get(row);
      if (cols === undefined || cols[col] === undefined) return;
      cols[col] = undefined;
      this.size--;
    }

    // By calculation key, as a Map of keys would answer (a key that names no
    // cell holds nothing).
    get(cellKey) {
      const cell = splitKey(cellKey);
      return cell === null ? undefined : this.getAt(cell.sheetId, cell.row, cell.col);
    }

    has(cellKey) {
      return this.get(cellKey) !== undefined;
    }

    set(cellKey, value) {
      const cell = splitKey(cellKey);
      if (cell !== null) this.setAt(cell.sheetId, cell.row, cell.col, value);
      return this;
    }

    delete(cellKey) {
      const cell = splitKey(cellKey);
      if (cell !== null) this.deleteAt(cell.sheetId, cell.row, cell.col);
    }

    *keys() {
      for (const [sheetId, rows] of this.bySheet) {
        for (const [row, cols] of rows) {
          for (let col = 0; col < cols.length; col++) if (cols[col] !== undefined) yield sheetId + '|' + row + '|' + col;
        }
      }
    }

    clear() {
      this.bySheet.clear();
      this.size = 0;
    }
  }

  parts.CellPositionMap = CellPositionMap;
})(typeof globalThis !== 'undefined' ? globalThis : this);
