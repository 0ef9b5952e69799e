'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { solve, solveSimplexLP } = require('../../../engine/analysis-engine.js');
const { twoProductMix, transport, knapsack } = require('./problems.js');

function near(actual, expected, within, label) {
  assert.ok(Math.abs(actual - expected) <= within, `${label}: ${actual} is not within ${within} of ${expected}`);
}

// One integer variable x under 2x <= 5 (and 2x >= 4.6 when `gap` is set): the
// relaxation sits at 2.5.
function halfwayInteger(extra = {}, gap = false) {
  const constraints = [{ relation: '<=', rhs: 5 }];
  if (gap) constraints.push({ relation: '>=', rhs: 4.6 });
  return {
    method: 'simplex',
    mode: 'max',
    initial: [0],
    variableTypes: ['integer'],
    constraints,
    evaluateObjective: ([x]) => x,
    evaluateConstraints: ([x]) => constraints.map(() => 2 * x),
    ...extra,
  };
}

test('the linear method maximises 3x + 2y to 12 at x = 4, y = 0, the second constraint not binding', () => {
  const found = solve(twoProductMix({ method: 'simplex' }));
  assert.equal(found.success, true);
  assert.equal(found.reason, 'optimal');
  assert.equal(found.optimal, true);
  assert.equal(found.method, 'simplex-lp');
  assert.deepEqual(found.values, [4, 0]);
  assert.equal(found.objective, 12);
  assert.deepEqual(found.verifiedConstraints, [{ lhs: 4, rhs: 4 }, { lhs: 4, rhs: 6 }]);
  const { sensitivity } = found;
  assert.equal(sensitivity.method, 'local-lp-marginals');
  assert.equal(sensitivity.objective, 12);
  const [first, second] = sensitivity.constraints;
  assert.deepEqual({ ...second, shadowPrice: undefined }, {
    index: 1, relation: '<=', rhs: 6, finalGap: -2, slack: 2, binding: false, shadowPrice: undefined,
  });
  assert.equal(second.shadowPrice, 0);
  assert.equal(first.binding, true);
  assert.equal(first.slack, 0);
  near(first.shadowPrice, 3, 1e-6, 'price of the binding constraint');
  const [x, y] = sensitivity.variables;
  assert.deepEqual([x.reducedCost, x.lowerBound, x.upperBound, x.objectiveCoefficient], [0, 0, null, 3]);
  near(y.reducedCost, -1, 1e-6, 'reduced cost of y at its bound');
});

test('classic problems reach their known optima', () => {
  const shipped = solve(transport());
  assert.equal(shipped.reason, 'optimal');
  assert.equal(shipped.objective, 465);
  assert.deepEqual(shipped.values, [0, 20, 0, 10, 5, 15]);
  near(shipped.sensitivity.constraints[0].shadowPrice, -6, 1e-6, 'one more unit at the first plant');
  near(shipped.sensitivity.variables[0].reducedCost, 5, 1e-6, 'forcing a unit on the first route');

  const packed = solve(knapsack());
  assert.equal(packed.reason, 'optimal');
  assert.equal(packed.objective, 15);
  assert.deepEqual(packed.values, [0, 1, 1, 1, 1]);
  assert.equal(packed.sensitivity, null, 'no sensitivity for whole-number models');
  assert.ok(packed.nodes >= 1);

  const minimised = solve(twoProductMix({ method: 'simplex', mode: 'min' }));
  assert.deepEqual([minimised.values, minimised.objective], [[0, 0], 0]);
  const reached = solve(twoProductMix({ method: 'simplex', mode: 'value', target: 10 }));
  assert.equal(reached.reason, 'optimal');
  near(reached.objective, 10, 1e-9, 'target reached');
  assert.equal(reached.sensitivity, null, 'no sensitivity for a target');
});

test('bounds of every kind are kept, and a side whose right side is a formula counts', () => {
  const cases = [
    { name: 'lower and upper', extra: { lower: [-5], upper: [-1] }, mode: 'min', values: [-5] },
    { name: 'only an upper bound', extra: { upper: [3] }, mode: 'max', values: [3] },
    { name: 'free, held by a constraint', extra: { constraints: [{ relation: '>=', rhs: -7 }], evaluateConstraints: ([x]) => [x] }, mode: 'min', values: [-7] },
  ];
  for (const { name, extra, mode, values } of cases) {
    const found = solveSimplexLP({ initial: [0], mode, evaluateObjective: ([x]) => 2 * x, ...extra });
    assert.equal(found.reason, 'optimal', name);
    assert.deepEqual(found.values, values, name);
  }
  const sided = solveSimplexLP({
    initial: [0, 0],
    mode: 'max',
    nonNegative: true,
    upper: [3, 5],
    constraints: [{ relation: '<=' }],
    evaluateObjective: ([x, y]) => x + 2 * y,
    evaluateConstraints: ([x, y]) => [{ lhs: x + y, rhs: 2 * y }],
  });
  assert.equal(sided.reason, 'optimal');
  assert.deepEqual(sided.values, [3, 5]);
  assert.equal(sided.objective, 13);
});

