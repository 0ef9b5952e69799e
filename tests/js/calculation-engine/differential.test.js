'use strict';
// Random workbooks and edits: every value read after an edit equals what a
// fresh engine over a copy of the model gives. The long run is
// bench/calculation-differential.bench.js.
const test = require('node:test');
const assert = require('node:assert/strict');
const { checkWorkbook, checkFirstReads } = require('./random-workbooks.js');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');

const WORKBOOKS = 200;
const CYCLIC_WORKBOOKS = 150;
const FIRST_READ_WORKBOOKS = 200;
const CYCLIC_FIRST_READ_WORKBOOKS = 100;
// Workbooks whose formulas also ask whether a cell is blank or holds a formula.
const RECORD_READ_WORKBOOKS = 100;
// Cyclic workbooks that once diverged: which formulas formed the cycle
// depended on values computed inside it, on the order arrays were read in,
// on formulas read before the cycle was met, on a range read kept over
// the area of a volatile circular array, on a value computed from a member
// before the cycle was fixed, on a sheet's arrays left out of the scan of
// another sheet, on an area sized from a provisional value, on which of
// two arrays whose areas met was evaluated last or whether they met while
// the cycle was confirmed, on which round of a confirmation that went round
// came last, on an area an array asked for before it was evaluated again,
// on a cycle that closes only with its members' own values (met again only
// if they are evaluated again), on the area of a blocked circular array, on
// results of its arrays shown while it was confirmed, on an area asked
// for with an array's old value, on an area asked for with values
// computed in the cycle, on whether an array whose area met a member's
// was evaluated again while the cycle was open, or on an area (circular
// or claimed) asked for before a change of the array's inputs, or on a
// range read that missed the cells its members' arrays claim while it was
// confirmed, or on a formula held circular when the same kept cycle let it
// go again within one read. In one, the read that met a cycle kept its provisional value
// when confirming the cycle put off a read; in another, the read that met a
// cycle kept what it computed from formulas the confirmation let go, and a
// formula let go and met again through an array's new area left the cycle;
// in another, a formula the cycle first met missed (it read a member's
// provisional value) left it when met on the stack with the others again;
// in another, an array blocked by a new formula still counted the circular
// area it asked for before as its own, so its readers met it there;
// in another, formulas let go together were held circular when met again
// only through an array evaluated to learn another's room;
// in another, a fresh calculation held an array circular when confirming
// its cycle put off installing another sheet's arrays; in another, a member
// array known only by the area it asked for was evaluated after a member
// that reads that area, which read it as empty; in another, a member array
// evaluated before another member claimed the area it reads read it as empty;
// in another, a formula that reads its own cell only past a member array's
// area, which gives "#CYCLE!" while the cycle is confirmed, was let go again
// each time it met itself; in another, a formula the cycle first missed left
// it when met again with formulas let go on a cycle of their own while a
// self-reading formula that reads them was kept; in another, an array
// evaluated again below a member kept its old spill unchanged and never met
// the area a member array claimed over it meanwhile; in another, a read of a
// circular array's area asked for before a change evaluated the array first
// and so met a cycle that only its members at "#CYCLE!" close; in another, an
// array met by another array's area read its own area through another formula
// and was held circular only when it had spilled before the other claimed
// (three seeds; held circular at once, without its cycle confirmed, such an
// array stayed circular where the cycle closes only with provisional values);
// in another, formulas let go after joining a cycle through an array's new
// area were let go again each time they joined it so in a fresh calculation;
// in another, two arrays circular through their areas stayed so after an
// edit to what one read only with its own values; in another, an array kept the area it asked for with another array's cells
// read before that one spilled there, and an array sized from a circular
// array's area met that area on its cycle; and one of the earlier seeds came
// back when an array sized from a cycle was let through the area of another
// as if read before that one spilled, the reader being on its cycle; and two
// (100792 and 2500218) diverged while an array sized while a cycle was open
// was judged by the first search alone; and in 2600263 two arrays met twice
// while another cycle was open, one sized from its provisional values; and in
// 7002326 two arrays met twice while a one-cell cycle was open, one sized
// through it, and were never judged once it was fixed; in 5501586 a
// formula let go from a cycle met again on a stretch of the stack without
// its kept member was left off it when the others of that stretch had been
// met with that member too; in 7302498 an array sized from a member
// spilled over a member array's area when it was evaluated only after the
// cycle was fixed; in 5501274 formulas let go and met again only through a
// member of another cycle, open again in the same read, were held circular.
const CYCLIC_REGRESSIONS = [
  { seed: 142, edits: 6 },
  { seed: 453, edits: 6 },
  { seed: 1238, edits: 6 },
  { seed: 301100, edits: 10 },
  { seed: 401559, edits: 10 },
  { seed: 402174, edits: 10 },
  { seed: 500180, edits: 10 },
  { seed: 500822, edits: 10 },
  { seed: 400494, edits: 10 },
  { seed: 400832, edits: 10 },
  { seed: 401482, edits: 10 },
  { seed: 501414, edits: 10 },
  { seed: 600082, edits: 10 },
  { seed: 600686, edits: 10 },
  { seed: 601225, edits: 10 },
  { seed: 900340, edits: 10 },
  { seed: 1401074, edits: 10 },
  { seed: 1001308, edits: 10 },
  { seed: 1101110, edits: 10 },
  { seed: 1200818, edits: 10 },
  { seed: 1500274, edits: 10 },
  { seed: 1501803, edits: 10 },
  { seed: 1700473, edits: 10 },
  { seed: 1800352, edits: 10 },
  { seed: 400080, edits: 10 },
  { seed: 801476, edits: 10 },
  { seed: 1401228, edits: 10 },
  { seed: 1600849, edits: 10 },
  { seed: 3200172, edits: 10 },
  { seed: 3007402, edits: 10 },
  { seed: 3101798, edits: 10 },
  { seed: 1702506, edits: 10 },
  { seed: 1001503, edits: 10 },
  { seed: 3003044, edits: 10 },
  { seed: 3004779, edits: 10 },
  { seed: 3103941, edits: 10 },
  { seed: 3200917, edits: 10 },
  { seed: 3010082, edits: 10 },
  { seed: 3011760, edits: 10 },
  { seed: 3002237, edits: 10 },
  { seed: 3101172, edits: 10 },
  { seed: 3501815, edits: 10 },
  { seed: 3601280, edits: 10 },
  { seed: 3001181, edits: 10 },
  { seed: 3001963, edits: 10 },
  { seed: 4100848, edits: 10 },
  { seed: 4404358, edits: 10 },
  { seed: 1001359, edits: 10 },
  { seed: 501421, edits: 10 },
  { seed: 5000457, edits: 20 },
  { seed: 5000223, edits: 20 },
  { seed: 3600130, edits: 20 },
  { seed: 101348, edits: 10 },
  { seed: 502553, edits: 10 },
  { seed: 801293, edits: 10 },
  { seed: 400472, edits: 30 },
  { seed: 901863, edits: 10 },
  { seed: 701184, edits: 10 },
  { seed: 700214, edits: 30 },
  { seed: 1302633, edits: 10 },
  { seed: 1702790, edits: 10 },
  { seed: 1302018, edits: 10 },
  { seed: 2400339, edits: 10 },
  { seed: 2400284, edits: 30 },
  { seed: 2001860, edits: 10 },
  { seed: 2202352, edits: 10 },
  { seed: 2300752, edits: 10 },
  { seed: 2500715, edits: 10 },
  { seed: 2700729, edits: 10 },
  { seed: 2600760, edits: 10 },
  { seed: 103527, edits: 10 },
  { seed: 100792, edits: 30 },
  { seed: 2500218, edits: 10 },
  { seed: 2600263, edits: 10 },
  { seed: 7002326, edits: 30 },
  { seed: 5501586, edits: 20 },
  { seed: 7302498, edits: 30 },
  { seed: 5501274, edits: 6 },
];
// Still diverging after edits: a fresh calculation and the edited engine
// settle on different outcomes that both hold.
const OPEN_CYCLIC_REGRESSIONS = [
  { seed: 8101450, edits: 10 },
  { seed: 8700278, edits: 60 },
  { seed: 8701184, edits: 60 },
];
// Workbooks of the cycle-free kind that once diverged: arrays whose areas
// met while the size of one came from the other (or from its anchor); in
// 8601977 the one so sized was blocked by a formula elsewhere in its area.
const REGRESSIONS = [
  ...[701453, 800406, 801383, 900761, 1000426, 1700384, 3201405].map((seed) => ({ seed, edits: 10 })),
  { seed: 8601977, edits: 60 },
];
// Cyclic workbooks whose formulas, read first by a fresh engine, once gave
// what they gave only until other cells were read: an array met another's
// area once in the read and judged the meeting again only at the next one;
// in 7320521 two arrays met while another cycle was open, and their meeting,
// put off until it was fixed, was never judged; in 8001963 an array that
// reads a circular array and meets its area was held circular.
const CYCLIC_FIRST_READ_REGRESSIONS = [1302921, 7320521, 8001963];

