'use strict';
// After edits, values equal what a fresh calculation gives: the cases the
// differential check found, each as its own small workbook.
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook } = require('./fixture.js');

test('two arrays whose areas overlap both give #SPILL!, in either reading order, until one moves away', () => {
  for (const order of [['B1', 'A2'], ['A2', 'B1']]) {
    const book = makeBook();
    book.set('B1', '=SEQUENCE(3)');
    book.set('A2', '=SEQUENCE(4,2)');
    for (const cell of order) book.value(cell);
    assert.deepEqual([book.value('B1'), book.value('A2'), book.value('B3')], ['#SPILL!', '#SPILL!', 0], order.join(' then '));
    book.put('A2', 5);
    assert.deepEqual([book.value('B1'), book.value('B2'), book.value('B3')], [1, 2, 3], 'the other array spills once the area is free');
  }
});

test('a spill that grows reaches formulas that read the newly covered cells, on any sheet', () => {
  const book = makeBook(['Sheet1', 'Other']);
  book.set('A1', 2);
  book.set('B1', '=SEQUENCE(1,A1)');
  book.set('E5', '=D1');
  book.set('A1', '=Sheet1!D1+1', 'Other');
  assert.equal(book.value('E5'), 0);
  assert.equal(book.value('A1', 'Other'), 1);
  book.put('A1', 3);
  assert.equal(book.value('E5'), 3, 'E5 is read before the array itself');
  assert.equal(book.value('A1', 'Other'), 4);
  // A new array formula covers cells already read as empty.
  book.set('G1', '=H2');
  assert.equal(book.value('G1'), 0);
  book.put('H1', '=SEQUENCE(2)');
  assert.equal(book.value('G1'), 2);
});

test('after an edit on another sheet, spilled cells and their readers show values without their anchor being read', () => {
  const book = makeBook(['Sheet1', 'Data']);
  book.set('A1', 1, 'Data');
  book.set('A1', '=SEQUENCE(50,1,Data!A1)');
  book.set('B3', '=A40*2');
  assert.equal(book.value('B3'), 80);
  book.put('A1', 20, 'Data');
  assert.equal(book.value('A40'), 59);
  assert.equal(book.value('B3'), 118);
});

test('every formula of a cycle gives #CYCLE! whatever is read first, and all return once it is broken', () => {
  const orders = [['A1', 'B1', 'C1'], ['B1', 'A1', 'C1'], ['C1', 'B1', 'A1']];
  for (const order of orders) {
    const book = makeBook();
    // B1 would hide the cycle behind IFERROR; C1 only reads it.
    book.set('A1', '=B1+1');
    book.set('B1', '=IFERROR(A1*2,7)');
    book.set('C1', '=IFERROR(A1,"outside")');
    const values = Object.fromEntries(order.map((cell) => [cell, book.value(cell)]));
    assert.deepEqual(values, { A1: '#CYCLE!', B1: '#CYCLE!', C1: 'outside' }, order.join(' then '));
    book.put('B1', 5);
    assert.deepEqual([book.value('A1'), book.value('C1')], [6, 6]);
  }
});

test('a cycle reached through a formula outside it, and through a range, is found whole', () => {
  const book = makeBook();
  // A1 -> B1 -> A1 is found first; C1 joins it through B1 after B1 is done.
  book.set('A1', '=B1+C1');
  book.set('B1', '=IFERROR(A1,1)');
  book.set('C1', '=IFERROR(B1,2)');
  book.set('D1', '=SUM(A1:C1)');
  book.set('D2', '=IFERROR(D1,"fine")');
  assert.equal(book.value('D2'), 'fine');
  assert.deepEqual(['A1', 'B1', 'C1', 'D1'].map((cell) => book.value(cell)), ['#CYCLE!', '#CYCLE!', '#CYCLE!', '#CYCLE!']);
  book.set('E1', '=SUM(E1:E3)');
  assert.equal(book.value('E1'), '#CYCLE!', 'a range that holds the formula itself');
  book.put('A1', '=C1*0+4');
  assert.deepEqual(['A1', 'B1', 'C1', 'D1', 'D2'].map((cell) => book.value(cell)), ['#CYCLE!', '#CYCLE!', '#CYCLE!', '#CYCLE!', 'fine']);
  book.put('C1', 3);
  assert.deepEqual(['A1', 'B1', 'C1', 'D1', 'D2'].map((cell) => book.value(cell)), [4, 4, 3, 11, 11]);
});

test('an array that reads its own results is circular', () => {
  const book = makeBook();
  book.set('A1', '=SEQUENCE(3,1,SUM(A3))');
  assert.equal(book.value('A1'), '#CYCLE!');
  assert.equal(book.value('A3'), 0);
  book.put('A1', '=SEQUENCE(2,1,SUM(A3))');
  assert.deepEqual([book.value('A1'), book.value('A2')], [0, 1]);
});
