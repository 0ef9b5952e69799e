// The sheet tab menu: which entries a sheet offers, and running them.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Entries unavailable for a sheet, from plain facts about the workbook.
  function disabledSheetActions({ locked, index, count, visibleCount, hidden, hiddenCount }) {
    if (locked) return ['new', 'copy', 'duplicate', 'rename', 'moveOrCopy', 'moveLeft', 'moveRight', 'tabColor', 'clearTabColor', 'hide', 'unhide', 'delete'];
    const disabled = [];
    if (index === 0) disabled.push('moveLeft');
    if (index === count - 1) disabled.push('moveRight');
    if (visibleCount <= 1) disabled.push('hide');
    if (hiddenCount === 0) disabled.push('unhide');
    if (count <= 1 || (!hidden && visibleCount <= 1)) disabled.push('delete');
    return disabled;
  }

  parts.push(function installSheetTabMenu(app) {
    const state = app.state;
    const doc = app.document;
    let targetId = '';

    app.disabledSheetActions = disabledSheetActions;

    const ACTIONS = {
      new: () => app.addSheet(),
      copy: (id) => app.sheetCopyToEnd(id),
      duplicate: (id) => app.duplicateSheet(id),
      rename: (id) => app.beginSheetTabRename(id),
      moveOrCopy: (id) => app.showSheetMoveCopy(id),
      moveLeft: (id) => app.sheetMoveStep(id, -1),
      moveRight: (id) => app.sheetMoveStep(id, 1),
      tabColor: (id) => app.showSheetTabColorPicker(id),
      clearTabColor: (id) => app.setSheetTabColor(id, ''),
      hide: (id) => app.sheetSetHidden(id, true),
      unhide: () => app.showSheetUnhide(),
      protect: (id) => app.toggleProtect(id),
      delete: (id) => app.deleteSheet(id),
    };

    function prepare(menu, sheet) {
      const sheets = state.workbook.sheets;
      const disabled = new Set(disabledSheetActions({
        locked: state.workbook.properties.protectStructure === true,
        index: sheets.indexOf(sheet),
        count: sheets.length,
        visibleCount: sheets.filter((entry) => !entry.hidden).length,
        hidden: sheet.hidden === true,
        hiddenCount: sheets.filter((entry) => entry.hidden).length,
      }));
      for (const item of menu.querySelectorAll('[data-sheet-action]')) item.disabled = disabled.has(item.dataset.sheetAction);
      const protect = menu.querySelector('[data-sheet-action="protect"] [data-i18n]');
      if (protect) {
        const key = sheet.protected ? 'sheetUnprotect' : 'sheetProtect';
        protect.setAttribute('data-i18n', key);
        protect.textContent = app.t(key);
      }
    }

    app.openSheetTabMenu = function (id, x, y, focusFirst = false) {
      const menu = doc.getElementById('sheetContextMenu');
      const sheet = state.workbook.sheetById(id);
      if (!menu || !sheet) return false;
      targetId = id;
      prepare(menu, sheet);
      app.showContext(menu, x, y, { focusFirst, returnFocus: app.sheetTabElement(id) });
      return true;
    };

    app.runSheetTabAction = function (action, id = targetId) {
      const run = ACTIONS[action];
      if (!run || !state.workbook.sheetById(id)) return false;
      run(id);
      return true;
    };

    app.bindSheetTabMenu = function () {
      const menu = doc.getElementById('sheetContextMenu');
      if (!menu) return;
      menu.addEventListener('click', (event) => {
        const item = event.target.closest('[data-sheet-action]');
        if (!item || !menu.contains(item) || item.disabled) return;
        app.hideMenus();
        app.runSheetTabAction(item.dataset.sheetAction);
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
