'use strict';
// Circular references cost about what their neighbours cost: work counted by
// the engine's own statistics, not by the clock.
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook, at } = require('./fixture.js');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');

// Evaluations, cached reads and steps of the cycle search, as the engine counts them.
function work(engine) {
  const { evaluations, cacheHits, cycleSearchSteps } = engine.stats;
  return evaluations + cacheHits + cycleSearchSteps;
}

// Rows 1 to `rows`: A holds a(row); B holds member(row), a one-cell cycle,
// in every fourth row from row 2, and the row number elsewhere. Gives the
// members' addresses.
function oneCellCycles(book, rows, a, member) {
  const members = [];
  for (let row = 1; row <= rows; row++) {
    const isMember = row % 4 === 2;
    book.set(`A${row}`, a(row));
    book.set(`B${row}`, isMember ? member(row) : row);
    if (isMember) members.push(`B${row}`);
  }
  return members;
}

test('one-cell cycles whose readers sum ranges over them compute within work linear in the cells', () => {
  // In every fourth row B sums B1 down to itself; every C sums B1 down to its row.
  const cycles = 200;
  const rows = cycles * 4;
  const book = makeBook();
  const members = [];
  for (let row = 1; row <= rows; row++) {
    const member = row % 4 === 2;
    book.set(`B${row}`, member ? `=SUM(B$1:B${row})` : row);
    book.set(`C${row}`, `=SUM(B$1:B${row})`);
    if (member) members.push(`B${row}`);
  }
  const readers = [];
  for (let row = rows; row >= 1; row--) readers.push(book.value(`C${row}`));
  const cells = rows * 2;
  assert.ok(work(book.engine) <= 12 * cells, `work ${work(book.engine)} for ${cells} cells`);
  assert.deepEqual(readers.slice(-1), [1], 'C1 reads no cycle');
  assert.ok(readers.slice(0, -1).every((value) => value === '#CYCLE!'), 'every C below B2 reads a cycle');
  assert.ok(members.every((cell) => book.value(cell) === '#CYCLE!'), 'every member gives #CYCLE!');
  // Cutting one cycle brings back only what reads nothing circular.
  book.put('B2', 5);
  assert.deepEqual(['C2', 'C5', 'B6'].map((cell) => book.value(cell)), [6, 18, '#CYCLE!']);
});

test('an edit beside one of many cycles evaluates what it changed, not every cycle again', () => {
  // The sheet above; the edit goes into the value cell just above the last
  // cycle (B798), which reads it, and so meets its cycle again.
  const cycles = 200;
  const rows = cycles * 4;
  const book = makeBook();
  for (let row = 1; row <= rows; row++) {
    book.set(`B${row}`, row % 4 === 2 ? `=SUM(B$1:B${row})` : row);
    book.set(`C${row}`, `=SUM(B$1:B${row})`);
  }
  const addresses = [];
  for (let row = rows; row >= 1; row--) addresses.push(`B${row}`, `C${row}`);
  const readAll = (engine) => addresses.map((address) => engine.evaluateCell(book.sheet(), at(address).row, at(address).col));
  readAll(book.engine);
  const last = rows - 3;
  for (const value of [7, 8, 'text', 9]) {
    const before = book.engine.stats.evaluations;
    book.put(`B${last}`, value);
    const values = readAll(book.engine);
    const evaluations = book.engine.stats.evaluations - before;
    // From the edit on: C797 to C800 and the cycle member B798, a few rounds each.
    assert.ok(evaluations <= 40, `${evaluations} evaluations after putting ${value} in B${last}`);
    assert.deepEqual(values, readAll(new CalculationEngine(book.model)), `values after putting ${value} in B${last}`);
  }
});

test('a one-cell cycle reading only stored values and members at #CYCLE! is evaluated once', () => {
  const cycles = 50;
  const book = makeBook();
  const members = oneCellCycles(book, cycles * 4, (row) => row, (row) => `=A${row}*2+SUM(B$1:B${row})`);
  book.set('C1', `=SUM(B1:B${cycles * 4})`);
  assert.equal(book.value('C1'), '#CYCLE!');
  assert.ok(members.every((cell) => book.value(cell) === '#CYCLE!'), 'every member gives #CYCLE!');
  // Each member once; the reader twice, its first read put off for the sheet's spill scan.
  assert.equal(book.engine.stats.evaluations, members.length + 2);
});

test('what reads one-cell cycles is not read again once they are fixed, though each member gave another error first', () => {
  // A holds text, so each member's own arithmetic gives #VALUE! before its cycle is known.
  const cycles = 50;
  const book = makeBook();
  const members = oneCellCycles(book, cycles * 4, (row) => `item ${row}`, (row) => `=A${row}*1+SUM(B$1:B${row})`);
  book.set('C1', `=SUM(B1:B${cycles * 4})`);
  book.set('D1', '=IFERROR(C1,0)+1');
  assert.equal(book.value('D1'), 1);
  assert.equal(book.value('C1'), '#CYCLE!');
  assert.ok(members.every((cell) => book.value(cell) === '#CYCLE!'), 'every member gives #CYCLE!');
  assert.equal(book.engine.stats.invalidations, 0, 'nothing computed before the fix was dropped');
  assert.ok(book.engine.stats.evaluations <= members.length + 4, `${book.engine.stats.evaluations} evaluations`);
  const plain = new CalculationEngine(book.model, { fastPaths: false });
  assert.deepEqual(['D1', 'C1', ...members].map((address) => plain.evaluateCell(book.sheet(), at(address).row, at(address).col)), [1, '#CYCLE!', ...members.map(() => '#CYCLE!')]);
});

