// Binds the controls of the sheet features: the strip and its menu, the sheet
// dialogs, protection, workbook properties, frozen panes and the find panel.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BINDERS = ['bindSheetStrip', 'bindSheetTabMenu', 'bindSheetDialogs', 'bindSheetProtection', 'bindWorkbookProperties', 'bindFreezePanes', 'bindFindPanel'];

  parts.push(function installSheetBindings(app) {
    let bound = false;
    app.bindSheetControls = function () {
      if (bound) return;
      bound = true;
      for (const name of BINDERS) app[name]();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
