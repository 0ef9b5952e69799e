// Recent range reads per sheet, keyed by their column band and first row, so a
// read of the same band ending further down (running totals, lookup tables read
// by many formulas) reuses the rows already read. Holds only reads that met no
// volatile cell, cycle or spill change. A changed cell drops the value lists
// that hold it and cuts fold states back to the step above it (a walk's
// changes are known by column as their first and last row, so a read lying
// between two changed rows of its column goes too); other changes on the
// sheet drop everything kept for it. Entries are value lists or fold
// states ({ maxRow, checkpoints, last }: the state after every FOLD_STEP rows
// and after the last row), each counted by its number of items.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});

  // Values kept across all entries; beyond it everything is dropped.
  const MAX_CACHED_VALUES = 4000000;
  // Rows between the fold states kept for a range.
  const FOLD_STEP = 32;
  // Entries times changed columns beyond which a sheet's entries are all dropped instead.
  const MAX_CHANGE_TESTS = 200000;

  // A band is named by one number: its kind, first row, first and last
  // column (a read gives one for every range it reads; building and hashing
  // a text for it costs more than the lookup). Kinds 0-3 are value reads,
  // dense or not, flagged or not; each kind of fold takes one of the rest.
  const ROW_SPAN = 2 ** 20;
  const COL_SPAN = 2 ** 14;
  const READ_KINDS = 4;
  const MAX_KINDS = 2 ** 53 / (ROW_SPAN * COL_SPAN * COL_SPAN);
  const foldKinds = new Map();

  function bandKey(kind, area) {
    return ((kind * ROW_SPAN + area.minRow) * COL_SPAN + area.minCol) * COL_SPAN + area.maxCol;
  }

  // The band of a value read.
  function readBand(dense, flag, area) {
    return bandKey((dense ? 2 : 0) + (flag ? 1 : 0), area);
  }

  // The band of a fold, or null when there are more kinds of fold than keys can tell apart.
  function foldBand(foldKey, area) {
    let kind = foldKinds.get(foldKey);
    if (kind === undefined) {
      if (READ_KINDS + foldKinds.size >= MAX_KINDS) return null;
      foldKinds.set(foldKey, (kind = READ_KINDS + foldKinds.size));
    }
    return bandKey(kind, area);
  }

  // The first row and the columns a band names.
  function bandArea(band) {
    const maxCol = band % COL_SPAN;
    const rest = (band - maxCol) / COL_SPAN;
    const minCol = rest % COL_SPAN;
    return { minRow: ((rest - minCol) / COL_SPAN) % ROW_SPAN, minCol, maxCol };
  }

  // The cells a walk changes, by sheet, kept as the first and the last row
  // changed in each column: a walk over a large sheet changes a hundred
  // thousand cells, and a list of them all would cost more than the walk.
  class ChangedCells {
    constructor(cache) {
      this.cache = cache;
      // sheet id -> ChangedRows
      this.bySheet = new Map();
      this.lastSheetId = undefined;
      this.last = null;
    }

    add(sheetId, row, col) {
      if (sheetId !== this.lastSheetId) {
        let rows = this.bySheet.get(sheetId);
        if (rows === undefined) this.bySheet.set(sheetId, (rows = new ChangedRows()));
        this.lastSheetId = sheetId;
        this.last = rows;
      }
      this.last.add(row, col);
    }

    // Drops what the changes made stale.
    drop() {
      for (const [sheetId, rows] of this.bySheet) this.cache.dropRows(sheetId, rows);
    }
  }

  class ChangedRows {
    constructor() {
      // The columns changed, and by column the first and last row changed.
      this.cols = [];
      this.firstRows = [];
      this.lastRows = [];
    }

    add(row, col) {
      const first = this.firstRows[col];
      if (first === undefined) {
        this.cols.push(col);
        this.firstRows[col] = row;
        this.lastRows[col] = row;
      } else if (row < first) {
        this.firstRows[col] = row;
      } else if (row > this.lastRows[col]) {
        this.lastRows[col] = row;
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
    // items.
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

    // A list of changed cells, to drop what they make stale at once.
    changedCells() {
      return new ChangedCells(this);
    }

    // Drops what one changed cell made stale.
    dropCell(sheetId, row, col) {
      const changed = this.changedCells();
      changed.add(sheetId, row, col);
      changed.drop();
    }

    // Drops what the changed rows of a sheet (ChangedRows) made stale. A
    // read is cut back to the first row changed in its columns, at or past
    // its own first row; where a column also changed above the read, to the
    // read's first row (cutting more than needed only reads more again).
    dropRows(sheetId, rows) {
      this.drops++;
      const entries = this.bySheet.get(sheetId);
      if (!entries) return;
      const cols = rows.cols;
      if (entries.size * cols.length > MAX_CHANGE_TESTS) {
        this.dropSheet(sheetId);
        return;
      }
      for (const [band, kept] of entries) {
        const { minRow, minCol, maxCol } = kept.area;
        let first = Infinity;
        let last = -1;
        for (let i = 0; i < cols.length; i++) {
          const col = cols[i];
          const lastRow = rows.lastRows[col];
          if (col < minCol || col > maxCol || lastRow < minRow) continue;
          first = Math.min(first, Math.max(minRow, rows.firstRows[col]));
          if (lastRow > last) last = lastRow;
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
  parts.rangeBands = Object.freeze({ readBand, foldBand });
  parts.FOLD_STEP = FOLD_STEP;
})(typeof globalThis !== 'undefined' ? globalThis : this);
