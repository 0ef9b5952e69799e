// Branch and bound over the linear relaxation for integer and binary
// variables: depth first, the lower branch of a fractional variable first.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});
  const { predict } = parts.linearModel;
  const { relaxationSteps, variableRow } = parts.relaxation;

  // The integral variable farthest from an integer beyond the tolerance, or -1.
  function branchingVariable(values, integral, integerTolerance) {
    let chosen = -1;
    let farthest = integerTolerance;
    values.forEach((value, index) => {
      if (!integral[index]) return;
      const distance = Math.abs(value - Math.round(value));
      if (distance > farthest) {
        chosen = index;
        farthest = distance;
      }
    });
    return chosen;
  }

  // {incumbent, nodes, iterations, limitReached} or {failure, nodes, iterations};
  // yields the nodes searched and the incumbent before each node.
  function* branchAndBoundSteps(model, problem, limits) {
    const { mode, tolerance } = problem;
    const integral = limits.types.map((type) => type !== 'continuous');
    const count = integral.length;
    const better = (objective, than) => (mode === 'max' ? objective > than + tolerance : objective < than - tolerance);
    const stack = [[]];
    let nodes = 0;
    let iterations = 0;
    let limitReached = false;
    let incumbent = null;
    while (stack.length > 0) {
      yield { nodes, iterations, best: incumbent };
      if (nodes >= limits.maxNodes) {
        limitReached = true;
        break;
      }
      nodes += 1;
      const branches = stack.pop();
      const relaxed = yield* relaxationSteps(model, problem, branches);
      iterations += relaxed.iterations;
      if (relaxed.status !== 'optimal') {
        if (relaxed.status === 'unbounded' && !incumbent) return { failure: 'unbounded', nodes, iterations };
        continue;
      }
      if (incumbent && mode !== 'value' && !better(relaxed.objective, incumbent.objective)) continue;
      const index = branchingVariable(relaxed.values, integral, limits.integerTolerance);
      if (index < 0) {
        const values = relaxed.values.map((value, at) => (integral[at] ? Math.round(value) : value));
        const objective = predict(model, values).objective;
        if (!incumbent || mode === 'value' || better(objective, incumbent.objective)) incumbent = { values, objective };
        if (mode === 'value') break;
        continue;
      }
      const value = relaxed.values[index];
      stack.push(branches.concat([variableRow(count, index, '>=', Math.ceil(value))]));
      stack.push(branches.concat([variableRow(count, index, '<=', Math.floor(value))]));
    }
    return { incumbent, nodes, iterations, limitReached };
  }

  parts.branchAndBoundSteps = branchAndBoundSteps;
})(typeof globalThis !== 'undefined' ? globalThis : this);
