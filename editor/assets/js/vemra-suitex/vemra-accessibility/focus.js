// Accessibility layer: what can take the keyboard focus, and the focus trap of
// modal dialogs.
(function (root) {
  'use strict';
  const parts = root.VemraAccessibilityParts;
  const { nextFrame, isHidden, activeElementOf } = parts.dom;

  const FOCUSABLE = [
    'button:not([disabled])',
    'a[href]',
    'input:not([disabled]):not([type="hidden"])',
    'select:not([disabled])',
    'textarea:not([disabled])',
    '[tabindex]:not([tabindex="-1"])',
    '[contenteditable]:not([contenteditable="false"])',
  ].join(', ');

  function focusableElements(container) {
    if (!container || typeof container.querySelectorAll !== 'function') return [];
    // A tab index of -1 takes an element out of the tab order, whatever it is.
    return Array.from(container.querySelectorAll(FOCUSABLE)).filter(
      (element) => element.disabled !== true && element.getAttribute('tabindex') !== '-1' && !isHidden(element, container),
    );
  }

  function resolveElement(container, target) {
    if (!target) return null;
    if (typeof target === 'string') return container.querySelector(target);
    return target;
  }

  function bindDialogFocus(container, { initialFocus, restoreFocus = true } = {}) {
    const previous = activeElementOf(container);
    if (!container.hasAttribute('tabindex')) container.setAttribute('tabindex', '-1');

    function onKeyDown(event) {
      if (event.key !== 'Tab') return;
      const items = focusableElements(container);
      const active = activeElementOf(container);
      if (items.length === 0) {
        event.preventDefault();
        container.focus();
        return;
      }
      const first = items[0];
      const last = items[items.length - 1];
      const outside = !container.contains(active) || active === container;
      if (event.shiftKey && (active === first || outside)) {
        event.preventDefault();
        last.focus();
      } else if (!event.shiftKey && (active === last || outside)) {
        event.preventDefault();
        first.focus();
      }
    }

    function focus() {
      const target = resolveElement(container, initialFocus) || focusableElements(container)[0] || container;
      target.focus();
    }

    container.addEventListener('keydown', onKeyDown);
    const cancelFocus = nextFrame(focus);

    function destroy() {
      cancelFocus();
      container.removeEventListener('keydown', onKeyDown);
      const page = container.ownerDocument;
      if (restoreFocus && previous && typeof previous.focus === 'function' && page && page.contains(previous)) {
        previous.focus();
      }
    }

    return { focus, destroy };
  }

  parts.focus = Object.freeze({ focusableElements, bindDialogFocus });
})(typeof globalThis !== 'undefined' ? globalThis : this);
