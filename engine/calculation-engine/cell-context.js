// The FormulaContext a formula is evaluated with: cell, range, name and table
// reads that record their dependency edges on the reading formula.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { RANGE_READ_LIMIT, EMPTY_SET, key, cornersRect, rectCells, referencedSheet, referencedSheets, hasFormula, keepShape } = parts.keys;

  const ERR_REF = '#REF!';
  const ERR_VALUE = '#VALUE!';
  const ERR_CYCLE = '#CYCLE!';

  function isWholeNumber(value) {
    return Number.isInteger(value) && value >= 0;
  }

  function validCorners(start, end) {
    return start && end && isWholeNumber(start.row) && isWholeNumber(start.col) && isWholeNumber(end.row) && isWholeNumber(end.col);
  }

  // A range read that fails: its error, or a list of it.
  function failedRead(error, bare) {
    return bare ? error : [error];
  }

  function isBlankValue(value) {
    return value === '' || value === null || value === undefined;
  }

  function getRowVisibility(row, sheetName) {
    const reader = this.__reader;
    const sheet = reader.engine.singleSheet(reader, sheetName);
    return {
      hidden: !!(sheet && sheet.hiddenRows && sheet.hiddenRows.has(row)),
      filtered: !!(sheet && sheet.filteredRows && sheet.filteredRows.has(row)),
    };
  }

  function markVolatile() {
    const reader = this.__reader;
    reader.engine.volatileMarks++;
    if (reader.formulaKey) reader.engine.volatileKeys.add(reader.formulaKey);
  }

  function onStackExhausted() {
    this.__reader.engine.putOffInnermostCell();
  }

  function getCellRaw(row, col, sheetName) {
    const reader = this.__reader;
    const engine = reader.engine;
    const sheet = engine.singleSheet(reader, sheetName);
    if (!sheet) return ERR_REF;
    if (reader.formulaKey) engine.recordRecordRead(reader, key(sheet.id, row, col), sheet.id, row, col);
    return engine.workbook.getCell(sheet, row, col);
  }

  function getCellValue(row, col, sheetName) {
    const reader = this.__reader;
    const sheet = reader.engine.singleSheet(reader, sheetName);
    return sheet ? reader.engine.readCellFor(reader, sheet, row, col) : ERR_REF;
  }

  function getRangeValues(start, end, sheetName, options) {
    const reader = this.__reader;
    return reader.engine.readRange(reader, start, end, sheetName, false, !!(options && options.preserveEmptyText));
  }

  function getDenseRangeValues(start, end, sheetName, options) {
    const reader = this.__reader;
    return reader.engine.readRange(reader, start, end, sheetName, true, !!(options && options.distinguishBlank));
  }

  function getRangeAggregate(start, end, sheetName, fold) {
    const reader = this.__reader;
    return reader.engine.aggregateRange(reader, start, end, sheetName, fold);
  }

  // Scoped copies call this as their base's method, so `this` carries their name stack.
  function resolveName(name, callerContext) {
    const reader = this.__reader;
    // Every function call asks first; most names are no defined name.
    if (!reader.engine.definesName(name, reader.sheet)) return undefined;
    const holder = callerContext || this;
    const nameStack = holder.__nameStack instanceof Set ? holder.__nameStack : reader.nameStack;
    const lambdaDepth = Number.isInteger(holder.__lambdaDepth) ? holder.__lambdaDepth : reader.lambdaDepth;
    return reader.engine.resolveName(name, Object.assign({}, reader, { nameStack, lambdaDepth }));
  }

  function textLocale() {
    return this.__reader.engine.textLocale;
  }

  function resolveStructuredReference(tableName, spec) {
    const reader = this.__reader;
    return reader.engine.resolveStructuredReference(reader.sheet, reader.row, reader.col, tableName, spec, reader.formulaKey);
  }

  // The members are shared functions that find their reader through `this`, so
  // the copies the formula engine makes for LET and LAMBDA scopes keep working.
  const CONTEXT_MEMBERS = Object.freeze({
    getRowVisibility,
    markVolatile,
    onStackExhausted,
    getCellRaw,
    getCellValue,
    getRangeValues,
    getDenseRangeValues,
    getRangeAggregate,
    resolveName,
    resolveStructuredReference,
    textLocale,
  });

  // A context is made for every evaluation: its members are on its prototype,
  // so it holds only its own few fields. `reader` null: the context is its own reader.
  class FormulaContext {
    constructor(reader, sheet, row, col, nameStack, lambdaDepth, noShortcuts) {
      this.currentRow = row;
      this.currentCol = col;
      this.currentSheetName = sheet.name;
      this.__nameStack = nameStack || EMPTY_SET;
      this.__lambdaDepth = lambdaDepth || 0;
      this.__noShortcuts = noShortcuts;
      this.__reader = reader === null ? this : reader;
    }
  }
  Object.assign(FormulaContext.prototype, CONTEXT_MEMBERS);

  // The evaluation of a formula cell: its reader and its context in one
  // object, the one made for every evaluation.
  class FormulaEvaluation extends FormulaContext {
    constructor(engine, sheet, row, col, formulaKey) {
      super(null, sheet, row, col, null, 0, !engine.fastPaths);
      this.sheet = sheet;
      this.row = row;
      this.col = col;
      this.formulaKey = formulaKey;
      this.nameStack = null;
      this.lambdaDepth = 0;
      this.edges = null;
      this.engine = engine;
    }
  }

  // Made per evaluation: one of each is kept for its shape (its key is a
  // number above 2^31, as every cell's is, so that the field keeps its kind).
  keepShape(new FormulaContext(null, { name: '' }, 0, 0, null, 0, false));
  keepShape(new FormulaEvaluation({ fastPaths: true }, { name: '' }, 0, 0, 2 ** 40));

  parts.contextMethods = Object.freeze({
    // reader: { sheet, row, col, formulaKey (null: no edges), nameStack, lambdaDepth }.
    makeContext(reader) {
      reader.engine = this;
      return new FormulaContext(reader, reader.sheet, reader.row, reader.col, reader.nameStack, reader.lambdaDepth, !this.fastPaths);
    },

    // The reader and context of an evaluation of the formula at a cell.
    formulaEvaluation(sheet, row, col, formulaKey) {
      return new FormulaEvaluation(this, sheet, row, col, formulaKey);
    },

    // The same context with its members as its own, for callers that copy it
    // member by member.
    makePlainContext(reader) {
      return Object.assign({}, CONTEXT_MEMBERS, this.makeContext(reader));
    },

    singleSheet(reader, sheetName) {
      return referencedSheet(this.workbook, reader.sheet, sheetName);
    },

    // One cell read by a formula: a direct edge, the value, and volatility passed on.
    readCellFor(reader, sheet, row, col) {
      const cellKey = key(sheet.id, row, col);
      this.recordReadEdge(reader, cellKey, sheet.id, row, col);
      // Inside a run (nearly always) without the closure withRun takes.
      const value = this.run ? this.cellValue(sheet, row, col, cellKey) : this.driveCell(sheet, row, col, null);
      if (this.isVolatileCell(cellKey)) {
        this.volatileMarks++;
        if (reader.formulaKey) this.volatileKeys.add(reader.formulaKey);
      }
      return value;
    },

    isVolatileCell(cellKey) {
      // Each way of being volatile below goes through a volatile formula.
      if (this.volatileKeys.size === 0) return false;
      if (this.volatileKeys.has(cellKey)) return true;
      const spilled = this.spillCells.size > 0 ? this.spillCells.get(cellKey) : undefined;
      if (spilled !== undefined && spilled.anchor !== cellKey && this.volatileKeys.has(spilled.anchor)) return true;
      // Whether a volatile array spills here is known only once it is evaluated again.
      for (const areas of [this.spillClaims, this.circularAreas]) {
        const claimants = areas.byCell.size > 0 ? areas.byCell.get(cellKey) : undefined;
        if (claimants !== undefined) for (const anchor of claimants) if (this.volatileKeys.has(anchor)) return true;
      }
      return false;
    },

    readRange(reader, start, end, sheetName, dense, bareError) {
      if (!validCorners(start, end)) return failedRead(ERR_REF, bareError);
      const sheets = referencedSheets(this.workbook, reader.sheet, sheetName, this.namedSheet);
      if (!sheets) return failedRead(ERR_REF, bareError);
      const area = cornersRect(start, end);
      if (rectCells(area) * sheets.length > RANGE_READ_LIMIT) return failedRead(ERR_VALUE, bareError);
      // Inside a run (nearly always) without the closure withRun takes.
      if (this.run) return this.readSheets(reader, sheets, area, dense, bareError);
      return this.drive(() => this.readSheets(reader, sheets, area, dense, bareError), null);
    },

    // The values of one rectangle on each of the sheets, one list after another.
    readSheets(reader, sheets, area, dense, bareError) {
      let out = null;
      for (const sheet of sheets) {
        this.recordRangeEdge(reader, sheet.id, area);
        const list = this.readArea(reader, sheet, area, dense, bareError);
        out = out === null ? list : out.concat(list);
      }
      return out;
    },

    // A fold of a range on one sheet, answered from the fold states kept after
    // each row of the same band; undefined (the caller reads the values) for a
    // failing read or a span, whose errors the plain read reports.
    aggregateRange(reader, start, end, sheetName, fold) {
      if (!validCorners(start, end)) return undefined;
      const sheet = referencedSheet(this.workbook, reader.sheet, sheetName);
      if (!sheet) return undefined;
      const area = cornersRect(start, end);
      if (rectCells(area) > RANGE_READ_LIMIT) return undefined;
      if (this.run) return this.foldSheet(reader, sheet, area, fold);
      return this.drive(() => this.foldSheet(reader, sheet, area, fold), null);
    },

    foldSheet(reader, sheet, area, fold) {
      this.recordRangeEdge(reader, sheet.id, area);
      return this.foldArea(reader, sheet, area, fold);
    },

    // The values of one rectangle of one sheet, row by row, reusing a cached
    // read of the same band where one exists.
    readArea(reader, sheet, area, dense, flag) {
      const band = parts.rangeBands.readBand(dense, flag, area);
      const cached = this.rangeReads.get(sheet.id, band);
      if (cached && cached.maxRow >= area.maxRow) {
        this.stats.cacheHits++;
        return cached.maxRow === area.maxRow ? cached.list : cached.list.slice(0, cached.rowEnds[area.maxRow - area.minRow]);
      }
      const run = this.run;
      this.scanBeforeEmptyRead(sheet);
      if (run.deferred) return [];
      const before = this.readMarks();
      const list = cached ? cached.list.slice() : [];
      const rowEnds = cached ? cached.rowEnds.slice() : [];
      let volatile = false;
      for (let row = cached ? cached.maxRow + 1 : area.minRow; row <= area.maxRow; row++) {
        if (this.readRowInto(sheet, row, area, dense, flag, list)) volatile = true;
        rowEnds.push(list.length);
      }
      // A kept list is marked for the formula engine, which may keep lookup
      // indexes with it until an invalidation drops the read. Frozen only in
      // the tests (`VemraFreezeCellRecords`), where a function changing it in
      // place then fails: freezing costs the web view's engine a walk of the
      // list and slow storage for it.
      if (this.keepRead(reader, volatile, before)) this.rangeReads.set(sheet.id, band, { maxRow: area.maxRow, list: this.keptList(list), rowEnds }, list.length);
      return list;
    },

    keptList(list) {
      if (root.VemraFreezeCellRecords === true) Object.freeze(list);
      return this.formulaEngine.keepList(list);
    },

    // What a read must not have met to be kept: a cycle through a cell it
    // read itself (one in progress), or spills installed while it ran; and
    // for its rows before a cycle to be kept, drops of kept reads (a cell
    // read before may have changed). A cycle met only below it, by formulas
    // it evaluated, does not count: the values it took from them are
    // dropped with what reads them if fixing the cycle changes them.
    readMarks() {
      const run = this.run;
      return { depth: run.path.length, seen: run.hitDepths.length, spillEpoch: this.spillEpoch, drops: this.rangeReads.drops };
    },

    // Passes a volatile read on to its reader; true when the read may be kept.
    keepRead(reader, volatile, before) {
      if (volatile) {
        this.volatileMarks++;
        if (reader.formulaKey) this.volatileKeys.add(reader.formulaKey);
      }
      return !volatile && !this.run.deferred && !this.metSince(before);
    },

    // Whether the read of `before` (readMarks) met a cycle itself, or the run installed a spill since.
    metSince(before) {
      return this.metCycleSince(before) || this.spillEpoch !== before.spillEpoch;
    },

    // Whether the read of `before` met a cycle itself: one met with the
    // path no deeper than when the read began (by the read, or by no read).
    metCycleSince(before) {
      const depths = this.run.hitDepths;
      for (; before.seen < depths.length; before.seen++) if (depths[before.seen] <= before.depth) return true;
      return false;
    },

    // Appends the values of one row of an area to `out` (see the range reads);
    // true when a volatile cell was met.
    readRowInto(sheet, row, area, dense, flag, out) {
      const checkSpills = this.spillCells.size > 0 || this.spillClaims.byCell.size > 0 || this.circularAreas.byCell.size > 0;
      const run = this.run;
      const kept = this.fastPaths ? this.cache.sheetAt(sheet) : undefined;
      let volatile = false;
      for (let col = area.minCol; col <= area.maxCol; col++) {
        // A current value kept by position is never volatile.
        // None while a read is being put off: the formula would answer for that.
        const current = kept !== undefined && run.deferred === null ? kept.currentAt(row, col) : undefined;
        if (current !== undefined) {
          this.stats.cacheHits++;
          if (dense || !isBlankValue(current) || (flag && current === '')) out.push(current);
          continue;
        }
        const record = this.storedRecord(sheet, row, col);
        let value;
        let computed = false;
        if (record !== undefined && hasFormula(record)) {
          computed = true;
          const cellKey = key(sheet.id, row, col);
          value = this.formulaCellValue(sheet, row, col, cellKey, record.f);
          if (this.volatileKeys.has(cellKey)) volatile = true;
        } else if (record !== undefined && !isBlankValue(record.v)) {
          value = record.v;
        } else if (checkSpills) {
          const cellKey = key(sheet.id, row, col);
          let spilled = this.spillCells.get(cellKey);
          if (!this.readsArrayInProgress(cellKey, spilled)) spilled = this.evaluateArraysAt(cellKey, spilled);
          if (this.readsArrayInProgress(cellKey, spilled)) {
            value = ERR_CYCLE;
            computed = true;
          } else if (spilled !== undefined) {
            value = this.spilledValue(spilled);
            computed = true;
          } else if (this.claimedByMember(cellKey)) {
            value = ERR_CYCLE;
            computed = true;
          }
          if (this.isVolatileCell(cellKey)) volatile = true;
        }
        if (!computed && value === undefined) {
          if (dense) out.push(flag ? null : '');
          continue;
        }
        if (dense) out.push(value);
        else if (!isBlankValue(value) || (flag && computed && value === '')) out.push(value);
      }
      return volatile;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
