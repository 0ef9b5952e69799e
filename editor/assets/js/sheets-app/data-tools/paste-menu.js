// The clipboard's entries: Cut, Copy and the Paste drop-down of the ribbon,
// the Paste Special menu (under its button, at the pointer, or at the active
// cell from the keyboard), and the automation hook's clipboard members.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installPasteMenu(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);

    function menuPoint(anchor) {
      if (anchor && typeof anchor.clientX === 'number' && (anchor.clientX || anchor.clientY)) return { x: anchor.clientX, y: anchor.clientY };
      const target = anchor && anchor.currentTarget && anchor.currentTarget.getBoundingClientRect ? anchor.currentTarget : null;
      if (target) {
        const box = target.getBoundingClientRect();
        return { x: box.left, y: box.bottom };
      }
      const grid = byId('gridCanvas');
      const box = grid.getBoundingClientRect();
      const rect = app.cellRect(state.activeCell.row, state.activeCell.col);
      return { x: box.left + Math.max(0, rect.x), y: box.top + Math.max(0, rect.y + rect.height) };
    }

    app.showPasteSpecialMenu = function (anchor = null) {
      const menu = byId('pasteSpecialMenu');
      if (!menu) return null;
      const point = menuPoint(anchor);
      return app.showContext(menu, point.x, point.y, { focusFirst: !anchor || anchor.detail === 0, returnFocus: byId('gridCanvas') });
    };

    function bindModeMenu(menu) {
      if (!menu) return;
      menu.addEventListener('click', (event) => {
        const item = event.target.closest('[data-paste-mode]');
        if (!item || !menu.contains(item)) return;
        app.hideMenus();
        app.pasteSelection(item.getAttribute('data-paste-mode'));
      });
    }

    let bound = false;
    app.bindClipboardCommands = function () {
      if (bound) return;
      bound = true;
      app.wireControl('cutButton', 'click', () => app.copySelection(true));
      app.wireControl('copyButton', 'click', () => app.copySelection(false));
      app.wireControl('pasteButton', 'click', (event, button) => app.toggleRibbonPopup(byId('pasteOptionsMenu'), button));
      bindModeMenu(byId('pasteOptionsMenu'));
      bindModeMenu(byId('pasteSpecialMenu'));
    };

    app.defineSmokeMembers({
      copyClipboard: (cut) => app.copySelection(cut === true),
      pasteClipboard: (mode) => app.pasteSelection(typeof mode === 'string' ? mode : 'all'),
      pasteInternalClipboard: (mode) => (state.lastCopy ? app.pasteClipboardText(state.lastCopy.text, typeof mode === 'string' ? mode : 'all') : false),
      lastCopyState: () => app.smokeCopy(state.lastCopy),
      moveCells: (source, target) => app.moveSelectionRange(source, target),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
