// The editor's context menus and drop-downs on the UI runtime: the cell and
// heading menus at the pointer, the Borders drop-down under its button, and
// closing them all. The commands behind the items belong to their features,
// reached through app.optional:
//   prepareGridContextMenu(event), runGridContextAction(action)
//   prepareHeaderContextMenu(kind, event), runHeaderContextAction(action, kind)   kind "row" or "col"
//   applyBorderPreset(preset), openMoreBordersDialog()
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const OPEN_MENUS = '.context-menu:not(.hidden), .file-popup:not(.hidden), .vemra-ui-popover:not(.hidden)';
  const MENU_MARGIN = 4;
  // A menu item names the editor function its feature defines; without it the item is disabled.
  const NEEDS = 'data-needs';
  const PENDING = 'data-pending-feature';

  parts.push(function installFloatingMenus(app) {
    const state = app.state;
    const doc = app.document;
    const ui = () => app.root.VemraUI;

    // A text of the interface language: the editor's table, then the suite catalog, then English.
    app.runtimeText = function (key, fallback) {
      const own = typeof app.t === 'function' ? app.t(key) : '';
      if (typeof own === 'string' && own && own !== key) return own;
      const catalog = app.root.VemraSuitexI18n;
      const suite = catalog && catalog.has(key) ? catalog.t(key, state.language) : '';
      return suite || fallback;
    };

    app.hideMenus = function () {
      const runtime = ui();
      for (const menu of doc.querySelectorAll(OPEN_MENUS)) {
        if (runtime && menu.classList.contains('vemra-ui-popover')) runtime.closePopover(menu, { restoreFocus: false });
        else if (runtime && menu.classList.contains('vemra-ui-floating')) runtime.closeFloating(menu, { restoreFocus: false });
        else menu.classList.add('hidden');
      }
    };

    // Items whose feature has not landed are shown disabled, as unwired ribbon
    // controls are; the check runs at every opening, so a landed feature enables them.
    function markPendingItems(menu) {
      for (const item of menu.querySelectorAll(`[${NEEDS}]`)) {
        const pending = typeof app[item.getAttribute(NEEDS)] !== 'function';
        if (pending) {
          item.disabled = true;
          item.setAttribute(PENDING, 'true');
          item.setAttribute('aria-disabled', 'true');
        } else if (item.hasAttribute(PENDING)) {
          item.disabled = false;
          item.removeAttribute(PENDING);
          item.removeAttribute('aria-disabled');
        }
      }
    }

    // Opens a menu at a window point; from the keyboard its first item takes the focus,
    // from the pointer the menu itself, so that arrows and Escape reach it.
    app.showContext = function (menu, x, y, { focusFirst = false, returnFocus } = {}) {
      const runtime = ui();
      if (!menu || !runtime) return null;
      if (menu.closest('.ribbon-panel')) doc.body.appendChild(menu);
      app.hideMenus();
      markPendingItems(menu);
      const placed = runtime.openContextMenu(menu, { x, y, margin: MENU_MARGIN, focusFirst, returnFocus });
      if (!focusFirst) setTimeout(() => menu.focus({ preventScroll: true }), 0);
      return placed;
    };

    function isOpen(menu) {
      return Boolean(menu) && !menu.classList.contains('hidden');
    }

    function openAtPointer(menu, event, prepare) {
      event.preventDefault();
      prepare();
      app.showContext(menu, event.clientX, event.clientY);
    }

    function bindItems(menu, attribute, run) {
      menu.addEventListener('click', (event) => {
        const item = event.target.closest(`[${attribute}]`);
        if (!item || !menu.contains(item) || item.disabled) return;
        app.hideMenus();
        run(item.getAttribute(attribute));
      });
    }

    function bindGridMenu() {
      const canvas = doc.getElementById('gridCanvas');
      const menu = doc.getElementById('gridContextMenu');
      if (!canvas || !menu) return;
      canvas.addEventListener('contextmenu', (event) => openAtPointer(menu, event, () => app.optional('prepareGridContextMenu', event)));
      bindItems(menu, 'data-context-action', (action) => app.optional('runGridContextAction', action));
    }

    function bindHeaderMenu() {
      const menu = doc.getElementById('headerContextMenu');
      if (!menu) return;
      for (const [id, kind] of [['columnHeaderCanvas', 'col'], ['rowHeaderCanvas', 'row']]) {
        const canvas = doc.getElementById(id);
        if (!canvas) continue;
        canvas.addEventListener('contextmenu', (event) =>
          openAtPointer(menu, event, () => {
            state.headerContextKind = kind;
            app.optional('prepareHeaderContextMenu', kind, event);
          }),
        );
      }
      bindItems(menu, 'data-header-action', (action) => app.optional('runHeaderContextAction', action, state.headerContextKind));
    }

    function bindBordersMenu() {
      const button = doc.getElementById('bordersButton');
      const menu = doc.getElementById('bordersMenu');
      if (!button || !menu) return;
      button.addEventListener('click', (event) => {
        const runtime = ui();
        if (!runtime) return;
        if (isOpen(menu)) {
          runtime.closePopover(menu, { restoreFocus: false });
          return;
        }
        app.hideMenus();
        // A click from the keyboard (no pointer detail) puts the focus on the first preset.
        runtime.openPopover(menu, { anchor: button, placement: 'bottom-start', gap: 5, margin: 8, focusFirst: event.detail === 0 });
      });
      bindItems(menu, 'data-border-action', (preset) => app.optional('applyBorderPreset', preset));
      const more = doc.getElementById('bordersMenuMore');
      if (more) more.addEventListener('click', () => {
        app.hideMenus();
        app.optional('openMoreBordersDialog');
      });
    }

    // A press outside every open menu (and outside the control whose menu is open) closes them.
    function closeOnOutsidePress(event) {
      if (!doc.querySelector(OPEN_MENUS)) return;
      const target = event.target;
      if (target.closest && target.closest('.context-menu, .file-popup, .vemra-ui-popover, [aria-expanded="true"]')) return;
      app.hideMenus();
    }

    let bound = false;
    app.bindMenusAndPickers = function () {
      if (bound) return;
      bound = true;
      bindGridMenu();
      bindHeaderMenu();
      bindBordersMenu();
      doc.addEventListener('pointerdown', closeOnOutsidePress, true);
      app.optional('bindColorControls');
      app.optional('bindFontBox');
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
