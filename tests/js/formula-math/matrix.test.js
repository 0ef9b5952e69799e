'use strict';
// Expected values are worked out by hand from the definitions.
const test = require('node:test');
const { checkTable } = require('./sheet.js');

const cells = {
  A1: 1, B1: 2, A2: 3, B2: 4,
  C1: 5, C2: 6,
  D1: 2, E1: 4, D2: 1, E2: 2,
  F1: 1, G1: '', F2: 3, G2: 4,
  H1: 1, I1: '#N/A', H2: 'x', I2: 4,
};

test('MMULT multiplies strictly numeric matrices', () => {
  checkTable(
    [
      ['=MMULT(A1:B2,C1:C2)', [[17], [39]]],
      ['=MMULT(C1:C2,A1:B2)', '#VALUE!'],
      ['=MMULT(F1:G2,C1:C2)', '#VALUE!'],
      ['=MMULT(H1:I2,C1:C2)', '#N/A'],
      ['=MMULT(A1:B2,MUNIT(2))', [[1, 2], [3, 4]]],
      ['=MMULT(A1:B2)', '#VALUE!'],
      ['=MMULT(A1:A201,B1:GS1)', '#VALUE!'],
    ],
    cells
  );
});

test('MDETERM and MINVERSE, singular and oversized matrices', () => {
  checkTable(
    [
      ['=MDETERM(A1:B2)', -2, 1e-15],
      ['=MDETERM(MUNIT(3)*2)', 8],
      ['=MDETERM(D1:E2)', 0],
      ['=MDETERM(C1)', 5],
      ['=MDETERM(A1:C2)', '#VALUE!'],
      ['=MINVERSE(A1:B2)', [[-2, 1], [1.5, -0.5]], 1e-15],
      ['=MINVERSE(D1:E2)', '#NUM!'],
      ['=MINVERSE(A1:C2)', '#VALUE!'],
      ['=MINVERSE(MUNIT(201))', '#NUM!'],
      ['=MDETERM(A1:GT201)', '#VALUE!'],
    ],
    cells
  );
});

test('MUNIT bounds', () => {
  checkTable([
    ['=MUNIT(2)', [[1, 0], [0, 1]]],
    ['=MUNIT(0)', '#VALUE!'],
    ['=MUNIT(1.5)', '#VALUE!'],
    ['=MUNIT(201)', '#NUM!'],
    ['=MDETERM(MUNIT(200))', 1],
  ]);
});
