// The sheet tab strip: one tab per visible sheet, switching sheets, grouping
// sheets with Ctrl and Shift, and the group indicator after the strip.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TAB_COLOR = /^#[0-9a-f]{6}$/i;
  const GROUP_TEXTS = Object.freeze({
    en: { label: 'Grouped', tip: 'Ctrl/Shift to select sheets; plain click to ungroup. Cell entry and formatting apply to selected sheets.' },
    hr: { label: 'Grupirano', tip: 'Ctrl/Shift za odabir listova; običan klik za razgrupiranje. Unos i oblikovanje ćelija primjenjuju se na odabrane listove.' },
    sl: { label: 'Združeno', tip: 'Ctrl/Shift za izbiro listov; navaden klik za razdružitev. Vnos in oblikovanje celic veljata za izbrane liste.' },
  });

  // The group after a tab click, from plain values: which sheets, which anchor,
  // and whether the clicked sheet becomes active (keeping the group).
  function groupAfterClick({ visibleIds, groupIds, anchorId, activeId, clickedId, shift, ctrl }) {
    if (!shift && !ctrl) return { group: [clickedId], anchorId: clickedId, activate: true, keepGroup: false };
    let group = new Set(groupIds);
    let anchor = anchorId;
    if (shift) {
      const from = visibleIds.indexOf(visibleIds.includes(anchorId) ? anchorId : activeId);
      const to = visibleIds.indexOf(clickedId);
      group = new Set(visibleIds.slice(Math.min(from, to), Math.max(from, to) + 1));
    } else {
      if (group.size === 0) group.add(activeId);
      if (group.has(clickedId) && clickedId !== activeId) group.delete(clickedId);
      else group.add(clickedId);
      anchor = clickedId;
    }
    const activate = group.size === 0 || !group.has(activeId);
    return { group: [...group], anchorId: anchor, activate, keepGroup: true };
  }

  parts.push(function installSheetTabs(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);

    const visibleSheets = () => state.workbook.sheets.filter((sheet) => !sheet.hidden);
    const isGrouped = () => state.groupedSheetIds.size >= 2;

    app.groupAfterClick = groupAfterClick;

    // The group keeps no hidden sheet and always holds the active one.
    function settleGroup() {
      const active = state.workbook.activeSheet();
      const kept = new Set();
      for (const sheet of state.workbook.sheets) {
        if (!sheet.hidden && state.groupedSheetIds.has(sheet.id)) kept.add(sheet.id);
      }
      if (active) kept.add(active.id);
      state.groupedSheetIds = kept;
    }

    app.resetSheetGroup = function (sheetId) {
      state.groupedSheetIds = new Set(sheetId ? [sheetId] : []);
      state.groupSheetAnchorId = sheetId || null;
    };

    app.switchSheet = function (id, keepGroup = false) {
      const sheet = state.workbook.sheetById(id);
      const active = state.workbook.activeSheet();
      if (!sheet || sheet.hidden || sheet === active) return false;
      for (const name of ['cancelInkStroke', 'hideValidationNotice', 'closePivotDialog', 'closeChartStyleMenu', 'closeGradientPanel']) app.optional(name);
      if (state.editing) app.optional('finishEdit', true);
      app.optional('finishTextFrameEdit');
      app.captureSheetView();
      state.workbook.activateSheet(sheet.id);
      state.activeChartId = null;
      state.activeObjectId = null;
      state.selectedObjectIds = new Set();
      app.optional('closeFilterPanel');
      // Values stay computed across sheets: a switch only paints.
      app.refreshFilteredRows(sheet);
      app.rebuildOffsets();
      app.restoreSheetView(sheet.id);
      if (!keepGroup) app.resetSheetGroup(sheet.id);
      app.renderSheetTabs();
      app.syncViewControls();
      app.scheduleRender();
      return true;
    };

    app.selectSheetTab = function (id, event = {}) {
      const sheet = state.workbook.sheetById(id);
      if (!sheet || sheet.hidden) return false;
      const result = groupAfterClick({
        visibleIds: visibleSheets().map((entry) => entry.id),
        groupIds: [...state.groupedSheetIds],
        anchorId: state.groupSheetAnchorId,
        activeId: state.workbook.activeSheet().id,
        clickedId: id,
        shift: Boolean(event.shiftKey),
        ctrl: Boolean(event.ctrlKey || event.metaKey),
      });
      state.groupedSheetIds = new Set(result.group);
      state.groupSheetAnchorId = result.anchorId;
      if (result.activate) app.switchSheet(id, result.keepGroup);
      app.renderSheetTabs();
      return true;
    };

    // A tab's element stays while its sheet does, so that a double-click spans a re-render.
    function tabFor(sheet, active, existing) {
      const tab = existing || doc.createElement('button');
      const grouped = isGrouped() && state.groupedSheetIds.has(sheet.id);
      tab.type = 'button';
      tab.className = 'sheet-tab';
      tab.style.removeProperty('--sheet-tab-color');
      tab.classList.toggle('active', sheet === active);
      tab.classList.toggle('sheet-grouped', grouped);
      tab.setAttribute('role', 'tab');
      tab.setAttribute('aria-selected', String(sheet === active));
      tab.setAttribute('aria-pressed', String(state.groupedSheetIds.has(sheet.id)));
      tab.dataset.sheetId = sheet.id;
      tab.textContent = sheet.name;
      tab.title = sheet.name;
      tab.tabIndex = sheet === active ? 0 : -1;
      if (TAB_COLOR.test(sheet.tabColor || '')) {
        tab.classList.add('has-tab-color');
        tab.style.setProperty('--sheet-tab-color', sheet.tabColor);
      }
      return tab;
    }

    function renderGroupIndicator() {
      const indicator = byId('sheetGroupIndicator');
      if (!indicator) return;
      const texts = GROUP_TEXTS[state.language] || GROUP_TEXTS.en;
      indicator.classList.toggle('hidden', !isGrouped());
      indicator.textContent = `${texts.label}: ${state.groupedSheetIds.size}`;
      indicator.title = texts.tip;
    }

    app.renderSheetTabs = function () {
      const strip = byId('sheetTabs');
      settleGroup();
      if (strip) {
        const active = state.workbook.activeSheet();
        const existing = new Map([...strip.querySelectorAll('.sheet-tab')].map((tab) => [tab.dataset.sheetId, tab]));
        const tabs = visibleSheets().map((sheet) => tabFor(sheet, active, existing.get(sheet.id)));
        const children = [...strip.children];
        if (children.length !== tabs.length || tabs.some((tab, index) => children[index] !== tab)) strip.replaceChildren(...tabs);
        strip.classList.toggle('grouped', isGrouped());
        const current = strip.querySelector('.sheet-tab.active');
        if (current && typeof current.scrollIntoView === 'function') current.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      }
      renderGroupIndicator();
      app.optional('updateProtectSheetButton');
      app.optional('syncViewControls');
    };

    app.sheetTabElement = function (id) {
      const strip = byId('sheetTabs');
      if (!strip) return null;
      return [...strip.querySelectorAll('.sheet-tab')].find((tab) => tab.dataset.sheetId === id) || null;
    };

    app.showFirstSheet = function () {
      const first = visibleSheets()[0];
      if (!first) return;
      if (!app.switchSheet(first.id)) app.selectSheetTab(first.id);
      const strip = byId('sheetTabs');
      if (strip) strip.scrollLeft = 0;
    };

    app.defineSmokeMembers({
      sheetTabsState() {
        const strip = byId('sheetTabs');
        return app.smokeCopy({
          groupedSheetIds: [...state.groupedSheetIds],
          activeSheetId: state.workbook.activeSheet().id,
          sheets: state.workbook.sheets.map((sheet) => ({ id: sheet.id, name: sheet.name, hidden: sheet.hidden === true })),
          tabIds: strip ? [...strip.querySelectorAll('.sheet-tab')].map((tab) => tab.dataset.sheetId) : [],
        });
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
