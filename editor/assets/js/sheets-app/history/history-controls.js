// Undo and redo from the ribbon's History groups (every copy, found by its
// command attribute) and their context menu (the History pop-over); the keys
// are in the grid's key table.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const COMMAND_SELECTOR = '[data-vemra-command="undo"], [data-vemra-command="redo"]';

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

    let bound = false;
    app.bindHistoryControls = function () {
      if (bound) return;
      bound = true;
      doc.addEventListener('click', onClick);
      doc.addEventListener('contextmenu', onContextMenu);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
