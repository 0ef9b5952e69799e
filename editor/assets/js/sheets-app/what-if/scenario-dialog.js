// The Scenario Manager dialog: the saved list, the form of one scenario with
// its input rows, the action buttons and the comparison table. Names and
// values reach the page only as text.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_INPUTS = 32;
  const MAX_VALUE = 32767;

  parts.push(function installScenarioDialog(app) {
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const build = (tag, options, children) => app.buildElement(tag, options, children);
    const button = (id, key, english) => build('button', { className: 'dialog-button', text: app.t(key, english), attributes: { id, type: 'button' } });
    // What each row's value field held when loaded (undefined for a new row).
    const storedValues = new WeakMap();
    let changed = false;

    const say = (outcome) => app.analysisStatus(byId('scenarioStatus'), outcome.text, outcome.tone);
    const rowsElement = () => byId('scenarioInputs');
    const chosenId = () => byId('scenarioList').value;
    const valueText = (value) => (value === null || value === undefined ? '' : String(value));

    function inputRow(input) {
      const address = build('input', { className: 'text-field scenario-address', attributes: { type: 'text', spellcheck: 'false', 'aria-label': app.t('scenarioAddress', 'Input cell'), placeholder: app.t('scenarioAddress', 'Input cell') }, properties: { value: input ? app.analysisAddress(input.ref) : '' } });
      const value = build('input', { className: 'text-field scenario-value', attributes: { type: 'text', maxlength: String(MAX_VALUE), 'aria-label': app.t('scenarioValue', 'Value (blank clears the cell)'), placeholder: app.t('scenarioValue', 'Value (blank clears the cell)') }, properties: { value: input ? valueText(input.value) : '' } });
      const remove = build('button', { className: 'dialog-button scenario-remove', text: '×', attributes: { type: 'button', title: app.t('scenarioDrop', 'Remove input cell'), 'aria-label': app.t('scenarioDrop', 'Remove input cell') } });
      const row = build('div', { className: 'scenario-input-row' }, [address, value, remove]);
      if (input) storedValues.set(value, input.value);
      value.addEventListener('input', () => value.classList.add('edited'));
      remove.addEventListener('click', () => {
        row.remove();
        markChanged();
      });
      return row;
    }

    function syncButtons() {
      const rows = [...rowsElement().children];
      for (const row of rows) row.querySelector('.scenario-remove').disabled = rows.length === 1;
      byId('scenarioAddInput').disabled = rows.length >= MAX_INPUTS;
      const saved = chosenId() !== '';
      byId('scenarioDeleteButton').disabled = !saved;
      byId('scenarioApplyButton').disabled = !saved;
    }

    function markChanged() {
      changed = true;
      syncButtons();
    }

    function loadScenario(id) {
      const sheet = app.scenarioSheet();
      const scenario = sheet && (sheet.scenarios || []).find((entry) => entry.id === id);
      byId('scenarioList').value = scenario ? scenario.id : '';
      byId('scenarioNameField').value = scenario ? scenario.name : '';
      const inputs = scenario ? scenario.inputs.filter((input) => input.ref) : [];
      rowsElement().replaceChildren(...(inputs.length ? inputs.map(inputRow) : [inputRow(null)]));
      changed = false;
      syncButtons();
    }

    function fillList(chosen) {
      const sheet = app.scenarioSheet();
      const options = [['', app.t('scenarioNew', 'New scenario')], ...((sheet && sheet.scenarios) || []).map((entry) => [entry.id, entry.name])];
      const list = byId('scenarioList');
      list.replaceChildren(...options.map(([value, text]) => build('option', { text, properties: { value } })));
      loadScenario(chosen);
    }

    function readForm() {
      return {
        id: chosenId(),
        name: byId('scenarioNameField').value,
        rows: [...rowsElement().children].map((row) => {
          const value = row.querySelector('.scenario-value');
          return { address: row.querySelector('.scenario-address').value, text: value.value, stored: storedValues.get(value), edited: value.classList.contains('edited') };
        }),
      };
    }

    function showTable(rows) {
      const table = build('table', { className: 'scenario-table' }, rows.map((cells, index) =>
        build('tr', {}, cells.map((text) => build(index === 0 ? 'th' : 'td', { text, attributes: cells.length === 2 && index > 1 && rows[0].length > 2 ? { colspan: String(rows[0].length - 1) } : {} })))));
      byId('scenarioComparison').replaceChildren(table);
    }

    function buildForm(body) {
      const list = build('select', { className: 'text-field scenario-list', attributes: { id: 'scenarioList', size: '6', 'aria-label': app.t('scenarioSaved', 'Saved scenarios') } });
      const name = build('input', { className: 'text-field', attributes: { id: 'scenarioNameField', type: 'text', maxlength: '80' } });
      const compare = build('input', { className: 'text-field', attributes: { id: 'scenarioCompareField', type: 'text', spellcheck: 'false' } });
      body.replaceChildren(
        build('div', { className: 'scenario-layout' }, [
          build('div', { className: 'scenario-side' }, [app.buildLabelledField(app.t('scenarioSaved', 'Saved scenarios'), list), button('scenarioNewButton', 'scenarioNew', 'New scenario')]),
          build('div', { className: 'scenario-form' }, [
            app.buildLabelledField(app.t('scenarioName', 'Scenario name'), name),
            build('div', { className: 'scenario-inputs', attributes: { id: 'scenarioInputs' } }),
            button('scenarioAddInput', 'scenarioAdd', 'Add input cell'),
            build('div', { className: 'analysis-buttons' }, [
              button('scenarioSaveButton', 'scenarioSave', 'Save scenario'),
              button('scenarioDeleteButton', 'scenarioDelete', 'Delete scenario'),
              button('scenarioApplyButton', 'scenarioApply', 'Apply scenario'),
            ]),
          ]),
        ]),
        build('div', { className: 'analysis-inline' }, [app.buildLabelledField(app.t('scenarioResultRefs', 'Formula cells to compare'), compare), button('scenarioCompareButton', 'scenarioCompare', 'Compare scenarios')]),
        build('div', { className: 'scenario-comparison', attributes: { id: 'scenarioComparison' } }),
        build('div', { attributes: { id: 'scenarioStatus', role: 'status' } }),
      );
      app.analysisStatus(byId('scenarioStatus'), '');
      list.addEventListener('change', () => loadScenario(list.value));
      byId('scenarioNewButton').addEventListener('click', () => loadScenario(''));
      byId('scenarioAddInput').addEventListener('click', () => {
        rowsElement().append(inputRow(null));
        markChanged();
      });
      body.querySelector('.scenario-form').addEventListener('input', markChanged);
      byId('scenarioSaveButton').addEventListener('click', () => {
        const outcome = app.saveScenario(readForm());
        if (outcome.id) fillList(outcome.id);
        say(outcome);
      });
      byId('scenarioDeleteButton').addEventListener('click', () => {
        const outcome = app.deleteScenario(chosenId());
        if (outcome.tone === 'success') {
          const sheet = app.scenarioSheet();
          fillList(sheet && sheet.scenarios.length ? sheet.scenarios[0].id : '');
        }
        say(outcome);
      });
      byId('scenarioApplyButton').addEventListener('click', () => {
        const outcome = app.applyScenario(chosenId(), changed);
        if (!outcome.close) return say(outcome);
        app.closeScenarioManager();
        return app.showToast(outcome.text, 'success');
      });
      byId('scenarioCompareButton').addEventListener('click', () => {
        const outcome = app.compareScenarios(compare.value);
        if (outcome.rows) showTable(outcome.rows);
        say(outcome);
      });
    }

    app.showScenarioManager = function () {
      const sheet = app.analysisSheet();
      const dialog = byId('scenarioDialog');
      if (!dialog) return false;
      if (!sheet) {
        app.showToast(app.t('scenarioSingleSheet', 'Select a single worksheet to work with scenarios.'), 'error');
        return false;
      }
      app.rememberScenarioSheet(sheet);
      buildForm(byId('scenarioDialogBody'));
      const first = (sheet.scenarios || [])[0];
      fillList(first ? first.id : '');
      if (!dialog.open) dialog.showModal();
      return true;
    };

    app.closeScenarioManager = function () {
      app.rememberScenarioSheet(null);
      const dialog = byId('scenarioDialog');
      if (dialog && dialog.open) dialog.close();
    };

    app.bindScenarioManager = function () {
      const dialog = byId('scenarioDialog');
      if (!dialog) return;
      byId('scenarioClose').addEventListener('click', () => app.closeScenarioManager());
      dialog.addEventListener('close', () => app.rememberScenarioSheet(null));
      app.wireControl('scenarioManagerButton', 'click', () => app.showScenarioManager());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
