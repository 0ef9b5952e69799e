// Dynamic-array spills: installing an array result below and to the right of
// its formula, "#SPILL!" when the area is not free, and the scan that installs
// the spills of a sheet's dynamic-array formulas before their anchors are read.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { MAX_ROWS, MAX_COLS, key, rect, toRect, rectsMeet, rectContains, sameRect, splitKey, forEachStoredCell, hasFormula, callFinder, forEachKeyInArea } = parts.keys;

  const ERR_SPILL = '#SPILL!';
  const ERR_CYCLE = '#CYCLE!';
  // Rounds of evaluating array formulas dropped by the evaluation of others.
  const MAX_SETTLE_ROUNDS = 8;
  // Evaluations of one array by settling between two reported changes.
  const MAX_SETTLES_PER_CHANGE = 4;
  const DYNAMIC_ARRAY_FUNCTIONS = Object.freeze([
    'TEXTSPLIT', 'TREND', 'LINEST', 'FILTER', 'SORT', 'SORTBY', 'UNIQUE', 'SEQUENCE', 'TRANSPOSE', 'TAKE', 'DROP',
    'CHOOSECOLS', 'CHOOSEROWS', 'HSTACK', 'VSTACK', 'TOCOL', 'TOROW', 'EXPAND', 'WRAPROWS', 'WRAPCOLS', 'MAP',
    'BYROW', 'BYCOL', 'SCAN', 'MAKEARRAY', 'XLOOKUP', 'RANDARRAY', 'FREQUENCY', 'MMULT', 'MINVERSE', 'MUNIT',
  ]);
  // Whether a formula text calls one of them (1) or none (0).
  const callsDynamicArray = callFinder(Object.fromEntries(DYNAMIC_ARRAY_FUNCTIONS.map((name) => [name, 1])));

  // A spilled element as a cell value: empties are the empty text, odd kinds an error.
  function elementValue(value) {
    if (value === null || value === undefined) return '';
    const kind = typeof value;
    return kind === 'number' || kind === 'string' || kind === 'boolean' ? value : '#VALUE!';
  }

  function sameValues(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (!Object.is(a[i], b[i])) return false;
    return true;
  }

  // An area without its anchor: the rows below it, and its own row to its right.
  function areaBesideAnchor(area) {
    const below = rect(area.minRow + 1, area.minCol, area.maxRow, area.maxCol);
    const right = rect(area.minRow, area.minCol + 1, area.minRow, area.maxCol);
    return [below, right].filter((part) => part.minRow <= part.maxRow && part.minCol <= part.maxCol);
  }

  function spillArea(spill) {
    return rect(spill.row, spill.col, spill.row + spill.rows - 1, spill.col + spill.cols - 1);
  }

  parts.spillArea = spillArea;
  parts.DYNAMIC_ARRAY_FUNCTIONS = DYNAMIC_ARRAY_FUNCTIONS;
  parts.callsDynamicArray = callsDynamicArray;

  parts.spillMethods = Object.freeze({
    spilledValue(spilled) {
      const spill = this.spills.get(spilled.anchor);
      return spill ? spill.values[spilled.rowOffset * spill.cols + spilled.colOffset] : '';
    },

    // Room: no stored formula or value, merge or table in the area apart from the anchor.
    spillHasRoom(sheet, area, anchorRow, anchorCol) {
      let free = true;
      forEachStoredCell(sheet, area, (row, col, record) => {
        if (!free || (row === anchorRow && col === anchorCol)) return;
        if (hasFormula(record) || (record.v !== undefined && record.v !== null && record.v !== '')) free = false;
      });
      if (!free) return false;
      for (const table of Array.isArray(sheet.tables) ? sheet.tables : []) {
        const tableArea = table ? toRect(table.range) : null;
        if (tableArea && rectsMeet(tableArea, area)) return false;
      }
      for (let row = area.minRow; row <= area.maxRow; row++) {
        for (let col = area.minCol; col <= area.maxCol; col++) {
          if (this.workbook.mergedRangeAt(sheet, row, col)) return false;
        }
      }
      return true;
    },

    // Installs an array result anchored at the cell; gives the cell's value.
    installSpill(sheet, row, col, anchorKey, array) {
      const previous = this.spills.size > 0 ? this.spills.get(anchorKey) : undefined;
      // Made only where they may be installed: a blocked array needs none.
      let values = null;
      if (previous && previous.rows === array.rows && previous.cols === array.cols && sameValues(previous.values, (values = array.values.map(elementValue)))) {
        return values[0];
      }
      const fits = array.rows > 0 && array.cols > 0 && row + array.rows <= MAX_ROWS && col + array.cols <= MAX_COLS;
      const area = rect(row, col, row + array.rows - 1, col + array.cols - 1);
      if (fits) {
        this.scanBeforeArray(sheet);
        this.evaluateCircularArraysMeeting(anchorKey, sheet.id, area);
      }
      if (this.run.deferred) return ERR_SPILL;
      const free = fits && this.spillHasRoom(sheet, area, row, col);
      if (free) {
        this.evaluateBlockedArraysMeeting(anchorKey, sheet.id, area);
        if (this.run.deferred) return ERR_SPILL;
      }
      // An area stored cells block is not its own, asked before or not: a
      // fresh calculation finds it blocked there, and its readers off its cycle.
      if (free && this.asksCircularAreaAgain(anchorKey, sheet.id, area)) return ERR_CYCLE;
      const readers = new Set();
      // The claim stays while the area stays: the arrays it overlaps keep their "#SPILL!".
      this.removeSpill(anchorKey, readers, free);
      if (array.rows === 0 || array.cols === 0) {
        this.invalidateReaders(readers);
        return '';
      }
      if (free) {
        // The cells this formula read can not also be its results.
        if (this.readsOwnArea(anchorKey, sheet.id, area)) return this.askCircularArea(anchorKey, sheet.id, area, readers);
        this.releaseCircularArea(anchorKey, readers);
        const claimed = this.spillClaims.areaOf(anchorKey);
        if (!claimed || claimed.sheetId !== sheet.id || !sameRect(claimed.area, area)) this.collectCircularArraysMeeting(anchorKey, sheet.id, area, readers);
        this.noteMeetingFixedArrays(anchorKey, sheet.id, area);
        const rivals = this.spillClaims.claim(anchorKey, sheet.id, area, readers);
        this.dropStaleDependents(anchorKey, sheet.id, area, rivals, readers);
        if (rivals.size > 0) {
          const reached = this.reachedFrom([anchorKey]);
          const circularReaders = this.noteCycleThroughClaim(anchorKey, sheet.id, area, reached);
          this.noteAreaCycle(anchorKey, rivals, readers, reached, circularReaders);
          for (const rival of rivals) if (this.spills.has(rival)) readers.add(rival);
          this.invalidateReaders(readers);
          return ERR_SPILL;
        }
        // A member of a cycle being confirmed claims its area, where it gives "#CYCLE!" as it does itself.
        if (this.confirmingCycle !== null && this.run.circular.has(anchorKey)) {
          this.noteMembersReadBefore(anchorKey, sheet.id, area);
          this.invalidateReaders(readers);
          return ERR_CYCLE;
        }
        if (values === null) values = array.values.map(elementValue);
        this.spills.set(anchorKey, { sheetId: sheet.id, row, col, rows: array.rows, cols: array.cols, values });
        for (let r = 0; r < array.rows; r++) {
          for (let c = 0; c < array.cols; c++) {
            this.spillCells.set(key(sheet.id, row + r, col + c), { anchor: anchorKey, rowOffset: r, colOffset: c });
          }
        }
        this.collectAreaReaders(sheet.id, area, anchorKey, readers);
        this.noteCycleThroughNewArea(anchorKey, readers);
        this.spillEpoch++;
        this.invalidateReaders(readers);
        return values[0];
      }
      if (fits) {
        this.blockedAreas.claim(anchorKey, sheet.id, area);
        this.noteBlockedMeeting(anchorKey, sheet.id, area);
      }
      this.invalidateReaders(readers);
      return ERR_SPILL;
    },

    // An array blocked by stored cells whose area meets another's, its size
    // read from that one (a cell of its area or its value), is on a cycle
    // with it, as it would be with room: the other's outcome depends on its
    // size. What blocks it does not decide that.
    noteBlockedMeeting(anchorKey, sheetId, area) {
      if (this.spillClaims.areas.size === 0) return;
      let reached = null;
      for (const [otherKey, claimed] of [...this.spillClaims.areas]) {
        // The other's anchor is its own whatever meets it.
        if (otherKey === anchorKey || claimed.sheetId !== sheetId || !areaBesideAnchor(claimed.area).some((part) => rectsMeet(part, area))) continue;
        reached = reached || this.reachedFrom([anchorKey]);
        if (!reached.has(otherKey)) continue;
        const edges = [[otherKey, anchorKey]];
        if (this.reachedFrom([otherKey]).has(anchorKey)) edges.push([anchorKey, otherKey]);
        this.noteBlockedAreaCycle(anchorKey, otherKey, edges, { sheetId, area });
      }
    },

    // A circular array gives up its claim and asks for its area as circular.
    askCircularArea(anchorKey, sheetId, area, readers) {
      this.spillClaims.release(anchorKey, readers);
      this.claimCircularArea(anchorKey, sheetId, area, readers);
      this.invalidateReaders(readers);
      return ERR_CYCLE;
    },

    // The members of the cycle being confirmed evaluated in this round before
    // this member claimed its area, that read a cell of it: they read again.
    noteMembersReadBefore(anchorKey, sheetId, area) {
      const { roundEvaluated, readAgain } = this.confirmingCycle;
      if (roundEvaluated.size === 0) return;
      const readers = new Set();
      this.collectAreaReaders(sheetId, area, anchorKey, readers);
      for (const reader of readers) if (roundEvaluated.has(reader)) readAgain.add(reader);
    },

    // A circular array that asks again for the area it asked for before a
    // change of its inputs: the formulas it read meanwhile read that area as
    // empty. They are evaluated again, and when that sends this array round
    // again (it reads them), the area stays its own for that round, so they
    // meet it on the stack. True when it goes round again.
    asksCircularAreaAgain(anchorKey, sheetId, area) {
      if (!this.areasBeforeChange.has(anchorKey)) return false;
      const asked = this.circularAreas.areaOf(anchorKey);
      if (!asked || asked.sheetId !== sheetId || !sameRect(asked.area, area)) return false;
      this.areasBeforeChange.delete(anchorKey);
      const readers = new Set();
      this.collectAreaReaders(sheetId, area, anchorKey, readers);
      this.invalidateReaders(readers);
      return this.run.stale.has(anchorKey);
    },

    // The sheet's arrays claim their areas before one of them is evaluated
    // or installed, so whether it has room does not depend on which of them
    // was read first. Put off inside an evaluation, as before an empty read.
    scanBeforeArray(sheet) {
      if (this.confirmingCycle === null && !this.claimedSheets.has(sheet.id)) this.scanBeforeEmptyRead(sheet);
    },

    // An array that reads a formula fixed circular in this read and spills
    // into cells it reads is on that cycle: the search runs again with it.
    // Formulas let go before through which it reads that one are met on the
    // cycle again with it, as they would be on the stack; and the formulas of
    // that cycle form a stretch, as on the stack, so those the search lets go
    // from it count as met again when they meet it once more.
    noteCycleThroughNewArea(anchorKey, readers) {
      const run = this.run;
      if (!run || this.confirmingCycle !== null || run.circular.size === 0) return;
      let reached = null;
      let reads = null;
      let onCycles = null;
      for (const reader of readers) {
        if (!run.circular.has(reader)) continue;
        reads = reads || this.keptReads();
        reached = reached || this.reachedFrom([anchorKey], reads);
        if (!reached.has(reader)) continue;
        this.openCycle(run);
        run.cycle.evaluated.add(anchorKey);
        run.cycle.evaluated.add(reader);
        const throughReader = (key) => key !== anchorKey && reached.has(key) && this.reachedFrom([key], reads).has(reader);
        const met = [anchorKey, ...[...this.letGoCircular.keys()].filter(throughReader)];
        for (const key of met) {
          run.cycle.onStack.add(key);
          run.cycle.onReads.add(key);
        }
        onCycles = onCycles || this.formulasOnCycles(new Set([anchorKey, ...reached]), reads);
        run.cycle.stretches.push([...new Set([...met, reader, ...[...onCycles].filter(throughReader)])]);
      }
    },

    // An array another's claim leaves without its area still decides what
    // the formulas reading that area read (its outcome): when its size comes
    // from one of them it is circular through its area. The stack meets that
    // only had it spilled before the other claimed, so the search runs here.
    // `reached`: the formulas the array reaches. Gives the readers of its
    // area it reaches.
    noteCycleThroughClaim(anchorKey, sheetId, area, reached) {
      const circular = [];
      this.forEachAreaReader(sheetId, area, anchorKey, [area], (reader) => {
        if (reached.has(reader)) circular.push(reader);
      });
      const run = this.run;
      if (!run || this.confirmingCycle !== null || run.circular.has(anchorKey) || circular.length === 0) return circular;
      this.openCycle(run);
      run.cycle.evaluated.add(anchorKey);
      for (const reader of circular) run.cycle.evaluated.add(reader);
      return circular;
    },

    // A rival whose size comes from this array asked for its area with this
    // array's old value when it is in progress or waiting to be evaluated
    // again, or when it read a cell of this area, not through this array,
    // before this array spilled there (it was read as empty): it meets this
    // one once evaluated after it, if it still does. Taken out of `rivals`.
    // A reader this array reaches reads the area on a cycle through it,
    // whether spilled or not: it says nothing about a stale read.
    // One waiting to be evaluated loses its old spill too (its claim stays),
    // with its readers to `readers`: installed again unchanged, it would be
    // kept without meeting this one.
    dropStaleDependents(anchorKey, sheetId, area, rivals, readers) {
      let areaReaders = null;
      for (const rival of rivals) {
        if (this.hasCurrentValue(rival)) {
          if (areaReaders === null) {
            areaReaders = new Set();
            const fromAnchor = this.reachedFrom([anchorKey]);
            this.forEachAreaReader(sheetId, area, anchorKey, areaBesideAnchor(area), (reader) => {
              if (!fromAnchor.has(reader)) areaReaders.add(reader);
            });
          }
          if (this.readsAreaApart(rival, anchorKey, areaReaders)) rivals.delete(rival);
          continue;
        }
        if (!this.reachedFrom([rival]).has(anchorKey)) continue;
        rivals.delete(rival);
        if (this.spills.has(rival)) this.removeSpill(rival, readers, true);
      }
    },

    // Whether the formula, or one it reads other than through the array, is among the area's readers.
    readsAreaApart(formulaKey, anchorKey, areaReaders) {
      if (areaReaders.size === 0) return false;
      if (areaReaders.has(formulaKey)) return true;
      const reached = this.reachedFrom([formulaKey], this.readsApartFrom(new Set([anchorKey])));
      for (const key of reached) if (areaReaders.has(key)) return true;
      return false;
    },

    // Circular arrays whose areas meet this area and whose values are not
    // current are evaluated first: one may be circular through this array's
    // area (its size from this array, this array's room from its size).
    evaluateCircularArraysMeeting(anchorKey, sheetId, area) {
      this.forEachCircularAreaMeeting(anchorKey, sheetId, area, (otherKey) => this.evaluateForRoom(otherKey));
    },

    // Blocked arrays whose areas meet the area an array is about to claim,
    // beyond its anchor, and whose values are not current are evaluated
    // first: one sized from this area is on a cycle with it, blocked or not.
    evaluateBlockedArraysMeeting(anchorKey, sheetId, area) {
      if (this.blockedAreas.size === 0) return;
      const blocked = new Set();
      for (const part of areaBesideAnchor(area)) this.blockedAreas.forEachAnchorMeeting(sheetId, part, (otherKey) => blocked.add(otherKey));
      blocked.delete(anchorKey);
      for (const otherKey of blocked) this.evaluateForRoom(otherKey);
    },

    // Evaluates an array whose outcome may decide another's room, unless current.
    evaluateForRoom(otherKey) {
      const { roomChecks } = this.run;
      if (this.hasCurrentValue(otherKey) || roomChecks.has(otherKey)) return;
      roomChecks.add(otherKey);
      try {
        this.evaluateAnchor(otherKey);
      } finally {
        roomChecks.delete(otherKey);
      }
    },

    // Circular arrays whose areas a new claim meets go to `readers`: the
    // claim may leave one no room, as a fresh calculation finds before any
    // cycle through it. Not those of a cycle this run is fixing.
    collectCircularArraysMeeting(anchorKey, sheetId, area, readers) {
      this.forEachCircularAreaMeeting(anchorKey, sheetId, area, (otherKey) => {
        if (!this.isInProgress(otherKey) && !this.run.circular.has(otherKey)) readers.add(otherKey);
      });
    },

    // An array whose area meets the area of a circular array already fixed,
    // its size read from a cell of that array's cycle, would have met that
    // area while the cycle was open had its provisional values given it this
    // size: the meeting goes to the cycle search as one made then.
    noteMeetingFixedArrays(anchorKey, sheetId, area) {
      if (this.confirmingCycle !== null || this.circularAreas.areas.size === 0) return;
      this.forEachCircularAreaMeeting(anchorKey, sheetId, area, (otherKey) => {
        if (this.isInProgress(otherKey) || !this.holdsCycle(otherKey)) return;
        const reads = this.keptReads();
        const around = this.reachedFrom([otherKey], reads);
        if (!around.has(otherKey)) return;
        if (this.readsMemberCell(anchorKey, this.formulasOnCycles(around, reads), reads)) this.noteMeetingWithFixed(anchorKey, otherKey, around);
      });
    },

    forEachCircularAreaMeeting(anchorKey, sheetId, area, visit) {
      if (this.circularAreas.areas.size === 0) return;
      // Over a copy: a visit may evaluate an array, which changes the areas.
      for (const [otherKey, asked] of [...this.circularAreas.areas]) {
        if (otherKey !== anchorKey && asked.sheetId === sheetId && rectsMeet(asked.area, area)) visit(otherKey);
      }
    },

    // Whether the formula's recorded reads meet its area outside the anchor.
    readsOwnArea(anchorKey, sheetId, area) {
      const deps = this.recordedEdges(anchorKey);
      if (!deps) return false;
      for (const cellKey of deps.direct) {
        const cell = splitKey(cellKey);
        if (cell && cell.sheetId === sheetId && rectContains(area, cell.row, cell.col) && cellKey !== anchorKey) return true;
      }
      const ranges = deps.rangeSheets && deps.rangeSheets.has(sheetId) ? this.rangeDependentsBySheet.get(sheetId).get(anchorKey) : null;
      if (!ranges) return false;
      const besideAnchor = areaBesideAnchor(area);
      return ranges.some((range) => besideAnchor.some((part) => rectsMeet(range, part)));
    },

    // Removes the anchor's spill, blocked registrations and (unless kept) its
    // claim and circular area; the formulas that read the freed cells, and the
    // arrays whose claims met this one, are added to `readers`.
    removeSpill(anchorKey, readers, keepClaim = false) {
      this.blockedAreas.release(anchorKey);
      if (!keepClaim) {
        this.spillClaims.release(anchorKey, readers);
        this.releaseCircularArea(anchorKey, readers);
      }
      const spill = this.spills.get(anchorKey);
      if (!spill) return;
      const area = spillArea(spill);
      for (let r = area.minRow; r <= area.maxRow; r++) {
        for (let c = area.minCol; c <= area.maxCol; c++) {
          const cellKey = key(spill.sheetId, r, c);
          const spilled = this.spillCells.get(cellKey);
          if (spilled && spilled.anchor === anchorKey) this.spillCells.delete(cellKey);
        }
      }
      this.spills.delete(anchorKey);
      this.spillEpoch++;
      this.collectAreaReaders(spill.sheetId, area, anchorKey, readers);
    },

    // Remembers the area a circular array asked for. Formulas that read it may
    // be on the cycle: they are evaluated again (an array in progress, by the
    // walk, too), and then meet the array on the stack.
    claimCircularArea(anchorKey, sheetId, area, readers) {
      const asked = this.circularAreas.areaOf(anchorKey);
      this.areasBeforeChange.delete(anchorKey);
      if (asked && asked.sheetId === sheetId && sameRect(asked.area, area)) return;
      this.releaseCircularArea(anchorKey, readers);
      this.circularAreas.claim(anchorKey, sheetId, area, null);
      this.collectAreaReaders(sheetId, area, anchorKey, readers);
    },

    // Forgets the area a circular array asked for; the formulas that read it
    // were part of the cycle and are added to `readers`.
    releaseCircularArea(anchorKey, readers) {
      const asked = this.circularAreas.areaOf(anchorKey);
      this.areasBeforeChange.delete(anchorKey);
      this.circularReach.release(anchorKey, null);
      if (!asked) return;
      // A circular array whose area met this one may have been circular through it.
      this.circularAreas.release(anchorKey, readers);
      this.collectAreaReaders(asked.sheetId, asked.area, anchorKey, readers);
    },

    // Notes after an evaluation whether a formula may give an array (a
    // dynamic-array call, or one that just did).
    noteArrayFormula(formulaKey, mayGiveArray) {
      if (mayGiveArray) this.arrayFormulas.add(formulaKey);
      else if (this.arrayFormulas.size > 0) this.arrayFormulas.delete(formulaKey);
    },

    // A changed cell whose new formula is a dynamic-array call is evaluated before the next read.
    noteChangedFormula(cellKey, record) {
      // A text without "(" calls nothing.
      if (hasFormula(record) && callsDynamicArray(record.f) !== 0) this.pendingArrays.add(cellKey);
    },

    // An array formula whose value was dropped is evaluated again before the
    // next read from outside: its new area may cover cells that formulas
    // already read as empty, and those must learn of it before they show.
    settlePendingArrays() {
      if (this.pendingArrays.size === 0 || this.run || this.settlingArrays) return;
      this.settlingArrays = true;
      try {
        for (let round = 0; round < MAX_SETTLE_ROUNDS && this.pendingArrays.size > 0; round++) {
          const keys = [...this.pendingArrays];
          this.pendingArrays.clear();
          for (const formulaKey of keys) {
            // Arrays that keep changing one another are left to their own reads.
            const settled = this.settledArrays.get(formulaKey) || 0;
            if (settled >= MAX_SETTLES_PER_CHANGE) continue;
            this.settledArrays.set(formulaKey, settled + 1);
            const cell = this.decodeKey(formulaKey);
            if (cell && hasFormula(this.storedRecord(cell.sheet, cell.row, cell.col))) {
              this.drive(() => this.cellValue(cell.sheet, cell.row, cell.col), null);
            }
          }
        }
      } finally {
        this.settlingArrays = false;
      }
    },

    // Formulas that read a cell of the area other than the anchor, added to
    // `readers`; the sheet's kept range reads go, as the area changes.
    collectAreaReaders(sheetId, area, anchorKey, readers) {
      const justAnchor = area.minRow === area.maxRow && area.minCol === area.maxCol;
      this.forEachAreaReader(sheetId, area, anchorKey, justAnchor ? [] : [area], (formulaKey) => readers.add(formulaKey));
      this.rangeReads.dropSheet(sheetId);
    },

    // Formulas that read a cell of the area other than the anchor, those
    // reading a range only where it meets one of `rangeParts`.
    forEachAreaReader(sheetId, area, anchorKey, rangeParts, visit) {
      forEachKeyInArea(this.directDependents, sheetId, area, (cellKey) => {
        if (cellKey !== anchorKey) this.forEachDirectReader(cellKey, visit);
      });
      for (const part of rangeParts) this.forEachRangeReaderMeeting(sheetId, part, visit);
    },

    spillInfoAt(sheet, row, col) {
      if (!sheet) return null;
      this.settlePendingArrays();
      const spilled = this.spillCells.get(key(sheet, row, col));
      const spill = spilled && this.spills.get(spilled.anchor);
      if (!spill) return null;
      return {
        anchorKey: spilled.anchor,
        rowOffset: spilled.rowOffset,
        colOffset: spilled.colOffset,
        anchorRow: spill.row,
        anchorCol: spill.col,
        rows: spill.rows,
        cols: spill.cols,
        value: this.spilledValue(spilled),
        range: spillArea(spill),
      };
    },

    spillRangeForAnchor(sheet, row, col) {
      this.settlePendingArrays();
      const spill = sheet ? this.spills.get(key(sheet, row, col)) : null;
      return spill ? spillArea(spill) : null;
    },

    ensureDynamicSpills(sheet) {
      this.settlePendingArrays();
      if (!sheet || this.scanningSheets.has(sheet.id) || this.dynamicScannedSheets.has(sheet.id)) return;
      this.scanningSheets.add(sheet.id);
      let complete = true;
      try {
        const found = this.dynamicCells.of(sheet);
        for (let i = 0; i < found.length; i += 2) {
          const row = found[i];
          const col = found[i + 1];
          if (!parts.isDynamicFormula(this.storedRecord(sheet, row, col))) continue;
          this.withRun(() => this.cellValue(sheet, row, col));
          if (this.run && this.run.deferred) {
            complete = false;
            break;
          }
        }
      } finally {
        this.scanningSheets.delete(sheet.id);
      }
      if (!complete) return;
      this.dynamicScannedSheets.add(sheet.id);
      this.claimedSheets.add(sheet.id);
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
