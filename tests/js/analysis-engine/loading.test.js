'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts, pageScriptOrder } = require('../helpers/page-scripts.js');
const required = require('../../../engine/analysis-engine.js');
const { twoProductMix } = require('./problems.js');

test('the page loads the engine right after the calculation engine, and it needs nothing before it', () => {
  const order = pageScriptOrder();
  const first = order.findIndex((file) => file.startsWith('engine/analysis-engine'));
  assert.equal(order[first - 1], 'engine/calculation-engine.js');
  assert.equal(order.indexOf('engine/analysis-engine.js'), order.findLastIndex((file) => file.startsWith('engine/analysis-engine')));

  const page = loadScripts(pageScripts('engine/analysis-engine'));
  const api = page.VemraAnalysisEngine;
  assert.ok(Object.isFrozen(api) && Object.isFrozen(required));
  const names = ['goalSeek', 'solve', 'solveSteps', 'solveNonlinear', 'solveSimplexLP', 'constraintViolation', 'verifySolution'];
  assert.deepEqual(Object.keys(api), names);
  assert.deepEqual(Object.keys(required), names);
  const solved = api.solve(twoProductMix({ method: 'simplex-lp' }));
  assert.equal(solved.reason, 'optimal');
  assert.deepEqual([...solved.values], [4, 0]);
});