test('the linear method refuses models it cannot solve, with the reason and detail', () => {
  const free = { initial: [1, 1], method: 'simplex' };
  const cases = [
    { name: 'x·y objective', options: { ...free, evaluateObjective: ([x, y]) => x * y }, reason: 'non-linear-model', detail: 'objective' },
    {
      name: 'a squared constraint',
      options: { ...free, constraints: [{ relation: '<=', rhs: 1 }, { relation: '<=', rhs: 9 }], evaluateObjective: ([x]) => x, evaluateConstraints: ([x, y]) => [x, y * y] },
      reason: 'non-linear-model',
      detail: 'constraint-2',
    },
    { name: 'a sample that fails', options: { ...free, evaluateObjective: ([x]) => 1 / x }, reason: 'non-finite-objective', detail: null },
    {
      name: 'x >= 5 with x <= 3',
      options: { ...free, initial: [0], constraints: [{ relation: '>=', rhs: 5 }, { relation: '<=', rhs: 3 }], evaluateObjective: ([x]) => x, evaluateConstraints: ([x]) => [x, x] },
      reason: 'infeasible',
      detail: null,
    },
    { name: 'unbounded maximisation', options: { ...free, initial: [0], mode: 'max', evaluateObjective: ([x]) => x }, reason: 'unbounded', detail: null },
    { name: 'crossed bounds', options: { ...free, initial: [0], lower: [5], upper: [3], evaluateObjective: ([x]) => x }, reason: 'infeasible-bounds', detail: 0 },
    {
      name: 'an unknown relation',
      options: { ...free, initial: [0], constraints: [{ relation: '==', rhs: 1 }], evaluateObjective: ([x]) => x, evaluateConstraints: ([x]) => [x] },
      reason: 'invalid-relation',
      detail: null,
    },
    { name: '33 variables', options: { ...free, initial: new Array(33).fill(0), evaluateObjective: () => 0 }, reason: 'invalid-variables', detail: null },
    { name: 'no objective', options: { ...free }, reason: 'invalid-objective', detail: null },
    { name: 'an infinite target', options: { ...free, mode: 'value', target: Infinity, evaluateObjective: ([x]) => x }, reason: 'invalid-target', detail: null },
    { name: 'integer and unbounded', options: { ...free, initial: [0], mode: 'max', variableTypes: ['integer'], evaluateObjective: ([x]) => x }, reason: 'unbounded', detail: null },
  ];
  for (const { name, options, reason, detail } of cases) {
    const found = solve(options);
    assert.equal(found.success, false, name);
    assert.equal(found.optimal, false, name);
    assert.equal(found.method, 'simplex-lp', name);
    assert.equal(found.reason, reason, name);
    assert.equal(found.detail, detail, name);
  }
});

test('a missing relation reads as equality', () => {
  const found = solveSimplexLP({
    initial: [0],
    mode: 'max',
    constraints: [{ rhs: 4 }],
    evaluateObjective: ([x]) => x,
    evaluateConstraints: ([x]) => [x],
  });
  assert.deepEqual([found.reason, found.values[0]], ['optimal', 4]);
  assert.equal(found.sensitivity.constraints[0].relation, '=');
});

test('branch and bound explores the lower branch first and stops at the node limit', () => {
  const limited = solveSimplexLP(halfwayInteger({ maxNodes: 2 }));
  assert.equal(limited.reason, 'node-limit');
  assert.equal(limited.success, false);
  assert.equal(limited.nodes, 2);
  assert.deepEqual(limited.values, [2], 'the second node was x <= 2');
  assert.equal(limited.verifiedConstraints, undefined, 'a limited search is not verified');

  const full = solveSimplexLP(halfwayInteger());
  assert.deepEqual([full.reason, full.values, full.nodes], ['optimal', [2], 3]);

  const noIntegerLimited = solveSimplexLP(halfwayInteger({ maxNodes: 2 }, true));
  assert.deepEqual([noIntegerLimited.reason, noIntegerLimited.values], ['node-limit', null]);
  assert.equal(solveSimplexLP(halfwayInteger({}, true)).reason, 'infeasible');
  assert.deepEqual(solveSimplexLP(halfwayInteger({ maxNodes: 1 })), limited, 'at least two nodes');
});

test('in mode "value" the first integral node ends the search', () => {
  const found = solveSimplexLP({
    initial: [0, 0],
    mode: 'value',
    target: 7,
    nonNegative: true,
    upper: [10, 10],
    variableTypes: ['integer', 'binary'],
    evaluateObjective: ([x, y]) => 2 * x + y,
  });
  assert.equal(found.reason, 'optimal');
  assert.equal(found.objective, 7);
  assert.ok(Number.isInteger(found.values[0]) && (found.values[1] === 0 || found.values[1] === 1));
});

test('the pivot budget ends a long solve with "iteration-limit"', () => {
  const count = 32;
  const constraints = [];
  for (let i = 0; i < count; i++) constraints.push({ relation: '>=', rhs: 1 }, { relation: '<=', rhs: 2 });
  const options = {
    method: 'simplex',
    initial: new Array(count).fill(0),
    mode: 'max',
    nonNegative: true,
    constraints,
    evaluateObjective: (x) => x.reduce((sum, value) => sum + value, 0),
    evaluateConstraints: (x) => x.flatMap((value) => [value, value]),
  };
  const solved = solve(options);
  assert.equal(solved.reason, 'optimal');
  assert.equal(solved.objective, 64);
  assert.ok(solved.iterations > 50);
  const cut = solve({ ...options, maxIterations: 1 });
  assert.equal(cut.reason, 'iteration-limit', 'at least 50 pivots, still too few');
  assert.equal(cut.success, false);
});

test('numeric options of 0 or not a number take their defaults; sensitivity can be switched off', () => {
  const base = knapsack();
  const byDefault = solveSimplexLP(base);
  for (const option of ['tolerance', 'maxIterations', 'maxNodes', 'integerTolerance', 'linearTolerance']) {
    for (const value of [0, NaN, 'x']) {
      assert.deepEqual(solveSimplexLP({ ...base, [option]: value }), byDefault, `${option} = ${String(value)}`);
    }
  }
  assert.equal(solve(twoProductMix({ method: 'simplex', sensitivity: false })).sensitivity, null);
});
