// Binds formula assistance to the formula bar and the in-cell editor: keys for
// the list, input and clicks for the list and hint, scrolling for the coloured
// mirrors, and the grid press that picks a reference without taking the focus.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installFormulaFieldEvents(app) {
    const state = app.state;
    const doc = app.document;

    function bindField(field, ownInput) {
      // Captured first, so the list takes Enter, Tab and Escape before the field's own handling.
      field.addEventListener('keydown', (event) => app.handleFormulaAutocompleteKey(event), true);
      if (ownInput) {
        field.addEventListener('input', () => {
          app.renderFormulaAutocomplete(field);
          app.refreshFormulaReferenceVisuals();
          app.scheduleRender();
        });
      }
      field.addEventListener('click', () => app.renderFormulaAutocomplete(field));
      field.addEventListener('scroll', () => app.refreshFormulaReferenceVisuals());
      field.addEventListener('focus', () => app.scheduleRender());
      field.addEventListener('blur', () => {
        if (state.formulaReferenceDrag) return;
        app.closeFormulaAssistance();
        app.refreshFormulaReferenceVisuals();
        app.scheduleRender();
      });
    }

    let bound = false;
    app.bindFormulaFieldEvents = function () {
      if (bound) return;
      bound = true;
      const bar = doc.getElementById('formulaInput');
      const editor = doc.getElementById('cellEditor');
      if (bar) bindField(bar, true);
      if (editor) bindField(editor, false);
      // A press that picks a reference, or any press on the grid while the
      // formula is pointed on another sheet, leaves the focus in the formula.
      for (const id of ['gridCanvas', 'columnHeaderCanvas', 'rowHeaderCanvas']) {
        const surface = doc.getElementById(id);
        if (surface) surface.addEventListener('mousedown', (event) => {
          if (state.formulaReferenceDrag || app.formulaPointsAway()) event.preventDefault();
        });
      }
      app.root.addEventListener('pointercancel', (event) => app.formulaPointerRelease(event));
      app.wireControl('formulaErrorHelpButton', 'click', () => app.toggleFormulaErrorHelp());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
