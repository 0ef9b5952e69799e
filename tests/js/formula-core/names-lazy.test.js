'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const engine = require('../../../engine/formula-engine.js');
const { makeContext } = require('./fixture.js');

const { ERR } = engine;

function column(values) {
  return { __array: true, rows: values.length, cols: 1, values };
}

function row(values) {
  return { __array: true, rows: 1, cols: values.length, values };
}

function check(context, rows) {
  for (const [formula, expected] of rows) assert.deepEqual(engine.evaluateFormula(formula, context), expected, formula);
}

const cells = { Sheet1: { A1: 1, A2: 2, A3: 3, B2: 'B2 text', C2: 'C2 text' } };

test('LAMBDA values called through names and LET bindings', () => {
  check(makeContext(engine, cells), [
    ['=LAMBDA(x,x+1)', ERR.CALC],
    ['=LAMBDA(x,x+1)(2)', ERR.VALUE],
    ['=DOUBLE(4)', 8],
    ['=DOUBLE(1,2)', ERR.VALUE],
    ['=DOUBLE()', ERR.VALUE],
    ['=OPTIONAL()', 0],
    ['=OPTIONAL(5)', 5],
    ['=LET(f,LAMBDA(x,y,x*y),f(3,4))', 12],
    ['=LET(f,LAMBDA(x,ISOMITTED(x)),f(,))', ERR.VALUE],
    ['=LET(f,LAMBDA(x,y,ISOMITTED(y)),f(1))', true],
    ['=COUNTDOWN(200)', 200],
    ['=COUNTDOWN(300)', ERR.NUM],
    ['=LAMBDA()', ERR.VALUE],
    ['=LAMBDA(x,)', ERR.VALUE],
    ['=LAMBDA(x,X,x)', ERR.VALUE],
    ['=LAMBDA(B2,1)', ERR.VALUE],
    ['=LAMBDA(R1C1,ABCD1,1)', ERR.CALC],
    ['=LAMBDA(' + Array.from({ length: 253 }, (_, i) => 'x_' + i).join(',') + ',1)', ERR.CALC],
    ['=LAMBDA(' + Array.from({ length: 254 }, (_, i) => 'x_' + i).join(',') + ',1)', ERR.VALUE],
  ]);
});

test('a defined name holding a LAMBDA wins over the library, not over lazy functions', () => {
  const names = { SUM: '=LAMBDA(a,b,a*b)', IF: '=LAMBDA(a,999)' };
  check(makeContext(engine, cells, { names }), [
    ['=SUM(3,4)', 12],
    ['=SUM(A1:A3,4)', column([4, 8, 12])],
    ['=IF(TRUE,1,2)', 1],
  ]);
});

test('a LAMBDA body resolves names where it was written, not where it is called', () => {
  check(makeContext(engine, cells), [
    ['=LET(y,10,f,LAMBDA(x,x+y),LET(y,1000,f(1)))', 11],
    // a binding made after the LAMBDA is not visible to it
    ['=LET(f,LAMBDA(x,x+later),later,5,f(1))', ERR.NAME],
  ]);
});

test('LET binds left to right with the scalar reading of each value', () => {
  check(makeContext(engine, cells), [
    ['=LET(x,2,y,x*3,x+y)', 8],
    ['=LET(x,1)', ERR.VALUE],
    ['=LET(x,1,y,2)', ERR.VALUE],
    ['=LET(A1,2,A1)', ERR.VALUE],
    ['=LET(x,1,x,2,x)', 2],
    ['=LET(r,A1:A3,SUM(r))', 1],
    ['=LET(r,A1:A3*1,SUM(r))', 6],
    ['=LET(x,1+,x)', ERR.VALUE],
    ['=1+LET(x,(,x)', ERR.VALUE],
    ['=LET(x,TaxRate,x*10)', 2],
    // a name bound to an empty cell holds the empty value, not "no such name"
    ['=LET(x,E9,x*2+1)', 1],
    ['=LET(f,LAMBDA(v,v+1),f(E9))', 1],
  ]);
});

