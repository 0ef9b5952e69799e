'use strict';
// Other spreadsheet programs hold a number at 15 significant digits before
// they round it, and round a negative number to a negative significance
// away from zero (CEILING) or toward it (FLOOR); the second column holds
// their results for the same formulas.
const test = require('node:test');
const { checkTable } = require('./sheet.js');

test('the rounding functions take their number at 15 significant digits first', () => {
  checkTable([
    ['=ROUNDDOWN(8.94-8,2)', 0.94],
    ['=TRUNC(8.94-8,2)', 0.94],
    ['=ROUNDUP(0.1*3,1)', 0.3],
    ['=ROUNDDOWN(0.3/0.1,0)', 3],
    ['=INT(0.3/0.1)', 3],
    ['=INT(0.1*3*-10)', -3],
    ['=ROUND(A1,2)', 1.01],
    ['=MROUND(A2,0.02)', 1.68],
    ['=CEILING(0.1*3,0.1)', 0.3],
    ['=FLOOR.MATH(8.94-8,0.01)', 0.94],
    ['=CEILING.MATH(-(8.94-8),0.01,1)', -0.94],
    // numbers with no residue round as before
    ['=ROUND(2.5,0)', 3],
    ['=ROUNDDOWN(0.9399,2)', 0.93],
    ['=ROUNDUP(0.9301,2)', 0.94],
    ['=INT(-0.5)', -1],
    ['=TRUNC(-8.94,1)', -8.9],
  ], { A1: 1.0049999999999997, A2: 1.6699999999999964 });
});

test('CEILING and FLOOR of a negative number to a negative significance', () => {
  checkTable([
    ['=CEILING(-11,-2)', -12],
    ['=FLOOR(-11,-2)', -10],
    ['=CEILING(-2.5,-2)', -4],
    ['=FLOOR(-2.5,-2)', -2],
    ['=CEILING(-11,-2,0)', -12],
    ['=CEILING(-12,-2)', -12],
    // other sign pairs and the .MATH forms keep the significance's magnitude
    ['=CEILING(-11,2)', -10],
    ['=FLOOR(-11,2)', -12],
    ['=CEILING(11,2)', 12],
    ['=FLOOR(11,2)', 10],
    ['=CEILING(4.2,-2)', 6],
    ['=CEILING.MATH(-11,-2)', -10],
    ['=FLOOR.MATH(-11,-2)', -12],
    ['=CEILING.MATH(-11,-2,1)', -12],
  ]);
});
