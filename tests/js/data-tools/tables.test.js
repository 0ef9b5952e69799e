'use strict';
// Worksheet tables from the editor's side: the table dialog's requests with
// each refusal in its order, created and edited tables, totals, converting a
// table back to a range and the references that stop it.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorOnActiveSheet, plain } = require('../helpers/editor-app.js');

function editor() {
  const opened = createEditorOnActiveSheet();
  const { app, sheet } = opened;
  const request = (overrides = {}) => ({
    sheetId: sheet().id,
    tableId: null,
    rangeText: 'A1:C10',
    name: 'Table1',
    style: 'green',
    headers: true,
    bandedRows: true,
    showFilter: true,
    showTotals: false,
    totals: null,
    ...overrides,
  });
  const labels = () => plain(app.state.undoStack.map((step) => step.label));
  return { ...opened, request, labels };
}

const grid = (rows, cols, at = (r, c) => `${r}-${c}`) => Array.from({ length: rows }, (_, r) => Array.from({ length: cols }, (_, c) => at(r, c)));

test('Create Table with headers on A1:C10 names it Table1, green, banded, with filter buttons', () => {
  const { app, fill, sheet, request, labels } = editor();
  fill([['Name', 'Score', 'Note'], ...grid(9, 3)]);
  assert.equal(app.nextTableName(), 'Table1');
  const result = app.applyTableRequest(request());
  assert.equal(result.done, true);
  const [table] = sheet().tables;
  assert.deepEqual(
    { name: table.name, style: table.style, banded: table.bandedRows, filter: table.showFilter, totals: table.showTotals, range: plain(table.range) },
    { name: 'Table1', style: 'green', banded: true, filter: true, totals: false, range: { minRow: 0, maxRow: 9, minCol: 0, maxCol: 2 } }
  );
  assert.deepEqual(labels(), ['Create table']);
  assert.equal(app.nextTableName(), 'Table2');
});

test('the totals row takes row 11 with its label and functions, and is refused when row 11 holds data', () => {
  const { app, fill, sheet, cell, request } = editor();
  fill([['Name', 'Score', 'Note'], ...grid(9, 3, (r, c) => (c === 1 ? r + 1 : `x${r}`))]);
  const totals = app.tableTotalsOf({ 0: { choice: 'label', label: '' }, 1: { choice: 'sum', label: '' } }, 3);
  assert.deepEqual(plain(totals), { 0: { function: 'none', label: 'Total' }, 1: { function: 'sum' }, 2: { function: 'none' } });
  assert.equal(app.applyTableRequest(request({ showTotals: true, totals })).done, true);
  assert.equal(sheet().tables[0].range.maxRow, 10);
  assert.equal(cell(10, 0).v, 'Total');
  assert.equal(cell(10, 1).f, '=SUBTOTAL(109,Table1[Score])');
  assert.equal(app.state.calcEngine.evaluateCell(sheet(), 10, 1), 45);

  const blocked = editor();
  blocked.fill([['Name', 'Score', 'Note'], ...grid(9, 3)]);
  blocked.fill([['in the way']], 10, 2);
  const refused = blocked.app.applyTableRequest(blocked.request({ showTotals: true, totals }));
  assert.equal(refused.error, 'The row below the table contains data; the totals row cannot be added.');
  assert.equal(blocked.sheet().tables.length, 0, 'the step is rolled back');
  assert.deepEqual(blocked.labels(), []);
});

test('Create Table without headers inserts a header row of "Column N" names above the range', () => {
  const { app, fill, sheet, cell, request } = editor();
  fill(grid(10, 3));
  fill([['below']], 12, 0);
  assert.equal(app.applyTableRequest(request({ headers: false })).done, true);
  assert.deepEqual([cell(0, 0).v, cell(0, 1).v, cell(0, 2).v], ['Column1', 'Column2', 'Column3']);
  assert.equal(cell(1, 0).v, '0-0');
  assert.equal(cell(13, 0).v, 'below', 'everything below moved down one row');
  assert.deepEqual(plain(sheet().tables[0].range), { minRow: 0, maxRow: 10, minCol: 0, maxCol: 2 });
});

