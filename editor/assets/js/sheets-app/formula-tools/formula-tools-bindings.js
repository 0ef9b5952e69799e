// Binds the formula tools' controls once at start-up: the function menus,
// formula assistance in the two fields, auditing, Evaluate Formula and the
// Watch Window.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BINDERS = ['bindFunctionMenus', 'bindFormulaFieldEvents', 'bindFormulaAuditing', 'bindEvaluateFormula', 'bindWatchWindow'];

  parts.push(function installFormulaToolsBindings(app) {
    let bound = false;
    app.bindFormulaTools = function () {
      if (bound) return;
      bound = true;
      for (const name of BINDERS) app[name]();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
