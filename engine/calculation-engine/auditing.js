// Auditing: precedents and dependents from the recorded edges, evaluating the
// whole workbook to complete the edges, the Evaluate Formula trace, counters.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { key, splitKey, rect, hasFormula } = parts.keys;

  const DEFAULT_GRAPH_LIMIT = 100000;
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
