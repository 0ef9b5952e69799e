// Probability distributions: normal, lognormal, Student t, chi-squared, F,
// beta, gamma, binomial, Poisson, exponential, negative binomial,
// hypergeometric and Weibull, with their inverses.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  // Cumulative sums of discrete masses add one mass per count; longer sums are
  // refused so that a huge count cannot stall the page.
  const MAX_SUMMED_MASSES = 1000000;

  parts.defineFunctions('distributions', function (lib) {
    const sm = parts.specialMath;
    const { typedFunction } = parts.typedArguments;
    const NUM = lib.ERR.NUM;
    const row = (name, specs, compute, extra) => typedFunction(lib, name, specs, compute, extra);

    const X = ['number', 0];
    const WHOLE = ['whole', 0];
    const CUMULATIVE = ['logical', false];

    const isProbability = (p) => p > 0 && p < 1;

    // Sums mass(k) for k from `first` to `last`, capped at 1.
    function sumMasses(mass, first, last) {
      if (last - first + 1 > MAX_SUMMED_MASSES) return NUM;
      let sum = 0;
      for (let k = first; k <= last; k++) sum += mass(k);
      return Math.min(1, sum);
    }

    function density(logValue) {
      return Math.exp(logValue);
    }

    function normS(z, cumulative) {
      return cumulative ? sm.normalCdf(z) : sm.normalPdf(z);
    }

    function tDensity(x, v) {
      const scale = density(sm.logGamma((v + 1) / 2) - sm.logGamma(v / 2));
      return scale / (Math.sqrt(v * Math.PI) * Math.pow(1 + (x * x) / v, (v + 1) / 2));
    }

    function chiSquareDensity(x, v) {
      if (x === 0) return v === 2 ? 0.5 : v < 2 ? NUM : 0;
      return density((v / 2 - 1) * Math.log(x) - x / 2 - (v / 2) * Math.LN2 - sm.logGamma(v / 2));
    }

    // At x = 0 the density is infinite for one numerator degree of freedom.
    function fDensity(x, a, b) {
      if (x === 0 && a < 2) return NUM;
      const logBeta = sm.logGamma(a / 2) + sm.logGamma(b / 2) - sm.logGamma((a + b) / 2);
      return density(
        (a / 2) * Math.log(a / b) +
          (a / 2 - 1) * Math.log(Math.max(x, Number.MIN_VALUE)) -
          ((a + b) / 2) * Math.log(1 + (a * x) / b) -
          logBeta
      );
    }

    function betaDensity(z, alpha, beta, width) {
      if (z === 0 || z === 1) return 0;
      const logBeta = sm.logGamma(alpha) + sm.logGamma(beta) - sm.logGamma(alpha + beta);
      return density((alpha - 1) * Math.log(z) + (beta - 1) * Math.log(1 - z) - logBeta) / width;
    }

    function gammaDensity(x, alpha, beta) {
      if (x === 0) return alpha === 1 ? 1 / beta : alpha < 1 ? NUM : 0;
      return density((alpha - 1) * Math.log(x) - x / beta - sm.logGamma(alpha) - alpha * Math.log(beta));
    }

    function negativeBinomialMass(k, s, p) {
      if (p === 0) return 0;
      if (p === 1) return k === 0 ? 1 : 0;
      return density(sm.logCombination(k + s - 1, k) + s * Math.log(p) + k * Math.log(1 - p));
    }

    function hypergeometricMass(k, n, K, N) {
      return density(sm.logCombination(K, k) + sm.logCombination(N - K, n - k) - sm.logCombination(N, n));
    }

    function binomialInverse(trials, p, alpha) {
      let sum = 0;
      const last = Math.min(trials, MAX_SUMMED_MASSES - 1);
      for (let k = 0; k <= last; k++) {
        sum += sm.binomialPmf(k, trials, p);
        if (sum + 1e-15 >= alpha) return k;
      }
      return last === trials ? trials : NUM;
    }

    return [
      row('NORM.S.DIST', [X, CUMULATIVE], normS),
      row('NORM.DIST', [X, X, X, CUMULATIVE], (x, mean, sd, cumulative) => {
        if (!(sd > 0)) return NUM;
        const z = (x - mean) / sd;
        return cumulative ? sm.normalCdf(z) : sm.normalPdf(z) / sd;
      }),
      row('NORM.S.INV', [X], (p) => (isProbability(p) ? sm.normalInv(p) : NUM)),
      row('NORM.INV', [X, X, X], (p, mean, sd) => {
        if (!isProbability(p) || !(sd > 0)) return NUM;
        return mean + sd * sm.normalInv(p);
      }),
      row('PHI', [X], sm.normalPdf),
      row('GAUSS', [X], (z) => sm.normalCdf(z) - 0.5),
      row('LOGNORM.DIST', [X, X, X, CUMULATIVE], (x, mean, sd, cumulative) => {
        if (!(sd > 0) || !(x > 0)) return NUM;
        const z = (Math.log(x) - mean) / sd;
        return cumulative ? sm.normalCdf(z) : sm.normalPdf(z) / (x * sd);
      }),
      row('LOGNORM.INV', [X, X, X], (p, mean, sd) => {
        if (!(sd > 0) || !isProbability(p)) return NUM;
        return Math.exp(mean + sd * sm.normalInv(p));
      }),
      row('T.DIST', [X, WHOLE, CUMULATIVE], (x, v, cumulative) => {
        if (v < 1) return NUM;
        return cumulative ? sm.tCdf(x, v) : tDensity(x, v);
      }),
      row('T.DIST.RT', [X, WHOLE], (x, v) => (v < 1 ? NUM : sm.tRightTail(x, v))),
      row('T.DIST.2T', [X, WHOLE], (x, v) => (v < 1 || x < 0 ? NUM : 2 * sm.tRightTail(x, v))),
      row('T.INV', [X, WHOLE], (p, v) => (v < 1 || !isProbability(p) ? NUM : sm.tInverse(p, v))),
      row('T.INV.2T', [X, WHOLE], (p, v) => {
        if (v < 1 || !(p > 0) || p > 1) return NUM;
        return Math.abs(sm.tInverse(1 - p / 2, v));
      }),
      row('CHISQ.DIST', [X, WHOLE, CUMULATIVE], (x, v, cumulative) => {
        if (x < 0 || v < 1) return NUM;
        return cumulative ? sm.chiSquareCdf(x, v) : chiSquareDensity(x, v);
      }),
      row('CHISQ.DIST.RT', [X, WHOLE], (x, v) => (x < 0 || v < 1 ? NUM : sm.chiSquareRightTail(x, v))),
      row('CHISQ.INV', [X, WHOLE], (p, v) => {
        if (!isProbability(p) || v < 1) return NUM;
        return sm.inverseCdf((x) => sm.chiSquareCdf(x, v), p, 0, Math.max(1, v));
      }),
      row('CHISQ.INV.RT', [X, WHOLE], (p, v) => {
        if (!isProbability(p) || v < 1) return NUM;
        return sm.inverseRightTail((x) => sm.chiSquareRightTail(x, v), p, 0, Math.max(1, v));
      }),
      row('F.DIST', [X, WHOLE, WHOLE, CUMULATIVE], (x, a, b, cumulative) => {
        if (x < 0 || a < 1 || b < 1) return NUM;
        return cumulative ? sm.fCdf(x, a, b) : fDensity(x, a, b);
      }),
      row('F.DIST.RT', [X, WHOLE, WHOLE], (x, a, b) => (x < 0 || a < 1 || b < 1 ? NUM : sm.fRightTail(x, a, b))),
      row('F.INV', [X, WHOLE, WHOLE], (p, a, b) => {
        if (!isProbability(p) || a < 1 || b < 1) return NUM;
        return sm.inverseCdf((x) => sm.fCdf(x, a, b), p, 0, 1);
      }),
      row('F.INV.RT', [X, WHOLE, WHOLE], (p, a, b) => {
        if (!isProbability(p) || a < 1 || b < 1) return NUM;
        return sm.inverseRightTail((x) => sm.fRightTail(x, a, b), p, 0, 1);
      }),
      row('BETA.DIST', [X, X, X, CUMULATIVE, X, ['number', 1]], (x, alpha, beta, cumulative, A, B) => {
        if (!(alpha > 0) || !(beta > 0) || !(B > A) || x < A || x > B) return NUM;
        const z = (x - A) / (B - A);
        return cumulative ? sm.regularizedBeta(z, alpha, beta) : betaDensity(z, alpha, beta, B - A);
      }, { minArgs: 4 }),
      row('BETA.INV', [X, X, X, X, ['number', 1]], (p, alpha, beta, A, B) => {
        if (!(alpha > 0) || !(beta > 0) || !isProbability(p) || !(B > A)) return NUM;
        return A + (B - A) * sm.inverseCdf((z) => sm.regularizedBeta(z, alpha, beta), p, 0, 1);
      }, { minArgs: 3 }),
      row('GAMMA.DIST', [X, X, X, CUMULATIVE], (x, alpha, beta, cumulative) => {
        if (!(alpha > 0) || !(beta > 0) || x < 0) return NUM;
        return cumulative ? sm.regularizedGammaP(alpha, x / beta) : gammaDensity(x, alpha, beta);
      }),
      row('GAMMA.INV', [X, X, X], (p, alpha, beta) => {
        if (!(alpha > 0) || !(beta > 0) || !isProbability(p)) return NUM;
        return sm.inverseCdf((x) => sm.regularizedGammaP(alpha, x / beta), p, 0, Math.max(beta, alpha * beta));
      }),
      row('BINOM.DIST', [WHOLE, WHOLE, X, CUMULATIVE], (k, n, p, cumulative) => {
        if (n < 0 || !(p >= 0 && p <= 1)) return NUM;
        if (k < 0 || k > n) return NUM;
        return cumulative ? sm.binomialCdf(k, n, p) : sm.binomialPmf(k, n, p);
      }),
      row('BINOM.INV', [WHOLE, X, X], (trials, p, alpha) => {
        if (trials < 0 || !(p >= 0 && p <= 1) || !(alpha >= 0 && alpha <= 1)) return NUM;
        return binomialInverse(trials, p, alpha);
      }),
      row('POISSON.DIST', [WHOLE, X, CUMULATIVE], (x, mean, cumulative) => {
        if (x < 0 || !(mean > 0)) return NUM;
        if (cumulative) return sm.regularizedGammaQ(x + 1, mean);
        return density(-mean + x * Math.log(mean) - sm.logGamma(x + 1));
      }),
      row('EXPON.DIST', [X, X, CUMULATIVE], (x, lambda, cumulative) => {
        if (x < 0 || !(lambda > 0)) return NUM;
        return cumulative ? -Math.expm1(-lambda * x) : lambda * Math.exp(-lambda * x);
      }),
      row('NEGBINOM.DIST', [WHOLE, WHOLE, X, CUMULATIVE], (f, s, p, cumulative) => {
        if (f < 0 || s < 1 || !(p >= 0 && p <= 1)) return NUM;
        if (!cumulative) return negativeBinomialMass(f, s, p);
        return sumMasses((k) => negativeBinomialMass(k, s, p), 0, f);
      }),
      row('HYPGEOM.DIST', [WHOLE, WHOLE, WHOLE, WHOLE, CUMULATIVE], (k, n, K, N, cumulative) => {
        if (N < 1 || n < 0 || n > N || K < 0 || K > N || k < 0 || k > n || k > K || n - k > N - K) return NUM;
        if (!cumulative) return hypergeometricMass(k, n, K, N);
        return sumMasses((i) => hypergeometricMass(i, n, K, N), Math.max(0, n - (N - K)), k);
      }),
      row('WEIBULL.DIST', [X, X, X, CUMULATIVE], (x, alpha, beta, cumulative) => {
        if (x < 0 || !(alpha > 0) || !(beta > 0)) return NUM;
        const power = Math.pow(x / beta, alpha);
        if (cumulative) return -Math.expm1(-power);
        if (x === 0 && alpha < 1) return NUM;
        return (alpha / beta) * Math.pow(x / beta, alpha - 1) * Math.exp(-power);
      }),
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
