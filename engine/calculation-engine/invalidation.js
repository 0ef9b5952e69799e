// Dropping cached values: a breadth-first walk from the changed keys along the
// dependency edges. Every report of a change also starts a new calculation pass.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { key, splitKey, toRect, rectContains, rectsMeet, forEachKeyInArea, forEachStoredCell, hasFormula, KeyQueue, splitKeyInto } = parts.keys;

  // Which keys a walk met: by position, in tables kept from walk to walk
  // where each walk marks with its own number (a set of the keys of a walk
  // over a large sheet costs it more than anything else); keys that name no
  // cell in a set.
  class VisitMarks {
    constructor() {
      this.marks = new parts.CellPositionMap();
      this.walkNumber = 0;
      this.others = new Set();
      // The walk's queue of keys, kept with its room from walk to walk.
      this.queue = new KeyQueue();
    }

    begin() {
      this.walkNumber++;
      this.others.clear();
    }

    // True the first time this walk meets the key (`cell`, its splitKey).
    first(cellKey, cell) {
      if (cell === null) {
        const size = this.others.size;
        this.others.add(cellKey);
        return this.others.size !== size;
      }
      if (this.marks.getAt(cell.sheetId, cell.row, cell.col) === this.walkNumber) return false;
      this.marks.setAt(cell.sheetId, cell.row, cell.col, this.walkNumber);
      return true;
    }
  }

  function isCorner(value) {
    return value !== null && typeof value === 'object' && 'row' in value && 'col' in value && !('minRow' in value);
  }

  parts.VisitMarks = VisitMarks;

  parts.invalidationMethods = Object.freeze({
    newPass() {
      this.volatileValues.clear();
      this.settledArrays.clear();
      this.areaMeetings.clear();
      this.letGoCircular.clear();
      this.keptCircular.clear();
    },

    // Walks from the seeds, not entering the keys of `kept`; a key under
    // evaluation is only marked stale, so it evaluates again before its value
    // is kept. Returns the keys visited.
    walk(seeds, kept = null) {
      // A walk started inside another marks apart.
      const nested = this.walking;
      const marks = nested ? new VisitMarks() : this.visitMarks;
      this.walking = true;
      try {
        marks.begin();
        return this.walkMarking(seeds, kept, marks);
      } finally {
        this.walking = nested;
      }
    },

    walkMarking(seeds, kept, marks) {
      const liveSheets = new Set(this.workbook ? this.workbook.sheets.map((sheet) => sheet.id) : []);
      const queue = marks.queue;
      queue.clear();
      // Formulas this run found circular keep "#CYCLE!" while it lasts: an area
      // that changes inside the cycle would otherwise reopen it.
      const circular = this.run ? this.run.circular : null;
      // A range read by many formulas sends them all at its first cell met.
      const rangeStamp = this.fastPaths ? parts.RangeEdgeIndex.newStamp() : 0;
      // The range reads that hold changed cells go after the walk.
      const changed = this.rangeReads.changedCells();
      // A key may come more than once: the first one met is taken.
      const enqueue = (formulaKey) => {
        if ((circular !== null && circular.has(formulaKey)) || (kept !== null && kept.has(formulaKey))) return;
        queue.push(formulaKey);
      };
      for (const seed of seeds) enqueue(seed);
      let count = 0;
      // The cell of the key met, parsed in place.
      const place = { sheetId: null, row: 0, col: 0 };
      for (let i = 0; i < queue.length; i++) {
        const current = queue.at(i);
        const cell = splitKeyInto(current, place);
        if (!marks.first(current, cell)) continue;
        count++;
        if (this.isInProgress(current)) {
          this.run.stale.add(current);
          continue;
        }
        this.cache.markStale(current, cell);
        if (this.volatileValues.size > 0) this.volatileValues.delete(current);
        if (this.spills.size > 0 && this.spills.has(current)) {
          // The claim stays until the formula is evaluated again, so the arrays it overlaps stay blocked.
          const readers = new Set();
          this.removeSpill(current, readers, true);
          for (const reader of readers) enqueue(reader);
        }
        const asked = this.circularAreas.areaOf(current);
        if (this.run === null && (asked || this.spillClaims.has(current))) this.areasBeforeChange.add(current);
        if (asked) {
          // Formulas reading a circular array's area were on its cycle: they may be off it now.
          const readers = new Set();
          this.collectAreaReaders(asked.sheetId, asked.area, current, readers);
          for (const reader of readers) enqueue(reader);
        }
        if (!cell || !liveSheets.has(cell.sheetId)) continue;
        // Its area may change: it is evaluated again before the next read.
        if (this.arrayFormulas.size > 0 && this.arrayFormulas.has(current)) this.pendingArrays.add(current);
        changed.add(cell.sheetId, cell.row, cell.col);
        this.forEachDependent(cell.sheetId, cell.row, cell.col, current, enqueue, rangeStamp);
      }
      changed.drop();
      // The keys queued would otherwise live on to the next walk.
      queue.clear();
      this.stats.invalidations += count;
      return count;
    },

    invalidateReaders(readers) {
      if (readers.size) this.walk(readers);
    },

    invalidateKeyAndDependents(startKey, forgetInitial) {
      const count = this.walk([startKey]);
      if (forgetInitial) this.forgetFormula(startKey);
      return count;
    },

    // A formula whose text may have changed: its edges, volatile mark, blocked spill and claim go.
    forgetFormula(formulaKey) {
      this.forgetEdges(formulaKey);
      if (this.blockedAreas.has(formulaKey) || this.spillClaims.has(formulaKey) || this.circularAreas.has(formulaKey)) {
        const readers = new Set();
        this.removeSpill(formulaKey, readers);
        this.invalidateReaders(readers);
      }
    },

    invalidateCell(sheet, row, col, options = {}) {
      if (!sheet) return 0;
      this.newPass();
      this.dynamicScannedSheets.delete(sheet.id);
      this.rangeReads.dropCell(sheet.id, row, col);
      this.cache.checkRows(sheet, row);
      const cellKey = key(sheet, row, col);
      const anchors = new Set();
      const spilled = this.spillCells.get(cellKey);
      if (spilled) anchors.add(spilled.anchor);
      this.blockedAreas.forEachAnchorAt(sheet.id, row, col, (anchor) => anchors.add(anchor));
      for (const waiting of [this.spillClaims.byCell, this.circularAreas.byCell, this.circularReach.byCell]) {
        const found = waiting.get(cellKey);
        if (found) for (const anchor of found) anchors.add(anchor);
      }
      anchors.delete(cellKey);
      let count = 0;
      for (const anchor of anchors) count += this.invalidateKeyAndDependents(anchor, false);
      const recordReaders = [];
      this.forEachRecordReader(sheet.id, row, col, (reader) => recordReaders.push(reader));
      if (recordReaders.length > 0) count += this.walk(recordReaders);
      count += this.invalidateKeyAndDependents(cellKey, !options || options.formulaChanged !== false);
      const record = this.storedRecord(sheet, row, col);
      if (this.fastPaths) this.dynamicCells.noteCell(sheet.id, row, col, record);
      else this.dynamicCells.forget(sheet.id);
      this.noteChangedFormula(cellKey, record);
      return count;
    },

    // Takes a CellRange, or a start and an end corner. `formulaChanged`: true
    // (the default) when the range's formulas may have new texts, false when
    // none has, or a test of a position (row, col) that answers whether the
    // formula text there changed: a formula whose text stayed keeps its
    // edges, as a formula whose inputs changed does.
    invalidateRange(sheet, range, endOrOptions, maybeOptions) {
      const pair = isCorner(range) && isCorner(endOrOptions);
      const area = pair ? toRect(range, endOrOptions) : toRect(range);
      const options = (pair ? maybeOptions : endOrOptions) || {};
      if (!sheet || !area) return 0;
      this.newPass();
      this.dynamicScannedSheets.delete(sheet.id);
      this.dynamicCells.forget(sheet.id);
      this.rangeReads.dropSheet(sheet.id);
      const seeds = new Set();
      for (const [anchorKey, spill] of this.spills) {
        const spillArea = { minRow: spill.row, maxRow: spill.row + spill.rows - 1, minCol: spill.col, maxCol: spill.col + spill.cols - 1 };
        if (spill.sheetId === sheet.id && rectsMeet(spillArea, area)) seeds.add(anchorKey);
      }
      this.blockedAreas.forEachAnchorMeeting(sheet.id, area, (anchor) => seeds.add(anchor));
      for (const waiting of [this.spillClaims.byCell, this.circularAreas.byCell, this.circularReach.byCell]) {
        forEachKeyInArea(waiting, sheet.id, area, (cellKey) => {
          for (const anchor of waiting.get(cellKey)) seeds.add(anchor);
        });
      }
      const addSeed = (cellKey) => seeds.add(cellKey);
      forEachKeyInArea(this.directDependents, sheet.id, area, addSeed);
      this.forEachRecordReaderInArea(sheet.id, area, addSeed);
      this.cache.forEachKeyInArea(sheet.id, area, addSeed);
      // Formulas already gone from the model (a cleared range) that have no
      // current value, such as volatile ones: their edges must go too.
      forEachKeyInArea(this.depsByFormula, sheet.id, area, addSeed);
      this.forEachRangeReaderMeeting(sheet.id, area, (formulaKey) => seeds.add(formulaKey));
      forEachStoredCell(sheet, area, (row, col, record) => {
        if (!hasFormula(record)) return;
        const cellKey = key(sheet.id, row, col);
        addSeed(cellKey);
        this.noteChangedFormula(cellKey, record);
      });
      const count = this.walk(seeds);
      const changed = options.formulaChanged;
      if (changed !== false) {
        const textChanged = typeof changed === 'function' ? changed : () => true;
        for (const seed of seeds) {
          const cell = splitKey(seed);
          if (cell && cell.sheetId === sheet.id && rectContains(area, cell.row, cell.col) && textChanged(cell.row, cell.col)) this.forgetFormula(seed);
        }
      }
      return count;
    },

    invalidateAll() {
      this.cache.clear();
      this.visitMarks = new VisitMarks();
      this.storedKeys.clear();
      this.depsByFormula.clear();
      this.directDependents.clear();
      this.recordReaders.clear();
      this.rangeDependentsBySheet.clear();
      this.rangeIndexes.clear();
      this.volatileKeys.clear();
      this.volatileValues.clear();
      this.spills.clear();
      this.spillCells.clear();
      this.blockedAreas.clear();
      this.spillClaims.clear();
      this.circularAreas.clear();
      this.circularReach.clear();
      this.areasBeforeChange.clear();
      this.arrayFormulas.clear();
      this.pendingArrays.clear();
      this.settledArrays.clear();
      this.areaMeetings.clear();
      this.letGoCircular.clear();
      this.keptCircular.clear();
      this.dynamicScannedSheets.clear();
      this.claimedSheets.clear();
      this.dynamicCells.clear();
      this.rangeReads.clear();
      // A workbook loaded in place keeps no sheet of the one before it.
      this.namedSheet = parts.keys.namedSheetMemo();
      this.edgeCounts.direct = 0;
      this.edgeCounts.range = 0;
      this.spillEpoch++;
      this.stats.fullResets++;
    },
  });

})(typeof globalThis !== 'undefined' ? globalThis : this);
