'use strict';
// A formula that asks only whether a cell is blank or holds a formula reads
// the cell's stored record, not its value: it is on no cycle through that
// cell, whichever cell is read first, yet a change of the cell reaches it.
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook } = require('./fixture.js');

// Each workbook is read in every order of its cells; all orders must agree.
const CASES = [
  {
    name: 'ISBLANK of a circular cell',
    cells: { A5: '=LET(x,LET(x,A8+42,y,ISBLANK($B2),x+y*2),y,$B3,x+y*2)', B2: '=INDEX(A2:B5,3,1)' },
    expected: { A5: 42, B2: '#CYCLE!' },
  },
  {
    name: 'ISFORMULA and FORMULATEXT of a circular cell',
    cells: { A1: '=IF(ISFORMULA(B2),LEN(FORMULATEXT(B2)),-1)', B2: '=SUM(A1:C3)' },
    expected: { A1: 11, B2: '#CYCLE!' },
  },
  {
    name: 'the value and the record of one cell read by one formula',
    cells: { A1: '=ISBLANK(B1)+B1', B1: '=A1', C1: '=C1' },
    expected: { A1: '#CYCLE!', B1: '#CYCLE!', C1: '#CYCLE!' },
  },
  {
    name: 'the record read after the value',
    cells: { A1: '=B1+ISBLANK(B1)', B1: '=SUM(A1:B1)' },
    expected: { A1: '#CYCLE!', B1: '#CYCLE!' },
  },
];

function orders(list) {
  if (list.length <= 1) return [list];
  return list.flatMap((first, at) => orders(list.filter((_, i) => i !== at)).map((rest) => [first, ...rest]));
}

test('a read of whether a cell is blank or holds a formula closes no cycle, in any read order', () => {
  for (const { name, cells, expected } of CASES) {
    for (const order of orders(Object.keys(expected))) {
      const book = makeBook();
      for (const [address, formula] of Object.entries(cells)) book.set(address, formula);
      const first = Object.fromEntries(order.map((address) => [address, book.value(address)]));
      const again = Object.fromEntries(order.map((address) => [address, book.value(address)]));
      assert.deepEqual(first, expected, `${name}, read ${order.join(' then ')}`);
      assert.deepEqual(again, expected, `${name}, read ${order.join(' then ')} and again`);
    }
  }
});

test('a change of a cell whose record alone was read reaches its reader, and auditing shows the read', () => {
  const book = makeBook();
  book.set('A5', '=LET(x,LET(x,A8+42,y,ISBLANK($B2),x+y*2),y,$B3,x+y*2)');
  book.set('B2', '=INDEX(A2:B5,3,1)');
  assert.equal(book.value('B2'), '#CYCLE!');
  assert.equal(book.value('A5'), 42);
  const cellNames = (cells) => cells.map(({ row, col }) => String.fromCharCode(65 + col) + (row + 1)).sort();
  assert.deepEqual(cellNames(book.engine.precedentsForFormula(book.sheet(), 4, 0).direct), ['A8', 'B2', 'B3']);
  assert.deepEqual(cellNames(book.engine.dependentsForCell(book.sheet(), 1, 1)), ['A5', 'B2']);
  book.put('B2', '');
  assert.equal(book.value('A5'), 44);
  book.put('B2', '=A5');
  assert.equal(book.value('A5'), 42);
  assert.equal(book.value('B2'), 42);
});
