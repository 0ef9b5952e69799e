// The arguments at which spreadsheet files' readers take a whole range or
// array (a reference handed on, a list, a table, a criteria range). Every
// other argument takes one value there: a range given there is read at the
// formula's own row or column, or value by value in an array formula. What a
// formula does with a range given where one value is expected decides how a
// file must write it (see ArrayReadings), whatever this engine does with it.
// Lazy functions read their arguments themselves and are not listed.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});

  const every = () => true;
  const at = (...positions) => (position) => positions.includes(position);
  const from = (first) => (position) => position >= first;
  // The criteria ranges of COUNTIFS, or a value range followed by criteria pairs.
  const evenPositions = (position) => position % 2 === 0;
  const firstAndOdd = (position) => position === 0 || position % 2 === 1;

  const RANGE_ARGUMENTS = {
    AGGREGATE: from(2),
    SUBTOTAL: from(1),
    TAKE: at(0), DROP: at(0), CHOOSECOLS: every, CHOOSEROWS: every, HSTACK: every, VSTACK: every,
    TOCOL: at(0), TOROW: at(0), EXPAND: at(0), WRAPROWS: at(0), WRAPCOLS: at(0),
    FILTER: every, SORT: at(0, 1, 2), SORTBY: every, UNIQUE: at(0), TRANSPOSE: at(0),
    COUNTIF: at(0), COUNTIFS: evenPositions, SUMIF: at(0, 2), AVERAGEIF: at(0, 2),
    SUMIFS: firstAndOdd, AVERAGEIFS: firstAndOdd, MAXIFS: firstAndOdd, MINIFS: firstAndOdd, COUNTBLANK: at(0),
    NETWORKDAYS: at(2), 'NETWORKDAYS.INTL': at(3), WORKDAY: at(2), 'WORKDAY.INTL': at(3),
    NPV: from(1), IRR: at(0), XNPV: at(1, 2), XIRR: at(0, 1),
    MAP: every, BYROW: every, BYCOL: every, REDUCE: every, SCAN: every,
    AND: every, OR: every, XOR: every,
    VLOOKUP: at(1), HLOOKUP: at(1), LOOKUP: at(1, 2), MATCH: at(1), INDEX: at(0), CHOOSE: from(1), ROWS: at(0), COLUMNS: at(0),
    MMULT: every, MDETERM: at(0), MINVERSE: at(0),
    CORREL: at(0, 1), PEARSON: at(0, 1), RSQ: at(0, 1), SLOPE: at(0, 1), INTERCEPT: at(0, 1), COVAR: at(0, 1),
    'COVARIANCE.P': at(0, 1), 'COVARIANCE.S': at(0, 1), STEYX: at(0, 1), 'FORECAST.LINEAR': at(1, 2), FORECAST: at(1, 2),
    LINEST: at(0, 1), TREND: at(0, 1, 2),
    LARGE: at(0), SMALL: at(0), 'RANK.EQ': at(1), 'RANK.AVG': at(1), TRIMMEAN: at(0),
    'PERCENTILE.INC': at(0), 'QUARTILE.INC': at(0), 'PERCENTILE.EXC': at(0), 'QUARTILE.EXC': at(0),
    'PERCENTRANK.INC': at(0), 'PERCENTRANK.EXC': at(0), FREQUENCY: every,
    TEXTSPLIT: at(1, 2), TEXTBEFORE: at(1), TEXTAFTER: at(1),
    CONCAT: every, TEXTJOIN: (position) => position !== 1,
    XMATCH: at(1), XLOOKUP: at(1, 2, 3),
  };
  // Lists of values: every argument.
  for (const name of [
    'SUM', 'AVERAGE', 'AVG', 'COUNT', 'COUNTA', 'MIN', 'MAX', 'PRODUCT', 'MEDIAN', 'SUMSQ', 'GCD', 'LCM', 'SUMPRODUCT',
    'SUMX2MY2', 'SUMX2PY2', 'SUMXMY2', 'MODE.SNGL', 'VAR.S', 'STDEV.S', 'VAR.P', 'STDEV.P', 'AVEDEV', 'DEVSQ', 'GEOMEAN',
    'HARMEAN', 'SKEW', 'SKEW.P', 'KURT',
  ]) {
    RANGE_ARGUMENTS[name] = every;
  }
  // Database functions: the database and the criteria range.
  for (const name of ['DCOUNT', 'DCOUNTA', 'DGET', 'DSUM', 'DAVERAGE', 'DPRODUCT', 'DMIN', 'DMAX', 'DSTDEV', 'DSTDEVP', 'DVAR', 'DVARP']) {
    RANGE_ARGUMENTS[name] = at(0, 2);
  }

  const oneValueEach = () => false;

  // Whether the named function's argument at `position` takes a whole range.
  function rangeArgumentsOf(name) {
    return Object.prototype.hasOwnProperty.call(RANGE_ARGUMENTS, name) ? RANGE_ARGUMENTS[name] : oneValueEach;
  }

  parts.rangeArguments = Object.freeze({ rangeArgumentsOf, listed: Object.freeze(Object.keys(RANGE_ARGUMENTS)) });
})(typeof globalThis !== 'undefined' ? globalThis : this);
