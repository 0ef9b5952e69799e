'use strict';
// Expected values come from published normal and chi-squared tables or from
// closed forms of the distributions (Cauchy for t with one degree of freedom,
// exponential and Erlang for gamma, integer-shape beta polynomials, exact
// binomial, Poisson and hypergeometric sums), never from the engine itself.
const test = require('node:test');
const { checkTable, engine } = require('../formula-dates-finance/sheet-context.js');

const E = Math.E;
const SQRT_2PI = Math.sqrt(2 * Math.PI);
const cauchyCdf = (x) => 0.5 + Math.atan(x) / Math.PI;

test('normal distribution at ordinary points, far tails and its density', () => {
  checkTable([
    ['=NORM.S.DIST(0,TRUE)', 0.5],
    ['=NORM.S.DIST(1,TRUE)', 0.8413447460685429],
    ['=NORM.S.DIST(1.96,TRUE)', 0.9750021048517795],
    ['=NORM.S.DIST(-5,TRUE)', 2.866515718791939e-7],
    ['=NORM.S.DIST(-10,TRUE)', 7.619853024160527e-24],
    ['=NORM.S.DIST(-20,TRUE)', 2.7536241186062336e-89],
    ['=NORM.S.DIST(0,)', 1 / SQRT_2PI],
    ['=NORM.S.DIST(0)', '#VALUE!'],
    ['=NORM.S.DIST(1,FALSE)', Math.exp(-0.5) / SQRT_2PI],
    ['=NORM.DIST(7,5,2,TRUE)', 0.8413447460685429],
    ['=NORM.DIST(7,5,2,FALSE)', Math.exp(-0.5) / SQRT_2PI / 2],
    ['=NORM.DIST(1,0,0,TRUE)', '#NUM!'],
    ['=NORM.DIST(1,0,-1,TRUE)', '#NUM!'],
    ['=PHI(1)', Math.exp(-0.5) / SQRT_2PI],
    ['=GAUSS(2)', 0.4772498680518208],
    ['=GAUSS(0)', 0],
    ['=LOGNORM.DIST(1,0,1,FALSE)', 1 / SQRT_2PI],
    ['=LOGNORM.DIST(EXP(1),0,1,TRUE)', 0.8413447460685429],
    ['=LOGNORM.DIST(0,0,1,TRUE)', '#NUM!'],
    ['=LOGNORM.DIST(1,0,0,TRUE)', '#NUM!'],
  ]);
});

test('normal inverses reach published quantiles and refuse the ends', () => {
  checkTable([
    ['=NORM.S.INV(0.975)', 1.959963984540054, 1e-10],
    ['=NORM.S.INV(0.95)', 1.6448536269514722, 1e-7],
    ['=NORM.S.INV(0.01)', -2.3263478740408408, 1e-7],
    ['=NORM.S.INV(0.5)', 0, 1e-12],
    ['=NORM.S.INV(1E-10)', -6.361340902404056, 1e-7],
    ['=NORM.S.INV(0.99999)', 4.264890793922825, 1e-7],
    ['=NORM.INV(0.975,10,2)', 10 + 2 * 1.959963984540054, 1e-7],
    ['=LOGNORM.INV(0.5,1,2)', E, 1e-7],
    ['=NORM.S.INV(0)', '#NUM!'],
    ['=NORM.S.INV(1)', '#NUM!'],
    ['=NORM.INV(0.5,0,0)', '#NUM!'],
    ['=LOGNORM.INV(1.5,0,1)', '#NUM!'],
  ]);
  // Deep in the tail the inverse and the distribution must agree.
  checkTable([['=NORM.S.DIST(NORM.S.INV(1E-300),TRUE)', 1e-300, 1e-7]]);
});

