// The question a quick sort asks when the selection is part of a larger
// table: sort the whole table (the default), or the selection alone.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const CHOICE_NAME = 'sortTableChoice';

  parts.push(function installSortTableQuestion(app) {
    // The text of `key` with its {words} filled in (ranges, never markup).
    const filled = (key, words) => app.t(key).replace(/\{(\w+)\}/g, (whole, name) => (Object.hasOwn(words, name) ? words[name] : whole));

    function choice(value, text, checked) {
      const input = app.buildElement('input', { attributes: { type: 'radio', name: CHOICE_NAME, value }, properties: { checked } });
      return app.buildElement('label', { className: 'data-tool-check sort-table-choice' }, [input, app.buildElement('span', { text })]);
    }

    // Asks, then runs sort(range) with the chosen range; a choice it refuses
    // (answering false) keeps the question open. False when it cannot ask.
    app.askSortTable = function (selection, table, sort) {
      const ui = app.root.VemraUI;
      if (!ui || typeof ui.createDialog !== 'function') return false;
      const words = { selection: app.rangeAddressText(selection), table: app.rangeAddressText(table) };
      // The closed question hands the keys back to the grid.
      app.focusGrid();
      let whole = null;
      const dialog = ui.createDialog({
        title: app.t('sortTableTitle'),
        cardClass: 'sort-table-question',
        cancelLabel: app.t('cancel'),
        applyLabel: app.t('sortTableApply'),
        onApply: () => sort(whole.querySelector('input').checked ? table : selection) !== false,
      });
      whole = choice('table', filled('sortTableWhole', words), true);
      const group = app.buildElement('div', { className: 'sort-table-choices', attributes: { role: 'radiogroup', 'aria-label': app.t('sortTableTitle') } }, [
        whole,
        choice('selection', filled('sortTableSelection', words), false),
      ]);
      dialog.body.append(app.buildElement('p', { className: 'sort-table-text', text: filled('sortTableQuestion', words) }), group);
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
