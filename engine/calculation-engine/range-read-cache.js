// Recent range reads per sheet, keyed by their column band and first row, so a
// read of the same band ending further down (running totals, lookup tables read
// by many formulas) reuses the rows already read. Holds only reads that met no
// volatile cell, cycle or spill change. A changed cell drops the value lists
// that hold it and cuts fold states back to the step above it; other changes
// on the sheet drop everything kept for it. Entries are value lists or fold
// states ({ maxRow, checkpoints, last }: the state after every FOLD_STEP rows
// and after the last row), each counted by its number of items.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});

  // Values kept across all entries; beyond it everything is dropped.
  const MAX_CACHED_VALUES = 4000000;
  // Rows between the fold states kept for a range.
  const FOLD_STEP = 32;
  // Entries times changed cells beyond which a sheet's entries are all dropped instead.
  const MAX_CHANGE_TESTS = 200000;

  // The first row and the columns a band's text names.
  function bandArea(band) {
    const fields = band.split('|');
    const at = fields.length - 3;
    return { minRow: Number(fields[at]), minCol: Number(fields[at + 1]), maxCol: Number(fields[at + 2]) };
  }

  // The cells one walk changes, by sheet, for dropCells when it ends. A
  // sheet's cells are listed only while testing them against its kept reads
  // costs less than dropping those reads: a walk over a large sheet would
  // otherwise build a list as long as the sheet to drop them all anyway.
  class ChangedCells {
    constructor(cache) {
      this.cache = cache;
      // sheet id -> { cells: [row, col, ...], or null once the sheet's reads all go; room: how many more numbers fit }
      this.bySheet = new Map();
      this.lastSheetId = undefined;
      this.last = null;
    }

    add(sheetId, row, col) {
      if (sheetId !== this.lastSheetId) {
        let sheet = this.bySheet.get(sheetId);
        if (sheet === undefined) {
          const room = 2 * this.cache.changeTestsFor(sheetId);
          this.bySheet.set(sheetId, (sheet = { cells: room > 0 ? [] : null, room }));
        }
        this.lastSheetId = sheetId;
        this.last = sheet;
      }
      const sheet = this.last;
      if (sheet.cells === null) return;
      if (sheet.room < 2) {
        sheet.cells = null;
        return;
      }
      sheet.cells.push(row, col);
      sheet.room -= 2;
    }

    drop() {
      for (const [sheetId, { cells }] of this.bySheet) {
        if (cells === null) this.cache.dropSheet(sheetId);
        else this.cache.dropCells(sheetId, cells);
      }
    }
  }

  class RangeReadCache {
    // A cache made with `keeps` false keeps nothing: every read is read afresh.
    constructor(keeps = true) {
      this.bySheet = new Map();
      this.size = 0;
      this.keeps = keeps;
      // Drops asked for so far: a read that saw none while it ran read no cell a drop was for.
      this.drops = 0;
    }

    // The entry for a band, as set.
    get(sheetId, band) {
      const entries = this.bySheet.get(sheetId);
      const kept = entries ? entries.get(band) : undefined;
      return kept ? kept.entry : undefined;
    }

    // Sets (or, for the same entry grown, re-counts) a band's entry of `size`
    // items. A band's text ends in "|" and its first row, first and last column.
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
      entries.set(band, { entry, size, area: bandArea(band) });
      this.size += size;
    }

    // A list of changed cells to drop what they make stale at once.
    changedCells() {
      return new ChangedCells(this);
    }

    // How many changed cells of a sheet are worth testing one by one against
    // its kept reads: beyond it they all go (none are kept: none).
    changeTestsFor(sheetId) {
      const entries = this.bySheet.get(sheetId);
      return entries === undefined || entries.size === 0 ? 0 : Math.floor(MAX_CHANGE_TESTS / entries.size);
    }

    // Drops what changed cells of a sheet ([row, col, row, col, ...]) made stale.
    dropCells(sheetId, cells) {
      this.drops++;
      const entries = this.bySheet.get(sheetId);
      if (!entries) return;
      if (entries.size * (cells.length / 2) > MAX_CHANGE_TESTS) {
        this.dropSheet(sheetId);
        return;
      }
      for (const [band, kept] of entries) {
        const { minRow, minCol, maxCol } = kept.area;
        let first = Infinity;
        let last = -1;
        for (let i = 0; i < cells.length; i += 2) {
          const row = cells[i];
          const col = cells[i + 1];
          if (row < minRow || col < minCol || col > maxCol) continue;
          if (row < first) first = row;
          if (row > last) last = row;
        }
        const entry = kept.entry;
        if (last >= 0 && entry.resume) entry.resume.changedTo = Math.max(entry.resume.changedTo, last);
        if (first > entry.maxRow) continue;
        const steps = entry.checkpoints === undefined ? 0 : Math.floor((first - minRow) / FOLD_STEP);
        this.size -= kept.size;
        if (steps === 0) {
          entries.delete(band);
          continue;
        }
        // A new entry: a fold in progress may still hold the old one. The
        // old states past the changed rows stay as `resume`: a fold that
        // reaches one of them again in the same state goes on from there.
        const checkpoints = entry.checkpoints.slice(0, steps);
        const older = entry.resume && entry.resume.from.maxRow > entry.maxRow ? entry.resume : null;
        const resume = older ? { from: older.from, changedTo: older.changedTo } : { from: entry, changedTo: last };
        kept.entry = { maxRow: minRow + steps * FOLD_STEP - 1, checkpoints, last: checkpoints[steps - 1], resume };
        kept.size = steps + 1;
        this.size += kept.size;
      }
    }

    dropSheet(sheetId) {
      this.drops++;
      const entries = this.bySheet.get(sheetId);
      if (!entries) return;
      for (const kept of entries.values()) this.size -= kept.size;
      this.bySheet.delete(sheetId);
    }

    clear() {
      this.drops++;
      this.bySheet.clear();
      this.size = 0;
    }
  }

  parts.RangeReadCache = RangeReadCache;
  parts.FOLD_STEP = FOLD_STEP;
})(typeof globalThis !== 'undefined' ? globalThis : this);
