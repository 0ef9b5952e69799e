// The editor's colour picker: its profile, the proxies of the page's colour
// inputs, the page-wide `VemraColorPicker`, and the Home colour controls.
// The chosen colours reach their features through app.optional:
//   applyTextColor(color)   "#rrggbb", or null for the automatic colour
//   applyFillColor(color)   "#rrggbb", or null when transparent (no fill)
// Only `change` applies (one undo step); live `input` events are previews.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const ACCENT = '#027d6b';
  const RECENT_KEY = 'vemraFoliumLastColors';
  const RECENT_LIMIT = 10;
  const TEXT_COLOR_INPUT = 'textColorInput';
  const FILL_COLOR_INPUT = 'fillColorInput';
  const SHEET_TAB_COLOR_INPUT = 'sheetTabColorInput';

  // The stored list as written; the controller drops damaged entries.
  function readRecentColors(storage) {
    try {
      const parsed = JSON.parse(storage.getItem(RECENT_KEY) || '[]');
      return Array.isArray(parsed) ? parsed : [];
    } catch {
      return [];
    }
  }

  function writeRecentColors(storage, list) {
    try {
      storage.setItem(RECENT_KEY, JSON.stringify(list));
    } catch (error) {
      console.warn('[Vemra Tallomy] recent colours not stored', error);
    }
  }

  parts.push(function installColorPickerProfile(app) {
    const doc = app.document;
    const ui = app.root.VemraUI;
    if (!ui || typeof ui.createOfficeColorPickerController !== 'function') return;
    const storage = app.root.localStorage;
    const text = (key, fallback) => app.runtimeText(key, fallback);

    const picker = ui.createOfficeColorPickerController({
      defaultColor: ACCENT,
      accent: ACCENT,
      recentLimit: RECENT_LIMIT,
      recentColors: storage ? readRecentColors(storage) : [],
      onRecentChange: (list) => storage && writeRecentColors(storage, list),
      userColors: [],
      rememberCustom: false,
      translate: text,
      noneLabel: (input) => (input.id === TEXT_COLOR_INPUT ? text('automatic', 'Automatic') : ''),
    });
    app.sheetColorPicker = picker;

    app.root.VemraColorPicker = Object.freeze({
      open: (input, anchor) => picker.open(input, anchor),
      close: () => picker.close(),
      reposition: () => picker.reposition(),
    });

    const noProxy = (input) => input.id === SHEET_TAB_COLOR_INPUT || input.dataset.colorProxy === 'none';

    app.updateColorPickerProxies = function () {
      ui.setupColorPickerProxies(doc, {
        openPicker: (input, anchor) => picker.open(input, anchor),
        noProxy,
        defaultColor: ACCENT,
        transparentLabel: text('transparent', 'Transparent'),
        colorLabel: text('colorValue', 'Color'),
      });
      for (const input of doc.querySelectorAll('input[type="color"]')) picker.sync(input);
    };
    app.wrapColorInputs = app.updateColorPickerProxies;

    app.bindColorControls = function () {
      const textInput = doc.getElementById(TEXT_COLOR_INPUT);
      if (textInput) {
        textInput.addEventListener('change', () => app.optional('applyTextColor', picker.value(textInput)));
        textInput.addEventListener('vemra:color-none', () => app.optional('applyTextColor', null));
      }
      const fillInput = doc.getElementById(FILL_COLOR_INPUT);
      if (fillInput) {
        fillInput.addEventListener('change', () => {
          const color = picker.value(fillInput);
          app.optional('applyFillColor', color === 'transparent' ? null : color);
        });
      }
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
