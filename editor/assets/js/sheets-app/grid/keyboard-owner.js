// Who has the keyboard: the one rule that every key listener of the page
// acting on the sheet asks. The grid owns the keyboard only while the grid
// canvas or the in-cell editor has the focus and nothing open claims it: a
// modal dialog (wherever the focus is), an open menu or list, or any field,
// panel, picker or surface that has the focus itself.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const GRID_ELEMENTS = new Set(['gridCanvas', 'cellEditor']);
  const RICH_TEXT = '[contenteditable=""], [contenteditable="true"]';
  // Menus and lists open over the grid take its keys even while it keeps the focus.
  const OPEN_MENUS = '.context-menu:not(.hidden), .vemra-ui-popover:not(.hidden), .vemra-desktop-select-popup, .history-popover';

  parts.push(function installKeyboardOwner(app) {
    const doc = app.document;

    const shown = (element) => element.getClientRects().length > 0 && element.getAttribute('aria-hidden') !== 'true';
    const menuOpen = () => [...doc.querySelectorAll(OPEN_MENUS)].some(shown);

    // 'dialog': a modal dialog is open; 'grid': the grid has the keyboard;
    // 'textFrame': the text of a text frame on the sheet is being edited;
    // 'elsewhere': anything else has it, or nothing has.
    app.keyboardOwner = function (event) {
      const runtime = app.root.VemraUI;
      if (runtime && runtime.modalOpen(doc)) return 'dialog';
      const target = event && event.target instanceof app.root.Element ? event.target : doc.activeElement;
      if (!target) return 'elsewhere';
      if (GRID_ELEMENTS.has(target.id)) return menuOpen() ? 'elsewhere' : 'grid';
      if (target.closest(RICH_TEXT) && target.closest('#objectLayer')) return 'textFrame';
      return 'elsewhere';
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
