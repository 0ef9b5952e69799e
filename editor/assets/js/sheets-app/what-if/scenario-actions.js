// Scenarios of one sheet: saving, deleting, applying and comparing them. Each
// action checks the sheet the dialog opened on is still the one in use;
// applying and comparing evaluate the scenario on a trial copy first.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_SCENARIOS = 32;
  const MAX_NAME = 80;
  const MAX_OUTPUTS = 16;

  parts.push(function installScenarioActions(app) {
    const state = app.state;
    const fail = (key, english) => ({ text: app.t(key, english), tone: 'error' });
    const done = (key, english, extra = {}) => ({ text: app.t(key, english), tone: 'success', ...extra });
    const singleSheet = () => fail('scenarioSingleSheet', 'Select a single worksheet to work with scenarios.');
    const locked = () => fail('tableProtected', 'The worksheet is protected against cell edits.');
    const scenariosOf = (sheet) => sheet.scenarios || [];

    // The sheet the dialog works on, while it is still current and alone.
    let sheetId = null;
    app.scenarioSheet = function () {
      const sheet = app.analysisSheet();
      return sheet && sheet.id === sheetId ? sheet : null;
    };
    app.rememberScenarioSheet = (sheet) => {
      sheetId = sheet ? sheet.id : null;
    };

    // The value a row stores: the stored one when untouched, else the text read for its cell.
    function rowValue(sheet, ref, row) {
      if (!row.edited && row.stored !== undefined) return { value: row.stored };
      const text = String(row.text || '');
      if (text === '') return { value: null };
      if (app.isTextFormatted(sheet, ref)) return { value: text };
      const parsed = app.engines.model.parseRawInput(text);
      if (!parsed || 'f' in parsed) return null;
      return { value: parsed.v };
    }

    // form: { id, name, rows: [{ address, text, stored, edited }] }.
    app.saveScenario = function (form) {
      const sheet = app.scenarioSheet();
      if (!sheet) return singleSheet();
      if (app.analysisCellsLocked(sheet)) return locked();
      const name = String(form.name || '').trim();
      const others = scenariosOf(sheet).filter((entry) => entry.id !== form.id);
      const badName = fail('scenarioBadName', 'Enter a unique name and keep at most 32 scenarios on this sheet.');
      if (!name || name.length > MAX_NAME || others.some((entry) => entry.name.toLowerCase() === name.toLowerCase())) return badName;
      if (!form.id && scenariosOf(sheet).length >= MAX_SCENARIOS) return badName;
      const badInputs = fail('scenarioBadInputs', 'Enter distinct input cell addresses from this sheet and use values in place of formulas.');
      const trial = app.createAnalysisTrial(sheet);
      const seen = new Set();
      const inputs = [];
      for (const row of form.rows) {
        const ref = app.engines.formula.parseCellRef(String(row.address || '').trim());
        if (!ref || seen.has(`${ref.row},${ref.col}`)) return badInputs;
        seen.add(`${ref.row},${ref.col}`);
        if (!app.scenarioInputAvailable(trial, ref)) return fail('scenarioBlocked', 'Choose input cells outside formulas, merged cells, tables, pivot tables and spilled ranges.');
        const read = rowValue(sheet, ref, row);
        if (!read) return badInputs;
        inputs.push({ ref, value: read.value });
      }
      let saved = null;
      app.mutateWorkbook('Save scenario', () => {
        saved = state.workbook.saveScenario(sheet, { ...(form.id ? { id: form.id } : {}), name, inputs });
      });
      if (!saved) return badInputs;
      return done('scenarioSavedStatus', 'Scenario saved.', { id: saved.id });
    };

    app.deleteScenario = function (id) {
      const sheet = app.scenarioSheet();
      if (!sheet) return singleSheet();
      if (app.analysisCellsLocked(sheet)) return locked();
      if (!scenariosOf(sheet).some((entry) => entry.id === id)) return fail('scenarioNone', 'Save a scenario first.');
      app.mutateWorkbook('Delete scenario', () => state.workbook.deleteScenario(sheet, id));
      return done('scenarioDeletedStatus', 'Scenario deleted.');
    };

    // The displayed values of `refs` with the scenario's inputs in the copy, or null
    // when an input is unavailable or fails a stop rule. The copy is left as it was.
    app.evaluateScenario = function (trial, scenario, refs) {
      const inputs = scenario.inputs.filter((input) => input.ref);
      if (!inputs.every((input) => app.scenarioInputAvailable(trial, input.ref))) return null;
      const former = inputs.map((input) => [input.ref, trial.workbook.getCell(trial.sheet, input.ref.row, input.ref.col)]);
      app.writeScenarioInputs(trial.workbook, trial.sheet, inputs);
      trial.calc.invalidateAll();
      let shown = null;
      if (!inputs.some((input) => app.failsStopRule(trial.sheet, input.ref, input.value, trial.calc))) {
        shown = refs.map((ref) => app.displayValue(trial.sheet, ref.row, ref.col, trial.workbook.getCell(trial.sheet, ref.row, ref.col), trial.calc));
      }
      for (const [ref, cell] of former) trial.workbook.setCellObject(trial.sheet, ref.row, ref.col, cell);
      trial.calc.invalidateAll();
      return shown;
    };

    app.applyScenario = function (id, changed) {
      const sheet = app.scenarioSheet();
      if (!sheet) return singleSheet();
      if (app.analysisCellsLocked(sheet)) return locked();
      if (changed) return fail('scenarioSaveFirst', 'Save the changes before applying this scenario.');
      const scenario = scenariosOf(sheet).find((entry) => entry.id === id);
      if (!scenario) return fail('scenarioNone', 'Save a scenario first.');
      if (!app.evaluateScenario(app.createAnalysisTrial(sheet), scenario, [])) {
        return fail('scenarioInvalid', 'One or more input cells are unavailable or fail data validation.');
      }
      app.mutateWorkbook('Apply scenario', () => {
        app.writeScenarioInputs(state.workbook, sheet, scenario.inputs.filter((input) => input.ref));
        app.clearCalcCache();
        for (const other of state.workbook.sheets) if (other !== sheet) app.refreshFilteredRows(other);
      });
      app.analysisEvent('scenarioApply', { name: scenario.name });
      return done('scenarioAppliedStatus', 'Scenario applied.', { close: true });
    };

    // The comparison table for the field's addresses: { rows } or an error outcome.
    app.compareScenarios = function (text) {
      const sheet = app.scenarioSheet();
      if (!sheet) return singleSheet();
      const scenarios = scenariosOf(sheet);
      if (!scenarios.length) return fail('scenarioNone', 'Save a scenario first.');
      const pieces = String(text || '').split(/[\s,;]+/).filter(Boolean);
      const refs = pieces.map((piece) => app.engines.formula.parseCellRef(piece));
      const keys = new Set(refs.map((ref) => ref && `${ref.row},${ref.col}`));
      const bad = !refs.length || refs.length > MAX_OUTPUTS || keys.size !== refs.length || refs.some((ref) => !ref || !app.isFormulaCell(sheet, ref));
      if (bad) return fail('scenarioOutputError', 'Enter up to 16 distinct addresses of formula cells on this sheet.');
      const trial = app.createAnalysisTrial(sheet);
      const addresses = refs.map((ref) => app.analysisAddress(ref));
      const current = refs.map((ref) => app.displayValue(trial.sheet, ref.row, ref.col, trial.workbook.getCell(trial.sheet, ref.row, ref.col), trial.calc));
      const invalid = app.t('scenarioInvalid', 'One or more input cells are unavailable or fail data validation.');
      const rows = [
        [app.t('scenarioName', 'Scenario name'), ...addresses],
        [app.t('scenarioCurrent', 'Current values'), ...current],
        ...scenarios.map((scenario) => {
          const shown = app.evaluateScenario(trial, scenario, refs);
          return shown ? [scenario.name, ...shown] : [scenario.name, invalid];
        }),
      ];
      app.analysisEvent('scenarioCompare', { outputs: [...addresses].sort() });
      return { rows, tone: 'muted', text: '' };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
