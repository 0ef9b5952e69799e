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

// A key pressed on the grid canvas, through the page's own key handling.
function pressOnGrid(editor, key, modifiers = {}) {
  const Element = editor.root.Element || (editor.root.Element = class Element {});
  const target = Object.assign(new Element(), { id: 'gridCanvas' });
  editor.handleKeydown({ key, target, ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, defaultPrevented: false, preventDefault() {}, ...modifiers });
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
    ['Ctrl+Down one shown row over filtered rows', [1, 0], () => pressOnGrid(editor, 'ArrowDown', { ctrlKey: true }), [5, 0]],
    ['Cmd+Left one shown column over a hidden column', [0, 2], () => pressOnGrid(editor, 'ArrowLeft', { metaKey: true }), [0, 0]],
    ['Ctrl+Up at the top', [0, 2], () => pressOnGrid(editor, 'ArrowUp', { ctrlKey: true }), [0, 2]],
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
  for (let press = 0; press < 2; press += 1) pressOnGrid(editor, 'ArrowDown', { ctrlKey: true, shiftKey: true });
  assert.deepEqual(plain(editor.normalizeSelection()), { minRow: 1, maxRow: 8, minCol: 0, maxCol: 2 }, 'Ctrl+Shift+Down twice: one shown row each');
});

test('the nearest shown entry is the entry itself, else the next one the first way, else the other way', () => {
  // Shown: 1, 4.
  const table = axisOf([0, 22, 0, 0, 22, 0, 0]);
  const cases = [[1, 1, 1], [2, 1, 4], [2, -1, 1], [0, 1, 1], [0, -1, 1], [5, 1, 4], [6, -1, 4]];
  for (const [index, first, expected] of cases) assert.equal(app.nearestShownIndex(table, index, first), expected, `${index} ${first}`);
  assert.equal(app.nearestShownIndex(axisOf([0, 0]), 0, 1), -1, 'nothing shown at all');
});

test('after lines are hidden the active cell moves to the nearest shown cell, once the command has selected', async () => {
  const cases = [
    ['a filtered row under a single cell', (editor, sheet) => {
      editor.setSelection(2, 0);
      sheet.filteredRows.add(2);
      editor.rebuildOffsets();
    }, [3, 0], { minRow: 3, maxRow: 3, minCol: 0, maxCol: 0 }],
    ['a filtered row inside a whole column keeps the column', (editor, sheet) => {
      editor.setRange({ row: 0, col: 0 }, { row: LAST_ROW, col: 0 }, { row: 2, col: 0 });
      sheet.filteredRows.add(2);
      editor.rebuildOffsets();
    }, [3, 0], { minRow: 0, maxRow: LAST_ROW, minCol: 0, maxCol: 0 }],
    ['Hide Columns beside a hidden column', (editor, sheet) => {
      sheet.hiddenCols.add(1);
      editor.rebuildOffsets();
      editor.setSelection(0, 0);
      editor.hideColumns();
    }, [0, 2], { minRow: 0, maxRow: 0, minCol: 2, maxCol: 2 }],
    ['the last rows hidden: back to the one before', (editor) => {
      editor.setRange({ row: LAST_ROW - 1, col: 3 }, { row: LAST_ROW, col: 3 });
      editor.hideRows();
    }, [LAST_ROW - 2, 3], { minRow: LAST_ROW - 2, maxRow: LAST_ROW - 2, minCol: 3, maxCol: 3 }],
  ];
  for (const [why, change, expected, range] of cases) {
    const { app: editor } = createEditorApp();
    change(editor, editor.state.workbook.activeSheet());
    await Promise.resolve();
    assert.deepEqual([editor.state.activeCell.row, editor.state.activeCell.col], expected, why);
    assert.deepEqual(plain(editor.normalizeSelection()), range, why);
  }
});

test('a sheet whose remembered active cell was hidden meanwhile opens on the next shown cell', async () => {
  const { app: editor } = createEditorApp();
  const workbook = editor.state.workbook;
  const first = workbook.activeSheet();
  const second = workbook.addSheet('Second', { activate: false });
  editor.switchSheet(second.id);
  editor.setSelection(4, 1);
  editor.switchSheet(first.id);
  second.hiddenRows.add(4);
  editor.switchSheet(second.id);
  await Promise.resolve();
  assert.deepEqual(plain(editor.state.activeCell), { row: 5, col: 1 });
});
