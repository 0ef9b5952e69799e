'use strict';
// Slicers and timelines: inserting and connecting them, the filters they put on
// their pivot tables, slicer clicks, timeline periods, clearing and deleting.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

const SOURCE = [
  ['Region', 'Day', 'Amount'],
  ['East', '2024-01-05', 10],
  ['West', '2024-02-10', 5],
  ['East', '2024-03-15', 2],
  ['North', '2024-02-20', 1],
];

function editor() {
  const opened = createEditorApp();
  const { app } = opened;
  const workbook = () => app.state.workbook;
  const sheet = () => workbook().activeSheet();
  SOURCE.forEach((row, r) => row.forEach((raw, c) => sheet().cells.setAt(r, c, { v: raw })));
  const source = { minRow: 0, maxRow: 4, minCol: 0, maxCol: 2 };
  app.openPivotDialog(sheet(), source, null, null);
  app.state.pivotPane.destination = 'current';
  assert.equal(app.applyPivotDialog(), true);
  const pivot = () => sheet().pivots[0];
  const output = () => {
    const area = pivot().outputRange;
    const rows = [];
    for (let row = area.minRow; row <= area.maxRow; row += 1) {
      const found = workbook().getCell(sheet(), row, 0);
      rows.push(found ? found.v : '');
    }
    return rows;
  };
  const insert = (type, field, overrides = {}) => app.applyPivotControlRequest({ type, editingId: '', field, caption: '', level: 'months', connections: [pivot().id], ...overrides });
  const control = (index = 0) => sheet().pivotControls[index];
  const labels = () => plain(app.state.undoStack.map((step) => step.label));
  return { ...opened, sheet, pivot, output, insert, control, labels };
}

test('a slicer is anchored right of the output and filters its pivot table by the clicked values', () => {
  const { app, pivot, output, insert, control, labels } = editor();
  assert.deepEqual(plain(insert('slicer', 0)), { done: true });
  assert.deepEqual(plain(control().anchor), { row: 6, col: 3, offsetX: 8, offsetY: 8 });
  assert.deepEqual(plain(app.slicerItems(control())), ['East', 'West', 'North']);
  assert.equal(app.slicerToggleValue(control(), 'West'), true);
  assert.deepEqual(plain(control().selected), ['West']);
  assert.deepEqual(plain(pivot().filters), [{ field: 0, allowed: ['West'] }]);
  assert.deepEqual(output(), ['Region', 'West', 'Grand Total']);
  app.slicerToggleValue(control(), 'East');
  assert.deepEqual(output(), ['Region', 'East', 'West', 'Grand Total']);
  app.slicerToggleValue(control(), 'North');
  assert.deepEqual(plain(control().selected), [], 'every item selected is stored as all');
  assert.deepEqual(plain(pivot().filters), []);
  assert.deepEqual(labels(), ['Create Pivot Table', 'Insert Slicer', 'Filter Pivot with Slicer', 'Filter Pivot with Slicer', 'Filter Pivot with Slicer']);
  app.undo();
  assert.deepEqual(output(), ['Region', 'East', 'West', 'Grand Total']);
});

test('slicer selections follow the click rules', () => {
  const { app } = editor();
  const items = ['a', 'b', 'c'];
  const cases = [
    [[], 'b', ['b']],
    [['b'], 'b', ['b']],
    [['a', 'b'], 'a', ['b']],
    [['a'], 'c', ['a', 'c']],
    [['a', 'b'], 'c', []],
    [[1], '1', [1, '1']],
  ];
  for (const [selected, value, expected] of cases) assert.deepEqual(plain(app.nextSlicerSelection(selected, value, items)), expected, JSON.stringify([selected, value]));
});

test('a second control on the same field and pivot table is refused, and so is one without connections', () => {
  const { insert } = editor();
  assert.equal(insert('slicer', 0).done, true);
  assert.deepEqual(plain(insert('slicer', 0)), { error: 'A connected control already exists for the selected Pivot field.' });
  assert.deepEqual(plain(insert('slicer', 2, { connections: [] })), { error: 'Choose a field and at least one connected Pivot Table.' });
});

