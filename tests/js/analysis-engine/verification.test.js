'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { solve, verifySolution, constraintViolation } = require('../../../engine/analysis-engine.js');
const { twoProductMix } = require('./problems.js');

test('constraint violation measures how far a side is past its limit, beyond the tolerance', () => {
  const cases = [
    [5, '<=', 3, 0.5, 1.5],
    [2, '<=', 3, 0.5, 0],
    [1, '>=', 3, 0, 2],
    [3.2, '>=', 3, 0, 0],
    [4, '=', 3, 0.25, 0.75],
    [2, 'anything else', 3, 0, 1],
    [3 + 1e-8, '=', 3, undefined, 0],
    [NaN, '<=', 3, 0, Infinity],
    [1, '>=', Infinity, 0, Infinity],
  ];
  for (const [value, relation, rhs, tolerance, expected] of cases) {
    const found = constraintViolation(value, relation, rhs, tolerance);
    assert.ok(Math.abs(found - expected) < 1e-12 || found === expected, `${value} ${relation} ${rhs}: ${found}`);
  }
  const sides = [[5, 3], [1, 3], [7, 3]];
  const relations = ['<=', '>=', '='];
  const total = sides.reduce((sum, [lhs, rhs], i) => sum + constraintViolation(lhs, relations[i], rhs, 0), 0);
  assert.equal(total, 2 + 2 + 4);
});

test('verification refuses a solution the changed model no longer supports', () => {
  const solved = solve(twoProductMix({ method: 'simplex' }));
  assert.equal(solved.success, true);
  const cases = [
    {
      name: 'the objective formula changed',
      options: twoProductMix({ evaluateObjective: ([x, y]) => 3.5 * x + 2 * y }),
      reason: 'objective-mismatch',
      detail: 'objective',
    },
    {
      name: 'a limit was lowered',
      options: twoProductMix({ constraints: [{ relation: '<=', rhs: 3 }, { relation: '<=', rhs: 6 }] }),
      reason: 'constraint-violation',
      detail: 'constraint-1',
    },
    {
      name: 'a cell now gives an error',
      options: twoProductMix({ evaluateConstraints: () => [4, '#DIV/0!'] }),
      reason: 'non-finite-solution',
      detail: null,
    },
    {
      name: 'the target moved',
      options: twoProductMix({ mode: 'value', target: 11 }),
      reason: 'target-mismatch',
      detail: null,
    },
    {
      name: 'a variable became binary',
      options: twoProductMix({ variableTypes: ['binary', 'binary'] }),
      reason: 'invalid-solution',
      detail: 0,
    },
    {
      name: 'a bound was tightened',
      options: twoProductMix({ upper: [null, null], lower: [5, 0] }),
      reason: 'invalid-solution',
      detail: 0,
    },
  ];
  for (const { name, options, reason, detail } of cases) {
    const checked = verifySolution(options, solved);
    assert.equal(checked.success, false, name);
    assert.equal(checked.optimal, false, name);
    assert.equal(checked.reason, reason, name);
    assert.equal(checked.detail, detail, name);
    assert.deepEqual(checked.values, solved.values, name);
  }
  assert.equal(verifySolution(twoProductMix(), solved).success, true, 'the unchanged model still verifies');
});

test('with a linear model, gaps that no longer follow it are a non-linear model', () => {
  const model = {
    objective: { constant: 0, coefficients: [3, 2] },
    constraints: [
      { relation: '<=', constant: -4, coefficients: [1, 1] },
      { relation: '<=', constant: -6, coefficients: [1, 3] },
    ],
  };
  const solution = { success: true, reason: 'optimal', optimal: true, values: [4, 0], objective: 12 };
  const bent = twoProductMix({ evaluateConstraints: ([x, y]) => [x + y, x * x / 8 + 3 * y] });
  const found = verifySolution(bent, solution, model);
  assert.deepEqual([found.reason, found.detail], ['non-linear-model', 'constraint-2']);
  const changedObjective = verifySolution(twoProductMix({ evaluateObjective: () => 13 }), solution, model);
  assert.deepEqual([changedObjective.reason, changedObjective.detail], ['non-linear-model', 'objective']);
  assert.equal(verifySolution(twoProductMix(), solution, model).success, true);
});

test('a nonlinear solution whose objective was misreported fails with "objective-mismatch"', () => {
  const options = { initial: [1], evaluateObjective: ([x]) => (x - 2) ** 2 + 1 };
  const solution = solve(options);
  assert.equal(solution.success, true);
  const tampered = { ...solution, objective: solution.objective + 1e-3 };
  assert.equal(verifySolution(options, tampered).reason, 'objective-mismatch');
  const withinTolerance = { ...solution, objective: solution.objective + 1e-8 };
  const accepted = verifySolution(options, withinTolerance);
  assert.equal(accepted.success, true);
  assert.equal(accepted.objective, solution.objective, 'the re-evaluated objective is reported');
});

test('values that are not a finite list, one per variable, are an invalid solution', () => {
  const options = twoProductMix();
  for (const values of [null, [4], [4, 0, 1], [4, NaN], [4, '0']]) {
    const checked = verifySolution(options, { success: true, values, objective: 12 });
    assert.equal(checked.reason, 'invalid-solution', JSON.stringify(values));
  }
  const integer = verifySolution({ ...options, variableTypes: ['integer'] }, { success: true, values: [2.5, 0], objective: 7.5 });
  assert.deepEqual([integer.reason, integer.detail], ['invalid-solution', 0]);
});

test('an unsuccessful solution comes back unchanged', () => {
  const failed = { success: false, reason: 'infeasible', values: null };
  assert.equal(verifySolution(twoProductMix(), failed), failed);
  assert.equal(verifySolution(twoProductMix(), null), null);
});
