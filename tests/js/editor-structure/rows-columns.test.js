'use strict';
// Inserting, deleting, hiding and showing rows and columns, the selected whole
// headers and the size prompt, on the composed editor with the real model.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

const LAST_ROW = 1048575;
const LAST_COL = 16383;

const labels = (app) => plain(app.state.undoStack.map((step) => step.label));

function select(app, minRow, minCol, maxRow = minRow, maxCol = minCol, active = { row: minRow, col: minCol }) {
  app.state.selection = { start: { row: minRow, col: minCol }, end: { row: maxRow, col: maxCol }, anchor: { row: minRow, col: minCol } };
  app.state.extraSelections = [];
  app.state.activeCell = active;
}

function editor() {
  const opened = createEditorApp();
  const { app } = opened;
  const sheet = () => app.state.workbook.activeSheet();
  const raw = (row, col) => {
    const cell = app.state.workbook.getCell(sheet(), row, col);
    return cell ? cell.f || cell.v : null;
  };
  const value = (row, col) => app.state.calcEngine.evaluateCell(sheet(), row, col);
  const set = (row, col, text) => app.state.workbook.setRaw(sheet(), row, col, text);
  const selection = () => plain({ range: app.normalizeSelection(), active: app.state.activeCell });
  return { ...opened, sheet, raw, value, set, selection };
}

test('inserting a row above a formula keeps its value; undo and redo are one step each', () => {
  const { app, raw, value, set, selection } = editor();
  set(0, 0, '4');
  set(1, 0, '6');
  set(2, 0, '=A1+A2');
  select(app, 1, 0, 1, 2);
  assert.equal(app.insertRows(), true);
  assert.deepEqual([raw(3, 0), value(3, 0), raw(2, 0)], ['=A1+A3', 10, 6]);
  assert.deepEqual(selection(), { range: { minRow: 1, maxRow: 1, minCol: 0, maxCol: 2 }, active: { row: 1, col: 0 } });
  assert.deepEqual(labels(app), ['Insert rows']);
  app.undo();
  assert.deepEqual([raw(2, 0), value(2, 0)], ['=A1+A2', 10]);
  app.redo();
  assert.equal(raw(3, 0), '=A1+A3');
});

test('deleting a referenced column gives #REF! and selects the first row of the range in its place', () => {
  const { app, raw, set, selection } = editor();
  set(0, 1, '5');
  set(0, 3, '=B1*2');
  select(app, 2, 1, 4, 2);
  assert.equal(app.deleteColumns(), true);
  assert.equal(raw(0, 1), '=#REF!*2');
  assert.deepEqual(selection(), { range: { minRow: 2, maxRow: 2, minCol: 1, maxCol: 1 }, active: { row: 2, col: 1 } });
  assert.deepEqual(labels(app), ['Delete columns']);
});

test('with whole columns selected, inserting rows inserts one row at the active cell', () => {
  const { app, raw, set, selection } = editor();
  set(5, 1, 'x');
  select(app, 0, 1, LAST_ROW, 3, { row: 4, col: 2 });
  app.insertRows();
  assert.deepEqual([raw(5, 1), raw(6, 1)], [null, 'x']);
  assert.deepEqual(selection(), { range: { minRow: 4, maxRow: 4, minCol: 1, maxCol: 3 }, active: { row: 4, col: 1 } });
});

test('an insertion that would push content off the grid is refused with the message and changes nothing', () => {
  const { app, raw, set, toasts } = editor();
  set(LAST_ROW, 0, 'last');
  set(0, LAST_COL, 'edge');
  select(app, 3, 0);
  assert.equal(app.insertRows(), false);
  assert.equal(app.insertColumns(), false);
  assert.deepEqual(toasts.map(([message]) => message), [
    'Rows cannot be inserted: data would move past the last row of the sheet.',
    'Columns cannot be inserted: data would move past the last column of the sheet.',
  ]);
  assert.deepEqual([raw(LAST_ROW, 0), raw(0, LAST_COL), app.state.undoStack.length], ['last', 'edge', 0]);
});

