'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { solve } = require('../../../engine/analysis-engine.js');

const { simplexMaximise } = globalThis.VemraAnalysisEngineParts;

test('the simplex reads its rows strictly and flips rows with a negative right side', () => {
  const cases = [
    { name: 'a non-finite coefficient', rows: [{ coefficients: [1, Infinity], relation: '<=', rhs: 1 }], status: 'invalid-linear-model' },
    { name: 'too few coefficients', rows: [{ coefficients: [1], relation: '<=', rhs: 1 }], status: 'invalid-linear-model' },
    { name: 'a missing right side', rows: [{ coefficients: [1, 1], relation: '<=' }], status: 'invalid-linear-model' },
    { name: 'an unknown relation', rows: [{ coefficients: [1, 1], relation: '<', rhs: 1 }], status: 'invalid-relation' },
  ];
  for (const { name, rows, status } of cases) {
    assert.equal(simplexMaximise({ objective: [1, 1], rows, maxIterations: 100 }).status, status, name);
  }
  const flipped = simplexMaximise({
    objective: [1, -1],
    rows: [{ coefficients: [-1, -1], relation: '>=', rhs: -3 }],
    maxIterations: 100,
  });
  assert.deepEqual([flipped.status, flipped.values, flipped.objective], ['optimal', [3, 0], 3]);
});

test('a redundant equality keeps phase 1 from failing, and a contradictory one is infeasible', () => {
  const base = {
    method: 'simplex',
    initial: [0, 0],
    nonNegative: true,
    mode: 'max',
    evaluateObjective: ([x, y]) => x + 3 * y,
  };
  const redundant = solve({
    ...base,
    constraints: [{ rhs: 2 }, { rhs: 4 }, { relation: '<=', rhs: 1.5 }],
    evaluateConstraints: ([x, y]) => [x + y, 2 * x + 2 * y, y],
  });
  assert.deepEqual([redundant.reason, redundant.values, redundant.objective], ['optimal', [0.5, 1.5], 5]);
  const contradictory = solve({
    ...base,
    constraints: [{ rhs: 2 }, { rhs: 5 }],
    evaluateConstraints: ([x, y]) => [x + y, 2 * x + 2 * y],
  });
  assert.equal(contradictory.reason, 'infeasible');
});
