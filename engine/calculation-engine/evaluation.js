// Evaluation on read: cached values, volatile values kept for one calculation
// pass, cycle detection on the evaluation stack, and a bounded nesting depth.
// A read nested deeper than the bound is put off: the evaluation in progress is
// abandoned uncached, the put-off cell is evaluated from the top, and the
// abandoned evaluation runs again, so a long chain never overflows the stack.
// The put-off cell's plain precedents are evaluated first, deepest first, so
// the chain below it is not abandoned again.
// A nested evaluation that still runs out of stack (deeply nested formulas) is
// put off the same way.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { MAX_ROWS, MAX_COLS, NO_KEYS: NO_CELLS, KeyStack, key, hasFormula, callFinder, splitKey, keepShape } = parts.keys;

  const ERR_CYCLE = '#CYCLE!';
  const ERR_VALUE = '#VALUE!';
  // What an abandoned read answers; never cached, never seen by a finished value.
  const PUT_OFF = ERR_VALUE;
  const MAX_NESTED_CELLS = 64;
  // Re-evaluations of a formula whose read cells a spill changed while it ran.
  const MAX_STALE_RETRIES = 3;
  // Top-level restarts of one read before put-off reads fall back to plain nesting.
  const MAX_RESTARTS = 1000000;
  // Reads again of one read after fixing the formulas of cycles it met.
  const MAX_CYCLE_ROUNDS = 4;
  const VOLATILE_FUNCTIONS = ['TODAY', 'NOW', 'OFFSET', 'INDIRECT'];
  const CALLS_VOLATILE = 1;
  const CALLS_DYNAMIC_ARRAY = 2;
  const callFlags = {};
  for (const name of parts.DYNAMIC_ARRAY_FUNCTIONS) callFlags[name] = CALLS_DYNAMIC_ARRAY;
  for (const name of VOLATILE_FUNCTIONS) callFlags[name] = CALLS_VOLATILE;
  // Which of those calls a formula text makes, in one scan. Not remembered
  // by text: the scan of a copied formula's fresh text costs less than a map
  // takes it in. A formula's edge record keeps them for its text evaluated again.
  const formulaCalls = callFinder(callFlags);

  // A run's state; the engine reuses the last finished one, since most reads
  // start a run of their own and its sets are nearly always left empty.
  // The cells in progress are those on `path` (the frame running now, at most a
  // few dozen deep) and those in `inProgress` (frames below, and the keys the
  // run was started with): pushing and popping a path is far cheaper than
  // adding to and deleting from a set on every evaluation.
  function startRun(spare, stack) {
    // Made whole by the literal: members added later would give it shapes V8
    // may let go of between runs.
    const run = spare || {
      outermost: new Set(),
      inProgress: null,
      path: new KeyStack(),
      frameReader: undefined,
      evaluations: new KeyStack(),
      depth: 0,
      deferred: null,
      stale: new Set(),
      // The depth (path length) of each cycle met, in order.
      hitDepths: [],
      cycle: null,
      circular: new Set(),
      letGo: new Set(),
      roomChecks: new Set(),
      restarts: 0,
      pendingScans: new Set(),
    };
    clearSet(run.outermost);
    if (stack instanceof Set) for (const cellKey of stack) run.outermost.add(cellKey);
    run.inProgress = run.outermost;
    run.path.clear();
    run.frameReader = undefined;
    run.evaluations.clear();
    run.depth = 0;
    run.deferred = null;
    clearSet(run.stale);
    if (run.hitDepths.length > 0) run.hitDepths.length = 0;
    run.cycle = null;
    clearSet(run.circular);
    clearSet(run.letGo);
    clearSet(run.roomChecks);
    run.restarts = 0;
    clearSet(run.pendingScans);
    return run;
  }

  // Clearing allocates a new table, so empty sets are left alone.
  function clearSet(set) {
    if (set.size > 0) set.clear();
  }

  function isInProgress(run, cellKey) {
    return (run.inProgress.size > 0 && run.inProgress.has(cellKey)) || run.path.includes(cellKey);
  }

  // A small workbook kept calculated while the page lives. V8 drops a shape,
  // and all code optimized against it, once no object of that shape is left:
  // without this, the first calculation after a workbook is closed runs cold
  // through the model's and the engine's own objects. Made at an engine's
  // first run, not at its construction: a page that shows an empty workbook
  // never pays for it.
  const SHAPE_WORKBOOK = {
    sheets: [
      {
        id: 'shape-main',
        name: 'Main',
        cells: [
          [0, 0, { v: 1 }],
          [0, 1, { v: 2 }],
          [0, 2, { v: 'a' }],
          [0, 3, { f: '=SUM(A1:B1)' }],
          [0, 4, { f: '=IF(A1>0,VLOOKUP(A1,Table!A1:B2,2,FALSE),0)' }],
          [0, 5, { f: '=C1&D1*2' }],
        ],
      },
      { id: 'shape-table', name: 'Table', cells: [[0, 0, { v: 1 }], [0, 1, { v: 2 }], [1, 0, { v: 3 }], [1, 1, { v: 4 }]] },
    ],
  };
  let shapeWorkbookKept = false;
  function keepWorkbookShapes(Engine) {
    const models = root.VemraWorkbookModel;
    if (shapeWorkbookKept || !models) return;
    shapeWorkbookKept = true;
    const model = new models.WorkbookModel(SHAPE_WORKBOOK);
    const engine = new Engine(model);
    for (let col = 3; col < 6; col++) engine.evaluateCell(model.sheets[0], 0, col);
    keepShape(model);
    keepShape(engine);
  }

  // A formula's result as a cell value: an empty result reads as 0.
  function cellResult(value) {
    if (value === null || value === undefined) return 0;
    const kind = typeof value;
    return kind === 'number' || kind === 'string' || kind === 'boolean' ? value : ERR_VALUE;
  }

  function plainValue(record) {
    const value = record.v;
    if (value === null || value === undefined) return '';
    const kind = typeof value;
    return kind === 'number' || kind === 'string' || kind === 'boolean' ? value : '';
  }

  parts.evaluationMethods = Object.freeze({
    evaluateCell(sheet, row, col, stack) {
      if (!sheet || !this.workbook) return '';
      if (this.run === null && this.fastPaths) {
        const current = this.currentFormulaValue(sheet, row, col);
        if (current !== undefined) return current === null ? 0 : current;
      }
      let value = this.run ? this.cellValue(sheet, row, col) : this.driveCell(sheet, row, col, stack);
      // Arrays the read dropped (one whose area met another's judges the
      // meeting again) are settled before it shows, as the next read would.
      if (this.run === null && this.pendingArrays.size > 0 && !this.settlingArrays) value = this.driveCell(sheet, row, col, stack);
      return value === null ? 0 : value;
    },

    // Runs `read` inside an evaluation run, starting one when none is running.
    withRun(read) {
      return this.run ? read() : this.drive(read, null);
    },

    drive(read, stack) {
      return this.driveRead(read, stack, null, 0, 0);
    },

    // A run that reads one cell's value: the read becomes a closure only
    // when frames need it.
    driveCell(sheet, row, col, stack) {
      return this.driveRead(null, stack, sheet, row, col);
    },

    driveRead(read, stack, sheet, row, col) {
      // No run yet to spare: the engine's first.
      if (this.spareRun === null) keepWorkbookShapes(this.constructor);
      this.settlePendingArrays();
      const run = (this.run = startRun(this.spareRun, stack));
      this.spareRun = null;
      try {
        // Most reads end in one go: frames are made only for a read that is
        // put off or meets a cycle.
        const first = read === null ? this.cellValue(sheet, row, col) : read();
        if (run.deferred === null && run.cycle === null) return first;
        return this.driveFrames(read === null ? () => this.cellValue(sheet, row, col) : read, run, first);
      } finally {
        this.run = null;
        this.spareRun = run;
      }
    },

    // The rest of a run whose first read (giving `first`) was put off or met a cycle.
    driveFrames(read, run, first) {
      const frames = [{ read, segment: NO_CELLS, inProgress: run.outermost }];
      let cycleRounds = 0;
      let value = first;
      for (;;) {
        const frame = frames[frames.length - 1];
        const deferred = run.deferred;
        if (deferred) {
          run.restarts++;
          frames.push(this.putOffFrame(deferred, frame));
        } else if (frames.length > 1) {
          frames.pop();
          for (const cellKey of frame.segment) frame.inProgress.delete(cellKey);
          if (frame.scannedSheet) run.pendingScans.delete(frame.scannedSheet.id);
        } else {
          frames.pop();
          // A read that met a cycle is read again once the circular formulas are fixed.
          if (run.cycle === null || cycleRounds++ >= MAX_CYCLE_ROUNDS) return value;
          const waiting = new Set(this.pendingArrays);
          // Confirming a cycle may meet another one: it is read again and resolved too.
          if (!this.resolveCycles(run) && run.cycle === null) return value;
          frames.push({ read, segment: NO_CELLS, inProgress: run.outermost });
          // Arrays dropped by fixing the cycle are evaluated before the read
          // again: their new areas may cover the cell it reads.
          for (const formulaKey of this.pendingArrays) {
            if (!waiting.has(formulaKey)) frames.push({ read: () => this.evaluateAnchor(formulaKey), segment: NO_CELLS, inProgress: run.outermost });
          }
          // Formulas let go by the confirmation are evaluated again from
          // their own values: if they still form the cycle, it is met again.
          for (const formulaKey of run.letGo) frames.push({ read: () => this.evaluateAnchor(formulaKey), segment: NO_CELLS, inProgress: run.outermost });
        }
        const next = frames[frames.length - 1];
        run.inProgress = next.inProgress;
        run.frameReader = next.reader;
        run.deferred = null;
        run.depth = 0;
        run.path.clear();
        value = next.read();
      }
    },

    // The frame that runs a put-off read from the top: a cell, below the cells that
    // were in progress when it was put off, or a sheet's spill scan, which is not
    // part of any evaluation and so starts with nothing in progress.
    putOffFrame(deferred, below) {
      if (deferred.scanSheet) {
        this.run.pendingScans.add(deferred.scanSheet.id);
        return { read: () => this.ensureDynamicSpills(deferred.scanSheet), segment: [], inProgress: new Set(), scannedSheet: deferred.scanSheet };
      }
      for (const cellKey of deferred.path) below.inProgress.add(cellKey);
      const { sheet, row, col } = deferred;
      const first = this.plainPrecedentOrder(sheet, row, col);
      let next = 0;
      return {
        read: () => {
          // A precedent put off in turn is taken up again where it stopped.
          for (; next < first.length; next += 2) {
            this.cellValue(sheet, first[next], first[next + 1]);
            if (this.run.deferred) return PUT_OFF;
            this.run.depth = 0;
          }
          return this.cellValue(sheet, row, col);
        },
        segment: deferred.path,
        inProgress: below.inProgress,
        reader: deferred.path[deferred.path.length - 1],
      };
    },

    // Before a read meets a cell that holds nothing: the sheet's dynamic-array spills
    // are installed, at once when no evaluation is in progress, else put off.
    scanBeforeEmptyRead(sheet) {
      const run = this.run;
      if (this.scanningSheets.has(sheet.id) || this.dynamicScannedSheets.has(sheet.id) || run.pendingScans.has(sheet.id)) return;
      if (run.depth === 0 && run.inProgress.size === 0) this.ensureDynamicSpills(sheet);
      else if (run.restarts < MAX_RESTARTS) run.deferred = { scanSheet: sheet };
    },

    // Whether the running evaluation has the formula in progress.
    isInProgress(cellKey) {
      return !!this.run && isInProgress(this.run, cellKey);
    },

    // The record the workbook holds for a cell, by position where the cell
    // store allows it, else by its interned key.
    storedRecord(sheet, row, col) {
      if (!(row >= 0 && row < MAX_ROWS && col >= 0 && col < MAX_COLS && Number.isInteger(row) && Number.isInteger(col))) return undefined;
      const cells = sheet.cells;
      return typeof cells.getAt === 'function' ? cells.getAt(row, col) : cells.get(this.storedKeys.stored(row, col));
    },

    // The cached value of a formula cell that is current and not volatile,
    // as a read would give it, without starting a run; else undefined.
    currentFormulaValue(sheet, row, col) {
      if (this.pendingArrays.size > 0) return undefined;
      const value = this.cache.currentAt(sheet, row, col);
      if (value === undefined) return undefined;
      this.stats.cacheHits++;
      return value;
    },

    // A cell's value inside a run: null for a cell that holds nothing.
    // `cellKey`, the cell's key when the caller has it.
    cellValue(sheet, row, col, cellKey) {
      if (this.run.deferred) return PUT_OFF;
      // Most cells a formula reads are formulas with a current value, kept
      // by position while the cell holds a formula (never a volatile one's):
      // taken without looking up the cell's record.
      const current = this.cache.currentAt(sheet, row, col);
      if (current !== undefined) {
        this.stats.cacheHits++;
        return current;
      }
      const record = this.storedRecord(sheet, row, col);
      if (record && hasFormula(record)) return this.formulaCellValue(sheet, row, col, cellKey === undefined ? key(sheet.id, row, col) : cellKey, record.f);
      if (record) {
        const value = plainValue(record);
        // A stored empty text leaves an array room, so it reads as the spill
        // over it whatever was read first: the sheet's arrays are found as
        // for an empty cell. By type and length: an optimised `=== ''`
        // guesses the kind of text it meets, and its code is thrown away at
        // a text of another kind.
        return typeof value === 'string' && value.length === 0 ? this.spilledAt(sheet, row, col, true, '') : value;
      }
      return this.spilledAt(sheet, row, col, true, null);
    },

    // The spilled value at a cell, or `otherwise`; may first install the sheet's dynamic spills.
    spilledAt(sheet, row, col, scan, otherwise) {
      // Where nothing spills or claims an area, only the scan may install a spill here.
      // The sheet's arrays first, whatever is spilled here already: one the
      // scan has not reached yet may claim this cell too.
      if (scan) {
        this.scanBeforeEmptyRead(sheet);
        if (this.run.deferred) return PUT_OFF;
      }
      if (this.spillCells.size === 0 && this.spillClaims.byCell.size === 0 && this.circularAreas.byCell.size === 0) return otherwise;
      const cellKey = key(sheet.id, row, col);
      let spilled = this.spillCells.get(cellKey);
      if (this.readsArrayInProgress(cellKey, spilled)) return ERR_CYCLE;
      spilled = this.evaluateArraysAt(cellKey, spilled);
      if (this.run.deferred) return PUT_OFF;
      if (this.readsArrayInProgress(cellKey, spilled)) return ERR_CYCLE;
      if (!spilled && this.claimedByMember(cellKey)) return ERR_CYCLE;
      return spilled ? this.spilledValue(spilled) : otherwise;
    },

    // Whether reading the cell reads an array in progress, one spilled there or
    // whose circular area holds it: an array that reads its own results is
    // circular. The area an array in progress asked for last time is not its
    // own until it is installed again: a fresh calculation reads it as empty
    // too. So is a circular area asked for before a change of its inputs.
    readsArrayInProgress(cellKey, spilled) {
      const run = this.run;
      if (spilled !== undefined && spilled.anchor !== cellKey && isInProgress(run, spilled.anchor)) {
        this.noteCycleThroughArea(run, spilled.anchor);
        return true;
      }
      const claimants = this.circularAreas.byCell.get(cellKey);
      if (claimants === undefined) return false;
      // An array reading the area it asked for before is judged once its new
      // area is known (it may not have room any more).
      const reader = run.path.top();
      for (const anchor of claimants) {
        if (anchor === reader || !isInProgress(run, anchor) || this.areasBeforeChange.has(anchor)) continue;
        this.noteCycleThroughArea(run, anchor);
        return true;
      }
      return false;
    },

    // While a cycle is confirmed its members give "#CYCLE!", their arrays'
    // results too, to a range read as to a single one, when the reader is a
    // member or one the array reaches (it would meet the array on the
    // stack). Any other formula reads the area as it will be once the cycle
    // is fixed, empty: it is not on that cycle, and a formula sized from
    // what it gives must be judged as it will read it then.
    claimedByMember(cellKey) {
      if (this.confirmingCycle === null) return false;
      const claimants = this.spillClaims.byCell.get(cellKey);
      if (claimants === undefined) return false;
      const run = this.run;
      const reader = run.path.top();
      for (const anchor of claimants) {
        if (run.circular.has(anchor) && (reader === undefined || run.circular.has(reader) || this.memberReaches(anchor, reader))) return true;
      }
      return false;
    },

    // Whether a member of the cycle being confirmed reaches the formula by
    // what they read, as found once per round of the confirmation.
    memberReaches(anchorKey, formulaKey) {
      const reached = this.confirmingCycle.reachedByMember;
      let found = reached.get(anchorKey);
      if (found === undefined) reached.set(anchorKey, (found = this.reachedFrom([anchorKey])));
      return found.has(formulaKey);
    },

    // Before a cell of an array's area is read, the arrays spilled there or
    // claiming it whose values are not current (dropped, or volatile and not
    // yet evaluated in this pass) are evaluated: the cell is the array's
    // result, so a cycle through the area meets the array on the stack. Not
    // an area (claimed or circular) asked for before a change of the array's
    // inputs: a fresh calculation reads the cell as empty there too, and the
    // array sends its readers round again if it asks for it once evaluated.
    // Gives the cell's spill entry afterwards.
    evaluateArraysAt(cellKey, spilled) {
      if (spilled !== undefined && spilled.anchor !== cellKey && !this.hasCurrentValue(spilled.anchor)) this.evaluateAnchor(spilled.anchor);
      for (const areas of [this.spillClaims, this.circularAreas]) {
        const claimants = areas.byCell.get(cellKey);
        if (claimants === undefined) continue;
        for (const anchor of [...claimants]) {
          if (this.run.deferred) break;
          if (!this.hasCurrentValue(anchor) && !this.areasBeforeChange.has(anchor)) this.evaluateAnchor(anchor);
        }
      }
      return this.spillCells.get(cellKey);
    },

    hasCurrentValue(formulaKey) {
      return (this.volatileKeys.has(formulaKey) ? this.volatileValues.get(formulaKey) : this.cache.get(formulaKey)) !== undefined;
    },

    // A formula cell's value as evaluateCell would give it, when it is already
    // current: read without starting a run. Undefined when it must be evaluated.
    cachedValue(sheet, row, col) {
      if (!sheet || this.run || this.pendingArrays.size > 0) return undefined;
      const formulaKey = key(sheet.id, row, col);
      const value = this.volatileKeys.has(formulaKey) ? this.volatileValues.get(formulaKey) : this.cache.get(formulaKey);
      return value === null ? 0 : value;
    },

    evaluateAnchor(anchorKey) {
      if (this.run.deferred || isInProgress(this.run, anchorKey)) return;
      const cell = this.decodeKey(anchorKey);
      const record = cell && this.storedRecord(cell.sheet, cell.row, cell.col);
      if (record && hasFormula(record)) this.formulaCellValue(cell.sheet, cell.row, cell.col, anchorKey, record.f);
    },

    // The formula engine ran out of stack in an evaluation nested below others:
    // the innermost cell in progress is put off and evaluated from the top.
    putOffInnermostCell() {
      const run = this.run;
      if (!run || run.deferred || run.path.length < 2 || run.restarts >= MAX_RESTARTS) return;
      const cell = splitKey(run.path.top());
      const sheet = cell && this.workbook.sheetById(cell.sheetId);
      if (sheet) run.deferred = { sheet, row: cell.row, col: cell.col, path: run.path.slice(0, run.path.length - 1) };
    },

    formulaCellValue(sheet, row, col, cellKey, formula) {
      const run = this.run;
      if (run.deferred) return PUT_OFF;
      // Most sets below are empty: a size test spares hashing the key.
      if (this.volatileKeys.size > 0 && this.volatileKeys.has(cellKey)) {
        const kept = this.volatileValues.get(cellKey);
        if (kept !== undefined) {
          this.stats.cacheHits++;
          return kept;
        }
      } else {
        const cached = this.cache.valueAt(sheet, row, col, cellKey);
        if (cached !== undefined) {
          this.stats.cacheHits++;
          return cached;
        }
      }
      if (isInProgress(run, cellKey)) {
        this.noteCycle(run, cellKey);
        return ERR_CYCLE;
      }
      if (run.depth >= MAX_NESTED_CELLS && run.restarts < MAX_RESTARTS) {
        run.deferred = { sheet, row, col, path: run.path.slice() };
        return PUT_OFF;
      }
      if (run.cycle !== null) run.cycle.evaluated.add(cellKey);
      // Which formula read which: a cycle found later may pass through
      // formulas its members read before it was met.
      run.evaluations.push(cellKey);
      run.evaluations.push(run.path.length > 0 ? run.path.top() : run.frameReader);
      run.path.push(cellKey);
      run.depth++;
      let value;
      try {
        for (let attempt = 0; ; attempt++) {
          value = this.evaluateFormulaAt(sheet, row, col, cellKey, formula);
          if (run.deferred || run.stale.size === 0 || !run.stale.delete(cellKey) || attempt >= MAX_STALE_RETRIES) break;
        }
      } finally {
        run.path.pop();
        run.depth--;
      }
      if (run.deferred) return PUT_OFF;
      // A formula that read its own cell gives meanwhile the "#CYCLE!" it
      // gives once its cycle is confirmed: what reads it now is then not
      // read again after the fix. If the confirmation lets it go, what read
      // it is read again, as from any provisional value.
      if (run.cycle !== null && this.fastPaths && run.cycle.selfLoops.has(cellKey) && !this.volatileKeys.has(cellKey) && this.withoutArrays()) value = ERR_CYCLE;
      if (this.pendingArrays.size > 0) this.pendingArrays.delete(cellKey);
      if (this.areasBeforeChange.size > 0) this.areasBeforeChange.delete(cellKey);
      if (this.volatileKeys.size > 0 && this.volatileKeys.has(cellKey)) {
        this.cache.delete(cellKey);
        this.volatileValues.set(cellKey, value);
      } else {
        this.cache.setAt(sheet, row, col, cellKey, value);
      }
      return value;
    },

    evaluateFormulaAt(sheet, row, col, cellKey, formula) {
      const held = this.depsByFormula.getAt(sheet.id, row, col);
      const calls = held !== undefined && held.callsText === formula ? held.calls : formulaCalls(formula);
      if (calls & CALLS_DYNAMIC_ARRAY) {
        this.scanBeforeArray(sheet);
        if (this.run.deferred) return PUT_OFF;
      }
      this.stats.evaluations++;
      if (this.volatileKeys.size > 0) this.volatileKeys.delete(cellKey);
      if (this.volatileValues.size > 0) this.volatileValues.delete(cellKey);
      if (calls & CALLS_VOLATILE) this.volatileKeys.add(cellKey);
      const reader = this.formulaEvaluation(sheet, row, col, cellKey);
      // The record looked up above stands unless the scan for arrays ran.
      const previous = this.startEdges(reader, calls & CALLS_DYNAMIC_ARRAY ? undefined : held);
      reader.edges.callsText = formula;
      reader.edges.calls = calls;
      let result;
      try {
        result = this.formulaEngine.evaluateFormula(formula, reader, reader.edges);
      } finally {
        this.finishEdges(reader, previous);
      }
      if (this.run.deferred) return PUT_OFF;
      const isArray = this.formulaEngine.isArrayResult(result);
      this.noteArrayFormula(cellKey, isArray || (calls & CALLS_DYNAMIC_ARRAY) !== 0);
      if (isArray) return this.installSpill(sheet, row, col, cellKey, result);
      if ((this.spills.size > 0 && this.spills.has(cellKey)) || this.spillClaims.has(cellKey) || this.circularAreas.has(cellKey) || this.blockedAreas.has(cellKey)) {
        const readers = new Set();
        this.removeSpill(cellKey, readers);
        this.invalidateReaders(readers);
      }
      return cellResult(result);
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
