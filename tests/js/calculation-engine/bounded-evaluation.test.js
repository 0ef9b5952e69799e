'use strict';
// A formula's evaluation ends whatever its names and LAMBDAs do: names that
// use the next name twice are evaluated once each, and a LAMBDA that calls
// itself twice per call without a base case gives #NUM! instead of running on.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { makeBook } = require('./fixture.js');
const { inWorker } = require('../helpers/in-worker.js');

const FIXTURE = path.join(__dirname, 'fixture.js');
// Only a guard against a hang: the cases end within seconds, also on a loaded machine.
const HANG_GUARD_MS = 600000;

function addName(book, record) {
  book.model.namedRanges.push({ id: 'name-' + record.name, scope: 'workbook', sheetId: book.sheet().id, ...record });
}

// Twice0 = (Twice1+Twice1), ..., the last name is Sheet1!$A$1.
function doublingBook({ fixture, levels, start }, require) {
  const book = require(fixture).makeBook();
  const sheet = book.sheet();
  for (let i = 0; i < levels; i++) {
    book.model.namedRanges.push({ id: 'n' + i, name: 'Twice' + i, scope: 'workbook', sheetId: sheet.id, formula: `=(Twice${i + 1}+Twice${i + 1})` });
  }
  book.model.namedRanges.push({ id: 'last', name: 'Twice' + levels, scope: 'workbook', sheetId: sheet.id, formula: '=Sheet1!$A$1' });
  book.set('A1', start);
  book.set('B1', '=Twice0');
  book.set('B2', '=Twice' + Math.floor(levels / 2) + '-Twice' + levels);
  const first = [book.value('B1'), book.value('B2')];
  // The cell the last name reads is an edge of the formulas that use the names.
  book.put('A1', start * 3);
  return { first, changed: [book.value('B1'), book.value('B2')] };
}

test('names that use the next name twice give 2^k times the cell, up to the 500-name limit', async () => {
  for (const levels of [20, 59, 499]) {
    const { first, changed } = await inWorker(doublingBook, { fixture: FIXTURE, levels, start: 1 }, HANG_GUARD_MS);
    const half = levels - Math.floor(levels / 2);
    assert.deepEqual(first, [2 ** levels, 2 ** half - 1], `${levels + 1} names`);
    assert.deepEqual(changed, [3 * 2 ** levels, 3 * (2 ** half - 1)], `${levels + 1} names after an edit`);
  }
});

function bombBook({ fixture, formulas, traced }, require) {
  const book = require(fixture).makeBook();
  const sheet = book.sheet();
  const name = (id, text, formula) => book.model.namedRanges.push({ id, name: text, scope: 'workbook', sheetId: sheet.id, formula });
  name('bomb', 'Bomb', '=LAMBDA(n,Bomb(n)+Bomb(n))');
  name('deep', 'DEEP', '=LAMBDA(n,IF(n<=0,0,1+DEEP(n-1)))');
  formulas.forEach((formula, i) => book.set('A' + (i + 1), formula));
  const values = formulas.map((_, i) => book.value('A' + (i + 1)));
  // Evaluate Formula runs the same calls, a LAMBDA written in the formula through its own evaluator.
  const traces = traced.map((row) => book.engine.traceFormula(sheet, row, 0).cellValue);
  return { values, traces };
}

test('a LAMBDA that calls itself twice per call ends with #NUM!, and only its own cell does', async () => {
  const cases = [
    ['=Bomb(1)', '#NUM!'],
    // The spent evaluation is the cell's value, whatever catches errors inside.
    ['=IFERROR(Bomb(1),0)', '#NUM!'],
    ['=LET(f,LAMBDA(g,n,g(g,n)+g(g,n)),f(f,1))', '#NUM!'],
    ['=A1+1', '#NUM!'],
    // A single self-call stops at the depth limit.
    ['=DEEP(300)', '#NUM!'],
    ['=DEEP(200)', 200],
  ];
  const { values, traces } = await inWorker(bombBook, { fixture: FIXTURE, formulas: cases.map(([formula]) => formula), traced: [0, 2] }, HANG_GUARD_MS);
  cases.forEach(([formula, expected], i) => assert.deepEqual(values[i], expected, formula));
  assert.deepEqual(traces, ['#NUM!', '#NUM!'], 'the traces of =Bomb(1) and of the LET');
});

// Formulas with hundreds of thousands of LAMBDA calls and name evaluations,
// each done in well under a second: the bound on one evaluation leaves them be.
test('formulas with many LAMBDA calls and names keep their values', () => {
  const book = makeBook();
  addName(book, { name: 'DEEP', formula: '=LAMBDA(n,IF(n<=0,0,1+DEEP(n-1)))' });
  addName(book, { name: 'ID', formula: '=LAMBDA(x,x)' });
  const upTo = (n, f) => Array.from({ length: n }, (_, i) => f(i + 1)).reduce((a, b) => a + b, 0);
  const cases = [
    ['=REDUCE(0,SEQUENCE(200000),LAMBDA(a,x,a+x))', upTo(200000, (x) => x)],
    ['=REDUCE(0,SEQUENCE(200000),LAMBDA(a,x,a+x))+REDUCE(0,SEQUENCE(200000),LAMBDA(a,x,a-x))', 0],
    ['=SUM(MAP(SEQUENCE(100000),LAMBDA(x,ID(ID(x)))))', upTo(100000, (x) => x)],
    ['=SUM(MAP(SEQUENCE(1000),LAMBDA(x,DEEP(MOD(x,240)))))', upTo(1000, (x) => x % 240)],
  ];
  cases.forEach(([formula, expected], i) => {
    book.set('A' + (i + 1), formula);
    assert.equal(book.value('A' + (i + 1)), expected, formula);
  });
});

// A name is evaluated once within one evaluation only where that gives what
// evaluating it at each use gives.
test('names used twice in one formula give what they give at each use', () => {
  const book = makeBook(['Sheet1', 'Data']);
  const data = book.sheet('Data');
  addName(book, { name: 'Roll', formula: '=RAND()' });
  // Evaluated on Data, where the worksheet Rate applies.
  addName(book, { name: 'Rate', formula: '=0.5' });
  addName(book, { name: 'RATE', scope: 'worksheet', scopeSheetId: data.id, sheetId: data.id, formula: '=2' });
  addName(book, { name: 'DataRate', sheetId: data.id, formula: '=Rate' });
  // Each meets the other on the name stack when used first.
  addName(book, { name: 'First', formula: '=IFERROR(Second,1)' });
  addName(book, { name: 'Second', formula: '=First+100' });
  addName(book, { name: 'Here', formula: '=ROW()*10+COLUMN()' });
  const cases = [
    ['=Rate&"/"&DataRate&"/"&Rate', '0.5/2/0.5'],
    ['=First&"/"&Second', '1/101'],
    ['=Second&"/"&First', '101/1'],
  ];
  cases.forEach(([formula, expected], i) => {
    book.set('A' + (i + 1), formula);
    assert.equal(book.value('A' + (i + 1)), expected, formula);
  });
  book.set('C7', '=Here&"/"&Here');
  book.set('E5', '=Here');
  assert.equal(book.value('C7'), '73/73', 'a name that reads its place');
  assert.equal(book.value('E5'), 55, 'the same name in another cell');
  book.set('B1', '=Roll-Roll');
  assert.notEqual(book.value('B1'), 0, 'a volatile name is evaluated at each use');
});