test('IF evaluates only the chosen branch', () => {
  check(makeContext(engine, cells), [
    ['=IF(FALSE,1)', false],
    ['=IF(TRUE,)', true],
    ['=IF(TRUE,  ,2)', true],
    ['=IF(1/0,1,2)', ERR.DIV0],
    ['=IF(TRUE,1,1/0)', 1],
    ['=IF("abc",1,2)', 1],
    ['=IF(" ",1,2)', 2],
    ['=IF(A1:A3>1,1,2)', 2],
    ['=IF(TRUE)', ERR.VALUE],
    ['=IF(TRUE,1,2,3)', ERR.VALUE],
    ['=1+IF(TRUE,1+,2)', ERR.VALUE],
    ['=IF(TRUE,"a,b",")")', 'a,b'],
  ]);
});

test('IF read where its arguments stand gives the values and reads of its argument texts', () => {
  // The texts are read with the shortcuts off; every cell read is logged in order.
  const logged = (extra) => {
    const reads = [];
    const context = makeContext(engine, cells, extra);
    const read = context.getCellValue;
    context.getCellValue = (row, col, sheetName) => {
      reads.push([row, col, sheetName]);
      return read(row, col, sheetName);
    };
    return { context, reads };
  };
  const deep = 'IF(TRUE,'.repeat(1100) + '1' + ')'.repeat(1100);
  const formulas = [
    '=IF(A1>0,A2,A3)',
    '=IF(A2>1,A3,A1)',
    '=IF(A1>5,A2,A3)+IF(A2=2,A1,A2)',
    '=IF(,1,2)',
    '=IF(TRUE,  A2  ,0)',
    '=IF(TRUE,1 2,3)',
    '=IF(TRUE,(1,2),3)',
    '=IF(TRUE,1+,2)',
    '=SUM(IF(TRUE,A1:A3,0))',
    '=SUM(IF(A1:A3>1,A1:A3,0))',
    '=IF(TRUE,IF(FALSE,1,IF(A2=2,"x,y","z")),0)',
    "=IF('Data'!A1=\"\",Data!A2,B2)",
    '=IF(#N/A,1,2)',
    '=IF(TRUE,1/0,A1)',
    '=IF(TRUE,SUM(A1:A3),SUM(A1,))',
    '=IF(A1,DOUBLE(A3),0)',
    '=ISREF(IF(TRUE,A1,B2))',
    '=IF(TRUE,Sales[Amount],0)',
    '=IF(TRUE,1,2',
    '=' + deep,
  ];
  for (const formula of formulas) {
    const inPlace = logged({});
    const texts = logged({ __noShortcuts: true });
    assert.deepEqual(engine.evaluateFormula(formula, inPlace.context), engine.evaluateFormula(formula, texts.context), formula.slice(0, 40));
    assert.deepEqual(inPlace.reads, texts.reads, 'reads of ' + formula.slice(0, 40));
  }
});

// Calls taking references (SUM and its kin, AND and OR) read their arguments
// where they stand; a cell in parentheses still reads the argument texts.
test('reference arguments read where they stand give the values of their argument texts', () => {
  const cells = { Sheet1: { A1: 1, A2: 2, A3: 3, B1: 'text', B2: true, C1: 4 }, Data: { A1: 10, A2: 20 }, Other: { A1: 100 } };
  const formulas = [
    '=SUM(A1:A3)',
    '=SUM(A2:A3)',
    '=SUM(A3:A1)',
    '=SUM( A1 : A2 , C1 )',
    '=SUM(A1,A2,A3,C1)',
    '=SUM(B1:B2)+COUNT(B1:B2)+COUNTA(B1,B2)',
    '=SUM(B1,B2,"3")',
    '=MAX(A1:C1)+MIN(Data!A1:A2)',
    "=SUM('Data'!A1:Data!A2)",
    '=SUM(Data!A1:Other!A1)',
    '=SUM(Data:Other!A1)',
    '=SUM(A1:A2:A3)',
    '=SUM(A1:B)',
    '=SUM(A1:A3,)',
    '=SUM((A1),A2)',
    '=SUM(A1:A3*2)',
    '=SUM(A1:A2 C1)',
    '=SUM(A1',
    '=SUM()',
    '=SUM(A1*2,A2,C1:C2)',
    '=SUM(,A1)+COUNT(A1,,B1)',
    '=SUM(((A1)),A2)',
    '=SUM((A1)+1,A2)',
    '=SUM(IF(A1>0,A1:A3,0),B1)',
    '=SUM(A1 B1,A2)',
    '=AVERAGE(A1:A3,"5",TRUE)',
    '=AND(A1>0,B2,D1)',
    '=AND(D1,D2)',
    '=OR(A1>5,D1,B1)',
    '=OR(D1:D3,(D1))',
    '=AND(A1>0,',
    '=AND(1,#N/A)',
    '=AND(TRUE,1/0,D1)',
    '=XLOOKUP(2,A1:A3,C1:C3,"none")',
    '=XLOOKUP(A2,A1:A3,A1:A3*10)',
    '=LET(x,A1,AND(x,D1))',
  ];
  for (const formula of formulas) {
    const inPlace = makeContext(engine, cells);
    const texts = makeContext(engine, cells, { __noShortcuts: true });
    assert.deepEqual(engine.evaluateFormula(formula, inPlace), engine.evaluateFormula(formula, texts), formula);
  }
});

