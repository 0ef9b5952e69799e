'use strict';
// The filters of a sheet: the AutoFilter and table filters hiding rows
// independently, thresholds over a source's data rows only, dates typed into
// cells, turning filtering on with its refusals, Clear and Remove with undo.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

function editor() {
  const opened = createEditorApp();
  const { app } = opened;
  const sheet = () => app.state.workbook.activeSheet();
  const fill = (matrix, top = 0, left = 0) => matrix.forEach((row, r) => row.forEach((raw, c) => app.state.workbook.setRaw(sheet(), top + r, left + c, raw)));
  const select = (minRow, minCol, maxRow = minRow, maxCol = minCol) => {
    app.state.selection = { start: { row: minRow, col: minCol }, end: { row: maxRow, col: maxCol }, anchor: { row: minRow, col: minCol } };
    app.state.extraSelections = [];
    app.state.activeCell = { row: minRow, col: minCol };
  };
  const hidden = () => plain([...sheet().filteredRows].sort((a, b) => a - b));
  const labels = () => plain(app.state.undoStack.map((step) => step.label));
  // The panel is a page feature; here the command that opens it only records its column.
  const opened_panels = [];
  app.openFilterPanel = (column, anchor, source) => (opened_panels.push([column, source && source.kind]), true);
  return { ...opened, sheet, fill, select, hidden, labels, panels: opened_panels };
}

const range = (minRow, minCol, maxRow, maxCol) => ({ minRow, minCol, maxRow, maxCol });

test('the AutoFilter and two tables hide rows independently; a table wins where it overlaps', () => {
  const { app, sheet, fill, hidden } = editor();
  fill([['Fruit', 'Qty'], ['apple', 5], ['pear', 12], ['plum', 7], ['fig', 20]]);
  fill([['City', 'Pop'], ['Split', 1], ['Zagreb', 8], ['Osijek', 3]], 6, 0);
  fill([['Code'], ['x'], ['y'], ['z']], 6, 4);
  const workbook = app.state.workbook;
  const cities = workbook.addTable(sheet(), range(6, 0, 9, 1));
  const codes = workbook.addTable(sheet(), range(6, 4, 9, 4));
  sheet().autoFilter = { range: range(0, 0, 4, 1), criteria: { 1: { type: 'condition', operator: 'greater', value: '6' } } };
  cities.criteria = { 1: { type: 'top10', top: true, value: 1 } };
  codes.criteria = { 4: { type: 'values', allowed: ['string:x', 'string:z'] }, 9: { type: 'values', allowed: [] } };
  app.refreshAutoFilter(sheet());
  assert.deepEqual(hidden(), [1, 7, 9, 8].sort((a, b) => a - b));
  const sources = app.filterSources(sheet());
  assert.deepEqual(plain(sources.map((source) => [source.kind, source.range])), [['sheet', range(0, 0, 4, 1)], ['table', range(6, 0, 9, 1)], ['table', range(6, 4, 9, 4)]]);
  sheet().autoFilter.range = range(0, 0, 9, 1);
  assert.equal(app.filterSourceAtCell(sheet(), 7, 1).kind, 'table');
  assert.equal(app.filterSourceAtHeader(sheet(), 0, 1).kind, 'sheet');
  assert.equal(app.filterSourceAtHeader(sheet(), 1, 1), null);
  codes.showFilter = false;
  assert.deepEqual(plain(app.filterSources(sheet()).map((source) => source.id)), ['sheet', cities.id]);
});

test('a table with totals keeps its totals row out of the data rows and the thresholds', () => {
  const { app, sheet, fill, hidden } = editor();
  fill([['Qty'], [1], [2], [3]]);
  const table = app.state.workbook.addTable(sheet(), range(0, 0, 3, 0));
  app.state.workbook.setTableTotals(sheet(), table, true);
  assert.deepEqual(plain(app.filterDataRows(app.filterSources()[0])), { first: 1, last: 3 });
  table.criteria = { 0: { type: 'top10', top: false, value: 1 } };
  app.refreshAutoFilter(sheet());
  assert.deepEqual(hidden(), [2, 3]);
});

test('This month keeps the typed dates of this month only', () => {
  const { app, sheet, fill, hidden } = editor();
  const now = new Date();
  const text = (date) => `${date.getFullYear()}-${date.getMonth() + 1}-${date.getDate()}`;
  const lastYear = new Date(now.getFullYear() - 1, now.getMonth(), 1);
  fill([['When'], [text(now)], [text(lastYear)], ['not a date'], [text(new Date(now.getFullYear(), now.getMonth(), 1))]]);
  assert.equal(app.state.workbook.getCell(sheet(), 1, 0).s.numFormat, 'shortDate');
  sheet().autoFilter = { range: range(0, 0, 4, 0), criteria: { 0: { type: 'dynamic', dynamicType: 'thisMonth' } } };
  app.refreshAutoFilter(sheet());
  assert.deepEqual(hidden(), [2, 3]);
});

