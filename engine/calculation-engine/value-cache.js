// Formula values by calculation key. Values that a clean read may take
// without a run are also kept by position (a table per sheet), so such a
// read is a few array reads instead of building a key and hashing it; any
// change to a key's value drops its positional copy. Beside them are kept the
// cell store's entries the values were checked against: while an entry stands
// at its position its record is the cell's, so the check needs no lookup.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { splitKey, hasFormula, PositionTable } = parts.keys;

  // Stale entries kept beyond this many are swept out.
  const MAX_STALE_VALUES = 1000000;

  // The values kept by position on one sheet, and the cell store entries met there.
  class SheetValues {
    constructor() {
      this.values = new PositionTable();
      this.entries = new PositionTable();
      this.cells = null;
    }

    // The kept value at a position while the sheet's cells still hold a formula there.
    currentAt(cells, row, col) {
      const value = this.values.get(row, col);
      if (value === undefined) return undefined;
      const entry = this.entryAt(cells, row, col);
      if (entry === null) return hasFormula(cells.get(row + ':' + col)) ? value : undefined;
      return entry !== undefined && hasFormula(entry.record) ? value : undefined;
    }

    // The cell store's entry at a position, kept for the next check; undefined
    // for none, null for a store without entries (a plain map).
    entryAt(cells, row, col) {
      if (this.cells !== cells) {
        this.entries = new PositionTable();
        this.cells = cells;
      }
      let entry = this.entries.get(row, col);
      if (entry !== undefined && entry.row === row && entry.col === col) return entry;
      if (typeof cells.entryAt !== 'function') return null;
      entry = cells.entryAt(row, col);
      if (entry !== undefined) this.entries.set(row, col, entry);
      return entry;
    }
  }

  // Invalidation marks an entry stale (undefined) instead of deleting it: the
  // next evaluation updates the entry in place, where deleting and adding back
  // thousands of keys rebuilds the table and leaves the lookups in between to
  // wade through the removed ones.
  class ValueCache {
    constructor() {
      this.values = new Map();
      this.staleCount = 0;
      // sheet id -> SheetValues
      this.positions = new Map();
    }

    // The number of current values.
    get size() {
      return this.values.size - this.staleCount;
    }

    // The current value, or undefined.
    get(cellKey) {
      return this.values.get(cellKey);
    }

    // The value kept by position while the cell still holds a formula, or undefined.
    currentAt(sheet, row, col) {
      const kept = this.positions.get(sheet.id);
      return kept === undefined ? undefined : kept.currentAt(sheet.cells, row, col);
    }

    // The values kept by position on one sheet (SheetValues), or undefined.
    sheetAt(sheetId) {
      return this.positions.get(sheetId);
    }

    set(cellKey, value) {
      this.unplace(cellKey);
      if (this.isStale(cellKey)) this.staleCount--;
      this.values.set(cellKey, value);
    }

    // Sets the value and keeps it by position too, with the cell's store entry.
    setAt(sheet, row, col, cellKey, value) {
      if (this.isStale(cellKey)) this.staleCount--;
      this.values.set(cellKey, value);
      let kept = this.positions.get(sheet.id);
      if (kept === undefined) this.positions.set(sheet.id, (kept = new SheetValues()));
      kept.values.set(row, col, value);
      kept.entryAt(sheet.cells, row, col);
    }

    // `cell` ({ sheetId, row, col }), when given, spares parsing the key.
    markStale(cellKey, cell) {
      if (this.values.get(cellKey) === undefined) return;
      this.unplace(cellKey, cell);
      this.values.set(cellKey, undefined);
      if (++this.staleCount > MAX_STALE_VALUES) this.sweep();
    }

    delete(cellKey) {
      this.unplace(cellKey);
      if (this.isStale(cellKey)) this.staleCount--;
      this.values.delete(cellKey);
    }

    // Drops the positional copy of a key's value.
    unplace(cellKey, parsed) {
      if (this.positions.size === 0) return;
      const cell = parsed || splitKey(cellKey);
      const kept = cell && this.positions.get(cell.sheetId);
      if (kept) kept.values.unset(cell.row, cell.col);
    }

    isStale(cellKey) {
      return this.values.get(cellKey) === undefined && this.values.has(cellKey);
    }

    sweep() {
      for (const [cellKey, value] of this.values) if (value === undefined) this.values.delete(cellKey);
      this.staleCount = 0;
    }

    clear() {
      this.values.clear();
      this.positions.clear();
      this.staleCount = 0;
    }

    // Visits the keys with a current value that lie in `area` on one sheet.
    forEachKeyInArea(sheetId, area, visit) {
      parts.keys.forEachKeyInArea(this.values, sheetId, area, (cellKey) => {
        if (this.values.get(cellKey) !== undefined) visit(cellKey);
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

  parts.ValueCache = ValueCache;
  parts.VolatileKeys = VolatileKeys;
})(typeof globalThis !== 'undefined' ? globalThis : this);
