// The keyboard's way back to the grid: after a command from the ribbon, a menu
// or a sheet tab, after a click on any other button that takes no text or on
// nothing that takes the focus, and after a dialog opened from one of them
// closes, the focus returns to the grid, so arrows, typing and Ctrl+Z go on
// working. A ribbon field that takes text keeps the focus until Enter or
// Escape; it applies as the user types, so Escape takes back what the typing
// applied and puts the shown value back.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Where a pressed control runs a command on the cells or the sheet.
  const COMMAND_SCOPES = '.ribbon-panel, .ribbon-tabs, .context-menu, .file-popup, .vemra-ui-popover, .vemra-font-size-menu';
  const CONTROLS = 'button, input, select, label, [role="menuitem"], [role="tab"]';
  const TAKES_TEXT = 'input:not([type="checkbox"]):not([type="radio"]):not([type="button"]):not([type="color"]), textarea, [contenteditable=""], [contenteditable="true"]';
  const RIBBON_FIELDS = '.ribbon-panel';
  // The sheet and what lies on it: cells, objects, charts and their tool buttons.
  const SHEET = '#gridShell';
  // Items of tab lists, galleries, radio groups and menus: their arrows move
  // among them, so a click on one leaves the keyboard there.
  const ROVING_ITEMS = '[role="tab"], [role="option"], [role="gridcell"], [role="radio"], [role="treeitem"], [role^="menuitem"]';
  const PLAIN_BUTTONS = 'button, [role="button"]';
  // A panel or non-modal dialog with fields to type into is being worked in:
  // its buttons keep the keys there (Find Next, the Author's buttons).
  const PANELS = '[role="dialog"], [role="complementary"], aside';

  parts.push(function installGridFocus(app) {
    const doc = app.document;
    const grid = () => doc.getElementById('gridCanvas');
    // What a ribbon text field showed when it took the focus, the last undo step
    // then, and how many times its typing applied since; and the fields whose
    // typing Escape dropped (their change on leaving applies nothing).
    const typing = new WeakMap();
    const dropped = new WeakSet();
    const lastStep = () => app.state.undoStack[app.state.undoStack.length - 1] || null;
    const isRibbonText = (target) => target instanceof app.root.Element && target.matches(TAKES_TEXT) && Boolean(target.closest(RIBBON_FIELDS));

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

    const textSelected = () => {
      const selection = doc.getSelection();
      return Boolean(selection) && !selection.isCollapsed;
    };

    function panelWithFields(button) {
      const panel = button.closest(PANELS);
      return Boolean(panel) && [...panel.querySelectorAll(TAKES_TEXT)].some((field) => !hiddenOrGone(field));
    }

    const plainButton = (element) => element.matches(PLAIN_BUTTONS) && !element.matches(ROVING_ITEMS);

    // After the click's own work: nobody types where the focus is now (on the
    // pressed button, or on the one its redrawn panel put in its place). A
    // dialog or menu that the click opened, a control it handed the focus to,
    // or text it selected to copy keeps the keys.
    function keysLeftIdle(button, panel) {
      if (app.keyboardOwner() === 'dialog' || textSelected()) return false;
      if (button && button.getAttribute('aria-expanded') === 'true') return false;
      const active = doc.activeElement;
      if (!active || active === doc.body || hiddenOrGone(active) || (Boolean(button) && active === button)) return true;
      return Boolean(button && panel) && panel.contains(active) && active.tagName === button.tagName && active.className === button.className;
    }

    // A click outside the ribbon's commands on a button that takes no text (a
    // card's Next step, a panel's button, the status bar, an object's tool
    // button) or on nothing that takes the focus (the empty sheet strip, a
    // chart's body) gives the grid the keys. Off the sheet, a button worked from
    // the keyboard keeps them, so Tab goes on through its panel.
    function onClickElsewhere(event) {
      if (!(event.target instanceof app.root.Element)) return;
      const control = event.target.closest(CONTROLS);
      if (control && control.closest(COMMAND_SCOPES)) return;
      if (event.detail === 0 && !event.target.closest(SHEET)) return;
      const button = control && plainButton(control) ? control : null;
      if (control && (!button || panelWithFields(button))) return;
      const panel = button ? button.closest(PANELS) : null;
      app.root.setTimeout(() => {
        if (keysLeftIdle(button, panel)) app.focusGrid();
      }, 0);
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

    // Runs before the field's own listener: a change that Escape dropped stops here.
    function onChangeCapture(event) {
      if (!dropped.has(event.target)) return;
      event.stopImmediatePropagation();
      dropped.delete(event.target);
    }

    // A choice from a ribbon list applies at once; the grid takes the keys again.
    function onChange(event) {
      const control = event.target;
      if (!(control instanceof app.root.Element) || !control.matches('select') || !control.closest(RIBBON_FIELDS)) return;
      if (focusLeftIdle(control)) app.focusGrid();
    }

    function onFocusIn(event) {
      if (isRibbonText(event.target)) typing.set(event.target, { shown: event.target.value, step: lastStep(), applied: 0 });
    }

    function onInput(event) {
      const noted = isRibbonText(event.target) ? typing.get(event.target) : null;
      if (noted) noted.applied += 1;
    }

    function dropTyping(field) {
      const noted = typing.get(field);
      if (!noted) return;
      for (let left = noted.applied; left > 0 && app.state.undoStack.length && lastStep() !== noted.step; left -= 1) app.undo();
      field.value = noted.shown;
      typing.delete(field);
    }

    function onKeyDown(event) {
      const field = event.target;
      if (event.defaultPrevented || event.isComposing) return;
      if (!isRibbonText(field)) return;
      if (event.key === 'Escape') {
        event.preventDefault();
        dropTyping(field);
        dropped.add(field);
        app.focusGrid();
        dropped.delete(field);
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
      doc.addEventListener('click', onClickElsewhere, true);
      doc.addEventListener('change', onChangeCapture, true);
      doc.addEventListener('change', onChange);
      doc.addEventListener('focusin', onFocusIn);
      doc.addEventListener('input', onInput);
      doc.addEventListener('keydown', onKeyDown);
      // A closed dialog hands the focus back to what opened it; a command control gives it to the grid.
      const ui = app.root.VemraUI;
      if (ui && typeof ui.watchModalFocus === 'function') ui.watchModalFocus(doc, { home: grid, passOver: COMMAND_SCOPES });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
