'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

// An editor whose sheet has data down to row 2000 and column 60, so the track is long.
function scrollableEditor(options) {
  const made = createEditorApp(options);
  const { app } = made;
  app.state.workbook.setCellObject(app.state.workbook.activeSheet(), 2000, 60, { v: 1 });
  app.updateVirtualExtent();
  return made;
}

const wheel = (values) => ({ deltaMode: 0, deltaX: 0, deltaY: 0, shiftKey: false, ctrlKey: false, metaKey: false, preventDefault() { this.prevented = true; }, ...values });

test('the extent: an empty sheet cannot scroll; content, anchors and frozen panes extend it', () => {
  const { app } = createEditorApp();
  assert.deepEqual(plain(app.state.extentSize), { width: 800, height: 440 });
  assert.deepEqual([app.scrollRange('col'), app.scrollRange('row')], [0, 0]);
  const sheet = app.state.workbook.activeSheet();
  app.state.workbook.setCellObject(sheet, 99, 20, { v: 'x' });
  app.updateVirtualExtent();
  assert.deepEqual(plain(app.state.extentSize), { width: 31 * 96, height: 130 * 22 });
  sheet.charts.push({ anchor: { row: 200, col: 2 } });
  sheet.sparklines.push({ items: [{ location: { row: 3, col: 40 } }] });
  app.updateVirtualExtent();
  assert.deepEqual(plain(app.state.extentSize), { width: 45 * 96, height: 213 * 22 });
});

test('deleting the content while scrolled down keeps the track; at the top it shrinks', () => {
  const { app } = scrollableEditor();
  const sheet = app.state.workbook.activeSheet();
  const before = app.state.extentSize.height;
  app.setScrollPosition('row', 30000);
  sheet.cells.clear();
  app.updateVirtualExtent();
  assert.equal(app.state.extentSize.height, before);
  assert.equal(app.scrollPosition('row'), 30000);
  app.setScrollPosition('row', 0);
  app.updateVirtualExtent();
  assert.equal(app.state.extentSize.height, 440);
});

test('wheel amounts become whole steps: a notch is one row, small deltas add up, a reversal starts again', () => {
  const { app } = createEditorApp();
  const threshold = 18;
  const cases = [
    { accumulator: 0, amount: 60, expect: { step: 1, accumulator: 0 } },
    { accumulator: 10, amount: -100, expect: { step: -1, accumulator: 0 } },
    { accumulator: 15, amount: 5, expect: { step: 1, accumulator: 2 } },
    { accumulator: 10, amount: 5, expect: { step: 0, accumulator: 15 } },
    { accumulator: 15, amount: -5, expect: { step: 0, accumulator: -5 } },
    { accumulator: -15, amount: -5, expect: { step: -1, accumulator: -2 } },
  ];
  for (const { accumulator, amount, expect } of cases) {
    assert.deepEqual(plain(app.wheelStep(accumulator, amount, threshold)), expect, `${accumulator} + ${amount}`);
  }
  assert.deepEqual(plain(app.wheelAmounts(wheel({ deltaMode: 1, deltaY: 3 }))), { col: 0, row: 60 });
  assert.deepEqual(plain(app.wheelAmounts(wheel({ deltaMode: 2, deltaY: 1, deltaX: 0.5 }))), { col: 200, row: 400 });
  assert.deepEqual(plain(app.wheelAmounts(wheel({ deltaY: 7, deltaX: 2, shiftKey: true }))), { col: 9, row: 0 });
});

test('wheel events on the grid scroll by rows and columns; Ctrl zooms', () => {
  const { app } = scrollableEditor();
  const notch = wheel({ deltaMode: 1, deltaY: 3 });
  assert.equal(app.gridDiscreteWheel(notch), true);
  assert.equal(notch.prevented, true);
  assert.equal(app.scrollPosition('row'), 22);
  for (let event = 0; event < 3; event += 1) app.gridDiscreteWheel(wheel({ deltaY: 5 }));
  assert.equal(app.scrollPosition('row'), 22);
  app.gridDiscreteWheel(wheel({ deltaY: 5 }));
  assert.equal(app.scrollPosition('row'), 44);
  app.gridDiscreteWheel(wheel({ deltaY: 120, shiftKey: true }));
  assert.deepEqual([app.scrollPosition('col'), app.scrollPosition('row')], [96, 44]);
  const untouched = wheel({});
  assert.equal(app.gridDiscreteWheel(untouched), false);
  assert.equal(untouched.prevented, undefined);
  app.gridDiscreteWheel(wheel({ deltaY: -100, ctrlKey: true }));
  assert.equal(app.state.zoom, 1.1);
});

test('one step lands on the next visible row start, skipping hidden rows and aligning a partly scrolled row first', () => {
  const { app } = scrollableEditor();
  const sheet = app.state.workbook.activeSheet();
  app.state.workbook.setRowsHidden(sheet, 2, 4);
  app.rebuildOffsets();
  app.setScrollPosition('row', 22);
  assert.equal(app.scrollByCell('row', 1), true);
  assert.equal(app.scrolledOffset('row'), app.state.rowOffsets[5]);
  assert.equal(app.scrollByCell('row', -1), true);
  assert.equal(app.scrolledOffset('row'), 22);
  app.setScrollPosition('col', 150);
  app.scrollByCell('col', -1);
  assert.equal(app.scrollPosition('col'), 96);
  app.setScrollPosition('col', 150);
  app.scrollByCell('col', 1);
  assert.equal(app.scrollPosition('col'), 192);
  app.setScrollPosition('row', 0);
  assert.equal(app.scrollByCell('row', -1), false);
});

