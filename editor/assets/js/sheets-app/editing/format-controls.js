// The Home tab's formatting controls and what each sets: font, size, the
// toggles, colours, alignment, wrap, number formats and decimals, and the
// menus of Change Case and Clear.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SIZE = Object.freeze({ min: 1, max: 240, fallback: 11, frameFallback: 12 });
  const DECIMALS = Object.freeze({ min: 0, max: 10, fallback: 2 });

  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));

  // The size one step up or down from the current one, within 1..240.
  const steppedFontSize = (current, step) => clamp((Number(current) || SIZE.fallback) + step, SIZE.min, SIZE.max);

  // The decimals one step from the active cell's (2 when unset), within 0..10.
  const steppedDecimals = (current, step) => clamp((Number.isInteger(current) ? current : DECIMALS.fallback) + step, DECIMALS.min, DECIMALS.max);

  parts.push(function installFormatControls(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);

    app.steppedFontSize = steppedFontSize;
    app.steppedDecimals = steppedDecimals;

    const activeStyle = () => {
      const cell = state.workbook.getCell(state.workbook.activeSheet(), state.activeCell.row, state.activeCell.col);
      return (cell && cell.s) || {};
    };

    app.applyFontFamily = (family) => app.applyStyle({ fontFamily: family });
    app.applyFontSize = (size) => app.applyStyle({ fontSize: clamp(Number(size) || SIZE.fallback, SIZE.min, SIZE.max) });
    app.applyTextColor = (color) => (color ? app.applyStyle({ textColor: color }) : app.applyStyle({ textColor: null }, 'Automatic font color'));
    app.applyFillColor = (color) => app.applyStyle({ fillColor: color && color !== 'transparent' ? color : null });

    function stepFontSize(step) {
      const frame = app.optional('textFrameIsFormatTarget') === true ? app.optional('textFrameRibbonStyle') : null;
      const box = byId('fontSizeSelect');
      const current = (frame && (frame.fontSize || SIZE.frameFallback)) || activeStyle().fontSize || (box && Number(box.value)) || SIZE.fallback;
      app.applyStyle({ fontSize: steppedFontSize(current, step) }, step > 0 ? 'Increase font size' : 'Decrease font size');
    }

    function stepDecimals(step) {
      app.applyStyle({ decimals: steppedDecimals(activeStyle().decimals, step) });
    }

    // A toggle (its ribbon button or its shortcut) sets the opposite of what the
    // button shows; a mixed button sets it on.
    app.toggleStyle = function (key) {
      const entry = app.STYLE_TOGGLES.find(([, toggled]) => toggled === key);
      const button = entry ? byId(entry[0]) : null;
      if (!button) return false;
      return app.applyStyle({ [key]: button.getAttribute('aria-pressed') !== 'true' });
    };

    function bindMenu(buttonId, menuId, attribute, run, open) {
      const button = byId(buttonId);
      const menu = byId(menuId);
      if (!button || !menu) return;
      app.wireControl(button, 'click', () => open(button, menu));
      menu.addEventListener('click', (event) => {
        const item = event.target.closest(`[${attribute}]`);
        if (!item || item.disabled) return;
        app.hideMenus();
        button.setAttribute('aria-expanded', 'false');
        run(item.getAttribute(attribute));
      });
    }

    // A ribbon button with its drop-down of items that each carry a value in `attribute`.
    app.bindRibbonMenu = bindMenu;

    let bound = false;
    app.bindFormatControls = function () {
      if (bound) return;
      bound = true;
      for (const [id, key] of app.STYLE_TOGGLES) app.wireControl(id, 'click', () => app.toggleStyle(key));
      app.wireControl('fontSizeGrowButton', 'click', () => stepFontSize(1));
      app.wireControl('fontSizeShrinkButton', 'click', () => stepFontSize(-1));
      for (const button of doc.querySelectorAll('.ribbon-panel [data-align]')) app.wireControl(button, 'click', () => app.applyStyle({ align: button.dataset.align }));
      for (const button of doc.querySelectorAll('.ribbon-panel [data-valign]')) app.wireControl(button, 'click', () => app.applyStyle({ valign: button.dataset.valign }));
      app.wireControl('numberFormatSelect', 'change', (event, select) => app.applyStyle({ numFormat: select.value }));
      app.wireControl('percentFormatButton', 'click', () => app.applyStyle({ numFormat: 'percent' }));
      app.wireControl('currencyFormatButton', 'click', () => app.applyStyle({ numFormat: 'currency' }));
      app.wireControl('decreaseDecimalsButton', 'click', () => stepDecimals(-1));
      app.wireControl('increaseDecimalsButton', 'click', () => stepDecimals(1));
      app.wireControl('clearFormatButton', 'click', () => app.clearSelectedCells('formatting'));
      app.wireControl('formatPainterButton', 'click', () => app.captureFormatPainter());
      bindMenu('changeCaseButton', 'changeCaseMenu', 'data-change-case', (mode) => app.applyChangeCase(mode), (button, menu) => app.toggleSimplePopup(button, menu));
      bindMenu('clearContentsButton', 'clearMenu', 'data-clear-mode', (mode) => (mode === 'contents' ? app.clearContents() : app.clearSelectedCells(mode)), (button, menu) => app.toggleRibbonPopup(menu, button));
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
