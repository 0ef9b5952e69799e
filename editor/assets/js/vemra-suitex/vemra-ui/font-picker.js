// UI runtime part: the font picker that replaces a font box's native list,
// with its used, grouped and missing families.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { element, windowOf, uniqueId, cssFamily } = parts.dom;

  const DEFAULT_FAMILY = 'Inter';
  const CATEGORY_ORDER = Object.freeze(['sans-serif', 'serif', 'display', 'handwriting', 'monospace', 'other']);
  const SMALLEST_HEIGHT = 140;
  const WINDOW_SIDE_ROOM = 12;
  const WINDOW_HEIGHT_ROOM = 24;
  const collator = new Intl.Collator('en', { sensitivity: 'base' });

  function cleanFamily(value) {
    const text = String(value === null || value === undefined ? '' : value)
      .split(',')[0]
      .trim()
      .replace(/^["']+|["']+$/g, '')
      .replace(/\s+/g, ' ')
      .trim();
    return text || DEFAULT_FAMILY;
  }

  const byName = (a, b) => collator.compare(a.family, b.family);

  function categoryRank(category) {
    const index = CATEGORY_ORDER.indexOf(category);
    return index < 0 ? CATEGORY_ORDER.length : index;
  }

  function buildFontMenuSections(catalog, used, selected = DEFAULT_FAMILY) {
    const rows = [];
    const seen = new Set();
    for (const entry of Array.isArray(catalog) ? catalog : []) {
      const source = entry && typeof entry === 'object' ? entry : { family: entry };
      const family = cleanFamily(source.family);
      const key = family.toLocaleLowerCase();
      if (seen.has(key)) continue;
      seen.add(key);
      rows.push({ family, category: typeof source.category === 'string' && source.category ? source.category : 'other', missing: Boolean(source.missing) });
    }
    const chosen = cleanFamily(selected);
    if (!seen.has(chosen.toLocaleLowerCase())) rows.push({ family: chosen, category: 'other', missing: false });
    rows.sort(byName);

    const usedKeys = new Set((Array.isArray(used) ? used : []).map((name) => cleanFamily(name).toLocaleLowerCase()));
    const usedRows = rows.filter((row) => usedKeys.has(row.family.toLocaleLowerCase()));
    const all = rows.filter((row) => !usedKeys.has(row.family.toLocaleLowerCase()));
    const categories = [...new Set(all.map((row) => row.category))].sort((a, b) => categoryRank(a) - categoryRank(b) || collator.compare(a, b));
    const groups = categories.map((category) => ({ family: category, fonts: all.filter((row) => row.category === category) }));
    return { selected: chosen, used: usedRows, all, groups };
  }

  let openPicker = null;

  function isModalOwned(node) {
    return Boolean(node.closest && node.closest('.vemra-ui-dialog-layer, .modal, [aria-modal="true"], .chart-editor'));
  }

  function optionFor(doc, row, current, labels) {
    const option = element(doc, 'div', { className: 'vemra-ui-font-option', attributes: { role: 'option', id: uniqueId('vemra-ui-font'), 'aria-selected': String(row.family.toLocaleLowerCase() === current) } });
    option.dataset.family = row.family;
    option.dataset.typeahead = row.family;
    option.tabIndex = -1;
    const check = element(doc, 'span', { className: 'vemra-ui-font-check', attributes: { 'aria-hidden': 'true' } });
    const icons = root.VemraIcons;
    if (option.getAttribute('aria-selected') === 'true' && icons && typeof icons.svg === 'function') check.innerHTML = icons.svg('check');
    const name = element(doc, 'span', { className: 'vemra-ui-font-name', text: row.family });
    name.style.fontFamily = cssFamily(row.family);
    option.append(check, name);
    if (row.missing) option.appendChild(element(doc, 'span', { className: 'vemra-ui-font-missing', text: labels.missing || 'Missing' }));
    return option;
  }

  function openFontPicker(select, { sections, labels = {}, minWidth = 230, maxHeight = 440, onSelect, returnFocus } = {}) {
    if (openPicker) openPicker.close(false);
    const doc = select.ownerDocument;
    const win = windowOf(select);
    const menu = sections || buildFontMenuSections([], [], select.value);
    const current = cleanFamily(select.value).toLocaleLowerCase();
    const node = element(doc, 'div', { className: 'vemra-ui-font-picker', attributes: { role: 'listbox', id: uniqueId('vemra-ui-font-picker'), 'aria-label': labels.fontFamily || 'Font' } });
    if (isModalOwned(select)) node.classList.add('vemra-ui-modal-owned');

    const addSection = (heading, rows) => {
      if (!rows.length) return;
      node.appendChild(element(doc, 'div', { className: 'vemra-ui-font-heading', text: heading, attributes: { role: 'presentation' } }));
      for (const row of rows) node.appendChild(optionFor(doc, row, current, labels));
    };
    addSection(labels.used || 'Used fonts', menu.used || []);
    if ((menu.used || []).length) node.appendChild(element(doc, 'div', { className: 'menu-separator', attributes: { role: 'separator' } }));
    const groups = (menu.groups || []).filter((group) => group.fonts && group.fonts.length);
    if (groups.length) for (const group of groups) addSection(group.family, group.fonts);
    else addSection(labels.all || 'All fonts', menu.all || []);

    const width = Math.min(Math.max(minWidth, select.getBoundingClientRect().width), win.innerWidth - WINDOW_SIDE_ROOM);
    node.style.width = `${width}px`;
    node.style.maxHeight = `${Math.max(SMALLEST_HEIGHT, Math.min(maxHeight, win.innerHeight - WINDOW_HEIGHT_ROOM))}px`;
    doc.body.appendChild(node);

    const a11y = root.VemraAccessibility;
    const trigger = a11y && typeof a11y.bindPopupTrigger === 'function' ? a11y.bindPopupTrigger(select, node, { popupRole: 'listbox' }) : null;
    let closed = false;
    const entry = { node, anchor: select, close };

    function cleanUp() {
      doc.removeEventListener('pointerdown', onOutsidePress, true);
      win.removeEventListener('blur', onLeave);
      win.removeEventListener('resize', onLeave);
      if (list) list.destroy();
      if (trigger) trigger.close();
      select.removeAttribute('aria-activedescendant');
      if (openPicker === entry) openPicker = null;
    }

    function close(restoreFocus = true) {
      if (closed) return;
      closed = true;
      cleanUp();
      parts.floating.closePopover(node, { remove: true, restoreFocus });
    }

    function choose(option) {
      const family = option.dataset.family;
      let entry = Array.from(select.options).find((item) => item.value.toLocaleLowerCase() === family.toLocaleLowerCase());
      if (!entry) {
        entry = element(doc, 'option', { text: family, attributes: { value: family } });
        select.appendChild(entry);
      }
      select.value = entry.value;
      select.style.fontFamily = cssFamily(entry.value);
      close(true);
      if (typeof onSelect === 'function') onSelect(entry.value, select, option);
      else select.dispatchEvent(new win.Event('change', { bubbles: true }));
    }

    function onOutsidePress(event) {
      if (!node.contains(event.target) && !select.contains(event.target)) close(false);
    }
    function onLeave() {
      close(false);
    }

    node.addEventListener('click', (event) => {
      const option = event.target.closest('[role="option"]');
      if (option && node.contains(option)) choose(option);
    });
    // Closed by the page through the runtime: the picker is not kept hidden.
    node.addEventListener('vemra-ui-floating-dismiss', () => {
      node.dataset.vemraUiRemove = '1';
      if (!closed) {
        closed = true;
        cleanUp();
      }
    });
    const list = parts.menus.bindOptionList(node, {
      onEscape: () => close(true),
      onFocus: (option) => select.setAttribute('aria-activedescendant', option.id),
    });
    parts.floating.openPopover(node, { anchor: select, placement: 'bottom-start', gap: 4, margin: 6, returnFocus: returnFocus || select });
    doc.addEventListener('pointerdown', onOutsidePress, true);
    win.addEventListener('blur', onLeave);
    win.addEventListener('resize', onLeave);
    list.focus(node.querySelector('[aria-selected="true"]'));

    openPicker = entry;
    return { node, anchor: select, close: () => close(true) };
  }

  parts.fontPicker = Object.freeze({ buildFontMenuSections, openFontPicker });
})(typeof globalThis !== 'undefined' ? globalThis : this);
