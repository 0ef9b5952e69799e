'use strict';
// What travels with cells moved by a border drag or by Cut and Paste, on the
// same sheet or to another: a table's filter criteria, the sheet's AutoFilter,
// comments, and a whole spilled array pasted over its old place.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorWithClipboard, plain } = require('../helpers/editor-app.js');

const range = (minRow, minCol, maxRow = minRow, maxCol = minCol) => ({ minRow, maxRow, minCol, maxCol });
const SCORE_ABOVE_ONE = { type: 'condition', operator: 'greater', value: '1' };
// Name, Score with one row (a, 0) that the filter hides.
const BLOCK = [['Name', 'Score'], ['a', '0'], ['b', '2'], ['c', '3']];

function editor() {
  const made = createEditorWithClipboard();
  const { app } = made;
  const workbook = app.state.workbook;
  const first = workbook.activeSheet();
  const fill = (sheet, rows, top, left) => rows.forEach((row, r) => row.forEach((raw, c) => workbook.setRaw(sheet, top + r, left + c, raw)));
  const errors = () => made.toasts.filter(([, type]) => type === 'error').map(([message]) => message);
  return { ...made, workbook, first, fill, errors };
}

// Each way of moving `source` so that its top-left lands at (row, col); the
// destination is another sheet for the last one. Returns the destination.
const MOVES = [
  ['drag', async (e, source, row, col) => {
    const target = range(row, col, row + source.maxRow - source.minRow, col + source.maxCol - source.minCol);
    assert.equal(e.app.moveCells(source, target), true, e.errors().join());
    return e.first;
  }],
  ['cut and paste', async (e, source, row, col) => {
    e.app.selectStructureArea(source, { row: source.minRow, col: source.minCol });
    assert.equal(e.app.copySelection(true), true);
    await new Promise((resolve) => setTimeout(resolve, 0));
    e.app.setSelection(row, col);
    assert.equal(await e.app.pasteSelection('all'), true, e.errors().join());
    return e.first;
  }],
  ['cut and paste to another sheet', async (e, source, row, col) => {
    e.app.selectStructureArea(source, { row: source.minRow, col: source.minCol });
    assert.equal(e.app.copySelection(true), true);
    await new Promise((resolve) => setTimeout(resolve, 0));
    const other = e.workbook.addSheet('Other');
    e.app.switchSheet(other.id);
    e.app.setSelection(row, col);
    assert.equal(await e.app.pasteSelection('all'), true, e.errors().join());
    return other;
  }],
];

for (const [how, move] of MOVES) {
  test(`a table's filter criteria follow its columns: ${how}`, async () => {
    const e = editor();
    e.fill(e.first, BLOCK, 0, 0);
    const table = e.workbook.addTable(e.first, range(0, 0, 3, 1), { name: 'Scores' });
    table.criteria = { 1: SCORE_ABOVE_ONE };
    e.app.refreshFilteredRows(e.first);
    assert.deepEqual([...e.first.filteredRows], [1]);
    const destination = await move(e, range(0, 0, 3, 1), 0, 1);
    const moved = destination.tables.find((entry) => entry.name === 'Scores');
    assert.deepEqual(plain(moved.range), range(0, 1, 3, 2));
    assert.deepEqual(plain(moved.criteria), { 2: SCORE_ABOVE_ONE });
    assert.deepEqual([...destination.filteredRows], [1], 'only the row scoring 0 stays hidden');
  });

  test(`the sheet's AutoFilter and its criteria go with the cells it covers: ${how}`, async () => {
    const e = editor();
    e.fill(e.first, BLOCK, 0, 0);
    e.first.autoFilter = { range: range(0, 0, 3, 1), criteria: { 1: SCORE_ABOVE_ONE } };
    e.app.refreshFilteredRows(e.first);
    const destination = await move(e, range(0, 0, 3, 1), 5, 3);
    assert.deepEqual(plain(destination.autoFilter), { range: range(5, 3, 8, 4), criteria: { 4: SCORE_ABOVE_ONE } });
    assert.deepEqual([...destination.filteredRows], [6]);
    if (destination !== e.first) {
      assert.equal(e.first.autoFilter, null);
      assert.deepEqual([...e.first.filteredRows], []);
    }
  });

  test(`comments go with their cells: ${how}`, async () => {
    const e = editor();
    e.fill(e.first, BLOCK, 0, 0);
    const moving = e.workbook.addComment(e.first, 2, 1, 'check b');
    const outside = e.workbook.addComment(e.first, 0, 5, 'stays');
    const destination = await move(e, range(0, 0, 3, 1), 4, 2);
    const places = (sheet, id) => plain(sheet.comments.filter((comment) => comment.id === id).map((comment) => [comment.row, comment.col, comment.text]));
    assert.deepEqual(places(destination, moving.id), [[6, 3, 'check b']]);
    assert.deepEqual(places(e.first, outside.id), [[0, 5, 'stays']]);
    if (destination !== e.first) assert.deepEqual(places(e.first, moving.id), [], 'the comment left its old sheet');
    e.app.undo();
    assert.deepEqual(places(e.app.state.workbook.sheets[0], moving.id), [[2, 1, 'check b']], 'undo puts it back');
  });
}

