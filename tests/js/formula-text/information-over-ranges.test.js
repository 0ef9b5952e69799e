'use strict';
// The IS functions test every value of a range or array and give an array of
// the answers, so SUMPRODUCT(--ISNUMBER(C1:C7)) counts the numbers. The
// second column is what LibreOffice 7.4 computed (the arrays as array
// formulas), except in the rows commented otherwise.
const test = require('node:test');
const { checkWorkbookTable } = require('../helpers/workbook-formulas.js');

// A4 is empty; A5 holds a formula that gives the empty text.
const CELLS = {
  A1: 1, A2: 'abc', A3: true, A5: '=""', A6: '=1/0', A7: '=NA()', A8: 4, A9: '5', A10: 3.7,
  C1: 1, C2: 2, C3: 3, C4: 4, C5: 5, C6: 6, C7: 7,
};

test('the IS functions count over a range inside SUMPRODUCT', () => {
  checkWorkbookTable(CELLS, [
    ['=SUMPRODUCT(--ISNUMBER(C1:C7))', 7],
    ['=SUMPRODUCT(ISNUMBER(C1:C7)*C1:C7)', 28],
    ['=SUMPRODUCT(--ISTEXT(A1:A10))', 3],
    ['=SUMPRODUCT(--ISNONTEXT(A1:A10))', 7],
    ['=SUMPRODUCT(--ISBLANK(A1:A10))', 1],
    ['=SUMPRODUCT(--ISERROR(A1:A10))', 2],
    ['=SUMPRODUCT(--ISNA(A1:A10))', 1],
    ['=SUMPRODUCT(--ISERR(A1:A10))', 1],
    ['=SUMPRODUCT(--ISEVEN(C1:C7))', 3],
    ['=SUMPRODUCT(--ISODD(C1:C7))', 4],
    // LibreOffice keeps TRUE as the number 1 and gives 4 and 0.
    ['=SUMPRODUCT(--ISNUMBER(A1:A10))', 3],
    ['=SUMPRODUCT(--ISLOGICAL(A1:A10))', 1],
  ]);
});

test('the IS functions give an array of the shape of their range or array', () => {
  checkWorkbookTable(CELLS, [
    ['=ISNUMBER(A8:A10)', [[true], [false], [true]]],
    ['=ISBLANK(A3:A5)', [[false], [true], [false]]],
    ['=ISBLANK(A4:B5)', [[true, true], [false, true]]],
    ['=ISTEXT(A4:A5)', [[false], [true]]],
    ['=ISNONTEXT(A4:A5)', [[true], [false]]],
    ['=ISERROR(A5:A7)', [[false], [true], [true]]],
    ['=ISNA(A5:A7)', [[false], [false], [true]]],
    ['=ISEVEN(C1:C3)', [[false], [true], [false]]],
    ['=ISTEXT(TRANSPOSE(A8:A10))', [[false, true, false]]],
    // Values computed from cells are no blank cells.
    ['=ISBLANK(A4:A5&"")', [[false], [false]]],
    // A text that is no number is an error, as for one cell (LibreOffice: Err:504).
    ['=ISEVEN(A1:A2)', [[false], ['#VALUE!']]],
    // A text that reads as a number is that number (LibreOffice: Err:504).
    ['=ISODD(A9:A10)', [[true], [true]]],
    // One cell stays one value.
    ['=ISBLANK(A4)', true],
    ['=ISBLANK(A4&"")', false],
    ['=ISTEXT(A4)', false],
    ['=ISNUMBER(A8)', true],
  ]);
});

test('ISBLANK of a range reads as many cells as a range read may', () => {
  checkWorkbookTable(CELLS, [
    ['=ISBLANK(Nowhere!A1:A3)', '#REF!'],
    ['=ISBLANK(A1:A200001)', '#VALUE!'],
    ['=SUMPRODUCT(--ISBLANK(A1:A200000))', 199991],
  ]);
});