test('a timeline filters by its period, comparing year-month-day texts, and refuses reversed or outside periods', () => {
  const { app, sheet, output, insert, control, toasts, labels } = editor();
  const source = app.pivotSourceOf(sheet().pivots[0]);
  assert.deepEqual([0, 1, 2].map((field) => app.pivotFieldHasDates(source, field)), [false, true, false]);
  assert.deepEqual(plain(app.timelineCatalogue(source, 1).map((entry) => entry.day)), ['2024-01-05', '2024-02-10', '2024-02-20', '2024-03-15']);
  assert.equal(insert('timeline', 1).done, true);
  assert.equal(app.updateTimelineControl(control(), '2024-02-01', '2024-01-01', 'days'), false);
  assert.deepEqual(toasts.at(-1), ['Start date must be before end date.', 'error']);
  assert.equal(app.updateTimelineControl(control(), '2023-12-01', '2024-01-31', 'days'), false);
  assert.deepEqual(toasts.at(-1), ['Choose a date inside the available range.', 'error']);
  assert.equal(app.updateTimelineControl(control(), '2024-02-10', '2024-02-20', 'days'), true);
  assert.deepEqual(output(), ['Region', 'West', 'North', 'Grand Total']);
  assert.equal(control().level, 'days');
  assert.equal(app.updateTimelineControl(control(), '2024-01-06', '2024-02-09', 'days'), false);
  assert.deepEqual(toasts.at(-1), ['No Pivot items match the selected timeline range.', 'error']);
  assert.equal(app.clearPivotControl(control()), true);
  assert.deepEqual(output(), ['Region', 'East', 'West', 'North', 'Grand Total']);
  assert.deepEqual(labels().slice(1), ['Insert Timeline', 'Filter Pivot with Timeline', 'Clear Pivot Filter']);
});

test('dates come from date-formatted serials and from year-first or day-first texts', () => {
  const { app } = editor();
  const day = (value, style) => {
    const time = app.pivotDateTimeOf(value, style);
    return time === null ? null : app.pivotDayOf(time);
  };
  const cases = [
    [45306, { numFormat: 'shortDate' }, '2024-01-15'],
    [45306, null, null],
    [45306, { numFormat: 'time' }, null],
    ['2024/1/5', null, '2024-01-05'],
    ['15.01.2024', null, '2024-01-15'],
    ['2024-01-05T10:00', null, '2024-01-05'],
    ['2024-02-30', null, null],
    ['Jan 2024', null, null],
    [2958465, { numFormat: 'shortDate' }, '9999-12-31'],
    [2958466, { numFormat: 'shortDate' }, null],
    [1e9, { numFormat: 'shortDate' }, null],
    [-1e9, { numFormat: 'date' }, null],
  ];
  for (const [value, style, expected] of cases) assert.equal(day(value, style), expected, String(value));
});

test('a date-formatted number beyond the calendar is no date: the catalogue skips it and the field takes no timeline', () => {
  const { app, sheet, pivot } = editor();
  sheet().cells.setAt(3, 1, { v: 1e9, s: { numFormat: 'shortDate' } });
  const source = app.pivotSourceOf(pivot());
  assert.deepEqual(plain(app.timelineCatalogue(source, 1).map((entry) => entry.day)), ['2024-01-05', '2024-02-10', '2024-02-20']);
  assert.equal(app.pivotFieldHasDates(source, 1), false);
});

test('deleting a control takes its filter off and rewrites the output', () => {
  const { app, sheet, output, insert, control, labels } = editor();
  insert('slicer', 0);
  app.slicerToggleValue(control(), 'North');
  assert.deepEqual(output(), ['Region', 'North', 'Grand Total']);
  app.state.activePivotControlId = control().id;
  assert.equal(app.deleteActivePivotControl(), true);
  assert.equal(sheet().pivotControls.length, 0);
  assert.equal(app.state.activePivotControlId, null);
  assert.deepEqual(output(), ['Region', 'East', 'West', 'North', 'Grand Total']);
  assert.equal(labels().at(-1), 'Delete Pivot Control');
});

test('editing connections releases the filter from a disconnected pivot table', () => {
  const { app, sheet, pivot, insert, control } = editor();
  // A second table on the same source, below the first.
  const second = app.state.workbook.addPivot(sheet(), { minRow: 0, maxRow: 4, minCol: 0, maxCol: 2 }, { rows: [0], values: [{ field: 2, aggregate: 'count' }], destination: { row: 20, col: 0 } });
  assert.equal(app.materializePivot(sheet(), second), true);
  assert.equal(insert('slicer', 0, { connections: [pivot().id, second.id] }).done, true);
  app.slicerToggleValue(control(), 'East');
  assert.deepEqual(plain(second.filters), [{ field: 0, allowed: ['East'] }]);
  const result = app.applyPivotControlRequest({ type: 'slicer', editingId: control().id, field: 0, caption: 'Regions', level: 'months', connections: [pivot().id] });
  assert.deepEqual(plain(result), { done: true });
  const edited = sheet().pivots.find((entry) => entry.id === second.id);
  assert.deepEqual(plain(edited.filters), [], 'the disconnected table lost the filter');
  assert.deepEqual(plain(sheet().pivots[0].filters), [{ field: 0, allowed: ['East'] }]);
  assert.equal(app.pivotControlCaption(control()), 'Regions');
});
