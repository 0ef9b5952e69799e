// The formulas that read each cell directly, kept by position (sheet id ->
// row -> readers by column) rather than one map entry per cell: a full
// calculation files a reader for nearly every cell, and filling a map of a
// quarter million keys costs far more than array slots. Evaluation passes
// positions; the few lookups by calculation key parse it. A cell's readers
// are a formula key, or a small key collection (see keys.js).
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { splitKey } = parts.keys;

  class CellReaders {
    constructor() {
      this.bySheet = new Map();
      this.size = 0;
    }

    // The readers at a position, or undefined.
    getAt(sheetId, row, col) {
      const rows = this.bySheet.get(sheetId);
      const cols = rows === undefined ? undefined : rows.get(row);
      return cols === undefined ? undefined : cols[col];
    }

    setAt(sheetId, row, col, readers) {
      let rows = this.bySheet.get(sheetId);
      if (rows === undefined) this.bySheet.set(sheetId, (rows = new Map()));
      let cols = rows.get(row);
      if (cols === undefined) rows.set(row, (cols = []));
      if (cols[col] === undefined) this.size++;
      cols[col] = readers;
    }

    deleteAt(sheetId, row, col) {
      const rows = this.bySheet.get(sheetId);
      const cols = rows === undefined ? undefined : rows.get(row);
      if (cols === undefined || cols[col] === undefined) return;
      cols[col] = undefined;
      this.size--;
    }

    // Lookups by calculation key, as a Map of keys would answer them.
    has(cellKey) {
      const cell = splitKey(cellKey);
      return cell !== null && this.getAt(cell.sheetId, cell.row, cell.col) !== undefined;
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

  parts.CellReaders = CellReaders;
})(typeof globalThis !== 'undefined' ? globalThis : this);
