// The linear relaxation: the model's variables rewritten as non-negative parts
// for the simplex, solved, and mapped back to variable values.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});
  const { isFiniteNumber } = parts.options;
  const { predict } = parts.linearModel;
  const { drain } = parts.steps;

  // Each variable as an offset plus signed non-negative columns, and the rows
  // that keep a doubly bounded variable under its upper bound.
  function splitVariables(bounds) {
    let columns = 0;
    const terms = [];
    const boundRows = [];
    for (const { lower, upper } of bounds) {
      if (lower !== null) {
        const column = columns++;
        terms.push({ offset: lower, columns: [[column, 1]] });
        if (upper !== null) boundRows.push({ column, rhs: upper - lower });
      } else if (upper !== null) {
        terms.push({ offset: upper, columns: [[columns++, -1]] });
      } else {
        terms.push({ offset: 0, columns: [[columns++, 1], [columns++, -1]] });
      }
    }
    return { columns, terms, boundRows };
  }

  function rewriteRow(split, coefficients, relation, rhs) {
    const rewritten = new Array(split.columns).fill(0);
    let shift = 0;
    coefficients.forEach((coefficient, index) => {
      if (coefficient === 0) return;
      const term = split.terms[index];
      shift += coefficient * term.offset;
      for (const [column, sign] of term.columns) rewritten[column] += coefficient * sign;
    });
    return { coefficients: rewritten, relation, rhs: rhs - shift };
  }

  // {status, values, objective, iterations, detail}: status "optimal" or the
  // reason the relaxation failed. `rows` are extra rows over the variables
  // ({coefficients, relation, rhs}): branches, or a variable held at a value.
  function* relaxationSteps(model, problem, rows = []) {
    const { bounds, mode, target } = problem;
    const crossed = bounds.findIndex(({ lower, upper }) => lower !== null && upper !== null && lower > upper);
    if (crossed >= 0) return { status: 'infeasible-bounds', detail: crossed, iterations: 0 };
    const split = splitVariables(bounds);
    const simplexRows = split.boundRows.map(({ column, rhs }) => {
      const coefficients = new Array(split.columns).fill(0);
      coefficients[column] = 1;
      return { coefficients, relation: '<=', rhs };
    });
    const xRows = model.constraints.map(({ coefficients, relation, constant }) => ({ coefficients, relation, rhs: -constant }));
    const goal = model.objective;
    let weights = goal.coefficients;
    if (mode === 'min') weights = weights.map((value) => -value);
    else if (mode === 'value') {
      if (!isFiniteNumber(target)) return { status: 'invalid-target', iterations: 0 };
      xRows.push({ coefficients: goal.coefficients, relation: '=', rhs: target - goal.constant });
      weights = weights.map(() => 0);
    }
    for (const row of xRows.concat(rows)) simplexRows.push(rewriteRow(split, row.coefficients, row.relation, row.rhs));
    const solved = yield* parts.simplexSteps({
      objective: rewriteRow(split, weights, '=', 0).coefficients,
      rows: simplexRows,
      tolerance: problem.tolerance,
      maxIterations: problem.maxIterations,
    });
    if (solved.status !== 'optimal') return { status: solved.status, iterations: solved.iterations };
    const values = split.terms.map((term) =>
      term.columns.reduce((sum, [column, sign]) => sum + sign * solved.values[column], term.offset)
    );
    return { status: 'optimal', values, objective: predict(model, values).objective, iterations: solved.iterations };
  }

  // A row over the variables that holds one of them against a value.
  function variableRow(count, index, relation, rhs) {
    const coefficients = new Array(count).fill(0);
    coefficients[index] = 1;
    return { coefficients, relation, rhs };
  }

  const solveRelaxation = (model, problem, rows) => drain(relaxationSteps(model, problem, rows));

  parts.relaxation = Object.freeze({ solveRelaxation, relaxationSteps, variableRow });
})(typeof globalThis !== 'undefined' ? globalThis : this);