test('a sum over one-cell cycles, kept from the read that met them, serves the next reader of the same range', () => {
  const rows = 800;
  const book = makeBook();
  oneCellCycles(book, rows, (row) => `item ${row}`, (row) => `=A${row}*1+SUM(B$1:B${row})`);
  book.set('D1', `=SUM(B1:B${rows})`);
  book.set('D2', `=SUM(B1:B${rows})+1`);
  assert.equal(book.value('D1'), '#CYCLE!');
  const before = { ...book.engine.stats };
  assert.equal(book.value('D2'), '#CYCLE!');
  // D2 alone is evaluated, and its sum is the one D1 kept, not 800 rows read again.
  assert.equal(book.engine.stats.evaluations - before.evaluations, 1);
  assert.ok(book.engine.stats.cacheHits - before.cacheHits <= 2, `${book.engine.stats.cacheHits - before.cacheHits} cached reads`);
});

// Members whose evaluation with the others at "#CYCLE!" may read something
// else than before (a member read while it held another value, or a formula
// outside the cycle), and members that read other errors through functions
// that treat them alike. Read in both orders, the values equal those of an
// engine without shortcuts.
const changingMembers = [
  { name: 'a member reads one that held a number', cells: { A1: 1, A2: '=IFERROR(SUM(A1:A2),7)', A3: '=IFERROR(IF(A2=7,SUM(A1:A3),1),5)', A4: '=A3' } },
  { name: 'a member reads a formula outside its cycle', cells: { A1: 1, A2: '=IFERROR(SUM(A1:A2),7)', B2: '=A2', A3: '=IF(B2=7,SUM(A1:A3),1)' } },
  { name: 'a member holds a number and reads itself', cells: { A1: 2, A2: '=IFERROR(A2,A1)+SUM(A1:A2)', A3: '=SUM(A1:A3)' } },
  { name: 'a member tells apart the error another held', cells: { A1: 'x', A2: '=A1*1+SUM(A1:A2)', A3: '=IF(ERROR.TYPE(A2)=3,SUM(A1:A3),1)', A4: '=A3' } },
  { name: 'members that held other errors, read alike', cells: { A1: 'x', A2: '=A1*1+SUM(A1:A2)', A3: '=SUM(A1:A3)+A2', A4: '=IF(A3>0,1,A4)' } },
];

for (const { name, cells } of changingMembers) {
  test(`cycle confirmation: ${name}`, () => {
    const addresses = Object.keys(cells);
    for (const order of [addresses, [...addresses].reverse()]) {
      const fast = makeBook();
      const plain = makeBook();
      plain.engine = new CalculationEngine(plain.model, { fastPaths: false });
      for (const [address, raw] of Object.entries(cells)) {
        fast.set(address, raw);
        plain.set(address, raw);
      }
      const read = (book) => order.map((address) => {
        const { row, col } = at(address);
        return book.engine.evaluateCell(book.sheet(), row, col);
      });
      assert.deepEqual(read(fast), read(plain), order.join(' '));
    }
  });
}

test('whether a formula treats errors alike is the same from the text it was evaluated from as from its cell', () => {
  // formula, whether it calls only functions that give the same for any error
  const CASES = [
    ['=SUM(A1:A2)+1', true],
    ['=IF(A1>0, MAX(A1,2), ABS(A2))', true],
    ['=sum (A1)', true],
    ['=A1*2', true],
    ['=IFERROR(A1,0)', false],
    ['=SUM(A1)+ISERROR(A2)', false],
    ['=COUNTIF(A1:A2,">0")', false],
    ['="SUM(A1)"&VLOOKUP(A1,A1:A2,1,0)', false],
  ];
  const evaluated = makeBook();
  const unread = makeBook();
  evaluated.set('A1', 2);
  unread.set('A1', 2);
  CASES.forEach(([formula], i) => {
    evaluated.set('C' + (i + 1), formula);
    unread.set('C' + (i + 1), formula);
  });
  CASES.forEach(([formula, alike], i) => {
    const address = 'C' + (i + 1);
    evaluated.value(address);
    const held = evaluated.engine.depsByFormula.get(evaluated.key(address));
    // An edge recorded for a formula not yet evaluated: its record holds no text.
    unread.engine.recordDirectEdge(unread.key(address), unread.key('A1'));
    const bare = unread.engine.depsByFormula.get(unread.key(address));
    assert.equal(evaluated.engine.treatsErrorsAlike(evaluated.key(address), held), alike, `${formula}, evaluated`);
    assert.equal(unread.engine.treatsErrorsAlike(unread.key(address), bare), alike, `${formula}, not evaluated`);
  });
});
