'use strict';
// Key moves of the active cell land on shown rows and columns only.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

const { app } = createEditorApp();

// An axis table from entry sizes (0 = hidden).
function axisOf(sizes) {
  const offsets = new Float64Array(sizes.length + 1);
  sizes.forEach((size, index) => { offsets[index + 1] = offsets[index] + size; });
  return { offsets, count: sizes.length };
}

test('the next shown entry skips hidden ones both ways and is -1 past the last shown one', () => {
  // Shown: 1, 4, 5.
  const table = axisOf([0, 22, 0, 0, 22, 22, 0]);
  const cases = [
    [1, 1, 4], [4, 1, 5], [5, 1, -1], [6, 1, -1], [2, 1, 4], [-1, 1, 1], [0, 1, 1],
    [5, -1, 4], [4, -1, 1], [1, -1, -1], [3, -1, 1], [7, -1, 5], [6, -1, 5], [0, -1, -1],
  ];
  for (const [from, direction, expected] of cases) assert.equal(app.nextShownIndex(table, from, direction), expected, `${from} ${direction}`);
  assert.equal(app.nextShownIndex(axisOf([0, 0, 0]), -1, 1), -1, 'nothing shown at all');
});

test('a step of several shown entries counts shown ones and stops at the last shown one', () => {
  const table = axisOf([22, 0, 22, 0, 0, 22, 22, 0]);
  const cases = [[0, 1, 2, 5], [0, 1, 3, 6], [0, 1, 20, 6], [6, 1, 5, 6], [6, -1, 2, 2], [6, -1, 9, 0], [0, -1, 4, 0]];
  for (const [from, direction, steps, expected] of cases) assert.equal(app.shownIndexAfter(table, from, direction, steps), expected, `${from} ${direction} ${steps}`);
});

test('the edge of the data counts shown entries only', () => {
  // Filled: 0 1 2 4 5 8 10; hidden: 3 (empty) and 8 (filled); 12 entries.
  const sizes = Array.from({ length: 12 }, (unused, index) => (index === 3 || index === 8 ? 0 : 22));
  const table = axisOf(sizes);
  const filledSet = new Set([0, 1, 2, 4, 5, 8, 10]);
  const filled = (index) => filledSet.has(index);
  const span = { first: 0, last: 10 };
  const cases = [
    [0, 1, 5, 'a run goes on across a hidden empty entry'],
    [5, 1, 10, 'a filled hidden entry is no stop'],
    [10, 1, 11, 'no data follows: the last shown entry'],
    [6, 1, 10, 'from an empty entry: the next filled one'],
    [11, -1, 10, 'from an empty entry back: the next filled one'],
    [10, -1, 5, 'back from a lone filled entry: the next filled one'],
    [5, -1, 0, 'a run back across the hidden entry'],
    [0, -1, 0, 'nothing shown before the first entry'],
  ];
  for (const [from, direction, expected, why] of cases) assert.equal(app.dataEdgeIndex(table, from, direction, filled, span), expected, why);
  // Hidden first and last entries: the outermost shown ones are the edges.
  const edged = axisOf([0, 22, 22, 22, 0]);
  assert.equal(app.dataEdgeIndex(edged, 2, -1, () => false, { first: 0, last: 0 }), 1);
  assert.equal(app.dataEdgeIndex(edged, 2, 1, () => false, { first: 0, last: 0 }), 3);
});

test('a hidden block of a million rows is crossed without visiting its rows', () => {
  const ROWS = 1048576;
  const sizes = new Float64Array(ROWS).fill(22);
  sizes.fill(0, 10, 1048000);
  const { offsets, count } = axisOf(sizes);
  let reads = 0;
  const counted = new Proxy(offsets, { get: (target, name) => { reads += 1; return Reflect.get(target, name); } });
  const table = { offsets: counted, count };
  assert.equal(app.nextShownIndex(table, 9, 1), 1048000);
  assert.equal(app.nextShownIndex(table, 1048000, -1), 9);
  assert.ok(reads < 200, `offset reads: ${reads}`);
  // Data in rows 0-9 and 1048100-1048110: a jump from row 9 visits only shown rows.
  let visits = 0;
  const filled = (row) => { visits += 1; return row < 10 || (row >= 1048100 && row <= 1048110); };
  assert.equal(app.dataEdgeIndex(table, 9, 1, filled, { first: 0, last: 1048110 }), 1048100);
  assert.ok(visits < 200, `cells visited: ${visits}`);
  visits = 0;
  assert.equal(app.dataEdgeIndex(table, 1048110, 1, filled, { first: 0, last: 1048110 }), ROWS - 1);
  assert.ok(visits < 10, `cells visited past the data: ${visits}`);
});

