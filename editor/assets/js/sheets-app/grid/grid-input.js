// Binds the grid's keyboard, pointer, in-cell editor, formula bar, Name Box,
// formatting controls, the validation card and Check Accessibility once at
// start-up, and keeps the displays that follow the selection (Name Box, formula
// bar, the grid's accessible description, the validation card's place) current
// on every repaint.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BINDERS = ['bindGridKeyboard', 'bindGridPointer', 'bindCellEditor', 'bindFormulaBar', 'bindUnsavedTyping', 'bindNameBox', 'bindFormatControls', 'bindMoreBordersDialog', 'bindValidationNotice', 'bindSheetAccessibilityCheck', 'bindGridFocusReturn'];

  parts.push(function installGridInput(app) {
    app.bindGridInput = function () {
      for (const name of BINDERS) app[name]();
    };

    app.updateSelectionDisplays = function () {
      app.syncNameBox();
      app.syncFormulaBar();
      app.updateGridAccessibility();
      app.placeValidationNotice();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
