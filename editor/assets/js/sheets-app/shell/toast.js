// The one-line notice at the bottom of the window through which every feature
// reports refusals and results.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TOAST_VISIBLE_MS = 2600;
  const TOAST_TYPES = new Set(['error', 'info', 'warning']);

  parts.push(function installToast(app) {
    let hideTimer = 0;

    // Messages are shown as text, whatever their source.
    app.showToast = function (message, type) {
      const toast = app.document.getElementById('toast');
      if (!toast) return;
      toast.textContent = message === null || message === undefined ? '' : String(message);
      toast.className = TOAST_TYPES.has(type) ? 'toast ' + type : 'toast';
      app.root.clearTimeout(hideTimer);
      hideTimer = app.root.setTimeout(() => toast.classList.add('hidden'), TOAST_VISIBLE_MS);
    };

    // What a failure says: a host rejection is plain text, an error its message.
    app.failureText = function (error, fallback) {
      if (typeof error === 'string' && error.trim()) return error.trim();
      if (error && typeof error.message === 'string' && error.message) return error.message;
      return fallback;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
