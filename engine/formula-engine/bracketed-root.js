// A root of a rate function by bisection inside a bracket where the function
// changes sign: the fallback of RATE, IRR and XIRR when Newton's method from
// the guess does not converge.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});

  // Rates sampled for a sign change: dense near 0, sparse toward the ends.
  const SAMPLE_RATES = [
    -0.9999, -0.999, -0.99, -0.95, -0.9, -0.8, -0.7, -0.6, -0.5, -0.4, -0.3, -0.2, -0.1, -0.05, -0.01,
    0, 0.01, 0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.75, 1, 1.5, 2, 3, 5, 7.5, 10,
  ];
  // Beyond the samples the upper end doubles while the sign stays, up to this rate.
  const WIDEST_RATE = 1e7;
  const BISECTION_STEPS = 200;

  function opposite(a, b) {
    return (a < 0 && b > 0) || (a > 0 && b < 0);
  }

  function bisect(f, lo, hi, atLo) {
    let low = lo;
    let high = hi;
    let valueLow = atLo;
    for (let i = 0; i < BISECTION_STEPS; i++) {
      const mid = (low + high) / 2;
      if (mid === low || mid === high) break;
      const value = f(mid);
      if (!Number.isFinite(value)) return NaN;
      if (value === 0) return mid;
      if (opposite(value, valueLow)) high = mid;
      else {
        low = mid;
        valueLow = value;
      }
    }
    return (low + high) / 2;
  }

  function distance(guess, lo, hi) {
    return guess < lo ? lo - guess : guess > hi ? guess - hi : 0;
  }

  // Doubles the upper end from `rate` while the sign stays and f is finite.
  function rootAboveSamples(f, rate, value) {
    let low = rate;
    let valueLow = value;
    while (low < WIDEST_RATE && Number.isFinite(valueLow)) {
      const high = low * 2;
      const valueHigh = f(high);
      if (valueHigh === 0) return high;
      if (opposite(valueLow, valueHigh)) return bisect(f, low, high, valueLow);
      low = high;
      valueLow = valueHigh;
    }
    return NaN;
  }

  // The root in the sign-changing interval nearest the guess; NaN when
  // neither the samples nor the widened upper end show a sign change.
  function bracketedRoot(f, guess) {
    const values = SAMPLE_RATES.map((rate) => f(rate));
    let best = -1;
    for (let i = 0; i < SAMPLE_RATES.length; i++) {
      if (values[i] === 0) return SAMPLE_RATES[i];
      if (i === 0 || !opposite(values[i - 1], values[i])) continue;
      const nearer = best < 0 || distance(guess, SAMPLE_RATES[i - 1], SAMPLE_RATES[i]) < distance(guess, SAMPLE_RATES[best - 1], SAMPLE_RATES[best]);
      if (nearer) best = i;
    }
    const last = SAMPLE_RATES.length - 1;
    if (best < 0) return rootAboveSamples(f, SAMPLE_RATES[last], values[last]);
    return bisect(f, SAMPLE_RATES[best - 1], SAMPLE_RATES[best], values[best - 1]);
  }

  parts.bracketedRoot = bracketedRoot;
})(typeof globalThis !== 'undefined' ? globalThis : this);
