'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook, at } = require('./fixture.js');

test('an array spills; a value in its area gives #SPILL! until it is cleared again', () => {
  const book = makeBook();
  book.set('A1', '=SEQUENCE(3)');
  assert.equal(book.value('A1'), 1);
  assert.equal(book.value('A3'), 3);
  const sheet = book.sheet();
  assert.deepEqual(book.engine.spillInfoAt(sheet, 2, 0), {
    anchorKey: book.key('A1'),
    rowOffset: 2,
    colOffset: 0,
    anchorRow: 0,
    anchorCol: 0,
    rows: 3,
    cols: 1,
    value: 3,
    range: { minRow: 0, maxRow: 2, minCol: 0, maxCol: 0 },
  });
  assert.deepEqual(book.engine.spillRangeForAnchor(sheet, 0, 0), { minRow: 0, maxRow: 2, minCol: 0, maxCol: 0 });
  book.put('A3', 'x');
  assert.equal(book.value('A1'), '#SPILL!');
  assert.equal(book.value('A2'), 0, 'nothing spilled there any more');
  assert.equal(book.engine.spillInfoAt(sheet, 1, 0), null);
  book.put('A3', '');
  assert.equal(book.value('A1'), 1, 'the blocked registration re-evaluates the anchor');
  assert.equal(book.value('A3'), 3);
});

// The cells that block an array wait for a change anywhere in its area: at
// its far corner, in its middle, beside its anchor, reported one by one or as
// a range, and arrays side by side that block one another.
test('a blocked array spills again once every cell in its way is cleared', () => {
  const clearCell = (book, address) => book.put(address, '');
  const clearRange = (book, address) => {
    const { row, col } = at(address);
    book.model.setRaw(book.sheet(), row, col, '');
    book.engine.invalidateRange(book.sheet(), { minRow: row, maxRow: row + 3, minCol: col, maxCol: col + 3 });
  };
  for (const clear of [clearCell, clearRange]) {
    const book = makeBook();
    book.set('A1', '=SEQUENCE(100,100)');
    for (const blocker of ['CV100', 'B1', 'AX50']) book.set(blocker, 'x');
    assert.equal(book.value('A1'), '#SPILL!', clear.name);
    clear(book, 'CV100');
    clear(book, 'AX50');
    assert.equal(book.value('A1'), '#SPILL!', `${clear.name}: B1 still blocks`);
    clear(book, 'B1');
    assert.equal(book.value('A1'), 1, clear.name);
    assert.equal(book.value('CV100'), 10000, clear.name);
  }
  const side = makeBook();
  for (const address of ['A1', 'B1', 'C1']) side.set(address, '=SEQUENCE(2,2)');
  assert.deepEqual(['A1', 'B1', 'C1'].map((address) => side.value(address)), ['#SPILL!', '#SPILL!', 1]);
  side.put('C1', '');
  assert.deepEqual(['A1', 'B1', 'C2'].map((address) => side.value(address)), ['#SPILL!', 1, 4], 'B1 still blocks A1');
  side.put('B1', '');
  assert.deepEqual(['A1', 'B2', 'C1'].map((address) => side.value(address)), [1, 4, 0]);
  // An array that no longer asks for the blocked area is not evaluated again for it.
  side.put('A1', '=SEQUENCE(1,1)');
  side.put('B2', 'x');
  assert.equal(side.value('A1'), 1);
});

test('merges and tables block a spill, style-only cells do not', () => {
  const cases = [
    ['merge', (book) => book.model.mergeRange(book.sheet(), { minRow: 1, maxRow: 1, minCol: 0, maxCol: 1 }), '#SPILL!'],
    ['table', (book) => book.sheet().tables.push({ id: 't', name: 'T', range: { minRow: 2, maxRow: 3, minCol: 0, maxCol: 0 } }), '#SPILL!'],
    ['style', (book) => book.model.applyStyle(book.sheet(), { minRow: 1, maxRow: 2, minCol: 0, maxCol: 0 }, { bold: true }), 1],
    ['formula', (book) => book.set('A2', '=""'), '#SPILL!'],
  ];
  for (const [label, block, expected] of cases) {
    const book = makeBook();
    book.set('A1', '=SEQUENCE(3)');
    block(book);
    assert.equal(book.value('A1'), expected, label);
  }
  const edge = makeBook();
  edge.set('A1048576', '=SEQUENCE(2)');
  edge.set('XFD1', '=SEQUENCE(1,2)');
  assert.equal(edge.value('A1048576'), '#SPILL!', 'past the last row');
  assert.equal(edge.value('XFD1'), '#SPILL!', 'past the last column');
  const styled = makeBook();
  styled.set('A1', '=SEQUENCE(3)');
  styled.model.applyStyle(styled.sheet(), { minRow: 1, maxRow: 1, minCol: 0, maxCol: 0 }, { bold: true });
  assert.equal(styled.value('A1'), 1);
  assert.equal(styled.value('A2'), 2, 'a styled cell shows the spilled value');
  styled.set('B1', '=A2*10');
  assert.equal(styled.value('B1'), 20);
});

