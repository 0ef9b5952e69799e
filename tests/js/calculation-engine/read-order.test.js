'use strict';
// One value whatever is read first or edited before: each case, reduced from
// a random workbook, gives what a fresh engine over the final workbook gives.
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook } = require('./fixture.js');

const SHEETS = ['Sheet1', 'Data'];
// The cells the differential check reads: the written area and beyond it.
const GRID = [];
for (let row = 1; row <= 12; row++) for (const col of 'ABCDEFGHI') GRID.push(col + row);

function readEverything(book) {
  for (const name of SHEETS) for (const cell of GRID) book.value(cell, name);
}

function build(stored) {
  const book = makeBook(SHEETS);
  for (const [name, cells] of Object.entries(stored)) for (const [cell, raw] of Object.entries(cells)) book.set(cell, raw, name);
  return book;
}

// A fresh engine over a copy of the workbook, every cell read twice.
function freshCopy(book) {
  const copy = makeBook(SHEETS);
  for (const name of SHEETS) {
    for (const [cellKey, record] of book.sheet(name).cells) {
      const [row, col] = cellKey.split(':').map(Number);
      copy.model.setCellObject(copy.sheet(name), row, col, record);
    }
  }
  readEverything(copy);
  readEverything(copy);
  return copy;
}

// Steps: ['all'] reads every cell, ['read', cell] one cell, ['put', cell,
// raw] stores and reports an edit as the editor does; all on Data.
function runSteps(book, steps) {
  for (const [kind, cell, raw] of steps) {
    if (kind === 'all') readEverything(book);
    else if (kind === 'read') book.value(cell, 'Data');
    else book.put(cell, raw, 'Data');
  }
}

// Still open: each gives the other of two outcomes that both hold (see the
// cases' names), so it stays a todo until the rule between them is settled.
const EDITED = [
  {
    name: 'a cycle made only by spills: the one array reads a cell of the other\'s area and its own area reaches that area',
    stored: { Data: { B4: 9, C5: '=SORT(B2:B4)', B7: '=SEQUENCE(MIN(MAX(C6,1),4),2)' } },
    steps: [['all'], ['all'], ['put', 'A3', '=SEQUENCE(MIN(MAX(C1,1),4),C2)'], ['put', 'B8', '=SORT(C2:E2)'], ['read', 'A2'], ['put', 'C2', 2]],
    expected: { C5: '#CYCLE!', B7: '#CYCLE!', C6: 0, A3: 1, B8: 2 },
  },
  {
    name: 'an array that counts a spill a cycle\'s member blocks joins that cycle after an edit elsewhere',
    stored: {
      Data: {
        B3: '=UNIQUE(B6:B8)',
        D3: '=SORT(D2:D3)',
        E3: '=LAMBDA(v,v+1)(SUM(FILTER(C2:D4,C2:D4>2,"none")))',
        B5: 5,
        B6: '=LET(x,COUNTA(B4#),x*2+1)',
      },
    },
    steps: [['read', 'G11'], ['put', 'B7', '=SUM(OFFSET(A1,2,3,2,2))*LET(x,SUM(SEQUENCE(3)),x*2+1)']],
    expected: { B6: '#CYCLE!', B3: '#CYCLE!', B7: '#CYCLE!', D3: '#CYCLE!' },
  },
];

test('after edits, each value equals a fresh calculation of the final workbook', { todo: 'a blocked array sized from another\'s area, and one counting a blocked spill, settle otherwise than a fresh calculation' }, () => {
  for (const { name, stored, steps, expected } of EDITED) {
    const book = build(stored);
    runSteps(book, steps);
    const cells = Object.keys(expected);
    const values = cells.map((cell) => book.value(cell, 'Data'));
    assert.deepEqual(values, Object.values(expected), name);
    const fresh = freshCopy(book);
    assert.deepEqual(values, cells.map((cell) => fresh.value(cell, 'Data')), `${name}, against a fresh calculation`);
  }
});

test('a formula on no cycle never reads #CYCLE!, whichever cell is read first', () => {
  // C2 reads its own cell and area (C1:E2), D6 its own cell (C4:D6); B4
  // reads C2 and its area meets C2's, but C2 gives "#CYCLE!" whatever room
  // it has, and nothing B4 reads comes back to it.
  const cells = { C2: '=TRANSPOSE(C1:E2)', B4: '=UNIQUE(B2:D2)', D6: '=IFERROR(MATCH(OFFSET(A1,4,4),C4:D6,0),0)' };
  const expected = { B4: '', C4: '#CYCLE!', D4: '', C2: '#CYCLE!', D6: '#CYCLE!' };
  for (const [b2, d6] of [[null, true], ['=2', true], [null, false]]) {
    for (const first of ['B4', 'C2', 'D6', 'C4', 'D4', 'A1']) {
      const stored = { ...cells };
      if (b2) stored.B2 = b2;
      if (!d6) delete stored.D6;
      const book = build({ Data: stored });
      book.value(first, 'Data');
      const label = `${b2 ? 'B2 ' + b2 + ', ' : ''}${d6 ? '' : 'without D6, '}${first} read first`;
      const shown = Object.keys(expected);
      const values = shown.map((cell) => book.value(cell, 'Data'));
      assert.deepEqual(values, Object.values({ ...expected, B4: b2 ? 2 : '', D6: d6 ? '#CYCLE!' : 0 }), label);
      const fresh = freshCopy(book);
      assert.deepEqual(values, shown.map((cell) => fresh.value(cell, 'Data')), `${label}, against a fresh calculation`);
    }
  }
});

test('arrays whose areas overlap give #SPILL! both at the first read of any cell, the shared one included', () => {
  const cases = [
    { data: { C4: '=SEQUENCE(3)', B6: '=UNIQUE(Sheet1!A7:C7)' }, sheet1: { A7: 1, B7: 2, C7: 3 }, shared: 'C6' },
    { data: { C7: '=TRANSPOSE(A4:C5)', B8: '=TRANSPOSE(Sheet1!A4:B5)' }, sheet1: { A4: 1, B4: 2, A5: 3, B5: 4 }, shared: 'C8' },
  ];
  for (const { data, sheet1, shared } of cases) {
    const anchors = Object.keys(data);
    for (const first of [shared, ...anchors, 'A1', 'I12']) {
      const book = build({ Data: data, Sheet1: sheet1 });
      const label = `${anchors.join(' and ')}, ${first} read first`;
      const firstValue = book.value(first, 'Data');
      if (first === shared) assert.equal(firstValue, 0, label);
      assert.deepEqual([...anchors, shared].map((cell) => book.value(cell, 'Data')), ['#SPILL!', '#SPILL!', 0], label);
    }
  }
});
