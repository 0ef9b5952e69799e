// Settings module part: the three-way question asked before a workbook with
// unsaved changes is replaced or closed, and a notice with one button built
// the same way.
(function (root) {
  'use strict';
  const parts = root.VemraSettingsParts || (root.VemraSettingsParts = {});
  const { text, hasLanguage } = parts.strings;

  const TITLE_ID = 'vemraConfirmTitle';

  const given = (value) => (typeof value === 'string' && value.trim() ? value.trim() : '');

  function createConfirmDialog(context) {
    const global = context.global;

    // The page's current language when the texts have it, else the stored one.
    function language() {
      const doc = global.document;
      const page = String((doc && doc.documentElement && doc.documentElement.lang) || '').split('-')[0].toLowerCase();
      return hasLanguage(page) ? page : context.storedLanguage();
    }

    // Shows a card with the title, the paragraph and the buttons ([answer,
    // label, class] in order; the last has the focus); answers the clicked
    // button's answer, or `dismissed` for Escape or a press beside the card.
    function ask({ title, detail, buttons, dismissed, role }) {
      const doc = global.document;
      const make = (tag, className, content) => {
        const node = doc.createElement(tag);
        node.className = className;
        if (content !== undefined) node.textContent = content;
        return node;
      };
      const backdrop = make('div', 'vemra-settings-backdrop vemra-confirm-backdrop');
      const card = make('section', 'dialog-card vemra-ui-dialog-card vemra-confirm-dialog');
      card.setAttribute('role', role);
      card.setAttribute('aria-modal', 'true');
      card.setAttribute('aria-labelledby', TITLE_ID);
      const heading = make('h2', 'dialog-title', title);
      heading.id = TITLE_ID;
      const header = make('header', 'dialog-header');
      header.appendChild(heading);
      const body = make('div', 'dialog-body');
      body.appendChild(make('p', 'vemra-confirm-detail', detail));
      const actions = make('div', 'dialog-actions vemra-ui-dialog-actions');
      const shown = buttons.map(([answer, label, className]) => {
        const button = make('button', className, label);
        button.type = 'button';
        button.dataset.confirm = answer;
        actions.appendChild(button);
        return button;
      });
      card.append(header, body, actions);
      backdrop.appendChild(card);
      const previousFocus = doc.activeElement;

      return new Promise((resolve) => {
        let answered = false;
        function answer(value) {
          if (answered) return;
          answered = true;
          global.removeEventListener('keydown', onKey, true);
          backdrop.remove();
          if (previousFocus && typeof previousFocus.focus === 'function' && previousFocus.isConnected) previousFocus.focus({ preventScroll: true });
          resolve(value);
        }
        function onKey(event) {
          if (event.key !== 'Escape') return;
          event.preventDefault();
          event.stopPropagation();
          answer(dismissed);
        }
        for (const button of shown) button.addEventListener('click', () => answer(button.dataset.confirm));
        backdrop.addEventListener('click', (event) => {
          if (event.target === backdrop) answer(dismissed);
        });
        global.addEventListener('keydown', onKey, true);
        doc.body.appendChild(backdrop);
        const icons = global.VemraIcons;
        if (icons && typeof icons.hydrate === 'function') icons.hydrate(card);
        shown[shown.length - 1].focus();
      });
    }

    function confirmUnsavedChanges(options = {}) {
      const doc = global.document;
      if (!doc || !doc.body) return Promise.resolve('cancel');
      const settings = options && typeof options === 'object' ? options : {};
      const lang = language();
      return ask({
        title: given(settings.title) || text('unsavedChanges', lang),
        detail: given(settings.detail) || text('saveBeforeContinuing', lang),
        buttons: [
          ['discard', given(settings.dontSaveLabel) || text('dontSave', lang), 'dialog-button'],
          ['cancel', given(settings.cancelLabel) || text('cancel', lang), 'dialog-button'],
          ['save', given(settings.saveLabel) || text('save', lang), 'dialog-button primary'],
        ],
        dismissed: 'cancel',
        role: 'alertdialog',
      });
    }

    // A notice the user closes with OK (or Escape); answers once it is closed.
    function showNotice({ title, detail }) {
      const doc = global.document;
      if (!doc || !doc.body) return Promise.resolve('ok');
      return ask({
        title: given(title),
        detail: given(detail),
        buttons: [['ok', text('ok', language()), 'dialog-button primary']],
        dismissed: 'ok',
        role: 'alertdialog',
      });
    }

    return Object.freeze({ confirmUnsavedChanges, showNotice, language });
  }

  parts.confirmDialog = Object.freeze({ createConfirmDialog });
})(typeof globalThis !== 'undefined' ? globalThis : this);
