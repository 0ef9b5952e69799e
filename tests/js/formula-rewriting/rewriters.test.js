'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadModelInPage, plain } = require('../workbook-model/load-model.js');

const { VemraWorkbookModel: Model } = loadModelInPage();

const ON_SHEET1 = { targetSheetName: 'Sheet1', formulaSheetName: 'Sheet1' };
const ON_SHEET2 = { targetSheetName: 'Sheet1', formulaSheetName: 'Sheet2' };

// [name, formula, axis, index, count, deleting, options, expected]
const STRUCTURE = [
  ['insert inside a range grows it', '=SUM(A1:A10)', 'row', 4, 2, false, ON_SHEET1, '=SUM(A1:A12)'],
  ['insert before a reference moves it', '=A5+$A$5', 'row', 4, 2, false, ON_SHEET1, '=A7+$A$7'],
  ['insert after a reference leaves it', '=A4', 'row', 4, 2, false, ON_SHEET1, '=A4'],
  ['insert right after a range end leaves it', '=SUM(A1:A10)', 'row', 10, 1, false, ON_SHEET1, '=SUM(A1:A10)'],
  ['insert at a range start moves both ends', '=SUM(A5:A10)', 'row', 4, 1, false, ON_SHEET1, '=SUM(A6:A11)'],
  ['reversed range keeps its order', '=SUM(A10:A1)', 'row', 0, 1, false, ON_SHEET1, '=SUM(A11:A2)'],
  ['mixed "$" marks are kept', '=A$5+$A5+a5', 'row', 0, 1, false, ON_SHEET1, '=A$6+$A6+A6'],
  ['delete shrinks a range', '=SUM(A1:A10)', 'row', 2, 3, true, ON_SHEET1, '=SUM(A1:A7)'],
  ['delete a referenced cell', '=A4', 'row', 2, 3, true, ON_SHEET1, '=#REF!'],
  ['delete a whole range', '=SUM(A3:A5)', 'row', 2, 3, true, ON_SHEET1, '=SUM(#REF!)'],
  ['delete a reversed range', '=SUM(A10:A1)', 'row', 2, 3, true, ON_SHEET1, '=SUM(A7:A1)'],
  ['delete the start of a range', '=SUM(A3:A10)', 'row', 2, 3, true, ON_SHEET1, '=SUM(A3:A7)'],
  ['delete columns', '=B1+D1+SUM(A1:E1)', 'col', 1, 2, true, ON_SHEET1, '=#REF!+B1+SUM(A1:C1)'],
  ['other sheet follows qualified references', '=Sheet1!B2+B2', 'col', 0, 1, false, ON_SHEET2, '=Sheet1!C2+B2'],
  ['quoted qualifier any case', "='sheet1'!B2", 'col', 0, 1, false, ON_SHEET2, "='sheet1'!C2"],
  ['other sheet range on the target', '=SUM(Sheet1!A1:A3)', 'row', 1, 1, false, ON_SHEET2, '=SUM(Sheet1!A1:A4)'],
  ['other sheets untouched', '=Other!A5', 'row', 0, 1, false, ON_SHEET1, '=Other!A5'],
  ['3-D span untouched by one sheet', '=SUM(Sheet1:Sheet3!A5)', 'row', 0, 1, false, ON_SHEET1, '=SUM(Sheet1:Sheet3!A5)'],
  ['no target moves everything', '=Other!A5+A5', 'row', 0, 1, false, {}, '=Other!A6+A6'],
  ['string literals untouched', '="A5"&A5', 'row', 0, 1, false, ON_SHEET1, '="A5"&A6'],
  ['structured references untouched', '=Table1[A5]+T[[#Totals],[B2]]+A5', 'row', 0, 1, false, ON_SHEET1, '=Table1[A5]+T[[#Totals],[B2]]+A6'],
  ['short table names are not cells', '=Tab1[Col]', 'row', 0, 1, false, ON_SHEET1, '=Tab1[Col]'],
  ['LOG10( stays a function', '=LOG10(A20)+LOG10 (2)', 'row', 0, 1, false, ON_SHEET1, '=LOG10(A21)+LOG10 (2)'],
  ['qualified name that looks like a function', '=Sheet1!AB12(1)', 'row', 0, 1, false, ON_SHEET1, '=Sheet1!AB13(1)'],
  ['names and numbers untouched', '=A1.5+1E5+X_A1+A1_+Sheet1.A1', 'row', 0, 1, false, ON_SHEET1, '=A1.5+1E5+X_A1+A1_+Sheet1.A1'],
  ['error literals untouched', '=IFERROR(#REF!,A1)', 'row', 0, 1, false, ON_SHEET1, '=IFERROR(#REF!,A2)'],
  ['out-of-grid text left alone', '=XFE1+A1048577+A1:XFE2', 'row', 0, 1, false, ON_SHEET1, '=XFE1+A1048577+A1:XFE2'],
  ['dangling range end left alone', '=A1:+A1 :B2', 'row', 0, 1, false, ON_SHEET1, '=A1:+A1 :B3'],
  ['single reference pushed off the grid', '=A1048576', 'row', 0, 1, false, ON_SHEET1, '=#REF!'],
  ['range end pushed off the grid', '=SUM(A5:A1048576)', 'row', 0, 1, false, ON_SHEET1, '=SUM(#REF!)'],
  ['ends on different sheets shift alone', '=Sheet1!A5:Other!A5', 'row', 0, 1, false, ON_SHEET2, '=Sheet1!A6:Other!A5'],
  ['deleted end of a split range', '=Sheet1!A1:Other!A5', 'row', 0, 1, true, ON_SHEET2, '=#REF!'],
  ['unterminated literal', '=A1&"A1', 'row', 0, 1, false, ON_SHEET1, '=A2&"A1'],
  ['not a formula', 'A1', 'row', 0, 1, false, ON_SHEET1, 'A1'],
];

