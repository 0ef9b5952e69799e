// Binds the What-If Analysis commands once at start-up: Goal Seek, Data Table,
// the Scenario Manager and the Solver.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BINDERS = ['bindGoalSeek', 'bindDataTable', 'bindScenarioManager', 'bindSolver'];

  parts.push(function installWhatIfBindings(app) {
    let bound = false;
    app.bindWhatIf = function () {
      if (bound) return;
      bound = true;
      for (const name of BINDERS) app[name]();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
