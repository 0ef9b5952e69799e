'use strict';
// The range tools of the Data tab: Transpose, Text to Columns, Delete Empty
// Rows, Remove Duplicates, and Group and Ungroup with collapsing.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorOnActiveSheet, plain } = require('../helpers/editor-app.js');

const LAST_ROW = 1048575;

function editor() {
  const opened = createEditorOnActiveSheet();
  const { app, cell } = opened;
  const shown = (row, col) => {
    const found = cell(row, col);
    return found ? (found.f !== undefined ? found.f : found.v) : null;
  };
  const select = (minRow, minCol, maxRow, maxCol) => {
    app.state.selection = { start: { row: minRow, col: minCol }, end: { row: maxRow, col: maxCol }, anchor: { row: minRow, col: minCol } };
    app.state.extraSelections = [];
    app.state.activeCell = { row: minRow, col: minCol };
  };
  const column = (col, from, to) => Array.from({ length: to - from + 1 }, (_, index) => shown(from + index, col));
  const labels = () => plain(app.state.undoStack.map((step) => step.label));
  const lastToast = () => opened.toasts.at(-1);
  return { ...opened, shown, select, column, labels, lastToast };
}

test('Transpose turns A1:C1 into A1:A3 and rewrites a formula by its move', () => {
  const { app, fill, shown, select, labels, sheet } = editor();
  fill([[1, '=C5', 3]]);
  select(0, 0, 0, 2);
  assert.equal(app.transposeSelection(), true);
  assert.deepEqual([shown(0, 0), shown(1, 0), shown(2, 0)], [1, '=B6', 3]);
  assert.deepEqual([shown(0, 1), shown(0, 2)], [null, null]);
  assert.deepEqual(plain(app.normalizeSelection()), { minRow: 0, maxRow: 2, minCol: 0, maxCol: 0 });
  assert.deepEqual(labels(), ['Transpose']);
  assert.equal(sheet().cells.size, 3);
});

test('Transpose moves each cell from (r, c) to (c, r), shifting formulas by (c - r, r - c) and keeping a target style', () => {
  const { app, fill, shown, cell, select, workbook, sheet } = editor();
  fill([['a', 'b', '=E1'], [1, 2, '=SUM(D2:E2)']]);
  workbook().applyStyle(sheet(), { minRow: 2, maxRow: 2, minCol: 1, maxCol: 1 }, { bold: true });
  select(0, 0, 1, 2);
  assert.equal(app.transposeSelection(), true);
  assert.deepEqual([shown(0, 0), shown(0, 1), shown(1, 0), shown(1, 1), shown(2, 0), shown(2, 1)], ['a', 1, 'b', 2, '=C3', '=SUM(C3:D3)']);
  assert.deepEqual(plain(cell(2, 1).s), { bold: true }, 'the moved cell had no style; the target keeps its own');
  assert.equal(shown(0, 2), null);
});

test('Transpose refusals: limit, sheet edge, structures, content outside the source and spills', () => {
  const cases = [
    ['more than 100,000 cells', (e) => e.select(0, 0, 50000, 1), 'Transpose is limited to 100,000 cells.'],
    ['past the last row', (e) => e.select(LAST_ROW, 0, LAST_ROW, 2), 'The transposed range exceeds the sheet limits.'],
    ['a merge', (e) => {
      e.sheet().merges.push({ minRow: 1, maxRow: 1, minCol: 0, maxCol: 1 });
      e.select(0, 0, 0, 2);
    }, 'Transpose would overwrite existing data or a structured range.'],
    ['a table in the destination', (e) => {
      e.fill([['h'], [1]], 2, 0);
      e.workbook().addTable(e.sheet(), { minRow: 2, maxRow: 3, minCol: 0, maxCol: 0 });
      e.select(0, 0, 0, 2);
    }, 'Transpose would overwrite existing data or a structured range.'],
    ['content outside the source', (e) => {
      e.fill([['keep']], 2, 0);
      e.select(0, 0, 0, 2);
    }, 'Transpose would overwrite existing data or a structured range.'],
    ['a spilled array', (e) => {
      e.fill([['=SEQUENCE(1,2)']], 0, 1);
      e.select(0, 0, 1, 0);
    }, 'Transpose would overwrite existing data or a structured range.'],
  ];
  for (const [name, arrange, message] of cases) {
    const e = editor();
    e.fill([[1, 2, 3]]);
    arrange(e);
    const before = JSON.stringify(e.workbook().toJSON());
    assert.equal(e.app.transposeSelection(), false, name);
    assert.deepEqual(e.lastToast(), [message, 'error'], name);
    assert.equal(JSON.stringify(e.workbook().toJSON()), before, `${name}: nothing changed`);
  }
});

