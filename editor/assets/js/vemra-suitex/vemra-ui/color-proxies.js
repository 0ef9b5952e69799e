// UI runtime part: the proxy buttons that stand in for the page's colour
// inputs, so that the runtime's colour picker opens instead of the native one.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { element } = parts.dom;

  const TRANSPARENT = 'transparent';
  const FALLBACK_COLOR = '#f59e0b';
  const HEX6 = /^#[0-9a-f]{6}$/i;

  function normalizeHex(value) {
    const colors = root.VemraColors;
    if (colors && typeof colors.normalizeHex === 'function') return colors.normalizeHex(value, null);
    return typeof value === 'string' && HEX6.test(value.trim()) ? value.trim().toLowerCase() : null;
  }

  function isTransparent(input) {
    return input.dataset.colorTransparent === '1';
  }

  function markTransparent(input, transparent) {
    if (transparent) input.dataset.colorTransparent = '1';
    else delete input.dataset.colorTransparent;
  }

  // "transparent" for a marked input, else its colour as "#rrggbb".
  function inputColor(input, fallback) {
    if (isTransparent(input)) return TRANSPARENT;
    return normalizeHex(input.value) || normalizeHex(fallback) || FALLBACK_COLOR;
  }

  const proxies = new WeakMap();

  function syncColorProxy(input) {
    const proxy = proxies.get(input);
    if (!proxy) return;
    const value = proxy.getValue(input);
    const transparent = value === TRANSPARENT;
    const color = transparent ? '' : normalizeHex(value) || '';
    proxy.swatch.style.backgroundColor = color;
    proxy.button.classList.toggle('is-transparent', transparent);
    proxy.button.title = transparent ? proxy.transparentLabel : color;
    proxy.button.disabled = Boolean(input.disabled);
  }

  // A labelled input names its button; any other button is called by the generic colour label.
  function proxyLabel(input, options) {
    const own = input.closest('label') ? input.getAttribute('aria-label') : null;
    return own || options.colorLabel;
  }

  // Labels follow the language the page shows now, not the one the button was made in.
  function relabel(input, options) {
    const proxy = proxies.get(input);
    proxy.button.setAttribute('aria-label', proxyLabel(input, options));
    proxy.transparentLabel = options.transparentLabel;
    syncColorProxy(input);
  }

  function prepare(input, options) {
    const doc = input.ownerDocument;
    const shell = element(doc, 'span', { className: 'color-picker-shell' });
    const wrap = element(doc, 'span', { className: 'color-picker-swatch-wrap' });
    const button = element(doc, 'button', { className: 'color-picker-proxy-button', attributes: { type: 'button', 'aria-label': proxyLabel(input, options) } });
    const swatch = element(doc, 'span', { className: 'color-picker-proxy-swatch', attributes: { 'aria-hidden': 'true' } });
    button.appendChild(swatch);
    input.parentNode.insertBefore(shell, input);
    wrap.append(input, button);
    shell.appendChild(wrap);
    input.classList.add('native-color-input');
    input.tabIndex = -1;
    input.setAttribute('aria-hidden', 'true');
    const label = input.closest('label');
    if (label) label.removeAttribute('for');
    const getValue = typeof options.getValue === 'function' ? options.getValue : (target) => inputColor(target, options.defaultColor);
    proxies.set(input, { button, swatch, getValue, transparentLabel: options.transparentLabel });

    const open = (event) => {
      event.preventDefault();
      event.stopPropagation();
      if (!input.disabled && typeof options.openPicker === 'function') options.openPicker(input, button);
    };
    button.addEventListener('click', open);
    // The label would open the native dialog; anywhere on it but the input and buttons opens ours.
    if (label) {
      label.addEventListener('click', (event) => {
        if (event.target === input || event.target.closest('button')) return;
        open(event);
      });
    }
    input.addEventListener('input', () => syncColorProxy(input));
    input.addEventListener('change', () => syncColorProxy(input));
    syncColorProxy(input);
  }

  function setupColorPickerProxies(scope, options = {}) {
    const container = scope || root.document;
    const settings = {
      ...options,
      colorLabel: options.colorLabel || 'Color',
      transparentLabel: options.transparentLabel || 'Transparent',
    };
    let prepared = 0;
    for (const input of container.querySelectorAll('input[type="color"]')) {
      if (proxies.has(input)) {
        relabel(input, settings);
        continue;
      }
      if (input.dataset.colorTriggerOnly === '1') continue;
      if (typeof settings.noProxy === 'function' && settings.noProxy(input)) continue;
      prepare(input, settings);
      prepared += 1;
    }
    return prepared;
  }

  parts.colorProxies = Object.freeze({ setupColorPickerProxies, syncColorProxy, inputColor, isTransparent, markTransparent, normalizeHex, TRANSPARENT });
})(typeof globalThis !== 'undefined' ? globalThis : this);
