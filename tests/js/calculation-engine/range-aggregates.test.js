'use strict';
// SUM, AVERAGE, COUNT, COUNTA, MIN and MAX over one range are answered from
// fold states the engine keeps per row; these must give exactly what reading
// the values and aggregating them gives.
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook, at } = require('./fixture.js');

const FUNCTIONS = ['SUM', 'AVERAGE', 'COUNT', 'COUNTA', 'MIN', 'MAX'];

// The formula's value through a context without getRangeAggregate, so the
// formula engine reads the range's values and aggregates them itself.
function plainValue(book, formula, address, sheetName) {
  const { row, col } = at(address);
  const context = book.engine.namedFormulaContext(book.sheet(sheetName), row, col);
  const plain = Object.assign({}, context, { getRangeAggregate: undefined });
  return book.engine.formulaEngine.evaluateFormula(formula, plain);
}

// Counts the range reads answered by folds.
function countFolds(book) {
  const counter = { folds: 0 };
  const fold = book.engine.aggregateRange;
  book.engine.aggregateRange = function (...args) {
    counter.folds++;
    return fold.apply(this, args);
  };
  return counter;
}

// name, column A (then B) contents, ranges to aggregate
const CASES = [
  ['cancellation', [1e16, 1, -1e16, 0.1, 0.2, 0.3, -0.6, 1e-17, 3.3e15, -3.3e15], ['A1:A10', 'A3:A8']],
  ['errors after numbers', [1, 2, '=1/0', 3, '=NA()'], ['A1:A5', 'A1:A2']],
  ['text, logicals, numeric text and empty text', [1, 'abc', '=1=1', '="5"', '=""', 4, '=0*-1'], ['A1:A7']],
  ['gaps', [null, 5, null, null, -2, null], ['A1:A6', 'A1:A1']],
  ['only empty text, then positives', ['=""', 7, 3], ['A1:A3']],
  ['overflow of the relative sum', [1e308, -1e308, 1e308, -1e308], ['A1:A4']],
  ['whole numbers among fractions, then an overflow of the plain sum', [3, 0.5, -2, 1.25, 7, 1e308, 1e308, -1e308], ['A1:A5', 'A1:A8', 'A6:A8']],
  ['two columns', [1.5, 2.25, '=B1*2', 'x', 8], ['A1:B5'], [0.1, -3, null, '=A2', 1e-3]],
  ['a spill in the range', ['=SEQUENCE(3,1,0.1,0.7)', null, null, 2], ['A1:A4']],
];

test('folded aggregates equal the plain read, bit for bit, on a table of cases', () => {
  for (const [name, columnA, ranges, columnB = []] of CASES) {
    const book = makeBook();
    columnA.forEach((value, i) => value !== null && book.set('A' + (i + 1), value));
    columnB.forEach((value, i) => value !== null && book.set('B' + (i + 1), value));
    const counter = countFolds(book);
    let cell = 1;
    for (const range of ranges) {
      for (const fn of FUNCTIONS) {
        const formula = `=${fn}(${range})`;
        const address = 'D' + cell++;
        book.set(address, formula);
        const folded = book.value(address);
        assert.equal(folded, plainValue(book, formula, address), `${name}: ${formula}`);
      }
    }
    assert.ok(counter.folds >= ranges.length * FUNCTIONS.length, `${name}: the folds answered`);
  }
});

test('running totals resumed from kept states equal the plain read, in any reading order', () => {
  const book = makeBook();
  const n = 300;
  // Values whose sums lose digits unless compensated, with an error and text on the way.
  const value = (r) => (r === 150 ? '=1/0' : r === 90 ? 'note' : (r % 2 ? 1e15 : -1e15) + r / 10);
  for (let r = 1; r <= n; r++) {
    book.set('A' + r, value(r));
    book.set('B' + r, `=SUM($A$1:A${r})`);
    book.set('C' + r, `=AVERAGE($A$1:A${r})`);
    book.set('D' + r, `=MAX($A$1:A${r})`);
  }
  const check = (rows) => {
    for (const r of rows) {
      for (const col of ['B', 'C', 'D']) {
        const formula = book.model.getCell(book.sheet(), r - 1, col.charCodeAt(0) - 65).f;
        assert.equal(book.value(col + r), plainValue(book, formula, col + r), `${col}${r}`);
      }
    }
  };
  const down = Array.from({ length: n }, (_, i) => i + 1);
  check(down);
  book.put('A1', 0.3);
  check(down.slice().reverse());
  // An edit below the error drops the kept states too.
  book.put('A200', 12345.678);
  check(down.filter((r) => r % 7 === 0));
  assert.equal(book.value('B140'), plainValue(book, '=SUM($A$1:A140)', 'B140'));
});

test('hidden rows still count, edits reach folded readers, and folds keep their edges', () => {
  const book = makeBook(['Sheet1', 'Sheet2']);
  for (let r = 1; r <= 5; r++) book.set('A' + r, r);
  book.sheet().hiddenRows.add(1);
  book.sheet().filteredRows.add(2);
  book.set('B1', '=SUM(A1:A5)');
  book.set('B2', '=SUM(Sheet1:Sheet2!A1:A5)');
  book.set('A1', 100, 'Sheet2');
  assert.equal(book.value('B1'), 15, 'hidden and filtered rows count for SUM');
  assert.equal(book.value('B2'), 115, '3-D spans read every sheet');
  assert.equal(book.value('B2'), plainValue(book, '=SUM(Sheet1:Sheet2!A1:A5)', 'B2'));
  book.put('A3', 30);
  assert.equal(book.value('B1'), 42);
  book.put('A6', 1000);
  assert.equal(book.value('B1'), 42, 'a cell below the range is not read');
  assert.deepEqual(book.engine.precedentsForFormula(book.sheet(), 0, 1).ranges.length, 1);
  book.set('B3', '=SUM(B1:B3)');
  assert.equal(book.value('B3'), '#CYCLE!');
  assert.equal(book.value('B3'), plainValue(book, '=SUM(B1:B3)', 'B3'));
});