test('values after random edits equal a fresh calculation (workbooks without cycles)', () => {
  for (let seed = 1; seed <= WORKBOOKS; seed++) {
    const difference = checkWorkbook(seed, { cycles: false, edits: 6 });
    assert.equal(difference, null, difference || '');
  }
});

test('values after random edits equal a fresh calculation (workbooks with cycles)', () => {
  for (let seed = 1; seed <= CYCLIC_WORKBOOKS; seed++) {
    const difference = checkWorkbook(seed, { cycles: true, edits: 6 });
    assert.equal(difference, null, difference || '');
  }
});

test('cyclic workbooks that once diverged equal a fresh calculation', () => {
  for (const { seed, edits } of CYCLIC_REGRESSIONS) {
    const difference = checkWorkbook(seed, { cycles: true, edits });
    assert.equal(difference, null, difference || '');
  }
});

test('workbooks without cycles that once diverged equal a fresh calculation', () => {
  for (const { seed, edits } of REGRESSIONS) {
    const difference = checkWorkbook(seed, { cycles: false, edits });
    assert.equal(difference, null, difference || '');
  }
});

test('workbooks that still diverge after edits equal a fresh calculation', { todo: 'two outcomes hold; the edited engine keeps the other one' }, () => {
  for (const { seed, edits } of OPEN_CYCLIC_REGRESSIONS) {
    const difference = checkWorkbook(seed, { cycles: true, edits });
    assert.equal(difference, null, difference || '');
  }
});

