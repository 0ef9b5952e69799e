'use strict';
// Expected values come from the closed-form least-squares formulas worked by
// hand: slope Sxy/Sxx, intercept ym - slope*xm, residual sums of squares.
const test = require('node:test');
const { checkTable } = require('../formula-math/sheet.js');

const TOL = 1e-12;
const cells = {
  B1: 2, B2: 4, B3: 6,
  C1: 1, C2: 2, C3: 3,
  D1: 1, D2: 3, D3: 2,
  E1: 1, E2: 'a', E3: 3,
  F1: 2, F2: 5, F3: 6,
  G1: 1, G2: 2, G3: 3, H1: 1, H2: 2, H3: 3,
  I1: 4, I2: 5,
  J1: 2, K1: 4, L1: 6, J2: 1, K2: 2, L2: 3,
  M1: 1, M2: '#N/A', M3: 3,
};

test('two-variable regression on exact and noisy data', () => {
  const sey = Math.sqrt(1.5);
  checkTable(
    [
      ['=SLOPE(B1:B3,C1:C3)', 2, TOL],
      ['=INTERCEPT(B1:B3,C1:C3)', 0, TOL],
      ['=CORREL(B1:B3,C1:C3)', 1, TOL],
      ['=RSQ(D1:D3,C1:C3)', 0.25, TOL],
      ['=COVARIANCE.P(B1:B3,C1:C3)', 4 / 3, TOL],
      ['=COVAR(B1:B3,C1:C3)', 4 / 3, TOL],
      ['=COVARIANCE.S(B1:B3,C1:C3)', 2, TOL],
      ['=STEYX(B1:B3,C1:C3)', 0],
      ['=SLOPE(D1:D3,C1:C3)', 0.5, TOL],
      ['=INTERCEPT(D1:D3,C1:C3)', 1, TOL],
      ['=PEARSON(D1:D3,C1:C3)', 0.5, TOL],
      ['=STEYX(D1:D3,C1:C3)', sey, TOL],
      ['=STEYX(B1:B2,C1:C2)', '#DIV/0!'],
      ['=SLOPE(F1:F3,E1:E3)', 2, TOL],
      ['=SLOPE(B1:B3,C1:C2)', '#N/A'],
      ['=SLOPE(B1:B3,M1:M3)', '#N/A'],
      ['=CORREL(B1:B3,I1:I2)', '#N/A'],
      ['=CORREL(E2,E2)', '#DIV/0!'],
      ['=PEARSON(E2,E2)', '#N/A'],
      ['=CORREL(G1:G3,B1)', '#N/A'],
      ['=CORREL(H1:H3,H1:H3)', 1, TOL],
      ['=FORECAST(4,B1:B3,C1:C3)', 8, TOL],
      ['=FORECAST.LINEAR(4,D1:D3,C1:C3)', 3, TOL],
      ['=FORECAST(4,B1,C1)', '#N/A'],
      ['=FORECAST(4,B1:B3)', '#VALUE!'],
      ['=SLOPE(1E300*C1:C3,C1:C3)', 1e300, TOL],
    ],
    cells
  );
});

test('LINEST coefficients and statistics', () => {
  const sey = Math.sqrt(1.5);
  checkTable(
    [
      ['=LINEST(C1:C3,C1:C3)', [[1, 0]], TOL],
      ['=LINEST(C1:C3,C1:C3,TRUE,TRUE)', [[1, 0], [0, 0], [1, 0], ['#NUM!', 1], [2, 0]], TOL],
      [
        '=LINEST(D1:D3,C1:C3,TRUE,TRUE)',
        [[0.5, 1], [sey / Math.sqrt(2), sey * Math.sqrt(1 / 3 + 4 / 2)], [0.25, sey], [1 / 3, 1], [0.5, 1.5]],
        TOL,
      ],
      [
        '=LINEST(D1:D3,G1:H3,TRUE,TRUE)',
        [
          [0, 0.5, 1],
          [0, sey / Math.sqrt(2), sey * Math.sqrt(1 / 3 + 4 / 2)],
          [0.25, sey, '#N/A'],
          [1 / 3, 1, '#N/A'],
          [0.5, 1.5, '#N/A'],
        ],
        TOL,
      ],
      ['=LINEST(B1:B3,C1:C3,FALSE)', [[2, 0]], TOL],
      ['=LINEST(B1:B3,C1:C3,FALSE,TRUE)', [[2, 0], [0, '#N/A'], [1, 0], ['#NUM!', 2], [56, 0]], TOL],
      ['=LINEST(B1:B3)', [[2, 0]], TOL],
      ['=LINEST(B1)', '#N/A'],
      ['=LINEST(G1:H3)', '#N/A'],
      ['=LINEST(B1:B3,C1:C2)', '#N/A'],
      ['=LINEST(B1:B3,M1:M3)', '#N/A'],
      ['=LINEST(F1:F3,E1:E3)', [[2, 0]], TOL],
      ['=LINEST(B1:B2,E2:E3)', '#N/A'],
    ],
    cells
  );
});

test('TREND shapes: known_y shape, new_x shape, rows of predictors', () => {
  checkTable(
    [
      ['=TREND(B1:B3,C1:C3)', [[2], [4], [6]], TOL],
      ['=TREND(B1:B3)', [[2], [4], [6]], TOL],
      ['=TREND(B1:B3,C1:C3,I1:I2)', [[8], [10]], TOL],
      ['=TREND(B1:B3,C1:C3,I1:K1)', [[8, 4, 8]], TOL],
      ['=TREND(J1:L1,J2:L2)', [[2, 4, 6]], TOL],
      ['=TREND(J1:L1,J2:L2,4)', [[8]], TOL],
      ['=TREND(D1:D3,G1:H3,G1:H1)', [[1.5]], TOL],
      ['=TREND(D1:D3,G1:H3,G1:G2)', '#N/A'],
      ['=TREND(F1:F3,E1:E3)', [[2], ['#VALUE!'], [6]], TOL],
      ['=TREND(B1:B3,C1:C3,M1:M3)', '#N/A'],
      ['=TREND(B1:B3,C1:C3,A1:A200001)', '#VALUE!'],
    ],
    cells
  );
});
