// Binds the printing controls once at start-up: the Layout tab, Page Setup,
// Page Break Preview and the Print Preview dialog.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BINDERS = ['bindPageLayoutControls', 'bindPageSetup', 'bindPageBreakPreview', 'bindPrintPreview'];

  parts.push(function installPrintingBindings(app) {
    let bound = false;
    app.bindPrinting = function () {
      if (bound) return;
      bound = true;
      for (const name of BINDERS) app[name]();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
