// Opening and closing the annotation dialogs (comments, hyperlink, codes):
// the focus stays inside while one is open and returns where it was after.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installAnnotationModal(app) {
    const doc = app.document;
    const traps = new Map();

    // `initialFocus` is an element, or a selector looked up when the focus moves.
    app.openAnnotationModal = function (modalId, initialFocus) {
      const modal = doc.getElementById(modalId);
      if (!modal) return null;
      modal.classList.remove('hidden');
      const card = modal.querySelector('.dialog-card') || modal;
      const a11y = root.VemraAccessibility;
      if (!traps.has(modalId) && a11y && typeof a11y.bindDialogFocus === 'function') {
        traps.set(modalId, a11y.bindDialogFocus(card, { initialFocus }));
      }
      const first = typeof initialFocus === 'string' ? card.querySelector(initialFocus) : initialFocus;
      if (first) first.focus();
      return modal;
    };

    app.closeAnnotationModal = function (modalId) {
      const modal = doc.getElementById(modalId);
      if (!modal || modal.classList.contains('hidden')) return false;
      modal.classList.add('hidden');
      const trap = traps.get(modalId);
      traps.delete(modalId);
      if (trap) trap.destroy();
      return true;
    };

    // A one-line text box for the annotation dialogs.
    app.annotationTextInput = function (id) {
      const input = doc.createElement('input');
      input.id = id;
      input.type = 'text';
      input.className = 'text-field';
      input.spellcheck = false;
      input.autocomplete = 'off';
      return input;
    };

    // A captioned field; the caption follows the interface language through its key.
    app.annotationField = function (className, labelKey, control) {
      const label = doc.createElement('label');
      label.className = className;
      const caption = doc.createElement('span');
      caption.dataset.i18n = labelKey;
      caption.textContent = app.t(labelKey);
      label.append(caption, control);
      return label;
    };

    // Escape closes the dialog; Enter in a one-line field applies it.
    app.bindAnnotationModalKeys = function (modalId, apply, close) {
      const modal = doc.getElementById(modalId);
      if (!modal) return;
      modal.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          close();
        } else if (event.key === 'Enter' && event.target.tagName === 'INPUT') {
          event.preventDefault();
          apply();
        }
        event.stopPropagation();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
