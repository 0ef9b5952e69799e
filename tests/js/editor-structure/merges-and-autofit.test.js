'use strict';
// Merging and unmerging, AutoFit of columns and rows, and the growth of rows
// that hold wrapped text, with text measured as 7 px per character.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

const LAST_ROW = 1048575;
const CHAR_WIDTH = 7;

function select(app, minRow, minCol, maxRow = minRow, maxCol = minCol) {
  app.state.selection = { start: { row: minRow, col: minCol }, end: { row: maxRow, col: maxCol }, anchor: { row: minRow, col: minCol } };
  app.state.extraSelections = [];
  app.state.activeCell = { row: minRow, col: minCol };
}

function editor({ confirm = () => true } = {}) {
  const asked = [];
  const opened = createEditorApp({ globals: { confirm: (message) => (asked.push(message), confirm(message)) } });
  const { app } = opened;
  app.measureTextWidth = (ctx, font, text) => String(text).length * CHAR_WIDTH;
  const sheet = () => app.state.workbook.activeSheet();
  const set = (row, col, text, style) => {
    app.state.workbook.setRaw(sheet(), row, col, text);
    if (style) app.state.workbook.setCellObject(sheet(), row, col, { ...app.state.workbook.getCell(sheet(), row, col), s: style });
  };
  const labels = () => plain(app.state.undoStack.map((step) => step.label));
  return { ...opened, asked, sheet, set, labels };
}

const range = (minRow, minCol, maxRow, maxCol) => ({ minRow, maxRow, minCol, maxCol });

test('merging asks before removing contents; yes merges and selects the range, undo restores the cells', () => {
  const { app, sheet, set, asked, labels } = editor();
  set(0, 0, 'keep');
  set(1, 1, 'lost');
  select(app, 1, 1, 0, 0);
  assert.equal(app.mergeSelection(), true);
  assert.deepEqual(asked, ['Merging would remove the contents of cells outside the top-left cell. Continue?']);
  assert.deepEqual(plain(sheet().merges), [range(0, 0, 1, 1)]);
  assert.equal(app.state.workbook.getCell(sheet(), 1, 1), null);
  assert.deepEqual(plain([app.normalizeSelection(), app.state.activeCell]), [range(0, 0, 1, 1), { row: 0, col: 0 }]);
  app.undo();
  assert.deepEqual([sheet().merges.length, app.state.workbook.getCell(sheet(), 1, 1).v], [0, 'lost']);
  assert.deepEqual(labels(), []);
  app.redo();
  assert.deepEqual(labels(), ['Merge cells']);
});

test('answering no, or a single cell, merges nothing; empty or style-only cells ask nothing', () => {
  const declined = editor({ confirm: () => false });
  declined.set(0, 1, 'x');
  select(declined.app, 0, 0, 0, 1);
  assert.equal(declined.app.mergeSelection(), false);
  select(declined.app, 3, 3);
  assert.equal(declined.app.mergeSelection(), false);
  assert.deepEqual([declined.sheet().merges.length, declined.app.state.undoStack.length], [0, 0]);
  const quiet = editor();
  quiet.set(4, 4, '', { bold: true });
  select(quiet.app, 4, 3, 4, 4);
  assert.equal(quiet.app.mergeSelection(), true);
  assert.deepEqual(quiet.asked, []);
});

test('a merge cut by the range, a table or a pivot output refuses with the merge message', () => {
  const cases = [
    ['merge cut through', (sheet) => sheet.merges.push(range(1, 1, 3, 3))],
    ['table', (sheet) => sheet.tables.push({ id: 'table-1', name: 'T', range: range(2, 2, 5, 3) })],
    ['pivot', (sheet) => sheet.pivots.push({ id: 'pivot-1', outputRange: range(0, 2, 3, 4) })],
  ];
  for (const [name, place] of cases) {
    const { app, sheet, toasts } = editor();
    place(sheet());
    const merges = sheet().merges.length;
    select(app, 0, 0, 2, 2);
    assert.equal(app.mergeSelection(), false, name);
    assert.deepEqual(toasts.map(([message]) => message), ['Cells cannot be merged here: the range cuts through a merged cell, a table or a pivot table.'], name);
    assert.equal(sheet().merges.length, merges, name);
  }
  const { app, sheet } = editor();
  sheet().merges.push(range(1, 1, 1, 2));
  select(app, 0, 0, 3, 3);
  assert.equal(app.mergeSelection(), true, 'a merge wholly inside is absorbed');
  assert.deepEqual(plain(sheet().merges), [range(0, 0, 3, 3)]);
});

test('a spilled array under the range refuses with the spill message', () => {
  const { app, set, toasts, sheet } = editor();
  set(0, 0, '=SEQUENCE(3)');
  select(app, 1, 0, 1, 1);
  assert.equal(app.mergeSelection(), false);
  assert.deepEqual(toasts.map(([message]) => message), ['Edit the source formula before changing part of a spilled range.']);
  assert.equal(sheet().merges.length, 0);
});

