// Binds the controls of the data tools once at start-up: the fill lists and
// defined names, conditional formats and data validation, tables and the range tools.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BINDERS = ['bindCustomFillLists', 'bindDefineNameDialog', 'bindNameManager', 'bindRuleTools', 'bindTablesAndRangeTools', 'bindPivotTools'];

  parts.push(function installDataToolsBindings(app) {
    let bound = false;
    app.bindDataTools = function () {
      if (bound) return;
      bound = true;
      for (const name of BINDERS) app[name]();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