test('a moved block replaces the comments of the cells it covers', () => {
  const e = editor();
  e.fill(e.first, [['x']], 0, 0);
  e.workbook.addComment(e.first, 0, 0, 'moving');
  e.workbook.addComment(e.first, 3, 0, 'covered');
  assert.equal(e.app.moveCells(range(0, 0), range(3, 0)), true);
  assert.deepEqual(plain(e.first.comments.map((comment) => [comment.row, comment.col, comment.text])), [[3, 0, 'moving']]);
});

test('a cut block holding a whole spilled array pastes over its old place, as the drag does', async () => {
  const e = editor();
  e.workbook.setRaw(e.first, 10, 0, '=SEQUENCE(3)');
  const [, cutAndPaste] = MOVES[1];
  await cutAndPaste(e, range(10, 0, 12, 0), 11, 0);
  assert.equal(e.workbook.getCell(e.first, 11, 0).f, '=SEQUENCE(3)');
  assert.equal(e.workbook.getCell(e.first, 10, 0), null);
  e.workbook.setRaw(e.first, 20, 0, '=SEQUENCE(3)');
  e.app.selectStructureArea(range(20, 0, 20, 0), { row: 20, col: 0 });
  e.app.copySelection(true);
  await new Promise((resolve) => setTimeout(resolve, 0));
  e.app.setSelection(21, 0);
  assert.equal(await e.app.pasteSelection('all'), true, 'the anchor alone carries its array');
  e.workbook.setRaw(e.first, 30, 0, '=SEQUENCE(3)');
  e.workbook.setRaw(e.first, 40, 0, 'x');
  e.app.selectStructureArea(range(40, 0), { row: 40, col: 0 });
  e.app.copySelection(true);
  await new Promise((resolve) => setTimeout(resolve, 0));
  e.app.setSelection(31, 0);
  assert.equal(await e.app.pasteSelection('all'), false, 'another array is still guarded');
  assert.deepEqual(e.errors(), ['Edit the source formula before changing part of a spilled range.']);
});

test('a filtered range is not moved onto a sheet with a filter of its own, nor pasted transposed', async () => {
  const e = editor();
  e.fill(e.first, BLOCK, 0, 0);
  e.first.autoFilter = { range: range(0, 0, 3, 1), criteria: { 1: SCORE_ABOVE_ONE } };
  const other = e.workbook.addSheet('Other', { activate: false });
  other.autoFilter = { range: range(10, 0, 12, 0), criteria: {} };
  e.app.selectStructureArea(range(0, 0, 3, 1), { row: 0, col: 0 });
  e.app.copySelection(true);
  await new Promise((resolve) => setTimeout(resolve, 0));
  e.app.switchSheet(other.id);
  e.app.setSelection(0, 0);
  assert.equal(await e.app.pasteSelection('all'), false);
  assert.deepEqual(e.errors(), ['The destination sheet already has a filter. Remove it before moving a filtered range there.']);
  const sheets = e.app.state.workbook.sheets;
  assert.deepEqual(plain(sheets[0].autoFilter.range), range(0, 0, 3, 1), 'nothing changed');
  assert.equal(e.app.rawCellValue(e.app.state.workbook.getCell(sheets[0], 2, 1)), '2');
  e.app.setSelection(0, 5);
  assert.equal(await e.app.pasteSelection('transpose'), false);
  assert.deepEqual(e.errors().slice(1), ['A filtered range cannot be transposed. Remove the filter before pasting it transposed.']);
  const [first] = e.app.state.workbook.sheets;
  assert.deepEqual(plain(first.autoFilter), { range: range(0, 0, 3, 1), criteria: { 1: SCORE_ABOVE_ONE } }, 'the filter stays');
  assert.equal(e.app.rawCellValue(e.app.state.workbook.getCell(first, 2, 1)), '2');
  assert.equal(e.app.state.workbook.getCell(other, 0, 5), null);
});

test('moving a filtered column out of the AutoFilter range is refused; another column may go', async () => {
  const e = editor();
  e.fill(e.first, [['Name', 'Score', 'Note'], ['a', '0', 'x'], ['b', '2', 'y'], ['c', '3', 'z']], 0, 0);
  e.first.autoFilter = { range: range(0, 0, 3, 2), criteria: { 1: SCORE_ABOVE_ONE } };
  e.app.refreshFilteredRows(e.first);
  const message = 'Selection must contain the complete filtered range before moving a column with filter criteria.';
  for (const [source, target] of [[range(0, 1, 3, 1), range(0, 5, 3, 5)], [range(2, 1), range(2, 5)], [range(0, 0, 3, 1), range(10, 0, 13, 1)]]) {
    assert.equal(e.app.moveCells(source, target), false);
    assert.equal(e.errors().pop(), message);
  }
  e.app.selectStructureArea(range(0, 1, 3, 1), { row: 0, col: 1 });
  assert.equal(e.app.copySelection(true), false);
  assert.equal(e.errors().pop(), 'Selection must contain the complete filtered range before cutting a column with filter criteria.');
  assert.deepEqual([...e.first.filteredRows], [1], 'the filter still hides only the row scoring 0');
  assert.equal(e.app.moveCells(range(0, 2, 3, 2), range(0, 6, 3, 6)), true, e.errors().join());
  e.app.refreshFilteredRows(e.first);
  assert.deepEqual([...e.first.filteredRows], [1], 'rows the filter showed stay shown');
});

