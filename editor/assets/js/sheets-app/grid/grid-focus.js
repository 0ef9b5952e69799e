// The keyboard's way back to the grid: after a command from the ribbon, a menu
// or a sheet tab the focus returns to the grid, so arrows, typing and Ctrl+Z go
// on working. A ribbon field that takes text keeps the focus until Enter (which
// applies it) or Escape (which puts the shown value back).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Where a pressed control runs a command on the cells or the sheet.
  const COMMAND_SCOPES = '.ribbon-panel, .ribbon-tabs, .context-menu, .file-popup, .vemra-ui-popover, .vemra-font-size-menu';
  const CONTROLS = 'button, input, select, label, [role="menuitem"], [role="tab"]';
  const TAKES_TEXT = 'input:not([type="checkbox"]):not([type="radio"]):not([type="button"]):not([type="color"]), textarea, [contenteditable=""], [contenteditable="true"]';
  const RIBBON_FIELDS = '.ribbon-panel';

  parts.push(function installGridFocus(app) {
    const doc = app.document;
    const grid = () => doc.getElementById('gridCanvas');
    // The value a ribbon text field showed when it took the focus.
    const shownValues = new WeakMap();

    app.focusGrid = function () {
      const canvas = grid();
      if (canvas) canvas.focus({ preventScroll: true });
    };

    const hiddenOrGone = (element) => !element.isConnected || element.closest('.hidden') !== null || element.getClientRects().length === 0;

    // The command left the focus where nobody types: on the pressed control, in
    // a closed menu, or nowhere. A dialog or field it opened keeps the focus.
    function focusLeftIdle(control) {
      const active = doc.activeElement;
      if (!active || active === doc.body || active === control || hiddenOrGone(active)) return true;
      return Boolean(active.closest(COMMAND_SCOPES)) && !active.matches(TAKES_TEXT) && !active.matches('[role="menuitem"]');
    }

    function onClick(event) {
      const control = event.target instanceof app.root.Element ? event.target.closest(CONTROLS) : null;
      if (!control || !control.closest(COMMAND_SCOPES) || control.matches(TAKES_TEXT) || control.matches('select')) return;
      // A menu this press opened keeps the keyboard; so does a ribbon tab chosen from the keyboard.
      if (control.getAttribute('aria-expanded') === 'true') return;
      if (control.closest('.ribbon-tabs') && event.detail === 0) return;
      if (control.disabled || !focusLeftIdle(control)) return;
      app.focusGrid();
    }

    // A choice from a ribbon list applies at once; the grid takes the keys again.
    function onChange(event) {
      const control = event.target;
      if (!(control instanceof app.root.Element) || !control.matches('select') || !control.closest(RIBBON_FIELDS)) return;
      if (focusLeftIdle(control)) app.focusGrid();
    }

    function onFocusIn(event) {
      const field = event.target;
      if (field instanceof app.root.Element && field.matches(TAKES_TEXT) && field.closest(RIBBON_FIELDS)) shownValues.set(field, field.value);
    }

    function onKeyDown(event) {
      const field = event.target;
      if (event.defaultPrevented || event.isComposing || !(field instanceof app.root.Element)) return;
      if (!field.matches(TAKES_TEXT) || !field.closest(RIBBON_FIELDS)) return;
      if (event.key === 'Escape') {
        event.preventDefault();
        if (shownValues.has(field)) field.value = shownValues.get(field);
        app.focusGrid();
      } else if (event.key === 'Enter') {
        // Leaving the field fires its change, which applies the value.
        event.preventDefault();
        app.focusGrid();
      }
    }

    let bound = false;
    app.bindGridFocusReturn = function () {
      if (bound) return;
      bound = true;
      doc.addEventListener('click', onClick);
      doc.addEventListener('change', onChange);
      doc.addEventListener('focusin', onFocusIn);
      doc.addEventListener('keydown', onKeyDown);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
