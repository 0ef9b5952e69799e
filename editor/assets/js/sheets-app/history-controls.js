// Undo and redo from the ribbon's History groups (every copy, found by its
// command attribute), their context menu (the History pop-over) and the keyboard.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const COMMAND_SELECTOR = '[data-vemra-command="undo"], [data-vemra-command="redo"]';
  const TEXT_ENTRY = 'input, textarea, select, [contenteditable=""], [contenteditable="true"]';

  // "undo", "redo" or "" for a key press.
  function historyKey(event) {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return '';
    const key = String(event.key || '').toLowerCase();
    if (key === 'z') return event.shiftKey ? 'redo' : 'undo';
    if (key === 'y' && !event.shiftKey) return 'redo';
    return '';
  }

  parts.push(function installHistoryControls(app) {
    const doc = app.document;

    function commandControl(target) {
      return target && typeof target.closest === 'function' ? target.closest(COMMAND_SELECTOR) : null;
    }

    function onClick(event) {
      const control = commandControl(event.target);
      if (!control || control.disabled) return;
      if (control.dataset.vemraCommand === 'undo') app.undo();
      else app.redo();
    }

    function onContextMenu(event) {
      const control = commandControl(event.target);
      if (!control) return;
      event.preventDefault();
      app.showUndoHistoryMenu(control);
    }

    // Text fields keep their own undo; a handler that took the key first wins.
    function onKeyDown(event) {
      const command = historyKey(event);
      if (!command || event.defaultPrevented) return;
      const target = event.target;
      if (target && typeof target.closest === 'function' && target.closest(TEXT_ENTRY)) return;
      event.preventDefault();
      app[command]();
    }

    let bound = false;
    app.bindHistoryControls = function () {
      if (bound) return;
      bound = true;
      doc.addEventListener('click', onClick);
      doc.addEventListener('contextmenu', onContextMenu);
      app.root.addEventListener('keydown', onKeyDown);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
