'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const engine = require('../../../engine/formula-engine.js');
const { makeContext } = require('./fixture.js');

const { ERR } = engine;

function steps(trace) {
  return trace.steps.map((step) => [step.kind, step.expression, step.result]);
}

const context = makeContext(engine, { Sheet1: { A1: 5, A2: 2, A3: 3, B1: 'it"s' } });

test('trace steps of the documented examples', () => {
  const rows = [
    ['=1+2*3', [['operator', '2 * 3', '6'], ['operator', '1 + 6', '7'], ['result', 'Result', '7']]],
    ['=SUM(A2:A3)', [['range', 'A2:A3', '{2,3}  [A2:A3]'], ['function', 'SUM({2,3}  [A2:A3])', '5'], ['result', 'Result', '5']]],
    [
      '=IF(A1>0,"yes",1/0)',
      [['reference', 'A1', '5'], ['operator', '5 > 0', 'TRUE'], ['function', 'IF(TRUE, true branch)', '"yes"'], ['result', 'Result', '"yes"']],
    ],
    ['=LET(x,2,x*3)', [['binding', 'X = 2', '2'], ['name', 'X', '2'], ['operator', '2 * 3', '6'], ['function', 'LET', '6'], ['result', 'Result', '6']]],
    ['=ROW(A5)', [['function', 'ROW(A5)', '5'], ['result', 'Result', '5']]],
    ['=LET(x,E9,x+1)', [['reference', 'E9', '0'], ['binding', 'X = E9', '0'], ['name', 'X', '0'], ['operator', '0 + 1', '1'], ['function', 'LET', '1'], ['result', 'Result', '1']]],
    ['=-B1&"x"', [['reference', 'B1', '"it""s"'], ['operator', '-"it""s"', ERR.VALUE], ['operator', '#VALUE! & "x"', ERR.VALUE], ['result', 'Result', ERR.VALUE]]],
    ['=LAMBDA(a,b,a)', [['lambda', 'LAMBDA(A,B)', 'LAMBDA(A,B)'], ['result', 'Result', ERR.CALC]]],
    ['=IF(FALSE,1)', [['function', 'IF(FALSE, false branch)', 'FALSE'], ['result', 'Result', 'FALSE']]],
    ['=IF(1,2,3,4)', [['function', 'IF(1,2,3,4)', ERR.VALUE], ['result', 'Result', ERR.VALUE]]],
    ['=Data!A1', [['reference', 'Data!A1', '0'], ['result', 'Result', '0']]],
    ["='My Sheet'!$A$1", [['reference', "'My Sheet'!A1", ERR.REF], ['result', 'Result', ERR.REF]]],
  ];
  for (const [formula, expected] of rows) assert.deepEqual(steps(engine.evaluateFormulaTrace(formula, context)), expected, formula);
});

test('a LAMBDA written in the traced formula records the steps of its body', () => {
  const trace = engine.evaluateFormulaTrace('=LET(f,LAMBDA(x,x+1),f(2))', context);
  assert.equal(trace.result, 3);
  assert.deepEqual(steps(trace).slice(0, 5), [
    ['lambda', 'LAMBDA(X)', 'LAMBDA(X)'],
    ['binding', 'F = LAMBDA(X,X+1)', 'LAMBDA(X)'],
    ['name', 'X', '2'],
    ['operator', '2 + 1', '3'],
    ['function', 'F(2)', '3'],
  ]);
  // A defined name's LAMBDA runs without steps of its body.
  assert.deepEqual(steps(engine.evaluateFormulaTrace('=DOUBLE(3)', context)), [['function', 'DOUBLE(3)', '6'], ['result', 'Result', '6']]);
});

test('trace keeps references in LET bindings where the cell value reduces them', () => {
  const trace = engine.evaluateFormulaTrace('=LET(r,A1:A3,SUM(r))', context);
  assert.equal(trace.result, 10);
  assert.equal(engine.evaluateFormula('=LET(r,A1:A3,SUM(r))', context), 5);
});

test('range previews show twelve values and the corners', () => {
  const many = makeContext(engine, { Sheet1: Object.fromEntries(Array.from({ length: 13 }, (_, i) => ['A' + (i + 1), i + 1])) });
  const trace = engine.evaluateFormulaTrace('=A1:A13*1', many);
  assert.equal(trace.steps[0].result, '{1,2,3,4,5,6,7,8,9,10,11,12,…}  [A1:A13]');
  assert.equal(trace.steps[1].result, '{1,2,3,4,5,6,7,8,9,10,11,12,…}  [13×1]');
});

test('the step limit drops steps but never stops the evaluation', () => {
  const formula = '=' + Array(31).fill('1').join('+');
  const limited = engine.evaluateFormulaTrace(formula, context, { maxSteps: 3 });
  assert.equal(limited.steps.length, 16);
  assert.equal(limited.truncated, true);
  assert.equal(limited.result, 31);
  for (const [maxSteps, expected] of [[undefined, 31], [0, 31], ['x', 31], [5000, 31]]) {
    const trace = engine.evaluateFormulaTrace(formula, context, { maxSteps });
    assert.equal(trace.steps.length, expected);
    assert.equal(trace.truncated, false);
  }
  const long = '=' + Array(600).fill('1').join('+');
  assert.equal(engine.evaluateFormulaTrace(long, context).steps.length, 500);
  assert.equal(engine.evaluateFormulaTrace(long, context, { maxSteps: 3000 }).steps.length, 600);
});

test('a formula that fails gives the single error step; plain text gives none', () => {
  const failed = engine.evaluateFormulaTrace('=1+', context);
  assert.deepEqual(failed, { result: ERR.VALUE, steps: [{ kind: 'error', expression: 'Formula', result: ERR.VALUE }], ast: null, truncated: false });
  assert.deepEqual(engine.evaluateFormulaTrace('plain', context), { result: 'plain', steps: [], ast: null, truncated: false });
  const thrower = { getCellValue() { throw new Error('host failed'); } };
  assert.equal(engine.evaluateFormulaTrace('=A1', thrower).steps[0].kind, 'error');
});

test('the tree of a traced formula', () => {
  const { ast } = engine.evaluateFormulaTrace('=SUM(A1:A2,,-B1%)', context);
  assert.equal(ast.type, 'call');
  assert.deepEqual(ast.args.map((node) => node.type), ['range', 'omitted', 'unary']);
  assert.equal(ast.args[2].arg.type, 'percent');
});
