// Workbook model: saving and deleting scenarios, and their input cells
// following a moved block of cells.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { normalizeScenarios } = parts.whatIfRecords;

  const scenariosOf = (sheet) => (sheet && Array.isArray(sheet.scenarios) ? sheet.scenarios : []);

  // The new place of a cell moved with the block, or null when it leaves the grid.
  function movedCell(ref, area, start, transpose) {
    const rowOffset = ref.row - area.minRow;
    const colOffset = ref.col - area.minCol;
    const row = start.row + (transpose ? colOffset : rowOffset);
    const col = start.col + (transpose ? rowOffset : colOffset);
    return g.inGrid(row, col) ? { row, col } : null;
  }

  parts.scenarioMethods = Object.freeze({
    saveScenario(sheet, scenario) {
      if (!sheet || !g.isObject(scenario)) return null;
      const list = scenariosOf(sheet);
      const givenId = g.text(scenario.id);
      if (givenId && !list.some((entry) => entry.id === givenId)) return null;
      const saved = { ...g.deepCopy(scenario), id: givenId || g.newId('scenario') };
      const next = givenId ? list.map((entry) => (entry.id === givenId ? saved : entry)) : [...list, saved];
      const normalized = normalizeScenarios(next);
      const kept = normalized.find((entry) => entry.id === saved.id);
      if (normalized.length !== next.length || !kept || kept.inputs.some((input) => input.ref === null)) return null;
      sheet.scenarios = normalized;
      this.touch();
      return kept;
    },

    deleteScenario(sheet, id) {
      const list = scenariosOf(sheet);
      const index = list.findIndex((entry) => entry.id === id);
      if (index < 0) return false;
      list.splice(index, 1);
      this.touch();
      return true;
    },

    moveScenarioInputs(source, range, target, start, transpose = false) {
      if (!source || !target || !g.isObject(start)) return;
      const area = g.orderedRange(range);
      const rows = area.maxRow - area.minRow;
      const cols = area.maxCol - area.minCol;
      const to = { row: g.gridIndex(start.row, g.LAST_ROW), col: g.gridIndex(start.col, g.LAST_COL) };
      const destination = { minRow: to.row, maxRow: to.row + (transpose ? cols : rows), minCol: to.col, maxCol: to.col + (transpose ? rows : cols) };
      let changed = false;
      const follow = (sheet, visit) => {
        for (const scenario of scenariosOf(sheet)) {
          for (const input of scenario.inputs) {
            if (!input.ref) continue;
            const ref = visit(input.ref);
            if (ref === input.ref) continue;
            input.ref = ref;
            changed = true;
          }
        }
      };
      // Inputs whose cells the move overwrites lose them first, then the moved ones follow.
      if (target !== source) {
        follow(target, (ref) => (g.rangeContains(destination, ref.row, ref.col) ? null : ref));
        follow(source, (ref) => (g.rangeContains(area, ref.row, ref.col) ? null : ref));
      } else {
        follow(source, (ref) => {
          if (g.rangeContains(area, ref.row, ref.col)) return movedCell(ref, area, to, transpose);
          return g.rangeContains(destination, ref.row, ref.col) ? null : ref;
        });
      }
      if (changed) this.touch();
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
