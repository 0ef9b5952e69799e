'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook } = require('./fixture.js');

function addName(book, record) {
  book.model.namedRanges.push({ id: 'name-' + record.name, scope: 'workbook', ...record });
}

test('worksheet-scoped names win on their own sheet; range and formula names', () => {
  const book = makeBook(['Sheet1', 'Data']);
  const data = book.sheet('Data');
  const first = book.sheet('Sheet1');
  book.set('A1', 10, 'Data');
  book.set('A2', 20, 'Data');
  addName(book, { name: 'Rate', formula: '=0.5' });
  addName(book, { name: 'RATE', scope: 'worksheet', scopeSheetId: data.id, sheetId: data.id, formula: '=2' });
  addName(book, { name: 'Amounts', sheetId: data.id, range: { minRow: 0, maxRow: 1, minCol: 0, maxCol: 0 } });
  addName(book, { name: 'FirstAmount', sheetId: data.id, formula: '=A1*Rate' });
  addName(book, { name: 'Gone', sheetId: 'sheet-gone', formula: '=1' });
  addName(book, { name: 'Empty' });
  const cases = [
    ['=Rate', 0.5, 'Sheet1'],
    ['=rate', 2, 'Data'],
    ['=SUM(Amounts)', 30, 'Sheet1'],
    // Evaluated on its anchor sheet, where the worksheet RATE applies.
    ['=FirstAmount', 20, 'Sheet1'],
    ['=Gone', '#REF!', 'Sheet1'],
    ['=Empty', '#REF!', 'Sheet1'],
    ['=Missing', '#NAME?', 'Sheet1'],
  ];
  cases.forEach(([formula, expected, sheetName], i) => {
    book.set('C' + (i + 1), formula, sheetName);
    assert.deepEqual(book.value('C' + (i + 1), sheetName), expected, formula + ' on ' + sheetName);
  });
  // The name's reads are edges of the formula that uses it.
  book.put('A1', 100, 'Data');
  assert.equal(book.value('C4'), 200);
  assert.equal(first.id !== data.id, true);
});

// A formula name that is one reference, or yields one, is those cells: the
// functions that take a range see the whole range, on the name's own sheet.
test('a formula name that yields a reference is read as that reference', () => {
  const book = makeBook(['Summary', 'Razred 1A']);
  const marks = book.sheet('Razred 1A');
  for (let row = 2; row <= 13; row++) for (const col of ['C', 'D', 'E']) book.set(col + row, row, 'Razred 1A');
  addName(book, { name: 'Quoted', sheetId: marks.id, formula: "='Razred 1A'!$C$2:$E$13" });
  addName(book, { name: 'Bare', sheetId: marks.id, formula: '=$C$2:$E$13' });
  addName(book, { name: 'Shifted', sheetId: marks.id, formula: '=OFFSET($C$2,0,0,12,3)' });
  addName(book, { name: 'OneCell', sheetId: marks.id, formula: '= ($C$3) ' });
  addName(book, { name: 'Twice', sheetId: marks.id, formula: '=$C$3*2' });
  const cases = [['=ROWS(OneCell)', 1], ['=OneCell', 3], ['=Bare', 2], ['=Twice', 6], ['=SUM(OneCell,Twice)', 9]];
  for (const name of ['Quoted', 'Bare', 'Shifted']) {
    cases.push([`=AVERAGE(${name})`, 7.5], [`=COUNT(${name})`, 36], [`=ROWS(${name})`, 12], [`=COLUMNS(${name})`, 3]);
  }
  cases.forEach(([formula, value], i) => {
    book.set('A' + (i + 1), formula);
    assert.deepEqual(book.value('A' + (i + 1)), value, formula);
  });
  // The cells are read by the formula that uses the name, so it follows them.
  book.put('E13', 13 + 36, 'Razred 1A');
  assert.equal(book.value('A' + (cases.findIndex(([formula]) => formula === '=AVERAGE(Bare)') + 1)), 8.5);
});

