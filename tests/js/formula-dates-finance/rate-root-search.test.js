'use strict';
// RATE, IRR and XIRR find a root that Newton's method from the guess misses.
// The expected roots are solved by hand (x = 1/(1+r) makes the three-flow
// cases a quadratic: 10x² + 10x - 100 = 0 gives r = 2/(√41 - 1) - 1); other
// spreadsheet programs give about 0.13913 for RATE(39,35,-250).
const test = require('node:test');
const { sheetContext, checkTable } = require('./sheet-context.js');

const QUADRATIC_ROOT = 2 / (Math.sqrt(41) - 1) - 1; // -0.6298...

const cells = {
  A1: -1000, A2: 100, A3: 100,
  B1: -1, B2: 1000,
  C1: -100, C2: 300, C3: -250,
  D1: 45292, D2: 45657, D3: 46022, // 365 days apart, so XIRR's exponents are 1 and 2
  E1: -10, E2: 1, E3: 1, E4: 1, E5: 100,
};

test('a bracketing search finds the root when Newton from the guess does not', () => {
  checkTable([
    ['=RATE(39,35,-250)', 0.13913, 1e-4],
    ['=RATE(39,35,-250,0,0,-5)', 0.13913, 1e-4],
    ['=RATE(2,0,-1,1000)', Math.sqrt(1000) - 1, 1e-12],
    ['=IRR(A1:A3)', QUADRATIC_ROOT, 1e-12],
    ['=IRR(B1:B2)', 999, 1e-12],
    ['=IRR(E1:E5,5)', 0.8263262788286607, 1e-12],
  ], sheetContext(cells));
});

test('XIRR falls back to the bracketing search as well', () => {
  checkTable([
    ['=XIRR(A1:A3,D1:D3)', QUADRATIC_ROOT, 1e-12],
    ['=XIRR(B1:B2,D1:D2)', 999, 1e-12],
  ], sheetContext(cells));
});

test('no root still gives #NUM!; a converging Newton search keeps its result', () => {
  checkTable([
    ['=RATE(12,100,1000)', '#NUM!'],
    ['=IRR(C1:C3)', '#NUM!'],
    ['=RATE(12,-100,1000)', 0.029228540769133653, 1e-15],
    ['=IRR(A1:A3,-0.5)', QUADRATIC_ROOT, 1e-12],
    ['=IRR(E1:E5)', 0.8263262788286607, 1e-15],
  ], sheetContext(cells));
});
