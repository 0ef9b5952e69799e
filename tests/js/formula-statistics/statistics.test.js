'use strict';
// Expected values are worked out by hand from the textbook definitions.
const test = require('node:test');
const { checkTable } = require('../formula-math/sheet.js');

const TOL = 1e-12;
const cells = {
  A1: 1, A2: 2, A3: 3, A4: 4,
  B1: 1, B2: 5, C1: 1, C2: 3, C3: 3, C4: 5,
  D1: 3, D2: 'x', D3: 1, D4: '#N/A', D5: true, D6: 3,
};
for (let i = 1; i <= 10; i++) cells['N' + i] = i;

test('order statistics, ranks and mode', () => {
  checkTable(
    [
      ['=LARGE(A1:A4,2)', 3],
      ['=SMALL(A1:A4,)', 1],
      ['=SMALL(A1:A4)', '#VALUE!'],
      ['=SMALL(A1:A4,5)', '#NUM!'],
      ['=LARGE(D1:D4,1)', 3],
      ['=RANK.EQ(4,B1:B2)', 2],
      ['=RANK.AVG(4,B1:B2)', '#N/A'],
      ['=RANK.EQ(3,C1:C4,1)', 2],
      ['=RANK.AVG(3,C1:C4)', 2.5],
      ['=RANK.EQ(3,D5)', '#N/A'],
      ['=MODE.SNGL(2,1,1,2)', 2],
      ['=MODE.SNGL(1,2,3)', '#N/A'],
      ['=MODE.SNGL()', '#N/A'],
    ],
    cells
  );
});

test('dispersion and shape', () => {
  const g = 180 / (50 * Math.sqrt(50));
  checkTable(
    [
      ['=VAR.S(A1:A4)', 5 / 3, TOL],
      ['=VAR.P(A1:A4)', 1.25, TOL],
      ['=STDEV.S(A1:A4)', Math.sqrt(5 / 3), TOL],
      ['=STDEV.P(A1:A4)', Math.sqrt(1.25), TOL],
      ['=AVEDEV(A1:A4)', 1, TOL],
      ['=DEVSQ(A1:A4)', 5, TOL],
      ['=VAR.S(5)', '#DIV/0!'],
      ['=VAR.P(5)', 0],
      ['=DEVSQ()', '#DIV/0!'],
      ['=VAR.P(1E308,-1E308)', '#NUM!'],
      ['=STDEV.P(1E300,3E300)', 1e300, TOL],
      ['=VAR.P(1E300,3E300)', '#NUM!'],
      ['=VAR.S(1E9+1,1E9+2,1E9+3)', 1, TOL],
      ['=GEOMEAN(2,8)', 4, TOL],
      ['=GEOMEAN(0,1)', '#NUM!'],
      ['=HARMEAN(1,2,4)', 3 / 1.75, TOL],
      ['=HARMEAN()', '#NUM!'],
      ['=SKEW(1,2,3,10)', ((4 * Math.sqrt(3)) / 2) * g, TOL],
      ['=SKEW.P(1,2,3,10)', 2 * g, TOL],
      ['=KURT(1,2,3,10)', 3.228, TOL],
      ['=SKEW(1,2)', '#DIV/0!'],
      ['=KURT(1,2,3)', '#DIV/0!'],
      ['=SKEW(2,2,2)', '#DIV/0!'],
      ['=SKEW()', '#VALUE!'],
      ['=STANDARDIZE(5,3,2)', 1],
      ['=STANDARDIZE(1,0,0)', '#NUM!'],
      ['=TRIMMEAN(N1:N10,0.2)', 5.5],
      ['=TRIMMEAN(N1:N10,1.5)', '#NUM!'],
      ['=TRIMMEAN(D1:D4,0)', '#N/A'],
    ],
    cells
  );
});

test('percentiles, quartiles and percent ranks', () => {
  checkTable(
    [
      ['=PERCENTILE.INC(A1:A4,0.5)', 2.5],
      ['=PERCENTILE.INC(A1:A4,1.5)', '#NUM!'],
      ['=PERCENTILE.INC(5,0.3)', 5],
      ['=PERCENTILE.EXC(A1:A4,0.1)', '#NUM!'],
      ['=PERCENTILE.EXC(A1:A4,0.4)', 2],
      ['=QUARTILE.INC(A1:A4,1)', 1.75],
      ['=QUARTILE.INC(A1:A4,5)', '#NUM!'],
      ['=QUARTILE.INC(A1:A4,1.5)', '#NUM!'],
      ['=QUARTILE.EXC(A1:A4,1)', 1.25],
      ['=QUARTILE.EXC(A1:A4,0)', '#NUM!'],
      ['=PERCENTRANK.INC(A1:A4,2)', 0.333],
      ['=PERCENTRANK.INC(A1:A4,0)', '#N/A'],
      ['=PERCENTRANK.INC(A1:A4,2.5)', 0.5],
      ['=PERCENTRANK.INC(A1:A4,2,1)', 0.3],
      ['=PERCENTRANK.INC(A1:A4,2,0)', '#NUM!'],
      ['=PERCENTRANK.INC(C1:C4,3)', 0.333],
      ['=PERCENTRANK.EXC(A1:A4,2)', 0.4],
      ['=PERCENTRANK.INC(D1:D4,2)', '#N/A'],
      ['=PERCENTRANK.INC(A1:A4)', '#VALUE!'],
    ],
    cells
  );
});

test('FREQUENCY counts into unsorted bins plus an overflow element', () => {
  const bins = { A1: 1, A2: 2, A3: 3, A4: 4, A5: 5, B1: 3, B2: 1, C1: 2, C2: 2 };
  checkTable(
    [
      ['=FREQUENCY(A1:A5,B1:B2)', [[2], [1], [2]]],
      ['=FREQUENCY(A1:A5,C1:C2)', [[2], [0], [3]]],
      ['=FREQUENCY(A1:A5,D1:D2)', [[5]]],
      ['=FREQUENCY(A1:A5,D1)', [[0], [5]]],
      ['=FREQUENCY(A1:A5)', '#VALUE!'],
    ],
    bins
  );
});