test('a reader evaluated before its anchor picks up the spill, and loses it when the spill goes', () => {
  const book = makeBook();
  book.set('C1', '=SUM(A2:A3)');
  book.set('C2', '=A3');
  book.set('A1', '=SEQUENCE(3)');
  // Read the readers before the anchor has ever been read.
  book.engine.resetStats();
  const first = [book.value('C1'), book.value('C2')];
  assert.ok(first.every((value) => value === 5 || value === 3 || value === 0));
  assert.equal(book.value('A1'), 1);
  assert.equal(book.value('C1'), 5);
  assert.equal(book.value('C2'), 3);
  book.put('A1', '=SEQUENCE(2)');
  assert.equal(book.value('C1'), 2);
  assert.equal(book.value('C2'), 0);
  book.put('A1', 7);
  assert.equal(book.value('C1'), 0);
  assert.equal(book.engine.getStats().spills, 0);
});

test('a formula that reads the spill in the same evaluation as its anchor keeps no stale value', () => {
  const book = makeBook();
  book.set('B1', '=SUM(A2:A3)+A1');
  book.set('A1', '=SEQUENCE(3)');
  assert.equal(book.value('B1'), 6);
  book.set('D1', '=C2+C1');
  book.set('C1', '=SEQUENCE(2)');
  assert.equal(book.value('D1'), 3);
});

test('reading an empty cell installs the sheet\'s dynamic-array spills first', () => {
  const book = makeBook();
  book.set('A1', '=SEQUENCE(2,2)');
  book.set('D1', '=MUNIT(2)');
  assert.equal(book.value('B2'), 4);
  assert.equal(book.value('E2'), 1);
  assert.equal(book.engine.getStats().spills, 2);
  // An array from another function spills only once its own cell is read.
  book.set('G1', '=A1:A2*1');
  assert.equal(book.value('G2'), 0);
  assert.equal(book.value('G1'), 1);
  assert.equal(book.value('G2'), 3);
});

test('an empty array gives the empty text and no spill', () => {
  const book = makeBook();
  book.set('A1', 'x');
  book.set('B1', '=FILTER(A1:A2,A1:A2="none","")');
  book.set('C1', '=TOCOL(D1:D2,1)');
  assert.equal(book.value('B1'), '');
  assert.equal(book.value('C1'), '');
  assert.equal(book.engine.getStats().spills, 0);
});

test('a stored value is read as it is, and a stored empty text under a spill as the spilled value', () => {
  const emptyTexts = ['', ['', ''].join(''), 'x'.slice(1)];
  const others = [0, -0, 1.5, ' ', '0', 'text', 'ab'.repeat(20).slice(3), false, true];
  for (const value of [...emptyTexts, ...others]) {
    const book = makeBook();
    // As a loaded document holds it: typed input never stores an empty text.
    book.sheet().cells.setAt(0, 1, { v: value });
    book.set('A1', '=SEQUENCE(1,3)');
    book.set('D1', '=B1');
    const empty = emptyTexts.includes(value);
    assert.equal(book.value('A1'), empty ? 1 : '#SPILL!', JSON.stringify(value));
    assert.ok(Object.is(book.value('D1'), empty ? 2 : value), `${JSON.stringify(value)} read as ${book.value('D1')}`);
  }
});

test('a stored empty text under an array reads as the spilled value whichever cell is read first', () => {
  const records = [{ v: '' }, { v: '', s: { bold: true } }, { s: { bold: true } }];
  const orders = [['A5', 'A4'], ['A4', 'A5'], ['B1', 'A5', 'A4'], ['C1', 'A5']];
  for (const record of records) {
    for (const order of orders) {
      const book = makeBook();
      book.set('A4', '=SEQUENCE(2,2,3)');
      // As a loaded document holds it: typed input never stores an empty text.
      book.sheet().cells.setAt(4, 0, record);
      book.set('B1', '=A5*2');
      book.set('C1', '=SUM(A4:B5)');
      const expected = { A4: 3, A5: 5, B1: 10, C1: 18 };
      for (const address of [...order, ...Object.keys(expected)]) {
        assert.equal(book.value(address), expected[address], `${address} of ${JSON.stringify(record)}, read in the order ${order.join(', ')}`);
      }
    }
  }
});
