// Verification: a successful solution is evaluated once more through the
// caller's functions and must meet its bounds, types, constraints and target,
// and agree with the linear model when there is one.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});
  const { isFiniteNumber, toleranceOption } = parts.options;
  const { constraintViolation, constraintDetail, createPointEvaluator } = parts.points;
  const { predict } = parts.linearModel;

  const ROUNDING = 16 * Number.EPSILON;

  // The index of the first value outside its bounds or type, or -1.
  function misplacedValue(settings, values, tolerance) {
    return values.findIndex((value, index) => {
      const { lower, upper } = settings.bounds[index];
      if (lower !== null && value < lower - tolerance) return true;
      if (upper !== null && value > upper + tolerance) return true;
      const type = settings.types[index];
      if (type === 'binary') return value !== 0 && value !== 1;
      return type === 'integer' && !Number.isInteger(value);
    });
  }

  // `model`, when given, is the linear model the solution came from:
  // {objective: {constant, coefficients}, constraints: [{relation, constant, coefficients}]},
  // each constraint's gap (left side - right side) being constant + coefficients · values.
  function verifySolution(options, solution, model) {
    if (solution === null || typeof solution !== 'object' || solution.success !== true) return solution;
    const source = options !== null && typeof options === 'object' ? options : {};
    const tolerance = toleranceOption(source.tolerance, 1e-7, 1e-9);
    const fail = (reason, detail = null) => ({ ...solution, success: false, optimal: false, reason, detail });
    const settings = parts.options.readSolverSettings(source);
    const values = solution.values;
    if (settings.failure === 'invalid-objective') return fail('non-finite-solution');
    if (settings.failure === 'invalid-variables') return fail('invalid-solution');
    if (!Array.isArray(values) || values.length !== settings.count || !values.every(isFiniteNumber)) {
      return fail('invalid-solution');
    }
    const misplaced = misplacedValue(settings, values, tolerance);
    if (misplaced >= 0) return fail('invalid-solution', misplaced);
    const point = createPointEvaluator(settings).evaluate(values);
    if (!point) return fail('non-finite-solution');

    const limit = (a, b) => tolerance + ROUNDING * Math.max(1, Math.abs(a), Math.abs(b));
    const agree = (a, b) => isFiniteNumber(a) && isFiniteNumber(b) && Math.abs(a - b) <= limit(a, b);
    if (!agree(point.objective, solution.objective)) {
      return fail(model ? 'non-linear-model' : 'objective-mismatch', 'objective');
    }
    if (model) {
      const predicted = predict(model, values);
      const bent = point.gaps.findIndex((gap, index) => !agree(gap, predicted.gaps[index]));
      if (bent >= 0) return fail('non-linear-model', constraintDetail(bent));
    }
    const broken = point.sides.findIndex(
      ({ lhs, rhs }, index) => constraintViolation(lhs, settings.constraints[index].relation, rhs, limit(lhs, rhs)) > 0
    );
    if (broken >= 0) return fail('constraint-violation', constraintDetail(broken));
    if (settings.mode === 'value') {
      const target = settings.target;
      const allowed = tolerance * Math.max(1, Math.abs(point.objective), Math.abs(target));
      if (target === null || Math.abs(point.objective - target) > allowed) return fail('target-mismatch');
    }
    return { ...solution, objective: point.objective, verifiedConstraints: point.sides };
  }

  parts.verifySolution = verifySolution;
})(typeof globalThis !== 'undefined' ? globalThis : this);