test('side-by-side tables dragged one column over both move', () => {
  const e = editor();
  e.fill(e.first, [['A', 'B', 'C', 'D'], ['1', '2', '3', '4'], ['5', '6', '7', '8']], 0, 0);
  e.workbook.addTable(e.first, range(0, 0, 2, 1), { name: 'Left' });
  e.workbook.addTable(e.first, range(0, 2, 2, 3), { name: 'Right' });
  assert.equal(e.app.moveCells(range(0, 0, 2, 3), range(0, 1, 2, 4)), true, e.errors().join());
  assert.deepEqual(plain(e.first.tables.map((table) => [table.name, table.range])), [['Left', range(0, 1, 2, 2)], ['Right', range(0, 3, 2, 4)]]);
});

// B2:B4 highlighted by a formula on its own cells and checked as whole
// numbers; column A carries a rule that reaches beyond the moved block.
function addRules(sheet) {
  const look = { type: 'formula', value2: '', style: { bold: true }, visual: null, stopIfTrue: false };
  sheet.conditionalFormats = [
    { ...look, id: 'cf-high', range: range(1, 1, 3, 1), value: '=B2>1' },
    { ...look, id: 'cf-long', range: range(0, 0, 9, 0), type: 'nonblank', value: '' },
  ];
  sheet.dataValidations = [{ id: 'dv-score', range: range(1, 1, 3, 1), type: 'whole', operator: 'between', formula1: '0', formula2: '=A1+10', allowBlank: true, showErrorMessage: true, errorStyle: 'stop' }];
}
const ruleSummary = (rules) => plain((rules || []).map((rule) => [rule.id.replace(/-part-[0-9a-z]+-/, '-part-'), rule.range, rule.value === undefined ? rule.formula2 : rule.value]));

for (const [how, move] of MOVES) {
  test(`conditional formats and validation rules go with their cells, and undo puts them back: ${how}`, async () => {
    const e = editor();
    e.fill(e.first, BLOCK, 0, 0);
    addRules(e.first);
    const before = plain([e.first.conditionalFormats, e.first.dataValidations]);
    const destination = await move(e, range(0, 0, 3, 1), 4, 3);
    // B2:B4 lands on E6:E8 and A1:A4 on D5:D8; A5:A10 stays.
    const highMoved = ['cf-high', range(5, 4, 7, 4), '=E6>1'];
    const longStays = ['cf-long', range(4, 0, 9, 0), ''];
    const longMoved = ['cf-long-part-0', range(4, 3, 7, 3), ''];
    if (destination === e.first) {
      assert.deepEqual(ruleSummary(e.first.conditionalFormats), [highMoved, longStays, longMoved]);
    } else {
      assert.deepEqual(ruleSummary(e.first.conditionalFormats), [longStays]);
      assert.deepEqual(ruleSummary(destination.conditionalFormats), [highMoved, longMoved]);
      assert.deepEqual(ruleSummary(e.first.dataValidations), []);
    }
    assert.deepEqual(ruleSummary(destination.dataValidations), [['dv-score', range(5, 4, 7, 4), '=D5+10']]);
    assert.equal(e.app.validationForCell(destination, 6, 4).id, 'dv-score');
    assert.equal(e.app.validationForCell(e.first, 2, 1), null, 'the emptied cells keep no rule');
    e.app.undo();
    const [first] = e.app.state.workbook.sheets;
    assert.deepEqual(plain([first.conditionalFormats, first.dataValidations]), before);
  });
}

test('rules of the cells a moved block lands on give way there and stay elsewhere', () => {
  const e = editor();
  e.fill(e.first, [['7']], 0, 0);
  e.first.dataValidations = [{ id: 'dv-column', range: range(0, 3, 19, 3), type: 'list', source: 'a,b', values: ['a', 'b'], allowBlank: true, errorStyle: 'stop' }];
  e.first.conditionalFormats = [{ id: 'cf-column', range: range(0, 3, 19, 3), type: 'formula', value: '=D1>5', value2: '', style: { bold: true }, visual: null, stopIfTrue: false }];
  assert.equal(e.app.moveCells(range(0, 0), range(4, 3)), true, e.errors().join());
  assert.deepEqual(
    plain(e.first.dataValidations.map((rule) => rule.range)),
    [range(0, 3, 3, 3), range(5, 3, 19, 3)],
  );
  assert.equal(e.app.validationForCell(e.first, 4, 3), null, 'the moved cell brings no list');
  assert.deepEqual(ruleSummary(e.first.conditionalFormats), [['cf-column', range(0, 3, 3, 3), '=D1>5'], ['cf-column-part-1', range(5, 3, 19, 3), '=D6>5']]);
});
