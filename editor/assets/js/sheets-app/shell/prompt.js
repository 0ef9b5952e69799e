// The one-field prompt: a promise of the entered text, or null when cancelled.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installPrompt(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const text = (key, fallback) => (typeof app.t === 'function' ? app.t(key, fallback) : fallback);

    // Titles and labels may carry file or sheet names: always set as text.
    app.showPrompt = function (title, label, value) {
      const modal = byId('promptModal');
      const input = byId('promptInput');
      if (!modal || !input) return Promise.resolve(null);
      if (state.promptResolve) app.closePrompt(null);
      byId('promptTitle').textContent = String(title === undefined || title === null ? '' : title);
      byId('promptLabel').textContent = String(label === undefined || label === null ? '' : label);
      input.value = value === undefined || value === null ? '' : String(value);
      byId('promptError').classList.add('hidden');
      modal.classList.remove('hidden');
      setTimeout(() => {
        input.focus({ preventScroll: true });
        input.select();
      }, 0);
      return new Promise((resolve) => {
        state.promptResolve = resolve;
      });
    };

    app.closePrompt = function (value) {
      const modal = byId('promptModal');
      if (modal) modal.classList.add('hidden');
      const resolve = state.promptResolve;
      state.promptResolve = null;
      if (resolve) resolve(value === undefined ? null : value);
    };

    app.confirmPrompt = function () {
      const entered = byId('promptInput').value.trim();
      if (!entered) {
        const error = byId('promptError');
        error.textContent = text('nameCannotBeEmpty', 'Name cannot be empty.');
        error.classList.remove('hidden');
        return false;
      }
      app.closePrompt(entered);
      return true;
    };

    app.bindPrompt = function () {
      const input = byId('promptInput');
      if (!input) return;
      for (const id of ['promptClose', 'promptCancel']) {
        const button = byId(id);
        if (button) button.addEventListener('click', () => app.closePrompt(null));
      }
      const ok = byId('promptOk');
      if (ok) ok.addEventListener('click', () => app.confirmPrompt());
      // Keys typed here never reach the grid.
      input.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Enter') {
          event.preventDefault();
          app.confirmPrompt();
        } else if (event.key === 'Escape') {
          event.preventDefault();
          app.closePrompt(null);
        }
      });
    };

    app.defineSmokeMembers({
      showPrompt: (title, label, value) => app.showPrompt(title, label, value),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
