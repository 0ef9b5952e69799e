// Goal seek and the solver: numeric searches over the caller's functions, which
// compute a formula's value (and the constraint sides) for trial input values.
// Knows nothing of workbooks. Composes the part files under analysis-engine/
// (loaded before this file by the page, required here in Node).
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports) {
    const loaded = root.VemraAnalysisEngineParts && root.VemraAnalysisEngineParts.solveSimplexLP;
    if (!loaded) {
      for (const part of [
        'options',
        'points',
        'linear-model',
        'simplex',
        'relaxation',
        'verification',
        'sensitivity',
        'branch-and-bound',
        'linear-method',
        'nonlinear',
        'goal-seek',
      ]) {
        require(`./analysis-engine/${part}.js`);
      }
    }
  }
  const api = factory(root);
  root.VemraAnalysisEngine = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts;
  const { solveNonlinear, nonlinearTolerance } = parts.nonlinear;

  function isLinearMethod(options) {
    const method = options !== null && typeof options === 'object' ? options.method : undefined;
    return method === 'simplex' || method === 'simplex-lp';
  }

  // The nonlinear search's points are feasible within its own tolerance, so
  // they are checked with that tolerance.
  function solve(options) {
    if (isLinearMethod(options)) return parts.solveSimplexLP(options);
    const solution = solveNonlinear(options);
    return parts.verifySolution({ ...options, tolerance: nonlinearTolerance(options || {}) }, solution);
  }

  return Object.freeze({
    goalSeek: parts.goalSeek,
    solve,
    solveNonlinear,
    solveSimplexLP: parts.solveSimplexLP,
    constraintViolation: parts.points.constraintViolation,
    verifySolution: parts.verifySolution,
  });
});