test('Student t against the Cauchy and two-degree closed forms', () => {
  const t2Inverse = (p) => (2 * p - 1) * Math.sqrt(2 / (4 * p * (1 - p)));
  checkTable([
    ['=T.DIST(0,5,TRUE)', 0.5],
    ['=T.DIST(1,1,TRUE)', 0.75],
    ['=T.DIST(-3,1,TRUE)', cauchyCdf(-3)],
    ['=T.DIST(2,2,TRUE)', 0.5 + 2 / (2 * Math.sqrt(6))],
    ['=T.DIST(2,1,FALSE)', 1 / (Math.PI * 5)],
    ['=T.DIST(0,2,FALSE)', 1 / (2 * Math.sqrt(2))],
    ['=T.DIST(1E6,1,TRUE)', cauchyCdf(1e6)],
    ['=T.DIST(-1E6,1,TRUE)', Math.atan(1e-6) / Math.PI, 1e-7],
    ['=T.DIST.RT(1,1)', 0.25],
    ['=T.DIST.RT(-1,1)', 0.75],
    ['=T.DIST.2T(1,1)', 0.5],
    ['=T.DIST.2T(-1,5)', '#NUM!'],
    ['=T.DIST(1,0.5,TRUE)', '#NUM!'],
    ['=T.DIST.RT(1,0)', '#NUM!'],
    ['=T.INV(0.975,1)', Math.tan(Math.PI * 0.475), 1e-7],
    ['=T.INV(0.9,2)', t2Inverse(0.9), 1e-7],
    ['=T.INV(0.5,3)', 0, 1e-12],
    ['=T.INV(1E-10,1)', -1 / Math.tan(Math.PI * 1e-10), 1e-7],
    ['=T.INV.2T(0.05,1)', Math.tan(Math.PI * 0.475), 1e-7],
    ['=T.INV.2T(1,10)', 0, 1e-12],
    ['=T.INV.2T(0,10)', '#NUM!'],
    ['=T.INV.2T(1.5,10)', '#NUM!'],
    ['=T.INV(1,10)', '#NUM!'],
  ]);
});

test('chi-squared, F and their inverses, with right tails keeping their digits', () => {
  checkTable([
    ['=CHISQ.DIST(3,2,TRUE)', -Math.expm1(-1.5)],
    ['=CHISQ.DIST(3,4,TRUE)', 1 - Math.exp(-1.5) * 2.5],
    ['=CHISQ.DIST(3,2,FALSE)', Math.exp(-1.5) / 2],
    ['=CHISQ.DIST(3,4,FALSE)', (3 * Math.exp(-1.5)) / 4],
    ['=CHISQ.DIST(0,1,FALSE)', '#NUM!'],
    ['=CHISQ.DIST(0,2,FALSE)', 0.5],
    ['=CHISQ.DIST(0,3,FALSE)', 0],
    ['=CHISQ.DIST(-1,2,TRUE)', '#NUM!'],
    ['=CHISQ.DIST.RT(100,2)', Math.exp(-50)],
    ['=CHISQ.DIST.RT(0,2)', 1],
    ['=CHISQ.INV(0.95,1)', 3.841458820694124, 1e-7],
    ['=CHISQ.INV(0.95,10)', 18.307038053275146, 1e-7],
    ['=CHISQ.INV(0.5,2)', 2 * Math.LN2, 1e-7],
    ['=CHISQ.INV(1E-30,1)', (Math.PI / 2) * 1e-60, 1e-7],
    ['=CHISQ.INV.RT(0.05,2)', -2 * Math.log(0.05), 1e-7],
    ['=CHISQ.INV.RT(1E-20,2)', 40 * Math.LN10, 1e-7],
    ['=CHISQ.INV(0,2)', '#NUM!'],
    ['=CHISQ.INV.RT(0.5,0)', '#NUM!'],
    ['=F.DIST(1,2,2,TRUE)', 0.5],
    ['=F.DIST(3,2,4,TRUE)', 1 - Math.pow(1 + 1.5, -2)],
    ['=F.DIST(3,2,2,FALSE)', 1 / 16],
    ['=F.DIST(0,2,2,FALSE)', 1],
    ['=F.DIST(0,3,2,FALSE)', 0],
    ['=F.DIST(0,1,2,FALSE)', '#NUM!'],
    ['=F.DIST.RT(99,2,2)', 0.01],
    ['=F.DIST.RT(1E12,2,2)', 1 / (1 + 1e12)],
    ['=F.DIST(-1,2,2,TRUE)', '#NUM!'],
    ['=F.INV(0.9,2,2)', 9, 1e-7],
    ['=F.INV(0.5,2,4)', 2 * (Math.SQRT2 - 1), 1e-7],
    ['=F.INV.RT(0.1,2,2)', 9, 1e-7],
    ['=F.INV.RT(1E-10,2,2)', 1e10 - 1, 1e-7],
    ['=F.INV.RT(1E-13,2,2)', '#NUM!'],
    ['=F.INV(0.5,0,2)', '#NUM!'],
  ]);
});