test('names that refer to themselves give #CYCLE!, through cells too', () => {
  const book = makeBook();
  addName(book, { name: 'Loop', formula: '=Other+1' });
  addName(book, { name: 'Other', formula: '=Loop*2' });
  addName(book, { name: 'ViaCell', formula: '=A1+1' });
  book.set('B1', '=Loop');
  book.set('A1', '=ViaCell');
  assert.equal(book.value('B1'), '#CYCLE!');
  assert.equal(book.value('A1'), '#CYCLE!');
});

test('LAMBDA names are called like functions and may recurse through their name', () => {
  const book = makeBook();
  addName(book, { name: 'DOUBLE', formula: '=LAMBDA(x,x*2)' });
  addName(book, { name: 'FACT', formula: '=LAMBDA(n,IF(n<=1,1,n*FACT(n-1)))' });
  addName(book, { name: 'DEEP', formula: '=LAMBDA(n,IF(n<=0,0,1+DEEP(n-1)))' });
  addName(book, { name: 'ZERO', formula: '=LAMBDA(x,IF(ISOMITTED(x),0,x))' });
  const cases = [
    ['=DOUBLE(4)', 8],
    ['=DOUBLE(1,2)', '#VALUE!'],
    ['=DOUBLE()', '#VALUE!'],
    ['=ZERO()', 0],
    ['=FACT(5)', 120],
    ['=DEEP(100)', 100],
    ['=DEEP(300)', '#NUM!'],
    ['=DOUBLE', '#CALC!'],
  ];
  cases.forEach(([formula, expected], i) => {
    book.set('A' + (i + 1), formula);
    assert.deepEqual(book.value('A' + (i + 1)), expected, formula);
  });
});

function tableBook(showTotals) {
  const book = makeBook();
  const rows = [['Item', 'Amount', 'Tax'], ['a', 10, 1], ['b', 20, 2], ['c', 30, 3]];
  if (showTotals) rows.push(['Total', '=SUBTOTAL(109,[Amount])', '']);
  rows.forEach((cells, r) => cells.forEach((value, c) => book.set(String.fromCharCode(66 + c) + (r + 2), value)));
  book.sheet().tables.push({
    id: 'table-1',
    name: 'Sales',
    range: { minRow: 1, maxRow: rows.length, minCol: 1, maxCol: 3 },
    showHeader: true,
    showTotals,
  });
  return book;
}

test('structured references select rows and columns of a table', () => {
  const book = tableBook(true);
  const cases = [
    ['=SUM(Sales[Amount])', 60],
    ['=SUM(sales[[#Data],[amount]])', 60],
    ['=Sales[[#Totals],[Amount]]', 60],
    ['=SUM(Sales[[Amount]:[Tax]])', 66],
    ['=SUM(Sales[[Tax]:[Amount]])', 66],
    ['=COUNTA(Sales[#All])', 14],
    ['=Sales[[#Headers],[Tax]]', 'Tax'],
    ['=SUM(Sales[Nope])', '#REF!'],
    ['=SUM(Nope[Amount])', '#NAME?'],
    ['=Sales[@Amount]', '#VALUE!'],
  ];
  cases.forEach(([formula, expected], i) => {
    book.set('H' + (i + 1), formula);
    assert.deepEqual(book.value('H' + (i + 1)), expected, formula);
  });
  assert.equal(book.value('C6'), 60, 'the totals row formula');
});

test('this-row references read the formula\'s own row and follow changes', () => {
  const book = tableBook(false);
  book.set('F3', '=Sales[@Amount]*2');
  book.set('D5', '=[@Amount]/10');
  book.set('F4', '=SUM(Sales[@[Amount]:[Tax]])');
  assert.equal(book.value('F3'), 20);
  assert.equal(book.value('D5'), 3, 'a reference without a table name uses the table holding the cell');
  assert.equal(book.value('F4'), 22);
  book.put('C3', 15);
  assert.equal(book.value('F3'), 30);
  book.set('F9', '=Sales[[#Totals],[Amount]]');
  assert.equal(book.value('F9'), '#REF!', 'no totals row');
  book.set('F10', '=[@Amount]');
  assert.equal(book.value('F10'), '#REF!', 'no table around the cell');
});
