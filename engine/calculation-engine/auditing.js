// Auditing: precedents and dependents from the recorded edges, evaluating the
// whole workbook to complete the edges, the Evaluate Formula trace, counters
// and the work left.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { key, splitKey, rect, hasFormula } = parts.keys;

  const DEFAULT_GRAPH_LIMIT = 100000;
  // Ranges with fewer cells are left out of the work left (staleRangeCells).
  const WEIGHED_RANGE_CELLS = 4096;
  const ERR_SPILL = '#SPILL!';

  function cellsOnLiveSheets(workbook, keys) {
    const out = [];
    for (const cellKey of keys) {
      const cell = splitKey(cellKey);
      const sheet = cell && workbook.sheetById(cell.sheetId);
      if (sheet) out.push({ sheet, row: cell.row, col: cell.col });
    }
    return out;
  }

  // The rectangle a sheet's stored cells lie in, or null for an empty or
  // missing sheet; a store that keeps no bounds counts every cell.
  function heldArea(workbook, sheetId) {
    const sheet = workbook ? workbook.sheetById(sheetId) : null;
    if (!sheet) return null;
    return typeof sheet.cells.bounds === 'function' ? sheet.cells.bounds() : rect(0, 0, Infinity, Infinity);
  }

  function overlapCells(area, held) {
    const rows = Math.min(area.maxRow, held.maxRow) - Math.max(area.minRow, held.minRow) + 1;
    const cols = Math.min(area.maxCol, held.maxCol) - Math.max(area.minCol, held.minCol) + 1;
    return rows > 0 && cols > 0 ? rows * cols : 0;
  }

  // Whether test(row, col) holds for any of the formulas (a key list or a CellKeySet) on the sheet.
  function anyFormulaOn(formulas, sheetId, test) {
    if (!Array.isArray(formulas)) return formulas.someOnSheet(sheetId, test);
    for (const formulaKey of formulas) {
      const cell = splitKey(formulaKey);
      if (cell !== null && cell.sheetId === sheetId && test(cell.row, cell.col)) return true;
    }
    return false;
  }

  parts.auditingMethods = Object.freeze({
    precedentsForFormula(sheet, row, col) {
      if (!sheet || !this.workbook) return { direct: [], ranges: [] };
      this.evaluateCell(sheet, row, col);
      const deps = this.recordedEdges(key(sheet, row, col));
      if (!deps) return { direct: [], ranges: [] };
      const ranges = [];
      for (const rangeSheet of this.workbook.sheets) {
        if (!deps.rangeSheets || !deps.rangeSheets.has(rangeSheet.id)) continue;
        const bySheet = this.rangeDependentsBySheet.get(rangeSheet.id);
        for (const range of (bySheet && bySheet.get(key(sheet, row, col))) || []) ranges.push({ sheet: rangeSheet, range: { ...range } });
      }
      const cells = new Set(deps.direct);
      for (const cellKey of deps.records) cells.add(cellKey);
      return { direct: cellsOnLiveSheets(this.workbook, cells), ranges };
    },

    dependentsForCell(sheet, row, col) {
      if (!sheet || !this.workbook) return [];
      return cellsOnLiveSheets(this.workbook, this.dependentKeysForCell(sheet, row, col));
    },

    buildDependencyGraph(limit = DEFAULT_GRAPH_LIMIT) {
      let count = 0;
      if (!this.workbook) return { count, truncated: false };
      for (const sheet of this.workbook.sheets) {
        for (const [cellKey, record] of sheet.cells) {
          if (!hasFormula(record)) continue;
          if (count >= limit) return { count, truncated: true };
          const colon = cellKey.indexOf(':');
          this.evaluateCell(sheet, Number(cellKey.slice(0, colon)), Number(cellKey.slice(colon + 1)));
          count++;
        }
      }
      return { count, truncated: false };
    },

    traceFormula(sheet, row, col, options) {
      const record = sheet && this.workbook ? this.workbook.getCell(sheet, row, col) : null;
      if (!hasFormula(record)) return null;
      const engine = this.formulaEngine;
      const cellKey = key(sheet, row, col);
      // The cell's precedents are evaluated first, so the trace reads kept values.
      this.evaluateCell(sheet, row, col);
      const trace = this.drive(() => {
        const reader = { sheet, row, col, formulaKey: null, nameStack: null, lambdaDepth: 0 };
        return engine.evaluateFormulaTrace(record.f, this.makeContext(reader), options);
      }, new Set([cellKey]));
      const result = trace.result;
      if (!engine.isArrayResult(result)) return Object.assign({}, trace, { cellValue: result === null || result === undefined ? 0 : result });
      if (result.rows === 0 || result.cols === 0) return Object.assign({}, trace, { cellValue: '' });
      const area = rect(row, col, row + result.rows - 1, col + result.cols - 1);
      const fits = area.maxRow < engine.MAX_ROWS && area.maxCol < engine.MAX_COLS;
      if (fits && this.spillHasRoom(sheet, area, row, col)) return Object.assign({}, trace, { cellValue: result.values[0] });
      const steps = trace.steps.concat([{ kind: 'result', expression: engine.cellRef(row, col), result: ERR_SPILL }]);
      return Object.assign({}, trace, { steps, cellValue: ERR_SPILL });
    },

    // How the formula at the cell reads ranges and arrays (the formula
    // engine's arrayUse), from the values its precedents hold; null for a
    // cell without a formula.
    formulaArrayUse(sheet, row, col) {
      const record = sheet && this.workbook ? this.workbook.getCell(sheet, row, col) : null;
      if (!hasFormula(record)) return null;
      const engine = this.formulaEngine;
      // The precedents are evaluated first, so the second evaluation reads kept values.
      this.evaluateCell(sheet, row, col);
      return this.drive(() => {
        const reader = { sheet, row, col, formulaKey: null, nameStack: null, lambdaDepth: 0 };
        return engine.arrayUse(record.f, this.makeContext(reader));
      }, new Set([key(sheet, row, col)]));
    },

    // The cells, within what their sheets hold, of the ranges read by
    // formulas on the sheet that have no current value: the work their next
    // evaluation faces, which their number alone misses (a few totals over
    // whole columns). A range counts once, however many formulas read it
    // (they share its read), and only from WEIGHED_RANGE_CELLS on: a smaller
    // one weighs little, and many formulas may read it. Counted until `limit`.
    staleRangeCells(sheetId, limit = Infinity) {
      let cells = 0;
      this.forEachStaleRange(sheetId, (rangeSheetId, area, covered) => {
        cells += covered;
        return cells < limit;
      });
      return cells;
    },

    // The same ranges, each within what its sheet holds: { sheetId, area }.
    // Computing their formulas first, a few at a time, leaves the sheet's own
    // formulas little to do.
    staleRanges(sheetId) {
      const ranges = [];
      this.forEachStaleRange(sheetId, (rangeSheetId, area, covered, held) => {
        ranges.push({
          sheetId: rangeSheetId,
          area: rect(Math.max(area.minRow, held.minRow), Math.max(area.minCol, held.minCol), Math.min(area.maxRow, held.maxRow), Math.min(area.maxCol, held.maxCol)),
        });
        return true;
      });
      return ranges;
    },

    // Calls visit(rangeSheetId, area, covered cells, held area) for each such
    // range while it answers true.
    forEachStaleRange(sheetId, visit) {
      const stale = (row, col) => !this.cache.hasValueAt(sheetId, row, col);
      let going = true;
      for (const [rangeSheetId, index] of this.rangeIndexes) {
        const held = heldArea(this.workbook, rangeSheetId);
        if (held === null) continue;
        index.forEachRect((area, formulas) => {
          if (!going) return;
          const covered = overlapCells(area, held);
          if (covered >= WEIGHED_RANGE_CELLS && anyFormulaOn(formulas, sheetId, stale)) going = visit(rangeSheetId, area, covered, held);
        });
        if (!going) break;
      }
    },

    getStats() {
      return {
        evaluations: this.stats.evaluations,
        cacheHits: this.stats.cacheHits,
        invalidations: this.stats.invalidations,
        fullResets: this.stats.fullResets,
        cachedFormulas: this.cache.size,
        formulaNodes: this.depsByFormula.size,
        volatileFormulas: this.volatileKeys.size,
        spills: this.spills.size,
        directEdges: this.edgeCounts.direct,
        rangeEdges: this.edgeCounts.range,
      };
    },

    resetStats() {
      this.stats.evaluations = 0;
      this.stats.cacheHits = 0;
      this.stats.invalidations = 0;
      this.stats.fullResets = 0;
      this.stats.cycleSearchSteps = 0;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
