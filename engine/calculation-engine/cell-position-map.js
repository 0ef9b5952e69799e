// Values by cell kept by position (a PositionTable per sheet)
// rather than one map entry per calculation key: a full calculation files a
// record for nearly every cell (the formulas reading it, the edges of the
// formula there), and filling maps of a quarter million keys costs far more
// than array slots. Evaluation passes positions; the lookups by key that
// other parts make, as of a Map of keys, parse it.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { key, splitKeyInto, PositionTable, keepShape } = parts.keys;

  // The last key parsed and its cell, parsed in place (read here only, and
  // at once): a formula's entry is often looked up and then set, or found in
  // several maps in a row, and a set of thousands of keys is filled in one go.
  let lastKey = null;
  let lastCell = null;
  const parsed = { sheetId: null, row: 0, col: 0 };

  function cellOf(cellKey) {
    if (cellKey !== lastKey) {
      lastCell = splitKeyInto(cellKey, parsed);
      lastKey = cellKey;
    }
    return lastCell;
  }

  class CellPositionMap {
    constructor() {
      // sheet id -> PositionTable
      this.bySheet = new Map();
      this.size = 0;
      // The table of the sheet asked for last: reads come a sheet at a time.
      this.lastSheetId = null;
      this.lastTable = undefined;
    }

    tableOf(sheetId) {
      if (sheetId !== this.lastSheetId) {
        this.lastTable = this.bySheet.get(sheetId);
        this.lastSheetId = sheetId;
      }
      return this.lastTable;
    }

    // The value at a position, or undefined.
    getAt(sheetId, row, col) {
      const table = this.tableOf(sheetId);
      return table === undefined ? undefined : table.get(row, col);
    }

    setAt(sheetId, row, col, value) {
      let table = this.tableOf(sheetId);
      if (table === undefined) {
        this.bySheet.set(sheetId, (table = new PositionTable()));
        this.lastTable = table;
      }
      if (table.get(row, col) === undefined) this.size++;
      table.set(row, col, value);
    }

    deleteAt(sheetId, row, col) {
      const table = this.tableOf(sheetId);
      if (table === undefined || table.get(row, col) === undefined) return;
      table.unset(row, col);
      this.size--;
    }

    // Visits the values inside `area` on one sheet as (row, col, value).
    forEachInArea(sheetId, area, visit) {
      const table = this.bySheet.get(sheetId);
      if (table !== undefined) table.forEachInArea(area, visit);
    }

    // By calculation key, as a Map of keys would answer (a key that names no
    // cell holds nothing).
    get(cellKey) {
      const cell = cellOf(cellKey);
      return cell === null ? undefined : this.getAt(cell.sheetId, cell.row, cell.col);
    }

    has(cellKey) {
      return this.get(cellKey) !== undefined;
    }

    set(cellKey, value) {
      const cell = cellOf(cellKey);
      if (cell !== null) this.setAt(cell.sheetId, cell.row, cell.col, value);
      return this;
    }

    delete(cellKey) {
      const cell = cellOf(cellKey);
      if (cell !== null) this.deleteAt(cell.sheetId, cell.row, cell.col);
    }

    keys() {
      const keys = [];
      for (const [sheetId, table] of this.bySheet) table.forEach((row, col) => keys.push(key(sheetId, row, col)));
      return keys.values();
    }

    clear() {
      this.bySheet.clear();
      this.size = 0;
      this.lastSheetId = null;
      this.lastTable = undefined;
    }
  }

  // A large collection of calculation keys, each kept at its own cell (keys
  // naming no cell in a set beside): adding, finding and taking out a key are
  // a few array reads, where a set hashes a key too large for a small integer,
  // which costs the web view's engine several times more. Visits sheet by
  // sheet, column by column, row by row.
  class CellKeySet {
    constructor(keys = []) {
      this.cells = new CellPositionMap();
      this.others = null;
      for (const cellKey of keys) this.add(cellKey);
    }

    get size() {
      return this.cells.size + (this.others === null ? 0 : this.others.size);
    }

    has(cellKey) {
      const cell = cellOf(cellKey);
      if (cell === null) return this.others !== null && this.others.has(cellKey);
      return this.cells.getAt(cell.sheetId, cell.row, cell.col) !== undefined;
    }

    add(cellKey) {
      const cell = cellOf(cellKey);
      if (cell === null) (this.others || (this.others = new Set())).add(cellKey);
      else if (this.cells.getAt(cell.sheetId, cell.row, cell.col) === undefined) this.cells.setAt(cell.sheetId, cell.row, cell.col, cellKey);
      return this;
    }

    delete(cellKey) {
      const cell = cellOf(cellKey);
      if (cell === null) {
        if (this.others !== null) this.others.delete(cellKey);
      } else {
        this.cells.deleteAt(cell.sheetId, cell.row, cell.col);
      }
    }

    // Whether test(row, col) holds for a key on the sheet, stopping at the first.
    someOnSheet(sheetId, test) {
      const table = this.cells.bySheet.get(sheetId);
      return table !== undefined && table.some(test);
    }

    // Visits each key as visit(key).
    forEach(visit) {
      for (const table of this.cells.bySheet.values()) table.forEach((row, col, cellKey) => visit(cellKey));
      if (this.others !== null) for (const other of this.others) visit(other);
    }
  }

  // Made per sheet for its ranges' readers, and per rectangle many formulas read.
  keepShape(new CellPositionMap());
  keepShape(new CellKeySet());
  parts.CellPositionMap = CellPositionMap;
  parts.CellKeySet = CellKeySet;
})(typeof globalThis !== 'undefined' ? globalThis : this);
