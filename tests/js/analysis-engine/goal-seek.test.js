'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { goalSeek } = require('../../../engine/analysis-engine.js');

test('goal seek finds the input that brings the function to its target', () => {
  const cases = [
    { name: 'square root of 2', evaluate: (x) => x * x - 2, target: 0, initial: 1, root: Math.SQRT2 },
    { name: 'a cubic from far away', evaluate: (x) => x ** 3 - 2 * x - 5, target: 0, initial: -10, root: 2.0945514815423265 },
    { name: 'a logarithm whose secant overshoots below 0', evaluate: Math.log, target: 3, initial: 0.1, root: Math.exp(3) },
    { name: 'a flat stretch before the rise', evaluate: (x) => Math.max(0, x - 50), target: 5, initial: 0, root: 55 },
    { name: 'a square root entered from a small start', evaluate: (x) => Math.sqrt(x) - 3, target: 0, initial: 0.5, root: 9 },
  ];
  for (const { name, evaluate, target, initial, root } of cases) {
    const found = goalSeek({ evaluate, target, initial });
    assert.equal(found.success, true, name);
    assert.equal(found.reason, 'converged', name);
    assert.ok(Math.abs(found.error) <= 1e-7, name);
    assert.equal(found.objective, evaluate(found.value), name);
    assert.ok(Math.abs(found.value - root) <= 1e-6 * Math.max(1, root), `${name}: ${found.value}`);
  }
  assert.equal(goalSeek({ evaluate: (x) => x * x - 2, target: 0, initial: 1 }).value.toFixed(6), '1.414214');
});

test('goal seek refuses bad input and reports functions it cannot use', () => {
  const cases = [
    { name: 'no function', options: { target: 1 }, reason: 'invalid-evaluator', iterations: 0 },
    { name: 'NaN target', options: { evaluate: (x) => x, target: NaN }, reason: 'invalid-target', iterations: 0 },
    { name: 'text target', options: { evaluate: (x) => x, target: '3' }, reason: 'invalid-target', iterations: 0 },
    { name: 'undefined everywhere', options: { evaluate: () => NaN, target: 1 }, reason: 'non-finite-objective', iterations: 0 },
    { name: 'a throwing function', options: { evaluate: () => { throw new Error('#REF!'); }, target: 1 }, reason: 'non-finite-objective', iterations: 0 },
    { name: 'text results', options: { evaluate: () => '#DIV/0!', target: 1 }, reason: 'non-finite-objective', iterations: 0 },
    { name: 'defined only at the start', options: { evaluate: (x) => (x === 0 ? 1 : NaN), target: 0 }, reason: 'no-search-direction', iterations: 1 },
  ];
  for (const { name, options, reason, iterations } of cases) {
    const found = goalSeek(options);
    assert.equal(found.success, false, name);
    assert.equal(found.reason, reason, name);
    assert.equal(found.iterations, iterations, name);
  }
  assert.equal(goalSeek(null).reason, 'invalid-evaluator');
});

test('a start that already meets the target takes no iterations', () => {
  const found = goalSeek({ evaluate: (x) => 2 * x, target: 6, initial: 3 });
  assert.deepEqual(found, { success: true, reason: 'converged', iterations: 0, value: 3, objective: 6, error: 0 });
});

test('the input stays within its bounds, and an unreachable target ends at the limit unsuccessfully', () => {
  const bounded = goalSeek({ evaluate: (x) => x - 100, target: 0, initial: 0, upper: 50 });
  assert.equal(bounded.success, false);
  assert.equal(bounded.reason, 'iteration-limit');
  assert.equal(bounded.value, 50);
  const clampedStart = goalSeek({ evaluate: (x) => x, target: 5, initial: -20, lower: 2 });
  assert.equal(clampedStart.success, true);
  assert.ok(Math.abs(clampedStart.value - 5) <= 1e-7);
});

test('an iteration limit of 0 or not a number takes the default; others are truncated and clamped to 4..500', () => {
  const noRoot = (x) => x * x + 1;
  for (const [maxIterations, iterations] of [
    [undefined, 100],
    [0, 100],
    [NaN, 100],
    ['20', 100],
    [2, 4],
    [7.9, 7],
    [1000, 500],
  ]) {
    const found = goalSeek({ evaluate: noRoot, target: 0, initial: 3, maxIterations });
    assert.equal(found.reason, 'iteration-limit', String(maxIterations));
    assert.equal(found.success, false, String(maxIterations));
    assert.equal(found.iterations, iterations, String(maxIterations));
  }
});

test('a tolerance of 0 takes the default, a loose one stops sooner', () => {
  const evaluate = (x) => x * x - 2;
  const byDefault = goalSeek({ evaluate, target: 0, initial: 1 });
  assert.deepEqual(goalSeek({ evaluate, target: 0, initial: 1, tolerance: 0 }), byDefault);
  assert.deepEqual(goalSeek({ evaluate, target: 0, initial: 1, tolerance: 'tight' }), byDefault);
  const loose = goalSeek({ evaluate, target: 0, initial: 1, tolerance: -0.1 });
  assert.equal(loose.success, true);
  assert.ok(Math.abs(loose.error) <= 0.1 && loose.iterations < byDefault.iterations);
});
