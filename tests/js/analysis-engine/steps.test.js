'use strict';
// The solver as a generator: run in the smallest slices, and two runs
// interleaved step by step, it gives exactly what the one-call solve gives;
// no step does more than a couple of evaluations; progress shows a best point.
const test = require('node:test');
const assert = require('node:assert/strict');
const { solve, solveSteps } = require('../../../engine/analysis-engine.js');
const { twoProductMix, transport, knapsack } = require('./problems.js');

// Fresh options per call: each counts its own evaluations.
const MODELS = [
  ['linear product mix with sensitivity', () => twoProductMix({ method: 'simplex' })],
  ['transport with equalities', () => transport()],
  ['binary knapsack by branch and bound', () => knapsack()],
  ['knapsack reaching a value', () => knapsack({ mode: 'value', target: 13 })],
  ['nonlinear product mix', () => twoProductMix()],
  ['nonlinear Rosenbrock valley', () => ({
    initial: [-1.2, 1],
    maxIterations: 3000,
    evaluateObjective: ([x, y]) => 100 * (y - x * x) ** 2 + (1 - x) ** 2,
  })],
  ['nonlinear square reaching a value', () => ({ initial: [1], mode: 'value', target: 9, evaluateObjective: ([x]) => x * x })],
];

// Counts the objective's evaluations of a set of options.
function counted(options) {
  const counter = { calls: 0 };
  const evaluateObjective = options.evaluateObjective;
  return { counter, options: { ...options, evaluateObjective: (values) => (counter.calls++, evaluateObjective(values)) } };
}

test('a run stepped one unit of work at a time, also interleaved with another, equals the one-call run', () => {
  for (const [name, make] of MODELS) {
    const whole = solve(make());
    const [first, second] = [solveSteps(make()), solveSteps(make())];
    let a = first.next();
    let b = second.next();
    let steps = 1;
    while (!a.done || !b.done) {
      if (!a.done) a = first.next();
      if (!b.done) b = second.next();
      steps += 1;
    }
    assert.ok(steps > 3, `${name}: ${steps} steps`);
    assert.deepEqual(a.value, whole, name);
    assert.deepEqual(b.value, whole, name);
  }
});

test('no step evaluates the model more than twice, and every step reports progress or nothing', () => {
  for (const [name, make] of MODELS) {
    const { counter, options } = counted(make());
    const steps = solveSteps(options);
    let before = 0;
    let most = 0;
    for (let step = steps.next(); !step.done; step = steps.next()) {
      most = Math.max(most, counter.calls - before);
      before = counter.calls;
      const progress = step.value;
      assert.ok(progress === null || typeof progress === 'object', name);
    }
    assert.ok(most <= 2, `${name}: ${most} evaluations in one step`);
  }
});

test('the best point a stopped nonlinear run shows is where the objective was evaluated, and it only improves', () => {
  const objective = ([x, y]) => (x - 3) ** 2 + (y + 1) ** 2 + 2;
  const steps = solveSteps({ initial: [0, 0], evaluateObjective: objective });
  const seen = [];
  for (let index = 0; index < 60; index += 1) {
    const { value } = steps.next();
    if (value && value.best) seen.push(value.best);
  }
  const last = seen.at(-1);
  assert.equal(last.objective, objective(last.values));
  assert.ok(last.objective < objective([0, 0]));
  seen.slice(1).forEach((best, index) => assert.ok(best.score <= seen[index].score));
});

test('branch and bound shows its node count and incumbent as it goes', () => {
  const steps = solveSteps(knapsack());
  let last = null;
  for (let step = steps.next(); !step.done; step = steps.next()) if (step.value && step.value.nodes !== undefined) last = step.value;
  const found = solve(knapsack());
  assert.ok(last.nodes > 1 && last.nodes < found.nodes + 1);
  assert.ok(last.best.objective <= found.objective && last.best.values.every((value) => value === 0 || value === 1));
});
