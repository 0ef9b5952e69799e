'use strict';
// How many arguments each library function takes. A call with fewer than a
// function needs or more than it takes gives #VALUE!, as in other spreadsheet
// programs; an empty slot still takes the argument's default. An argument is
// needed when every other program needs it; lists may be empty where an empty
// list has a result (SUM() is 0).
const test = require('node:test');
const assert = require('node:assert/strict');
const { evaluate } = require('../helpers/fake-formula-context.js');

const I = Infinity;
// [fewest, most, names]
const SIGNATURES = [
  // no arguments
  [0, 0, 'PI NA TODAY NOW TRUE FALSE'],
  // one value
  [1, 1, 'ABS ACOS ACOSH ACOT ACOTH ASIN ASINH ATAN ATANH COS COSH COT COTH CSC CSCH SEC SECH SIN SINH TAN TANH'],
  [1, 1, 'SQRT SQRTPI EXP LN LOG10 DEGREES RADIANS INT EVEN ODD SIGN FACT FACTDOUBLE'],
  [1, 1, 'MDETERM MINVERSE MUNIT TRANSPOSE ROWS COLUMNS COUNTBLANK'],
  [1, 1, 'LEN T TRIM UPPER LOWER PROPER CLEAN CHAR CODE UNICHAR UNICODE VALUE NOT'],
  [1, 1, 'ISERROR ISERR ISNA ISNUMBER ISTEXT ISNONTEXT ISLOGICAL ISEVEN ISODD N TYPE ISOMITTED'],
  [1, 1, 'ISBLANK ISFORMULA FORMULATEXT ISREF ERROR.TYPE'],
  [1, 1, 'YEAR MONTH DAY HOUR MINUTE SECOND ISOWEEKNUM NORM.S.INV PHI GAUSS'],
  // one needed, more optional
  [1, 2, 'LOG ROUND ROUNDUP ROUNDDOWN TRUNC LEFT RIGHT DELTA GESTEP WEEKDAY WEEKNUM IRR INDIRECT'],
  [1, 3, 'CEILING CEILING.MATH FLOOR FLOOR.MATH NUMBERVALUE INDEX UNIQUE TOCOL TOROW'],
  [1, 4, 'SORT SEQUENCE LINEST TREND'],
  [0, 1, 'ROW COLUMN'],
  [0, 5, 'RANDARRAY'],
  // fixed pairs and triples
  [2, 2, 'ATAN2 POWER MROUND QUOTIENT MOD COMBIN COMBINA PERMUT PERMUTATIONA MMULT SUMX2MY2 SUMX2PY2 SUMXMY2'],
  [2, 2, 'IFERROR IFNA EXACT REPT TEXT DAYS EDATE EOMONTH EFFECT NOMINAL COUNTIF LARGE SMALL TRIMMEAN'],
  [2, 2, 'PERCENTILE.INC PERCENTILE.EXC QUARTILE.INC QUARTILE.EXC CORREL PEARSON RSQ SLOPE INTERCEPT'],
  [2, 2, 'COVAR COVARIANCE.P COVARIANCE.S STEYX FREQUENCY RANDBETWEEN BYROW BYCOL'],
  [2, 2, 'NORM.S.DIST T.DIST.RT T.DIST.2T T.INV T.INV.2T CHISQ.DIST.RT CHISQ.INV CHISQ.INV.RT'],
  [3, 3, 'CONVERT DATE TIME XNPV RRI SLN STANDARDIZE FORECAST FORECAST.LINEAR REDUCE SCAN MAKEARRAY'],
  [3, 3, 'DAVERAGE DCOUNT DCOUNTA DGET DMAX DMIN DPRODUCT DSTDEV DSTDEVP DSUM DVAR DVARP'],
  [3, 3, 'NORM.INV LOGNORM.INV T.DIST CHISQ.DIST F.DIST.RT F.INV F.INV.RT GAMMA.INV BINOM.INV POISSON.DIST EXPON.DIST'],
  [4, 4, 'REPLACE SYD NORM.DIST LOGNORM.DIST F.DIST GAMMA.DIST BINOM.DIST NEGBINOM.DIST WEIBULL.DIST'],
  [5, 5, 'HYPGEOM.DIST'],
  [6, 6, 'CUMIPMT CUMPRINC'],
  // several needed, more optional
  [2, 3, 'MID FIND SEARCH DAYS360 YEARFRAC NETWORKDAYS WORKDAY XIRR SUMIF AVERAGEIF RANK.EQ RANK.AVG'],
  [2, 3, 'PERCENTRANK.INC PERCENTRANK.EXC MATCH LOOKUP IF FILTER TAKE DROP WRAPROWS WRAPCOLS REGEXTEST'],
  [2, 4, 'NETWORKDAYS.INTL WORKDAY.INTL XMATCH EXPAND REGEXEXTRACT'],
  [2, 5, 'ADDRESS'],
  [2, 6, 'TEXTBEFORE TEXTAFTER TEXTSPLIT'],
  [3, 4, 'SUBSTITUTE VLOOKUP HLOOKUP'],
  [3, 5, 'PMT FV PV NPER OFFSET REGEXREPLACE BETA.INV'],
  [3, 6, 'RATE XLOOKUP'],
  [4, 5, 'DDB'],
  [4, 6, 'IPMT PPMT BETA.DIST'],
  // lists
  [0, I, 'SUM AVERAGE AVG COUNT COUNTA MIN MAX PRODUCT MEDIAN SUMSQ GCD LCM AND OR XOR CONCAT CONCATENATE'],
  [0, I, 'VAR.S VAR.P STDEV.S STDEV.P AVEDEV DEVSQ GEOMEAN HARMEAN MODE.SNGL'],
  [1, I, 'SKEW SKEW.P KURT SUMPRODUCT HSTACK VSTACK LAMBDA'],
  [2, I, 'NPV SUBTOTAL CHOOSE IFS COUNTIFS SORTBY CHOOSECOLS CHOOSEROWS MAP'],
  [3, I, 'TEXTJOIN SWITCH SUMIFS AVERAGEIFS MAXIFS MINIFS AGGREGATE LET'],
];

