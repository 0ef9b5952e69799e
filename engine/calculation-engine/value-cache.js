// Formula values by calculation key. Values that a clean read may take
// without a run are also kept by position (sheet id, row, column), so such a
// read is a lookup in a small per-row array instead of building a key and
// hashing it; any change to a key's value drops its positional copy.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { splitKey } = parts.keys;

  // Stale entries kept beyond this many are swept out.
  const MAX_STALE_VALUES = 1000000;

  // Invalidation marks an entry stale (undefined) instead of deleting it: the
  // next evaluation updates the entry in place, where deleting and adding back
  // thousands of keys rebuilds the table and leaves the lookups in between to
  // wade through the removed ones.
  class ValueCache {
    constructor() {
      this.values = new Map();
      this.staleCount = 0;
      // sheet id -> row -> values by column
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

    // The value kept by position, or undefined.
    at(sheetId, row, col) {
      const cols = this.rowAt(sheetId, row);
      return cols === undefined ? undefined : cols[col];
    }

    // The values kept by position in one row, by column (holes for none), or undefined.
    rowAt(sheetId, row) {
      const rows = this.positions.get(sheetId);
      return rows === undefined ? undefined : rows.get(row);
    }

    set(cellKey, value) {
      this.unplace(cellKey);
      if (this.isStale(cellKey)) this.staleCount--;
      this.values.set(cellKey, value);
    }

    // Sets the value and keeps it by position too.
    setAt(sheetId, row, col, cellKey, value) {
      if (this.isStale(cellKey)) this.staleCount--;
      this.values.set(cellKey, value);
      let rows = this.positions.get(sheetId);
      if (rows === undefined) this.positions.set(sheetId, (rows = new Map()));
      let cols = rows.get(row);
      if (cols === undefined) rows.set(row, (cols = []));
      cols[col] = value;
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
      const rows = cell && this.positions.get(cell.sheetId);
      const cols = rows && rows.get(cell.row);
      if (cols !== undefined && cols[cell.col] !== undefined) cols[cell.col] = undefined;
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
