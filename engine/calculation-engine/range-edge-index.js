// Index of the range edges of one sheet: which formulas read a rectangle that
// holds a given cell, without testing every range of the sheet. Formulas that
// read the same rectangle (copies of one formula reading a fixed table) share
// one entry, tested once. Each rectangle is filed in the blocks it covers at
// the finest of four block sizes where that takes few blocks, so a lookup
// checks one block per level. The two finest levels are one column wide, so
// tall narrow ranges never match another column.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { NO_KEYS, rectContains, rectsMeet, sameRect, hasKey, withKey, removeKey, firstAtOrAfter, keepShape } = parts.keys;

  // The formulas of a rectangle: a small key list (keys.js) while few, then a
  // CellKeySet (a table of thousands of copies of one formula reading it is
  // filed in one go after a calculation). A counted loop over a list: a walk
  // asks for every cell it meets.
  function forEachFormula(formulas, visit) {
    if (!Array.isArray(formulas)) {
      formulas.forEach(visit);
      return;
    }
    for (let i = 0; i < formulas.length; i++) visit(formulas[i]);
  }

  // The finest blocks are 16 rows of one column: ranges within a row filled
  // down a column (=SUM(D5:F5) in every row) then share a block with 15
  // others at most, and a lookup tests those few.
  const ROW_SHIFTS = [4, 10, 14, 18];
  const COL_SHIFTS = [0, 0, 4, 8];
  const LEVELS = ROW_SHIFTS.length;
  const MAX_BLOCKS_PER_RANGE = 64;
  // A rectangle query that would visit more blocks than this scans every range instead.
  const MAX_QUERY_BLOCKS = 4096;

  function blockSpan(area, level) {
    const rs = ROW_SHIFTS[level];
    const cs = COL_SHIFTS[level];
    return {
      firstRow: area.minRow >> rs,
      lastRow: area.maxRow >> rs,
      firstCol: area.minCol >> cs,
      lastCol: area.maxCol >> cs,
    };
  }

  function spanBlocks(span) {
    return (span.lastRow - span.firstRow + 1) * (span.lastCol - span.firstCol + 1);
  }

  function blockId(level, blockRow, blockCol) {
    return (level * 16384 + blockRow) * 16384 + blockCol;
  }

  function levelFor(area) {
    for (let level = 0; level < LEVELS - 1; level++) {
      if (spanBlocks(blockSpan(area, level)) <= MAX_BLOCKS_PER_RANGE) return level;
    }
    return LEVELS - 1;
  }

  // A small whole number from a rectangle's four bounds (a map key that needs no text built).
  function rectHash(area) {
    const mixed = Math.imul(area.minRow, 0x9e3779b1) ^ Math.imul(area.maxRow + 1, 0x85ebca6b) ^ Math.imul(area.minCol + 7, 0xc2b2ae35) ^ Math.imul(area.maxCol + 13, 0x27d4eb2f);
    return mixed >> 1;
  }

  // Entries ({ area, formulas }) by their rectangle, found by its hash; a hash
  // that several rectangles share holds the list of their entries.
  class RectTable {
    constructor() {
      this.byHash = new Map();
      this.size = 0;
    }

    get(area) {
      const found = this.byHash.get(rectHash(area));
      if (found === undefined) return undefined;
      if (!Array.isArray(found)) return sameRect(found.area, area) ? found : undefined;
      for (const entry of found) if (sameRect(entry.area, area)) return entry;
      return undefined;
    }

    // Adds the entry of a rectangle the table does not hold.
    add(entry) {
      const hash = rectHash(entry.area);
      const found = this.byHash.get(hash);
      if (found === undefined) this.byHash.set(hash, entry);
      else if (Array.isArray(found)) found.push(entry);
      else this.byHash.set(hash, [found, entry]);
      this.size++;
    }

    delete(entry) {
      const hash = rectHash(entry.area);
      const found = this.byHash.get(hash);
      if (found === entry) {
        this.byHash.delete(hash);
      } else {
        const at = Array.isArray(found) ? found.indexOf(entry) : -1;
        if (at < 0) return;
        found.splice(at, 1);
        if (found.length === 1) this.byHash.set(hash, found[0]);
      }
      this.size--;
    }

    // Visits every entry (a callback, not an iterator: a generator makes an
    // object per entry, and a search of readers visits thousands).
    forEach(visit) {
      for (const found of this.byHash.values()) {
        if (Array.isArray(found)) for (const entry of found) visit(entry);
        else visit(found);
      }
    }
  }

  // Whether the sorted rows hold one from `first` to `last`.
  function holdsRowBetween(rows, first, last) {
    const at = firstAtOrAfter(rows, first);
    return at < rows.length && rows[at] <= last;
  }

  // Dead places (see RangeEdgeIndex) beyond the live ones before all blocks are swept.
  const SWEEP_SLACK = 4096;

  function isLive(entry) {
    return entry.formulas !== null;
  }

  // The last stamp handed to a walk (see forEachContaining), for the whole page.
  let lastStamp = 0;

  class RangeEdgeIndex {
    constructor() {
      // Block id -> list of entries. An entry taken out (its formulas null)
      // stays in its blocks' lists until a lookup meets it there, or until
      // dead places outnumber the live ones: taking it out of each list at
      // once would search the list, and filing a list costs less than a set.
      this.blocks = new Map();
      // Places ever filed at each level: a lookup passes over a level that
      // never held a range (most sheets use one or two) without a search.
      this.levelPlaces = [0, 0, 0, 0];
      this.livePlaces = 0;
      this.deadPlaces = 0;
      // One entry per rectangle: { area, formulas (see forEachFormula) }.
      this.rects = new RectTable();
      // Ranges added and not yet filed, as formula key and rectangle pairs,
      // filed in their order before the index is next asked or changed: a
      // calculation records thousands before any question, and filing them
      // in one go costs far less than one at a time among its other work.
      this.unfiled = [];
    }

    // A stamp no walk used before: it marks the rectangles one walk met.
    static newStamp() {
      return ++lastStamp;
    }

    fileAdded() {
      const unfiled = this.unfiled;
      if (unfiled.length === 0) return;
      this.unfiled = [];
      for (let i = 0; i < unfiled.length; i += 2) this.file(unfiled[i], unfiled[i + 1]);
    }

    // How many rectangles the index holds.
    rectCount() {
      this.fileAdded();
      return this.rects.size;
    }

    // Files an entry in the blocks its rectangle covers; gives how many.
    placeEntry(entry) {
      const level = levelFor(entry.area);
      const span = blockSpan(entry.area, level);
      for (let r = span.firstRow; r <= span.lastRow; r++) {
        for (let c = span.firstCol; c <= span.lastCol; c++) {
          const block = blockId(level, r, c);
          const entries = this.blocks.get(block);
          if (entries === undefined) this.blocks.set(block, [entry]);
          else entries.push(entry);
        }
      }
      this.levelPlaces[level] += spanBlocks(span);
      return spanBlocks(span);
    }

    // Drops the dead entries of a block's list, met by a lookup. The list is
    // replaced, not changed: a lookup further out may still be walking it.
    sweepBlock(block, entries) {
      const live = entries.filter(isLive);
      this.deadPlaces -= entries.length - live.length;
      if (live.length === 0) this.blocks.delete(block);
      else this.blocks.set(block, live);
    }

    sweepAll() {
      for (const [block, entries] of [...this.blocks]) this.sweepBlock(block, entries);
    }

    // Files a formula under a range it reads; a new rectangle's entry keeps
    // `area` itself (the edges' own copy, never changed).
    add(formulaKey, area) {
      this.unfiled.push(formulaKey, area);
    }

    file(formulaKey, area) {
      let entry = this.rects.get(area);
      if (!entry) {
        entry = { area, formulas: NO_KEYS, stamp: 0 };
        this.rects.add(entry);
        this.livePlaces += this.placeEntry(entry);
      }
      entry.formulas = withKey(entry.formulas, formulaKey, parts.CellKeySet);
    }

    // Removes a formula from one of its ranges; the caller removes all of them together.
    remove(formulaKey, area) {
      this.fileAdded();
      const entry = this.rects.get(area);
      if (!entry || !hasKey(entry.formulas, formulaKey)) return;
      entry.formulas = removeKey(entry.formulas, formulaKey);
      if (entry.formulas !== null) return;
      this.rects.delete(entry);
      const places = spanBlocks(blockSpan(entry.area, levelFor(entry.area)));
      this.livePlaces -= places;
      this.deadPlaces += places;
      if (this.deadPlaces > this.livePlaces + SWEEP_SLACK) this.sweepAll();
    }

    // Visits each rectangle with its formulas (a key list or a CellKeySet) as visit(area, formulas).
    forEachRect(visit) {
      this.fileAdded();
      this.rects.forEach((entry) => visit(entry.area, entry.formulas));
    }

    // Formulas with a range that holds the cell. With a `stamp` (newStamp),
    // a rectangle that bears it is passed over (its formulas were visited
    // before) and each one visited gets it: a stamp costs less than a set of
    // the rectangles met, which a walk over a large sheet fills by thousands.
    forEachContaining(row, col, visit, stamp = 0) {
      this.fileAdded();
      for (let level = 0; level < LEVELS; level++) {
        if (this.levelPlaces[level] === 0) continue;
        const entries = this.liveEntries(blockId(level, row >> ROW_SHIFTS[level], col >> COL_SHIFTS[level]));
        if (entries === undefined) continue;
        // A counted loop: a walk asks for every cell it meets.
        for (let i = 0; i < entries.length; i++) {
          const entry = entries[i];
          if (!isLive(entry) || !rectContains(entry.area, row, col)) continue;
          if (stamp !== 0) {
            if (entry.stamp === stamp) continue;
            entry.stamp = stamp;
          }
          forEachFormula(entry.formulas, visit);
        }
      }
    }

    // The list of a block's entries, rid first of those taken out (none are,
    // while nothing was taken out since the last sweep). An entry taken out
    // while the list is walked stays in it: the walk passes it over.
    liveEntries(block) {
      const entries = this.blocks.get(block);
      if (entries === undefined || this.deadPlaces === 0 || entries.every(isLive)) return entries;
      this.sweepBlock(block, entries);
      return this.blocks.get(block);
    }

    // Formulas with a range that holds any of the cells ([row, col, ...]),
    // each range tested once against the cells' rows by column (a formula
    // may be visited more than once).
    forEachHoldingAny(cells, visit) {
      this.fileAdded();
      const rowsByCol = new Map();
      for (let i = 0; i < cells.length; i += 2) {
        let rows = rowsByCol.get(cells[i + 1]);
        if (!rows) rowsByCol.set(cells[i + 1], (rows = []));
        rows.push(cells[i]);
      }
      const cols = [...rowsByCol.keys()];
      const rowLists = [...rowsByCol.values()];
      for (const rows of rowLists) rows.sort((a, b) => a - b);
      this.rects.forEach((entry) => {
        const { area } = entry;
        for (let i = 0; i < cols.length; i++) {
          const col = cols[i];
          if (col < area.minCol || col > area.maxCol || !holdsRowBetween(rowLists[i], area.minRow, area.maxRow)) continue;
          forEachFormula(entry.formulas, visit);
          break;
        }
      });
    }

    // Formulas with a range that meets the rectangle (a formula may be visited more than once).
    forEachMeeting(area, visit) {
      this.fileAdded();
      const meets = (entry) => {
        if (rectsMeet(entry.area, area)) forEachFormula(entry.formulas, visit);
      };
      let blocks = 0;
      for (let level = 0; level < LEVELS; level++) blocks += spanBlocks(blockSpan(area, level));
      if (blocks > MAX_QUERY_BLOCKS) {
        this.rects.forEach(meets);
        return;
      }
      const met = new Set();
      for (let level = 0; level < LEVELS; level++) {
        const span = blockSpan(area, level);
        for (let r = span.firstRow; r <= span.lastRow; r++) {
          for (let c = span.firstCol; c <= span.lastCol; c++) {
            for (const entry of this.liveEntries(blockId(level, r, c)) || []) {
              if (!isLive(entry) || met.has(entry)) continue;
              met.add(entry);
              meets(entry);
            }
          }
        }
      }
    }
  }

  // Made per sheet when its ranges are first filed.
  keepShape(new RangeEdgeIndex());
  parts.RangeEdgeIndex = RangeEdgeIndex;
})(typeof globalThis !== 'undefined' ? globalThis : this);
