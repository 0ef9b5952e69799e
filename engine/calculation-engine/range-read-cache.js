// Recent range reads per sheet, keyed by their column band and first row, so a
// read of the same band ending further down (running totals, lookup tables read
// by many formulas) reuses the rows already read. Holds only reads that met no
// volatile cell, cycle or spill change; any invalidation on the sheet drops them.
// Entries are value lists or fold states, each counted by its number of items.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});

  // Values kept across all entries; beyond it everything is dropped.
  const MAX_CACHED_VALUES = 4000000;

  class RangeReadCache {
    // A cache made with `keeps` false keeps nothing: every read is read afresh.
    constructor(keeps = true) {
      this.bySheet = new Map();
      this.size = 0;
      this.keeps = keeps;
    }

    // The entry for a band, as set.
    get(sheetId, band) {
      const entries = this.bySheet.get(sheetId);
      const kept = entries ? entries.get(band) : undefined;
      return kept ? kept.entry : undefined;
    }

    // Sets (or, for the same entry grown, re-counts) a band's entry of `size` items.
    set(sheetId, band, entry, size) {
      if (!this.keeps) return;
      let entries = this.bySheet.get(sheetId);
      const old = entries ? entries.get(band) : undefined;
      if (old) {
        this.size -= old.size;
        // A grown entry is updated in place: deleting and adding again costs a table rebuild.
        if (size <= MAX_CACHED_VALUES && this.size + size <= MAX_CACHED_VALUES) {
          old.entry = entry;
          old.size = size;
          this.size += size;
          return;
        }
        entries.delete(band);
      }
      if (size > MAX_CACHED_VALUES) return;
      if (!entries) this.bySheet.set(sheetId, (entries = new Map()));
      if (this.size + size > MAX_CACHED_VALUES) {
        this.clear();
        this.bySheet.set(sheetId, (entries = new Map()));
      }
      entries.set(band, { entry, size });
      this.size += size;
    }

    dropSheet(sheetId) {
      const entries = this.bySheet.get(sheetId);
      if (!entries) return;
      for (const kept of entries.values()) this.size -= kept.size;
      this.bySheet.delete(sheetId);
    }

    clear() {
      this.bySheet.clear();
      this.size = 0;
    }
  }

  parts.RangeReadCache = RangeReadCache;
})(typeof globalThis !== 'undefined' ? globalThis : this);
