// Data Table: the formula headers evaluated on a trial copy for each input
// value of the selection's first row and column, in short slices with a
// progress line and Stop, written as constants in one undo step. The results
// do not follow later edits: the student runs it again.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_DATA_TABLE_RESULTS = 1000;

  const meets = (a, b) => a.minRow <= b.maxRow && b.minRow <= a.maxRow && a.minCol <= b.maxCol && b.minCol <= a.maxCol;
  const contains = (area, ref) => ref.row >= area.minRow && ref.row <= area.maxRow && ref.col >= area.minCol && ref.col <= area.maxCol;

  parts.push(function installDataTable(app) {
    const state = app.state;
    const doc = app.document;
    const model = app.engines.model;
    const formula = app.engines.formula;
    const byId = (id) => doc.getElementById(id);
    // The sheet and range of the open dialog.
    let target = null;
    // The run in progress ({ stop, ended }), or null.
    let running = null;

    const message = (key, english) => ({ text: app.t(key, english), tone: 'error' });
    const selectionMessage = () => message('tableSelection', 'Select one rectangular range with headers and space for results on a single sheet.');

    function inputField(id, label) {
      const field = app.buildElement('input', { className: 'text-field', attributes: { id, type: 'text', spellcheck: 'false', autocomplete: 'off' } });
      return app.buildLabelledField(label, field);
    }

    function buildForm(body, range) {
      const replace = app.buildElement('input', { attributes: { id: 'whatIfReplaceResults', type: 'checkbox' } });
      const selected = app.buildElement('input', { className: 'text-field', attributes: { id: 'whatIfSelectedRange', type: 'text', readonly: 'readonly' }, properties: { value: app.analysisRangeText(range) } });
      body.replaceChildren(
        app.buildLabelledField(app.t('whatIfSelectedRange', 'Selected range'), selected),
        inputField('whatIfRowInput', app.t('whatIfRowInput', 'Row input cell')),
        inputField('whatIfColumnInput', app.t('whatIfColumnInput', 'Column input cell')),
        app.buildElement('label', { className: 'data-tool-check' }, [replace, app.buildElement('span', { text: app.t('whatIfReplaceResults', 'Replace data in the result area') })]),
        app.buildElement('p', { className: 'analysis-note', text: app.t('whatIfTableLayout', 'Put the input values in the first row or column of the selection and the formulas in the other header.') }),
        app.buildElement('p', { className: 'analysis-note', text: app.t('whatIfTableStatic', 'To refresh the results, run Data Table again.') }),
        app.buildElement('div', { attributes: { id: 'whatIfDataTableStatus', role: 'status' } }),
      );
      app.analysisStatus(byId('whatIfDataTableStatus'), '');
    }

    app.showDataTable = function () {
      const sheet = app.analysisSheet();
      const range = model.normalizeRange(state.selection);
      const single = !(state.extraSelections || []).length;
      if (!sheet || !single || range.maxRow === range.minRow || range.maxCol === range.minCol) {
        app.showToast(selectionMessage().text, 'error');
        return false;
      }
      forgetRun();
      target = { sheetId: sheet.id, range };
      const dialog = byId('whatIfDataTableDialog');
      if (!dialog) return false;
      buildForm(byId('whatIfDataTableDialogBody'), range);
      if (typeof dialog.showModal === 'function' && !dialog.open) dialog.showModal();
      setTimeout(() => byId('whatIfRowInput').focus(), 0);
      return true;
    };

    // Closing stops a run; nothing of it is written.
    const forgetRun = () => {
      if (running) running.stop();
      running = null;
      showRunning(false);
    };

    app.closeDataTable = function () {
      forgetRun();
      target = null;
      const dialog = byId('whatIfDataTableDialog');
      if (dialog && dialog.open) dialog.close();
    };

    // [ref or null for an empty field, false for one that does not parse].
    function readInput(text) {
      const trimmed = String(text || '').trim();
      if (!trimmed) return null;
      return formula.parseCellRef(trimmed) || false;
    }

    function inputsFault(range, rowInput, columnInput) {
      if (rowInput === false || columnInput === false || (!rowInput && !columnInput)) return true;
      if (rowInput && columnInput && rowInput.row === columnInput.row && rowInput.col === columnInput.col) return true;
      return [rowInput, columnInput].some((ref) => ref && contains(range, ref));
    }

    function structureFault(sheet, range, results) {
      if ((sheet.merges || []).some((merge) => meets(model.normalizeRange(merge), range))) return true;
      if ((sheet.tables || []).some((table) => table && table.range && meets(model.normalizeRange(table.range), results))) return true;
      return app.pivotOutputRanges(sheet).some((output) => meets(output, results));
    }

    const inputAccepts = (trial, ref) => app.scenarioInputAvailable(trial, ref) && !app.isTextFormatted(trial.sheet, ref, trial.workbook);

    const readable = (value) =>
      (typeof value === 'number' && Number.isFinite(value)) || typeof value === 'boolean' || (typeof value === 'string' && value !== '' && !formula.isError(value));

    // The value a header cell holds in the copy: undefined when empty.
    function headerValue(trial, ref) {
      const cell = trial.workbook.getCell(trial.sheet, ref.row, ref.col);
      if (!cell || (cell.v === undefined && cell.f === undefined)) return undefined;
      return trial.calc.evaluateCell(trial.sheet, ref.row, ref.col);
    }

    // The plan of a run: for each result cell, the trial values and the formula cell giving it.
    function plan(range, results, rowInput, columnInput) {
      const corner = { row: range.minRow, col: range.minCol };
      return app.analysisCells(results).map((cell) => {
        let source = corner;
        if (!columnInput) source = { row: cell.row, col: range.minCol };
        else if (!rowInput) source = { row: range.minRow, col: cell.col };
        return {
          cell,
          source,
          rowHeader: rowInput ? { row: range.minRow, col: cell.col } : null,
          columnHeader: columnInput ? { row: cell.row, col: range.minCol } : null,
        };
      });
    }

    function evaluateSingle(trial, ref) {
      const value = trial.calc.evaluateCell(trial.sheet, ref.row, ref.col);
      const spill = trial.calc.spillRangeForAnchor(trial.sheet, ref.row, ref.col);
      const spills = spill && (spill.maxRow > spill.minRow || spill.maxCol > spill.minCol);
      if (spills || value === '#SPILL!' || formula.isArrayResult(value)) return undefined;
      if (typeof value === 'string' || typeof value === 'boolean' || (typeof value === 'number' && Number.isFinite(value))) return value;
      return undefined;
    }

    function setInput(trial, ref, value) {
      app.writeScenarioInputs(trial.workbook, trial.sheet, [{ ref, value }]);
      trial.calc.invalidateCell(trial.sheet, ref.row, ref.col, { formulaChanged: false });
    }

    function failsValidation(sheet, trial, entries, inputs) {
      if (!(sheet.dataValidations || []).length) return false;
      const bound = entries.filter(({ cell }) => app.hasStopRule(sheet, cell));
      if (!bound.length) return false;
      for (const ref of inputs) trial.workbook.setCellObject(trial.sheet, ref.row, ref.col, state.workbook.getCell(sheet, ref.row, ref.col));
      for (const { cell, value } of entries) trial.workbook.setCellObject(trial.sheet, cell.row, cell.col, { v: value });
      trial.calc.invalidateAll();
      return bound.some(({ cell, value }) => app.failsStopRule(trial.sheet, cell, value, trial.calc));
    }

    // The checks before a run: an error { text, tone } or the run's plan.
    function prepare(form) {
      const sheet = app.analysisSheet();
      if (!target || !sheet || sheet.id !== target.sheetId) return selectionMessage();
      const range = target.range;
      const results = { minRow: range.minRow + 1, maxRow: range.maxRow, minCol: range.minCol + 1, maxCol: range.maxCol };
      if ((results.maxRow - results.minRow + 1) * (results.maxCol - results.minCol + 1) > MAX_DATA_TABLE_RESULTS) {
        return message('tableSize', 'Select an area with at most 1,000 result cells.');
      }
      const rowInput = readInput(form.rowInput);
      const columnInput = readInput(form.columnInput);
      if (inputsFault(range, rowInput, columnInput)) return message('tableInputs', 'Enter one or two distinct input cell addresses outside the selected range.');
      const blocked = message('tableBlocked', 'Results would overlap merged cells, a structured table, a pivot table or a formula spill.');
      if (structureFault(sheet, range, results)) return blocked;
      if (app.analysisCellsLocked(sheet)) return message('tableProtected', 'The worksheet is protected against cell edits.');
      const trial = app.createAnalysisTrial(sheet);
      const inputs = [rowInput, columnInput].filter(Boolean);
      if (!inputs.every((ref) => inputAccepts(trial, ref))) {
        return message('tableInputType', 'Input cells must accept values. Choose cells outside formula results, merged cells and structured tables.');
      }
      const cells = app.analysisCells(results);
      if (cells.some((ref) => trial.calc.spillInfoAt(trial.sheet, ref.row, ref.col))) return blocked;
      if (!form.replace && cells.some((ref) => {
        const cell = state.workbook.getCell(sheet, ref.row, ref.col);
        return cell && (typeof cell.f === 'string' || (cell.v !== undefined && cell.v !== null && cell.v !== ''));
      })) {
        return message('tableReplace', 'The result area contains values. Select Replace data in the result area to continue.');
      }
      const steps = plan(range, results, rowInput, columnInput);
      const headers = steps.flatMap((step) => [step.rowHeader, step.columnHeader]).filter(Boolean);
      if (!headers.every((ref) => readable(headerValue(trial, ref)))) return message('tableValues', 'Fill every input header with a value that can be read.');
      const trialValues = new Map(headers.map((ref) => [`${ref.row},${ref.col}`, headerValue(trial, ref)]));
      if (!steps.every((step) => app.isFormulaCell(trial.sheet, step.source, trial.workbook))) return message('tableFormula', 'Place a formula in each required formula header.');
      return { sheet, range, results, rowInput, columnInput, inputs, trial, steps, trialValues, document: state.workbook.captureDocument() };
    }

    // Evaluates every result on the copy, yielding the count done after each:
    // the results' { cell, value } list, or null when one is no single value.
    function* evaluateSteps(run) {
      const { trial, steps, trialValues, rowInput, columnInput } = run;
      trial.workbook.clearRange(trial.sheet, run.results);
      trial.calc.invalidateAll();
      const entries = [];
      // An input is set only when its trial value changes: each set recalculates its dependants.
      const placed = new Map();
      const place = (ref, header) => {
        const value = trialValues.get(`${header.row},${header.col}`);
        if (placed.has(ref) && placed.get(ref) === value) return;
        placed.set(ref, value);
        setInput(trial, ref, value);
      };
      for (const step of steps) {
        if (step.columnHeader) place(columnInput, step.columnHeader);
        if (step.rowHeader) place(rowInput, step.rowHeader);
        const value = evaluateSingle(trial, step.source);
        if (value === undefined) return null;
        entries.push({ cell: step.cell, value });
        yield { done: entries.length };
      }
      return entries;
    }

    // Writes the results as one step, unless the workbook changed during the run.
    function finish(run, entries) {
      if (!entries) return message('tableReadError', 'The formulas could not be evaluated as single-cell results.');
      if (!state.workbook.captureDocument().sameText(run.document)) return message('tableSheetChanged', 'The sheet changed during the run, so the results were discarded.');
      const { sheet, range, results, rowInput, columnInput } = run;
      if (failsValidation(sheet, run.trial, entries, run.inputs)) return message('tableValidation', 'A result does not pass data validation.');
      app.mutateRange(app.t('whatIfDataTable', 'Data Table'), results, (edited) => {
        for (const { cell, value } of entries) {
          const current = state.workbook.getCell(edited, cell.row, cell.col);
          state.workbook.setCellObject(edited, cell.row, cell.col, current && current.s ? { v: value, s: current.s } : { v: value });
        }
      });
      const address = (ref) => (ref ? app.analysisAddress(ref) : '');
      app.analysisEvent('dataTable', { range: app.analysisRangeText(range), row: address(rowInput), column: address(columnInput) });
      return { text: app.t('tableDone', 'Data table calculated.'), tone: 'success', done: true };
    }

    const showStatus = (text, tone) => app.analysisStatus(byId('whatIfDataTableStatus'), text, tone);

    function showRunning(busy) {
      const stop = byId('whatIfDataTableStop');
      if (stop) stop.hidden = !busy;
      const apply = byId('whatIfDataTableApply');
      if (apply) apply.disabled = busy;
    }

    const progressText = (done, total) => `${app.t('tableRunning', 'Calculating…')} ${done} / ${total}`;

    // The run for the form, in slices: a promise of { text, tone, done }, or
    // of null when the dialog closed meanwhile. sliceMs sets each slice's length.
    app.dataTableOutcome = function (form, sliceMs) {
      if (running) return Promise.resolve(null);
      const run = prepare(form);
      if (run.text) return Promise.resolve(run);
      const total = run.steps.length;
      running = app.runAnalysisSlices(evaluateSteps(run), { sliceMs, onProgress: (progress) => showStatus(progressText(progress.done || 0, total), 'muted') });
      const slices = running;
      showRunning(true);
      showStatus(progressText(0, total), 'muted');
      const ending = () => {
        if (running !== slices) return false;
        running = null;
        showRunning(false);
        return true;
      };
      return slices.ended.then(
        (ended) => {
          if (!ending()) return null;
          if (!ended.done) return { text: app.t('tableStopped', 'Stopped. Nothing was written.'), tone: 'muted' };
          return finish(run, ended.value);
        },
        (error) => (ending() ? { text: app.workFailureText('tableFailed', error), tone: 'error' } : null),
      );
    };

    app.stopDataTable = function () {
      if (running) running.stop();
    };

    app.runDataTable = async function () {
      const outcome = await app.dataTableOutcome({
        rowInput: byId('whatIfRowInput').value,
        columnInput: byId('whatIfColumnInput').value,
        replace: byId('whatIfReplaceResults').checked,
      });
      if (!outcome) return false;
      if (!outcome.done) {
        showStatus(outcome.text, outcome.tone);
        return false;
      }
      app.closeDataTable();
      app.showToast(outcome.text, 'success');
      return true;
    };

    app.bindDataTable = function () {
      const dialog = byId('whatIfDataTableDialog');
      if (!dialog) return;
      for (const id of ['whatIfDataTableClose', 'whatIfDataTableCancel']) byId(id).addEventListener('click', () => app.closeDataTable());
      dialog.addEventListener('close', () => {
        forgetRun();
        target = null;
      });
      byId('whatIfDataTableApply').addEventListener('click', () => app.runDataTable());
      byId('whatIfDataTableStop').addEventListener('click', () => app.stopDataTable());
      dialog.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && event.target.tagName === 'INPUT' && event.target.type === 'text') {
          event.preventDefault();
          app.runDataTable();
        }
      });
      app.wireControl('whatIfDataTableButton', 'click', () => app.showDataTable());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
