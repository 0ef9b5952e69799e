// The nonlinear method: a pattern search over a penalised score, with moves of
// one variable and transfer moves between pairs that follow active constraints.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});
  const { HIDDEN_BOUND, isFiniteNumber, numericOption, clamp, listItem } = parts.options;
  const { constraintViolation, createPointEvaluator } = parts.points;
  const { drain } = parts.steps;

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
    const empty = { values: null, objective: null, violation: null };
    return { success: false, detail: null, iterations: 0, ...empty, method: 'nonlinear', ...fields };
  }

  function cancelled(shouldCancel) {
    try {
      return Boolean(shouldCancel());
    } catch {
      return true;
    }
  }

  // Scores trial points: invalid ones score infinity; otherwise the primary
  // value plus the weighted sum of squared violations.
  function createAssessor(settings, nonlinear) {
    const { mode, target, constraints } = settings;
    const { bounds, tolerance, weight } = nonlinear;
    const evaluator = createPointEvaluator(settings);
    const project = (values) =>
      values.map((value, index) => clamp(Number.isFinite(value) ? value : 0, bounds[index].lower, bounds[index].upper));
    const assess = (rawValues) => {
      const values = project(rawValues);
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
    return { assess, evaluator };
  }

  // One search's state and rounds: moves of one variable, then transfers
  // between pairs, each accepted at once when it lowers the score.
  class PatternSearch {
    constructor(assessor, start, maxEvaluations) {
      this.assessor = assessor;
      this.current = start;
      this.maxEvaluations = maxEvaluations;
      this.steps = start.values.map((value) => Math.max(0.25, 0.2 * Math.abs(value), 1));
      this.improved = false;
      this.stalled = 0;
      this.rounds = 0;
    }

    // What a caller running the search in slices sees after each evaluation.
    progress() {
      return { evaluations: this.assessor.evaluator.count, iterations: this.rounds, best: this.current };
    }

    // False once the evaluation budget is spent; yields after the evaluation.
    *tryMove(moves) {
      if (this.assessor.evaluator.count >= this.maxEvaluations) return false;
      const values = this.current.values.slice();
      for (const [index, delta] of moves) values[index] += delta;
      const trial = this.assessor.assess(values);
      if (trial.score < this.current.score - IMPROVEMENT) {
        this.current = trial;
        this.improved = true;
      }
      yield this.progress();
      return true;
    }

    // False when the budget ran out during the round.
    *round() {
      const steps = this.steps;
      const count = steps.length;
      this.rounds += 1;
      this.improved = false;
      for (let i = 0; i < count; i++) {
        for (const sign of [1, -1]) if (!(yield* this.tryMove([[i, sign * steps[i]]]))) return false;
      }
      for (let i = 0; i < count; i++) {
        for (let j = i + 1; j < count; j++) {
          const d = Math.min(steps[i], steps[j]);
          for (const sign of [1, -1]) if (!(yield* this.tryMove([[i, sign * d], [j, -sign * d]]))) return false;
        }
      }
      for (let i = 0; i < count; i++) steps[i] = this.improved ? Math.min(MAX_STEP, steps[i] * GROWTH) : steps[i] / 2;
      this.stalled = this.improved ? 0 : this.stalled + 1;
      return true;
    }

    largestStep() {
      return Math.max(...this.steps);
    }
  }

  // The first variable whose best value ran to a hidden bound, or -1.
  function runawayVariable(values, bounds) {
    return values.findIndex(
      (value, index) =>
        (bounds[index].hiddenUpper && value >= UNBOUNDED_AT) || (bounds[index].hiddenLower && value <= -UNBOUNDED_AT)
    );
  }

  function* nonlinearSteps(options) {
    const settings = parts.options.readSolverSettings(options);
    if (settings.failure) return nonlinearResult({ reason: settings.failure });
    const { mode, target } = settings;
    const nonlinear = readNonlinearSettings(settings);
    const { bounds, tolerance, limit, shouldCancel } = nonlinear;
    const crossed = bounds.findIndex((bound) => bound.lower > bound.upper);
    if (crossed >= 0) return nonlinearResult({ reason: 'infeasible-bounds', detail: crossed });
    const assessor = createAssessor(settings, nonlinear);
    const finish = (fields, point) =>
      nonlinearResult({
        values: point.values,
        objective: point.objective,
        violation: Math.sqrt(point.penalty),
        evaluations: assessor.evaluator.count,
        ...fields,
      });

    const start = assessor.assess(settings.initial);
    if (!Number.isFinite(start.score)) {
      return finish({ reason: 'non-finite-objective', objective: null, violation: null }, start);
    }
    const search = new PatternSearch(assessor, start, nonlinear.maxEvaluations);
    // The first evaluation computes every formula of a fresh trial copy: a step of its own.
    yield search.progress();
    const withinTarget = (allowance) => mode !== 'value' || Math.abs(search.current.objective - target) <= allowance;
    let rounds = 0;
    let stop = null;
    while (rounds < limit && !stop) {
      if (rounds > 0 && shouldCancel && cancelled(shouldCancel)) {
        stop = 'canceled';
        break;
      }
      rounds += 1;
      if (!(yield* search.round())) stop = 'evaluation-limit';
      else {
        const largestStep = search.largestStep();
        const scale = Math.max(1, ...search.current.values.map(Math.abs));
        const converged = largestStep <= tolerance * scale && search.current.feasible;
        if (converged && withinTarget(tolerance * Math.max(1, Math.abs(target)))) stop = 'converged';
        else if (search.stalled > STALL_ROUNDS && largestStep < STALL_STEP) break;
      }
    }

    const best = search.current;
    const ran = { iterations: rounds };
    if (stop === 'canceled' || stop === 'evaluation-limit') return finish({ ...ran, reason: stop }, best);
    const runaway = runawayVariable(best.values, bounds);
    if (best.feasible && runaway >= 0) return finish({ ...ran, reason: 'unbounded', detail: runaway }, best);
    if (stop === 'converged') return finish({ ...ran, success: true, reason: 'converged' }, best);
    // At the limit only a search that had stopped improving is an answer.
    const settled = search.stalled > STALL_ROUNDS;
    const closeEnough = withinTarget(Math.max(10 * tolerance, 1e-5 * Math.max(1, Math.abs(target))));
    return finish({ ...ran, success: best.feasible && closeEnough && settled, reason: 'iteration-limit' }, best);
  }

  const solveNonlinear = (options) => drain(nonlinearSteps(options));

  parts.nonlinear = Object.freeze({ solveNonlinear, nonlinearSteps, nonlinearTolerance });
})(typeof globalThis !== 'undefined' ? globalThis : this);
