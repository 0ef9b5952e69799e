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

// A host that evaluates another formula inside each cell read, as the
// calculation engine does: row r holds formulaFor(r), the last row the number 1.
function nestingHost(rows, formulaFor) {
  const context = {
    getCellValue(row) {
      return row >= rows - 1 ? 1 : engine.evaluateFormula(formulaFor(row), context);
    },
  };
  return context;
}

test('nesting and text limits hold per evaluation, not across the evaluations a host nests', () => {
  // Five evaluations nested 400 deep each: 2,000 in all, within the limit each.
  const unary = nestingHost(6, (row) => '=' + '-'.repeat(400) + 'A' + (row + 2));
  assert.equal(engine.evaluateFormula('=A1', unary), 1);
  // Forty-five evaluations of 100,000 characters each: 4,500,000 in all.
  const long = nestingHost(46, (row) => '=A' + (row + 2) + '+0*LEN("' + 'x'.repeat(100000) + '")');
  assert.equal(engine.evaluateFormula('=A1', long), 1);
  // One evaluation alone still stops at its own limits.
  assert.equal(engine.evaluateFormula('=' + '-'.repeat(1201) + '1', {}), ERR.VALUE);
  assert.equal(engine.evaluateFormula('=1' + '+0'.repeat(2000001), {}), ERR.VALUE);
});

test('an evaluation nested below others that runs out of stack tells the host, once per failure', () => {
  let reports = 0;
  let depth = 0;
  const context = {
    onStackExhausted() {
      reports++;
    },
    // Each read evaluates another deeply nested formula, without end.
    getCellValue() {
      depth++;
      return engine.evaluateFormula('=' + '('.repeat(1000) + 'A1' + ')'.repeat(1000), context);
    },
  };
  assert.equal(engine.evaluateFormula('=A1', context), ERR.VALUE);
  assert.ok(depth > 1);
  assert.equal(reports, 1, 'only the evaluation that met the overflow reports');
  // A top-level evaluation has nobody to put it off: no report.
  reports = 0;
  assert.equal(engine.evaluateFormula('=' + 'IF(TRUE,'.repeat(1100) + '1' + ')'.repeat(1100), context), ERR.VALUE);
  assert.equal(reports, 0);
});
