// Text typed into the cell's editor or the formula bar and not yet entered is
// work the window would lose: while it differs from the cell, the workbook
// reports unsaved changes, so closing the window asks first (the question
// takes the focus, which enters the text).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installUnsavedTyping(app) {
    const state = app.state;
    const doc = app.document;
    const field = (id) => doc.getElementById(id);

    app.typingUnsaved = function () {
      const editor = field('cellEditor');
      if (state.editing && editor && editor.value !== state.editorOriginal) return true;
      const bar = field('formulaInput');
      return Boolean(bar) && doc.activeElement === bar && typeof state.formulaBarOriginal === 'string' && bar.value !== state.formulaBarOriginal;
    };

    let reported = false;
    function follow() {
      const now = app.typingUnsaved();
      if (now === reported) return;
      reported = now;
      app.optional('syncDirty');
    }

    // An edit opened by a typed character holds it before any input event.
    const startEdit = app.startEdit;
    app.startEdit = function (...args) {
      try {
        return startEdit.apply(this, args);
      } finally {
        follow();
      }
    };
    const finishEdit = app.finishEdit;
    app.finishEdit = function (...args) {
      try {
        return finishEdit.apply(this, args);
      } finally {
        follow();
      }
    };

    let bound = false;
    app.bindUnsavedTyping = function () {
      if (bound) return;
      bound = true;
      for (const id of ['cellEditor', 'formulaInput']) {
        const element = field(id);
        if (!element) continue;
        for (const type of ['input', 'focus', 'blur']) element.addEventListener(type, follow);
      }
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
