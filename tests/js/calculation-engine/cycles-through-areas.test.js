'use strict';
// Cycles through arrays' areas, met while another cycle is open or judged
// once one is fixed: which formulas are circular does not depend on which
// cell is read first, nor on whether an edit closed the cycle or it was
// there from the start.
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook } = require('./fixture.js');

const SHEETS = ['Sheet1', 'Data', 'Calc'];

function split(ref) {
  const [sheet, address] = ref.split('!');
  return [address, sheet];
}

const CASES = [
  {
    // Data!E4, C8 and D2 form a cycle. While it is open E4 gives a number,
    // so E5 asks for rows that meet D8:G10; once it is fixed E5 reads its
    // "#CYCLE!" and asks for none, so D8 spills.
    why: 'an array sized from an open cycle meets another only with provisional values',
    cells: {
      'Data!A7': 9,
      'Data!D2': '=E4',
      'Data!E4': '=TRANSPOSE(A7:C8)',
      'Calc!E5': '=SEQUENCE(IF(D8>1,Data!E4,8))',
      'Calc!D8': '=SEQUENCE(3,4,5)',
    },
    edit: ['Data!C8', '=SUM(D2:E3)'],
    expected: { 'Calc!D8': 5, 'Calc!E5': '#CYCLE!', 'Calc!D10': 13, 'Data!E4': '#CYCLE!' },
  },
  {
    // B2 reads itself, so a cycle is open while D8 and E5 meet, but E5's
    // size comes from Data!E4 alone: their areas still undo each other.
    why: 'arrays meeting while an unrelated cycle is open stay circular through their areas',
    cells: {
      'Data!A1': 5,
      'Data!E4': 5,
      'Calc!B2': '=SUM(OFFSET(A1,1,0,2,2))',
      'Calc!D2': '=TRANSPOSE(B2:B3)',
      'Calc!E5': '=SEQUENCE(MIN(IF(D8>1,Data!E4,8),4))',
      'Calc!D8': '=SEQUENCE(3,4,Data!A1)',
    },
    expected: { 'Calc!D8': '#CYCLE!', 'Calc!E5': '#CYCLE!', 'Calc!D10': 0, 'Calc!D2': '#CYCLE!' },
  },
  {
    // C3 reads D2, whose area meets its own at D3: a cycle through their
    // areas. Met while B1's cycle is open, C3's size comes through C2 from
    // B1, so their meeting waits for B1 to be fixed; B1 stays as it was,
    // and the two must still be judged (seed 7320521).
    why: 'arrays whose meeting waited for an open cycle are judged once it is fixed',
    cells: {
      'Data!B1': 5,
      'Data!C2': '=B1',
      'Data!D1': 2,
      'Data!D2': '=TRANSPOSE(D1:E1)',
      'Data!C3': '=UNIQUE(C2:D2)',
    },
    edit: ['Data!B1', '=B1'],
    expected: { 'Data!D2': '#CYCLE!', 'Data!C3': '#CYCLE!', 'Data!C2': '#CYCLE!', 'Data!B1': '#CYCLE!', 'Data!D3': 0 },
  },
  {
    // Sheet1!C1, B6 and C5 form a cycle through C1's area, which Calc!E3
    // reads; C1 reaches neither E3 nor E1. Once the cycle is fixed that area
    // is empty, so E3 gives one empty row and E1, reading E3, asks for one
    // row: E1 does not read its own area. Judged while the cycle was
    // confirmed, E3 read the area as "#CYCLE!", so E1 asked for two rows,
    // read E2 of them and was held circular (seed 7200877).
    why: 'a formula off a cycle reads a member array\'s area as the fixed cycle leaves it',
    cells: {
      'Sheet1!C1': '=SORT(A6:B7)',
      'Sheet1!C5': 1,
      'Sheet1!B6': '=SUM(TRANSPOSE(C4:D5))',
      'Calc!E1': '=UNIQUE(D2:E3)',
      'Calc!E3': '=UNIQUE(Sheet1!D1:D2)',
    },
    edit: ['Sheet1!C5', '=D2'],
    expected: { 'Calc!E1': '', 'Calc!E3': '', 'Calc!E2': 0, 'Sheet1!C1': '#CYCLE!', 'Sheet1!B6': '#CYCLE!', 'Sheet1!C5': '#CYCLE!' },
  },
  {
    // B2, D7, A1 and C3 form a cycle; B2 asks for B2:B3. A3's size comes
    // from D7, a member, and its area A3:B3 meets B2's, so A3 is on the
    // cycle. After the edit A3 was evaluated only once the cycle was fixed,
    // when B2's area blocks no array, and spilled (seed 7302498).
    why: 'an array sized from a member meets its area once the cycle is fixed',
    cells: {
      'Data!A1': '=TRANSPOSE(C3:C3)',
      'Data!B2': '=TRANSPOSE(D7:E7)',
      'Data!A3': '=SEQUENCE(IFERROR(D7,1),2)',
      'Data!C3': '=IFERROR(SUM(B2:C2),-1)',
      'Data!D7': '=A1',
      'Data!E7': '=Sheet1!A4',
    },
    edit: ['Sheet1!A4', 5],
    expected: { 'Data!A3': '#CYCLE!', 'Data!B3': 0, 'Data!B2': '#CYCLE!', 'Data!D7': '#CYCLE!' },
  },
  {
    // The same with D7 reading B2 alone: while the cycle is open D7 gives
    // -1 and A3 no array, so only its size with D7 at "#CYCLE!" meets B2.
    why: 'an array that meets a member\'s area only with the fixed cycle\'s values is on it',
    cells: {
      'Data!B2': '=TRANSPOSE(D7:E7)',
      'Data!A3': '=SEQUENCE(IFERROR(D7,1),2)',
      'Data!D7': '=IFERROR(B2,-1)',
      'Data!E7': '=Sheet1!A4',
    },
    edit: ['Sheet1!A4', 5],
    expected: { 'Data!A3': '#CYCLE!', 'Data!B3': 0, 'Data!B2': '#CYCLE!', 'Data!D7': '#CYCLE!' },
  },
  {
    // D2, B8 and E6 form a cycle. C3 counts B8, so once B8 is fixed C3
    // gives its "#CYCLE!" and spills nothing; only while B8 has its
    // provisional value does C3 cover C5, which B7 reads: C3 and B7 meet on
    // the stack then and are let go. Reading Sheet1!C6 confirms B4 and C5
    // again, which drops A8 and so opens D2's cycle again; C3 and B7, met
    // again through B8, were held circular though B7 reads an empty cell
    // (seed 5501274).
    why: 'formulas met again only through a member of another cycle open in the same read stay let go',
    cells: {
      'Sheet1!B4': '=C5',
      'Sheet1!C5': '=SEQUENCE(1,2)+B4',
      'Sheet1!C6': '=C6+D6',
      'Sheet1!D6': '=B4',
      'Data!D2': '=TRANSPOSE(A8:B8)',
      'Data!C3': '=SEQUENCE(COUNTA(B7:B8)+1)',
      'Data!E6': '=D2',
      'Data!B7': '=SUM(C5)',
      'Data!A8': '=Sheet1!C5+D4',
      'Data!B8': '=TRANSPOSE(D6:E7)',
    },
    expected: {
      'Sheet1!B4': '#CYCLE!', 'Sheet1!C5': '#CYCLE!', 'Sheet1!C6': '#CYCLE!', 'Sheet1!D6': '#CYCLE!',
      'Data!D2': '#CYCLE!', 'Data!C3': '#CYCLE!', 'Data!E6': '#CYCLE!', 'Data!B7': 0, 'Data!A8': '#CYCLE!', 'Data!B8': '#CYCLE!',
    },
  },
];