test('criteria of columns outside the range are ignored; an unknown type hides nothing', () => {
  const { app, sheet, fill, hidden } = editor();
  fill([['A', 'B'], [1, 2], [3, 4]]);
  sheet().autoFilter = { range: range(0, 0, 2, 0), criteria: { 1: { type: 'values', allowed: [] }, 0: { type: 'mystery' } } };
  app.refreshAutoFilter(sheet());
  assert.deepEqual(hidden(), []);
});

test('turning the filter on: the selection or the used range, one step, the panel opens; refusals change nothing', () => {
  const { app, sheet, fill, select, labels, toasts, panels } = editor();
  select(0, 0);
  assert.equal(app.enableOrOpenFilter(), false);
  fill([['Only a header', 'x']]);
  assert.equal(app.enableOrOpenFilter(), false);
  select(0, 0, 99999, 1);
  assert.equal(app.enableOrOpenFilter(), true, '200,000 cells are allowed');
  app.undo();
  select(0, 0, 100000, 1);
  assert.equal(app.enableOrOpenFilter(), false);
  assert.deepEqual(toasts.map(([message]) => message), [
    'Filter requires a header and at least one data row.',
    'Filter requires a header and at least one data row.',
    'Filter range is too large for this version.',
  ]);
  fill([[1, 2], [3, 4]], 1, 0);
  select(0, 1);
  assert.equal(app.enableOrOpenFilter(), true);
  assert.deepEqual(plain(sheet().autoFilter), { range: range(0, 0, 2, 1), criteria: {} });
  assert.deepEqual(labels(), ['Enable filter']);
  assert.equal(app.enableOrOpenFilter(), true, 'an existing filter opens its panel');
  assert.deepEqual(labels(), ['Enable filter']);
  assert.deepEqual(plain(panels.slice(1)), [[1, 'sheet'], [1, 'sheet']]);
});

test('setting a column criterion, Clear Filter and Remove Filter are steps; Remove restores the hidden rows', () => {
  const { app, sheet, fill, hidden, labels } = editor();
  fill([['Name', 'Qty'], ['a', 1], ['b', 2], ['c', 3]]);
  fill([['T'], ['x'], ['y']], 0, 4);
  const table = app.state.workbook.addTable(sheet(), range(0, 4, 2, 4));
  sheet().autoFilter = { range: range(0, 0, 3, 1), criteria: {} };
  assert.equal(app.setFilterCriterion({ kind: 'sheet', id: 'sheet' }, 1, { type: 'condition', operator: 'less', value: '3' }, 'Apply filter'), true);
  assert.equal(app.setFilterCriterion({ kind: 'table', id: table.id }, 4, { type: 'values', allowed: ['string:y'] }, 'Apply filter'), true);
  assert.deepEqual(hidden(), [1, 3]);
  assert.equal(app.clearFilter(), true);
  assert.deepEqual(hidden(), []);
  assert.equal(app.filterSources().length, 2, 'the filters stay on');
  assert.equal(app.clearFilter(), false, 'nothing left to clear');
  app.undo();
  assert.deepEqual(hidden(), [1, 3]);
  assert.equal(app.removeFilter(), true);
  assert.deepEqual([hidden(), sheet().autoFilter, sheet().tables[0].showFilter, plain(sheet().tables[0].criteria)], [[], null, false, {}]);
  assert.equal(app.removeFilter(), false);
  assert.deepEqual(labels(), ['Apply filter', 'Apply filter', 'Remove filter']);
  app.undo();
  assert.deepEqual(hidden(), [1, 3]);
  assert.equal(app.state.workbook.activeSheet().tables[0].showFilter, true);
});

test('the filter allowance of protection guards every filter command', () => {
  const { app, sheet, fill, select, toasts } = editor();
  fill([['A'], [1], [2]]);
  select(0, 0, 2, 0);
  Object.assign(sheet(), { protected: true, protection: { allow: { sort: true } } });
  for (const command of ['enableOrOpenFilter', 'clearFilter', 'removeFilter']) assert.equal(app[command](), false, command);
  assert.equal(toasts.length, 3);
  sheet().protection.allow.filter = true;
  assert.equal(app.enableOrOpenFilter(), true);
});
