// UI runtime part: the ribbon's tab list (roles, ids, keyboard) and the
// controller of contextual tabs that come and go with the selection.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { oncePer } = parts.dom;

  const TAB_SELECTOR = '[role="tab"], .ribbon-tab';
  const PANEL_SELECTOR = '.ribbon-panel, [role="tabpanel"]';
  const CONTEXTUAL_CLASSES = ['contextual-ribbon-tab', 'contextual-tab', 'contextual-ribbon-panel', 'contextual-panel'];
  const CONTEXTUAL_HIDDEN = 'contextual-hidden';

  // A tab key safe inside an id.
  function safeKey(key) {
    const cleaned = String(key || '').toLowerCase().replace(/[^a-z0-9_-]+/g, '-').replace(/^-+|-+$/g, '');
    return cleaned || 'tab';
  }

  const tabKey = (tab) => tab.getAttribute('data-tab') || '';
  const panelKey = (panel) => panel.getAttribute('data-panel') || '';

  function isUsableTab(tab) {
    return !(
      tab.hidden ||
      tab.classList.contains('hidden') ||
      tab.classList.contains(CONTEXTUAL_HIDDEN) ||
      tab.disabled ||
      tab.getAttribute('aria-hidden') === 'true'
    );
  }

  function panelsOf(tablist) {
    const doc = tablist.ownerDocument;
    const scope = tablist.parentElement || doc;
    return Array.from(scope.querySelectorAll(PANEL_SELECTOR));
  }

  const bindRibbonTabs = oncePer((tablist, options, forget) => {
    const doc = tablist.ownerDocument;
    const tabs = () => Array.from(tablist.querySelectorAll(TAB_SELECTOR));
    const panelFor = (tab) => panelsOf(tablist).find((panel) => panelKey(panel) === tabKey(tab)) || null;
    let lastFocusedTab = null;

    function label() {
      tablist.setAttribute('role', 'tablist');
      if (!tablist.hasAttribute('aria-label') && !tablist.hasAttribute('aria-labelledby')) tablist.setAttribute('aria-label', 'Ribbon tabs');
      tabs().forEach((tab, index) => {
        const key = safeKey(tabKey(tab));
        tab.setAttribute('role', 'tab');
        if (!tab.id) tab.id = `vemra-ribbon-tab-${key}-${index + 1}`;
        const panel = panelFor(tab);
        if (!panel) return;
        panel.setAttribute('role', 'tabpanel');
        if (!panel.id) panel.id = `vemra-ribbon-panel-${key}-${index + 1}`;
        panel.setAttribute('aria-labelledby', tab.id);
        panel.tabIndex = -1;
        tab.setAttribute('aria-controls', panel.id);
      });
    }

    function activeTab(usable) {
      return (
        usable.find((tab) => tab.classList.contains('active')) ||
        usable.find((tab) => tab.getAttribute('aria-selected') === 'true') ||
        usable[0] ||
        null
      );
    }

    function sync() {
      const all = tabs();
      const usable = all.filter(isUsableTab);
      const active = activeTab(usable);
      for (const tab of all) {
        const on = tab === active;
        tab.setAttribute('aria-hidden', String(!usable.includes(tab)));
        tab.setAttribute('aria-selected', String(on));
        tab.tabIndex = on ? 0 : -1;
        const panel = panelFor(tab);
        if (panel) {
          const shown = on && panel.classList.contains('active') && !panel.hidden && !panel.classList.contains('hidden');
          panel.setAttribute('aria-hidden', String(!shown));
        }
      }
      const focused = doc.activeElement;
      const lostFocus = focused === doc.body && lastFocusedTab && !isUsableTab(lastFocusedTab);
      const onUnusable = focused && all.includes(focused) && !isUsableTab(focused);
      if (active && (lostFocus || onUnusable)) active.focus({ preventScroll: true });
      lastFocusedTab = all.includes(doc.activeElement) ? doc.activeElement : lastFocusedTab;
      return active;
    }

    function moveTo(tab) {
      if (!tab) return;
      tab.focus({ preventScroll: true });
      tab.click();
    }

    function onKeyDown(event) {
      const tab = event.target.closest(TAB_SELECTOR);
      if (!tab || !tablist.contains(tab)) return;
      const usable = tabs().filter(isUsableTab);
      if (!usable.length) return;
      const index = usable.indexOf(tab);
      const step = (delta) => usable[(((index < 0 ? 0 : index) + delta) % usable.length + usable.length) % usable.length];
      let target = null;
      if (event.key === 'ArrowRight' || (event.ctrlKey && event.key === 'PageDown')) target = step(1);
      else if (event.key === 'ArrowLeft' || (event.ctrlKey && event.key === 'PageUp')) target = step(-1);
      else if (event.key === 'Home') target = usable[0];
      else if (event.key === 'End') target = usable[usable.length - 1];
      else if (event.key === 'Enter' || event.key === ' ') target = tab;
      else return;
      event.preventDefault();
      moveTo(target);
    }

    // After the click's own handlers, which activate the tab.
    function onClick(event) {
      if (!event.target.closest(TAB_SELECTOR)) return;
      setTimeout(sync, 0);
    }

    function onFocusIn(event) {
      const tab = event.target.closest(TAB_SELECTOR);
      if (tab) lastFocusedTab = tab;
    }

    label();
    sync();
    tablist.addEventListener('keydown', onKeyDown);
    tablist.addEventListener('click', onClick);
    tablist.addEventListener('focusin', onFocusIn);
    return {
      sync,
      destroy() {
        tablist.removeEventListener('keydown', onKeyDown);
        tablist.removeEventListener('click', onClick);
        tablist.removeEventListener('focusin', onFocusIn);
        forget();
      },
    };
  });

  function isContextual(node) {
    return CONTEXTUAL_CLASSES.some((name) => node.classList.contains(name)) || node.hasAttribute('data-contextual');
  }

  function createContextualRibbonController(options = {}) {
    const rootNode = options.root || root.document;
    const tabSelector = options.tabSelector || '.ribbon-tab';
    const panelSelector = options.panelSelector || '.ribbon-panel';
    const fallbackTab = options.fallbackTab || 'home';
    const keyOfTab = options.tabKey || tabKey;
    const keyOfPanel = options.panelKey || panelKey;
    const doc = rootNode.ownerDocument || rootNode;

    const allTabs = () => Array.from(rootNode.querySelectorAll(tabSelector));
    const allPanels = () => Array.from(rootNode.querySelectorAll(panelSelector));
    const contextualTabs = () => allTabs().filter(isContextual);

    function resync() {
      const list = allTabs()[0] && allTabs()[0].closest('[role="tablist"], .ribbon-tabs');
      if (list) bindRibbonTabs(list).sync();
    }

    function activeKey() {
      const tab = allTabs().find((node) => node.classList.contains('active'));
      return tab ? keyOfTab(tab) : '';
    }

    function setActive(key) {
      if (typeof options.activate === 'function') options.activate(key);
      else {
        for (const tab of allTabs()) tab.classList.toggle('active', keyOfTab(tab) === key);
        for (const panel of allPanels()) panel.classList.toggle('active', keyOfPanel(panel) === key);
      }
      resync();
    }

    function setVisible(key, visible) {
      const nodes = allTabs().filter((tab) => keyOfTab(tab) === key).concat(allPanels().filter((panel) => keyOfPanel(panel) === key));
      for (const node of nodes) {
        if (!isContextual(node)) continue;
        node.classList.toggle(CONTEXTUAL_HIDDEN, !visible);
        node.classList.remove('hidden');
        node.setAttribute('aria-hidden', String(!visible));
      }
      resync();
    }

    function sync(map = {}, { activate, fallbackTab: fallback = fallbackTab } = {}) {
      const shown = (key) => Boolean(map && Object.prototype.hasOwnProperty.call(map, key) && map[key]);
      const focused = doc.activeElement;
      for (const tab of contextualTabs()) setVisible(keyOfTab(tab), shown(keyOfTab(tab)));
      const current = allTabs().find((tab) => tab.classList.contains('active'));
      if (current && isContextual(current) && !shown(keyOfTab(current))) {
        setActive(fallback);
        if (focused && allTabs().includes(focused) && !isUsableTab(focused)) {
          const active = allTabs().find((tab) => tab.classList.contains('active'));
          if (active) active.focus({ preventScroll: true });
        }
      }
      if (activate && shown(activate)) setActive(activate);
      return { active: activeKey(), visible: contextualTabs().filter(isUsableTab).map(keyOfTab) };
    }

    return Object.freeze({ sync, setVisible, setActive, activeKey, hideAll: () => sync({}) });
  }

  parts.ribbonTabs = Object.freeze({ bindRibbonTabs, createContextualRibbonController, safeRibbonTabKey: safeKey });
})(typeof globalThis !== 'undefined' ? globalThis : this);
