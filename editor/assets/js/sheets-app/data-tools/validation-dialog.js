// The Data Validation dialog: the rule of the active cell (or a new list
// rule) for the selection, with its input message and error alert.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MODAL = 'dataValidationModal';
  const TYPES = Object.freeze([
    ['list', 'allowList'], ['whole', 'allowWhole'], ['decimal', 'allowDecimal'], ['date', 'allowDate'],
    ['time', 'allowTime'], ['textLength', 'allowTextLength'], ['custom', 'allowCustom'],
  ]);
  const OPERATORS = Object.freeze([
    ['between', 'operatorBetween'], ['notBetween', 'operatorNotBetween'], ['equal', 'operatorEqual'], ['notEqual', 'operatorNotEqual'],
    ['greaterThan', 'operatorGreaterThan'], ['lessThan', 'operatorLessThan'],
    ['greaterThanOrEqual', 'operatorGreaterThanOrEqual'], ['lessThanOrEqual', 'operatorLessThanOrEqual'],
  ]);
  const ERROR_STYLES = Object.freeze([['stop', 'stopStyle'], ['warning', 'warningStyle'], ['information', 'informationStyle']]);
  const TWO_BOUNDS = new Set(['between', 'notBetween']);
  const DEFAULTS = Object.freeze({ type: 'list', operator: 'between', allowBlank: true, showDropdown: true, showInputMessage: true, errorStyle: 'stop' });

  parts.push(function installValidationDialog(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    let open = false;

    const textField = (id, value, extra = {}) => app.buildElement('input', { className: 'text-field', attributes: { type: 'text', id, ...extra }, properties: { value: String(value || '') } });
    const check = (id, checked, labelText) =>
      app.buildElement('label', { className: 'data-tool-check' }, [
        app.buildElement('input', { attributes: { type: 'checkbox', id }, properties: { checked: Boolean(checked) } }),
        app.buildElement('span', { text: labelText }),
      ]);
    const choices = (table, translate) => table.map(([value, key]) => [value, translate(key)]);
    const section = (title, children) => app.buildElement('fieldset', { className: 'dv-section' }, [app.buildElement('legend', { text: title }), ...children]);

    // The source field shows a list rule's source, or its values joined.
    const sourceText = (rule) => (rule.source ? String(rule.source) : Array.isArray(rule.values) ? rule.values.join(', ') : '');

    function criteriaFields(rule) {
      const listRule = rule.type === 'list';
      return [
        app.buildLabelledField(app.t('allow'), app.buildChoice(choices(TYPES, app.ruleText), rule.type, { id: 'validationType' })),
        app.buildElement('label', { className: 'data-tool-field', attributes: { 'data-dv-show': 'bounds' } }, [
          app.buildElement('span', { text: app.t('validationOperator') }),
          app.buildChoice(choices(OPERATORS, app.ruleText), rule.operator || DEFAULTS.operator, { id: 'validationOperator' }),
        ]),
        app.buildElement('label', { className: 'data-tool-field', attributes: { 'data-dv-show': 'list' } }, [
          app.buildElement('span', { text: app.t('source') }),
          textField('validationSource', listRule ? sourceText(rule) : '', { placeholder: app.t('listSourcePlaceholder') }),
        ]),
        app.buildElement('div', { className: 'dv-hint', attributes: { 'data-dv-show': 'list', id: 'validationSourcePreview', 'aria-live': 'polite' } }),
        app.buildElement('label', { className: 'data-tool-field', attributes: { 'data-dv-show': 'first' } }, [
          app.buildElement('span', { attributes: { id: 'validationFormula1Caption' } }),
          textField('validationFormula1', listRule ? '' : rule.formula1),
        ]),
        app.buildElement('label', { className: 'data-tool-field', attributes: { 'data-dv-show': 'second' } }, [
          app.buildElement('span', { text: app.t('maximum') }),
          textField('validationFormula2', listRule ? '' : rule.formula2),
        ]),
        app.buildElement('div', { className: 'cf-inline cf-indent' }, [
          check('validationAllowBlank', rule.allowBlank !== false, app.t('allowBlank')),
          app.buildElement('span', { attributes: { 'data-dv-show': 'list' } }, [check('validationShowDropdown', rule.showDropdown !== false, app.t('showDropdown'))]),
        ]),
      ];
    }

    function messageFields(rule) {
      return [
        section(app.t('inputMessage'), [
          check('validationShowInput', rule.showInputMessage !== false, app.ruleText('fieldShowInput')),
          app.buildLabelledField(app.ruleText('fieldTitle'), textField('validationInputTitle', rule.inputTitle)),
          app.buildLabelledField(app.t('message'), app.buildElement('textarea', { className: 'text-field dv-message', attributes: { id: 'validationInputMessage', rows: 2 }, properties: { value: rule.inputMessage || '' } })),
        ]),
        section(app.t('errorAlert'), [
          app.buildLabelledField(app.t('style'), app.buildChoice(choices(ERROR_STYLES, app.t), rule.errorStyle || DEFAULTS.errorStyle, { id: 'validationErrorStyle' })),
          app.buildLabelledField(app.ruleText('fieldTitle'), textField('validationErrorTitle', rule.errorTitle)),
          app.buildLabelledField(app.t('errorMessage'), app.buildElement('textarea', { className: 'text-field dv-message', attributes: { id: 'validationErrorMessage', rows: 2 }, properties: { value: rule.errorMessage || '' } })),
        ]),
      ];
    }

    // Shows the fields the chosen type and operator take.
    function syncFields() {
      const type = byId('validationType').value;
      const operator = byId('validationOperator').value;
      const shown = {
        list: type === 'list',
        bounds: type !== 'list' && type !== 'custom',
        first: type !== 'list',
        second: type !== 'list' && type !== 'custom' && TWO_BOUNDS.has(operator),
      };
      for (const node of byId('dataValidationModalBody').querySelectorAll('[data-dv-show]')) node.classList.toggle('hidden', !shown[node.dataset.dvShow]);
      const caption = type === 'custom' ? app.ruleText('fieldCustomFormula') : shown.second ? app.t('minimum') : app.ruleText('fieldCriterion');
      byId('validationFormula1Caption').textContent = caption;
      syncPreview();
    }

    function syncPreview() {
      byId('validationSourcePreview').textContent = app.listSourcePreview(byId('validationSource').value);
    }

    // The dialog's fields as the settings `applyDataValidation` takes.
    app.validationDialogSettings = function () {
      const value = (id) => byId(id).value;
      const checked = (id) => byId(id).checked;
      return {
        rangeText: value('validationRangeField'),
        type: value('validationType'),
        operator: value('validationOperator'),
        source: value('validationSource'),
        formula1: value('validationFormula1'),
        formula2: value('validationFormula2'),
        allowBlank: checked('validationAllowBlank'),
        showDropdown: checked('validationShowDropdown'),
        showInputMessage: checked('validationShowInput'),
        inputTitle: value('validationInputTitle'),
        inputMessage: value('validationInputMessage'),
        errorStyle: value('validationErrorStyle'),
        errorTitle: value('validationErrorTitle'),
        errorMessage: value('validationErrorMessage'),
      };
    };

    app.showDataValidation = function () {
      const body = byId('dataValidationModalBody');
      if (!body) return false;
      const sheet = state.workbook.activeSheet();
      const current = app.validationForCell(sheet, state.activeCell.row, state.activeCell.col);
      const rule = current || DEFAULTS;
      body.replaceChildren(
        app.buildLabelledField(app.t('validationRange'), textField('validationRangeField', app.smartRangeLabel(app.normalizeSelection()))),
        ...criteriaFields(rule),
        ...messageFields(rule)
      );
      byId('validationType').addEventListener('change', syncFields);
      byId('validationOperator').addEventListener('change', syncFields);
      byId('validationSource').addEventListener('input', syncPreview);
      syncFields();
      open = true;
      app.openDataToolModal(MODAL);
      const first = rule.type === 'list' ? byId('validationSource') : byId('validationFormula1');
      first.focus();
      return true;
    };

    function applyDialog() {
      if (!open || !app.applyDataValidation(app.validationDialogSettings())) return;
      open = false;
      app.closeDataToolModal(MODAL);
      app.optional('showValidationInputMessage', state.activeCell.row, state.activeCell.col);
    }

    let bound = false;
    app.bindDataValidationDialog = function () {
      if (bound) return;
      bound = true;
      app.bindDataToolModal(MODAL, applyDialog);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
