// The linear method: build the linear model from samples, solve its relaxation
// (branch and bound when variables must be whole), verify and report.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});
  const { numericOption, readSolverSettings } = parts.options;
  const { createPointEvaluator } = parts.points;
  const { drain } = parts.steps;

  function readLinearLimits(settings) {
    const options = settings.options;
    const tolerance = numericOption(options.tolerance, 1e-7, 1e-9);
    return {
      tolerance,
      maxIterations: numericOption(options.maxIterations, 5000, 50, 50000, true),
      maxNodes: numericOption(options.maxNodes, 512, 2, 5000, true),
      integerTolerance: numericOption(options.integerTolerance, 1e-7, 1e-8),
      linearTolerance: numericOption(options.linearTolerance, Math.max(10 * tolerance, 1e-7), 1e-8),
      sensitivity: options.sensitivity !== false,
      types: settings.types,
    };
  }

  function linearResult(fields) {
    return {
      success: false,
      detail: null,
      iterations: 0,
      values: null,
      objective: null,
      method: 'simplex-lp',
      nodes: 0,
      optimal: false,
      sensitivity: null,
      ...fields,
    };
  }

  function* continuousSteps(options, model, problem, limits) {
    const relaxed = yield* parts.relaxation.relaxationSteps(model, problem);
    const fields = { iterations: relaxed.iterations, nodes: 1 };
    if (relaxed.status !== 'optimal') {
      return linearResult({ ...fields, reason: relaxed.status, detail: relaxed.detail ?? null });
    }
    const found = { values: relaxed.values, objective: relaxed.objective };
    const solution = linearResult({ ...fields, ...found, success: true, reason: 'optimal', optimal: true });
    const verified = parts.verifySolution(options, solution, model);
    if (!verified.success || !limits.sensitivity || problem.mode === 'value') return verified;
    return { ...verified, sensitivity: yield* parts.sensitivitySteps(model, problem, relaxed) };
  }

  function* wholeSteps(options, model, problem, limits) {
    const searched = yield* parts.branchAndBoundSteps(model, problem, limits);
    const fields = { iterations: searched.iterations, nodes: searched.nodes };
    if (searched.failure) return linearResult({ ...fields, reason: searched.failure });
    const { incumbent, limitReached } = searched;
    if (!incumbent) return linearResult({ ...fields, reason: limitReached ? 'node-limit' : 'infeasible' });
    const found = { ...fields, values: incumbent.values, objective: incumbent.objective };
    if (limitReached) return linearResult({ ...found, reason: 'node-limit' });
    return parts.verifySolution(options, linearResult({ ...found, success: true, reason: 'optimal', optimal: true }), model);
  }

  function* simplexLPSteps(options) {
    const settings = readSolverSettings(options);
    if (settings.failure) return linearResult({ reason: settings.failure });
    const limits = readLinearLimits(settings);
    const built = yield* parts.linearModel.linearModelSteps(settings, createPointEvaluator(settings), limits.linearTolerance);
    if (built.failure) return linearResult({ reason: built.failure, detail: built.detail ?? null });
    const problem = {
      bounds: settings.bounds,
      mode: settings.mode,
      target: settings.target,
      tolerance: limits.tolerance,
      maxIterations: limits.maxIterations,
    };
    const whole = settings.types.some((type) => type !== 'continuous');
    return yield* (whole ? wholeSteps : continuousSteps)(settings.options, built.model, problem, limits);
  }

  parts.simplexLPSteps = simplexLPSteps;
  parts.solveSimplexLP = (options) => drain(simplexLPSteps(options));
})(typeof globalThis !== 'undefined' ? globalThis : this);
