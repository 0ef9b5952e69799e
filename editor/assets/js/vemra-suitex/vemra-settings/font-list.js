// Settings module part: the Fonts tab's list, grouped by category, where each
// font is ticked when enabled. The set of disabled fonts outlives filtering.
(function (root) {
  'use strict';
  const parts = root.VemraSettingsParts || (root.VemraSettingsParts = {});

  const CATEGORIES = Object.freeze([
    ['sans-serif', 'fontCategorySansSerif'],
    ['serif', 'fontCategorySerif'],
    ['display', 'fontCategoryDisplay'],
    ['handwriting', 'fontCategoryHandwriting'],
    ['monospace', 'fontCategoryMonospace'],
    ['other', 'fontCategoryOther'],
  ]);
  const KNOWN = new Set(CATEGORIES.map(([category]) => category));

  // Families quoted for CSS; a quote or backslash in a name cannot end the string.
  const cssFamily = (family) => '"' + family.replace(/["\\]/g, '') + '"';

  // The bundled families with their categories, and the system's as "other".
  function fontCatalog(systemFonts) {
    const fonts = root.VemraFonts;
    if (!fonts) return [];
    const categories = new Map(fonts.BUNDLED.map((entry) => [entry.family.toLowerCase(), entry.category]));
    return fonts.buildCatalog({ systemFonts }).filter((entry) => entry.bundled || entry.system).map((entry) => {
      const category = categories.get(entry.family.toLowerCase());
      return { family: entry.family, key: entry.family.toLowerCase(), bundled: entry.bundled, category: KNOWN.has(category) ? category : 'other' };
    });
  }

  function createFontList({ doc, catalog, disabled, text }) {
    const list = doc.createElement('div');
    list.className = 'vemra-settings-font-list';
    let rows = [];
    let groups = [];

    function syncHeading(group) {
      const boxes = group.rows.map((row) => row.box);
      const ticked = boxes.filter((box) => box.checked).length;
      group.heading.checked = ticked === boxes.length;
      group.heading.indeterminate = ticked > 0 && ticked < boxes.length;
    }

    function setRow(row, enabled) {
      row.box.checked = enabled;
      if (enabled) disabled.delete(row.entry.key);
      else disabled.add(row.entry.key);
    }

    function groupElement(category, labelKey, entries) {
      const section = doc.createElement('section');
      section.className = 'vemra-settings-font-group';
      section.dataset.category = category;
      const headingLabel = doc.createElement('label');
      headingLabel.className = 'vemra-settings-font-heading';
      const heading = doc.createElement('input');
      heading.type = 'checkbox';
      const name = doc.createElement('span');
      name.textContent = text(labelKey);
      const count = doc.createElement('span');
      count.className = 'vemra-settings-font-count';
      count.textContent = String(entries.length);
      headingLabel.append(heading, name, count);
      section.appendChild(headingLabel);
      const group = { heading, rows: [] };
      for (const entry of entries) {
        const label = doc.createElement('label');
        label.className = 'vemra-settings-font-row';
        const box = doc.createElement('input');
        box.type = 'checkbox';
        box.checked = !disabled.has(entry.key);
        box.dataset.fontFamily = entry.family;
        const family = doc.createElement('span');
        family.className = 'vemra-settings-font-name';
        family.textContent = entry.family;
        family.style.fontFamily = cssFamily(entry.family);
        const mark = doc.createElement('span');
        mark.className = 'vemra-settings-font-mark';
        mark.textContent = text(entry.bundled ? 'bundled' : 'systemFonts');
        label.append(box, family, mark);
        section.appendChild(label);
        const row = { entry, box };
        box.addEventListener('change', () => {
          setRow(row, box.checked);
          syncHeading(group);
        });
        group.rows.push(row);
      }
      heading.addEventListener('change', () => {
        for (const row of group.rows) setRow(row, heading.checked);
        syncHeading(group);
      });
      syncHeading(group);
      return { section, group };
    }

    function render(search) {
      const needle = String(search || '').trim().toLowerCase();
      const shown = catalog.filter((entry) => entry.key.includes(needle));
      list.replaceChildren();
      rows = [];
      groups = [];
      for (const [category, labelKey] of CATEGORIES) {
        const entries = shown.filter((entry) => entry.category === category)
          .sort((a, b) => a.family.localeCompare(b.family, 'en', { sensitivity: 'base' }));
        if (entries.length === 0) continue;
        const { section, group } = groupElement(category, labelKey, entries);
        list.appendChild(section);
        groups.push(group);
        rows.push(...group.rows);
      }
    }

    function setShown(enabled) {
      for (const row of rows) setRow(row, enabled);
      for (const group of groups) syncHeading(group);
    }

    // The catalogue's spelling of each disabled font; unknown ones stay lower case.
    function disabledFamilies() {
      const spelling = new Map(catalog.map((entry) => [entry.key, entry.family]));
      return [...disabled].map((key) => spelling.get(key) || key);
    }

    render('');
    return { element: list, render, setShown, disabledFamilies };
  }

  parts.fontList = Object.freeze({ fontCatalog, createFontList });
})(typeof globalThis !== 'undefined' ? globalThis : this);
