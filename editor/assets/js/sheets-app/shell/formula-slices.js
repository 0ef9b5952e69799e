// Computing many formulas without freezing the window: the values a save or a
// large selection's count and sum need are computed in slices of a few
// milliseconds, each slice its own task, so input and painting go on between
// them; what is computed stays in the calculation engine's cache.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const isFormula = (cell) => cell !== null && typeof cell === 'object' && typeof cell.f === 'string' && cell.f[0] === '=';
  const inAny = (ranges, row, col) => ranges.some((range) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol);

  parts.push(function installFormulaSlices(app) {
    const state = app.state;

    // The formula cells of `sheets` (inside `ranges` when given), top to bottom
    // so that a running total finds the row above already computed.
    function formulaCells(sheets, ranges) {
      let found = [];
      for (const sheet of sheets) {
        const ofSheet = [];
        sheet.cells.forEachCell((row, col, cell) => {
          if (isFormula(cell) && (!ranges || inAny(ranges, row, col))) ofSheet.push({ sheet, row, col });
        });
        found = found.concat(ofSheet.sort((a, b) => a.row - b.row || a.col - b.col));
      }
      return found;
    }

    // Whether a formula of `sheet` inside `ranges` has no current value, so
    // their count and sum face real work.
    app.formulasWithoutValue = function (sheet, ranges) {
      const engine = state.calcEngine;
      const { positions, records } = sheet.cells.list();
      for (let at = 0; at < records.length; at += 1) {
        const row = positions[2 * at];
        const col = positions[2 * at + 1];
        if (isFormula(records[at]) && (!ranges || inAny(ranges, row, col)) && !engine.cache.hasValueAt(sheet.id, row, col)) return true;
      }
      return false;
    };

    // Whether to stop is asked every this many formulas.
    const STOP_CHECK_EVERY = 256;

    function* evaluations(engine, cells, stale) {
      for (let index = 0; index < cells.length; index += 1) {
        const { sheet, row, col } = cells[index];
        if (index % STOP_CHECK_EVERY === 0 && stale()) return;
        try {
          engine.evaluateCell(sheet, row, col);
        } catch {
          // A formula that cannot be computed shows its error where it is read.
        }
        yield null;
      }
      return !stale();
    }

    // Steps (a generator, one formula each) that give every formula of the
    // workbook (or of `ranges` on `sheet`) a value; they return true when
    // done, false when the workbook or its engine changed meanwhile or
    // `stopWhen()` answered true.
    app.formulaSteps = function ({ sheet = null, ranges = null, stopWhen = () => false } = {}) {
      const engine = state.calcEngine;
      const workbook = state.workbook;
      const stale = () => state.calcEngine !== engine || state.workbook !== workbook || stopWhen();
      return evaluations(engine, formulaCells(sheet ? [sheet] : workbook.sheets, ranges), stale);
    };

    // Resolves with what formulaSteps return, computed in slices.
    app.computeFormulasInSlices = async function (options) {
      const { value } = await app.runAnalysisSlices(app.formulaSteps(options)).ended;
      return value === true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