test('unmerge removes every merge meeting the range in one step and selects its top-left cell', () => {
  const { app, sheet, labels } = editor();
  sheet().merges.push(range(0, 0, 1, 1), range(3, 0, 4, 2), range(8, 8, 9, 9));
  select(app, 1, 1, 3, 1);
  assert.equal(app.unmergeSelection(), true);
  assert.deepEqual(plain(sheet().merges), [range(8, 8, 9, 9)]);
  assert.deepEqual(plain(app.normalizeSelection()), range(1, 1, 1, 1));
  select(app, 20, 20);
  assert.equal(app.unmergeSelection(), false);
  assert.deepEqual(labels(), ['Unmerge cells']);
});

test('AutoFit of columns: never below the default, capped at 480, filter headers get room', () => {
  const { app, sheet, set, labels } = editor();
  set(0, 0, 'short');
  set(3, 1, 'x'.repeat(40));
  set(5, 2, 'y'.repeat(200));
  set(1, 3, 'first line\n' + 'z'.repeat(16));
  set(0, 4, 'h'.repeat(14));
  sheet().autoFilter = { range: range(0, 4, 9, 4) };
  assert.equal(app.autoFitColumns([0, 1, 2, 3, 4]), true);
  const widths = [0, 1, 2, 3, 4].map((col) => app.headerSize(sheet(), 'col', col));
  assert.deepEqual(widths, [96, 40 * 7 + 12, 480, 16 * 7 + 12, 14 * 7 + 12 + 18]);
  assert.deepEqual(labels(), ['AutoFit columns']);
  app.undo();
  assert.equal(sheet().colWidths.size, 0);
});

test('AutoFit of a column whose widest text sits in a two-column merge widens both in proportion', () => {
  const { app, sheet, set } = editor();
  app.state.workbook.setColumnWidth(sheet(), 2, 100);
  set(0, 1, 'w'.repeat(60));
  sheet().merges.push(range(0, 1, 0, 2));
  app.autoFitColumns([1]);
  // need 432 over 96 + 100: shortfall 236 split 116 (rounded up) and 120.
  assert.deepEqual([app.headerSize(sheet(), 'col', 1), app.headerSize(sheet(), 'col', 2)], [212, 220]);
});

test('AutoFit of rows counts wrapped and explicit lines, skips hidden rows and spreads multi-row merges', () => {
  const { app, sheet, set } = editor();
  set(0, 0, 'one two three four five six', { wrap: true });
  set(1, 0, 'a\nb\nc');
  set(2, 0, 'plain');
  set(3, 0, 'big', { fontSize: 30 });
  set(5, 1, 'p\nq\nr\ns\nt\nu');
  sheet().merges.push(range(5, 1, 6, 1));
  app.state.workbook.setRowsHidden(sheet(), 7, 7, true);
  app.autoFitRows([0, 1, 2, 3, 5, 7]);
  const heights = [0, 1, 2, 3, 5, 6, 7].map((row) => app.headerSize(sheet(), 'row', row));
  // 86 px for text: "one two three" is 13 chars = 91 px, so three lines of two words.
  const lineHeight = (lines, size = 11) => Math.ceil(lines * 1.15 * size + 6);
  // The merge needs 82 px over two rows of 22: the shortfall of 38 is shared 19 and 19.
  assert.deepEqual(heights, [lineHeight(3), lineHeight(3), 22, lineHeight(1, 30), 41, 41, 22]);
});

test('wrapped rows grow to their text, never shrink, and ignore cells that do not wrap', () => {
  const { app, sheet, set } = editor();
  set(0, 0, 'word '.repeat(30), { wrap: true });
  set(1, 0, 'word '.repeat(30));
  assert.equal(app.autoGrowWrappedRow(sheet(), 0, 0, undefined, true), true);
  assert.equal(app.autoGrowWrappedRow(sheet(), 1, 0, undefined, true), false);
  const grown = app.headerSize(sheet(), 'row', 0);
  assert.ok(grown > 22 && app.state.rowOffsets[1] === grown);
  assert.equal(app.autoGrowWrappedRow(sheet(), 0, 0, 'short', true), false, 'rows never shrink here');
  assert.equal(app.autoGrowWrappedRow(sheet(), 0, 0, 'word '.repeat(90), true), true, 'typed text grows it further');
  assert.equal(app.headerSize(sheet(), 'row', 0) <= 546, true);
  set(4, 2, 'word '.repeat(30), { wrap: true });
  set(5, 2, 'word '.repeat(30), { wrap: true });
  assert.equal(app.autoGrowWrappedSelection(sheet(), [range(4, 0, 4, 5)]), true);
  assert.deepEqual([app.headerSize(sheet(), 'row', 4) > 22, app.headerSize(sheet(), 'row', 5)], [true, 22]);
});
