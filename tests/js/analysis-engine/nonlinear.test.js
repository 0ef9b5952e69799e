'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { solve, solveNonlinear } = require('../../../engine/analysis-engine.js');
const { twoProductMix } = require('./problems.js');

const rosenbrock = ([x, y]) => 100 * (y - x * x) ** 2 + (1 - x) ** 2;

function near(actual, expected, within, label) {
  assert.ok(Math.abs(actual - expected) <= within, `${label}: ${actual} is not within ${within} of ${expected}`);
}

test('the nonlinear method finds known optima, with and without constraints', () => {
  const cases = [
    {
      name: 'Rosenbrock valley',
      options: { initial: [-1.2, 1], maxIterations: 5000, evaluateObjective: rosenbrock },
      values: [1, 1],
      objective: 0,
      within: 1e-3,
    },
    {
      name: 'nearest point of a half plane',
      options: {
        initial: [0, 0],
        constraints: [{ relation: '<=', rhs: 2 }],
        evaluateObjective: ([x, y]) => (x - 3) ** 2 + (y - 2) ** 2,
        evaluateConstraints: ([x, y]) => [x + y],
      },
      values: [1.5, 0.5],
      objective: 4.5,
      within: 1e-5,
    },
    { name: 'linear product mix', options: twoProductMix(), values: [4, 0], objective: 12, within: 1e-5 },
    {
      name: 'a square reaching a value',
      options: { initial: [1], mode: 'value', target: 9, evaluateObjective: ([x]) => x * x },
      values: [3],
      objective: 9,
      within: 1e-5,
    },
  ];
  for (const { name, options, values, objective, within } of cases) {
    const found = solve(options);
    assert.equal(found.method, 'nonlinear', name);
    assert.equal(found.reason, 'converged', name);
    assert.equal(found.success, true, name);
    assert.equal(found.violation, 0, name);
    values.forEach((value, i) => near(found.values[i], value, within, `${name} x${i}`));
    near(found.objective, objective, within * 10, `${name} objective`);
    assert.ok(found.iterations > 0 && found.evaluations > found.iterations, name);
  }
});

test('solve verifies a nonlinear solution and hands over the constraint sides it found', () => {
  const found = solve(twoProductMix());
  assert.equal(found.verifiedConstraints.length, 2);
  const [first, second] = found.verifiedConstraints;
  assert.equal(first.rhs, 4);
  assert.equal(second.rhs, 6);
  near(first.lhs, found.values[0] + found.values[1], 1e-12, 'first side');
  assert.equal(solveNonlinear(twoProductMix()).verifiedConstraints, undefined);
});

test('the nonlinear method refuses what it cannot search', () => {
  const objective = ([x]) => x;
  const cases = [
    { name: 'no objective', options: { initial: [1] }, reason: 'invalid-objective' },
    { name: 'no start values', options: { initial: [], evaluateObjective: objective }, reason: 'invalid-variables' },
    { name: 'start values not a list', options: { initial: 3, evaluateObjective: objective }, reason: 'invalid-variables' },
    { name: '33 variables', options: { initial: new Array(33).fill(0), evaluateObjective: objective }, reason: 'invalid-variables' },
    { name: 'undefined at the start', options: { initial: [1], evaluateObjective: () => Infinity }, reason: 'non-finite-objective' },
    {
      name: 'a constraint that throws',
      options: { initial: [1], constraints: [{ relation: '<=', rhs: 1 }], evaluateObjective: objective, evaluateConstraints: () => { throw new Error('x'); } },
      reason: 'non-finite-objective',
    },
    { name: 'a value target that is not a number', options: { initial: [1], mode: 'value', target: 'ten', evaluateObjective: objective }, reason: 'invalid-target' },
    { name: 'crossed bounds', options: { initial: [1], lower: [5], upper: [3], evaluateObjective: objective }, reason: 'infeasible-bounds' },
  ];
  for (const { name, options, reason } of cases) {
    for (const method of [solve, solveNonlinear]) {
      const found = method(options);
      assert.equal(found.success, false, name);
      assert.equal(found.reason, reason, name);
      assert.equal(found.method, 'nonlinear', name);
    }
  }
  assert.equal(solveNonlinear(undefined).reason, 'invalid-objective');
  assert.equal(solveNonlinear({ initial: [1], lower: [5], upper: [3], evaluateObjective: objective }).detail, 0);
});