function signatures() {
  const map = new Map();
  for (const [fewest, most, names] of SIGNATURES) for (const name of names.split(' ')) map.set(name, [fewest, most]);
  return map;
}

const call = (name, count) => `=${name}(${new Array(count).fill('1').join(',')})`;

test('every library function declares the argument counts of its signature', () => {
  const table = globalThis.VemraFormulaEngineParts.Parser.prototype.functions;
  const expected = signatures();
  assert.deepEqual([...table.keys()].sort(), [...expected.keys()].sort());
  for (const [name, descriptor] of table) {
    assert.deepEqual([descriptor.minArgs, descriptor.maxArgs], expected.get(name), name);
  }
});

test('a call with one argument too few or too many gives #VALUE!', () => {
  for (const [name, [fewest, most]] of signatures()) {
    if (fewest > 0) assert.equal(evaluate(call(name, fewest - 1)), '#VALUE!', call(name, fewest - 1));
    if (most !== I) assert.equal(evaluate(call(name, most + 1)), '#VALUE!', call(name, most + 1));
  }
});

// Other programs give the results in the second column.
test('missing and surplus arguments against empty slots', () => {
  const cells = { A1: -2, A2: 5, B1: 'x', B2: 'y' };
  const cases = [
    ['=ABS()', '#VALUE!'],
    ['=ABS(A1,0)', '#VALUE!'],
    ['=ABS(A1)', 2],
    ['=ROUND(2.5)', 3],
    ['=ROUND(2.5,)', 3],
    ['=ROUND(,1)', 0],
    ['=ROUND(2.5,0,1)', '#VALUE!'],
    ['=LEFT("abc")', 'a'],
    ['=MID("abc",2)', ''],
    ['=REPLACE("abc",2,1)', '#VALUE!'],
    ['=REPLACE("abc",2,1,)', 'ac'],
    ['=VLOOKUP(-2,A1:B2)', '#VALUE!'],
    ['=VLOOKUP(-2,A1:B2,2)', 'x'],
    ['=COUNTIF(A1:A2)', '#VALUE!'],
    ['=IF(TRUE)', '#VALUE!'],
    ['=PI(1)', '#VALUE!'],
    ['=TODAY(1)', '#VALUE!'],
    ['=DATE(2024,1)', '#VALUE!'],
    ['=PMT(0,12)', '#VALUE!'],
    ['=PMT(0,12,1200)', -100],
    ['=SUM()', 0],
    ['=CONCAT()', ''],
    ['=MAX(A1:A2,7,1)', 7],
  ];
  for (const [formula, expected] of cases) assert.deepEqual(evaluate(formula, cells), expected, formula);
});

// Calls of every length up to eight arguments, each slot written or left
// empty: the function gets them in order and in number, an empty slot as
// empty, however many there are.
test('a call hands its function every argument in order, empty slots included', () => {
  const words = ['a', 'b', 'c', 'd', 'e', 'f'];
  for (let count = 1; count <= words.length; count++) {
    for (let empty = -1; empty < count; empty++) {
      const slots = words.slice(0, count).map((word, at) => (at === empty ? '' : `"${word}"`));
      const joined = words.slice(0, count).map((word, at) => (at === empty ? '' : word)).join('-');
      const formula = `=TEXTJOIN("-",FALSE,${slots.join(',')})`;
      assert.equal(evaluate(formula), joined, formula);
    }
  }
  assert.equal(evaluate('=VLOOKUP(2,A1:C2,3,)', { A1: 1, A2: 2, C1: 'x', C2: 'y' }), 'y');
});
