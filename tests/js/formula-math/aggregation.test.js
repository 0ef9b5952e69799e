'use strict';
// Expected values are worked out by hand from the definitions.
const test = require('node:test');
const { checkTable } = require('./sheet.js');

test('SUM, AVERAGE, COUNT and COUNTA tell referenced cells from typed values', () => {
  const cells = { A1: '5', B1: 1, B2: '#N/A', B3: 3, C1: '', C2: true };
  checkTable(
    [
      ['=SUM(A1)', 0],
      ['=SUM(A1+0)', 5],
      ['=SUM(A1:A2)', 0],
      ['=MAX(A1)', 5],
      ['=COUNT(A1)', 0],
      ['=COUNTA(A1)', 1],
      ['=SUM(TRUE,2)', 3],
      ['=AVERAGE(TRUE,2)', 2],
      ['=COUNT(TRUE)', 1],
      ['=SUM("1,5")', 1.5],
      ['=SUM("abc")', '#VALUE!'],
      ['=SUM(" ")', '#VALUE!'],
      ['=COUNT("abc"," ",1)', 1],
      ['=SUM(B1:B3)', '#N/A'],
      ['=COUNT(B1:B3)', 2],
      ['=COUNTA(B1:C2)', 4],
      ['=SUM(C2,C2)', 0],
      ['=SUM(1E16,1,-1E16)', 1],
      ['=AVERAGE()', '#DIV/0!'],
      ['=AVG(1,2,6)', 3],
      ['=SUM()', 0],
      ['=SUM(1,,2)', 3],
    ],
    cells
  );
});

test('a range beyond the read limit fails SUM', () => {
  checkTable([['=SUM(A1:A200001)', '#VALUE!']]);
});

test('number-list aggregations read numeric text in ranges and skip logicals', () => {
  const cells = { A1: 4, A2: '6', A3: true, A4: 'x', A5: 1 };
  checkTable(
    [
      ['=MIN(A1:A5)', 1],
      ['=MAX(A1:A5)', 6],
      ['=MIN()', 0],
      ['=PRODUCT(A1:A5)', 24],
      ['=PRODUCT()', 0],
      ['=MEDIAN(A1:A5)', 4],
      ['=MEDIAN(1,2,3,10)', 2.5],
      ['=MEDIAN()', 0],
      ['=SUMSQ(A1:A5)', 53],
      ['=GCD(12,18,30)', 6],
      ['=GCD(12,-4)', '#NUM!'],
      ['=GCD(7.9,14)', 7],
      ['=LCM(4,6)', 12],
      ['=LCM(0,5)', 0],
      ['=LCM()', 0],
      ['=LCM(2^40,3^20)', '#NUM!'],
      ['=MAX(1,"#DIV/0!")', '#DIV/0!'],
    ],
    cells
  );
});

test('products of lists', () => {
  const cells = { A1: 1, A2: 2, A3: 3, A4: 4, B1: 2, C1: 'x', C2: true, C3: '5', C4: 1, D1: '#N/A', F1: 2 };
  checkTable(
    [
      ['=SUMPRODUCT(A1:A4,A1:A4)', 30],
      ['=SUMPRODUCT(A1:A4,C1:C4)', 0 + 2 + 15 + 4],
      ['=SUMPRODUCT(A1:A4,F1:I1)', 2],
      ['=SUMPRODUCT(A1:A4,B1:E1)', '#N/A'],
      ['=SUMPRODUCT(A1:A4,A1:A3)', '#VALUE!'],
      ['=SUMPRODUCT(A1:A4,D1:D4)', '#N/A'],
      ['=SUMPRODUCT()', '#VALUE!'],
      ['=SUMX2MY2(A1:A2,A3:A4)', 1 + 4 - 9 - 16],
      ['=SUMX2PY2(A1:A2,A3:A4)', 1 + 4 + 9 + 16],
      ['=SUMXMY2(A1:A2,A3:A4)', 4 + 4],
      ['=SUMXMY2(A1:A4,C1:C4)', 9],
      ['=SUMXMY2(A1:A2,A1:A3)', '#N/A'],
      ['=SUMXMY2(A1:A2)', '#VALUE!'],
    ],
    cells
  );
});

test('SUBTOTAL codes, hidden rows not skipped', () => {
  const cells = { A1: 1, A2: 2, A3: 4, B1: 'x', B2: '' };
  checkTable(
    [
      ['=SUBTOTAL(9,A1:A3)', 7],
      ['=SUBTOTAL(109,A1:A3)', 7],
      ['=SUBTOTAL(1,A1:A3)', 7 / 3],
      ['=SUBTOTAL(2,A1:B3)', 3],
      ['=SUBTOTAL(3,A1:B3)', 4],
      ['=SUBTOTAL(4,A1:A3)', 4],
      ['=SUBTOTAL(105,A1:A3)', 1],
      ['=SUBTOTAL(1,B1)', '#DIV/0!'],
      ['=SUBTOTAL(7,A1:A3)', '#VALUE!'],
    ],
    cells,
    [1]
  );
});

test('AGGREGATE options skip errors, hidden rows and nested aggregates', () => {
  const cells = {
    A1: 1,
    A2: '#DIV/0!',
    A3: 5,
    A4: { f: '=SUBTOTAL(9,A1:A1)', v: 100 },
    A5: 3,
    A6: 5,
  };
  checkTable(
    [
      ['=AGGREGATE(9,6,A1:A3)', 6],
      ['=AGGREGATE(9,0,A1:A3)', '#DIV/0!'],
      ['=AGGREGATE(14,6,A1:A3)', '#VALUE!'],
      ['=AGGREGATE(14,6,A1:A3,1)', 5],
      ['=AGGREGATE(15,6,A1:A3,2)', 5],
      ['=AGGREGATE(15,6,A1:A3,3)', '#NUM!'],
      ['=AGGREGATE(9,6,A1:A6)', 114],
      ['=AGGREGATE(9,7,A1:A6)', 111],
      ['=AGGREGATE(9,3,A1:A6)', 11],
      ['=AGGREGATE(9,2,A1:A6)', 14],
      ['=AGGREGATE(9,0,A3:A6)', 13],
      ['=AGGREGATE(9,4,A3:A6)', 113],
      ['=AGGREGATE(9,5,A3:A6)', 110],
      ['=AGGREGATE(13,6,A1:A6)', 5],
      ['=AGGREGATE(13,6,A1:A3)', '#N/A'],
      ['=AGGREGATE(12,6,A1:A3,A5)', 3],
      ['=AGGREGATE(12,6,A2)', '#NUM!'],
      ['=AGGREGATE(17,6,A1:A3,2)', 3],
      ['=AGGREGATE(17,6,A1:A3,2.5)', '#NUM!'],
      ['=AGGREGATE(16,6,A1:A3,0.25)', 2],
      ['=AGGREGATE(7,6,A1:A3,A5)', 2],
      ['=AGGREGATE(11,6,A1:A3)', 4],
      ['=AGGREGATE(20,6,A1)', '#VALUE!'],
      ['=AGGREGATE(1.5,6,A1)', '#VALUE!'],
      ['=AGGREGATE(1,8,A1)', '#VALUE!'],
      ['=AGGREGATE(1,6)', '#VALUE!'],
    ],
    cells,
    [4]
  );
});