test('32 variables are accepted, and start values that are not numbers read as 0', () => {
  const found = solveNonlinear({
    initial: new Array(32).fill('x'),
    maxIterations: 20,
    evaluateObjective: (values) => values.reduce((sum, value, i) => sum + (value - i) ** 2, 0),
  });
  assert.notEqual(found.reason, 'invalid-variables');
  assert.equal(found.values.length, 32);
});

test('a maximisation without an upper bound reports unbounded, not convergence at the hidden bound', () => {
  const found = solve({ initial: [0, 0], mode: 'max', upper: [null, 4], evaluateObjective: ([x, y]) => x + y });
  assert.equal(found.success, false);
  assert.equal(found.reason, 'unbounded');
  assert.equal(found.detail, 0);
  assert.ok(found.iterations < 800, 'the rounds actually run are reported');
  const bounded = solve({ initial: [0, 0], mode: 'max', upper: [1e9, 4], evaluateObjective: ([x, y]) => x + y });
  assert.equal(bounded.reason, 'converged', 'a bound the user gave is an answer');
  assert.equal(bounded.success, true);
});

test('at the round limit a search that is still improving is not a success', () => {
  const found = solveNonlinear({ initial: [0], mode: 'max', maxIterations: 20, evaluateObjective: ([x]) => x });
  assert.equal(found.reason, 'iteration-limit');
  assert.equal(found.success, false);
  assert.equal(found.iterations, 20);
  assert.ok(found.values[0] > 1, 'the best point so far comes back');
});

test('a search that stalls infeasible stops early with the rounds it ran', () => {
  const found = solveNonlinear({
    initial: [0],
    constraints: [{ relation: '>=', rhs: 5 }, { relation: '<=', rhs: 3 }],
    evaluateObjective: ([x]) => x,
    evaluateConstraints: ([x]) => [x, x],
  });
  assert.equal(found.reason, 'iteration-limit');
  assert.equal(found.success, false);
  assert.ok(found.iterations > 25 && found.iterations < 800);
  assert.ok(found.violation > 0);
});

test('an evaluation budget ends the search with its own reason, and slices of it continue the search', () => {
  let calls = 0;
  const evaluateObjective = (values) => {
    calls += 1;
    return rosenbrock(values);
  };
  const slice = solveNonlinear({ initial: [-1.2, 1], maxEvaluations: 50, evaluateObjective });
  assert.equal(slice.reason, 'evaluation-limit');
  assert.equal(slice.success, false);
  assert.equal(slice.evaluations, 50);
  assert.equal(calls, 50);
  assert.ok(slice.objective < rosenbrock([-1.2, 1]));

  let current = slice;
  let slices = 1;
  while (current.reason === 'evaluation-limit' && slices < 500) {
    current = solve({ initial: current.values, maxEvaluations: 2000, maxIterations: 5000, evaluateObjective });
    slices += 1;
  }
  assert.equal(current.success, true);
  near(current.values[0], 1, 1e-3, 'x after slices');
});

test('a cancel check between rounds stops the search', () => {
  const cases = [
    { name: 'stop on the third check', make: () => { let checks = 0; return () => ++checks >= 3; }, iterations: 3 },
    { name: 'a check that throws', make: () => () => { throw new Error('gone'); }, iterations: 1 },
  ];
  for (const { name, make, iterations } of cases) {
    const found = solveNonlinear({ initial: [-1.2, 1], shouldCancel: make(), evaluateObjective: rosenbrock });
    assert.equal(found.reason, 'canceled', name);
    assert.equal(found.success, false, name);
    assert.equal(found.iterations, iterations, name);
    assert.equal(found.values.length, 2, name);
  }
});

test('numeric options of 0 or not a number take their defaults; the rest are clamped', () => {
  const base = { initial: [-1.2, 1], evaluateObjective: rosenbrock };
  const byDefault = solveNonlinear(base);
  for (const option of ['tolerance', 'maxIterations', 'penaltyWeight', 'maxEvaluations']) {
    for (const value of [0, NaN, 'big', Infinity]) {
      assert.deepEqual(solveNonlinear({ ...base, [option]: value }), byDefault, `${option} = ${value}`);
    }
  }
  assert.deepEqual(solveNonlinear({ ...base, tolerance: 1e-30 }), solveNonlinear({ ...base, tolerance: 1e-9 }));
  assert.equal(solveNonlinear({ ...base, maxIterations: 3 }).iterations, 20);
  assert.equal(solveNonlinear({ ...base, maxIterations: 25.9 }).iterations, 25);
});
