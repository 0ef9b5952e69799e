// Numerical routines of the statistics functions: dispersion, percentiles and
// two-variable regression. Every routine scales its data before squaring so
// that values near the ends of the double range do not overflow.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR } = parts.values;
  const { compensatedSum, stableMean } = parts.numeric;

  function largestMagnitude(list) {
    let largest = 0;
    for (let i = 0; i < list.length; i++) largest = Math.max(largest, Math.abs(list[i]));
    return largest;
  }

  // { variance, deviation, sumSquares, meanDeviation } or an error text. A
  // variance or sum of squares beyond the double range is #NUM! on its own, so
  // the scaled deviation (1E300 for 1E300 and 3E300) is still given.
  function stableDispersion(list, sample) {
    const n = list.length;
    const divisor = sample ? n - 1 : n;
    if (divisor <= 0) return ERR.DIV0;
    const mean = stableMean(list);
    if (typeof mean !== 'number') return mean;
    const deviations = list.map((v) => v - mean);
    if (!deviations.every(Number.isFinite)) return ERR.NUM;
    const scale = largestMagnitude(deviations);
    if (scale === 0) return { variance: 0, deviation: 0, sumSquares: 0, meanDeviation: 0 };
    const squares = compensatedSum(deviations.map((d) => (d / scale) ** 2));
    const deviation = scale * Math.sqrt(squares / divisor);
    const variance = deviation * deviation;
    const sumSquares = scale * (scale * squares);
    const meanDeviation = (scale * compensatedSum(deviations.map((d) => Math.abs(d) / scale))) / n;
    return {
      variance: Number.isFinite(variance) ? variance : ERR.NUM,
      deviation,
      sumSquares: Number.isFinite(sumSquares) ? sumSquares : ERR.NUM,
      meanDeviation,
    };
  }

  function sortedFinite(values) {
    return values.filter(Number.isFinite).sort((a, b) => a - b);
  }

  // Linear interpolation at a 0-based fractional position of a sorted list.
  function interpolateAt(sorted, position) {
    const low = Math.floor(position);
    const fraction = position - low;
    if (fraction === 0 || low + 1 >= sorted.length) return sorted[low];
    return sorted[low] + fraction * (sorted[low + 1] - sorted[low]);
  }

  function percentileInclusive(values, k) {
    const sorted = sortedFinite(values);
    if (sorted.length === 0 || !(k >= 0 && k <= 1)) return ERR.NUM;
    return interpolateAt(sorted, (sorted.length - 1) * k);
  }

  function percentileExclusive(values, k) {
    const sorted = sortedFinite(values);
    const n = sorted.length;
    if (n === 0 || !(k > 0 && k < 1)) return ERR.NUM;
    const position = (n + 1) * k;
    if (position < 1 || position > n) return ERR.NUM;
    return interpolateAt(sorted, position - 1);
  }

  // A series as base + scale * (mean + centred[i]); centred values lie in [-2, 2].
  function normalisedSeries(list) {
    const base = list[0];
    let deviations = list.map((v) => v - base);
    let factor = 1;
    if (!deviations.every(Number.isFinite)) {
      factor = largestMagnitude(list);
      const shrunk = list.map((v) => v / factor);
      deviations = shrunk.map((v) => v - shrunk[0]);
    }
    const inner = largestMagnitude(deviations);
    const scaled = inner === 0 ? deviations.map(() => 0) : deviations.map((d) => d / inner);
    const mean = compensatedSum(scaled) / list.length;
    return { base, scale: factor * inner, mean, centred: scaled.map((s) => s - mean) };
  }

  function sumOfProducts(a, b) {
    return compensatedSum(a.map((v, i) => v * b[i]));
  }

  function finiteOr(value, fallback) {
    return Number.isFinite(value) ? value : fallback();
  }

  // Covariance, correlation, slope, intercept, prediction and standard error of
  // y on x; an object of methods, or #N/A for unusable lists.
  function regressionStats(ys, xs) {
    const n = ys.length;
    if (n === 0 || xs.length !== n || !ys.every(Number.isFinite) || !xs.every(Number.isFinite)) return ERR.NA;
    const y = normalisedSeries(ys);
    const x = normalisedSeries(xs);
    const sxx = sumOfProducts(x.centred, x.centred);
    const syy = sumOfProducts(y.centred, y.centred);
    const sxy = sumOfProducts(x.centred, y.centred);
    const hasSlope = n > 1 && sxx > 0;

    function covariance(divisor) {
      if (divisor <= 0) return ERR.DIV0;
      if (x.scale === 0 || y.scale === 0 || sxy === 0) return 0;
      const scaled = sxy / divisor;
      return finiteOr(scaled * x.scale * y.scale, () => finiteOr(scaled * y.scale * x.scale, () => ERR.NUM));
    }

    function correlation() {
      if (n < 2 || sxx <= 0 || syy <= 0) return ERR.DIV0;
      return Math.min(1, Math.max(-1, sxy / Math.sqrt(sxx) / Math.sqrt(syy)));
    }

    function slope() {
      if (!hasSlope) return ERR.DIV0;
      return finiteOr(((sxy / sxx) * y.scale) / x.scale, () => ERR.NUM);
    }

    // The mean terms of the fitted line, kept apart from the bases so that the
    // bases cancel before large numbers are combined.
    function meanOffset(b) {
      return y.mean * y.scale - b * x.mean * x.scale;
    }

    function intercept() {
      const b = slope();
      if (typeof b !== 'number') return b;
      return finiteOr(y.base - b * x.base + meanOffset(b), () => ERR.NUM);
    }

    function predict(q) {
      const b = slope();
      if (typeof b !== 'number') return b;
      const direct = y.base + b * (q - x.base) + meanOffset(b);
      if (Number.isFinite(direct)) return direct;
      const a = intercept();
      if (typeof a !== 'number') return a;
      return finiteOr(a + b * q, () => ERR.NUM);
    }

    function standardError() {
      if (n < 3 || !(sxx > 0)) return ERR.DIV0;
      const b = sxy / sxx;
      const residuals = y.centred.map((v, i) => v - b * x.centred[i]);
      const largest = largestMagnitude(residuals);
      if (largest === 0) return 0;
      const squares = compensatedSum(residuals.map((r) => (r / largest) ** 2));
      return finiteOr(y.scale * largest * Math.sqrt(squares / (n - 2)), () => ERR.NUM);
    }

    return { n, covariance, correlation, slope, intercept, predict, standardError };
  }

  parts.statisticsRoutines = Object.freeze({
    stableDispersion,
    percentileInclusive,
    percentileExclusive,
    regressionStats,
    largestMagnitude,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
