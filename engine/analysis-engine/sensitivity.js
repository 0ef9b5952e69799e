// The sensitivity report of a continuous linear solution: reduced costs of
// variables at a bound and shadow prices of constraints, both measured by
// solving the relaxation again with the variable or the constant moved a little.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});
  const { predict } = parts.linearModel;
  const { relaxationSteps, variableRow } = parts.relaxation;

  function* objectiveWith(model, problem, rows) {
    const solved = yield* relaxationSteps(model, problem, rows);
    return solved.status === 'optimal' ? solved.objective : null;
  }

  function* reducedCost(model, problem, solution, index) {
    const value = solution.values[index];
    const { lower, upper } = problem.bounds[index];
    const tolerance = problem.tolerance;
    const near = (bound) => bound !== null && Math.abs(value - bound) <= 10 * tolerance * Math.max(1, Math.abs(value));
    if (!near(lower) && !near(upper)) return 0;
    const coefficient = model.objective.coefficients[index];
    const delta = Math.max(1e-5, 1e-6 * Math.abs(value), 1e-7 * Math.abs(coefficient));
    const away = near(lower) ? 1 : -1;
    for (const direction of [away, -away]) {
      const moved = value + direction * delta;
      const objective = yield* objectiveWith(model, problem, [variableRow(solution.values.length, index, '=', moved)]);
      if (objective === null) continue;
      const cost = (objective - solution.objective) / (moved - value);
      return Math.abs(cost) <= 10 * tolerance ? 0 : cost;
    }
    return null;
  }

  function withConstant(model, index, constant) {
    const constraints = model.constraints.map((row, at) => (at === index ? { ...row, constant } : row));
    return { objective: model.objective, constraints };
  }

  // The objective's change per unit of the constraint's right side.
  function* shadowPrice(model, problem, solution, index, rhs) {
    const delta = Math.max(1e-5, 1e-6 * Math.abs(rhs), 1e-6);
    const up = yield* objectiveWith(withConstant(model, index, -(rhs + delta)), problem);
    const down = yield* objectiveWith(withConstant(model, index, -(rhs - delta)), problem);
    let price = null;
    if (up !== null && down !== null) price = (up - down) / (2 * delta);
    else if (up !== null) price = (up - solution.objective) / delta;
    else if (down !== null) price = (solution.objective - down) / delta;
    return price !== null && Math.abs(price) <= 10 * problem.tolerance ? 0 : price;
  }

  function slackOf(relation, gap, tolerance) {
    let slack = Math.abs(gap);
    if (relation === '<=') slack = -gap;
    else if (relation === '>=') slack = gap;
    return slack <= 10 * tolerance ? 0 : slack;
  }

  function* sensitivitySteps(model, problem, solution) {
    const tolerance = problem.tolerance;
    const gaps = predict(model, solution.values).gaps;
    const variables = [];
    for (const [index, finalValue] of solution.values.entries()) {
      variables.push({
        index,
        finalValue,
        objectiveCoefficient: model.objective.coefficients[index],
        reducedCost: yield* reducedCost(model, problem, solution, index),
        lowerBound: problem.bounds[index].lower,
        upperBound: problem.bounds[index].upper,
      });
    }
    const constraints = [];
    for (const [index, row] of model.constraints.entries()) {
      const rhs = -row.constant;
      const gap = gaps[index];
      constraints.push({
        index,
        relation: row.relation,
        rhs,
        finalGap: gap,
        slack: slackOf(row.relation, gap, tolerance),
        binding: Math.abs(gap) <= Math.max(10 * tolerance, 1e-7 * Math.max(1, Math.abs(rhs))),
        shadowPrice: yield* shadowPrice(model, problem, solution, index, rhs),
      });
    }
    return { method: 'local-lp-marginals', objective: solution.objective, variables, constraints };
  }

  parts.sensitivitySteps = sensitivitySteps;
})(typeof globalThis !== 'undefined' ? globalThis : this);
