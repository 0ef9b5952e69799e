// The calculation engine: keeps formula values current by evaluating on read,
// caching values and dropping them along the recorded dependency edges.
// Composes the part files under calculation-engine/ (loaded before this file by
// the page, required here in Node).
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports) {
    if (!root.VemraFormulaEngine) require('./formula-engine.js');
    const loaded = root.VemraCalculationEngineParts && root.VemraCalculationEngineParts.auditingMethods;
    if (!loaded) {
      for (const part of [
        'keys',
        'range-edge-index',
        'range-read-cache',
        'value-cache',
        'cell-position-map',
        'dependency-edges',
        'record-reads',
        'cell-context',
        'range-folds',
        'defined-names',
        'structured-references',
        'dynamic-formula-cells',
        'spill-claims',
        'spills',
        'cycle-graph',
        'cycles',
        'precedent-order',
        'evaluation',
        'invalidation',
        'auditing',
      ]) {
        require(`./calculation-engine/${part}.js`);
      }
    }
  }
  const api = factory(root);
  root.VemraCalculationEngine = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  if (!root.VemraFormulaEngine || typeof root.VemraFormulaEngine.evaluateFormula !== 'function') {
    throw new Error('Vemra Formula Engine is required.');
  }
  const parts = root.VemraCalculationEngineParts;
  const { key, splitKey, EMPTY_SET } = parts.keys;

  class CalculationEngine {
    // `options.fastPaths: false` turns off the shortcuts that must not change
    // any value (the differential test compares both ways). `options.textLocale`:
    // the language tag whose alphabet the formulas that sort texts follow.
    constructor(workbook = null, options = {}) {
      this.fastPaths = options.fastPaths !== false;
      this.textLocale = options.textLocale;
      this.formulaEngine = root.VemraFormulaEngine;
      this.workbook = workbook;
      this.cache = new parts.ValueCache();
      this.depsByFormula = new parts.CellPositionMap();
      this.directDependents = new parts.CellPositionMap();
      // Cell -> formulas that read its stored record alone (record-reads.js).
      this.recordReaders = new parts.CellPositionMap();
      this.rangeDependentsBySheet = new Map();
      this.rangeIndexes = new Map();
      this.volatileKeys = new parts.VolatileKeys(this.cache);
      this.volatileValues = new Map();
      this.spills = new Map();
      this.spillCells = new Map();
      // The areas of arrays blocked by stored cells, merges or tables.
      this.blockedAreas = new parts.BlockedAreas();
      this.spillClaims = new parts.SpillClaims();
      // The areas circular arrays asked for: they block no other array, but a
      // read there evaluates the array first and so meets the cycle again.
      this.circularAreas = new parts.SpillClaims();
      // The areas circular arrays asked for with the values computed while
      // their cycle was open, where larger than the area kept: an edit there
      // may leave the array no room, and so break the cycle.
      this.circularReach = new parts.SpillClaims();
      // Arrays a reported change reached since they asked for their area
      // (claimed or circular): it was asked with inputs they no longer have.
      this.areasBeforeChange = new Set();
      // Formulas that may give arrays, and those of them waiting to be evaluated again.
      this.arrayFormulas = new Set();
      this.pendingArrays = new Set();
      this.settledArrays = new Map();
      this.settlingArrays = false;
      // Pairs of arrays whose areas met while one read the other, since the last reported change.
      this.areaMeetings = new Set();
      // Formulas a confirmation let go since the last reported change (with
      // the members it kept), and those of them found on the cycle again.
      this.letGoCircular = new Map();
      this.keptCircular = new Set();
      // The cycle whose members are being evaluated again with all of them giving "#CYCLE!".
      this.confirmingCycle = null;
      this.dynamicScannedSheets = new Set();
      // Sheets whose arrays were all evaluated once: each claims its area from
      // then on (a claim stays until the array is evaluated again), and a new
      // or changed array is evaluated before the next read.
      this.claimedSheets = new Set();
      this.dynamicCells = new parts.DynamicFormulaCells();
      // Sheets whose spill scan is running: a scan may put off the scan of another sheet, never its own.
      this.scanningSheets = new Set();
      this.rangeReads = new parts.RangeReadCache(this.fastPaths);
      // The last sheet a range read found by name (keys.js referencedSheets).
      this.namedSheet = parts.keys.namedSheetMemo();
      // What the invalidation walk running has met.
      this.visitMarks = new parts.VisitMarks();
      this.walking = false;
      this.spillEpoch = 0;
      // Counts of volatile reads and circular names met, by which a name's
      // value is known to hold for the rest of an evaluation (defined-names.js).
      this.volatileMarks = 0;
      this.nameCycles = 0;
      this.edgeCounts = { direct: 0, range: 0 };
      // getStats gives the first four; the steps of the cycle search (formulas
      // and cells it met, edges it followed) are for measuring its work.
      this.stats = { evaluations: 0, cacheHits: 0, invalidations: 0, fullResets: 0, cycleSearchSteps: 0 };
      this.run = null;
      this.spareRun = null;
      this.storedKeys = new parts.keys.StoredKeyTable();
    }

    setWorkbook(workbook) {
      this.workbook = workbook;
      this.invalidateAll();
      return this;
    }

    // Another language's alphabet orders texts differently: every result is
    // computed again. True when the language changed.
    setTextLocale(textLocale) {
      if (textLocale === this.textLocale) return false;
      this.textLocale = textLocale;
      this.invalidateAll();
      return true;
    }

    // An engine for another workbook (a trial copy) that computes as this one does.
    engineFor(workbook) {
      return new CalculationEngine(workbook, { fastPaths: this.fastPaths, textLocale: this.textLocale });
    }

    key(sheet, row, col) {
      return key(sheet, row, col);
    }

    decodeKey(text) {
      const cell = splitKey(text);
      const sheet = cell && this.workbook ? this.workbook.sheetById(cell.sheetId) : null;
      return sheet ? { sheet, row: cell.row, col: cell.col } : null;
    }

    namedFormulaContext(sheet, row, col, formulaKey = null, nextStack = EMPTY_SET, extras = {}) {
      const reader = {
        sheet,
        row,
        col,
        formulaKey,
        nameStack: extras && extras.__nameStack instanceof Set ? extras.__nameStack : null,
        lambdaDepth: extras && Number.isInteger(extras.__lambdaDepth) ? extras.__lambdaDepth : 0,
      };
      const context = this.makePlainContext(reader);
      if (!(nextStack instanceof Set) || nextStack.size === 0) return Object.assign({}, extras, context);
      // Reads from outside an evaluation start their own, with the given keys counted as in progress.
      const outside = (read) => (this.run ? read() : this.drive(read, nextStack));
      const wrap = (name) => {
        const member = context[name];
        return function (...args) {
          return outside(() => member.apply(this, args));
        };
      };
      return Object.assign({}, extras, context, {
        getCellValue: wrap('getCellValue'),
        getRangeValues: wrap('getRangeValues'),
        getDenseRangeValues: wrap('getDenseRangeValues'),
        getRangeAggregate: wrap('getRangeAggregate'),
      });
    }
  }

  Object.assign(
    CalculationEngine.prototype,
    parts.dependencyMethods,
    parts.recordReadMethods,
    parts.contextMethods,
    parts.rangeFoldMethods,
    parts.nameMethods,
    parts.structuredReferenceMethods,
    parts.spillMethods,
    parts.cycleGraphMethods,
    parts.cycleMethods,
    parts.precedentOrderMethods,
    parts.evaluationMethods,
    parts.invalidationMethods,
    parts.auditingMethods
  );

  return Object.freeze({ CalculationEngine });
});