test('values after random edits equal a fresh calculation (formulas asking whether cells are blank)', () => {
  for (const cycles of [false, true]) {
    for (let seed = 1; seed <= RECORD_READ_WORKBOOKS; seed++) {
      const difference = checkWorkbook(seed, { cycles, edits: 10, recordReads: true });
      assert.equal(difference, null, difference || '');
    }
  }
});

test('a fresh engine reading the formulas first, in any order, gives at once what every order settles on', () => {
  for (const [cycles, count] of [[false, FIRST_READ_WORKBOOKS], [true, CYCLIC_FIRST_READ_WORKBOOKS]]) {
    for (let seed = 1; seed <= count; seed++) {
      const difference = checkFirstReads(seed, { cycles });
      assert.equal(difference, null, difference || '');
    }
  }
});

test('cyclic workbooks whose formulas read first once diverged give at once what every order settles on', () => {
  for (const seed of CYCLIC_FIRST_READ_REGRESSIONS) {
    const difference = checkFirstReads(seed, { cycles: true });
    assert.equal(difference, null, difference || '');
  }
});

// Stored empty texts leave arrays room; read first, one gave the empty text
// until its array had been read (seed 17 among them). One engine serves the
// workbooks in turn, as the editor's serves each workbook it opens.
const EMPTY_TEXT_WORKBOOKS = 300;

// Workbooks with cycles and arrays over empty texts that once diverged: in
// 7200877 a formula off a cycle, read below a member of another while it was
// confirmed, read a member array's area as "#CYCLE!", and an array sized
// from it was held circular.
const CYCLIC_EMPTY_TEXT_REGRESSIONS = [{ seed: 7200877, edits: 30 }];

test('cyclic workbooks with arrays over empty texts that once diverged give what a fresh calculation gives, read first or after edits', () => {
  const engine = new CalculationEngine(null);
  for (const { seed, edits } of CYCLIC_EMPTY_TEXT_REGRESSIONS) {
    const firstReads = checkFirstReads(seed, { cycles: true, emptyTexts: true, engine });
    assert.equal(firstReads, null, firstReads || '');
    const edited = checkWorkbook(seed, { cycles: true, emptyTexts: true, edits, engine });
    assert.equal(edited, null, edited || '');
  }
});

test('stored empty texts read first, or after edits, give what a fresh calculation gives, in one engine over workbooks in turn', () => {
  const engine = new CalculationEngine(null);
  for (const cycles of [false, true]) {
    for (let seed = 1; seed <= EMPTY_TEXT_WORKBOOKS; seed++) {
      const firstReads = checkFirstReads(seed, { cycles, emptyTexts: true, engine });
      assert.equal(firstReads, null, firstReads || '');
      if (seed > EMPTY_TEXT_WORKBOOKS / 3) continue;
      const edits = checkWorkbook(seed, { cycles, emptyTexts: true, edits: 10, engine });
      assert.equal(edits, null, edits || '');
    }
  }
});
