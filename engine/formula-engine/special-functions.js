// Special functions behind the distribution family: log-gamma, the regularized
// incomplete gamma and beta functions, the normal distribution and its
// inverse, and a bracketing root search for inverse distributions.
// Every routine answers NaN where it has no number; callers turn that into #NUM!.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});

  const LN_PI = Math.log(Math.PI);
  const HALF_LN_TWO_PI = 0.5 * Math.log(2 * Math.PI);
  const SQRT_TWO_PI = Math.sqrt(2 * Math.PI);
  const TINY = 1e-300;
  const EPSILON = 1e-14;
  const GAMMA_SERIES_TERMS = 10000;
  const GAMMA_FRACTION_STEPS = 2000;
  const BETA_FRACTION_STEPS = 200;

  // Lanczos approximation, g = 7, nine coefficients.
  const LANCZOS = [
    0.99999999999980993, 676.5203681218851, -1259.1392167224028, 771.32342877765313, -176.61502916214059,
    12.507343278686905, -0.13857109526572012, 9.9843695780195716e-6, 1.5056327351493116e-7,
  ];

  function logGamma(x) {
    if (!Number.isFinite(x) || x <= 0) return NaN;
    if (x < 0.5) return LN_PI - Math.log(Math.sin(Math.PI * x)) - logGamma(1 - x);
    const y = x - 1;
    let a = LANCZOS[0];
    for (let i = 1; i < 9; i++) a += LANCZOS[i] / (y + i);
    const t = y + 7.5;
    return HALF_LN_TWO_PI + (y + 0.5) * Math.log(t) - t + Math.log(a);
  }

  function clampProbability(p) {
    return Number.isNaN(p) ? NaN : Math.min(1, Math.max(0, p));
  }

  function gammaPrefactor(a, x) {
    return Math.exp(-x + a * Math.log(x) - logGamma(a));
  }

  // Series for P(a, x), used below x = a + 1; NaN when it does not settle.
  function gammaSeries(a, x) {
    let ap = a;
    let del = 1 / a;
    let sum = del;
    for (let n = 0; n < GAMMA_SERIES_TERMS; n++) {
      ap += 1;
      del *= x / ap;
      sum += del;
      if (Math.abs(del) < Math.abs(sum) * EPSILON) return sum * gammaPrefactor(a, x);
    }
    return NaN;
  }

  function lentzGuard(v) {
    return Math.abs(v) < TINY ? TINY : v;
  }

  // Continued fraction for Q(a, x) by the modified Lentz method, used from x = a + 1.
  function gammaFraction(a, x) {
    let b = x + 1 - a;
    let c = 1 / TINY;
    let d = 1 / lentzGuard(b);
    let h = d;
    for (let i = 1; i <= GAMMA_FRACTION_STEPS; i++) {
      const an = -i * (i - a);
      b += 2;
      d = lentzGuard(an * d + b);
      c = lentzGuard(b + an / c);
      d = 1 / d;
      const delta = d * c;
      h *= delta;
      if (Math.abs(delta - 1) < EPSILON) return gammaPrefactor(a, x) * h;
    }
    return NaN;
  }

  function gammaArgumentsValid(a, x) {
    return a > 0 && Number.isFinite(a) && x >= 0 && Number.isFinite(x);
  }

  function regularizedGammaP(a, x) {
    if (!gammaArgumentsValid(a, x)) return NaN;
    if (x === 0) return 0;
    return clampProbability(x < a + 1 ? gammaSeries(a, x) : 1 - gammaFraction(a, x));
  }

  // The upper tail comes from the continued fraction directly, so a small
  // tail keeps its digits instead of vanishing in 1 - P.
  function regularizedGammaQ(a, x) {
    if (!gammaArgumentsValid(a, x)) return NaN;
    if (x === 0) return 1;
    return clampProbability(x < a + 1 ? Math.max(0, 1 - gammaSeries(a, x)) : gammaFraction(a, x));
  }

  // Even/odd-step Lentz evaluation of the incomplete beta continued fraction.
  function betaFraction(a, b, x) {
    const qab = a + b;
    const qap = a + 1;
    const qam = a - 1;
    let c = 1;
    let d = 1 / lentzGuard(1 - (qab * x) / qap);
    let h = d;
    for (let m = 1; m <= BETA_FRACTION_STEPS; m++) {
      const m2 = 2 * m;
      let aa = (m * (b - m) * x) / ((qam + m2) * (a + m2));
      d = 1 / lentzGuard(1 + aa * d);
      c = lentzGuard(1 + aa / c);
      h *= d * c;
      aa = (-(a + m) * (qab + m) * x) / ((a + m2) * (qap + m2));
      d = 1 / lentzGuard(1 + aa * d);
      c = lentzGuard(1 + aa / c);
      const delta = d * c;
      h *= delta;
      if (Math.abs(delta - 1) < EPSILON) return h;
    }
    return NaN;
  }

  function regularizedBeta(x, a, b) {
    if (!(a > 0 && b > 0 && Number.isFinite(a) && Number.isFinite(b) && x >= 0 && x <= 1)) return NaN;
    if (x === 0) return 0;
    if (x === 1) return 1;
    const bt = Math.exp(logGamma(a + b) - logGamma(a) - logGamma(b) + a * Math.log(x) + b * Math.log(1 - x));
    const value = x < (a + 1) / (a + b + 2) ? (bt * betaFraction(a, b, x)) / a : 1 - (bt * betaFraction(b, a, 1 - x)) / b;
    return clampProbability(value);
  }

  function normalPdf(z) {
    return Math.exp((-z * z) / 2) / SQRT_TWO_PI;
  }

  // The smaller tail is computed directly so that far tails keep their digits.
  function normalCdf(z) {
    if (Number.isNaN(z)) return NaN;
    if (z === 0) return 0.5;
    if (!Number.isFinite(z)) return z > 0 ? 1 : 0;
    const q = regularizedGammaQ(0.5, (z * z) / 2);
    return z < 0 ? q / 2 : 1 - q / 2;
  }

  // Acklam's rational approximation of the inverse normal distribution.
  const ACKLAM_A = [
    -3.969683028665376e1, 2.209460984245205e2, -2.759285104469687e2, 1.38357751867269e2, -3.066479806614716e1,
    2.506628277459239,
  ];
  const ACKLAM_B = [-5.447609879822406e1, 1.615858368580409e2, -1.556989798598866e2, 6.680131188771972e1, -1.328068155288572e1];
  const ACKLAM_C = [
    -7.784894002430293e-3, -3.223964580411365e-1, -2.400758277161838, -2.549732539343734, 4.374664141464968,
    2.938163982698783,
  ];
  const ACKLAM_D = [7.784695709041462e-3, 3.224671290700398e-1, 2.445134137142996, 3.754408661907416];
  const ACKLAM_LOW = 0.02425;

  function polynomial(coefficients, x) {
    let value = 0;
    for (let i = 0; i < coefficients.length; i++) value = value * x + coefficients[i];
    return value;
  }

  function acklamTail(q) {
    return polynomial(ACKLAM_C, q) / (polynomial(ACKLAM_D, q) * q + 1);
  }

  function acklam(p) {
    if (p < ACKLAM_LOW) return acklamTail(Math.sqrt(-2 * Math.log(p)));
    if (p > 1 - ACKLAM_LOW) return -acklamTail(Math.sqrt(-2 * Math.log(1 - p)));
    const q = p - 0.5;
    const r = q * q;
    return (polynomial(ACKLAM_A, r) * q) / (polynomial(ACKLAM_B, r) * r + 1);
  }

  // Acklam's approximation refined by one Halley step. The step is skipped
  // where the density underflows, which would otherwise turn x into NaN.
  function normalInv(p) {
    if (!(p >= 0 && p <= 1)) return NaN;
    if (p === 0) return -Infinity;
    if (p === 1) return Infinity;
    const x = acklam(p);
    const u = (normalCdf(x) - p) / normalPdf(x);
    return Number.isFinite(u) ? x - u / (1 + (x * u) / 2) : x;
  }

  const MAX_DOUBLINGS = 200;
  const SEARCH_CEILING = 1e12;
  const MIN_BISECTION_STEPS = 160;
  // Enough halvings to narrow any bracket of doubles down to adjacent values.
  const MAX_BISECTION_STEPS = 2200;

  // Bisection on an increasing function over a bracket [low, high] with
  // fn(low) < target <= fn(high). It runs at least `minSteps` halvings and then
  // on until the bracket no longer narrows, so a root near zero is found to
  // full relative precision instead of being reported as the bracket's width.
  function bisect(fn, target, low, high, minSteps) {
    let mid = (low + high) / 2;
    for (let step = 0; step < MAX_BISECTION_STEPS; step++) {
      const converged = mid === low || mid === high || high - low <= Math.abs(mid) * Number.EPSILON;
      if (step >= minSteps && converged) break;
      const value = fn(mid);
      if (Number.isNaN(value)) return NaN;
      if (value < target) low = mid;
      else high = mid;
      mid = (low + high) / 2;
    }
    return mid;
  }

  // Root of an increasing function fn(x) = target above `low`: `high` is doubled
  // until it brackets the target, then the bracket is bisected. A target the
  // doubling cannot reach has no number.
  function searchIncreasing(fn, target, low, high) {
    for (let i = 0; i < MAX_DOUBLINGS && fn(high) < target; i++) high = high === 0 ? 1 : high * 2;
    if (!(high <= SEARCH_CEILING) || !(fn(high) >= target)) return NaN;
    return bisect(fn, target, low, high, MIN_BISECTION_STEPS);
  }

  function inverseCdf(cdf, p, low, high) {
    if (!(p > 0 && p < 1)) return NaN;
    return searchIncreasing(cdf, p, low, high);
  }

  // The same search on a decreasing right tail: negation keeps it exact, and
  // bisecting the tail itself keeps the digits of a small right-tail probability.
  function inverseRightTail(tail, p, low, high) {
    if (!(p > 0 && p < 1)) return NaN;
    return searchIncreasing((x) => -tail(x), -p, low, high);
  }

  function tArgumentsValid(t, v) {
    return v >= 1 && Number.isFinite(t);
  }

  // P(T > |t|). Near zero the complementary beta keeps the digits that
  // v/(v + t²) loses once it rounds to 1.
  function tHalfTail(t, v) {
    const t2 = t * t;
    if (t2 < v) return 0.5 - regularizedBeta(t2 / (v + t2), 0.5, v / 2) / 2;
    return regularizedBeta(v / (v + t2), v / 2, 0.5) / 2;
  }

  function tCdf(t, v) {
    if (!tArgumentsValid(t, v)) return NaN;
    if (t === 0) return 0.5;
    const h = tHalfTail(t, v);
    return t > 0 ? 1 - h : h;
  }

  function tRightTail(t, v) {
    if (!tArgumentsValid(t, v)) return NaN;
    const h = tHalfTail(t, v);
    return t >= 0 ? h : 1 - h;
  }

  const T_BISECTION_STEPS = 180;

  // Root of tCdf(t, v) = p. The bracket starts at [-1, 1] and doubles for as
  // long as it stays finite, so a far quantile (T.INV(1E-10,1) is about
  // -3.2e9) is found rather than cut off at a fixed bound.
  function tInverse(p, v) {
    if (!(p > 0 && p < 1) || !(v >= 1)) return NaN;
    const cdf = (t) => tCdf(t, v);
    let lo = -1;
    let hi = 1;
    while (cdf(lo) > p && Number.isFinite(lo * 2)) lo *= 2;
    while (cdf(hi) < p && Number.isFinite(hi * 2)) hi *= 2;
    if (cdf(lo) > p || cdf(hi) < p) return NaN;
    return bisect(cdf, p, lo, hi, T_BISECTION_STEPS);
  }

  function chiSquareCdf(x, v) {
    return x < 0 ? NaN : regularizedGammaP(v / 2, x / 2);
  }

  function chiSquareRightTail(x, v) {
    return x < 0 ? NaN : regularizedGammaQ(v / 2, x / 2);
  }

  function fArgumentsValid(x, a, b) {
    return x >= 0 && a >= 1 && b >= 1;
  }

  function fCdf(x, a, b) {
    if (!fArgumentsValid(x, a, b)) return NaN;
    return regularizedBeta((a * x) / (a * x + b), a / 2, b / 2);
  }

  function fRightTail(x, a, b) {
    if (!fArgumentsValid(x, a, b)) return NaN;
    return regularizedBeta(b / (b + a * x), b / 2, a / 2);
  }

  function logCombination(n, k) {
    n = Math.trunc(n);
    k = Math.trunc(k);
    if (n < 0 || k < 0 || k > n) return -Infinity;
    return logGamma(n + 1) - logGamma(k + 1) - logGamma(n - k + 1);
  }

  function binomialPmf(k, n, p) {
    if (k < 0 || k > n || n < 0 || !(p >= 0 && p <= 1)) return 0;
    if (p === 0) return k === 0 ? 1 : 0;
    if (p === 1) return k === n ? 1 : 0;
    return Math.exp(logCombination(n, k) + k * Math.log(p) + (n - k) * Math.log(1 - p));
  }

  function binomialCdf(k, n, p) {
    if (k >= n || p === 0) return 1;
    if (p === 1) return 0;
    return regularizedBeta(1 - p, n - k, k + 1);
  }

  parts.specialMath = Object.freeze({
    logGamma,
    regularizedGammaP,
    regularizedGammaQ,
    betaFraction,
    regularizedBeta,
    normalPdf,
    normalCdf,
    normalInv,
    inverseCdf,
    inverseRightTail,
    tCdf,
    tRightTail,
    tInverse,
    chiSquareCdf,
    chiSquareRightTail,
    fCdf,
    fRightTail,
    logCombination,
    binomialPmf,
    binomialCdf,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
