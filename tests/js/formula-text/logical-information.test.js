'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { evaluate } = require('../helpers/fake-formula-context.js');

const cells = { A1: true, A2: 'abc', B1: '#N/A', B2: '#DIV/0!', C1: 1, C2: 2 };

const cases = [
  ['=IFERROR(1/0,5)', 5],
  ['=IFERROR(C1:C2/0,5)', 5],
  ['=IFNA(1/0,5)', '#DIV/0!'],
  ['=IFNA(B1,5)', 5],
  ['=IFS(FALSE,1,TRUE,2)', 2],
  ['=IFS(FALSE,1)', '#N/A'],
  ['=IFS(TRUE)', '#VALUE!'],
  ['=IFS(1/0,1,TRUE,2)', '#DIV/0!'],
  ['=SWITCH(2,1,10,2,20)', 20],
  ['=SWITCH(3,1,10,2,20)', '#N/A'],
  ['=SWITCH(3,1,10,0)', 0],
  ['=SWITCH(1,"1","text one")', 'text one'],
  ['=SWITCH(TRUE,"TRUE","yes")', 'yes'],
  ['=AND()', true],
  ['=OR()', false],
  ['=AND(A1:A2)', true],
  ['=AND(A1,FALSE)', false],
  ['=OR(B1,TRUE)', '#N/A'],
  ['=XOR(TRUE,TRUE,TRUE)', true],
  ['=XOR(TRUE,1)', false],
  ['=NOT(0)', true],
  ['=NOT(1/0)', '#DIV/0!'],
  ['=NA()', '#N/A'],
  ['=NA(1)', '#VALUE!'],
  ['=ISERR(B1:B2)', [[false], [true]]],
  ['=ISERROR(B1)', true],
  ['=ISNA(B2)', false],
  ['=ISTEXT("")', true],
  ['=ISTEXT(B1)', false],
  ['=ISNONTEXT(B1)', true],
  ['=ISNUMBER("5")', false],
  ['=ISLOGICAL(A1)', true],
  ['=ISEVEN(-3.5)', false],
  ['=ISODD(-3.5)', true],
  ['=ISEVEN("x")', '#VALUE!'],
  ['=N(TRUE)', 1],
  ['=N("7")', 0],
  ['=N(B2)', '#DIV/0!'],
  ['=TYPE(C1:C2)', 64],
  ['=TYPE(1/0)', 16],
  ['=TYPE(A2)', 2],
  ['=TYPE(A1)', 4],
  ['=TYPE(C1)', 1],
];

test('logical and information functions', () => {
  for (const [formula, expected] of cases) assert.deepEqual(evaluate(formula, cells), expected, formula);
});

// Files from other programs write the logical values as calls; there the
// results are those in the second column.
test('TRUE() and FALSE() are calls without arguments that give the logical values', () => {
  const table = [
    ['=TRUE()', true],
    ['=FALSE()', false],
    ['=IF(C1>0,TRUE(),FALSE())', true],
    ['=IF(C1>5,TRUE(),FALSE())', false],
    ['=NOT(FALSE())', true],
    ['=TRUE()+1', 2],
    ['=AND(TRUE(),A1)', true],
    ['=TRUE', true],
    ['=TRUE(1)', '#VALUE!'],
    ['=FALSE(,)', '#VALUE!'],
  ];
  for (const [formula, expected] of table) assert.deepEqual(evaluate(formula, cells), expected, formula);
});

// LibreOffice 7.4 computed the second column. A4, C2 and C10:C12 are empty;
// A5 holds a formula that gives the empty text.
test('AND and OR skip an empty cell given by reference, and give #VALUE! when nothing is left', () => {
  const { checkWorkbookTable } = require('../helpers/workbook-formulas.js');
  checkWorkbookTable({ D1: true, D2: false, A5: '=""', A7: '=1/0', B2: 60 }, [
    ['=AND(TRUE,A4)', true],
    ['=AND(D1,A4)', true],
    ['=AND(1,A4)', true],
    ['=AND(B2>=50,C2)', true],
    ['=IF(AND(B2>=50,C2),"pass","fail")', 'pass'],
    ['=OR(B2<50,C2)', false],
    ['=OR(FALSE,A4)', false],
    ['=AND(D1,A5)', true],
    ['=AND(D1,C10:C12,A4)', true],
    ['=AND(TRUE,C10:C12)', true],
    ['=AND(A4)', '#VALUE!'],
    ['=OR(A4)', '#VALUE!'],
    ['=OR(A4,A4)', '#VALUE!'],
    ['=AND(A5)', '#VALUE!'],
    ['=AND(A4:A4)', '#VALUE!'],
    ['=AND(C10:C12)', '#VALUE!'],
    ['=OR(C10:C12)', '#VALUE!'],
    ['=AND(D1,D2)', false],
    ['=OR(D2,D1)', true],
    ['=AND(D1:D2)', false],
    ['=OR(D1:D2)', true],
    ['=AND(A7,A4)', '#DIV/0!'],
    ['=OR(A4,A7)', '#DIV/0!'],
  ]);
});
