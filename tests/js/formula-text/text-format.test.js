'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { evaluate } = require('../helpers/fake-formula-context.js');

// [value, format, expected]; the format is given as the text a user types.
const cases = [
  [1234.567, '#,##0.00', '1,234.57'],
  [0.5, '0%', '50%'],
  [0.125, '0.0%', '12.5%'],
  [12345, '0.00E+00', '1.23E+04'],
  [0.001234, '0.00E-00', '1.23E-03'],
  [12345, '0.00E-00', '1.23E04'],
  [-12345, '0.0E+0', '-1.2E+4'],
  [-5, '0;(0)', '(5)'],
  [-5, '0', '-5'],
  [0, '0;-0;"zero"', 'zero'],
  [-3, '0;;', ''],
  [5, '0;;', '5'],
  [2.5, '0', '3'],
  [-2.5, '0', '-3'],
  [1.005, '0.00', '1.01'],
  [0.4, '#', ''],
  [0.5, '#', '1'],
  [5, '#.##', '5.'],
  [5.1, '0.0#', '5.1'],
  [5.126, '0.0#', '5.13'],
  [7, '000', '007'],
  [1234567, '#,##0,', '1,235'],
  [1234567, '0,', '1235'],
  [1234567, '#,##0.0,,', '1.2'],
  [1234.5, '$#,##0.00 "USD"', '$1,234.50 USD'],
  [3, '0 \\k\\g', '3 kg'],
  [5, '[Red]0.0', '5.0'],
  [5, '"abc"', 'abc'],
  [5, 'General', '5'],
  [0.1, 'general', '0.1'],
  [5, '[>100]0', '#VALUE!'],
  [5, '[$-409]0', '#VALUE!'],
  [5, '0 0', '#VALUE!'],
  [5, 'abc', '#VALUE!'],
  [5, '0.0000000000000000', '#VALUE!'],
  [5, '"unclosed', '#VALUE!'],
  [5, '0;0;0;0;0', '#VALUE!'],
  [45292, 'yyyy-mm-dd', '2024-01-01'],
  [45292, 'dddd d mmmm yy', 'Monday 1 January 24'],
  [45292, 'ddd mmm', 'Mon Jan'],
  [45292, 'mmm', 'Jan'],
  [45292, 'm/d/yyyy', '1/1/2024'],
  [0.75, 'h:mm AM/PM', '6:00 PM'],
  [0, 'hh:mm AM/PM', '12:00 AM'],
  [0.5, 'h AM/PM', '12 PM'],
  [0.75, 'hh:mm:ss', '18:00:00'],
  [45292.0104166667, 'm "min" mm:ss', '1 min 15:00'],
  [0.0208333, 'mm:ss', '30:00'],
  [1.5, '[h]:mm', '36:00'],
  [1.5, '[mm]', '2160'],
  [0.99999999, 'hh:mm:ss', '00:00:00'],
  [60, 'd mmmm yyyy', '28 February 1900'],
  [2, 'd mmmm yyyy', '1 January 1900'],
  [1, 'd mmmm yyyy', '31 December 1899'],
  [0.75, 'dddd d mmmm yyyy h AM/PM', 'Saturday 30 December 1899 6 PM'],
  [61, 'd mmmm yyyy', '1 March 1900'],
  [-1, 'yyyy', '#VALUE!'],
  [2958466, 'yyyy', '#VALUE!'],
];

// rows: [value, format, expected TEXT result].
function checkTextTable(rows) {
  for (const [value, format, expected] of rows) {
    const formula = `=TEXT(${value},"${format.replace(/"/g, '""')}")`;
    assert.equal(evaluate(formula), expected, formula);
  }
}

test('TEXT formats numbers, dates and times', () => {
  checkTextTable(cases);
});

// One calendar for TEXT, DATE and DAY: 1900 has no 29 February, so the
// days before March 1900 are named as DATE counts them.
test('TEXT names the day that DATE, YEAR, MONTH and DAY count, before March 1900 too', () => {
  assert.equal(evaluate('=TEXT(DATE(1900,1,1),"yyyy-mm-dd")'), '1900-01-01');
  assert.equal(evaluate('=TEXT(60,"yyyy-mm-dd")'), '1900-02-28');
  const pad = (n) => String(n).padStart(2, '0');
  for (let serial = 0; serial <= 62; serial += 0.5) {
    const [year, month, day] = ['YEAR', 'MONTH', 'DAY'].map((name) => evaluate(`=${name}(${serial})`));
    assert.equal(evaluate(`=TEXT(${serial},"yyyy-mm-dd")`), `${year}-${pad(month)}-${pad(day)}`, `serial ${serial}`);
  }
});

// A section of date codes alone is a date format, months included: the
// usual way to get a month's or a weekday's name. Expected values computed
// by LibreOffice 7.4; 45000.5 is Wednesday 15 March 2023 at noon.
test('TEXT with month or weekday codes alone names the month or the day', () => {
  const table = [
    [45000.5, 'mmmm', 'March'],
    [45000.5, 'mmm', 'Mar'],
    [45000.5, 'MMMM', 'March'],
    [45000.5, 'Mmm', 'Mar'],
    [45000.5, 'mmmmm', 'M'],
    [45000.5, 'mm', '03'],
    [45000.5, 'm', '3'],
    [45000.5, 'dddd', 'Wednesday'],
    [45000.5, 'ddd', 'Wed'],
    [45000.5, 'dddd, mmmm', 'Wednesday, March'],
    [45000.5, 'mmmmm yyyy', 'M 2023'],
    [45000.5, '"Month: "mmmm', 'Month: March'],
    [45000.5, 'mmmm\\!', 'March!'],
    [0.5, 'm', '12'],
    [-5, 'mmmm;0', '5'],
    // A number format with a unit letter stays one (LibreOffice: Err:502).
    [5, '0 m', '5 m'],
    [5.25, '0.0 mm', '5.3 mm'],
  ];
  checkTextTable(table);
});

test('TEXT arguments: errors first, text values and format length', () => {
  const table = [
    ['=TEXT(1/0,"0")', '#DIV/0!'],
    ['=TEXT("x",1/0)', '#DIV/0!'],
    ['=TEXT(5,1/0)', '#DIV/0!'],
    ['=TEXT("abc","0")', '#VALUE!'],
    ['=TEXT("2,5","0.0")', '2.5'],
    ['=TEXT(5,"")', '#VALUE!'],
    ['=TEXT(5,5)', '#VALUE!'],
    ['=TEXT(5,REPT("0",513))', '#VALUE!'],
    ['=TEXT(5)', '#VALUE!'],
  ];
  for (const [formula, expected] of table) assert.equal(evaluate(formula), expected, formula);
});