test('ROW, COLUMN, OFFSET and INDIRECT', () => {
  const context = makeContext(engine, cells, { currentRow: 4, currentCol: 2 });
  check(context, [
    ['=ROW()', 5],
    ['=COLUMN()', 3],
    ['=ROW(A2:A4)', column([2, 3, 4])],
    ['=COLUMN(B1:D1)', row([2, 3, 4])],
    ['=ROW(A1,A2)', ERR.VALUE],
    ['=ROW(1)', ERR.VALUE],
    ['=ROW(Data!C7)', 7],
    ['=SUM(OFFSET(A1,0,0,3,1))', 6],
    ['=OFFSET(A1,1,0)', 2],
    ['=OFFSET(A1,-1,0)', ERR.REF],
    ['=OFFSET(A1,0,0,0)', ERR.REF],
    ['=OFFSET(5,1,1)', ERR.REF],
    ['=OFFSET(A1,1/0,0)', ERR.DIV0],
    ['=OFFSET(A1,"x",0)', ERR.VALUE],
    ['=OFFSET(A1,0)', ERR.VALUE],
    ['=OFFSET(XFD1,0,1)', ERR.REF],
    ['=INDIRECT("A2")', 2],
    ['=INDIRECT("r2c3",FALSE)', 'C2 text'],
    ['=INDIRECT("R[-3]C",FALSE)', 'C2 text'],
    ['=INDIRECT("R[-3]C[-1]",FALSE)', 'B2 text'],
    ['=INDIRECT("RC[-2]",FALSE)', null],
    ['=INDIRECT("R0C1",FALSE)', ERR.REF],
    ['=INDIRECT("R1C1:R2C1:R3C1",FALSE)', ERR.REF],
    ['=SUM(INDIRECT("R1C1:R3C1",FALSE))', 6],
    ['=SUM(INDIRECT("data_range"))', 6],
    ['=INDIRECT("[Book1]Sheet1!A1")', ERR.REF],
    ['=INDIRECT(" [@Col]")', ERR.REF],
    ['=INDIRECT("nonsense here")', ERR.REF],
    ['=INDIRECT(1/0)', ERR.REF],
    ['=INDIRECT("A1",1/0)', ERR.DIV0],
    ['=INDIRECT()', ERR.VALUE],
  ]);
  const offsetAt = engine.evaluateFormulaValue('=OFFSET(A1:B2,1,1)', { ...context, getCellValue: null });
  assert.equal(offsetAt, 0);
});

test('OFFSET keeps its reference: OFFSET(A1:B2,1,1) covers B2:C3', () => {
  const reads = [];
  const context = makeContext(engine, cells, {
    getRangeValues(start, end) {
      reads.push([start.row, start.col, end.row, end.col]);
      return [];
    },
  });
  engine.evaluateFormula('=SUM(OFFSET(A1:B2,1,1))', context);
  assert.deepEqual(reads, [[1, 1, 2, 2]]);
});

test('OFFSET and INDIRECT mark the formula volatile once their argument count is right', () => {
  for (const [formula, marks] of [['=OFFSET(A1,0,0)', 1], ['=INDIRECT("A1")', 1], ['=OFFSET(A1)', 0], ['=A1+IF(TRUE,1)', 0]]) {
    const context = makeContext(engine, cells);
    engine.evaluateFormula(formula, context);
    assert.equal(context.volatileMarks, marks, formula);
  }
});

