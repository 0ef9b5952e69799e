'use strict';
// Deleting many runs of rows in one pass gives exactly what deleting the runs
// one by one, the last first, gives.
const test = require('node:test');
const assert = require('node:assert/strict');
const { WorkbookModel } = require('../../../engine/workbook-model.js');

const range = (minRow, maxRow, minCol, maxCol) => ({ minRow, maxRow, minCol, maxCol });

// Sheet1 with values in A1:A24, formulas pointing across and into the rows
// the cases delete, a table with totals and a calculated column, merges,
// rules, names, sizes, comments; Other with formulas into Sheet1.
function fixtureText() {
  const model = new WorkbookModel();
  model.renameSheet(model.sheets[0].id, 'Sheet1');
  const other = model.addSheet('Other');
  const sheet = model.sheets[0];
  for (let row = 0; row < 24; row += 1) model.setRaw(sheet, row, 0, row + 1);
  const formulas = ['=A1', '=A2', '=SUM(A1:A20)', '=SUM(A2:A3)', '=SUM(A3:A7)', '=$A$17', '=A$10:A12', '=Other!A5', '=SUM(A11:A6)', '=A7*$A$8+A24', '=SUM(A2:A2,A12:A12)', '="A2 and A3"&A4'];
  formulas.forEach((formula, row) => model.setRaw(sheet, row, 1, formula));
  model.setRaw(sheet, 22, 1, '=SUM(Sheet1!A1:A22)');
  ['=Sheet1!A6', '=SUM(Sheet1!A1:A20)', '=Sheet1!A2', '=SUM(Sheet1:Other!A10)', '=Sheet1!A3:Other!A12', '=A2'].forEach((formula, row) => model.setRaw(other, row, 0, formula));
  ['Item', 'Qty'].forEach((header, col) => model.setRaw(sheet, 12, 5 + col, header));
  for (let row = 13; row < 19; row += 1) model.setRaw(sheet, row, 5, `item ${row}`);
  const table = model.addTable(sheet, range(12, 18, 5, 6), { name: 'Items' });
  model.setCalculatedColumnFormula(sheet, table, 6, '=A14*2', 14);
  model.setTableTotals(sheet, table, true);
  model.setRaw(sheet, 20, 4, '=SUM(Items[Qty])');
  sheet.merges.push(range(2, 4, 3, 4), range(10, 11, 3, 3), range(8, 14, 8, 9));
  sheet.conditionalFormats.push(
    { id: 'cf-1', range: range(0, 19, 0, 0), type: 'expression', value: '=A1>5' },
    { id: 'cf-2', range: range(1, 2, 2, 2), type: 'expression', value: '=C2>0' },
    { id: 'cf-3', range: range(9, 16, 2, 2), type: 'expression', value: '=C10<>$A$12' }
  );
  sheet.dataValidations.push({ id: 'dv-1', range: range(5, 10, 2, 2), type: 'custom', formula1: '=C6>A6' });
  other.conditionalFormats.push({ id: 'cf-4', range: range(0, 3, 1, 1), type: 'expression', value: '=Sheet1!A2>Sheet1!A9' });
  model.namedRanges.push(
    { id: 'name-1', name: 'Span', sheetId: sheet.id, formula: '=Sheet1!$A$3:$A$12' },
    { id: 'name-2', name: 'Gone', sheetId: sheet.id, formula: '=Sheet1!$A$2' },
    { id: 'name-3', name: 'Block', sheetId: sheet.id, range: range(5, 9, 0, 1) },
    { id: 'name-4', name: 'Lost', sheetId: sheet.id, range: range(1, 2, 0, 0) }
  );
  for (const row of [1, 4, 10, 20]) sheet.rowHeights.set(row, 30 + row);
  for (const row of [2, 11, 21]) sheet.hiddenRows.add(row);
  model.addComment(sheet, 2, 0, 'in a deleted row');
  model.addComment(sheet, 7, 2, 'between runs');
  return JSON.stringify(model.toJSON());
}

// The document without the time of the last change.
const documentOf = (model) => JSON.stringify({ ...model.toJSON(), modifiedAt: null });

// Run sets as [first, count]: given in any order, touching the table, merges,
// rule anchors and names, and at the first row.
const CASES = [
  ['one run', [[9, 3]]],
  ['runs across formulas and ranges', [[1, 2], [5, 1], [9, 3], [15, 1]]],
  ['runs given top first', [[0, 1], [3, 2], [7, 1], [13, 2], [20, 1]]],
  ['a run wholly inside the table and one over its totals', [[14, 2], [19, 1], [2, 1]]],
  ['every other row', Array.from({ length: 12 }, (_, i) => [i * 2, 1])],
];

test('deleteRowRuns gives what deleting the runs one by one from the last gives', () => {
  const text = fixtureText();
  for (const [name, runs] of CASES) {
    const together = new WorkbookModel(JSON.parse(text));
    const oneByOne = new WorkbookModel(JSON.parse(text));
    assert.equal(together.deleteRowRuns(together.sheets[0], runs), true, name);
    for (const [first, count] of runs.slice().sort((a, b) => b[0] - a[0])) oneByOne.deleteRows(oneByOne.sheets[0], first, count);
    assert.equal(documentOf(together), documentOf(oneByOne), name);
    assert.notEqual(documentOf(together), documentOf(new WorkbookModel(JSON.parse(text))), `${name}: something changed`);
  }
});

test('deleteRowRuns rewrites references into deleted rows to #REF! and shrinks ranges over the runs', () => {
  const model = new WorkbookModel(JSON.parse(fixtureText()));
  const sheet = model.sheets[0];
  model.deleteRowRuns(sheet, [[1, 2], [5, 1], [9, 3], [15, 1]]);
  const formula = (target, row, col) => model.getCell(target, row, col).f;
  // Column B keeps the formulas of rows 1, 4, 5, 7, 8 and 9.
  const cases = [
    [sheet, 0, 1, '=A1'],
    [sheet, 1, 1, '=SUM(#REF!)', 'A2:A3 wholly deleted'],
    [sheet, 2, 1, '=SUM(A2:A4)', 'A3:A7 keeps the rows it has left'],
    [sheet, 3, 1, '=#REF!', 'A$10:A12 wholly deleted'],
    [sheet, 4, 1, '=Other!A5'],
    [sheet, 5, 1, '=SUM(A6:A4)', 'ends written in reverse stay reversed'],
    [sheet, 15, 1, '=SUM(Sheet1!A1:A15)'],
    [model.sheets[1], 1, 0, '=SUM(Sheet1!A1:A13)', 'A1:A20 loses the 7 deleted rows'],
    [model.sheets[1], 2, 0, '=#REF!'],
  ];
  for (const [target, row, col, expected, note] of cases) assert.equal(formula(target, row, col), expected, note || expected);
  assert.deepEqual(JSON.parse(JSON.stringify(sheet.merges)), [range(1, 2, 3, 4), range(5, 8, 8, 9)]);
  assert.equal(model.namedRanges.find((entry) => entry.name === 'Lost'), undefined);
});

test('deleteRowRuns refuses runs it cannot read', () => {
  const model = new WorkbookModel();
  for (const runs of [[], null, [[3, 0]], [[2]], 'A1']) assert.equal(model.deleteRowRuns(model.sheets[0], runs), false, JSON.stringify(runs));
});
