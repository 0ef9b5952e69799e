'use strict';
// Expected values are worked out by hand from the definitions.
const test = require('node:test');
const { checkTable } = require('./sheet.js');

test('rounding on the decimal digits as written, binary residue mended', () => {
  checkTable([
    ['=ROUND(1.005,2)', 1.01],
    ['=ROUND(2.5,0)', 3],
    ['=ROUND(-2.5,0)', -3],
    ['=ROUND(1234.5,-2)', 1200],
    ['=ROUND(1.5,0.9)', 2],
    ['=ROUNDUP(-1.21,1)', -1.3],
    ['=ROUNDDOWN(1.29,1)', 1.2],
    ['=ROUNDUP(0.07,2)', 0.07],
    ['=ROUNDUP(1.1,2)', 1.1],
    ['=ROUNDDOWN(0.29,2)', 0.29],
    ['=TRUNC(4.35,2)', 4.35],
    ['=TRUNC(-4.35,1)', -4.3],
    ['=TRUNC(1234,-2)', 1200],
    ['=ROUNDUP(1201,-2)', 1300],
    ['=ROUNDUP(5,-400)', '#NUM!'],
    ['=ROUNDDOWN(5,-400)', 0],
    ['=INT(-1.5)', -2],
    ['=EVEN(-1.5)', -2],
    ['=EVEN(3)', 4],
    ['=EVEN(0)', 0],
    ['=ODD(0)', 1],
    ['=ODD(2)', 3],
    ['=ODD(-1.2)', -3],
  ]);
});

test('multiples: CEILING, FLOOR and MROUND clean their quotients', () => {
  checkTable([
    ['=MROUND(-5,-2)', -4],
    ['=MROUND(5,-2)', '#NUM!'],
    ['=MROUND(0,-2)', '#NUM!'],
    ['=MROUND(7,0)', 0],
    ['=MROUND(0.15,0.1)', 0.2],
    ['=MROUND(0.3,0.1)', 0.3],
    ['=CEILING(-2.5,2)', -2],
    ['=CEILING.MATH(-2.5,2,1)', -4],
    ['=FLOOR(-2.5,2)', -4],
    ['=FLOOR.MATH(-2.5,2,1)', -2],
    ['=CEILING(2.5,0)', 0],
    ['=CEILING(2.5)', 3],
    ['=CEILING(4.2,-2)', 6],
    ['=FLOOR(0.3,0.1)', 0.3],
    ['=CEILING(0.07,0.01)', 0.07],
    ['=QUOTIENT(-7,2)', -3],
    ['=QUOTIENT(1,0)', '#DIV/0!'],
    ['=MOD(-3,2)', 1],
    ['=MOD(3,-2)', -1],
    ['=MOD(3,0)', '#DIV/0!'],
    ['=ABS(-3)', 3],
    ['=SIGN(-0.1)', -1],
    ['=SIGN(0)', 0],
  ]);
});

test('powers, logarithms and trigonometry', () => {
  checkTable([
    ['=SQRT(16)', 4],
    ['=SQRT(-1)', '#NUM!'],
    ['=POWER(2,10)', 1024],
    ['=POWER(0,-1)', '#NUM!'],
    ['=POWER(-8,1/3)', '#NUM!'],
    ['=LN(0)', '#NUM!'],
    ['=LOG(8,2)', 3, 1e-15],
    ['=LOG(100)', 2],
    ['=LOG(5,1)', '#NUM!'],
    ['=LOG10(1000)', 3],
    ['=PI(1,2)', '#VALUE!'],
    ['=ASIN(2)', '#NUM!'],
    ['=DEGREES(PI())', 180],
    ['=RADIANS(180)', Math.PI],
    ['=ACOT(0)', Math.PI / 2],
    ['=ACOT(-1)', (3 * Math.PI) / 4, 1e-15],
    ['=COT(0)', '#DIV/0!'],
    ['=CSCH(0)', '#DIV/0!'],
    ['=SEC(0)', 1],
    ['=SEC(2^27)', '#NUM!'],
    ['=COTH(2^27)', '#NUM!'],
    ['=ACOTH(1)', '#NUM!'],
    ['=ACOTH(3)', 0.5 * Math.log(2), 1e-15],
    ['=ACOSH(0.5)', '#NUM!'],
    ['=ATANH(1)', '#NUM!'],
    ['=ATAN2(0,0)', '#DIV/0!'],
    ['=ATAN2(-1,0)', Math.PI],
    ['=ATAN2(-1,-0)', Math.PI],
    ['=ATAN2(1,1)', Math.PI / 4],
    ['=ATAN2(1)', '#VALUE!'],
    ['=SQRTPI(1)', Math.sqrt(Math.PI)],
    ['=SQRTPI(-1)', '#NUM!'],
    ['=SINH()', '#VALUE!'],
  ]);
});

