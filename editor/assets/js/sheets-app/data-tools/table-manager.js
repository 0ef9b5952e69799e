// Manage Tables: the active sheet's tables, searched by name, range or style,
// each with Go To, Edit, Reset exceptions and To Range.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MODAL = 'tableManagerModal';
  const SEPARATOR = ' · ';
  const SHOWN_EXCEPTIONS = 4;
  const STYLE_KEYS = Object.freeze({ green: 'styleGreen', blue: 'styleBlue', orange: 'styleOrange', gray: 'styleGray' });

  parts.push(function installTableManager(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const cellLabel = (row, col) => `${app.engines.formula.indexToColLetters(col)}${row + 1}`;

    const styleName = (table) => app.t(STYLE_KEYS[table.style] || STYLE_KEYS.green);
    const lower = (text) => String(text).toLocaleLowerCase(app.localeTag ? app.localeTag() : undefined);

    function matches(table, query) {
      if (!query) return true;
      const texts = [table.name, app.smartRangeLabel(table.range), table.style, styleName(table)];
      return texts.some((text) => lower(text).includes(query));
    }

    function ensureParts(body) {
      if (byId('tableManagerList')) return;
      const search = app.buildElement('input', {
        className: 'text-field',
        attributes: {
          type: 'search', id: 'tableManagerSearch', autocomplete: 'off',
          placeholder: app.t('searchTablePlaceholder'), 'data-i18n-placeholder': 'searchTablePlaceholder',
          'aria-label': app.t('searchTablesLabel'), 'data-i18n-aria-label': 'searchTablesLabel',
        },
      });
      search.addEventListener('input', () => app.renderTableManager());
      const counter = app.buildElement('p', { className: 'table-manager-count', attributes: { id: 'tableManagerCount', 'aria-live': 'polite' } });
      const list = app.buildElement('div', { className: 'table-manager-list', attributes: { id: 'tableManagerList', role: 'list' } });
      list.addEventListener('click', (event) => app.handleTableManagerClick(event));
      body.replaceChildren(search, counter, list);
    }

    const action = (key, name, table) =>
      app.buildElement('button', { className: 'dialog-button table-manager-action', text: app.t(key), attributes: { type: 'button', 'data-table-action': name, 'data-table-id': table.id } });

    function row(sheet, table) {
      const exceptions = state.workbook.calculatedColumnExceptionCells(sheet, table);
      const title = [app.buildElement('strong', { className: 'table-manager-name', text: table.name })];
      if (exceptions.length) {
        const cells = exceptions.slice(0, SHOWN_EXCEPTIONS).map((cell) => cellLabel(cell.row, cell.col)).join(', ');
        title.push(app.buildElement('span', { className: 'table-manager-exceptions', text: `${app.t('calculatedExceptions')}: ${exceptions.length}${SEPARATOR}${cells}` }));
      }
      const summary = [app.smartRangeLabel(table.range), styleName(table)];
      if (table.showFilter === false) summary.push(app.t('tableNoFilter'));
      const actions = [action('goTo', 'goTo', table), action('edit', 'edit', table)];
      if (exceptions.length) actions.push(action('resetExceptions', 'reset', table));
      actions.push(action('tableToRange', 'toRange', table));
      return app.buildElement('div', { className: 'table-manager-row', attributes: { role: 'listitem', 'data-table-id': table.id } }, [
        app.buildElement('div', { className: 'table-manager-title' }, title),
        app.buildElement('div', { className: 'table-manager-summary', text: summary.join(SEPARATOR) }),
        app.buildElement('div', { className: 'table-manager-actions' }, actions),
      ]);
    }

    app.renderTableManager = function () {
      const list = byId('tableManagerList');
      const modal = byId(MODAL);
      if (!list || !modal || modal.classList.contains('hidden')) return;
      const sheet = state.workbook.activeSheet();
      const tables = sheet.tables || [];
      const query = lower(byId('tableManagerSearch').value.trim());
      const shown = tables.filter((table) => matches(table, query));
      byId('tableManagerCount').textContent = [app.t('tableManagerShowing'), shown.length, app.t('tableManagerOf'), tables.length, app.t('tableManagerTables')].join(' ');
      if (!shown.length) {
        list.replaceChildren(app.buildElement('p', { className: 'table-manager-empty', text: app.t(tables.length ? 'tableManagerNoMatch' : 'tableManagerEmpty') }));
        return;
      }
      list.replaceChildren(...shown.map((table) => row(sheet, table)));
    };

    app.showTableManager = function () {
      const body = byId('tableManagerModalBody');
      if (!body) return false;
      ensureParts(body);
      byId('tableManagerSearch').value = '';
      app.openDataToolModal(MODAL);
      app.renderTableManager();
      byId('tableManagerSearch').focus();
      return true;
    };

    const closeManager = () => app.closeDataToolModal(MODAL);

    function resetExceptions(sheet, table) {
      if (!app.ensureEditable('editCells')) return;
      let cleared = 0;
      app.mutateWorkbook('Reset calculated column exceptions', () => {
        cleared = state.workbook.resetCalculatedColumnExceptions(sheet, table);
      });
      app.showToast(cleared ? `${app.t('resetExceptions')}: ${cleared}` : app.t('ready'));
    }

    app.handleTableManagerClick = function (event) {
      const button = event.target.closest('[data-table-action]');
      if (!button) return false;
      const sheet = state.workbook.activeSheet();
      const table = (sheet.tables || []).find((entry) => entry.id === button.dataset.tableId);
      if (!table) {
        app.renderTableManager();
        return false;
      }
      const name = button.dataset.tableAction;
      if (name === 'goTo') {
        closeManager();
        app.selectRange(table.range);
      } else if (name === 'edit') {
        closeManager();
        app.showTableDialog(table.id);
      } else if (name === 'reset') {
        resetExceptions(sheet, table);
      } else if (name === 'toRange') {
        app.convertActiveTableToRange(table.id);
      }
      app.renderTableManager();
      return true;
    };

    app.bindTableManager = function () {
      app.bindDataToolModal(MODAL, () => {});
      app.wireControl('tableManagerNew', 'click', () => {
        closeManager();
        app.showTableDialog(null);
      });
      app.wireControl('tableManagerDone', 'click', closeManager);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
