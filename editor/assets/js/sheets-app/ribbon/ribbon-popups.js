// Ribbon drop-downs opened by the editor: placed under their button (above
// it when the window is too short), one open at a time.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EDGE = 8;
  const POPUP_LAYER = '2600';
  const RIBBON_GAP = 4;
  const SIMPLE_GAP = 5;
  const UNMEASURED = { width: 180, height: 90 };
  const MENU_SCOPES = '.ribbon-panel, .ribbon-tabs, .zep-ribbon-overflow-menu';
  const OPEN_DROPDOWNS = '.context-menu:not(.hidden), .file-popup:not(.hidden), .vemra-ui-popover:not(.hidden)';
  // Buttons whose menu is not named by aria-controls.
  const MENU_OF_BUTTON = Object.freeze({
    pasteButton: 'pasteOptionsMenu',
    conditionalFormattingButton: 'conditionalFormattingMenu',
    clearContentsButton: 'clearMenu',
    sortFilterHomeButton: 'sortFilterMenu',
    bordersButton: 'bordersMenu',
    changeCaseButton: 'changeCaseMenu',
    fileExportButton: 'fileExportMenu',
  });

  // Where a drop-down of the given size goes beside its anchor, in window pixels.
  function dropdownPosition(anchor, size, view, gap) {
    const left = Math.max(EDGE, Math.min(anchor.left, view.width - size.width - EDGE));
    let top = anchor.bottom + gap;
    if (top + size.height > view.height - EDGE) top = Math.max(EDGE, anchor.top - size.height - gap);
    return { left, top };
  }

  parts.push(function installRibbonPopups(app) {
    const doc = app.document;
    const view = () => ({ width: app.root.innerWidth, height: app.root.innerHeight });

    app.dropdownPosition = dropdownPosition;

    function escapePanel(menu) {
      if (menu.closest('.ribbon-panel')) doc.body.appendChild(menu);
    }

    function magnification(menu) {
      const zoom = Number.parseFloat(app.root.getComputedStyle(menu).zoom);
      return Math.max(0.1, Number.isFinite(zoom) && zoom > 0 ? zoom : 1);
    }

    function setExpanded(button, open) {
      if (button) button.setAttribute('aria-expanded', String(open));
    }

    app.toggleRibbonPopup = function (menu, anchor) {
      if (!menu) return false;
      escapePanel(menu);
      const wasOpen = !menu.classList.contains('hidden');
      app.hideMenus();
      for (const control of doc.querySelectorAll('[aria-expanded="true"]')) if (control !== anchor) setExpanded(control, false);
      if (wasOpen) {
        setExpanded(anchor, false);
        return false;
      }
      menu.style.position = 'fixed';
      menu.style.zIndex = POPUP_LAYER;
      menu.style.visibility = 'hidden';
      menu.classList.remove('hidden');
      setExpanded(anchor, true);
      app.root.requestAnimationFrame(() => {
        const rect = menu.getBoundingClientRect();
        const point = dropdownPosition(anchor.getBoundingClientRect(), { width: rect.width, height: rect.height }, view(), RIBBON_GAP);
        const scale = magnification(menu);
        menu.style.left = `${Math.round(point.left / scale)}px`;
        menu.style.top = `${Math.round(point.top / scale)}px`;
        menu.style.visibility = 'visible';
      });
      return true;
    };

    app.toggleSimplePopup = function (button, menu) {
      if (!menu) return false;
      const opening = menu.classList.contains('hidden');
      app.hideMenus();
      if (!opening) {
        setExpanded(button, false);
        return false;
      }
      doc.body.appendChild(menu);
      menu.style.position = 'fixed';
      menu.style.zIndex = POPUP_LAYER;
      menu.style.zoom = '1';
      menu.classList.remove('hidden');
      const rect = menu.getBoundingClientRect();
      const size = { width: rect.width || UNMEASURED.width, height: rect.height || UNMEASURED.height };
      const point = dropdownPosition(button.getBoundingClientRect(), size, view(), SIMPLE_GAP);
      menu.style.left = `${point.left}px`;
      menu.style.top = `${point.top}px`;
      setExpanded(button, true);
      return true;
    };

    function ownMenuOf(button) {
      const named = button.getAttribute('aria-controls') || MENU_OF_BUTTON[button.id];
      if (named && doc.getElementById(named)) return doc.getElementById(named);
      const wrap = button.closest('.file-menu-wrap');
      return wrap ? wrap.querySelector('.file-popup, .context-menu') : null;
    }

    // Before a ribbon button's own handler: every other open drop-down closes, and
    // no other control stays marked expanded (a press outside may have hidden its menu already).
    function closeOtherMenus(event) {
      const button = event.target.closest && event.target.closest('button');
      if (!button || !button.closest(MENU_SCOPES)) return;
      if (button.closest('.file-popup, .context-menu, .vemra-ui-popover')) return;
      const own = ownMenuOf(button);
      const others = Array.from(doc.querySelectorAll(OPEN_DROPDOWNS)).filter((menu) => menu !== own);
      const runtime = app.root.VemraUI;
      for (const menu of others) {
        if (runtime && menu.classList.contains('vemra-ui-popover')) runtime.closePopover(menu, { restoreFocus: false });
        else menu.classList.add('hidden');
      }
      for (const control of doc.querySelectorAll('[aria-expanded="true"]')) {
        if (control !== button && control.closest(MENU_SCOPES)) setExpanded(control, false);
      }
    }

    let bound = false;
    app.bindExclusiveMenus = function () {
      const shell = doc.getElementById('sheetsApp');
      if (bound || !shell) return;
      bound = true;
      shell.addEventListener('click', closeOtherMenus, true);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