test('hiding rows 5 to 7 selects row 8; unhiding shows every hidden row of the sheet', () => {
  const { app, sheet, selection } = editor();
  app.state.workbook.setRowsHidden(sheet(), 40, 41, true);
  select(app, 4, 2, 6, 3);
  app.hideRows();
  assert.deepEqual(plain([...sheet().hiddenRows]).sort((a, b) => a - b), [4, 5, 6, 40, 41]);
  assert.deepEqual(selection(), { range: { minRow: 7, maxRow: 7, minCol: 2, maxCol: 2 }, active: { row: 7, col: 2 } });
  assert.equal(app.state.rowOffsets[8], 22 * 5, 'the offsets follow at once');
  app.unhideRows();
  assert.equal(sheet().hiddenRows.size, 0);
  assert.deepEqual(selection().active, { row: 7, col: 2 });
  assert.deepEqual(labels(app), ['Hide rows', 'Unhide rows']);
});

test('hiding columns selects the cell right of the range; Show widens over the hidden neighbours only', () => {
  const { app, sheet, selection } = editor();
  select(app, 2, 1, 3, 1);
  app.hideColumns();
  assert.deepEqual(selection().active, { row: 2, col: 2 });
  app.state.workbook.setColsHidden(sheet(), 3, 3, true);
  app.state.workbook.setColsHidden(sheet(), 6, 6, true);
  select(app, 0, 2, LAST_ROW, 2);
  app.headerShowAdjacent('col');
  assert.deepEqual(plain([...sheet().hiddenCols]), [6], 'B and D are shown, G stays hidden');
  assert.deepEqual(labels(app), ['Hide columns', 'Show columns']);
});

test('selected whole headers: ranges in order without repeats, a hit outside stands alone', () => {
  const { app } = editor();
  select(app, 0, 3, LAST_ROW, 4);
  app.state.extraSelections = [{ start: { row: 0, col: 1 }, end: { row: LAST_ROW, col: 3 } }, { start: { row: 2, col: 8 }, end: { row: 5, col: 9 } }];
  const cases = [
    ['col', undefined, [3, 4, 1, 2]],
    ['col', 2, [3, 4, 1, 2]],
    ['col', 7, [7]],
    ['row', undefined, []],
    ['row', 5, [5]],
  ];
  for (const [kind, hit, expected] of cases) assert.deepEqual(plain(app.selectedHeaderIndices(kind, hit)), expected, `${kind} ${hit}`);
});

test('the size prompt sets every selected column in one step and refuses what is not a size', async () => {
  const { app, sheet, toasts } = editor();
  const prompts = [];
  const answers = ['140', 'wide', '0', null];
  app.showPrompt = async (title, label, value) => {
    prompts.push([title, label, value]);
    return answers.shift();
  };
  app.state.workbook.setColumnWidth(sheet(), 2, 120.4);
  select(app, 0, 2, LAST_ROW, 4);
  assert.equal(await app.setSelectedHeaderSize('col'), true);
  assert.deepEqual([sheet().colWidths.get(2), sheet().colWidths.get(3), sheet().colWidths.get(4)], [140, 140, 140]);
  assert.deepEqual(prompts[0], ['Column Width', 'Value in pixels', '120']);
  for (let attempt = 0; attempt < 3; attempt += 1) assert.equal(await app.setSelectedHeaderSize('col'), false);
  assert.deepEqual(toasts.map(([message]) => message), ['Invalid size.', 'Invalid size.']);
  assert.deepEqual(labels(app), ['Column width']);
  app.undo();
  assert.deepEqual([sheet().colWidths.get(2), sheet().colWidths.has(3)], [120.4, false]);
  app.state.language = 'hr';
  select(app, 3, 0);
  answers.push(null);
  await app.setSelectedHeaderSize('row');
  assert.deepEqual(prompts.at(-1), ['Visina retka', 'Vrijednost u pikselima', '22']);
});

test('a protected sheet refuses structure commands unless its flag allows them', () => {
  const { app, sheet, toasts } = editor();
  sheet().protected = true;
  sheet().protection = { allow: { insertRows: true } };
  select(app, 1, 0);
  assert.equal(app.deleteRows(), false);
  assert.equal(app.hideColumns(), false);
  assert.equal(app.insertRows(), true);
  assert.equal(toasts.length, 2);
  assert.deepEqual(labels(app), ['Insert rows']);
});
