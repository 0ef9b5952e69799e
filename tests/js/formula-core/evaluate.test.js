'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const engine = require('../../../engine/formula-engine.js');
const { makeContext } = require('./fixture.js');

const { ERR } = engine;

function grid(rows) {
  return { __array: true, rows: rows.length, cols: rows[0].length, values: rows.flat() };
}

// Sheet1: A1:A3 = 1, 2, 3; B1 = 4; B2 = 4 ... see each case's cells.
const numbers = { Sheet1: { A1: 1, A2: 2, A3: 3, B1: 10, B2: 4, C1: 20 } };

const cases = [
  // precedence and associativity
  ['=2^3^2', 512],
  ['=-2^2', 4],
  ['=2^-1', 0.5],
  ['=2*3^2', 18],
  ['=50%%', 0.005],
  ['=-50%', -0.5],
  ['=2^50%', Math.SQRT2],
  ['=1<2<3', true],
  ['=1+2&3', '33'],
  ['=(1+2)*3', 9],
  // arithmetic failures
  ['=1E308*10', ERR.NUM],
  ['=0^0', 1],
  ['=0^-1', ERR.NUM],
  ['=(-8)^(1/3)', ERR.NUM],
  ['=1/0', ERR.DIV0],
  ['=1/1E-310', ERR.NUM],
  // comparisons
  ['=TRUE=1', true],
  ['=1!=2', true],
  ['="abc"="ABC"', true],
  ['="a"<1', false],
  ['=1="1"', true],
  ['=""=0', false],
  // literals and names
  ['=TRUE()', true],
  ['="abc', 'abc'],
  ['="say ""hi"""', 'say "hi"'],
  ['=TaxRate*100', 20],
  ['=NoSuchName', ERR.NAME],
  ['=R1C1', ERR.NAME],
  ['=XFE1', ERR.NAME],
  ['=A0', ERR.NAME],
  ['=UNKNOWNFN(1)', ERR.NAME],
  // failed parses
  ['=', ERR.VALUE],
  ['=1+', ERR.VALUE],
  ['=A:A', ERR.VALUE],
  ['=1:1', ERR.VALUE],
  ['={1,2}', ERR.VALUE],
  ['=SUM(1;2)', ERR.VALUE],
  ['=A1 B1', ERR.VALUE],
  ['=1 2', ERR.VALUE],
  ['=(1', ERR.VALUE],
  ['=SUM(1', ERR.VALUE],
  ['=Tab[x', ERR.VALUE],
  // texts that are not formulas
  ['abc', 'abc'],
  [' =1+1', ' =1+1'],
  ['', ''],
];

test('formula text evaluates to the expected value', () => {
  const context = makeContext(engine, numbers);
  for (const [formula, expected] of cases) {
    assert.deepEqual(engine.evaluateFormula(formula, context), expected, formula);
  }
});

test('cell values go through the coercions of each operator', () => {
  const rows = [
    [{ A1: 'x' }, '=A1&1/0', ERR.DIV0],
    [{ A1: '1,5' }, '=A1+1', 2.5],
    [{ A1: '1,000' }, '=A1+0', 1],
    [{ A1: ' ' }, '=A1+1', 1],
    [{ A1: 'abc' }, '=A1+1', ERR.VALUE],
    [{ A1: '0x1F' }, '=A1+0', 31],
    [{ A1: '12abc' }, '=A1+0', ERR.VALUE],
    [{ A1: true }, '=A1&A2', 'TRUE'],
    [{}, '=1/3&A1', '0.333333333333333'],
    [{ A1: '10', A2: '9' }, '=A1<A2', false],
    [{ A1: 'abc', A2: 'ABC' }, '=A1=A2', true],
    [{ A1: { v: '', f: '=""' }, A2: 0 }, '=A1=A2', false],
    [{ A1: '5' }, '=+A1', 5],
    [{ A1: 'a' }, '=-A1', ERR.VALUE],
    [{ A1: 1e21 }, '=A1&""', '1e+21'],
    [{ A1: 1e-7 }, '=A1&""', '1e-7'],
    [{ A1: '#N/A' }, '=A1+1', '#N/A'],
    [{ A1: '#WHATEVER!' }, '=A1&"x"', '#WHATEVER!'],
  ];
  for (const [cells, formula, expected] of rows) {
    const context = makeContext(engine, { Sheet1: cells });
    assert.deepEqual(engine.evaluateFormula(formula, context), expected, `${formula} over ${JSON.stringify(cells)}`);
  }
});