test('adjustFormulaForStructure', async (t) => {
  for (const [name, formula, axis, index, count, deleting, options, expected] of STRUCTURE) {
    await t.test(name, () => assert.equal(Model.adjustFormulaForStructure(formula, axis, index, count, deleting, options), expected));
  }
});

test('shiftFormulaForCopy moves relative parts and gives #REF! off the grid', () => {
  const cases = [
    ['=A1+$B$1+A$1', 1, 1, '=B2+$B$1+B$1'],
    ['=A1', -1, 0, '=#REF!'],
    ['=SUM(A2:B3)', -1, 0, '=SUM(A1:B2)'],
    ['=SUM(A1:B3)', -1, 0, '=SUM(#REF!)'],
    ["='My Data'!A1+Sheet1:Sheet3!B2", 2, 0, "='My Data'!A3+Sheet1:Sheet3!B4"],
    ['=XFD1', 0, 1, '=#REF!'],
    ['="A1"&T[A1]', 3, 3, '="A1"&T[A1]'],
  ];
  for (const [formula, rows, cols, expected] of cases) assert.equal(Model.shiftFormulaForCopy(formula, rows, cols), expected, formula);
});

test('shiftFormulaForCopy keeps "$" parts, qualifiers and text as written and refuses the grid\'s edges', () => {
  const cases = [
    ['=$A1+A$1+$A$1', 2, 3, '=$A3+D$1+$A$1'],
    ['=SUM($A1:B$2)/COUNT(C3:$D4)', 1, 1, '=SUM($A2:C$2)/COUNT(D4:$D5)'],
    ["='It''s'!$B$2+C3", 0, -2, "='It''s'!$B$2+A3"],
    ['=Sheet2!A1:B2', 1048575, 0, '=#REF!'],
    ['=Sheet2!A1:B2', 1048574, 0, '=Sheet2!A1048575:B1048576'],
    ['=A1048576+B1', 1, 0, '=#REF!+B2'],
    ['=SUM(XFC1:XFD1)', 0, 1, '=SUM(#REF!)'],
    ['="see A1"&A1&"B2"', 1, 0, '="see A1"&A2&"B2"'],
    ['=A1', 0, 0, '=A1'],
    ['A1+B2', 1, 1, 'A1+B2'],
    ['=1+2', 5, 5, '=1+2'],
  ];
  for (const [formula, rows, cols, expected] of cases) assert.equal(Model.shiftFormulaForCopy(formula, rows, cols), expected, `${formula} by ${rows}, ${cols}`);
});

test('shiftFormulaForCopy of one formula to many cells gives each cell what one-step shifts give', () => {
  const formula = "=SUM($A1:B2)*C$3+'My Data'!D4-E5";
  let stepped = formula;
  for (let rows = 1; rows <= 40; rows += 1) {
    stepped = Model.shiftFormulaForCopy(stepped, 1, 0);
    assert.equal(Model.shiftFormulaForCopy(formula, rows, 0), stepped, `${rows} rows`);
  }
  // Many other formulas in between, then the first again.
  for (let row = 1; row <= 300; row += 1) assert.equal(Model.shiftFormulaForCopy(`=A${row}`, 1, 0), `=A${row + 1}`);
  assert.equal(Model.shiftFormulaForCopy(formula, 40, 0), stepped);
});

