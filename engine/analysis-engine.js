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
        'steps',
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
  const { solveNonlinear, nonlinearSteps, nonlinearTolerance } = parts.nonlinear;

  function isLinearMethod(options) {
    const method = options !== null && typeof options === 'object' ? options.method : undefined;
    return method === 'simplex' || method === 'simplex-lp';
  }

  // `solve` as a generator: yields progress records ({evaluations, iterations,
  // nodes, best}, each field only where known, or null) between units of work
  // and returns the same result. The nonlinear search's points are feasible
  // within its own tolerance, so they are checked with that tolerance.
  function* solveSteps(options) {
    if (isLinearMethod(options)) return yield* parts.simplexLPSteps(options);
    const solution = yield* nonlinearSteps(options);
    return parts.verifySolution({ ...options, tolerance: nonlinearTolerance(options || {}) }, solution);
  }

  const solve = (options) => parts.steps.drain(solveSteps(options));

  return Object.freeze({
    goalSeek: parts.goalSeek,
    solve,
    solveSteps,
    solveNonlinear,
    solveSimplexLP: parts.solveSimplexLP,
    constraintViolation: parts.points.constraintViolation,
    verifySolution: parts.verifySolution,
  });
});