test('ranges read as their start cell alone and broadcast in operators', () => {
  const context = makeContext(engine, { Sheet1: { A1: 1, A2: 2, A3: 3, B1: 10, C1: 20, B2: 4 } });
  const rows = [
    ['=A1:B2', 1],
    ['=A1:B2*1', grid([[1, 10], [2, 4]])],
    ['=A1:A3+B1:C1', grid([[11, 21], [12, 22], [13, 23]])],
    ['=A1:A3+B1:B2', ERR.VALUE],
    ['=-A1:A2', grid([[-1], [-2]])],
    ['=A1:A2%', grid([[0.01], [0.02]])],
    ['=A1:A2>1', grid([[false], [true]])],
    ['=A1:A2&"x"', grid([['1x'], ['2x']])],
    ['=B1:A1*1', grid([[1, 10]])],
    ['=Sheet1!A1:B2*1', grid([[1, 10], [2, 4]])],
    ['=Sheet1!A1:Data!B2', ERR.REF],
    ['=Nowhere!A1', ERR.REF],
    ['=Data!A1:A2+1', grid([[1], [1]])],
    ['=Sales[Amount]*2', grid([[2], [4], [6]])],
    ['=Sales[Nope]', ERR.REF],
    ['=Others[x]', ERR.NAME],
    ['=DATA_RANGE', 1],
  ];
  for (const [formula, expected] of rows) assert.deepEqual(engine.evaluateFormula(formula, context), expected, formula);
});

test('a sheet-qualified range reads both corners on the first corner\'s sheet', () => {
  const reads = [];
  const context = makeContext(engine, { Data: { A1: 5, B2: 7 } }, {
    getDenseRangeValues(start, end, sheetName) {
      reads.push([start, end, sheetName]);
      return [5, '', '', 7];
    },
  });
  assert.deepEqual(engine.evaluateFormula('=Data!A1:B2*1', context), grid([[5, ''], ['', 7]].map((r) => r.map((v) => (v === '' ? 0 : v)))));
  assert.equal(reads[0][2], 'Data');
  assert.equal(reads[0][1].sheetName, 'Data');
});

test('3-D references are range markers handed to the host', () => {
  const seen = [];
  const context = makeContext(engine, {}, {
    getDenseRangeValues(start, end, sheetName) {
      seen.push(sheetName);
      return [1, 2];
    },
  });
  assert.deepEqual(engine.evaluateFormula('=Sheet1:Data!A1*1', context), grid([[1]]));
  assert.deepEqual(engine.evaluateFormula("='Jan:Mar'!B2:B2+0", context), grid([[1]]));
  assert.deepEqual(seen, ['Sheet1:Data', 'Jan:Mar']);
});

test('a failed range read is the result of the operator that asked for it', () => {
  const failing = (error) => makeContext(engine, {}, { getDenseRangeValues: () => [error], getRangeValues: () => error });
  assert.equal(engine.evaluateFormula('=A1:B2*1', failing(ERR.VALUE)), ERR.VALUE);
  assert.equal(engine.evaluateFormula('=A1:B2*1', failing(ERR.REF)), ERR.REF);
  // Without readers the engine reads cell by cell and refuses above 200,000 cells.
  const plain = { getCellValue: () => 1 };
  assert.equal(engine.evaluateFormula('=A1:B100000*1', plain).values.length, 200000);
  assert.equal(engine.evaluateFormula('=A1:A200001*1', plain), ERR.VALUE);
  assert.equal(engine.evaluateFormula('=A1:A3*1', plain).values.length, 3);
});

test('a context without members reads references as 0 and names as #NAME?', () => {
  assert.equal(engine.evaluateFormula('=A1+1', {}), 1);
  assert.equal(engine.evaluateFormula('=A1+1'), 1);
  assert.equal(engine.evaluateFormula('=X', {}), ERR.NAME);
  assert.equal(engine.evaluateFormula('=Sales[Amount]', {}), ERR.REF);
  assert.equal(engine.evaluateFormula('=A1:A2', {}), 0);
});

test('an exception thrown by the context becomes #VALUE!', () => {
  const context = { getCellValue() { throw new Error('boom'); } };
  assert.equal(engine.evaluateFormula('=A1+1', context), ERR.VALUE);
  assert.equal(engine.evaluateFormula('=1+IF(TRUE,A1)', context), ERR.VALUE);
});

test('evaluateFormulaValue keeps a LAMBDA result, evaluateFormula shows #CALC!', () => {
  assert.equal(engine.evaluateFormula('=LAMBDA(x,x+1)', {}), ERR.CALC);
  const lambda = engine.evaluateFormulaValue('=LAMBDA(x,x+1)', {});
  assert.equal(lambda.__lambda, true);
  assert.deepEqual(lambda.params, ['X']);
  assert.equal(lambda.body, 'x+1');
});
