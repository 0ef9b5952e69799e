// The Advanced Filter dialog: one column of a range filtered by a condition,
// or by two joined with AND or OR, as the sheet's AutoFilter.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MODAL = 'advancedFilterModal';
  const NO_LOGIC = '—';

  parts.push(function installAdvancedFilter(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    let dialog = null;

    const text = (id, value = '') => app.buildElement('input', { className: 'text-field', attributes: { type: 'text', id }, properties: { value } });

    function columnChoices() {
      const area = app.dialogRangeOf(dialog.range.value) || dialog.opened;
      return app.rangeColumnChoices(area, true);
    }

    function refreshColumns() {
      const chosen = Number(dialog.column.value);
      const choices = columnChoices();
      const next = app.buildChoice(choices, choices.some(([col]) => col === chosen) ? chosen : choices[0][0], { id: 'advancedFilterColumn' });
      dialog.column.replaceWith(next);
      dialog.column = next;
    }

    function syncSecond() {
      const joined = dialog.logic.value !== '';
      dialog.second.classList.toggle('hidden', !joined);
    }

    app.showAdvancedFilter = function () {
      const body = byId('advancedFilterModalBody');
      if (!body) return false;
      const area = app.normalizeSelection();
      const active = state.activeCell.col;
      const conditions = app.filterConditionChoices();
      dialog = { opened: area, range: text('advancedFilterRange', app.smartRangeLabel(area)) };
      const choices = app.rangeColumnChoices(area, true);
      dialog.column = app.buildChoice(choices, active >= area.minCol && active <= area.maxCol ? active : area.minCol, { id: 'advancedFilterColumn' });
      dialog.operator = app.buildChoice(conditions, 'equal', { id: 'advancedFilterOperator' });
      dialog.value = text('advancedFilterValue');
      dialog.logic = app.buildChoice([['', NO_LOGIC], ['and', app.t('filterLogicAnd')], ['or', app.t('filterLogicOr')]], '', { id: 'advancedFilterLogic' });
      dialog.secondOperator = app.buildChoice(conditions, 'equal', { id: 'advancedFilterSecondOperator' });
      dialog.secondValue = text('advancedFilterSecondValue');
      dialog.second = app.buildElement('div', { className: 'data-tool-row hidden' }, [
        app.buildLabelledField(app.t('filterSecondCondition'), dialog.secondOperator),
        app.buildLabelledField(app.t('filterSecondValue'), dialog.secondValue),
      ]);
      const columnField = app.buildLabelledField(app.t('filterColumn'), dialog.column);
      body.replaceChildren(
        app.buildLabelledField(app.t('filterRange'), dialog.range),
        columnField,
        app.buildElement('div', { className: 'data-tool-row' }, [app.buildLabelledField(app.t('condition'), dialog.operator), app.buildLabelledField(app.t('filterValue'), dialog.value)]),
        app.buildLabelledField(app.t('filterCombine'), dialog.logic),
        dialog.second,
      );
      dialog.range.addEventListener('change', refreshColumns);
      dialog.logic.addEventListener('change', syncSecond);
      app.openDataToolModal(MODAL);
      dialog.value.focus();
      return true;
    };

    app.applyAdvancedFilter = function () {
      if (!dialog || !app.ensureEditable('filter')) return false;
      const range = app.dialogRangeOf(dialog.range.value);
      const col = Number(dialog.column.value);
      if (!range || col < range.minCol || col > range.maxCol) return false;
      const first = { type: 'condition', operator: dialog.operator.value, value: dialog.value.value };
      const logic = dialog.logic.value;
      const criterion = logic
        ? { type: 'compound', logic, first, second: { type: 'condition', operator: dialog.secondOperator.value, value: dialog.secondValue.value } }
        : first;
      const sheet = state.workbook.activeSheet();
      app.mutateWorkbook('Advanced filter', () => {
        sheet.autoFilter = { range, criteria: { [col]: criterion } };
        state.workbook.touch();
      });
      app.closeDataToolModal(MODAL);
      dialog = null;
      return true;
    };

    app.bindAdvancedFilter = () => app.bindDataToolModal(MODAL, () => app.applyAdvancedFilter());
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
