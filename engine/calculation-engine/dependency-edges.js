// Dependency edges: which cells and ranges each formula read, and the reverse
// lookups that invalidation walks.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { sameRect } = parts.keys;

  function edgesOf(engine, formulaKey) {
    let deps = engine.depsByFormula.get(formulaKey);
    if (!deps) {
      deps = { direct: new Set(), rangeSheets: null };
      engine.depsByFormula.set(formulaKey, deps);
    }
    return deps;
  }

  function rangeIndexOf(engine, sheetId) {
    let index = engine.rangeIndexes.get(sheetId);
    if (!index) {
      const bySheet = engine.rangeDependentsBySheet.get(sheetId) || new Map();
      engine.rangeDependentsBySheet.set(sheetId, bySheet);
      index = new parts.RangeEdgeIndex((formulaKey) => bySheet.get(formulaKey));
      engine.rangeIndexes.set(sheetId, index);
    }
    return index;
  }

  parts.dependencyMethods = Object.freeze({
    recordDirectEdge(formulaKey, cellKey) {
      if (formulaKey === cellKey) return;
      const deps = edgesOf(this, formulaKey);
      if (deps.direct.has(cellKey)) return;
      deps.direct.add(cellKey);
      let readers = this.directDependents.get(cellKey);
      if (!readers) this.directDependents.set(cellKey, (readers = new Set()));
      readers.add(formulaKey);
      this.edgeCounts.direct++;
    },

    recordRangeEdge(formulaKey, sheetId, area) {
      const deps = edgesOf(this, formulaKey);
      const index = rangeIndexOf(this, sheetId);
      const bySheet = this.rangeDependentsBySheet.get(sheetId);
      let ranges = bySheet.get(formulaKey);
      if (ranges && ranges.some((known) => sameRect(known, area))) return;
      if (!ranges) bySheet.set(formulaKey, (ranges = []));
      if (!deps.rangeSheets) deps.rangeSheets = new Set();
      deps.rangeSheets.add(sheetId);
      const copy = { minRow: area.minRow, maxRow: area.maxRow, minCol: area.minCol, maxCol: area.maxCol };
      ranges.push(copy);
      index.add(formulaKey, copy);
      this.edgeCounts.range++;
    },

    // Drops a formula's edges and its volatile mark.
    forgetEdges(formulaKey) {
      this.volatileKeys.delete(formulaKey);
      this.volatileValues.delete(formulaKey);
      const deps = this.depsByFormula.get(formulaKey);
      if (!deps) return;
      for (const cellKey of deps.direct) {
        const readers = this.directDependents.get(cellKey);
        if (!readers) continue;
        readers.delete(formulaKey);
        if (readers.size === 0) this.directDependents.delete(cellKey);
      }
      this.edgeCounts.direct -= deps.direct.size;
      for (const sheetId of deps.rangeSheets || []) {
        const bySheet = this.rangeDependentsBySheet.get(sheetId);
        const ranges = bySheet && bySheet.get(formulaKey);
        if (!ranges) continue;
        const index = this.rangeIndexes.get(sheetId);
        for (const area of ranges) index.remove(formulaKey, area);
        bySheet.delete(formulaKey);
        this.edgeCounts.range -= ranges.length;
      }
      this.depsByFormula.delete(formulaKey);
    },

    // Visits the formulas that read the cell, directly or through a range (a formula may come twice).
    forEachDependent(sheetId, row, col, cellKey, visit) {
      const readers = this.directDependents.get(cellKey);
      if (readers) for (const formulaKey of readers) visit(formulaKey);
      const index = this.rangeIndexes.get(sheetId);
      if (index) index.forEachContaining(row, col, visit);
    },

    dependentKeysForCell(sheet, row, col) {
      const sheetId = sheet && typeof sheet === 'object' ? sheet.id : sheet;
      const found = new Set();
      this.forEachDependent(sheetId, row, col, parts.keys.key(sheetId, row, col), (formulaKey) => found.add(formulaKey));
      return found;
    },

    // Visits the formulas with a range edge on the sheet that meets the rectangle.
    forEachRangeReaderMeeting(sheetId, area, visit) {
      const index = this.rangeIndexes.get(sheetId);
      if (!index) return;
      index.forEachMeeting(area, visit, () => this.rangeDependentsBySheet.get(sheetId).keys());
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
