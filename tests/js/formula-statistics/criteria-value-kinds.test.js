'use strict';
// Which kinds of value a criterion matches: an operator with a number matches
// numbers (dates and logicals are numbers too), an operator with a text
// matches texts, a wildcard pattern matches texts, and a blank cell matches
// only "=", "" and "<>x". LibreOffice 7.4 computed the second column, except
// in the rows commented otherwise.
const test = require('node:test');
const { checkWorkbookTable } = require('../helpers/workbook-formulas.js');

const CELLS = {
  A1: 1, A2: 7, A3: 'abc',
  B1: 5, B2: '5', B4: 'Žaba', B5: true, B6: '=""', B7: 0, B8: '=DATE(2024,3,1)', B9: 'Ljubljana', B10: -2,
  C1: 1, C2: 2, C3: 4, C4: 8, C5: 16, C6: 32, C7: 64, C8: 128, C9: 256, C10: 512,
  E1: 10, E2: 20, F4: 3,
};

test('an operator with a number matches numbers and dates, not texts or blank cells', () => {
  checkWorkbookTable(CELLS, [
    ['=COUNTIF(A1:A10,"<5")', 1],
    ['=COUNTIF(A1:A10,"<0")', 0],
    ['=COUNTIF(A1:A10,">=3")', 1],
    ['=COUNTIF(B1:B10,">=3")', 2],
    ['=COUNTIF(B1:B10,">"&DATE(2024,1,1))', 1],
    ['=COUNTIF(B1:B10,"<=0")', 2],
    ['=COUNTIF(B1:B10,">0")', 3],
    ['=SUMIF(B1:B10,">=3")', 45357],
    ['=SUMIF(B1:B10,"<0",C1:C10)', 512],
    ['=AVERAGEIF(B1:B10,"<1",C1:C10)', 288],
    ['=AVERAGEIFS(E1:E2,F4:F5,"<0")', '#DIV/0!'],
    ['=AVERAGEIFS(E1:E2,F4:F5,">0")', 10],
    ['=COUNTIFS(A1:A10,"<5",B1:B10,"<>")', 1],
    ['=MAXIFS(C1:C10,B1:B10,"<1")', 512],
    // Equality still reads a numeric text as its number.
    ['=COUNTIF(B1:B10,"=5")', 2],
  ]);
});

test('an operator with a text matches texts only, the empty text of a formula included', () => {
  checkWorkbookTable(CELLS, [
    ['=COUNTIF(B1:B10,"<b")', 2],
    ['=COUNTIF(B1:B10,">=a")', 2],
  ]);
});

test('a wildcard pattern matches texts only', () => {
  // LibreOffice matches a pattern against the text form of numbers too and
  // gives 3, 9, 3, 1019, 1016, 1 and 2; the rule chosen is texts only.
  checkWorkbookTable(CELLS, [
    ['=COUNTIF(A1:A10,"*")', 1],
    ['=COUNTIF(B1:B10,"*")', 4],
    ['=COUNTIF(B1:B10,"?")', 1],
    ['=SUMIF(B1:B10,"*",C1:C10)', 298],
    ['=SUMIFS(C1:C10,B1:B10,"*",A1:A10,"")', 296],
    ['=MINIFS(C1:C10,B1:B10,"?*")', 2],
    ['=COUNTIF(B1:B10,"*5")', 1],
    // The same in LibreOffice.
    ['=COUNTIF(B1:B10,"*a*")', 2],
  ]);
});

test('blank cells match "=", "" and "<>x"', () => {
  checkWorkbookTable(CELLS, [
    ['=COUNTIF(A1:A10,"=")', 7],
    ['=COUNTIF(A1:A10,"")', 7],
    ['=COUNTIF(A1:A10,"<>7")', 9],
    ['=COUNTIF(A1:A10,"<>abc")', 9],
    ['=COUNTIF(B1:B10,"<>5")', 8],
    ['=COUNTIF(B1:B10,"")', 2],
    ['=SUMIF(B1:B10,"<>5",C1:C10)', 1020],
    ['=SUMIF(B1:B10,"",C1:C10)', 36],
    // "=" and "<>" take the empty text of a formula for a blank; LibreOffice
    // does not and gives 1, 9 and 4.
    ['=COUNTIF(B1:B10,"=")', 2],
    ['=COUNTIF(B1:B10,"<>")', 8],
    ['=SUMIF(B1:B10,"=",C1:C10)', 36],
    // A number alone also matches a text that reads as it; LibreOffice gives 1.
    ['=COUNTIF(B1:B10,5)', 2],
  ]);
});