test('each refusal of the dialog, in its order', () => {
  const cases = [
    ['not a range', (e) => e.request({ rangeText: 'nonsense' }), 'Select a header and at least one data row.'],
    ['one row with headers', (e) => e.request({ rangeText: 'A1:C1' }), 'Select a header and at least one data row.'],
    ['too many cells (before the bad name)', (e) => e.request({ rangeText: 'A1:B50001', name: '1bad' }), 'Tables are limited to 100,000 cells in this version.'],
    ['a name with a digit first', (e) => e.request({ name: '1Table' }), 'Table name must start with a letter or underscore.'],
    ['a name with a space', (e) => e.request({ name: 'My Table' }), 'Table name must start with a letter or underscore.'],
    ['a name 81 long', (e) => e.request({ name: `T${'x'.repeat(80)}` }), 'Table name must start with a letter or underscore.'],
    ...['Q1', 'ab12', 'XFD1048576', 'R2C3', 'R', 'TRUE'].map((name) => [`the name ${name}, which formulas read as a reference or a value`, (e) => e.request({ name }),
      'A name cannot be TRUE, FALSE or a cell reference such as A1, AB12, R or R1C1.']),
    ['a taken name in other case', (e) => {
      e.app.applyTableRequest(e.request({ rangeText: 'F1:G3', name: 'Sales' }));
      return e.request({ name: 'SALES' });
    }, 'That table name already exists.'],
    ['no room for the totals row', (e) => e.request({ rangeText: 'A1048575:B1048576', showTotals: true }), 'There is no room for the table header or totals row.'],
    ['no room for an inserted header', (e) => {
      e.fill([['last']], 1048575, 5);
      return e.request({ headers: false });
    }, 'There is no room for the table header or totals row.'],
    ['overlapping another table', (e) => {
      e.app.applyTableRequest(e.request({ rangeText: 'C5:D8', name: 'Other' }));
      return e.request();
    }, 'Tables cannot overlap.'],
    ['the totals row would meet a table below', (e) => {
      e.app.applyTableRequest(e.request({ rangeText: 'A11:B12', name: 'Below' }));
      return e.request({ showTotals: true });
    }, 'Tables cannot overlap.'],
    ['a merge inside', (e) => {
      e.sheet().merges.push({ minRow: 3, maxRow: 3, minCol: 0, maxCol: 1 });
      return e.request();
    }, 'The table would overlap a merged cell, Pivot Table, sparkline or spilled range.'],
    ['a spilled array inside', (e) => {
      e.fill([['=SEQUENCE(3)']], 0, 5);
      return e.request({ rangeText: 'E1:F4' });
    }, 'The table would overlap a merged cell, Pivot Table, sparkline or spilled range.'],
    ['a formula in the header row', (e) => {
      e.fill([['=1+1']], 0, 1);
      return e.request();
    }, 'Select a header row with values before creating the table.'],
  ];
  for (const [name, make, message] of cases) {
    const e = editor();
    e.fill([['Name', 'Score', 'Note'], ...grid(9, 3)]);
    const asked = make(e);
    const before = e.sheet().tables.length;
    const result = e.app.applyTableRequest(asked);
    assert.equal(result.error, message, name);
    assert.equal(e.sheet().tables.length, before, `${name}: nothing created`);
  }
});

test('a table with a calculated column keeps its range; its style may change', () => {
  const { app, fill, sheet, workbook, request } = editor();
  fill([['Price', 'Double'], [1, ''], [2, ''], [3, '']]);
  app.applyTableRequest(request({ rangeText: 'A1:B4' }));
  const table = sheet().tables[0];
  workbook().setCalculatedColumnFormula(sheet(), table, 1, '=[@Price]*2', 1);
  const edit = (overrides) => app.applyTableRequest(request({ tableId: table.id, rangeText: 'A1:B4', ...overrides }));
  assert.equal(edit({ rangeText: 'A1:B5' }).error, 'Update the calculated columns before changing the table columns.');
  assert.equal(edit({ style: 'blue', name: 'Prices' }).done, true);
  assert.equal(sheet().tables[0].style, 'blue');
  assert.equal(sheet().tables[0].name, 'Prices');
});

test('editing renames through the formulas, empties criteria when the range changes and rebuilds the totals', () => {
  const { app, fill, sheet, cell, request, labels } = editor();
  fill([['Item', 'Qty'], ['a', 1], ['b', 2], ['c', 3]]);
  fill([['=SUM(Table1[Qty])']], 0, 4);
  app.applyTableRequest(request({ rangeText: 'A1:B4', showTotals: true, totals: { 0: { function: 'none', label: 'Sum' }, 1: { function: 'sum' } } }));
  const table = sheet().tables[0];
  table.criteria = { 1: { type: 'values', values: ['1'] } };
  fill([['d', 4]], 5, 0);
  const result = app.applyTableRequest(request({ tableId: table.id, rangeText: 'A1:B6', name: 'Stock', showTotals: true, totals: { 1: { function: 'max' } } }));
  assert.equal(result.done, true);
  assert.equal(cell(0, 4).f, '=SUM(Stock[Qty])');
  assert.deepEqual(plain(sheet().tables[0].range), { minRow: 0, maxRow: 6, minCol: 0, maxCol: 1 });
  assert.deepEqual(plain(sheet().tables[0].criteria), {});
  assert.equal(cell(6, 1).f, '=SUBTOTAL(104,Stock[Qty])');
  assert.equal(cell(4, 0), null, 'the old totals row is gone');
  assert.deepEqual(labels(), ['Create table', 'Edit table']);
});

