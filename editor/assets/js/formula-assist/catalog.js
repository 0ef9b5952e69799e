// The function catalog behind the Formulas ribbon: the categories in menu order,
// the functions Insert Function writes below a range, and the argument texts.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaAssistParts || (root.VemraFormulaAssistParts = {});

  const list = (text) => Object.freeze(text.trim().split(/\s+/));

  const FUNCTION_CATEGORIES = Object.freeze({
    logical: list(`IF IFERROR IFNA IFS SWITCH AND OR XOR NOT LET LAMBDA ISOMITTED ISERROR ISERR ISNA NA ISNUMBER ISTEXT
      ISLOGICAL ISNONTEXT ISBLANK ISFORMULA ISREF ERROR.TYPE N TYPE ISEVEN ISODD`),
    math: list(`PRODUCT SUMPRODUCT SUMSQ SUMX2MY2 SUMX2PY2 SUMXMY2 ROUND ROUNDUP ROUNDDOWN TRUNC ABS SQRT INT EVEN ODD MOD
      QUOTIENT POWER SIGN GCD LCM FACT FACTDOUBLE COMBIN COMBINA PERMUT PERMUTATIONA MROUND CEILING CEILING.MATH FLOOR
      FLOOR.MATH PI EXP LN LOG LOG10 SIN COS TAN ASIN ACOS ATAN ATAN2 ACOT ACOTH ACOSH ASINH ATANH COSH COT COTH CSC CSCH
      SEC SECH SINH TANH SQRTPI DEGREES RADIANS SUMIF SUMIFS SUBTOTAL AGGREGATE MMULT MINVERSE MDETERM MUNIT DELTA GESTEP
      CONVERT`),
    statistical: list(`COUNTA MEDIAN MODE.SNGL COUNTIF COUNTIFS AVERAGEIF AVERAGEIFS COUNTBLANK LARGE SMALL MAXIFS MINIFS
      STDEV.S STDEV.P VAR.S VAR.P AVEDEV DEVSQ TRIMMEAN FREQUENCY SKEW SKEW.P KURT PERCENTRANK.INC PERCENTRANK.EXC DSUM
      DCOUNT DAVERAGE DMIN DMAX DGET DCOUNTA DPRODUCT DSTDEV DSTDEVP DVAR DVARP GEOMEAN HARMEAN CORREL PEARSON COVAR
      COVARIANCE.P COVARIANCE.S SLOPE INTERCEPT RSQ FORECAST.LINEAR FORECAST TREND LINEST STEYX STANDARDIZE RANK.EQ
      RANK.AVG PERCENTILE.INC PERCENTILE.EXC QUARTILE.INC QUARTILE.EXC NORM.DIST NORM.S.DIST NORM.INV NORM.S.INV PHI GAUSS
      LOGNORM.DIST LOGNORM.INV T.DIST T.DIST.RT T.DIST.2T T.INV T.INV.2T CHISQ.DIST CHISQ.DIST.RT CHISQ.INV CHISQ.INV.RT
      F.DIST F.DIST.RT F.INV F.INV.RT BETA.DIST BETA.INV GAMMA.DIST GAMMA.INV BINOM.DIST BINOM.INV POISSON.DIST EXPON.DIST
      NEGBINOM.DIST HYPGEOM.DIST WEIBULL.DIST`),
    lookup: list('VLOOKUP HLOOKUP XLOOKUP LOOKUP INDEX MATCH CHOOSE ROWS COLUMNS ROW COLUMN ADDRESS OFFSET INDIRECT'),
    array: list(`FILTER SORT SORTBY UNIQUE SEQUENCE RANDBETWEEN RANDARRAY TRANSPOSE TAKE DROP CHOOSECOLS CHOOSEROWS HSTACK
      VSTACK TOCOL TOROW EXPAND WRAPROWS WRAPCOLS MAP BYROW BYCOL REDUCE SCAN MAKEARRAY XMATCH`),
    text: list(`CONCATENATE LEFT RIGHT MID LEN TRIM UPPER LOWER CONCAT TEXTJOIN FIND SEARCH REPLACE SUBSTITUTE EXACT PROPER
      REPT CLEAN CHAR CODE UNICHAR UNICODE VALUE NUMBERVALUE T TEXT FORMULATEXT TEXTBEFORE TEXTAFTER TEXTSPLIT REGEXTEST
      REGEXEXTRACT REGEXREPLACE`),
    datetime: list(`DATE TODAY NOW YEAR MONTH DAY TIME HOUR MINUTE SECOND DAYS DAYS360 YEARFRAC EDATE EOMONTH WEEKDAY WEEKNUM
      ISOWEEKNUM NETWORKDAYS NETWORKDAYS.INTL WORKDAY WORKDAY.INTL`),
    financial: list('PMT FV PV NPER RATE IPMT PPMT NPV IRR XNPV XIRR EFFECT NOMINAL RRI SLN SYD DDB CUMIPMT CUMPRINC'),
  });

  // The label key of each category's menu and button.
  const CATEGORY_LABELS = Object.freeze({
    logical: 'logicalFunctions',
    math: 'mathFunctions',
    statistical: 'statisticalFunctions',
    lookup: 'lookupFunctions',
    array: 'arrayFunctions',
    text: 'textFunctions',
    datetime: 'dateTimeFunctions',
    financial: 'financialFunctions',
  });

  // Offered first in the suggestions and the Common menu; in no category.
  const COMMON_FUNCTIONS = list('SUM AVERAGE COUNT MIN MAX');

  const RANGE_INSERT_FUNCTIONS = list(`SUM AVERAGE AVG MIN MAX COUNT COUNTA PRODUCT MEDIAN COUNTBLANK SUMPRODUCT STDEV.S
    STDEV.P VAR.S VAR.P AVEDEV DEVSQ IRR`);

  const SIGNATURE_GROUPS = [
    ['SUM AVERAGE MIN MAX', 'number1, [number2], …'],
    ['COUNT COUNTA', 'value1, [value2], …'],
    ['IF', 'logical_test, value_if_true, [value_if_false]'],
    ['IFS', 'test1, value1, [test2, value2], …'],
    ['IFERROR', 'value, value_if_error'],
    ['IFNA', 'value, value_if_na'],
    ['ISERR T', 'value'],
    ['NA TODAY NOW', ''],
    ['MUNIT', 'dimension'],
    ['DELTA', 'number1, [number2]'],
    ['GESTEP', 'number, [step]'],
    ['SUMX2MY2 SUMX2PY2 SUMXMY2', 'array_x, array_y'],
    ['AND OR', 'logical1, [logical2], …'],
    ['NOT', 'logical'],
    ['SUMIF', 'range, criteria, [sum_range]'],
    ['SUMIFS', 'sum_range, criteria_range1, criteria1, …'],
    ['COUNTIF', 'range, criteria'],
    ['COUNTIFS', 'criteria_range1, criteria1, …'],
    ['AVERAGEIF', 'range, criteria, [average_range]'],
    ['AVERAGEIFS', 'average_range, criteria_range1, criteria1, …'],
    ['ROUND ROUNDUP ROUNDDOWN', 'number, num_digits'],
    ['ATAN2', 'x_num, y_num'],
    ['ACOT ACOTH ACOSH ASINH ATANH COSH COT COTH CSC CSCH SEC SECH SINH TANH SQRTPI', 'number'],
    ['VLOOKUP', 'lookup_value, table_array, col_index_num, [range_lookup]'],
    ['HLOOKUP', 'lookup_value, table_array, row_index_num, [range_lookup]'],
    ['XLOOKUP', 'lookup_value, lookup_array, return_array, [if_not_found], [match_mode], [search_mode]'],
    ['INDEX', 'array, row_num, [column_num]'],
    ['MATCH', 'lookup_value, lookup_array, [match_type]'],
    ['FILTER', 'array, include, [if_empty]'],
    ['SORT', 'array, [sort_index], [sort_order], [by_col]'],
    ['UNIQUE', 'array, [by_col], [exactly_once]'],
    ['SEQUENCE', 'rows, [columns], [start], [step]'],
    ['TEXT', 'value, format_text'],
    ['LEFT RIGHT', 'text, [num_chars]'],
    ['MID', 'text, start_num, num_chars'],
    ['CONCAT', 'text1, [text2], …'],
    ['TEXTJOIN', 'delimiter, ignore_empty, text1, …'],
    ['DATE', 'year, month, day'],
    ['YEAR', 'serial_number'],
    ['PMT', 'rate, nper, pv, [fv], [type]'],
    ['NPV', 'rate, value1, [value2], …'],
    ['LET', 'name1, name_value1, calculation'],
    ['LAMBDA', '[parameter1, …], calculation'],
  ];

  const SIGNATURES = new Map();
  for (const [names, text] of SIGNATURE_GROUPS) for (const name of list(names)) SIGNATURES.set(name, text);

  parts.catalog = Object.freeze({
    FUNCTION_CATEGORIES,
    CATEGORY_LABELS,
    COMMON_FUNCTIONS,
    RANGE_INSERT_FUNCTIONS,
    SIGNATURES,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