test('adjustFormulaForMove drags references into the moved block', () => {
  const block = { minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 }; // A1:B2
  const same = { sourceSheetName: 'Sheet1', formulaSheetName: 'Sheet1' };
  const cases = [
    ['=A1+$B$2+C3', same, '=C3+$D$4+C3'],
    ['=SUM(A1:C5)', same, '=SUM(C3:C5)'],
    ['=Sheet1!A1+Other!A1', { ...same, formulaSheetName: 'Other' }, '=Sheet1!C3+Other!A1'],
    ['=A1', { ...same, formulaSheetName: 'Other' }, '=A1'],
    ['=A1+SUM(A1:B2)+SUM(A1:C3)', { ...same, destinationSheetName: 'My Data' }, "='My Data'!C3+SUM('My Data'!C3:D4)+SUM(A1:C3)"],
  ];
  for (const [formula, options, expected] of cases) assert.equal(Model.adjustFormulaForMove(formula, block, 2, 2, options), expected, formula);
  assert.equal(Model.adjustFormulaForMove('=B2', block, -2, 0, same), '=#REF!');
});

test('adjustMovedFormulaAcrossSheets keeps what a moved formula meant', () => {
  const block = { minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 };
  const move = (formula) => Model.adjustMovedFormulaAcrossSheets(formula, block, 2, 0, 'Src', 'Dest');
  assert.equal(move('=A1+Src!B2+C9+Src!C9+Other!A1'), '=A3+Dest!B4+Src!C9+Src!C9+Other!A1');
  assert.equal(move('=SUM(A1:B2)+SUM(A1:C3)'), '=SUM(A3:B4)+SUM(Src!A1:C3)');
  assert.equal(Model.adjustMovedFormulaAcrossSheets('=A1', block, 2, 0, 'Src', 'src'), '=A1');
  assert.equal(Model.adjustMovedFormulaAcrossSheets('=A1', block, 2, 0, '', 'Dest'), '=A1');
});

test('transposeRangeForMove swaps rows and columns inside the block', () => {
  const block = { minRow: 1, maxRow: 4, minCol: 1, maxCol: 3 };
  assert.deepEqual(plain(Model.transposeRangeForMove({ minRow: 2, maxRow: 4, minCol: 1, maxCol: 2 }, block, { row: 10, col: 20 })), {
    minRow: 10,
    maxRow: 11,
    minCol: 21,
    maxCol: 23,
  });
  assert.equal(Model.transposeRangeForMove({ minRow: 0, maxRow: 2, minCol: 1, maxCol: 1 }, block, { row: 0, col: 0 }), null);
  assert.equal(Model.transposeRangeForMove(block, block, { row: 1048575, col: 0 }), null);
});

test('3-D spans follow sheet renames and deletions', () => {
  const order = { sheetNames: ['Sheet1', 'Sheet2', 'Sheet3', 'Sheet4'] };
  const cases = [
    ['=SUM(Sheet1:Sheet3!A1)', 'Sheet3', 'End Sheet', null, "=SUM('Sheet1:End Sheet'!A1)"],
    ["=SUM('Sheet1:Sheet3'!A1:B2)", 'sheet1', 'First', null, '=SUM(First:Sheet3!A1:B2)'],
    ['=SUM(Sheet1:Sheet3!A1)', 'Sheet1', null, order, '=SUM(Sheet2:Sheet3!A1)'],
    ['=SUM(Sheet1:Sheet3!A1)', 'Sheet3', null, order, '=SUM(Sheet1:Sheet2!A1)'],
    ['=SUM(Sheet1:Sheet3!A1)', 'Sheet2', null, order, '=SUM(Sheet1:Sheet3!A1)'],
    ['=SUM(Sheet1:Sheet2!A1)', 'Sheet1', null, order, '=SUM(Sheet2!A1)'],
    ['=SUM(Sheet1:Sheet1!A1)', 'Sheet1', null, order, '=SUM(#REF!)'],
    ['=SUM(Sheet1:Sheet3!A1)', 'Sheet1', null, null, '=SUM(#REF!)'],
  ];
  for (const [formula, oldName, newName, options, expected] of cases) {
    assert.equal(Model.renameSheetReferences(formula, oldName, newName, options || {}), expected, `${formula} ${oldName}`);
  }
});

test('renameStructuredColumnReferences renames the column in every form', () => {
  const rename = (formula, local) => Model.renameStructuredColumnReferences(formula, 'Sales', 'Qty', 'Units', local);
  assert.equal(
    rename('=SUM(Sales[Qty])+sales[[#Totals],[qty]]+Sales[[Qty]:[Price]]+Sales[[#Data],[Price]:[Qty]]+Sales[@Qty]'),
    '=SUM(Sales[Units])+sales[[#Totals],[Units]]+Sales[[Units]:[Price]]+Sales[[#Data],[Price]:[Units]]+Sales[@Units]'
  );
  assert.equal(rename('=Other[Qty]+Sales[Qty2]+"Sales[Qty]"+Sales[#Qty]'), '=Other[Qty]+Sales[Qty2]+"Sales[Qty]"+Sales[#Qty]');
  assert.equal(rename('=[@Qty]*2+[@[Qty]]'), '=[@Qty]*2+[@[Qty]]');
  assert.equal(rename('=[@Qty]*2+[@[Qty]]', true), '=[@Units]*2+[@[Units]]');
});