// Each cell read first in a fresh engine, and (with an edit) after the
// edit that closes the cycle in an engine that read the others before it.
function checkCase({ why, cells, edit, expected }) {
  const reads = Object.keys(expected);
  for (const edited of edit ? [false, true] : [false]) {
    for (const first of reads) {
      const book = makeBook(SHEETS);
      for (const [ref, raw] of Object.entries(cells)) {
        const [address, sheet] = split(ref);
        book.set(address, raw, sheet);
      }
      if (edit) {
        const [address, sheet] = split(edit[0]);
        if (edited) {
          for (const ref of reads) book.value(...split(ref));
          book.put(address, edit[1], sheet);
        } else {
          book.set(address, edit[1], sheet);
        }
      }
      book.value(...split(first));
      const values = Object.fromEntries(reads.map((ref) => [ref, book.value(...split(ref))]));
      assert.deepEqual(values, expected, `${why}: ${edited ? 'after the edit, ' : ''}${first} read first`);
    }
  }
}

test('cycles through arrays\' areas give the same values whichever cell is read first, fresh or after an edit', () => {
  for (const item of CASES) checkCase(item);
});

// Data!A3 reads Sheet1!C4, in the area Sheet1!A4 asks for whatever its
// size; A4's size comes from Data!A1, which reads D2, which reads A3: a
// cycle through the area, which a workbook without Sheet1!D1 finds in any
// order. D1 reads itself and, through E3, that area too, so the cycle is met
// twice in one read: first with D1 alone kept and the others let go, then on
// a stretch of the stack A4, A1, D2, A3. That stretch holds no kept member,
// so it is a cycle of its own, and A3 is met again on it as the other three
// are, though they were met on stretches with D1 too (seed 5501586).
test('a formula on a stretch of the stack with members met again is kept with them, fresh or after an edit', () => {
  checkCase({
    why: 'a cycle through an area met twice in one read',
    cells: {
      'Sheet1!D1': '=INDEX(D1:E3,1,1)',
      'Sheet1!E3': '=INDEX(B4:C4,1,1)+C1',
      'Sheet1!A4': '=SEQUENCE(MIN(MAX(Data!A1,1),4),3)',
      'Data!A1': '=IFERROR(MATCH(C8,D2:D4,0),0)',
      'Data!B2': '=TRANSPOSE(C4:C6)',
      'Data!D2': '=INDEX(A2:B4,1,1)',
      'Data!A3': '=IFERROR(Sheet1!C4-5,0)',
      'Data!C4': '=Sheet1!D1',
    },
    edit: ['Data!B2', '=C4'],
    expected: { 'Data!A3': '#CYCLE!', 'Sheet1!A4': '#CYCLE!', 'Data!D2': '#CYCLE!', 'Data!A1': '#CYCLE!', 'Sheet1!C4': 0 },
  });
});
