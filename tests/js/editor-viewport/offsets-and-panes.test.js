'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

function sheetOf(app) {
  return app.state.workbook.activeSheet();
}

test('offset tables count hidden columns, hidden and filtered rows as 0 and explicit sizes as given', () => {
  const { app } = createEditorApp();
  const state = app.state;
  const sheet = sheetOf(app);
  sheet.colWidths.set(1, 50);
  sheet.hiddenCols.add(2);
  sheet.rowHeights.set(0, 40);
  sheet.hiddenRows.add(1);
  sheet.filteredRows.add(3);
  sheet.rowHeights.set(1048575, 30);
  app.rebuildOffsets();
  assert.deepEqual([...state.colOffsets.slice(0, 5)], [0, 96, 146, 146, 242]);
  assert.deepEqual([...state.rowOffsets.slice(0, 6)], [0, 40, 40, 62, 62, 84]);
  assert.equal(state.colOffsets[16384], 16383 * 96 - 96 + 50);
  assert.equal(state.rowOffsets[1048576], 40 + 22 + 22 * (1048576 - 5) + 30);
});

test('a rebuild with thousands of sized rows matches the sizes entry by entry', () => {
  const { app } = createEditorApp();
  const sheet = sheetOf(app);
  for (let row = 5; row < 50000; row += 5) sheet.rowHeights.set(row, 16 + (row % 40));
  for (let row = 7; row < 50000; row += 70) sheet.hiddenRows.add(row);
  app.rebuildOffsets();
  let expected = 0;
  let wrong = -1;
  for (let row = 0; row < 50001 && wrong < 0; row += 1) {
    if (app.state.rowOffsets[row] !== expected) wrong = row;
    expected += sheet.hiddenRows.has(row) ? 0 : sheet.rowHeights.get(row) || 22;
  }
  assert.equal(wrong, -1, 'first row whose offset is wrong');
});

test('indexAtOffset finds the entry holding a value and never a hidden one before it', () => {
  const { app } = createEditorApp();
  const offsets = Float64Array.from([0, 10, 10, 10, 30, 40]);
  const cases = [
    [0, 0], [9.99, 0], [10, 3], [29, 3], [30, 4], [39.9, 4], [40, 4], [1e9, 4], [-5, 0], [Number.NaN, 0], ['12', 0],
  ];
  for (const [value, index] of cases) assert.equal(app.indexAtOffset(offsets, value, 5), index, String(value));
  // A hidden first entry: the value 0 belongs to the entry after it.
  assert.equal(app.indexAtOffset(Float64Array.from([0, 0, 22, 44]), 0, 3), 1);
});

test('frozen panes: conversions, hit tests, paint lists and pane rectangles', () => {
  const { app } = createEditorApp();
  const sheet = sheetOf(app);
  app.state.workbook.setFreeze(sheet, 2, 1);
  app.state.workbook.setCellObject(sheet, 400, 40, { v: 1 });
  app.rebuildOffsets();
  app.setScrollPosition('col', 96 * 3 + 10);
  app.setScrollPosition('row', 22 * 5);
  assert.equal(app.scrolledOffset('col'), 96 + 298);
  assert.equal(app.displayXForCol(0), 0);
  assert.equal(app.displayXForCol(4), 96 - 10);
  assert.equal(app.displayYForRow(1), 22);
  assert.equal(app.displayYForRow(7), 44);
  assert.deepEqual(plain(app.cellRect(7, 4)), { x: 86, y: 44, width: 96, height: 22 });
  assert.deepEqual(plain(app.rangeRect({ minRow: 7, maxRow: 8, minCol: 4, maxCol: 5 })), { x: 86, y: 44, width: 192, height: 44 });
  // Left of the frozen width: the frozen column; past it, the scrolled ones.
  assert.equal(app.colAtViewportX(50), 0);
  assert.equal(app.colAtViewportX(96), 4);
  assert.equal(app.colAtViewportX(96 + 90), 5);
  assert.equal(app.rowAtViewportY(30), 1);
  assert.equal(app.rowAtViewportY(44), 7);
  const columns = app.visibleColumns(400);
  // Column 3 lies wholly under the frozen column; frozen entries come last.
  assert.deepEqual(plain(columns).map((entry) => entry.index), [4, 5, 6, 7, 0]);
  assert.deepEqual(plain(columns[0]), { index: 4, position: 86, size: 96 });
  const rows = app.visibleRows(440);
  assert.deepEqual(plain(rows.slice(-2)).map((entry) => entry.index), [0, 1]);
  assert.equal(rows[0].index, 7);
  assert.deepEqual(plain(app.paneRects()), {
    corner: { x: 0, y: 0, width: 96, height: 44 },
    top: { x: 96, y: 0, width: 704, height: 44 },
    left: { x: 0, y: 44, width: 96, height: 396 },
    main: { x: 96, y: 44, width: 704, height: 396 },
  });
});

test('paint lists jump over long runs of hidden rows', () => {
  const { app } = createEditorApp();
  const sheet = sheetOf(app);
  app.state.workbook.setRowsHidden(sheet, 1, 900000);
  app.rebuildOffsets();
  assert.deepEqual(plain(app.visibleRows(66)).map((entry) => entry.index), [0, 900001, 900002]);
});
