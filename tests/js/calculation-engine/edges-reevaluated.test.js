'use strict';
// A formula evaluated again keeps the edges it read last time when it reads
// the same, and otherwise ends with exactly the edges a fresh engine records:
// its precedents, the readers of every cell, the edge counts, and the values
// after an edit of any cell it read before or after.
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook } = require('./fixture.js');

const GRID_ROWS = 12;
const GRID_COLS = 6;

// [label, formula in F1, A1 before, A1 after]
const CASES = [
  ['the same cells', '=A1*B1+C1', 2, 3],
  ['fewer cells', '=IF(A1,B1+C1+D1,B1)', true, false],
  ['more cells', '=IF(A1,B1+C1+D1,B1)', false, true],
  ['the same cells in another order', '=IF(A1,B1+C1,C1+B1)', true, false],
  ['a cell read twice', '=IF(A1,B1+B1+C1,B1+C1+C1)', true, false],
  ['cells beyond a small list', '=IF(A1,SUM(B1,B2,B3,B4,B5,B6,B7,B8,B9,B10),B1)', true, false],
  ['a shorter range', '=IF(A1,SUM(B1:B3),SUM(B1:B2))', true, false],
  ['ranges in another order', '=IF(A1,SUM(B1:B3)+SUM(C1:C3),SUM(C1:C3)+SUM(B1:B3))', true, false],
  ['a range found again, then another range', '=SUM(B1:B3)+IF(A1,SUM(C1:C3),SUM(D1:D3))', true, false],
  ['a range dropped before a cell', '=IF(A1,SUM(B1:B3),0)+C1', true, false],
  ['a range on another sheet', '=IF(A1,SUM(Data!B1:B3),SUM(B1:B3))', true, false],
  ['ranges on two sheets', '=SUM(Data!B1:B3)+SUM(B1:B3)+IF(A1,C1,D1)', true, false],
  ['a range sized by a cell', '=SUM(OFFSET(B1,0,0,A1,2))', 4, 2],
  ['a cell named in text', '=INDIRECT(IF(A1,"C2","Data!C2"))+B1', true, false],
];

function fill(book) {
  for (const name of ['Sheet1', 'Data']) {
    for (let r = 1; r <= GRID_ROWS; r++) {
      for (const col of ['B', 'C', 'D', 'E']) book.set(`${col}${r}`, String(r * 10 + col.charCodeAt(0) - 65), name);
    }
  }
}

function edges(book) {
  const { engine } = book;
  const dependents = [];
  for (const name of ['Sheet1', 'Data']) {
    const sheet = book.sheet(name);
    for (let row = 0; row < GRID_ROWS; row++) {
      for (let col = 0; col < GRID_COLS; col++) {
        for (const reader of engine.dependentsForCell(sheet, row, col)) dependents.push(`${name}!${row},${col} <- ${reader.row},${reader.col}`);
      }
    }
  }
  const precedents = engine.precedentsForFormula(book.sheet(), 0, 5);
  return {
    direct: precedents.direct.map((cell) => `${cell.sheet.name}!${cell.row},${cell.col}`).sort(),
    ranges: precedents.ranges.map((read) => `${read.sheet.name}!${JSON.stringify(read.range)}`).sort(),
    dependents: dependents.sort(),
    counts: { ...engine.edgeCounts },
  };
}

function bookWith(formula, a1) {
  const book = makeBook(['Sheet1', 'Data']);
  fill(book);
  book.set('A1', String(a1).toUpperCase());
  book.set('F1', formula);
  return book;
}

for (const [label, formula, before, after] of CASES) {
  test(`a formula evaluated again after its reads change (${label}) has a fresh engine's edges`, () => {
    const kept = bookWith(formula, before);
    kept.value('F1');
    kept.put('A1', String(after).toUpperCase());
    const value = kept.value('F1');
    const fresh = bookWith(formula, after);
    assert.deepEqual(value, fresh.value('F1'));
    assert.deepEqual(edges(kept), edges(fresh));
    // Every cell read before or after still reaches the formula, and no other.
    for (const name of ['Sheet1', 'Data']) {
      for (const address of ['B1', 'B2', 'B3', 'C1', 'C2', 'C3', 'D1', 'B10']) {
        kept.put(address, '7', name);
        fresh.put(address, '7', name);
        assert.deepEqual(kept.value('F1'), fresh.value('F1'), `${label}: after ${name}!${address} changed`);
      }
    }
    assert.deepEqual(edges(kept), edges(fresh));
  });
}

test('a formula read again while it is evaluated sees the edges recorded so far', () => {
  // The cycle search reads the edges of formulas in progress: F1 reads B1,
  // which reads F1 back only after the switch, when F1 no longer reads C1.
  const book = makeBook(['Sheet1', 'Data']);
  fill(book);
  book.set('A1', 'TRUE');
  book.set('B1', '=IF(A1,1,F1)');
  book.set('F1', '=IF(A1,C1+B1,B1)');
  assert.equal(book.value('F1'), 12 + 1);
  book.put('A1', 'FALSE');
  assert.equal(book.value('F1'), '#CYCLE!');
  assert.equal(book.value('B1'), '#CYCLE!');
  book.put('A1', 'TRUE');
  assert.equal(book.value('F1'), 12 + 1);
  assert.equal(book.value('B1'), 1);
});

test('the readers of a cell follow formulas that start and stop reading it', () => {
  const readers = (book) => book.engine.dependentsForCell(book.sheet(), 0, 1).map((cell) => `${cell.row},${cell.col}`).sort();
  // [cell, new formula, readers of B1 after, F1 and G1 once B1 holds 10]
  const steps = [
    ['G1', '=C1', ['0,5'], [20, 0]],
    ['F1', '=C1', [], [0, 0]],
    ['G1', '=B1*3', ['0,6'], [0, 30]],
    ['F1', '=B1', ['0,5', '0,6'], [10, 30]],
    ['G1', '=C1+B1', ['0,5', '0,6'], [10, 10]],
    ['F1', '=C1', ['0,6'], [0, 10]],
  ];
  const book = makeBook();
  book.set('B1', '5');
  book.set('F1', '=B1*2');
  book.set('G1', '=B1+1');
  assert.deepEqual([book.value('F1'), book.value('G1')], [10, 6]);
  for (const [address, formula, expected, values] of steps) {
    book.put('B1', '5');
    book.put(address, formula);
    book.value('F1');
    book.value('G1');
    assert.deepEqual(readers(book), expected, `${address} ${formula}`);
    book.put('B1', '10');
    assert.deepEqual([book.value('F1'), book.value('G1')], values, `${address} ${formula}, B1 changed`);
  }
});
