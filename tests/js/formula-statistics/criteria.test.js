'use strict';
// Expected values are worked out by hand from the criteria rules.
const test = require('node:test');
const { checkTable } = require('../formula-math/sheet.js');

test('COUNTIF criteria: numbers, operators, numeric text, empty cells', () => {
  const cells = { A1: 1, A2: 5, A3: '5', B1: 'abc', B2: 'ABBC', B3: 'abcd', B4: '~x', C1: 1, C2: '#N/A', D1: true };
  checkTable(
    [
      ['=COUNTIF(A1:A4,5)', 2],
      // An ordering matches numbers only: the text 5 is not greater than 4.
      ['=COUNTIF(A1:A4,">4")', 1],
      ['=COUNTIF(A1:A4,"=")', 1],
      ['=COUNTIF(A1:A4,"<>")', 3],
      ['=COUNTIF(A1:A4,"5")', 2],
      ['=COUNTIF(A1:A3,"<=1")', 1],
      ['=COUNTIF(B1:B4,"a*c")', 2],
      ['=COUNTIF(B1:B4,"=abc")', 1],
      ['=COUNTIF(B1:B4,"ab?c")', 1],
      ['=COUNTIF(B1:B4,"~*")', 1],
      ['=COUNTIF(B1:B4,"<>abc")', 3],
      ['=COUNTIF(C1:C2,1)', '#N/A'],
      ['=COUNTIF(C1:C2,"x")', '#N/A'],
      ['=COUNTIF(D1,1)', 1],
      ['=COUNTIF(A1:A3,"#DIV/0!")', '#DIV/0!'],
    ],
    cells
  );
});

test('conditional sums, averages and extremes', () => {
  const cells = {
    A1: 'a', A2: 'b', A3: 'a', A4: 'a',
    B1: 10, B2: 20, B3: true, B4: '5',
    C1: 3, C3: 5, C4: 'x',
    D1: 1, D2: 2, D3: 3,
  };
  checkTable(
    [
      ['=SUMIF(A1:A4,"a",B1:B4)', 16],
      ['=AVERAGEIF(A1:A4,"a",B1:B4)', 7.5],
      ['=SUMIF(D1:D3,">1")', 5],
      ['=SUMIF(A1:A4,"a",D1:D3)', 4],
      ['=AVERAGEIF(A1:A4,"z",B1:B4)', '#DIV/0!'],
      ['=COUNTIFS(A1:A4,"a",D1:D4,">1")', 1],
      ['=COUNTIFS(A1:A4,"a",D1:D3,">1")', '#VALUE!'],
      ['=COUNTIFS(A1:A4)', '#VALUE!'],
      ['=SUMIFS(B1:B4,A1:A4,"a")', 16],
      ['=SUMIFS(B1:B4,A1:A4,"a",D1:D4,">=1")', 11],
      ['=AVERAGEIFS(B1:B4,A1:A4,"a")', 7.5],
      ['=SUMIFS(B1:B3,A1:A4,"a")', '#VALUE!'],
      ['=MINIFS(C1:C3,A1:A3,"<>z")', 3],
      ['=MAXIFS(C1:C4,A1:A4,"a")', 5],
      ['=MAXIFS(C1:C4,A1:A4,"z")', 0],
      ['=MAXIFS(C1:C4,A1:A4)', '#VALUE!'],
      ['=COUNTBLANK(C1:C4)', 1],
      ['=COUNTBLANK(A1:A200001)', '#VALUE!'],
    ],
    cells
  );
});

