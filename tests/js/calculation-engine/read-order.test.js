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

const EDITED = [
  {
    // B7, two rows high, is blocked by B8, but its area still meets C5's.
    name: 'a cycle made only by spills: the one array reads a cell of the other\'s area and its own area reaches that area',
    stored: { Data: { B4: 9, C5: '=SORT(B2:B4)', B7: '=SEQUENCE(MIN(MAX(C6,1),4),2)' } },
    steps: [['all'], ['all'], ['put', 'A3', '=SEQUENCE(MIN(MAX(C1,1),4),C2)'], ['put', 'B8', '=SORT(C2:E2)'], ['read', 'A2'], ['put', 'C2', 2]],
    expected: { C5: '#CYCLE!', B7: '#CYCLE!', C6: 0, A3: 1, B8: 2 },
  },
  {
    // A5 is blocked by B6 and meets C6 of B6's area, which A2 reads for C4,
    // which A5 reads: all four are circular. An edit elsewhere starts a new
    // pass; A2 read first spills B6 again before A5 is evaluated.
    name: 'a blocked array on a cycle through another\'s area is met again before that area is read',
    stored: { Data: { A2: '=IFERROR(MATCH(5*E7-C7,C6:D6,0),0)', C4: '=SUM(A1:B3)', A5: '=TRANSPOSE(C3:D5)', B6: '=SORT(A7:C7)' } },
    steps: [['read', 'I12'], ['put', 'I20', null], ['read', 'A2']],
    expected: { A2: '#CYCLE!', C4: '#CYCLE!', A5: '#CYCLE!', B6: '#CYCLE!', C6: 0 },
  },
  {
    // A3, sized from B2 through C2, is blocked by A5 and meets B3; after a
    // new pass B2 read first must evaluate A3 again, though A3 gave no array
    // while its cycle was confirmed.
    name: 'a blocked array whose cycle was fixed keeps its area for the arrays that claim over it',
    stored: { Data: { D1: 8, C2: '=IFERROR(VLOOKUP(B2,D1:E1,1,FALSE),-1)', A3: '=SEQUENCE(MIN(MAX(C2,1),4),2)', A5: '=LET(x,COUNT(D3#),x*2+1)' } },
    steps: [['put', 'B2', '=TRANSPOSE(D1:E1)'], ['read', 'C3'], ['put', 'I20', null], ['read', 'B2']],
    expected: { B2: '#CYCLE!', C2: '#CYCLE!', A3: '#CYCLE!', B3: 0 },
  },
  {
    // D5 and C6 are both blocked (by D7); C6 reads D5's area and D5 reads
    // C6: with no area claimed there is no cycle through them.
    name: 'two blocked arrays sized from each other\'s areas are on no cycle',
    stored: {
      Data: {
        D1: '=INDEX(C5:C7,1,1)',
        A3: '=INDIRECT("Data!D1")',
        D5: '=SORT(B6:C8)',
        C6: '=SORT(D6:E7)',
        B7: '=FILTER(A3:A5,A3:A5>2,"none")',
        D7: '=8',
        E7: '=INDIRECT("Sheet1!D3")',
      },
    },
    steps: [['read', 'I12'], ['put', 'I20', null], ['read', 'B7']],
    expected: { B7: '#SPILL!', D5: '#SPILL!', C6: '#SPILL!', A3: '#SPILL!', D1: '#SPILL!' },
  },
  {
    // D6 reads its own cell; its height comes from B4 of B2's area, and B2
    // reads D7, in D6's area only while B2 spills: with B2 spilled they
    // read each other, with B2 circular they do not.
    todo: 'no outcome holds: which one to give is not settled',
    name: 'an array that reads the area of a self-reading array sized from its own area',
    stored: {
      Data: {
        B2: 'x',
        D3: '=UNIQUE(D1:D3)',
        D5: '=SORT(B3:C4)',
        D6: '=SEQUENCE(MIN(MAX(SUM(SORT(A4:C4)),1),4),MIN(MAX(IF(IFERROR(MATCH(8,C5:D7,0),0)>4,LET(x,E6,x*2+1),IFERROR(VLOOKUP(E7,C8:E8,1,FALSE),-1)),1),4))',
        E6: 3,
        E7: '=E6',
      },
    },
    steps: [
      ['put', 'D2', '=IF(OFFSET(A1,0,3)>5,INDEX(D7:E8,1,1),LET(x,SUM(SEQUENCE(MIN(MAX(9,1),4),E2)),x*2+1))'],
      ['put', 'A5', '=B2*2'],
      ['read', 'I12'],
      ['put', 'B2', '=TRANSPOSE(C7:E7)'],
    ],
    expected: { A5: '#CYCLE!', B2: '#CYCLE!', D6: '#CYCLE!', D3: '#CYCLE!' },
  },
  {
    todo: 'settles otherwise than a fresh calculation',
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

for (const { name, todo, stored, steps, expected } of EDITED) {
  test(`after edits, each value equals a fresh calculation of the final workbook: ${name}`, { todo }, () => {
    const book = build(stored);
    runSteps(book, steps);
    const cells = Object.keys(expected);
    const values = cells.map((cell) => book.value(cell, 'Data'));
    assert.deepEqual(values, Object.values(expected), name);
    const fresh = freshCopy(book);
    assert.deepEqual(values, cells.map((cell) => fresh.value(cell, 'Data')), `${name}, against a fresh calculation`);
  });
}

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
