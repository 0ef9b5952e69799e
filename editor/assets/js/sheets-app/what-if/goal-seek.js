// Goal Seek: the value of one input cell that brings a formula cell to a
// target, found on a trial copy and written back as one undo step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TOLERANCE = 1e-7;
  const MAX_ITERATIONS = 120;
  const REACHED = 1e-6;

  parts.push(function installGoalSeek(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const field = (id) => app.buildElement('input', { className: 'text-field', attributes: { id, type: 'text', spellcheck: 'false', autocomplete: 'off' } });

    function buildForm(body) {
      const status = app.buildElement('div', { attributes: { id: 'goalSeekStatus', role: 'status' } });
      body.replaceChildren(
        app.buildLabelledField(app.t('setCell', 'Set cell'), field('goalSeekSetCell')),
        app.buildLabelledField(app.t('toValue', 'To value'), field('goalSeekTarget')),
        app.buildLabelledField(app.t('byChangingCell', 'By changing cell'), field('goalSeekChanging')),
        status,
      );
      app.analysisStatus(status, '');
    }

    const say = (text, tone = 'error') => {
      app.analysisStatus(byId('goalSeekStatus'), text, tone);
      return false;
    };

    app.showGoalSeek = function () {
      const body = byId('goalSeekModalBody');
      if (!body) return false;
      if (!app.analysisSheet()) {
        app.showToast(app.t('analysisSingleSheet', 'Select a single worksheet for this command.'), 'error');
        return false;
      }
      buildForm(body);
      const active = state.activeCell;
      byId('goalSeekSetCell').value = app.analysisAddress(active);
      byId('goalSeekChanging').value = app.analysisAddress(app.analysisInputFor(active));
      app.openDataToolModal('goalSeekModal');
      setTimeout(() => byId('goalSeekTarget').focus(), 0);
      return true;
    };

    app.closeGoalSeek = () => app.closeDataToolModal('goalSeekModal');

    // The changing cell takes a number: available, not text-formatted, empty or numeric.
    function acceptsNumber(trial, ref) {
      if (!app.scenarioInputAvailable(trial, ref) || app.isTextFormatted(trial.sheet, ref, trial.workbook)) return false;
      const cell = trial.workbook.getCell(trial.sheet, ref.row, ref.col);
      const value = cell ? cell.v : undefined;
      return value === undefined || value === null || value === '' || typeof value === 'number';
    }

    // Evaluates the set cell with x in the changing cell of the copy; NaN when it is no number.
    function createProbe(trial, objective, input) {
      return (x) => {
        app.writeScenarioInputs(trial.workbook, trial.sheet, [{ ref: input, value: x }]);
        trial.calc.invalidateCell(trial.sheet, input.row, input.col, { formulaChanged: false });
        const value = trial.calc.evaluateCell(trial.sheet, objective.row, objective.col);
        return typeof value === 'number' && Number.isFinite(value) ? value : Number.NaN;
      };
    }

    function writeResult(sheet, input, value) {
      const current = state.workbook.getCell(sheet, input.row, input.col);
      if (current && current.v === value) return;
      const area = { minRow: input.row, maxRow: input.row, minCol: input.col, maxCol: input.col };
      app.mutateRange('Goal Seek', area, (target) => app.writeScenarioInputs(state.workbook, target, [{ ref: input, value }]));
    }

    // The run for the three field texts: { text, tone } for the status line.
    app.goalSeekOutcome = function (fields) {
      const fail = (text) => ({ text, tone: 'error' });
      const sheet = app.analysisSheet();
      if (!sheet) return fail(app.t('analysisSingleSheet', 'Select a single worksheet for this command.'));
      const objective = app.analysisCellRef(fields.setCell);
      const input = app.analysisCellRef(fields.changingCell);
      const target = app.readTypedNumber(fields.target);
      if (!objective || !input || target === null) return fail(app.t('goalInputs', 'Check the cell addresses and enter a numeric target.'));
      if (!app.isFormulaCell(sheet, objective)) return fail(app.t('goalFormula', 'The set cell must contain a formula.'));
      if (app.analysisCellsLocked(sheet)) return fail(app.t('tableProtected', 'The worksheet is protected against cell edits.'));
      const trial = app.createAnalysisTrial(sheet);
      if (!acceptsNumber(trial, input)) return fail(app.t('goalInputCell', 'Choose a numeric or empty input cell outside formulas, merged cells, tables and spilled ranges.'));
      const probe = createProbe(trial, objective, input);
      const startCell = trial.workbook.getCell(trial.sheet, input.row, input.col);
      const initial = startCell && typeof startCell.v === 'number' ? startCell.v : 0;
      const found = app.engines.analysis.goalSeek({ initial, target, evaluate: probe, tolerance: TOLERANCE, maxIterations: MAX_ITERATIONS });
      const reached = found.success ? probe(found.value) : Number.NaN;
      if (!found.success || !(Math.abs(reached - target) <= REACHED)) return fail(app.t('goalNoResult', 'No numeric solution was found.'));
      if (app.failsStopRule(sheet, input, found.value)) return fail(app.t('tableValidation', 'A result does not pass data validation.'));
      writeResult(sheet, input, found.value);
      const objectiveText = app.analysisAddress(objective);
      const inputText = app.analysisAddress(input);
      app.analysisEvent('goalSeek', { objective: objectiveText, input: inputText, target });
      return { text: `${inputText} = ${app.significantText(found.value)} · ${objectiveText} = ${app.significantText(reached)}`, tone: 'success' };
    };

    app.runGoalSeek = function () {
      const outcome = app.goalSeekOutcome({
        setCell: byId('goalSeekSetCell').value,
        target: byId('goalSeekTarget').value,
        changingCell: byId('goalSeekChanging').value,
      });
      say(outcome.text, outcome.tone);
      return outcome.tone === 'success';
    };

    app.bindGoalSeek = function () {
      app.bindDataToolModal('goalSeekModal', () => app.runGoalSeek());
      const solve = byId('goalSeekSolve');
      if (solve) solve.addEventListener('click', () => app.runGoalSeek());
      app.wireControl('goalSeekButton', 'click', () => app.showGoalSeek());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