test('the parts of a text at each delimiter, or at runs of it', () => {
  const { app } = editor();
  const cases = [
    ['comma', '', false, 'a,b,,c', ['a', 'b', '', 'c']],
    ['comma', '', true, 'a,b,,c', ['a', 'b', 'c']],
    ['tab', '', false, 'a\tb', ['a', 'b']],
    ['semicolon', '', false, 'x;1,5', ['x', '1,5']],
    ['space', '', true, 'one  two three', ['one', 'two', 'three']],
    ['custom', '|', false, 'a|b', ['a', 'b']],
    ['custom', '.*', true, 'a.*.*b', ['a', 'b']],
    ['custom', '', false, 'a,b', ['a', 'b']],
  ];
  for (const [kind, custom, consecutive, text, expected] of cases) {
    assert.deepEqual(plain(app.splitTextParts(text, app.textSplitDelimiter(kind, custom), consecutive)), expected, `${kind} ${text}`);
  }
});

test('Text to Columns writes typed parts, keeps "=" parts as text and skips texts that do not split', () => {
  const { app, fill, cell, shown, select, labels } = editor();
  fill([['a;1,5;=1+1;TRUE'], ['plain'], [42], ['b;10%']]);
  select(0, 0, 3, 0);
  assert.equal(app.splitSelectionText({ delimiter: ';' }), true);
  assert.deepEqual([shown(0, 0), shown(0, 1), shown(0, 2), shown(0, 3)], ['a', 1.5, '=1+1', true]);
  assert.equal(cell(0, 2).f, undefined, 'never a formula');
  assert.deepEqual([shown(1, 0), shown(1, 1), shown(2, 0)], ['plain', null, 42]);
  assert.deepEqual([shown(3, 0), shown(3, 1)], ['b', 0.1]);
  assert.deepEqual(labels(), ['Text to Columns']);
});

test('Text to Columns is refused over formulas and occupied cells, changing nothing', () => {
  const cases = [
    ['a formula that would not split', (e) => e.fill([['=1+1']], 2, 0), 'Select text cells for Text to Columns.'],
    ['a value to the right', (e) => e.fill([['x']], 0, 1), 'Text to Columns would overwrite existing data or a structured range.'],
    ['a merge on the row', (e) => e.sheet().merges.push({ minRow: 1, maxRow: 1, minCol: 2, maxCol: 3 }), 'Text to Columns would overwrite existing data or a structured range.'],
    ['a spill to the right', (e) => e.fill([['=SEQUENCE(2)']], 3, 1), 'Text to Columns would overwrite existing data or a structured range.'],
    ['past the last column', (e) => e.fill([[Array(16400).fill('x').join(',')]], 3, 0), 'Text to Columns exceeds the sheet limits.'],
  ];
  for (const [name, arrange, message] of cases) {
    const e = editor();
    e.fill([['a,b'], ['c,d,e'], [''], [''], ['f,g'], ['']]);
    arrange(e);
    e.select(0, 0, 5, 0);
    const before = JSON.stringify(e.workbook().toJSON());
    assert.equal(e.app.splitSelectionText({ delimiter: ',' }), false, name);
    assert.deepEqual(e.lastToast(), [message, 'error'], name);
    assert.equal(JSON.stringify(e.workbook().toJSON()), before, `${name}: nothing changed`);
  }
});

test('Delete Empty Rows deletes the empty rows of the selection as runs, bottom run first, in one model call', () => {
  const { app, fill, select, workbook, sheet, column, labels, lastToast } = editor();
  fill([['two']], 1, 0);
  fill([['five']], 4, 1);
  workbook().addComment(sheet(), 6, 0, 'seven');
  fill([['below']], 12, 0);
  fill([['=A13']], 14, 0);
  const calls = [];
  const deleteRowRuns = workbook().deleteRowRuns;
  workbook().deleteRowRuns = function (target, runs) {
    calls.push(Array.from(runs, (run) => Array.from(run)));
    return deleteRowRuns.call(this, target, runs);
  };
  select(0, 0, 9, 3);
  assert.equal(app.deleteEmptyRows(), true);
  assert.deepEqual(calls, [[[7, 3], [5, 1], [2, 2], [0, 1]]]);
  assert.deepEqual(column(0, 0, 5), ['two', null, null, null, null, 'below']);
  assert.equal(column(1, 1, 1)[0], 'five');
  assert.equal(sheet().comments[0].row, 2);
  assert.equal(column(0, 7, 7)[0], '=A6', 'references follow the deleted rows');
  assert.deepEqual(lastToast(), ['7 rows deleted', undefined]);
  assert.deepEqual(labels(), ['Delete empty rows']);
});

