// UI runtime part: ribbon fields that apply as the user types, and the
// font-size combo box (a decimal field with a menu of common sizes).
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { element, oncePer } = parts.dom;

  const NOT_LIVE_TYPES = new Set(['checkbox', 'radio', 'file', 'color', 'button', 'submit', 'reset', 'hidden']);
  const LIVE_TYPES = new Set(['', 'text', 'number', 'range']);
  const FONT_SIZE_FIELDS = 'input.office-font-size, [data-ribbon-control="font-size"]';
  const FONT_SIZES = Object.freeze([8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 48, 72]);
  const FONT_SIZE_DEFAULTS = Object.freeze({ min: 1, max: 240, step: 0.5 });
  const MENU_GAP = 3;

  function isRibbonLiveControl(control) {
    if (!control || typeof control.closest !== 'function' || !control.closest('.ribbon-panel')) return false;
    const tag = control.tagName;
    if (tag === 'TEXTAREA') return true;
    if (tag !== 'INPUT') return false;
    const type = (control.getAttribute('type') || '').toLowerCase();
    return !NOT_LIVE_TYPES.has(type) && LIVE_TYPES.has(type);
  }

  // Changes dispatched here, so that the guard below lets them through.
  const ownChanges = new WeakSet();

  const bindRibbonLiveInputs = oncePer((scope, options, forget) => {
    const remembered = new WeakMap();
    const win = (scope.ownerDocument || scope).defaultView || root;

    function onInput(event) {
      const control = event.target;
      if (!isRibbonLiveControl(control)) return;
      remembered.set(control, control.value);
      const change = new win.Event('change', { bubbles: true });
      ownChanges.add(change);
      control.dispatchEvent(change);
    }

    // Leaving the field fires a native change with the value already applied: nobody hears it.
    function onChange(event) {
      const control = event.target;
      if (ownChanges.has(event) || !isRibbonLiveControl(control)) return;
      if (remembered.has(control) && remembered.get(control) === control.value) {
        event.stopImmediatePropagation();
        event.stopPropagation();
      }
    }

    scope.addEventListener('input', onInput, true);
    scope.addEventListener('change', onChange, true);
    return {
      isLiveControl: isRibbonLiveControl,
      destroy() {
        scope.removeEventListener('input', onInput, true);
        scope.removeEventListener('change', onChange, true);
        forget();
      },
    };
  });

  function numberAttribute(field, name, fallback) {
    const value = Number.parseFloat(field.getAttribute(name));
    return Number.isFinite(value) ? value : fallback;
  }

  const enhanceFontSizeField = oncePer((field) => {
    const doc = field.ownerDocument;
    if (!field.parentNode || !doc.body) return null;
    const win = doc.defaultView || root;
    field.dataset.min = String(numberAttribute(field, 'min', FONT_SIZE_DEFAULTS.min));
    field.dataset.max = String(numberAttribute(field, 'max', FONT_SIZE_DEFAULTS.max));
    field.dataset.step = String(numberAttribute(field, 'step', FONT_SIZE_DEFAULTS.step));
    field.removeAttribute('list');
    field.setAttribute('type', 'text');
    field.setAttribute('inputmode', 'decimal');

    const wrapper = element(doc, 'span', { className: 'vemra-font-size-combo' });
    const toggle = element(doc, 'button', {
      className: 'vemra-font-size-toggle',
      attributes: { type: 'button', 'aria-label': 'Font size options', title: 'Font size options', 'aria-haspopup': 'menu', 'aria-expanded': 'false' },
    });
    toggle.appendChild(element(doc, 'span', { className: 'vemra-ribbon-caret', attributes: { 'aria-hidden': 'true' } }));
    field.parentNode.insertBefore(wrapper, field);
    wrapper.append(field, toggle);

    const menu = element(doc, 'div', { className: 'vemra-font-size-menu hidden', attributes: { role: 'menu', 'aria-label': 'Font size' } });
    for (const size of FONT_SIZES) {
      menu.appendChild(element(doc, 'button', { text: size, attributes: { type: 'button', role: 'menuitem', 'data-font-size': size } }));
    }
    doc.body.appendChild(menu);

    const isOpen = () => !menu.classList.contains('hidden');

    function close() {
      menu.classList.add('hidden');
      toggle.setAttribute('aria-expanded', 'false');
    }

    function open() {
      const box = wrapper.getBoundingClientRect();
      menu.style.position = 'fixed';
      menu.style.left = `${box.left}px`;
      menu.style.top = `${box.bottom + MENU_GAP}px`;
      menu.style.minWidth = `${box.width}px`;
      menu.classList.remove('hidden');
      toggle.setAttribute('aria-expanded', 'true');
    }

    function choose(size) {
      field.value = String(size);
      field.dispatchEvent(new win.Event('input', { bubbles: true }));
      field.dispatchEvent(new win.Event('change', { bubbles: true }));
      close();
      field.focus({ preventScroll: true });
    }

    toggle.addEventListener('click', () => (isOpen() ? close() : open()));
    field.addEventListener('keydown', (event) => {
      if (event.altKey && event.key === 'ArrowDown') {
        event.preventDefault();
        open();
      } else if (event.key === 'Escape' && isOpen()) {
        event.preventDefault();
        close();
      }
    });
    menu.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      close();
      field.focus({ preventScroll: true });
    });
    menu.addEventListener('click', (event) => {
      const item = event.target.closest('[data-font-size]');
      if (item) choose(item.getAttribute('data-font-size'));
    });
    doc.addEventListener(
      'pointerdown',
      (event) => {
        if (isOpen() && !wrapper.contains(event.target) && !menu.contains(event.target)) close();
      },
      true,
    );
    return { wrapper, toggle, menu, open, close };
  });

  function enhanceFontSizeFields(scope) {
    if (!scope || typeof scope.querySelectorAll !== 'function') return 0;
    const fields = Array.from(scope.querySelectorAll(FONT_SIZE_FIELDS));
    if (typeof scope.matches === 'function' && scope.matches(FONT_SIZE_FIELDS)) fields.unshift(scope);
    for (const field of fields) enhanceFontSizeField(field);
    return fields.length;
  }

  parts.ribbonInputs = Object.freeze({ isRibbonLiveControl, bindRibbonLiveInputs, enhanceFontSizeFields, FONT_SIZES });
})(typeof globalThis !== 'undefined' ? globalThis : this);
