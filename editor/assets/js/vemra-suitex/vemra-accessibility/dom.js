// Accessibility layer: the small DOM helpers its bindings share.
(function (root) {
  'use strict';
  const parts = root.VemraAccessibilityParts || (root.VemraAccessibilityParts = {});

  function nextFrame(callback) {
    if (typeof root.requestAnimationFrame === 'function') {
      const id = root.requestAnimationFrame(callback);
      return () => root.cancelAnimationFrame(id);
    }
    const id = setTimeout(callback, 0);
    return () => clearTimeout(id);
  }

  function randomSuffix() {
    return Math.random().toString(36).slice(2, 10);
  }

  // Present for assistive technology, invisible on screen.
  function hideVisually(element) {
    Object.assign(element.style, {
      position: 'absolute',
      left: '-10000px',
      top: 'auto',
      width: '1px',
      height: '1px',
      margin: '-1px',
      padding: '0',
      border: '0',
      overflow: 'hidden',
      clip: 'rect(0 0 0 0)',
      clipPath: 'inset(50%)',
      whiteSpace: 'nowrap',
    });
  }

  function displayedAsNone(element) {
    const view = element.ownerDocument && element.ownerDocument.defaultView;
    if (!view || typeof view.getComputedStyle !== 'function') return false;
    return view.getComputedStyle(element).display === 'none';
  }

  // Hidden itself or through an ancestor up to (and including) the container.
  function isHidden(element, container) {
    for (let node = element; node && node.nodeType === 1; node = node.parentElement) {
      if (node.hidden || node.getAttribute('aria-hidden') === 'true' || displayedAsNone(node)) return true;
      if (node === container) break;
    }
    return false;
  }

  function isDisabled(element) {
    return element.disabled === true || element.getAttribute('aria-disabled') === 'true';
  }

  function activeElementOf(element) {
    return element.ownerDocument ? element.ownerDocument.activeElement : null;
  }

  // One binding per element and kind: a second call returns the first binding.
  function oncePer(bind) {
    const bindings = new WeakMap();
    const bindOnce = (element, options) => {
      if (bindings.has(element)) return bindings.get(element);
      const binding = bind(element, options || {}, () => bindings.delete(element));
      bindings.set(element, binding);
      return binding;
    };
    return bindOnce;
  }

  parts.dom = Object.freeze({ nextFrame, randomSuffix, hideVisually, isHidden, isDisabled, activeElementOf, oncePer });
})(typeof globalThis !== 'undefined' ? globalThis : this);
