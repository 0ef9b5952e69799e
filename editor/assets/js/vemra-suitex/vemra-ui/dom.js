// UI runtime part: small DOM helpers shared by the floating layers, and
// `escapeHtml` for the few places that build markup.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});

  const HTML_ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

  function escapeHtml(text) {
    return String(text === null || text === undefined ? '' : text).replace(/[&<>"']/g, (character) => HTML_ESCAPES[character]);
  }

  // An element with its classes, attributes and text; text is always set as text.
  function element(doc, tag, { className, text, attributes } = {}) {
    const node = doc.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined && text !== null) node.textContent = String(text);
    for (const [name, value] of Object.entries(attributes || {})) {
      if (value !== undefined && value !== null && value !== false) node.setAttribute(name, value === true ? '' : String(value));
    }
    return node;
  }

  function nextFrame(callback) {
    if (typeof root.requestAnimationFrame === 'function') root.requestAnimationFrame(callback);
    else setTimeout(callback, 16);
  }

  // After the event being handled now, so that its own default focus move comes first.
  function afterEvent(callback) {
    setTimeout(callback, 0);
  }

  function windowOf(node) {
    return (node && node.ownerDocument && node.ownerDocument.defaultView) || root;
  }

  function isHidden(node, within) {
    for (let at = node; at && at !== within; at = at.parentElement) {
      if (at.hidden || (at.classList && at.classList.contains('hidden')) || at.getAttribute('aria-hidden') === 'true') return true;
    }
    return false;
  }

  function isDisabled(node) {
    return Boolean(node.disabled) || node.getAttribute('aria-disabled') === 'true';
  }

  let idCounter = 0;
  function uniqueId(prefix) {
    idCounter += 1;
    return `${prefix}-${Date.now().toString(36)}-${idCounter}`;
  }

  // Binds something once per element; later calls answer the first binding.
  function oncePer(bind) {
    const bound = new WeakMap();
    return function (node, options) {
      if (!node) return null;
      if (bound.has(node)) return bound.get(node);
      const result = bind(node, options || {}, () => bound.delete(node));
      bound.set(node, result);
      return result;
    };
  }

  function focusIfConnected(target) {
    if (target && target.isConnected && typeof target.focus === 'function') target.focus({ preventScroll: true });
  }

  // A family name safe to put into a font-family declaration.
  function cssFamily(family) {
    return `"${String(family).replace(/["\\]/g, '')}", Inter, sans-serif`;
  }

  parts.markup = Object.freeze({ escapeHtml });
  parts.dom = Object.freeze({ element, nextFrame, afterEvent, windowOf, isHidden, isDisabled, uniqueId, oncePer, focusIfConnected, cssFamily });
})(typeof globalThis !== 'undefined' ? globalThis : this);