test('short structured references are found outside string literals and quoted names', () => {
  const { app } = editor();
  const cases = [
    ['=[@Price]*2', true],
    ['=SUM([Qty])', true],
    ['=[#Totals]', true],
    ['=[ @Price]', true],
    ['=SUM(Table1[Qty])', false],
    ['="[@Price]"&A1', false],
    ["='[x]Sheet'!A1", false],
    ['="say ""[@x]"""', false],
    ['=A1', false],
    ['=[1]', false],
  ];
  for (const [formula, expected] of cases) assert.equal(app.hasShortStructuredReference(formula), expected, formula);
});

test('Convert to Range is refused while formulas refer to the table, even by a short reference', () => {
  const cases = [
    ['a formula elsewhere', (e) => e.fill([['=SUM(Table1[Score])']], 0, 5)],
    ['a defined name', (e) => e.workbook().namedRanges.push({ id: 'name-x', name: 'Scores', formula: '=Table1[Score]' })],
    ['a short reference inside', (e) => e.fill([['=[@Score]*2']], 2, 2)],
  ];
  for (const [name, refer] of cases) {
    const e = editor();
    e.fill([['Name', 'Score', 'Note'], ['a', 1, ''], ['b', 2, '']]);
    e.app.applyTableRequest(e.request({ rangeText: 'A1:C3' }));
    refer(e);
    e.app.state.activeCell = { row: 1, col: 1 };
    assert.equal(e.app.convertActiveTableToRange(), false, name);
    assert.deepEqual(e.toasts.at(-1), ['Formulas still refer to this table. Update those references before converting it to a range.', 'error'], name);
    assert.equal(e.sheet().tables.length, 1, name);
  }
  const outside = editor();
  outside.app.state.activeCell = { row: 5, col: 5 };
  assert.equal(outside.app.convertActiveTableToRange(), false);
  assert.deepEqual(outside.toasts.at(-1), ['The active cell is not in a table.', 'error']);
});

test('converting keeps the header, band and totals look as cell styles, its own style keys winning', () => {
  const { app, fill, sheet, cell, request, labels, workbook } = editor();
  fill([['Name', 'Score'], ['a', 1], ['b', 2], ['c', 3]]);
  app.applyTableRequest(request({ rangeText: 'A1:B4', showTotals: true, totals: { 0: { function: 'none', label: 'Total' }, 1: { function: 'sum' } } }));
  workbook().applyStyle(sheet(), { minRow: 0, maxRow: 0, minCol: 1, maxCol: 1 }, { textColor: '#112233' });
  app.state.activeCell = { row: 2, col: 0 };
  assert.equal(app.convertActiveTableToRange(), true);
  assert.equal(sheet().tables.length, 0);
  assert.deepEqual(plain(cell(0, 0).s), { fillColor: '#13875a', textColor: '#ffffff', bold: true });
  assert.deepEqual(plain(cell(0, 1).s), { fillColor: '#13875a', textColor: '#112233', bold: true });
  assert.equal(cell(1, 0).s, undefined, 'the first data row is not banded');
  assert.deepEqual(plain(cell(2, 0).s), { fillColor: '#edf8f3' });
  assert.equal(cell(2, 1).v, 2);
  assert.equal(cell(4, 1).f, '=SUBTOTAL(109,B2:B4)', 'the totals row sums the same cells by address');
  assert.equal(app.state.calcEngine.evaluateCell(sheet(), 4, 1), 6);
  assert.deepEqual(plain(cell(4, 0).s), { bold: true });
  assert.equal(labels().at(-1), 'Convert table to range');
});

test('the column header of a range: its trimmed stored value or "Column" and its number', () => {
  const { app, fill, sheet } = editor();
  fill([['  Name ', '', 5]]);
  const area = { minRow: 0, maxRow: 3, minCol: 0, maxCol: 2 };
  assert.deepEqual([0, 1, 2].map((offset) => app.tableColumnHeader(sheet(), area, offset)), ['Name', 'Column2', '5']);
});
