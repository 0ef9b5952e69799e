'use strict';
// Arrays whose areas meet while a cycle of other formulas is open: the
// verdict on the arrays does not depend on which cell is read first, nor on
// whether the cycle was closed by an edit or was there from the start.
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
];

test('arrays whose areas meet while another cycle is open give the same values whichever cell is read first, fresh or after the edit closing it', () => {
  for (const { why, cells, edit, expected } of CASES) {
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
          // Read whole before the edit, or stored with the rest and read fresh.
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
});
