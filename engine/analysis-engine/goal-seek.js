// Goal seek: the value of one input that brings a function to a target, by a
// secant search that keeps a sign-change bracket once it has found one.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});
  const { isFiniteNumber, numericOption, toleranceOption, clamp } = parts.options;
  const { callSafely } = parts.points;

  const DEFAULT_TOLERANCE = 1e-7;
  const DEFAULT_ITERATIONS = 100;
  const DEFAULT_BOUND = 1e12;
  const FLAT = 1e-15;

  // Errors of other signs (or a zero one) enclose the target between them.
  function opposite(a, b) {
    return (a <= 0 && b >= 0) || (a >= 0 && b <= 0);
  }

  function result(success, reason, iterations, point) {
    return {
      success,
      reason,
      iterations,
      value: point ? point.x : null,
      objective: point ? point.value : null,
      error: point ? point.error : null,
    };
  }

  function readGoalSeekSettings(options) {
    return {
      tolerance: toleranceOption(options.tolerance, DEFAULT_TOLERANCE, 1e-12),
      limit: numericOption(options.maxIterations, DEFAULT_ITERATIONS, 4, 500, true),
      lower: isFiniteNumber(options.lower) ? options.lower : -DEFAULT_BOUND,
      upper: isFiniteNumber(options.upper) ? options.upper : DEFAULT_BOUND,
    };
  }

  // The next trial point from the bracket, or from the last two points.
  function nextPoint(state) {
    const { bracket, x0, x1, step } = state;
    if (bracket) {
      const { a, b } = bracket;
      const midpoint = (a.x + b.x) / 2;
      const spread = b.error - a.error;
      const secant = Math.abs(spread) <= FLAT ? midpoint : b.x - (b.error * (b.x - a.x)) / spread;
      return secant > Math.min(a.x, b.x) && secant < Math.max(a.x, b.x) ? secant : midpoint;
    }
    const spread = x1.error - x0.error;
    // Towards the target along the slope; where the function looks flat, on
    // in the direction already travelled.
    const slope = Math.abs(spread) > FLAT && x1.x !== x0.x ? spread / (x1.x - x0.x) : 0;
    let direction = x1.x >= x0.x ? 1 : -1;
    if (x1.error === 0) direction = 1;
    else if (slope !== 0) direction = x1.error > 0 === slope > 0 ? -1 : 1;
    const stepped = x1.x + direction * step;
    if (Math.abs(spread) <= FLAT) return stepped;
    const secant = x1.x - (x1.error * (x1.x - x0.x)) / spread;
    const tooFar = Math.abs(secant - x1.x) > 1000 * Math.max(1, Math.abs(x1.x));
    return !Number.isFinite(secant) || tooFar ? stepped : secant;
  }

  function updateBracket(state, next) {
    const { bracket, x1 } = state;
    if (opposite(x1.error, next.error)) state.bracket = { a: x1, b: next };
    else if (bracket) {
      const kept = opposite(bracket.a.error, next.error) ? bracket.a : bracket.b;
      state.bracket = { a: kept, b: next };
    }
  }

  function goalSeek(options) {
    const source = options !== null && typeof options === 'object' ? options : {};
    if (typeof source.evaluate !== 'function') return result(false, 'invalid-evaluator', 0, null);
    const target = source.target;
    if (!isFiniteNumber(target)) return result(false, 'invalid-target', 0, null);
    const { tolerance, limit, lower, upper } = readGoalSeekSettings(source);
    const at = (x) => {
      const found = callSafely(source.evaluate, x);
      return found && isFiniteNumber(found.value) ? { x, value: found.value, error: found.value - target } : null;
    };

    const startX = clamp(isFiniteNumber(source.initial) ? source.initial : 0, lower, upper);
    const start = at(startX);
    if (!start) return { ...result(false, 'non-finite-objective', 0, null), value: startX };
    if (Math.abs(start.error) <= tolerance) return result(true, 'converged', 0, start);

    const state = { x0: start, x1: null, bracket: null, step: Math.max(0.0001, 0.1 * Math.abs(startX), 1) };
    for (const direction of [1, -1]) {
      const x = clamp(startX + direction * state.step, lower, upper);
      state.x1 = x === startX ? null : at(x);
      if (state.x1) break;
    }
    if (!state.x1) return result(false, 'no-search-direction', 1, start);
    let best = Math.abs(state.x1.error) < Math.abs(start.error) ? state.x1 : start;
    if (opposite(start.error, state.x1.error)) state.bracket = { a: start, b: state.x1 };

    for (let k = 1; k <= limit; k++) {
      if (Math.abs(best.error) <= tolerance) return result(true, 'converged', k, best);
      const { x1 } = state;
      let x = clamp(nextPoint(state), lower, upper);
      if (Math.abs(x - x1.x) <= Math.max(1e-12, 1e-12 * Math.abs(x1.x))) {
        state.step *= 1.8;
        x = clamp(k % 2 === 1 ? x1.x + state.step : x1.x - state.step, lower, upper);
      }
      const next = at(x);
      if (!next) {
        state.step /= 2;
        continue;
      }
      if (Math.abs(next.error) < Math.abs(best.error)) best = next;
      updateBracket(state, next);
      state.x0 = x1;
      state.x1 = next;
      if (!state.bracket) state.step = 1.25 * Math.max(state.step, Math.abs(next.x - x1.x));
    }
    return result(Math.abs(best.error) <= 10 * tolerance, 'iteration-limit', limit, best);
  }

  parts.goalSeek = goalSeek;
})(typeof globalThis !== 'undefined' ? globalThis : this);
