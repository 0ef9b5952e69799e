// Evaluating a trial point through the caller's functions, and how far a
// constraint is from holding there.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});
  const { isFiniteNumber } = parts.options;

  function constraintViolation(value, relation, rhs, tolerance = 1e-7) {
    if (!Number.isFinite(value) || !Number.isFinite(rhs)) return Infinity;
    if (relation === '<=') return Math.max(0, value - rhs - tolerance);
    if (relation === '>=') return Math.max(0, rhs - value - tolerance);
    return Math.max(0, Math.abs(value - rhs) - tolerance);
  }

  function constraintDetail(index) {
    return 'constraint-' + (index + 1);
  }

  // A callback that throws counts as giving nothing usable.
  function callSafely(fn, argument) {
    try {
      return { value: fn(argument) };
    } catch {
      return null;
    }
  }

  function readSide(entry, constraint) {
    const isRecord = entry !== null && typeof entry === 'object';
    const lhs = isRecord ? entry.lhs : entry;
    const ownRhs = isRecord && entry.rhs !== undefined && entry.rhs !== null;
    const rhs = ownRhs ? entry.rhs : constraint.rhs;
    return isFiniteNumber(lhs) && isFiniteNumber(rhs) ? { lhs, rhs } : null;
  }

  // Evaluates points for one set of solver settings and counts the
  // evaluations. A point is {objective, sides: [{lhs, rhs}], gaps} or null
  // when the objective, a side or a callback fails.
  function createPointEvaluator(settings) {
    const { evaluateObjective, evaluateConstraints } = settings.options;
    const constraints = settings.constraints;
    const evaluator = {
      count: 0,
      evaluate(values) {
        evaluator.count += 1;
        const objective = callSafely(evaluateObjective, values.slice());
        if (!objective || !isFiniteNumber(objective.value)) return null;
        if (constraints.length === 0) return { objective: objective.value, sides: [], gaps: [] };
        if (typeof evaluateConstraints !== 'function') return null;
        const listed = callSafely(evaluateConstraints, values.slice());
        if (!listed || !Array.isArray(listed.value)) return null;
        const sides = [];
        for (let index = 0; index < constraints.length; index++) {
          const side = readSide(listed.value[index], constraints[index]);
          if (!side) return null;
          sides.push(side);
        }
        return { objective: objective.value, sides, gaps: sides.map((side) => side.lhs - side.rhs) };
      },
    };
    return evaluator;
  }

  parts.points = Object.freeze({ constraintViolation, constraintDetail, callSafely, createPointEvaluator });
})(typeof globalThis !== 'undefined' ? globalThis : this);
