// The nonlinear method: a pattern search over a penalised score, with moves of
// one variable and transfer moves between pairs that follow active constraints.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});
  const { HIDDEN_BOUND, isFiniteNumber, numericOption, clamp, listItem } = parts.options;
  const { constraintViolation, createPointEvaluator } = parts.points;

  const IMPROVEMENT = 1e-12;
  const GROWTH = 1.08;
  const MAX_STEP = 1e8;
  // More rounds than this without improvement mean the search has stalled.
  const STALL_ROUNDS = 25;
  const STALL_STEP = 1e-5;
  // A coordinate this close to the hidden bound has run off towards infinity.
  const UNBOUNDED_AT = HIDDEN_BOUND * (1 - 1e-6);

  function nonlinearTolerance(options) {
    return numericOption(options.tolerance, 1e-6, 1e-9);
  }

  function readNonlinearSettings(settings) {
    const options = settings.options;
    const bounds = settings.initial.map((_, index) => {
      const ownLower = listItem(options.lower, index);
      const ownUpper = listItem(options.upper, index);
      let lower = -HIDDEN_BOUND;
      if (isFiniteNumber(ownLower)) lower = ownLower;
      else if (options.nonNegative === true) lower = 0;
      return {
        lower,
        upper: isFiniteNumber(ownUpper) ? ownUpper : HIDDEN_BOUND,
        hiddenLower: !isFiniteNumber(ownLower) && options.nonNegative !== true,
        hiddenUpper: !isFiniteNumber(ownUpper),
      };
    });
    return {
      bounds,
      tolerance: nonlinearTolerance(options),
      limit: numericOption(options.maxIterations, 800, 20, 5000, true),
      weight: numericOption(options.penaltyWeight, 1e6, 1),
      maxEvaluations: numericOption(options.maxEvaluations, Infinity, 1, Infinity, true),
      shouldCancel: typeof options.shouldCancel === 'function' ? options.shouldCancel : null,
    };
  }

  function nonlinearResult(fields) {
    return { success: false, detail: null, iterations: 0, values: null, objective: null, violation: null, method: 'nonlinear', ...fields };
  }

  function cancelled(shouldCancel) {
    try {
      return Boolean(shouldCancel());
    } catch {
      return true;
    }
  }

  function solveNonlinear(options) {
    const settings = parts.options.readSolverSettings(options);
    if (settings.failure) return nonlinearResult({ reason: settings.failure });
    const { mode, target, constraints } = settings;
    const { bounds, tolerance, limit, weight, maxEvaluations, shouldCancel } = readNonlinearSettings(settings);
    const crossed = bounds.findIndex((bound) => bound.lower > bound.upper);
    if (crossed >= 0) return nonlinearResult({ reason: 'infeasible-bounds', detail: crossed });
    const evaluator = createPointEvaluator(settings);

    const project = (values) => values.map((value, index) => clamp(Number.isFinite(value) ? value : 0, bounds[index].lower, bounds[index].upper));
    const assess = (values) => {
      const point = evaluator.evaluate(values);
      if (!point) return { values, score: Infinity, feasible: false, objective: null, penalty: Infinity };
      let penalty = 0;
      point.sides.forEach((side, index) => {
        penalty += constraintViolation(side.lhs, constraints[index].relation, side.rhs, tolerance) ** 2;
      });
      const objective = point.objective;
      let primary = objective;
      if (mode === 'max') primary = -objective;
      else if (mode === 'value') primary = Math.abs(objective - target);
      const score = primary + weight * Math.max(1, Math.abs(primary), Math.abs(objective)) * penalty;
      return { values, score, feasible: penalty === 0, objective, penalty };
    };
    const withinTarget = (point, allowance) => mode !== 'value' || Math.abs(point.objective - target) <= allowance;
    const finish = (fields, point) =>
      nonlinearResult({
        values: point.values,
        objective: point.objective,
        violation: Math.sqrt(point.penalty),
        evaluations: evaluator.count,
        ...fields,
      });

    let current = assess(project(settings.initial));
    if (!Number.isFinite(current.score)) {
      return finish({ reason: 'non-finite-objective', objective: null, violation: null }, current);
    }
    const steps = current.values.map((value) => Math.max(0.25, 0.2 * Math.abs(value), 1));
    const count = steps.length;
    let stalled = 0;
    let rounds = 0;
    let stop = null;
    let improved = false;

    // Tries one move; false once the evaluation budget is spent.
    const tryMove = (deltas) => {
      if (evaluator.count >= maxEvaluations) return false;
      const trial = assess(project(current.values.map((value, index) => value + (deltas[index] || 0))));
      if (trial.score < current.score - IMPROVEMENT) {
        current = trial;
        improved = true;
      }
      return true;
    };
    const singleMoves = function* () {
      for (let i = 0; i < count; i++) {
        for (const sign of [1, -1]) yield { [i]: sign * steps[i] };
      }
    };
    const transferMoves = function* () {
      for (let i = 0; i < count; i++) {
        for (let j = i + 1; j < count; j++) {
          const d = Math.min(steps[i], steps[j]);
          for (const sign of [1, -1]) yield { [i]: sign * d, [j]: -sign * d };
        }
      }
    };

    while (rounds < limit) {
      if (rounds > 0 && shouldCancel && cancelled(shouldCancel)) {
        stop = 'canceled';
        break;
      }
      rounds += 1;
      improved = false;
      for (const deltas of singleMoves()) {
        if (!tryMove(deltas)) stop = 'evaluation-limit';
        if (stop) break;
      }
      if (!stop) {
        for (const deltas of transferMoves()) {
          if (!tryMove(deltas)) stop = 'evaluation-limit';
          if (stop) break;
        }
      }
      if (stop) break;
      for (let i = 0; i < count; i++) steps[i] = improved ? Math.min(MAX_STEP, steps[i] * GROWTH) : steps[i] / 2;
      stalled = improved ? 0 : stalled + 1;
      const largestStep = Math.max(...steps);
      const scale = Math.max(1, ...current.values.map(Math.abs));
      if (largestStep <= tolerance * scale && current.feasible && withinTarget(current, tolerance * Math.max(1, Math.abs(target)))) {
        stop = 'converged';
        break;
      }
      if (stalled > STALL_ROUNDS && largestStep < STALL_STEP) break;
    }

    if (stop === 'canceled' || stop === 'evaluation-limit') return finish({ reason: stop, iterations: rounds }, current);
    const runaway = current.values.findIndex(
      (value, index) => (bounds[index].hiddenUpper && value >= UNBOUNDED_AT) || (bounds[index].hiddenLower && value <= -UNBOUNDED_AT)
    );
    if (current.feasible && runaway >= 0) return finish({ reason: 'unbounded', detail: runaway, iterations: rounds }, current);
    if (stop === 'converged') return finish({ success: true, reason: 'converged', iterations: rounds }, current);
    const settled = stalled > STALL_ROUNDS;
    const closeEnough = withinTarget(current, Math.max(10 * tolerance, 1e-5 * Math.max(1, Math.abs(target))));
    return finish({ success: current.feasible && closeEnough && settled, reason: 'iteration-limit', iterations: rounds }, current);
  }

  parts.nonlinear = Object.freeze({ solveNonlinear, nonlinearTolerance });
})(typeof globalThis !== 'undefined' ? globalThis : this);