test('with frozen rows a step back stops at the first scrolling row', () => {
  const { app } = scrollableEditor();
  app.state.workbook.setFreeze(app.state.workbook.activeSheet(), 3, 0);
  app.rebuildOffsets();
  app.scrollByCell('row', 1);
  assert.equal(app.scrolledOffset('row'), 4 * 22);
  app.scrollByCell('row', -1);
  app.scrollByCell('row', -1);
  assert.equal(app.scrollPosition('row'), 0);
  assert.equal(app.scrolledOffset('row'), 3 * 22);
});

test('stepping forward at the end of the track grows it', () => {
  const { app } = createEditorApp();
  const sheet = app.state.workbook.activeSheet();
  app.state.workbook.setCellObject(sheet, 0, 0, { v: 1 });
  app.updateVirtualExtent();
  const track = app.scrollRange('row');
  let steps = 0;
  while (app.scrollByCell('row', 1) && steps < 200) steps += 1;
  assert.ok(steps >= 199, `stopped after ${steps} steps`);
  assert.ok(app.scrollRange('row') > track + 100 * 22);
});

test('navigation brings a far cell into view, grows the track and never scrolls to a frozen cell', () => {
  const { app } = createEditorApp();
  assert.equal(app.scrollCellIntoView(500, 3), true);
  assert.ok(app.state.scrollReach.row >= 502);
  const top = app.scrollPosition('row');
  const rect = app.cellRect(500, 3);
  assert.equal(rect.y + rect.height <= 440, true);
  assert.equal(rect.y + rect.height > 440 - 22, true);
  assert.equal(app.scrollCellIntoView(490, 0), false);
  assert.equal(app.scrollCellIntoView(10, 0), true);
  assert.equal(app.scrollPosition('row'), 220);
  app.state.workbook.setFreeze(app.state.workbook.activeSheet(), 2, 0);
  app.rebuildOffsets();
  const frozenTop = app.scrollPosition('row');
  assert.equal(app.scrollCellIntoView(1, 0), false);
  assert.equal(app.scrollPosition('row'), frozenTop);
  assert.ok(top > 0);
});

test('zoom steps round to 5 % within 50 % to 200 %, and the controls follow', () => {
  const { app, document } = createEditorApp();
  const cases = [[1.1, 1.1], [2.05, 2], [0.73, 0.75], [0.4, 0.5], [1.0000001, 1], [Number.NaN, Number.NaN], ['1.5', Number.NaN]];
  for (const [factor, scale] of cases) assert.deepEqual(app.zoomScale(factor), scale, String(factor));
  app.setZoom(1.95);
  app.zoomBy(app.ZOOM_STEP);
  assert.equal(app.state.zoom, 2);
  const byId = (id) => document.getElementById(id);
  assert.deepEqual([byId('zoomSlider').value, byId('zoomLabel').textContent], ['200', '200%']);
  assert.deepEqual([byId('zoomInButton').disabled, byId('zoomInRibbon').disabled, byId('zoomOutButton').disabled], [true, true, false]);
  assert.equal(app.setZoom(2), false);
  app.setZoom(0.5);
  assert.deepEqual([byId('zoomInButton').disabled, byId('zoomOutButton').disabled, byId('zoomOutRibbon').disabled], [false, true, true]);
});

test('zoom keeps the pane at its first cell at the start, and the centre on the same content when scrolled', () => {
  const { app } = scrollableEditor();
  app.state.workbook.setFreeze(app.state.workbook.activeSheet(), 1, 1);
  app.rebuildOffsets();
  app.setZoom(1.5);
  assert.deepEqual([app.scrollPosition('col'), app.scrollPosition('row')], [0, 0]);
  app.setZoom(1);
  app.setScrollPosition('row', 2200);
  const viewportHeight = 440;
  const centreBefore = app.rowAtViewportY(22 + (viewportHeight + 15 - 22) / 2);
  app.setZoom(2);
  const centreAfter = app.rowAtViewportY(44 + (viewportHeight + 15 - 44) / 2);
  assert.equal(centreAfter, centreBefore);
  assert.equal(app.zoomedCentreOffset(22, 0, 455, 1, 2), 22);
  assert.equal(app.zoomedCentreOffset(0, 100, 400, 1, 2), 0 + (100 + 200) / 1 - 200 / 2);
});

test('sheet views: returning to a sheet restores its selection and scroll; a new sheet opens at A1', () => {
  const { app } = scrollableEditor();
  const workbook = app.state.workbook;
  const first = workbook.activeSheet();
  app.state.selection = { start: { row: 40, col: 2 }, end: { row: 42, col: 3 }, anchor: { row: 40, col: 2 } };
  app.state.activeCell = { row: 40, col: 2 };
  app.setScrollPosition('row', 660);
  app.captureSheetView();
  const second = workbook.addSheet('Second');
  workbook.activateSheet(second.id);
  app.rebuildOffsets();
  app.restoreSheetView(second.id);
  assert.deepEqual(plain(app.state.activeCell), { row: 0, col: 0 });
  assert.equal(app.scrollPosition('row'), 0);
  app.captureSheetView();
  workbook.activateSheet(first.id);
  app.rebuildOffsets();
  app.restoreSheetView(first.id);
  assert.deepEqual(plain(app.state.activeCell), { row: 40, col: 2 });
  assert.equal(app.scrollPosition('row'), 660);
});
