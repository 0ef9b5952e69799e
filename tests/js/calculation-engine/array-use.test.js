'use strict';
// Which formulas read several values where a reader computing cell by cell
// reads one: those a file must mark as array formulas ('array'), those no
// form of the formula reproduces ('firstValue', 'everyValue'), and the
// ordinary rest.
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook } = require('./fixture.js');

const DATA = { A1: 1, A2: 3, A3: 5, A4: 2, A5: 4, B1: 10, B2: 4, B3: 12, B4: 7, B5: 8, C2: 1, C3: 2, C4: 3 };

const CASES = [
  // An operator or a function working through the cells of ranges.
  ['=SUM(B2:B4*C2:C4)', 'array'],
  ['=SUM((A1:A5>2)*B1:B5)', 'array'],
  ['=TEXTJOIN(",",TRUE,"n"&B2:B4)', 'array'],
  ['=SUM(SEQUENCE(3))', 'array'],
  ['=SUM(Doubled)', 'array'],
  // A bare range or a scalar argument read as the range's first cell, at the top.
  ['=A1:A3', 'array'],
  ['=DAY(B2:B4)', 'array'],
  // A range given where one cell is inspected, or taken whole where an array
  // formula hands it on whole too.
  ['=ISBLANK(A1:A3)', 'array'],
  ['=ISFORMULA(A1:A3)', 'array'],
  ['=ISREF(A1:A3)', 'array'],
  ['=TYPE(A1:A3)', 'array'],
  // A spill works through its cells too.
  ['=B2:B4*2', 'array'],
  // The first value read inside another call, from a range written from
  // its far corner, or where the result still spills: an array formula
  // reads every value instead.
  ['=MAX(ABS(B2:B4))', 'firstValue'],
  ['=SUM(IF(A1:A5>2,B1:B5,0))', 'firstValue'],
  ['=A3:A1', 'firstValue'],
  ['=DAY(B2:B4)*C2:C4', 'firstValue'],
  ['=LET(x,A1:A3,SUM(x*2))', 'firstValue'],
  // Every value of a range read where one value is taken: an array formula
  // joins each value on its own.
  ['=CONCATENATE(A1:A3)', 'everyValue'],
  ['=CONCATENATE("n",B2:B4,"!")', 'everyValue'],
  ['=LEN(CONCATENATE(A1:A3&"x"))', 'everyValue'],
  // Ordinary formulas.
  ['=SUM(B2:B4)', 'none'],
  ['=B2+C2*2', 'none'],
  ['=SUMPRODUCT(B2:B4,C2:C4)', 'none'],
  ['=VLOOKUP(3,A1:B5,2,FALSE)', 'none'],
  ['=INDEX(A1:B5,2,2)', 'none'],
  ['=COUNTIF(A1:A5,">2")', 'none'],
  ['=SUM(Amounts)', 'none'],
  ['=IF(A1>0,B1,C1)', 'none'],
  ['=CONCAT(A1:A3)', 'none'],
  ['=CHOOSE(2,A1:A3,B1:B3)', 'array'],
  ['=COUNTIFS(A1:A5,">1",B1:B5,"<10")', 'none'],
];

test('the calculation engine tells which formulas read several values where a cell-by-cell reader reads one', () => {
  const book = makeBook();
  const sheet = book.sheet();
  for (const [address, value] of Object.entries(DATA)) book.set(address, value);
  book.model.namedRanges.push({ id: 'name-doubled', name: 'Doubled', scope: 'workbook', sheetId: sheet.id, formula: '=A1:A3*2' });
  book.model.namedRanges.push({ id: 'name-amounts', name: 'Amounts', scope: 'workbook', sheetId: sheet.id, range: { minRow: 0, maxRow: 4, minCol: 1, maxCol: 1 } });
  // Each formula four rows below the last, so that spills have room.
  CASES.forEach(([formula], at) => book.set(`G${10 + at * 4}`, formula));
  const found = CASES.map(([formula], at) => [formula, book.engine.formulaArrayUse(sheet, 9 + at * 4, 6)]);
  assert.deepEqual(found, CASES);
  assert.equal(book.engine.formulaArrayUse(sheet, 0, 0), null, 'a constant has no formula');
});