test('beta and gamma against their closed forms', () => {
  const erlangCdf = (x, k) => {
    let term = 1;
    let sum = 1;
    for (let i = 1; i < k; i++) sum += (term *= x / i);
    return 1 - Math.exp(-x) * sum;
  };
  checkTable([
    ['=BETA.DIST(0.5,2,2,TRUE)', 0.5],
    ['=BETA.DIST(0.25,2,3,TRUE)', 0.26171875],
    ['=BETA.DIST(2.5,2,3,TRUE,0,10)', 0.26171875],
    ['=BETA.DIST(0.5,2,2,FALSE)', 1.5],
    ['=BETA.DIST(5,2,2,FALSE,0,10)', 0.15],
    ['=BETA.DIST(0,2,2,FALSE)', 0],
    ['=BETA.DIST(2,1,1,TRUE,0,1)', '#NUM!'],
    ['=BETA.DIST(0.5,0,1,TRUE)', '#NUM!'],
    ['=BETA.DIST(0.5,1,1,TRUE,1,1)', '#NUM!'],
    ['=BETA.INV(0.3,1,1)', 0.3, 1e-7],
    ['=BETA.INV(0.25,2,1)', 0.5, 1e-7],
    ['=BETA.INV(0.25,2,1,0,10)', 5, 1e-7],
    ['=BETA.INV(1,2,1)', '#NUM!'],
    ['=GAMMA.DIST(2,3,1,TRUE)', erlangCdf(2, 3)],
    ['=GAMMA.DIST(4,3,2,TRUE)', erlangCdf(2, 3)],
    ['=GAMMA.DIST(30,2,1,TRUE)', erlangCdf(30, 2)],
    ['=GAMMA.DIST(2,2,1,FALSE)', 2 * Math.exp(-2)],
    ['=GAMMA.DIST(0,1,2,FALSE)', 0.5],
    ['=GAMMA.DIST(0,0.5,1,FALSE)', '#NUM!'],
    ['=GAMMA.DIST(0,2,1,FALSE)', 0],
    ['=GAMMA.DIST(1,0,1,TRUE)', '#NUM!'],
    ['=GAMMA.INV(0.5,1,2)', 2 * Math.LN2, 1e-7],
    ['=GAMMA.INV(0.999999,1,1)', -Math.log(1e-6), 1e-7],
    ['=GAMMA.INV(0.5,1,0)', '#NUM!'],
  ]);
});

