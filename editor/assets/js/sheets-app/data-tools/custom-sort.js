// The Custom Sort dialog: a range, whether its first row holds headers, and
// up to three levels of column and direction.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_LEVELS = 3;
  const MODAL = 'advancedSortModal';

  parts.push(function installCustomSort(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    let dialog = null;

    // The range the fields name, or the range the dialog opened with while the field does not read as one.
    const fieldRange = () => app.dialogRangeOf(dialog.range.value) || dialog.opened;
    const columnChoices = () => app.rangeColumnChoices(fieldRange(), dialog.headers.checked);
    const directionChoices = () => [['asc', app.t('sortAscendingLevel')], ['desc', app.t('sortDescendingLevel')]];

    function renderLevels() {
      const choices = columnChoices();
      const known = new Set(choices.map(([col]) => col));
      const rows = dialog.levels.map((level, index) => {
        if (!known.has(level.col)) level.col = choices[0][0];
        const column = app.buildChoice(choices, level.col, { 'aria-label': app.t('column') });
        column.addEventListener('change', () => (level.col = Number(column.value)));
        const direction = app.buildChoice(directionChoices(), level.direction, { 'aria-label': app.t('sortOrder') });
        direction.addEventListener('change', () => (level.direction = direction.value));
        const remove = app.buildElement('button', { className: 'icon-button sort-level-remove', text: '×', attributes: { type: 'button', 'aria-label': app.t('sortRemoveLevel'), title: app.t('sortRemoveLevel') } });
        remove.addEventListener('click', () => {
          dialog.levels.splice(index, 1);
          renderLevels();
        });
        return app.buildElement('div', { className: 'sort-level' }, [column, direction, remove]);
      });
      dialog.list.replaceChildren(...rows);
      dialog.add.disabled = dialog.levels.length >= MAX_LEVELS;
    }

    app.addSortLevel = function (column, direction = 'asc') {
      if (!dialog || dialog.levels.length >= MAX_LEVELS) return false;
      dialog.levels.push({ col: Number(column), direction: direction === 'desc' ? 'desc' : 'asc' });
      renderLevels();
      return true;
    };

    function buildBody(body, area) {
      const range = app.buildElement('input', { className: 'text-field', attributes: { type: 'text', id: 'advancedSortRange' }, properties: { value: app.smartRangeLabel(area) } });
      const headers = app.buildElement('input', { attributes: { type: 'checkbox', id: 'advancedSortHeaders' }, properties: { checked: true } });
      const list = app.buildElement('div', { className: 'sort-levels', attributes: { role: 'list' } });
      const add = app.buildElement('button', { className: 'dialog-button', text: app.t('addLevel'), attributes: { type: 'button', id: 'advancedSortAddLevel' } });
      body.replaceChildren(
        app.buildLabelledField(app.t('sortRange'), range),
        app.buildElement('label', { className: 'data-tool-check' }, [headers, app.buildElement('span', { text: app.t('dataHasHeaders') })]),
        list,
        add,
      );
      return { range, headers, list, add };
    }

    app.showAdvancedSort = function () {
      const area = app.normalizeSelection();
      if (area.maxRow <= area.minRow) {
        app.showToast(app.t('sortRowsRequiredMessage'), 'error');
        return false;
      }
      const body = byId('advancedSortModalBody');
      if (!body) return false;
      dialog = { opened: area, levels: [], ...buildBody(body, area) };
      dialog.range.addEventListener('change', renderLevels);
      dialog.headers.addEventListener('change', renderLevels);
      dialog.add.addEventListener('click', () => {
        const used = new Set(dialog.levels.map((level) => level.col));
        const next = columnChoices().find(([col]) => !used.has(col)) || columnChoices()[0];
        app.addSortLevel(next[0], 'asc');
      });
      const active = state.activeCell.col;
      app.addSortLevel(active >= area.minCol && active <= area.maxCol ? active : area.minCol, 'asc');
      app.openDataToolModal(MODAL);
      dialog.range.focus();
      return true;
    };

    app.applyAdvancedSort = function () {
      if (!dialog || !app.ensureEditable('sort')) return false;
      const area = app.dialogRangeOf(dialog.range.value);
      if (!area || !dialog.levels.length) return false;
      const rows = { ...area, minRow: dialog.headers.checked ? area.minRow + 1 : area.minRow };
      const levels = dialog.levels.filter((level) => level.col >= area.minCol && level.col <= area.maxCol);
      if (!levels.length || !app.sortAreaAllowed(rows)) return false;
      // Closed before the sort, which on a large range runs behind its sign.
      app.closeDataToolModal(MODAL);
      dialog = null;
      return app.sortRowsBy('Custom sort', rows, levels.map((level) => ({ col: level.col, descending: level.direction === 'desc' })));
    };

    app.bindCustomSort = () => app.bindDataToolModal(MODAL, () => app.applyAdvancedSort());
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
