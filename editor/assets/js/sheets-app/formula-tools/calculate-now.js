// Calculate Now: every value dropped, the filters refreshed (hidden rows change
// what visibility-aware formulas give), the values dropped again and every
// formula evaluated anew. Also resets the auditing tools when another workbook
// is loaded.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installCalculateNow(app) {
    const state = app.state;

    app.calculateWorkbookNow = function () {
      app.clearCalcCache();
      const filtered = state.workbook.sheets.filter((sheet) => (app.optional('filterSources', sheet) || []).length > 0);
      if (filtered.length) {
        for (const sheet of filtered) app.refreshFilteredRows(sheet);
        app.clearCalcCache();
      }
      state.calcEngine.buildDependencyGraph(Infinity);
      if (filtered.includes(state.workbook.activeSheet())) app.rebuildOffsets();
      app.scheduleRender();
      app.renderWatchWindow();
      app.showToast(app.t('workbookCalculated'), 'info');
      return true;
    };

    // Watches, arrows and an open evaluation belong to the workbook they were made on.
    app.resetFormulaAuditing = function () {
      state.watchedCells = [];
      state.selectedWatchKey = '';
      state.formulaAuditOverlay = null;
      if (state.formulaEvaluationState) app.closeEvaluateFormula();
      app.renderWatchWindow();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