test('Delete Empty Rows over whole columns stops at the last occupied row, and says nothing on an empty sheet', () => {
  const { app, fill, select, column, toasts } = editor();
  select(0, 0, LAST_ROW, 1);
  assert.equal(app.deleteEmptyRows(), false);
  assert.equal(toasts.length, 0);
  fill([['a'], [''], ['b']]);
  fill([['c']], 5, 0);
  assert.equal(app.deleteEmptyRows(), true);
  assert.deepEqual(column(0, 0, 3), ['a', 'b', 'c', null]);
  fill([['d']], 3, 0);
  select(0, 0, 3, 0);
  assert.equal(app.deleteEmptyRows(), false);
  assert.deepEqual(toasts.at(-1), ['No empty rows.', 'info']);
});

test('Remove Duplicates compares exactly and keeps the first occurrence', () => {
  const { app, fill, select, column, labels, lastToast } = editor();
  fill([['x', 1], ['x', 1], ['X', 1], ['x', 2], ['x', '="1"'], ['x', '=1']]);
  select(0, 0, 5, 1);
  assert.equal(app.deleteDuplicateRows(), true);
  assert.deepEqual(column(0, 0, 4), ['x', 'X', 'x', 'x', null]);
  assert.deepEqual(column(1, 0, 3), [1, 1, 2, '="1"'], 'the text 1 differs from the number 1; a formula is compared by its result');
  assert.deepEqual(lastToast(), ['2 duplicates removed', undefined]);
  assert.deepEqual(labels(), ['Remove duplicates']);
  assert.equal(app.deleteDuplicateRows(), false);
  assert.deepEqual(lastToast(), ['No duplicate rows.', 'info']);
});

test('Remove Duplicates refuses more than 100,000 cells; whole columns count only as far as the used range', () => {
  const { app, fill, select, lastToast, column } = editor();
  fill([['a'], ['a'], ['b']]);
  select(0, 0, LAST_ROW, 0);
  assert.equal(app.deleteDuplicateRows(), true);
  assert.deepEqual(column(0, 0, 2), ['a', 'b', null]);
  fill([['z']], 50000, 1);
  select(0, 0, LAST_ROW, 1);
  assert.equal(app.deleteDuplicateRows(), false);
  assert.deepEqual(lastToast(), ['Remove Duplicates is limited to 100,000 cells.', 'error']);
});

test('Group and Ungroup: rows by default, columns for whole columns, with the refusals', () => {
  const { app, select, sheet, labels, lastToast } = editor();
  select(2, 0, 2, 3);
  assert.equal(app.groupSelection(), false);
  assert.deepEqual(lastToast(), ['Select at least two rows or columns.', 'error']);
  select(0, 0, 100000, 0);
  assert.equal(app.groupSelection(), false);
  assert.deepEqual(lastToast(), ['Grouping is limited to 100,000 rows per operation.', 'error']);
  select(0, 2, LAST_ROW, 4);
  assert.equal(app.groupSelection(), true);
  assert.deepEqual(plain(sheet().colGroups.map(({ start, end }) => [start, end])), [[2, 4]]);
  select(2, 0, 5, 1);
  app.groupSelection();
  select(3, 0, 4, 0);
  app.groupSelection();
  assert.equal(sheet().rowGroups.length, 2);
  const outer = sheet().rowGroups[0];
  assert.equal(app.toggleOutlineGroup('row', outer.id), true);
  assert.deepEqual([...sheet().hiddenRows].sort((a, b) => a - b), [2, 3, 4, 5]);
  select(5, 0, 5, 0);
  app.ungroupSelection();
  assert.equal(sheet().rowGroups.length, 1, 'only the group meeting row 6 is removed');
  assert.equal(sheet().hiddenRows.size, 0, 'its rows show again');
  assert.deepEqual(labels(), ['Group', 'Group', 'Group', 'Collapse group', 'Ungroup']);
});

test('the outline box of a group takes a press in its area and toggles the group', () => {
  const { app, select, sheet, labels } = editor();
  select(3, 0, 6, 0);
  app.groupSelection();
  app.recomputeOffsets();
  const top = app.displayPosition('row', 3) + 3;
  assert.equal(app.outlineButtonPress('row', { x: 20, y: top + 4 }), false, 'beside the box');
  assert.equal(app.outlineButtonPress('row', { x: 8, y: top - 10 }), false, 'above the box');
  assert.equal(app.outlineButtonPress('row', { x: 8, y: top + 4 }), true);
  assert.equal(sheet().rowGroups[0].collapsed, true);
  app.recomputeOffsets();
  assert.equal(app.outlineButtonPress('row', { x: 8, y: app.displayPosition('row', 3) + 3 }), true);
  assert.equal(sheet().rowGroups[0].collapsed, false);
  assert.deepEqual(labels(), ['Group', 'Collapse group', 'Expand group']);
});
