// The Home tab's font box: its families (the bundled catalogue and the
// workbook's own, less those switched off in the settings) and the font
// picker that opens instead of the native list. A chosen family reaches the
// cell formatting through app.optional('applyFontFamily', family).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DEFAULT_FAMILY = 'Inter';
  const USED_FAMILIES_SHOWN = 6;
  const FONT_BOX = 'fontFamilySelect';
  const OPEN_KEYS = new Set(['Enter', ' ', 'F4']);

  parts.push(function installFontBox(app) {
    const state = app.state;
    const doc = app.document;
    const fonts = () => app.root.VemraFonts;
    const ui = () => app.root.VemraUI;

    // "Inter", then every family a cell style or a floating object uses, each once, in the order met.
    app.documentFontFamilies = function () {
      const found = [DEFAULT_FAMILY];
      const add = (value) => {
        if (typeof value === 'string' && value.trim()) found.push(value);
      };
      for (const sheet of state.workbook.sheets || []) {
        for (const record of sheet.cells ? sheet.cells.values() : []) if (record && record.s) add(record.s.fontFamily);
        for (const object of sheet.objects || []) {
          if (!object) continue;
          add(object.fontFamily);
          if (object.style) add(object.style.fontFamily);
        }
      }
      return fonts().unique(found);
    };

    function activeFonts(rows, documentFamilies) {
      const settings = app.settingsModule();
      if (!settings || typeof settings.filterFontCatalog !== 'function' || typeof settings.fontPrefs !== 'function') return rows;
      return settings.filterFontCatalog(rows, settings.fontPrefs(), documentFamilies);
    }

    // Catalogue rows with their categories, for the given current family.
    app.fontCatalog = function (current) {
      const documentFamilies = app.documentFontFamilies();
      const chosen = fonts().preserveFamily(current, DEFAULT_FAMILY);
      if (!documentFamilies.some((family) => family.toLowerCase() === chosen.toLowerCase())) documentFamilies.push(chosen);
      const categories = new Map(fonts().BUNDLED.map((entry) => [entry.family.toLowerCase(), entry.category]));
      const rows = fonts()
        .buildCatalog({ documentFonts: documentFamilies, systemFonts: state.sheetsSystemFonts })
        .map((row) => ({ ...row, category: categories.get(row.family.toLowerCase()) || 'other' }));
      return { rows: activeFonts(rows, documentFamilies), documentFamilies };
    };

    function showFamily(select, family) {
      select.style.fontFamily = `"${String(family).replace(/["\\]/g, '')}", Inter, sans-serif`;
    }

    app.fillFontBox = function (current) {
      const select = doc.getElementById(FONT_BOX);
      if (!select || !fonts()) return;
      const family = fonts().preserveFamily(current === undefined ? select.value : current, DEFAULT_FAMILY);
      const { rows } = app.fontCatalog(family);
      const names = rows.map((row) => row.family);
      if (!names.some((name) => name.toLowerCase() === family.toLowerCase())) names.unshift(family);
      select.replaceChildren(
        ...names.map((name) => {
          const option = doc.createElement('option');
          option.value = name;
          option.textContent = name;
          return option;
        }),
      );
      select.value = names.find((name) => name.toLowerCase() === family.toLowerCase());
      showFamily(select, select.value);
    };

    function chooseFamily(select, family) {
      showFamily(select, family);
      app.optional('applyFontFamily', family);
    }

    app.openFontBoxPicker = function () {
      const select = doc.getElementById(FONT_BOX);
      const runtime = ui();
      if (!select || !runtime || select.disabled) return null;
      app.fillFontBox(select.value);
      const { rows, documentFamilies } = app.fontCatalog(select.value);
      const sections = runtime.buildFontMenuSections(rows, documentFamilies.slice(0, USED_FAMILIES_SHOWN), select.value);
      const picker = runtime.openFontPicker(select, {
        sections,
        labels: {
          fontFamily: app.runtimeText('font', 'Font'),
          used: 'Used fonts',
          all: 'All fonts',
          missing: 'Missing',
        },
        onSelect: (family) => chooseFamily(select, family),
      });
      state.sheetsFontPicker = picker;
      state.sheetsFontPickerSelect = select;
      picker.node.addEventListener('vemra-ui-floating-dismiss', () => {
        if (state.sheetsFontPicker === picker) {
          state.sheetsFontPicker = null;
          state.sheetsFontPickerSelect = null;
        }
      });
      return picker;
    };

    function toggleFontPicker(select) {
      if (state.sheetsFontPicker && state.sheetsFontPickerSelect === select && state.sheetsFontPicker.node.isConnected) {
        state.sheetsFontPicker.close();
        return;
      }
      app.openFontBoxPicker();
    }

    app.bindFontBox = function () {
      const select = doc.getElementById(FONT_BOX);
      if (!select) return;
      select.addEventListener('mousedown', (event) => {
        if (event.button !== 0) return;
        event.preventDefault();
        toggleFontPicker(select);
      });
      select.addEventListener('keydown', (event) => {
        if (OPEN_KEYS.has(event.key) || (event.altKey && event.key === 'ArrowDown')) {
          event.preventDefault();
          toggleFontPicker(select);
        }
      });
      select.addEventListener('change', () => chooseFamily(select, select.value));
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
