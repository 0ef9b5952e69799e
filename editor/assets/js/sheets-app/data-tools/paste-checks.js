// What a paste must pass before anything changes: its destination may not cut
// into a merge, a pivot table's output or a spilled array, and where a
// data-validation rule with the Stop style covers it, the pasted values must
// pass the rule on a trial copy of the workbook.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const sameRange = (a, b) => a.minRow === b.minRow && a.maxRow === b.maxRow && a.minCol === b.minCol && a.maxCol === b.maxCol;

  parts.push(function installPasteChecks(app) {
    const state = app.state;
    const model = app.engines.model;
    const overlaps = (a, b) => model.rangesOverlap(a, b);

    function overlapOf(a, b) {
      return { minRow: Math.max(a.minRow, b.minRow), maxRow: Math.min(a.maxRow, b.maxRow), minCol: Math.max(a.minCol, b.minCol), maxCol: Math.min(a.maxCol, b.maxCol) };
    }
    const onlyCorner = (shared, row, col) => shared.minRow === row && shared.maxRow === row && shared.minCol === col && shared.maxCol === col;

    // The refusal's name for a destination area, or '' when it is safe.
    // `moving`: {range, merges} of cells moving away on the same sheet; the
    // merges and the spilled arrays whose formula they hold go with them.
    app.clipboardDestinationRefusal = function (sheet, area, moving = null) {
      const engine = state.calcEngine;
      if (typeof engine.ensureDynamicSpills === 'function') engine.ensureDynamicSpills(sheet);
      const movingMerges = moving ? moving.merges : [];
      const movesAway = (row, col) => Boolean(moving) && overlaps(moving.range, { minRow: row, maxRow: row, minCol: col, maxCol: col });
      for (const entry of sheet.merges) {
        const merge = model.normalizeRange(entry);
        if (!overlaps(merge, area) || movingMerges.some((merged) => sameRange(merged, merge))) continue;
        if (!onlyCorner(overlapOf(merge, area), merge.minRow, merge.minCol)) return 'pasteInsideMerge';
      }
      if ((sheet.pivots || []).some((pivot) => pivot && pivot.outputRange && overlaps(model.normalizeRange(pivot.outputRange), area))) {
        return 'pasteIntoPivot';
      }
      for (const spill of (engine.spills || new Map()).values()) {
        if (spill.sheetId !== sheet.id || movesAway(spill.row, spill.col)) continue;
        const spilled = { minRow: spill.row, maxRow: spill.row + spill.rows - 1, minCol: spill.col, maxCol: spill.col + spill.cols - 1 };
        if (overlaps(spilled, area) && !onlyCorner(overlapOf(spilled, area), spill.row, spill.col)) return 'pasteInsideSpill';
      }
      return '';
    };

    app.clipboardDestinationSafe = function (sheet, area, moving) {
      const refusal = app.clipboardDestinationRefusal(sheet, area, moving);
      return refusal ? app.clipboardRefuse(refusal) : true;
    };

    const stopRules = (sheet, area) =>
      (sheet.dataValidations || []).filter((rule) => rule && rule.errorStyle === 'stop' && rule.range && overlaps(model.normalizeRange(rule.range), area));

    // The message of the first pasted cell a Stop rule rejects, or '' when none does.
    // `writes`: [{sheetId, plan}]; `cleared`: {sheetId, range} emptied first (a move).
    app.clipboardValidationRefusal = function (writes, cleared = null) {
      const guarded = writes.filter(({ sheetId, plan }) => stopRules(state.workbook.sheetById(sheetId), app.pasteArea(plan)).length);
      if (guarded.length === 0 || typeof app.valuePassesValidation !== 'function') return '';
      const trial = new model.WorkbookModel(state.workbook.serialize());
      const trialCalc = state.calcEngine.engineFor(trial);
      if (cleared) trial.clearRange(trial.sheetById(cleared.sheetId), cleared.range, { all: true });
      for (const { sheetId, plan } of writes) app.writePastedCells(trial, trial.sheetById(sheetId), plan);
      for (const { sheetId, plan } of guarded) {
        const sheet = trial.sheetById(sheetId);
        const rules = stopRules(sheet, app.pasteArea(plan));
        const area = app.pasteArea(plan);
        for (let row = area.minRow; row <= area.maxRow; row += 1) {
          for (let col = area.minCol; col <= area.maxCol; col += 1) {
            const rule = rules.find((entry) => overlaps(model.normalizeRange(entry.range), { minRow: row, maxRow: row, minCol: col, maxCol: col }));
            if (!rule) continue;
            const cell = trial.getCell(sheet, row, col);
            const value = cell && typeof cell.f === 'string' && cell.f ? trialCalc.evaluateCell(sheet, row, col) : cell ? cell.v : '';
            const raw = value === null || value === undefined ? '' : app.rawCellValue({ v: value });
            if (!app.valuePassesValidation(sheet, row, col, raw, trialCalc)) return rule.errorMessage || app.clipboardText('validationRejected');
          }
        }
      }
      return '';
    };

    app.clipboardValidationPasses = function (writes, cleared) {
      const refusal = app.clipboardValidationRefusal(writes, cleared);
      if (!refusal) return true;
      app.showToast(refusal, 'error');
      return false;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
