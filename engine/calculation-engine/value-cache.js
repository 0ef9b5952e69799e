// Formula values by cell, kept by position. Values that a clean read may
// take without a run are also kept in a table on the sheet's cell store, read
// only while their cell still holds a formula; any change to a value drops
// its copy there, and a stale mark is kept there too, so a read after an edit
// learns it at once.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { key, splitKey, hasFormula, PositionTable, keepShape } = parts.keys;

  // Stale entries kept beyond this many are swept out.
  const MAX_STALE_VALUES = 1000000;

  // Invalidation marks an entry stale (STALE) instead of deleting it: the
  // next evaluation updates the entry in place, where deleting and adding back
  // thousands of keys rebuilds the table and leaves the lookups in between to
  // wade through the removed ones.
  const STALE = Symbol('stale');

  // The values kept by position on one sheet's cell store. A value is read
  // only while its cell still holds a formula: with a store that stamps its
  // changes by block of rows, a block is checked whole once after a change
  // there (its values whose cells hold no formula any more go) and its
  // stamp noted; other stores are asked for each cell's record.
  class SheetValues {
    // `onDrop` hears of a current value dropped here while the cache keeps it.
    constructor(cells, onDrop) {
      this.values = new PositionTable();
      this.cells = cells;
      this.onDrop = onDrop;
      // The store's change stamp by block when all values of the block were
      // known to stand on formulas; none for a block that never held a value.
      this.checked = [];
    }

    set(row, col, value) {
      const cells = this.cells;
      this.values.set(row, col, value);
      if (typeof cells.changeStamp !== 'function') return;
      const block = row >> cells.stampShift;
      if (this.checked[block] === undefined) this.checked[block] = cells.changeStamp(row);
    }

    currentAt(row, col) {
      const value = this.values.get(row, col);
      if (value === undefined || value === STALE) return undefined;
      const cells = this.cells;
      if (typeof cells.changeStamp !== 'function') return hasFormula(cells.get(row + ':' + col)) ? value : undefined;
      if (this.checked[row >> cells.stampShift] === cells.changeStamp(row)) return value;
      this.checkRows(row);
      const checked = this.values.get(row, col);
      return checked === STALE ? undefined : checked;
    }

    // Checks the block of rows holding `row` if it changed since it was last
    // checked: its values whose cells hold no formula any more go.
    checkRows(row) {
      const cells = this.cells;
      if (typeof cells.changeStamp !== 'function') return;
      const shift = cells.stampShift;
      const block = row >> shift;
      const stamp = cells.changeStamp(row);
      if (this.checked[block] === stamp) return;
      this.checked[block] = stamp;
      const cols = this.values.cols;
      const first = block << shift;
      const last = first + (1 << shift) - 1;
      for (let col = 0; col < cols.length; col++) {
        if (cols[col] === undefined) continue;
        for (let at = first; at <= last; at++) {
          const value = this.values.get(at, col);
          if (value === undefined || hasFormula(cells.getAt(at, col))) continue;
          this.values.unset(at, col);
          if (value !== STALE) this.onDrop();
        }
      }
    }
  }

  class ValueCache {
    constructor() {
      // Every value and stale mark by position (sheet id, row, col): filling
      // a map of keys with a value per formula costs far more than array slots.
      this.values = new parts.CellPositionMap();
      this.staleCount = 0;
      // sheet id -> SheetValues
      this.positions = new Map();
      // Sheets that may hold a value here but not in their SheetValues (set
      // without a place there, or its copy dropped): elsewhere a formula's
      // value missing there is missing altogether.
      this.unplacedSheets = new Set();
      // The sheet last asked for and its values: reads come a sheet at a time.
      this.lastSheet = null;
      this.lastKept = undefined;
    }

    // The number of current values.
    get size() {
      return this.values.size - this.staleCount;
    }

    // The current value, or undefined.
    get(cellKey) {
      const value = this.values.get(cellKey);
      return value === STALE ? undefined : value;
    }

    // Whether the cell at a position has a current value.
    hasValueAt(sheetId, row, col) {
      const value = this.values.getAt(sheetId, row, col);
      return value !== undefined && value !== STALE;
    }

    // The current value of a cell its caller knows to hold a formula: from
    // the sheet's SheetValues, else from the store of all values where the
    // sheet may hold some that are not there.
    valueAt(sheet, row, col, cellKey) {
      const kept = this.sheetAt(sheet);
      const value = kept === undefined ? undefined : kept.values.get(row, col);
      if (value === STALE) return undefined;
      if (value !== undefined) return value;
      return this.unplacedSheets.has(sheet.id) ? this.get(cellKey) : undefined;
    }

    // The value kept by position while the cell still holds a formula, or undefined.
    currentAt(sheet, row, col) {
      const kept = this.sheetAt(sheet);
      return kept === undefined ? undefined : kept.currentAt(row, col);
    }

    // Checks the kept values of a changed row's block at once, so that the
    // reads after a reported change find every block checked.
    checkRows(sheet, row) {
      const kept = this.sheetAt(sheet);
      if (kept !== undefined) kept.checkRows(row);
    }

    // The values kept by position on a sheet (SheetValues), or undefined. A
    // sheet given another cell store keeps none of them.
    sheetAt(sheet) {
      let kept = sheet === this.lastSheet ? this.lastKept : this.positions.get(sheet.id);
      if (kept !== undefined && kept.cells !== sheet.cells) {
        this.positions.delete(sheet.id);
        this.unplacedSheets.add(sheet.id);
        kept = undefined;
      }
      // Written only when they change: every read asks, and each write of
      // an object costs the collector's bookkeeping.
      if (sheet !== this.lastSheet || kept !== this.lastKept) {
        this.lastSheet = sheet;
        this.lastKept = kept;
      }
      return kept;
    }

    // `cell` ({ sheetId, row, col }), when given, spares parsing the key.
    set(cellKey, value, cell) {
      const at = cell || splitKey(cellKey);
      if (!at) return;
      this.unplacedSheets.add(at.sheetId);
      this.unplace(cellKey, at);
      this.replace(at.sheetId, at.row, at.col, value);
    }

    // Sets the value and keeps it in the sheet's SheetValues too.
    setAt(sheet, row, col, cellKey, value) {
      this.replace(sheet.id, row, col, value);
      let kept = this.sheetAt(sheet);
      if (kept === undefined) {
        const sheetId = sheet.id;
        this.positions.set(sheetId, (kept = new SheetValues(sheet.cells, () => this.unplacedSheets.add(sheetId))));
        this.lastKept = kept;
      }
      kept.set(row, col, value);
    }

    // `cell` ({ sheetId, row, col }), when given, spares parsing the key.
    markStale(cellKey, cell) {
      const at = cell || splitKey(cellKey);
      if (!at) return;
      const value = this.values.getAt(at.sheetId, at.row, at.col);
      if (value === undefined || value === STALE) return;
      this.unplace(cellKey, at, STALE);
      this.values.setAt(at.sheetId, at.row, at.col, STALE);
      if (++this.staleCount > MAX_STALE_VALUES) this.sweep();
    }

    delete(cellKey, cell) {
      const at = cell || splitKey(cellKey);
      if (!at) return;
      this.unplace(cellKey, at);
      if (this.staleCount > 0 && this.values.getAt(at.sheetId, at.row, at.col) === STALE) this.staleCount--;
      this.values.deleteAt(at.sheetId, at.row, at.col);
    }

    // Sets a value, counting a stale mark it replaces.
    replace(sheetId, row, col, value) {
      if (this.staleCount > 0 && this.values.getAt(sheetId, row, col) === STALE) this.staleCount--;
      this.values.setAt(sheetId, row, col, value);
    }

    // Drops the copy of a key's value in its SheetValues, or marks it stale there.
    unplace(cellKey, parsed, mark) {
      if (this.positions.size === 0) return;
      const cell = parsed || splitKey(cellKey);
      const kept = cell && this.positions.get(cell.sheetId);
      if (!kept) return;
      if (mark === STALE) kept.values.set(cell.row, cell.col, STALE);
      else kept.values.unset(cell.row, cell.col);
    }

    sweep() {
      for (const [sheetId, table] of this.values.bySheet) {
        const stale = [];
        table.forEach((row, col, value) => value === STALE && stale.push(row, col));
        for (let i = 0; i < stale.length; i += 2) this.values.deleteAt(sheetId, stale[i], stale[i + 1]);
      }
      this.staleCount = 0;
    }

    clear() {
      this.values.clear();
      this.positions.clear();
      this.unplacedSheets.clear();
      this.lastSheet = null;
      this.lastKept = undefined;
      this.staleCount = 0;
    }

    // Visits the keys with a current value that lie in `area` on one sheet.
    forEachKeyInArea(sheetId, area, visit) {
      this.values.forEachInArea(sheetId, area, (row, col, value) => {
        if (value !== STALE) visit(key(sheetId, row, col));
      });
    }
  }

  // The volatile formulas: marking one drops its positional value, since a
  // volatile value is never read from the cache.
  class VolatileKeys extends Set {
    constructor(cache) {
      super();
      this.cache = cache;
    }

    add(cellKey) {
      if (!this.has(cellKey)) this.cache.unplace(cellKey);
      return super.add(cellKey);
    }
  }

  // Made per sheet on its first value.
  keepShape(new SheetValues(null, () => {}));
  parts.ValueCache = ValueCache;
  parts.VolatileKeys = VolatileKeys;
})(typeof globalThis !== 'undefined' ? globalThis : this);