test('discrete distributions against exact sums', () => {
  checkTable([
    ['=BINOM.DIST(3,10,0.5,FALSE)', 120 / 1024],
    ['=BINOM.DIST(3,10,0.5,TRUE)', 176 / 1024],
    ['=BINOM.DIST(3.9,10,0.5,TRUE)', 176 / 1024],
    ['=BINOM.DIST(0,5,0,FALSE)', 1],
    ['=BINOM.DIST(5,5,1,FALSE)', 1],
    ['=BINOM.DIST(2,2,0.5,TRUE)', 1],
    ['=BINOM.DIST(3,2,0.5,FALSE)', '#NUM!'],
    ['=BINOM.DIST(1,2,1.5,FALSE)', '#NUM!'],
    ['=BINOM.INV(10,0.5,0.5)', 5],
    ['=BINOM.INV(10,0.5,0)', 0],
    ['=BINOM.INV(10,0.5,1)', 10],
    ['=BINOM.INV(10,0.5,2)', '#NUM!'],
    ['=POISSON.DIST(2,3,FALSE)', 4.5 * Math.exp(-3)],
    ['=POISSON.DIST(2,3,TRUE)', 8.5 * Math.exp(-3)],
    ['=POISSON.DIST(0,3,TRUE)', Math.exp(-3)],
    ['=POISSON.DIST(-1,3,TRUE)', '#NUM!'],
    ['=POISSON.DIST(1,0,TRUE)', '#NUM!'],
    ['=EXPON.DIST(2,0.5,TRUE)', 1 - Math.exp(-1)],
    ['=EXPON.DIST(2,0.5,FALSE)', 0.5 * Math.exp(-1)],
    ['=EXPON.DIST(-1,1,TRUE)', '#NUM!'],
    ['=NEGBINOM.DIST(2,3,0.5,FALSE)', 6 / 32],
    ['=NEGBINOM.DIST(2,3,0.5,TRUE)', 0.5],
    ['=NEGBINOM.DIST(0,3,1,FALSE)', 1],
    ['=NEGBINOM.DIST(2,0,0.5,FALSE)', '#NUM!'],
    ['=HYPGEOM.DIST(1,4,8,20,FALSE)', 1760 / 4845],
    ['=HYPGEOM.DIST(1,4,8,20,TRUE)', 2255 / 4845],
    ['=HYPGEOM.DIST(5,4,8,20,FALSE)', '#NUM!'],
    ['=HYPGEOM.DIST(0,4,18,20,FALSE)', '#NUM!'],
    ['=WEIBULL.DIST(1,2,1,TRUE)', 1 - Math.exp(-1)],
    ['=WEIBULL.DIST(1,2,1,FALSE)', 2 * Math.exp(-1)],
    ['=WEIBULL.DIST(0,1,2,FALSE)', 0.5],
    ['=WEIBULL.DIST(0,0.5,1,FALSE)', '#NUM!'],
  ]);
});

test('arguments: first error in argument order, text numbers, truncated counts', () => {
  checkTable([
    ['=NORM.DIST(1/0,"x",1,TRUE)', '#DIV/0!'],
    ['=NORM.DIST(1,"x",1/0,TRUE)', '#VALUE!'],
    ['=NORM.S.DIST("1",TRUE)', 0.8413447460685429],
    ['=T.DIST(1,1.9,TRUE)', 0.75],
    ['=CHISQ.DIST(3,2,"x")', -Math.expm1(-1.5)],
    ['=NORM.S.DIST(1,"TRUE")', 0.8413447460685429],
  ]);
});

test('sums over very many masses are refused instead of stalling', () => {
  checkTable([
    ['=NEGBINOM.DIST(1E9,3,0.5,TRUE)', '#NUM!'],
    ['=BINOM.INV(1E9,0.5,0.9)', '#NUM!'],
    ['=BINOM.INV(1E9,1E-9,0.5)', 1],
  ]);
});

test('every distribution function is registered', () => {
  const names = [
    'NORM.S.DIST', 'NORM.DIST', 'NORM.S.INV', 'NORM.INV', 'PHI', 'GAUSS', 'LOGNORM.DIST', 'LOGNORM.INV', 'T.DIST',
    'T.DIST.RT', 'T.DIST.2T', 'T.INV', 'T.INV.2T', 'CHISQ.DIST', 'CHISQ.DIST.RT', 'CHISQ.INV', 'CHISQ.INV.RT', 'F.DIST',
    'F.DIST.RT', 'F.INV', 'F.INV.RT', 'BETA.DIST', 'BETA.INV', 'GAMMA.DIST', 'GAMMA.INV', 'BINOM.DIST', 'BINOM.INV',
    'POISSON.DIST', 'EXPON.DIST', 'NEGBINOM.DIST', 'HYPGEOM.DIST', 'WEIBULL.DIST',
  ];
  for (const name of names) {
    const result = engine.evaluateFormula(`=${name}()`, {});
    if (result === '#NAME?') throw new Error(`${name} is not registered`);
  }
});