test('cell inspectors look at the referenced cell, not its value', () => {
  const inspected = {
    Sheet1: {
      A1: { v: '', f: '=""' },
      A2: { v: 5 },
      A3: { v: '#N/A' },
      A4: { v: 3, f: '=1+2' },
      A5: { v: ERR.CALC, f: '=LAMBDA(x,1)' },
      A6: { v: '', f: '=' + 'x'.repeat(8192) },
      A7: { v: ERR.DIV0, f: '=1/0' },
    },
  };
  check(makeContext(engine, inspected), [
    ['=ISBLANK(A1)', false],
    ['=ISBLANK(B9)', true],
    ['=ISBLANK("")', false],
    ['=ISBLANK(A2)', false],
    ['=ISBLANK(Nowhere!A1)', ERR.REF],
    ['=ISBLANK()', ERR.VALUE],
    ['=ISREF(A1)', true],
    ['=ISREF(1)', false],
    ['=ISREF(Sheet1:Sheet2!A1)', false],
    ['=ISREF(A1:B2)', true],
    ['=ISREF(Nowhere!A1)', false],
    ['=ISFORMULA(A4)', true],
    ['=ISFORMULA(A2)', false],
    ['=ISFORMULA(1)', ERR.VALUE],
    ['=FORMULATEXT(A4)', '=1+2'],
    ['=FORMULATEXT(A2)', ERR.NA],
    ['=FORMULATEXT(A6)', ERR.NA],
    ['=FORMULATEXT(Nowhere!A1)', ERR.REF],
    ['=FORMULATEXT(Sheet1:Data!A1)', ERR.REF],
    ['=ERROR.TYPE(1/0)', 2],
    ['=ERROR.TYPE(A7)', 2],
    ['=ERROR.TYPE("#N/A")', ERR.NA],
    ['=ERROR.TYPE(A3)', ERR.NA],
    ['=ERROR.TYPE(1)', ERR.NA],
    ['=ERROR.TYPE(A5)', ERR.NA],
    ['=ERROR.TYPE(NoName)', 5],
    ['=ERROR.TYPE()', ERR.VALUE],
  ]);
  // Without getCellRaw ISBLANK asks for the value.
  check({ getCellValue: (r) => (r === 0 ? '' : 1) }, [['=ISBLANK(A1)', true], ['=ISBLANK(A2)', false]]);
});

test('ISOMITTED sees empty slots; other functions receive them as absent', () => {
  check(makeContext(engine, cells), [
    ['=ISOMITTED()', '#VALUE!'],
    ['=ISOMITTED(,)', '#VALUE!'],
    ['=ISOMITTED(1)', false],
    ['=SUM(1,,2)', 3],
    ['=SUM()', 0],
  ]);
});

test('the reference-sensitive functions see a bare cell reference as a range', () => {
  check(makeContext(engine, { Sheet1: { A1: '5', A2: 4 } }), [
    ['=SUM(A1)', 0],
    ['=SUM(A1+0)', 5],
    ['=SUM((A1))', 0],
    ['=SUM(A1:A2)', 4],
    ['=COUNT(A1)', 0],
    ['=COUNTA(A1)', 1],
    ['=SUM(A1,"x)",1)', ERR.VALUE],
  ]);
  const plain = { getCellValue: () => 1 };
  assert.equal(engine.evaluateFormula('=SUM(A1:A200001)', plain), ERR.VALUE);
});

test('referencesDefinedName finds identifiers but not texts, sheets or tables', () => {
  const rows = [
    ['=TaxRate*2', 'taxrate', true],
    ['=DOUBLE(2)', 'Double', true],
    ['="TaxRate"', 'TaxRate', false],
    ['=TaxRate!A1', 'TaxRate', false],
    ['=TaxRate[Col]', 'TaxRate', false],
    ['TaxRate', 'TaxRate', false],
  ];
  for (const [formula, name, expected] of rows) assert.equal(engine.referencesDefinedName(formula, name), expected, formula);
});
