// Find and Replace on the active sheet: which cells match, replacing one match
// through the cell commit, and Replace All as one step with its limit and the
// trial of "stop" validation rules on a copy of the workbook.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const REPLACE_ALL_LIMIT = 100000;
  const VALIDATION_FALLBACK = 'The value is not allowed by data validation.';

  const cellOrder = (a, b) => a.row - b.row || a.col - b.col;

  parts.push(function installFindReplace(app) {
    const state = app.state;
    const model = app.engines.model;
    const text = (key, fallback) => app.t(key, fallback);
    const search = () => app.root.VemraUI;

    app.REPLACE_ALL_LIMIT = REPLACE_ALL_LIMIT;

    // The options of the panel's check boxes; plain values for tests.
    app.findOptions = function () {
      const box = (id) => {
        const input = app.document.getElementById(id);
        return Boolean(input && input.checked);
      };
      return { matchCase: box('findMatchCase'), wholeWords: box('findWholeWords'), locale: app.localeTag() };
    };

    // Cells of a sheet whose raw text, a line break and the display text contain the query.
    app.findCellMatches = function (sheet, query, options) {
      const wanted = String(query === undefined || query === null ? '' : query).trim();
      if (!wanted) return [];
      const matches = [];
      for (const [key, cell] of sheet.cells) {
        const [row, col] = key.split(':').map(Number);
        const shown = app.displayValue(sheet, row, col, cell, undefined, false);
        if (search().textMatchesSearch(`${app.rawCellValue(cell)}\n${shown}`, wanted, options)) matches.push({ row, col });
      }
      return matches.sort(cellOrder);
    };

    // Every occurrence of the trimmed query in each stored raw text replaced;
    // only cells whose text changes are targets.
    app.replaceAllTargets = function (sheet, query, replacement, options) {
      const wanted = String(query).trim();
      const targets = [];
      if (!wanted) return targets;
      for (const [key, cell] of sheet.cells) {
        const raw = app.rawCellValue(cell);
        const replaced = search().replaceTextSearch(raw, wanted, replacement, options);
        if (replaced.count > 0 && replaced.text !== raw) {
          const [row, col] = key.split(':').map(Number);
          targets.push({ row, col, raw: replaced.text });
        }
      }
      return targets.sort(cellOrder);
    };

    const stopRuleAt = (sheet, row, col) => {
      const rule = app.optional('validationForCell', sheet, row, col);
      return rule && rule.errorStyle === 'stop' ? rule : null;
    };

    // The message of the first "stop" rule that rejects its new value once every
    // replacement is in place on a trial copy; "" when none does.
    app.replaceAllValidationRefusal = function (sheet, targets) {
      const guarded = targets.filter((target) => stopRuleAt(sheet, target.row, target.col));
      if (guarded.length === 0 || typeof app.valuePassesValidation !== 'function') return '';
      const trial = new model.WorkbookModel(state.workbook.serialize());
      const trialCalc = state.calcEngine.engineFor(trial);
      const trialSheet = trial.sheetById(sheet.id);
      for (const target of targets) trial.setRaw(trialSheet, target.row, target.col, target.raw);
      for (const target of guarded) {
        if (app.valuePassesValidation(trialSheet, target.row, target.col, target.raw, trialCalc)) continue;
        const rule = stopRuleAt(trialSheet, target.row, target.col) || stopRuleAt(sheet, target.row, target.col);
        return (rule && rule.errorMessage) || text('validationRejectedMessage', VALIDATION_FALLBACK);
      }
      return '';
    };

    // The first replacement a saved workbook could not hold (a formula or a
    // text grown too long), naming its cell; '' when none.
    function limitRefusal(sheet, targets) {
      for (const target of targets) {
        const refusal = state.workbook.rawLimitRefusal(sheet, target.row, target.col, target.raw);
        if (refusal) return refusal;
      }
      return '';
    }

    app.replaceAllFind = function (query, replacement, options = app.findOptions()) {
      if (!app.ensureEditable('editCells') || !String(query).trim()) return false;
      const sheet = state.workbook.activeSheet();
      const targets = app.replaceAllTargets(sheet, query, replacement, options);
      if (targets.length === 0) {
        app.showToast(text('findNoMatchesMessage', 'No matches.'), 'info');
        return false;
      }
      if (targets.length > REPLACE_ALL_LIMIT) {
        app.showToast(text('replaceAllLimitMessage', 'Replace All is limited to 100,000 cells per operation.'), 'error');
        return false;
      }
      const refusal = limitRefusal(sheet, targets) || app.replaceAllValidationRefusal(sheet, targets);
      if (refusal) {
        app.showToast(refusal, 'error');
        return false;
      }
      app.mutateWorkbook('Replace All', () => {
        const target = state.workbook.sheetById(sheet.id);
        for (const entry of targets) state.workbook.setRaw(target, entry.row, entry.col, entry.raw);
      });
      app.showToast(`${targets.length} ${targets.length === 1 ? 'replacement' : 'replacements'}`);
      return targets.length;
    };

    // One cell's text through the cell commit, so that its rules apply.
    app.replaceCellText = function (row, col, raw) {
      if (typeof app.commitCellRaw === 'function') return app.commitCellRaw(row, col, raw, 'Replace');
      return app.mutateRange('Replace', { minRow: row, maxRow: row, minCol: col, maxCol: col }, (sheet) => state.workbook.setRaw(sheet, row, col, raw));
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
