// Ribbon tabs: switching by name, the contextual tab that follows the
// selection, and the History group copied to the front of every panel.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const HOME = 'home';
  const DRAW = 'draw';
  const NO_HISTORY_COPY = new Set(['file', 'home']);
  const HISTORY_COPY_MARK = 'data-history-copy';

  // The one contextual tab the state asks for, by priority: chart, picture, object, table.
  function contextualKind({ activeChart, selectedObjects, inTable }) {
    if (activeChart) return 'chart';
    const objects = selectedObjects || [];
    if (objects.length === 1 && objects[0] && objects[0].type === 'image') return 'picture';
    if (objects.length > 0) return 'object';
    return inTable ? 'table' : '';
  }

  parts.push(function installRibbonTabSwitching(app) {
    const state = app.state;
    const doc = app.document;
    const ui = () => app.root.VemraUI;
    const tabsOf = () => Array.from(doc.querySelectorAll('.ribbon-tabs .ribbon-tab[data-tab]'));
    const panelsOf = () => Array.from(doc.querySelectorAll('.ribbon-panel[data-panel]'));

    app.contextualKind = contextualKind;

    function syncTabList() {
      const list = doc.querySelector('.ribbon-tabs');
      const runtime = ui();
      if (list && runtime) runtime.bindRibbonTabs(list).sync();
    }

    app.activateSheetsRibbonTab = function (name = HOME) {
      const tabs = tabsOf();
      if (!tabs.some((tab) => tab.dataset.tab === name)) return false;
      if (name !== DRAW && state.inkTool && state.inkTool !== 'select') app.optional('setInkTool', 'select');
      for (const tab of tabs) tab.classList.toggle('active', tab.dataset.tab === name);
      for (const panel of panelsOf()) panel.classList.toggle('active', panel.dataset.panel === name);
      syncTabList();
      // A strip narrower than its tabs (a long language at a large interface) keeps the active one in sight.
      const active = tabs.find((tab) => tab.dataset.tab === name);
      if (typeof active.scrollIntoView === 'function') active.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      return true;
    };

    function contextualController() {
      if (state.sheetsContextualRibbonController) return state.sheetsContextualRibbonController;
      const runtime = ui();
      const rootNode = doc.getElementById('sheetsApp');
      if (!runtime || !rootNode) return null;
      state.sheetsContextualRibbonController = runtime.createContextualRibbonController({
        root: rootNode,
        tabSelector: '.ribbon-tab[data-tab]',
        panelSelector: '.ribbon-panel[data-panel]',
        fallbackTab: HOME,
        activate: (key) => app.activateSheetsRibbonTab(key),
        tabKey: (tab) => tab.dataset.tab,
        panelKey: (panel) => panel.dataset.panel,
      });
      return state.sheetsContextualRibbonController;
    }

    function selectedObjects(sheet) {
      const ids = state.selectedObjectIds instanceof Set ? state.selectedObjectIds : new Set();
      return (sheet.objects || []).filter((object) => object && ids.has(object.id));
    }

    app.currentContextualKind = function () {
      const workbook = state.workbook;
      const sheet = workbook.activeSheet();
      const activeChart = Boolean(state.activeChartId) && (sheet.charts || []).some((chart) => chart && chart.id === state.activeChartId);
      const cell = state.activeCell;
      const inTable = typeof workbook.tableAt === 'function' && Boolean(workbook.tableAt(sheet, cell.row, cell.col));
      return contextualKind({ activeChart, selectedObjects: selectedObjects(sheet), inTable });
    };

    let shownKind = null;
    app.syncSheetsContextualTabs = function ({ activate = false } = {}) {
      const kind = app.currentContextualKind();
      const controller = contextualController();
      if (!controller) return kind;
      // A repaint with nothing changed leaves the tabs alone; their commands may still change (a lock, protection).
      if (kind !== shownKind || activate) {
        shownKind = kind;
        // The table's tab never activates by itself.
        controller.sync(kind ? { [kind]: true } : {}, { activate: activate && kind !== 'table' ? kind : '' });
      }
      app.syncContextualControls();
      return kind;
    };

    app.defineSmokeMembers({
      // Marks a chart active and objects selected, as pressing them would.
      selectFloating({ chartId = null, objectIds = [], activate = false } = {}) {
        state.activeChartId = chartId ? String(chartId) : null;
        state.selectedObjectIds = new Set((Array.isArray(objectIds) ? objectIds : []).map(String));
        return app.syncSheetsContextualTabs({ activate: Boolean(activate) });
      },
    });

    app.ensureHistoryGroupsOnAllRibbonPanels = function () {
      const source = doc.querySelector('.ribbon-panel[data-panel="home"] [data-vemra-ribbon-group="history"]');
      if (!source) return 0;
      let added = 0;
      for (const panel of panelsOf()) {
        if (NO_HISTORY_COPY.has(panel.dataset.panel)) continue;
        const first = panel.querySelector(':scope > .ribbon-group');
        if (first && first.getAttribute('data-vemra-ribbon-group') === 'history') continue;
        const copy = source.cloneNode(true);
        for (const node of [copy, ...copy.querySelectorAll('[id]')]) node.removeAttribute('id');
        copy.setAttribute('data-vemra-ribbon-group', 'history');
        copy.setAttribute(HISTORY_COPY_MARK, 'true');
        panel.insertBefore(copy, panel.firstChild);
        const runtime = ui();
        if (runtime) runtime.hydrate(copy);
        added += 1;
      }
      return added;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
