// The Create Table / Edit Table dialog: range, name, style, the header,
// banding, filter and totals switches, and one totals line per column.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MODAL = 'tableModal';
  const STYLES = Object.freeze([['green', 'styleGreen'], ['blue', 'styleBlue'], ['orange', 'styleOrange'], ['gray', 'styleGray']]);
  const TOTAL_FUNCTIONS = Object.freeze(['sum', 'average', 'count', 'counta', 'min', 'max']);
  const LABEL = 'label';
  const NONE = 'none';
  const DEFAULT_LABEL = 'Total';

  // A stored total as the dialog's choice: Label when it has a label, else its function.
  function choiceOf(total) {
    if (!total || typeof total !== 'object') return { choice: NONE, label: '' };
    if (typeof total.label === 'string' && total.label) return { choice: LABEL, label: total.label };
    return { choice: TOTAL_FUNCTIONS.includes(total.function) ? total.function : NONE, label: '' };
  }

  // The dialog's choices as the model's totals: {function: "none", label} for Label, {function} otherwise.
  function totalsOf(choices, width) {
    const totals = {};
    for (let offset = 0; offset < width; offset += 1) {
      const entry = choices[offset] || { choice: NONE, label: '' };
      totals[offset] = entry.choice === LABEL ? { function: NONE, label: entry.label.trim() || DEFAULT_LABEL } : { function: entry.choice };
    }
    return totals;
  }

  parts.push(function installTableDialog(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    let dialog = null;

    app.tableTotalsOf = totalsOf;

    const check = (id, checked, key, disabled = false) => {
      const input = app.buildElement('input', { attributes: { type: 'checkbox', id }, properties: { checked, disabled } });
      return { input, label: app.buildElement('label', { className: 'data-tool-check' }, [input, app.buildElement('span', { text: app.t(key) })]) };
    };

    function buildBody(body, values) {
      const range = app.buildElement('input', { className: 'text-field', attributes: { type: 'text', id: 'tableRange', autocomplete: 'off' }, properties: { value: values.rangeText } });
      const name = app.buildElement('input', { className: 'text-field', attributes: { type: 'text', id: 'tableName', autocomplete: 'off', maxlength: 80 }, properties: { value: values.name } });
      const style = app.buildChoice(STYLES.map(([value, key]) => [value, app.t(key)]), values.style, { id: 'tableStyle' });
      const headers = check('tableHeaders', true, 'tableHasHeaders', values.editing);
      const banded = check('tableBanded', values.bandedRows, 'bandedRows');
      const filter = check('tableFilter', values.showFilter, 'tableFilterButtons');
      const totals = check('tableShowTotals', values.showTotals, 'totalsRow');
      const config = app.buildElement('div', { className: 'table-totals-config', attributes: { id: 'tableTotalsConfig', role: 'group', 'aria-label': app.t('totalFunction') } });
      const error = app.buildElement('p', { className: 'field-error hidden', attributes: { id: 'tableError', role: 'alert' } });
      body.replaceChildren(
        app.buildLabelledField(app.t('tableRange'), range),
        app.buildLabelledField(app.t('tableName'), name),
        app.buildLabelledField(app.t('tableStyle'), style),
        app.buildElement('div', { className: 'table-dialog-checks' }, [headers.label, banded.label, filter.label, totals.label]),
        config,
        error,
      );
      return { range, name, style, headers: headers.input, banded: banded.input, filter: filter.input, totals: totals.input, config, error };
    }

    // The range the Range field names, or null while it does not read as one.
    function fieldArea() {
      const parsed = app.parseNameBox(dialog.fields.range.value);
      if (!parsed) return null;
      return app.engines.model.normalizeRange({ minRow: parsed.a.row, minCol: parsed.a.col, maxRow: parsed.b.row, maxCol: parsed.b.col });
    }

    function totalsLine(sheet, area, offset) {
      const entry = dialog.choices[offset] || (dialog.choices[offset] = { choice: NONE, label: '' });
      const header = app.buildElement('span', { className: 'table-total-header', text: app.tableColumnHeader(sheet, area, offset) });
      const options = [[NONE, app.t('none')], [LABEL, app.t('totalLabel')], ...TOTAL_FUNCTIONS.map((name) => [name, name.toUpperCase()])];
      const choice = app.buildChoice(options, entry.choice, { 'aria-label': `${header.textContent} ${app.t('totalFunction')}`, 'data-total-offset': offset });
      const label = app.buildElement('input', {
        className: 'text-field',
        attributes: { type: 'text', placeholder: DEFAULT_LABEL, 'aria-label': app.t('totalLabelText'), 'data-total-label': offset },
        properties: { value: entry.label },
      });
      label.classList.toggle('hidden', entry.choice !== LABEL);
      choice.addEventListener('change', () => {
        entry.choice = choice.value;
        label.classList.toggle('hidden', entry.choice !== LABEL);
      });
      label.addEventListener('input', () => (entry.label = label.value));
      return app.buildElement('div', { className: 'table-total-line' }, [header, choice, label]);
    }

    // One line per column of the Range field's range, shown while Totals row is ticked.
    app.renderTableTotalsConfig = function () {
      if (!dialog) return;
      const config = dialog.fields.config;
      const area = fieldArea();
      const shown = dialog.fields.totals.checked && Boolean(area);
      config.classList.toggle('hidden', !shown);
      if (!shown) {
        config.replaceChildren();
        return;
      }
      const sheet = state.workbook.activeSheet();
      const width = area.maxCol - area.minCol + 1;
      config.replaceChildren(...Array.from({ length: width }, (_, offset) => totalsLine(sheet, area, offset)));
    };

    function startingChoices(table, width) {
      const choices = {};
      for (let offset = 0; offset < width; offset += 1) {
        choices[offset] = table ? choiceOf((table.totals || {})[offset]) : { choice: offset === 0 ? LABEL : NONE, label: offset === 0 ? DEFAULT_LABEL : '' };
      }
      return choices;
    }

    function setTitle(editing) {
      const title = byId('tableModalTitle');
      if (!title) return;
      const key = editing ? 'editTable' : 'createTable';
      title.setAttribute('data-i18n', key);
      title.textContent = app.t(key);
    }

    // Opens the dialog on a table of the active sheet by id, or to create one.
    app.showTableDialog = function (tableId = null) {
      if (!app.ensureEditable('editCells')) return false;
      const body = byId('tableModalBody');
      if (!body) return false;
      const sheet = state.workbook.activeSheet();
      const table = tableId ? (sheet.tables || []).find((entry) => entry.id === tableId) || null : null;
      if (tableId && !table) return false;
      let area;
      if (table) area = state.workbook.tableChartRange(table);
      else {
        const selection = app.normalizeSelection();
        area = app.rangeCellCount(selection) > 1 ? selection : state.workbook.usedRange(sheet);
      }
      const values = table
        ? { editing: true, rangeText: app.smartRangeLabel(area), name: table.name, style: table.style, bandedRows: table.bandedRows !== false, showFilter: table.showFilter !== false, showTotals: table.showTotals === true }
        : { editing: false, rangeText: app.smartRangeLabel(area), name: app.nextTableName(), style: 'green', bandedRows: true, showFilter: true, showTotals: false };
      dialog = { sheetId: sheet.id, tableId: table ? table.id : null, choices: startingChoices(table, area.maxCol - area.minCol + 1), fields: buildBody(body, values) };
      dialog.fields.totals.addEventListener('change', app.renderTableTotalsConfig);
      dialog.fields.range.addEventListener('change', app.renderTableTotalsConfig);
      setTitle(Boolean(table));
      app.renderTableTotalsConfig();
      app.openDataToolModal(MODAL);
      dialog.fields.name.focus();
      dialog.fields.name.select();
      return true;
    };

    app.closeTableDialog = function () {
      dialog = null;
      app.closeDataToolModal(MODAL);
    };

    function showError(text) {
      const line = dialog.fields.error;
      line.textContent = text;
      line.classList.toggle('hidden', !text);
    }

    app.applyTableDialog = function () {
      if (!dialog) return false;
      const { fields } = dialog;
      const area = fieldArea();
      const request = {
        sheetId: dialog.sheetId,
        tableId: dialog.tableId,
        rangeText: fields.range.value,
        name: fields.name.value,
        style: fields.style.value,
        headers: fields.headers.checked,
        bandedRows: fields.banded.checked,
        showFilter: fields.filter.checked,
        showTotals: fields.totals.checked,
        totals: area ? totalsOf(dialog.choices, area.maxCol - area.minCol + 1) : null,
      };
      const result = app.applyTableRequest(request);
      if (result.error !== undefined) {
        showError(result.error);
        return false;
      }
      app.closeTableDialog();
      app.optional('renderTableManager');
      return Boolean(result.done);
    };

    app.bindTableDialog = () => app.bindDataToolModal(MODAL, () => app.applyTableDialog());
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
