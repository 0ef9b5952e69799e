'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const engine = require('../../../engine/formula-engine.js');
const { makeContext } = require('./fixture.js');

const { ERR } = engine;

test('deep nesting and long chains end in a value, never a thrown error', () => {
  const depth = 100000;
  const rows = [
    ['=' + '('.repeat(depth) + '1' + ')'.repeat(depth), ERR.VALUE],
    ['=' + '-'.repeat(depth) + '1', ERR.VALUE],
    ['=' + Array(depth).fill('2').join('^'), ERR.VALUE],
    ['=' + 'ABS('.repeat(depth) + '1' + ')'.repeat(depth), ERR.VALUE],
    ['=' + 'IF(TRUE,'.repeat(depth) + '1' + ')'.repeat(depth), ERR.VALUE],
    // the trace walks a left-deep tree, so a long operator chain is too deep for it
    ['=' + Array(depth).fill('1').join('+'), depth, ERR.VALUE],
    ['=SUM(' + Array(depth).fill('1').join(',') + ')', depth],
    ['=' + '('.repeat(200) + '1' + ')'.repeat(200), 1],
  ];
  const context = makeContext(engine);
  for (const [formula, expected, traced = expected] of rows) {
    assert.equal(engine.evaluateFormula(formula, context), expected, formula.slice(0, 30));
    assert.equal(engine.evaluateFormulaTrace(formula, context).result, traced, 'trace of ' + formula.slice(0, 30));
  }
});

test('LAMBDA recursion stops at depth 250 with #NUM!', () => {
  const context = makeContext(engine);
  assert.equal(engine.evaluateFormula('=COUNTDOWN(249)', context), 249);
  assert.equal(engine.evaluateFormula('=COUNTDOWN(250)', context), ERR.NUM);
  assert.equal(engine.evaluateFormula('=COUNTDOWN(100000)', context), ERR.NUM);
  assert.equal(engine.evaluateFormulaTrace('=LET(f,LAMBDA(n,IF(n<=0,0,1+f(n-1))),f(5))', context).result, ERR.NAME);
});