test('element-wise functions return arrays for ranges', () => {
  const cells = { A1: 0, A2: 'x', B1: 1, B2: 2 };
  checkTable(
    [
      ['=COT(A1:A2)', [['#DIV/0!'], ['#VALUE!']]],
      ['=DELTA(B1:B2,2)', [[0], [1]]],
      ['=GESTEP(B1:B2,A1:A1)', [[1], [1]]],
      ['=ATAN2(B1:B2,0)', [[0], [0]]],
      ['=DELTA(3)', 0],
      ['=DELTA(0)', 1],
      ['=DELTA(,1)', '#VALUE!'],
      ['=GESTEP(-1)', 0],
    ],
    cells
  );
});

test('combinatorics', () => {
  checkTable([
    ['=FACT(5)', 120],
    ['=FACT(0)', 1],
    ['=FACT(5.9)', 120],
    ['=FACT(170)', 7.257415615307994e306, 1e-13],
    ['=FACT(171)', '#NUM!'],
    ['=FACT(-1)', '#NUM!'],
    ['=FACTDOUBLE(7)', 105],
    ['=FACTDOUBLE(8)', 384],
    ['=FACTDOUBLE(301)', '#NUM!'],
    ['=COMBIN(5,2)', 10],
    ['=COMBIN(49,6)', 13983816],
    ['=COMBIN(5,6)', '#NUM!'],
    ['=COMBINA(0,0)', 1],
    ['=COMBINA(4,3)', 20],
    ['=COMBINA(0,2)', '#NUM!'],
    ['=PERMUT(5,2)', 20],
    ['=PERMUT(2,3)', '#NUM!'],
    // Huge arguments end at the overflow instead of looping k times.
    ['=COMBIN(1E12,5E11)', '#NUM!'],
    ['=COMBIN(1E15,1E15-1)', 1e15],
    ['=COMBIN(1029,514)', 1.429820686498903e308, 1e-9],
    ['=COMBIN(1030,515)', '#NUM!'],
    ['=COMBINA(1E12,5E11)', '#NUM!'],
    ['=PERMUT(1E15,1E12)', '#NUM!'],
    ['=PERMUT(171,171)', '#NUM!'],
    ['=PERMUT(170,170)', 7.257415615307994e306, 1e-13],
    ['=PERMUTATIONA(3,2)', 9],
    ['=PERMUTATIONA(3,5)', 243],
    ['=PERMUTATIONA(-1,2)', '#NUM!'],
  ]);
});

test('CONVERT resolves prefixes, groups and temperatures', () => {
  checkTable([
    ['=CONVERT(100,"C","F")', 212],
    ['=CONVERT(212,"F","K")', 373.15],
    ['=CONVERT(0,"Reau","cel")', 0],
    ['=CONVERT(1,"km","mi")', 1000 / 1609.344, 1e-14],
    ['=CONVERT(1,"Kibyte","bit")', 8192],
    ['=CONVERT(1,"kbyte","bit")', 8000],
    ['=CONVERT(1,"ms","s")', '#N/A'],
    ['=CONVERT(1,"C","m")', '#N/A'],
    ['=CONVERT(1,"m","sec")', '#N/A'],
    ['=CONVERT(1,"cm3","mL")', 1],
    ['=CONVERT(1,"km2","m2")', 1e6],
    ['=CONVERT(1,"mi","m")', 1609.344],
    ['=CONVERT(2,"hr","mn")', 120],
    ['=CONVERT(1,"dam","m")', 10],
    ['=CONVERT(1,"kmin","s")', '#N/A'],
    ['=CONVERT(1,"KM","m")', '#N/A'],
    ['=CONVERT("2","lbm","kg")', 0.90718474],
    ['=CONVERT(1,TRUE,"m")', '#VALUE!'],
    ['=CONVERT(1,"m")', '#VALUE!'],
  ]);
});

// The factors follow the unit definitions; other spreadsheet programs give
// the values in the second column.
test('CONVERT factors of the are, the short ton and the torr', () => {
  checkTable([
    ['=CONVERT(1,"ar","m2")', 100],
    ['=CONVERT(1,"ha","ar")', 100],
    ['=CONVERT(1,"uk_acre","ar")', 40.468564224],
    ['=CONVERT(1,"ton","lbm")', 2000],
    ['=CONVERT(1,"ton","kg")', 907.18474],
    ['=CONVERT(1,"uk_ton","ton")', 1.12],
    ['=CONVERT(1,"ton","stone")', 2000 / 14, 1e-14],
    ['=CONVERT(760,"Torr","atm")', 1],
    ['=CONVERT(1,"Torr","Pa")', 101325 / 760, 1e-14],
    ['=CONVERT(1,"mmHg","Pa")', 133.322387415],
  ]);
});
