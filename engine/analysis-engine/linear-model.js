// The linear model of a solver problem: the objective and every constraint gap
// as a constant plus coefficients, read from samples at the zero point and the
// unit points and then checked at a few probe points.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});
  const { constraintDetail } = parts.points;

  function dot(coefficients, values) {
    let sum = 0;
    for (let i = 0; i < coefficients.length; i++) sum += coefficients[i] * values[i];
    return sum;
  }

  // The model's objective and gaps at the given values.
  function predict(model, values) {
    return {
      objective: model.objective.constant + dot(model.objective.coefficients, values),
      gaps: model.constraints.map((row) => row.constant + dot(row.coefficients, values)),
    };
  }

  // The probes: the start values, a point of alternating signs and a point of
  // rising values, each unlike the zero and unit samples.
  function probePoints(initial) {
    const count = initial.length;
    const alternating = initial.map((_, i) => (i % 2 === 0 ? 0.65 * (i + 1) : -0.35 * (i + 1)));
    const rising = initial.map((_, i) => (i + 1) * 0.23 + 0.11);
    const sampled = (values) =>
      values.every((value) => value === 0 || value === 1) && values.filter((value) => value !== 0).length <= 1;
    return [initial, alternating, rising].filter((values) => values.length === count && !sampled(values));
  }

  // {model} or {failure, detail}; yields the evaluation count after each sample.
  function* linearModelSteps(settings, evaluator, linearTolerance) {
    const count = settings.count;
    const zero = new Array(count).fill(0);
    const base = evaluator.evaluate(zero);
    yield { evaluations: evaluator.count };
    if (!base) return { failure: 'non-finite-objective' };
    const objective = { constant: base.objective, coefficients: [] };
    const constraints = settings.constraints.map((constraint, index) => ({
      relation: constraint.relation,
      constant: base.gaps[index],
      coefficients: [],
    }));
    for (let i = 0; i < count; i++) {
      const unit = zero.slice();
      unit[i] = 1;
      const point = evaluator.evaluate(unit);
      yield { evaluations: evaluator.count };
      if (!point) return { failure: 'non-finite-objective' };
      objective.coefficients.push(point.objective - base.objective);
      constraints.forEach((row, index) => row.coefficients.push(point.gaps[index] - row.constant));
    }
    const model = { objective, constraints };
    const differs = (actual, predicted) =>
      Math.abs(actual - predicted) > linearTolerance * Math.max(1, Math.abs(actual), Math.abs(predicted));
    for (const probe of probePoints(settings.initial)) {
      const point = evaluator.evaluate(probe);
      yield { evaluations: evaluator.count };
      if (!point) return { failure: 'non-finite-objective' };
      const predicted = predict(model, probe);
      if (differs(point.objective, predicted.objective)) return { failure: 'non-linear-model', detail: 'objective' };
      const bent = point.gaps.findIndex((gap, index) => differs(gap, predicted.gaps[index]));
      if (bent >= 0) return { failure: 'non-linear-model', detail: constraintDetail(bent) };
    }
    return { model };
  }

  parts.linearModel = Object.freeze({ predict, linearModelSteps });
})(typeof globalThis !== 'undefined' ? globalThis : this);
