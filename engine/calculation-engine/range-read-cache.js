// Recent range reads per sheet, keyed by their column band and first row, so a
// read of the same band ending further down (running totals, lookup tables read
// by many formulas) reuses the rows already read. Holds only reads that met no
// volatile cell, cycle or spill change; any invalidation on the sheet drops them.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});

  // Values kept across all entries; beyond it everything is dropped.
  const MAX_CACHED_VALUES = 4000000;

  class RangeReadCache {
    constructor() {
      this.bySheet = new Map();
      this.size = 0;
    }

    // The entry for a band: { maxRow, list, rowEnds } where rowEnds[i] is the
    // list length after row minRow + i. Lists are shared and never changed.
    get(sheetId, band) {
      const entries = this.bySheet.get(sheetId);
      return entries ? entries.get(band) : undefined;
    }

    set(sheetId, band, entry) {
      if (entry.list.length > MAX_CACHED_VALUES) return;
      let entries = this.bySheet.get(sheetId);
      if (!entries) this.bySheet.set(sheetId, (entries = new Map()));
      const old = entries.get(band);
      if (old) this.size -= old.list.length;
      if (this.size + entry.list.length > MAX_CACHED_VALUES) {
        this.clear();
        this.bySheet.set(sheetId, (entries = new Map()));
      }
      entries.set(band, entry);
      this.size += entry.list.length;
    }

    dropSheet(sheetId) {
      const entries = this.bySheet.get(sheetId);
      if (!entries) return;
      for (const entry of entries.values()) this.size -= entry.list.length;
      this.bySheet.delete(sheetId);
    }

    clear() {
      this.bySheet.clear();
      this.size = 0;
    }
  }

  parts.RangeReadCache = RangeReadCache;
})(typeof globalThis !== 'undefined' ? globalThis : this);