test('database functions match criteria rows by header', () => {
  const cells = {
    A1: 'Name', B1: 'Qty',
    A2: 'Apple', B2: 3,
    A3: 'app', B3: 4,
    A4: 'Pear', B4: 5,
    A5: 'Apricot', B5: 'n/a',
    D1: 'Name', D2: 'App',
    E1: 'Name', E2: '=App',
    F1: 'Qty', F2: '>3',
    G1: 'Name', G2: 'P*', G3: 'app',
    H1: 'Name', H2: '<>a*',
    I1: 'Colour', I2: 'red',
    J1: ' qty ', J2: 5,
    K1: '', K2: 'x',
    L1: 'Name', L2: 'Ap',
  };
  checkTable(
    [
      ['=DSUM(A1:B5,"Qty",D1:D2)', 7],
      ['=DSUM(A1:B5,2,E1:E2)', 4],
      ['=DCOUNT(A1:B5,"Qty",L1:L2)', 2],
      ['=DCOUNTA(A1:B5,"Qty",L1:L2)', 3],
      ['=DSUM(A1:B5,"Qty",L1:L2)', 7],
      ['=DCOUNT(A1:B5,,F1:F2)', 3],
      ['=DAVERAGE(A1:B5,"Qty",F1:F2)', 4.5],
      ['=DMAX(A1:B5,"Qty",G1:G3)', 5],
      ['=DMIN(A1:B5,"Qty",G1:G3)', 3],
      ['=DPRODUCT(A1:B5,"Qty",G1:G3)', 60],
      ['=DSUM(A1:B5,"Qty",H1:H2)', 5],
      ['=DGET(A1:B5,"Qty",D1:D2)', '#NUM!'],
      ['=DGET(A1:B5,"Qty",J1:J2)', 5],
      ['=DGET(A1:B5,"Qty",E1:E2)', 4],
      ['=DVAR(A1:B5,"Qty",G1:G3)', 1, 1e-15],
      ['=DVARP(A1:B5,"Qty",G1:G3)', 2 / 3, 1e-15],
      ['=DSTDEVP(A1:B5,"Qty",G1:G3)', Math.sqrt(2 / 3), 1e-15],
      ['=DSUM(A1:B5,"Colour",D1:D2)', '#VALUE!'],
      ['=DSUM(A1:B5,"Qty",I1:I2)', '#VALUE!'],
      ['=DSUM(A1:B5,"Qty",K1:K2)', '#VALUE!'],
      ['=DSUM(A1:B5,,D1:D2)', '#VALUE!'],
      ['=DSUM(A1:B5,3,D1:D2)', '#VALUE!'],
      ['=DSUM(A1:B5,"Qty",D2)', '#VALUE!'],
      ['=DSUM(A1:B5,"Qty")', '#VALUE!'],
    ],
    cells
  );
});

test('database conditions: blanks, numbers against text, escaped wildcards', () => {
  const cells = {
    A1: 'K', B1: 'V',
    A2: 10, B2: 1,
    A3: '', B3: 2,
    A4: 'a*b', B4: 4,
    A5: 'axb', B5: 8,
    C1: 'K', C2: '=',
    D1: 'K', D2: '<>',
    E1: 'K', E2: 'a~*b',
    F1: 'K', F2: 10,
    G1: 'K', G2: '>=9',
  };
  checkTable(
    [
      ['=DSUM(A1:B5,"V",C1:C2)', 2],
      ['=DSUM(A1:B5,"V",D1:D2)', 13],
      ['=DSUM(A1:B5,"V",E1:E2)', 4],
      ['=DSUM(A1:B5,"V",F1:F2)', 1],
      // Text values meet an ordering condition as text: "a*b" >= "9".
      ['=DSUM(A1:B5,"V",G1:G2)', 13],
    ],
    cells
  );
});

// Criteria formulas read first, whose ranges hold criteria formulas over as
// many rows (computed inside the outer one's reads), count each on its own.
test('criteria over ranges of other criteria formulas count each formula alone', () => {
  const assert = require('node:assert/strict');
  const { makeBook } = require('../calculation-engine/fixture.js');
  const book = makeBook();
  for (let r = 1; r <= 4; r++) {
    book.set('A' + r, r);
    book.set('B' + r, `=COUNTIF($A$1:$A$4,">"&ROW())`);
  }
  const cases = [
    ['C1', '=COUNTIFS(A1:A4,">1",B1:B4,">0")', 2],
    ['C2', '=SUMIFS(A1:A4,B1:B4,">=1",A1:A4,"<4")', 6],
    ['C3', '=COUNTIF(B1:B4,">"&COUNTIF(A1:A4,">2"))', 1],
    ['C4', '=SUMIF(B1:B4,"<"&COUNTIFS(A1:A4,">0",A1:A4,"<3"),A1:A4)', 7],
    ['C5', '=AVERAGEIFS(A1:A4,B1:B4,"<3",A1:A4,">1")', 3],
  ];
  for (const [address, formula] of cases) book.set(address, formula);
  for (const [address, formula, expected] of cases) assert.equal(book.value(address), expected, formula);
  assert.deepEqual(['B1', 'B2', 'B3', 'B4'].map((address) => book.value(address)), [3, 2, 1, 0]);
});
