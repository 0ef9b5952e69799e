// In the desktop host, single-choice drop-down lists open a list box drawn in
// the page instead of the web view's own pop-up, so every list of the editor
// looks and behaves alike. Keyboard, type-ahead and placement follow the
// platform's usual list boxes.
(function (root) {
  'use strict';
  const doc = root.document;
  const host = root.vemraFolium;
  if (!doc || !host || typeof host !== 'object' || host.platform !== 'desktop') return;
  doc.documentElement.setAttribute('data-vemra-desktop', 'desktop');

  const POPUP_ID = 'vemra-desktop-select-popup';
  const OPTION_PREFIX = 'vemra-desktop-option-';
  const EXCLUDED_IDS = new Set(['fontFamilySelect']);
  const PAGE_STEP = 8;
  const TYPE_AHEAD_RESET_MS = 650;
  const GAP = 3;
  const WINDOW_MARGIN = 8;
  const MIN_HEIGHT = 24;
  const MAX_HEIGHT = 310;
  const OPEN_KEYS = new Set([' ', 'Enter', 'F4']);
  // A list marked so leaves Enter to its form (a dialog whose Enter applies); the other keys still open it.
  const ENTER_APPLIES = 'data-enter-applies';

  let open = null;

  function concerned(target) {
    return target instanceof root.HTMLSelectElement && !target.multiple && !(target.size > 1) && !EXCLUDED_IDS.has(target.id) && !target.disabled;
  }

  const isHidden = (node) => node.hidden || node.classList.contains('hidden');

  function rowElement(className, label) {
    const row = doc.createElement('div');
    row.className = className;
    row.textContent = label;
    return row;
  }

  // One row per visible option in option order, each group's heading before its first option.
  function buildRows(select, popup) {
    const rows = [];
    const addOption = (option, groupDisabled) => {
      if (isHidden(option)) return;
      const element = rowElement('vemra-desktop-select-option', option.label || option.text);
      element.id = OPTION_PREFIX + option.index;
      element.setAttribute('role', 'option');
      element.setAttribute('aria-selected', String(option.selected));
      if (option.style.fontFamily) element.style.fontFamily = option.style.fontFamily;
      const selectable = !option.disabled && !groupDisabled;
      if (!selectable) element.setAttribute('aria-disabled', 'true');
      popup.appendChild(element);
      rows.push({ option, element, selectable });
    };
    for (const child of select.children) {
      if (child instanceof root.HTMLOptionElement) addOption(child, false);
      if (!(child instanceof root.HTMLOptGroupElement) || isHidden(child)) continue;
      const heading = rowElement('vemra-desktop-select-group', child.label);
      heading.setAttribute('role', 'presentation');
      const before = rows.length;
      popup.appendChild(heading);
      for (const option of child.children) if (option instanceof root.HTMLOptionElement) addOption(option, child.disabled);
      if (rows.length === before) heading.remove();
    }
    return rows;
  }

  function effectiveZoom(node) {
    let zoom = 1;
    for (let element = node; element && element.nodeType === 1; element = element.parentElement) {
      const value = parseFloat(root.getComputedStyle(element).zoom);
      if (Number.isFinite(value) && value > 0) zoom *= value;
    }
    return Math.max(0.1, zoom);
  }

  // Whether the engine reports the box of a magnified element in window pixels, as
  // Chromium does, or in the element's own pixels, as WebKit does; asked once.
  let boxesInWindowPixels = null;
  function windowPixelsPer(node) {
    if (boxesInWindowPixels === null) {
      const probe = doc.createElement('div');
      probe.style.cssText = 'position:fixed;left:0;top:0;width:10px;height:10px;zoom:2;visibility:hidden';
      doc.body.appendChild(probe);
      boxesInWindowPixels = probe.getBoundingClientRect().width > 15;
      probe.remove();
    }
    return boxesInWindowPixels ? 1 : effectiveZoom(node);
  }

  // A node's box in window pixels.
  function windowBox(node) {
    const rect = node.getBoundingClientRect();
    const scale = windowPixelsPer(node);
    return { top: rect.top * scale, bottom: rect.bottom * scale, left: rect.left * scale, width: rect.width * scale, height: rect.height * scale };
  }

  function place(select, popup) {
    const zoom = effectiveZoom(popup);
    const rect = windowBox(select);
    const width = root.innerWidth;
    const height = root.innerHeight;
    const widest = width - 2 * WINDOW_MARGIN;
    popup.style.maxWidth = widest / zoom + 'px';
    popup.style.minWidth = Math.min(rect.width, widest) / zoom + 'px';
    popup.style.maxHeight = Math.min(MAX_HEIGHT * zoom, height - 2 * WINDOW_MARGIN) / zoom + 'px';
    const natural = windowBox(popup).height;
    const below = height - rect.bottom - GAP - WINDOW_MARGIN;
    const above = rect.top - GAP - WINDOW_MARGIN;
    const downward = natural <= below || below >= above;
    const room = Math.max(MIN_HEIGHT, downward ? below : above);
    const shown = Math.min(natural, room);
    popup.style.maxHeight = Math.min(MAX_HEIGHT * zoom, height - 2 * WINDOW_MARGIN, room) / zoom + 'px';
    const top = downward ? rect.bottom + GAP : rect.top - GAP - shown;
    const popupWidth = windowBox(popup).width;
    const left = Math.min(Math.max(rect.left, WINDOW_MARGIN), Math.max(WINDOW_MARGIN, width - WINDOW_MARGIN - popupWidth));
    popup.style.top = top / zoom + 'px';
    popup.style.left = left / zoom + 'px';
  }

  function highlight(row) {
    if (!open || !row || !row.selectable) return;
    for (const other of open.rows) other.element.classList.toggle('is-highlighted', other === row);
    open.highlighted = row;
    open.select.setAttribute('aria-activedescendant', row.element.id);
    row.element.scrollIntoView({ block: 'nearest' });
  }

  function close() {
    if (!open) return;
    const { select, popup } = open;
    open = null;
    popup.remove();
    select.setAttribute('aria-expanded', 'false');
    select.removeAttribute('aria-controls');
    select.removeAttribute('aria-activedescendant');
  }

  function choose(row) {
    if (!open || !row || !row.selectable) return;
    const select = open.select;
    close();
    if (row.option.index === select.selectedIndex) return;
    select.selectedIndex = row.option.index;
    select.dispatchEvent(new root.Event('input', { bubbles: true }));
    select.dispatchEvent(new root.Event('change', { bubbles: true }));
  }

  function openFor(select) {
    close();
    select.focus({ preventScroll: true });
    const popup = doc.createElement('div');
    popup.id = POPUP_ID;
    popup.className = POPUP_ID;
    popup.setAttribute('role', 'listbox');
    const rows = buildRows(select, popup);
    if (rows.length === 0) return;
    const container = select.closest('dialog[open], [aria-modal="true"]') || doc.body;
    container.appendChild(popup);
    // The list is as large as its control, also where it hangs from the unmagnified body.
    const magnification = effectiveZoom(select) / effectiveZoom(container);
    if (Math.abs(magnification - 1) > 0.01) popup.style.zoom = String(magnification);
    open = { select, popup, rows, highlighted: null, typed: '', typedAt: 0 };
    place(select, popup);
    select.setAttribute('aria-haspopup', 'listbox');
    select.setAttribute('aria-expanded', 'true');
    select.setAttribute('aria-controls', POPUP_ID);
    highlight(rows.find((row) => row.selectable && row.option.selected) || rows.find((row) => row.selectable));
    popup.addEventListener('mousedown', (event) => event.preventDefault());
    popup.addEventListener('click', (event) => {
      const element = event.target.closest('[role="option"]');
      choose(open && open.rows.find((row) => row.element === element));
    });
    popup.addEventListener('mouseover', (event) => {
      const element = event.target.closest('[role="option"]');
      if (open) highlight(open.rows.find((row) => row.element === element));
    });
  }

  // Moves over selectable rows only, clamped at both ends.
  function move(step, absolute) {
    const selectable = open.rows.filter((row) => row.selectable);
    if (selectable.length === 0) return;
    const at = selectable.indexOf(open.highlighted);
    const target = absolute !== undefined ? absolute : at + step;
    highlight(selectable[Math.min(selectable.length - 1, Math.max(0, target))]);
  }

  function typeAhead(character, time) {
    if (time - open.typedAt > TYPE_AHEAD_RESET_MS) open.typed = '';
    open.typedAt = time;
    open.typed += character.toLowerCase();
    const typed = open.typed;
    highlight(open.rows.find((row) => row.selectable && row.element.textContent.toLowerCase().startsWith(typed)));
  }

  function onOpenKey(event) {
    if (event.key === 'Tab') {
      close();
      return;
    }
    if (event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    event.stopPropagation();
    const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: PAGE_STEP, PageUp: -PAGE_STEP };
    if (event.key === 'Escape' || event.key === 'F4' || (event.altKey && event.key === 'ArrowUp')) close();
    else if (Object.prototype.hasOwnProperty.call(moves, event.key)) move(moves[event.key]);
    else if (event.key === 'Home') move(0, 0);
    else if (event.key === 'End') move(0, Number.MAX_SAFE_INTEGER);
    else if (event.key === 'Enter' || event.key === ' ') choose(open.highlighted);
    else if (event.key.length === 1 && !event.altKey) typeAhead(event.key, root.performance.now());
  }

  root.addEventListener('keydown', (event) => {
    if (open) {
      onOpenKey(event);
      return;
    }
    if (!concerned(event.target)) return;
    if (event.key === 'Enter' && event.target.hasAttribute(ENTER_APPLIES)) return;
    if (OPEN_KEYS.has(event.key) || (event.altKey && event.key === 'ArrowDown')) {
      event.preventDefault();
      event.stopPropagation();
      openFor(event.target);
    }
  }, true);

  doc.addEventListener('mousedown', (event) => {
    if (open && open.popup.contains(event.target)) return;
    if (event.button === 0 && concerned(event.target)) {
      event.preventDefault();
      if (open && open.select === event.target) close();
      else openFor(event.target);
      return;
    }
    close();
  }, true);

  doc.addEventListener('click', (event) => {
    if (event.detail === 0 && !open && concerned(event.target)) openFor(event.target);
  }, true);

  doc.addEventListener('focusin', (event) => {
    if (open && event.target !== open.select && !open.popup.contains(event.target)) close();
  }, true);

  root.addEventListener('resize', close);
})(typeof globalThis !== 'undefined' ? globalThis : this);