// A filtered list A1:C10 (rows 3-5 filtered out, row 8 hidden, column B hidden)
// and the merge C12:D13.
function filteredList() {
  const { app: editor } = createEditorApp();
  const { workbook } = editor.state;
  const sheet = workbook.activeSheet();
  for (let row = 0; row < 10; row += 1) for (let col = 0; col < 3; col += 1) workbook.setRaw(sheet, row, col, `${row}:${col}`);
  for (const row of [2, 3, 4]) sheet.filteredRows.add(row);
  sheet.hiddenRows.add(7);
  sheet.hiddenCols.add(1);
  sheet.merges.push({ minRow: 11, maxRow: 12, minCol: 2, maxCol: 3 });
  editor.rebuildOffsets();
  return editor;
}

const LAST_ROW = 1048575;
const LAST_COL = 16383;

test('arrows, Tab and page steps land on shown cells, and stay where none is shown', () => {
  const editor = filteredList();
  const after = (start, move) => {
    editor.setSelection(start[0], start[1]);
    move();
    return [editor.state.activeCell.row, editor.state.activeCell.col];
  };
  const cases = [
    ['Down over filtered rows', [1, 0], () => editor.moveActiveCell(1, 0), [5, 0]],
    ['Up over filtered rows', [5, 0], () => editor.moveActiveCell(-1, 0), [1, 0]],
    ['Down over a hidden row', [6, 0], () => editor.moveActiveCell(1, 0), [8, 0]],
    ['Right over a hidden column', [0, 0], () => editor.moveActiveCell(0, 1), [0, 2]],
    ['Left over a hidden column', [0, 2], () => editor.moveActiveCell(0, -1), [0, 0]],
    ['Up at the top', [0, 2], () => editor.moveActiveCell(-1, 0), [0, 2]],
    ['Left at column A', [4, 0], () => editor.moveActiveCell(0, -1), [4, 0]],
    ['Down at the last row', [LAST_ROW, 0], () => editor.moveActiveCell(1, 0), [LAST_ROW, 0]],
    ['Right at the last column', [0, LAST_COL], () => editor.moveActiveCell(0, 1), [0, LAST_COL]],
    ['Tab over a hidden column', [9, 0], () => editor.advanceTabNavigation(false), [9, 2]],
    ['Shift+Tab over a hidden column', [9, 2], () => editor.advanceTabNavigation(true), [9, 0]],
    ['Page Down of three shown rows', [0, 0], () => editor.moveActiveCell(1, 0, { steps: 3 }), [6, 0]],
    ['Page Up of three shown rows', [8, 0], () => editor.moveActiveCell(-1, 0, { steps: 3 }), [1, 0]],
    ['Page Up near the top', [5, 0], () => editor.moveActiveCell(-1, 0, { steps: 20 }), [0, 0]],
    ['Ctrl+Down runs to the data end over hidden rows', [0, 0], () => editor.moveActiveCell(1, 0, { toEdge: true }), [9, 0]],
    ['Ctrl+Down past the data', [9, 0], () => editor.moveActiveCell(1, 0, { toEdge: true }), [LAST_ROW, 0]],
    ['Ctrl+Up back to the data', [LAST_ROW, 0], () => editor.moveActiveCell(-1, 0, { toEdge: true }), [9, 0]],
    ['Ctrl+Right over a hidden column', [0, 0], () => editor.moveActiveCell(0, 1, { toEdge: true }), [0, 2]],
    ['Ctrl+Left from a hidden active cell', [3, 1], () => editor.moveActiveCell(0, -1, { toEdge: true }), [3, 0]],
    ['Down from a merge leaves from its bottom', [11, 2], () => editor.moveActiveCell(1, 0), [13, 2]],
    ['Right from a merge leaves from its right side', [11, 2], () => editor.moveActiveCell(0, 1), [11, 4]],
    ['Down into a merge takes its top-left cell', [10, 3], () => editor.moveActiveCell(1, 0), [11, 2]],
  ];
  for (const [why, start, move, expected] of cases) assert.deepEqual(after(start, move), expected, why);
});

test('a hidden row under a merge is skipped too, and a row hidden at the top keeps Up where it is', () => {
  const editor = filteredList();
  const sheet = editor.state.workbook.activeSheet();
  sheet.hiddenRows.add(13);
  sheet.hiddenRows.add(0);
  editor.rebuildOffsets();
  editor.setSelection(12, 3);
  editor.moveActiveCell(1, 0);
  assert.deepEqual(plain(editor.state.activeCell), { row: 14, col: 2 });
  editor.setSelection(1, 0);
  editor.moveActiveCell(-1, 0);
  assert.deepEqual(plain(editor.state.activeCell), { row: 1, col: 0 });
});

test('Shift with an arrow spans the hidden rows between, as a drag does', () => {
  const editor = filteredList();
  editor.setSelection(1, 0);
  editor.moveActiveCell(1, 0, { extend: true });
  editor.moveActiveCell(0, 1, { extend: true });
  assert.deepEqual(plain(editor.normalizeSelection()), { minRow: 1, maxRow: 5, minCol: 0, maxCol: 2 });
  assert.deepEqual(plain(editor.state.activeCell), { row: 5, col: 2 });
  editor.moveActiveCell(1, 0, { extend: true, toEdge: true });
  assert.deepEqual(plain(editor.normalizeSelection()), { minRow: 1, maxRow: 9, minCol: 0, maxCol: 2 });
});
