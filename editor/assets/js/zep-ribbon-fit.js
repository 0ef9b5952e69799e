// The ribbon fitter: when the active panel is too narrow for its groups, the
// trailing groups move, whole and with their listeners, into a "More" menu at
// the panel's right end, and come back when there is room again. Sizes are
// read after layout, so localised captions and interface scaling are covered.
(function (root) {
  'use strict';
  const doc = root.document;
  const shell = doc && doc.getElementById('sheetsApp');
  if (!shell) return;

  const MORE_CAPTIONS = Object.freeze({ en: 'More', hr: 'Više', sl: 'Več' });
  const INITIAL_LABEL = 'Additional ribbon groups';
  const TOLERANCE = 0.5;
  const VISIBLE_WIDTH = 0.25;
  const EDGE = 8;
  const MENU_WIDTH = Object.freeze({ min: 120, max: 660 });
  const MENU_GAP = 4;
  const MENU_ROOM_BELOW = 100;
  const MENU_ABOVE_OFFSET = 180;
  const MENU_MIN_HEIGHT = 90;
  const MENU_BOTTOM_MARGIN = 12;

  // Per panel: its groups in their order when the fitter loaded, and its overflow parts.
  const fitted = [];
  let openEntry = null;

  function element(tag, className, attributes = {}) {
    const node = doc.createElement(tag);
    node.className = className;
    for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
    return node;
  }

  function prepare(panel) {
    const groups = Array.from(panel.querySelectorAll(':scope > .ribbon-group'));
    if (!groups.length) return;
    const wrapper = element('div', 'zep-ribbon-overflow hidden');
    const button = element('button', 'zep-ribbon-more', {
      type: 'button',
      'aria-haspopup': 'true',
      'aria-expanded': 'false',
      title: INITIAL_LABEL,
      'aria-label': INITIAL_LABEL,
    });
    const glyph = element('span', 'zep-ribbon-more-glyph', { 'aria-hidden': 'true' });
    glyph.textContent = '⋯';
    const caption = element('span', 'zep-ribbon-more-caption');
    caption.textContent = MORE_CAPTIONS.en;
    button.append(glyph, caption);
    const menu = element('div', 'zep-ribbon-overflow-menu hidden', { role: 'group', 'aria-label': INITIAL_LABEL });
    wrapper.append(button, menu);
    panel.appendChild(wrapper);
    const entry = { panel, groups, wrapper, button, caption, menu };
    button.addEventListener('click', () => toggleMenu(entry));
    fitted.push(entry);
  }

  function magnification(panel) {
    const visual = panel.getBoundingClientRect().width;
    const layout = panel.offsetWidth;
    return layout > 0 && visual > 0 ? visual / layout : 1;
  }

  function closeMenu() {
    if (!openEntry) return;
    const { menu, button } = openEntry;
    menu.classList.add('hidden');
    button.setAttribute('aria-expanded', 'false');
    openEntry = null;
  }

  function placeMenu(entry) {
    const { panel, button, menu } = entry;
    const factor = magnification(panel);
    const view = { width: root.innerWidth, height: root.innerHeight };
    const at = button.getBoundingClientRect();
    const width = Math.max(MENU_WIDTH.min, Math.min(MENU_WIDTH.max, view.width - 2 * EDGE));
    const left = Math.max(EDGE, Math.min(at.right - width, view.width - width - EDGE));
    const below = at.bottom + MENU_GAP;
    const top = below + MENU_ROOM_BELOW <= view.height ? below : Math.max(EDGE, at.top - MENU_ABOVE_OFFSET);
    const maxHeight = Math.max(MENU_MIN_HEIGHT, view.height - top - MENU_BOTTOM_MARGIN);
    menu.style.position = 'fixed';
    menu.style.left = `${left / factor}px`;
    menu.style.top = `${top / factor}px`;
    menu.style.width = `${width / factor}px`;
    menu.style.maxHeight = `${maxHeight / factor}px`;
  }

  function toggleMenu(entry) {
    if (openEntry === entry) {
      closeMenu();
      return;
    }
    closeMenu();
    entry.menu.classList.remove('hidden');
    entry.button.setAttribute('aria-expanded', 'true');
    placeMenu(entry);
    openEntry = entry;
  }

  function markEnds(entry) {
    const { panel, menu } = entry;
    for (const group of panel.querySelectorAll('.zep-ribbon-last-visible, .zep-ribbon-last-menu')) {
      group.classList.remove('zep-ribbon-last-visible', 'zep-ribbon-last-menu');
    }
    const left = Array.from(panel.querySelectorAll(':scope > .ribbon-group'));
    if (left.length) left[left.length - 1].classList.add('zep-ribbon-last-visible');
    if (menu.lastElementChild) menu.lastElementChild.classList.add('zep-ribbon-last-menu');
  }

  function fit(entry) {
    const { panel, groups, wrapper, menu } = entry;
    if (openEntry === entry) closeMenu();
    for (const group of groups) panel.insertBefore(group, wrapper);
    wrapper.classList.add('hidden');
    if (panel.classList.contains('active')) overflow(entry);
    markEnds(entry);
    return menu.childElementCount;
  }

  function overflow(entry) {
    const { panel, groups, wrapper, menu } = entry;
    const factor = magnification(panel);
    const style = root.getComputedStyle(panel);
    const inner = (Number.parseFloat(style.paddingRight) || 0) + (Number.parseFloat(style.borderRightWidth) || 0);
    const rightEdge = panel.getBoundingClientRect().right - inner * factor;
    const remaining = groups.filter((group) => group.getBoundingClientRect().width > VISIBLE_WIDTH);
    if (!remaining.length) return;
    if (remaining[remaining.length - 1].getBoundingClientRect().right <= rightEdge + TOLERANCE) return;
    wrapper.classList.remove('hidden');
    while (remaining.length && wrapper.getBoundingClientRect().right > rightEdge + TOLERANCE) {
      menu.insertBefore(remaining.pop(), menu.firstChild);
    }
    wrapper.classList.toggle('hidden', menu.childElementCount === 0);
  }

  function localise() {
    const language = String(doc.documentElement.lang || 'en').toLowerCase().split('-')[0];
    const text = Object.prototype.hasOwnProperty.call(MORE_CAPTIONS, language) ? MORE_CAPTIONS[language] : MORE_CAPTIONS.en;
    for (const { button, caption, menu } of fitted) {
      if (caption.textContent !== text) caption.textContent = text;
      if (button.title !== text) {
        button.title = text;
        button.setAttribute('aria-label', text);
        menu.setAttribute('aria-label', text);
      }
    }
  }

  function refit() {
    localise();
    for (const entry of fitted) {
      if (entry.panel.classList.contains('active') || entry.menu.childElementCount > 0) fit(entry);
    }
  }

  let scheduled = false;
  function scheduleRefit() {
    if (scheduled) return;
    scheduled = true;
    root.requestAnimationFrame(() => {
      scheduled = false;
      refit();
    });
  }

  for (const panel of shell.querySelectorAll('.ribbon-panel')) prepare(panel);

  const tabs = shell.querySelector('.ribbon-tabs');
  if (tabs) tabs.addEventListener('click', (event) => {
    if (event.target.closest('.ribbon-tab')) scheduleRefit();
  });
  root.addEventListener('resize', scheduleRefit);
  root.addEventListener('load', scheduleRefit);
  root.addEventListener('vemra:locale-changed', scheduleRefit);
  if (typeof root.ResizeObserver === 'function') new root.ResizeObserver(scheduleRefit).observe(shell);
  if (typeof root.MutationObserver === 'function') {
    new root.MutationObserver(scheduleRefit).observe(doc.documentElement, { attributes: true, attributeFilter: ['lang', 'data-interface-scale'] });
    // A panel activated without a tab click (a contextual tab following the selection).
    const panels = fitted.map((entry) => entry.panel);
    const observer = new root.MutationObserver((records) => {
      if (records.some((record) => record.target.classList.contains('active'))) scheduleRefit();
    });
    for (const panel of panels) observer.observe(panel, { attributes: true, attributeFilter: ['class'] });
  }

  doc.addEventListener('pointerdown', (event) => {
    if (openEntry && !openEntry.wrapper.contains(event.target)) closeMenu();
  }, true);
  doc.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || !openEntry) return;
    const { button } = openEntry;
    closeMenu();
    button.focus({ preventScroll: true });
  });

  scheduleRefit();
})(typeof globalThis !== 'undefined' ? globalThis : this);
