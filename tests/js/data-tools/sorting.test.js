'use strict';
// Sorting the rows of a range: the order of keys (numbers, texts with digit
// runs, empties, errors, each language's alphabet), stability, writing rows
// back with their formulas, comments and table exceptions, and the refusals.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

function editor() {
  const opened = createEditorApp();
  const { app } = opened;
  // Undo of a workbook step installs a new model: always the current one.
  const workbook = new Proxy({}, { get: (target, name) => {
    const current = app.state.workbook;
    return typeof current[name] === 'function' ? current[name].bind(current) : current[name];
  } });
  const sheet = () => app.state.workbook.activeSheet();
  const fill = (matrix, top = 0, left = 0) => matrix.forEach((row, r) => row.forEach((raw, c) => workbook.setRaw(sheet(), top + r, left + c, raw)));
  const select = (minRow, minCol, maxRow, maxCol, active = { row: minRow, col: minCol }) => {
    app.state.selection = { start: { row: minRow, col: minCol }, end: { row: maxRow, col: maxCol }, anchor: { row: minRow, col: minCol } };
    app.state.extraSelections = [];
    app.state.activeCell = active;
  };
  const column = (col, from, to) => Array.from({ length: to - from + 1 }, (_, index) => {
    const cell = workbook.getCell(sheet(), from + index, col);
    return cell ? (cell.f !== undefined ? cell.f : cell.v) : null;
  });
  const labels = () => plain(app.state.undoStack.map((step) => step.label));
  return { ...opened, workbook, sheet, fill, select, column, labels };
}

const order = (app, values, descending = false) => {
  const positions = app.sortedRowOrder([values], [descending], app.textCollator());
  return plain(positions.map((position) => values[position]));
};

test('the order of keys: numbers by value, digit runs in texts as numbers, empties first, errors and booleans as text', () => {
  const { app } = editor();
  const cases = [
    [[10, 9, 100], [9, 10, 100]],
    [['item10', 'item9', 'Item1'], ['Item1', 'item9', 'item10']],
    [['b', '', 'a', ''], ['', '', 'a', 'b']],
    [[2, 'apple', 10, '1b'], ['1b', 2, 10, 'apple']],
    [['#DIV/0!', 5, 'zeta'], ['#DIV/0!', 5, 'zeta']],
    [[true, 'false', 'apple'], ['apple', 'false', true]],
    [['éclair', 'Eagle', 'ezra'], ['Eagle', 'éclair', 'ezra']],
  ];
  for (const [values, expected] of cases) assert.deepEqual(order(app, values), expected, JSON.stringify(values));
});

test('equal keys keep their order ascending and descending; descending reverses the rest', () => {
  const { app } = editor();
  const keys = ['b', 'A', 'a', 'c', 'B'];
  const ascending = app.sortedRowOrder([keys], [false], app.textCollator());
  assert.deepEqual(plain(ascending), [1, 2, 0, 4, 3]);
  const descending = app.sortedRowOrder([keys], [true], app.textCollator());
  assert.deepEqual(plain(descending), [3, 0, 4, 1, 2]);
  const levels = app.sortedRowOrder([['x', 'y', 'x', 'y'], [2, 1, 1, 2]], [false, true], app.textCollator());
  assert.deepEqual(plain(levels), [0, 2, 3, 1]);
});

test('texts follow the interface language’s alphabet', () => {
  const { app } = editor();
  const words = ['đak', 'dar', 'čaj', 'dža', 'ćup', 'cvijet', 'dom'];
  app.state.language = 'hr';
  assert.deepEqual(order(app, words), ['cvijet', 'čaj', 'ćup', 'dar', 'dom', 'dža', 'đak']);
  app.state.language = 'sl';
  assert.deepEqual(order(app, ['dan', 'čas', 'cena', 'zima', 'žaba', 'šola', 'sova']), ['cena', 'čas', 'dan', 'sova', 'šola', 'zima', 'žaba']);
});

// The table a selection's rows belong to, over a grid drawn as text: "x" is
// data, "." empty; the selection is column C, rows 2-4 (1-based).
test('the table beside a selection: columns with data on its rows, up to an empty column or the cell limit', () => {
  const { app } = editor();
  const cases = [
    ['nothing beside', ['..x..', '..x..', '..x..', '..x..'], 1000, [2, 2]],
    ['data on the left and right of some rows', ['.....', 'xxx..', '..xx.', '.xx..'], 1000, [0, 3]],
    ['an empty column ends it', ['.....', 'x.x.x', 'x.x.x', 'x.x.x'], 1000, [2, 2]],
    ['data above and below the rows does not count', ['xxxxx', '..x..', '..x..', '..x..', 'xxxxx'], 1000, [2, 2]],
    ['widening stops once past the cell limit', ['.....', 'xxxxx', 'xxxxx', 'xxxxx'], 6, [0, 2]],
  ];
  for (const [name, grid, limit, [minCol, maxCol]] of cases) {
    const filled = (row, col) => (grid[row] || '')[col] === 'x';
    const table = app.sortBlockAround({ minRow: 1, maxRow: 3, minCol: 2, maxCol: 2 }, filled, 4, limit);
    assert.deepEqual(plain(table), { minRow: 1, maxRow: 3, minCol, maxCol }, name);
  }
});

test('quick sort by the active column moves whole rows, shifts formulas by their move and is one undo step', () => {
  const { app, fill, select, column, labels } = editor();
  fill([
    ['Name', 'Score', 'Double'],
    ['b', 10, '=B2*2'],
    ['a', 100, '=B3*2'],
    ['c', 9, '=B4*2'],
  ]);
  select(1, 0, 3, 2, { row: 2, col: 1 });
  assert.equal(app.sortSelection(false), true);
  assert.deepEqual(column(0, 0, 3), ['Name', 'c', 'b', 'a']);
  assert.deepEqual(column(1, 1, 3), [9, 10, 100]);
  assert.deepEqual(column(2, 1, 3), ['=B2*2', '=B3*2', '=B4*2'], 'each formula follows its row');
  assert.deepEqual(labels(), ['Sort ascending']);
  app.undo();
  assert.deepEqual(column(0, 1, 3), ['b', 'a', 'c']);
  select(0, 0, 3, 2, { row: 9, col: 9 });
  app.sortSelection(true);
  assert.deepEqual(column(0, 0, 3), ['Name', 'c', 'b', 'a'], 'the first row is sorted too, by the first column outside the range');
  assert.deepEqual(labels(), ['Sort descending']);
});

test('a formula moving by two rows is shifted as a copy; empty cells clear their new place', () => {
  const { app, workbook, sheet, fill, select } = editor();
  fill([[3], [1], [2]], 1, 0);
  workbook.setRaw(sheet(), 1, 1, '=A2*2');
  select(1, 0, 3, 1);
  app.sortSelection(true);
  assert.equal(workbook.getCell(sheet(), 1, 1).f, '=A2*2');
  app.sortSelection(false);
  assert.equal(workbook.getCell(sheet(), 3, 1).f, '=A4*2');
  assert.equal(workbook.getCell(sheet(), 1, 1), null);
});

test('comments in the range and calculated-column exceptions move with their rows', () => {
  const { app, workbook, sheet, fill, select, labels } = editor();
  fill([['Key', 'Calc'], [3, '=A2+1'], [1, '=A3+1'], [2, '=A4+1']]);
  const table = workbook.addTable(sheet(), { minRow: 0, maxRow: 3, minCol: 0, maxCol: 1 });
  workbook.setCalculatedColumnFormula(sheet(), table, 1, '=A2+1', 1);
  workbook.setCalculatedColumnException(sheet(), table, 1, 1, 'manual');
  workbook.addComment(sheet(), 1, 0, 'first row');
  workbook.addComment(sheet(), 1, 5, 'outside the columns');
  select(1, 0, 3, 1);
  app.sortSelection(false);
  const comments = plain(sheet().comments.map((comment) => [comment.text, comment.row]));
  assert.deepEqual(comments, [['first row', 3], ['outside the columns', 1]]);
  assert.deepEqual(plain(sheet().tables[0].calculatedColumns[1].exceptions), [3]);
  assert.equal(workbook.getCell(sheet(), 3, 1).v, 'manual');
  assert.deepEqual(labels(), ['Sort ascending']);
  app.undo();
  assert.equal(sheet().comments.find((comment) => comment.text === 'first row').row, 1);
});

test('refusals: one row, over 100,000 cells, a merge in the range; nothing changes', () => {
  const { app, workbook, sheet, fill, select, toasts, column } = editor();
  fill([[2], [1]]);
  select(0, 0, 0, 3);
  assert.equal(app.sortSelection(), false);
  select(0, 0, 50000, 1);
  assert.equal(app.sortSelection(), false);
  workbook.mergeRange(sheet(), { minRow: 5, maxRow: 5, minCol: 0, maxCol: 1 });
  select(0, 0, 6, 0);
  assert.equal(app.sortSelection(), false);
  app.state.language = 'hr';
  app.sortSelection();
  assert.deepEqual(toasts.map(([message]) => message), [
    'Select at least two rows to sort.',
    'Sort is limited to 100,000 cells per operation.',
    'Unmerge cells before sorting.',
    'Prije sortiranja razdvojite spojene ćelije.',
  ]);
  assert.deepEqual(column(0, 0, 1), [2, 1]);
  assert.equal(app.state.undoStack.length, 0);
});

test('a protected sheet refuses sorting unless sorting is allowed', () => {
  const { app, fill, select, column, sheet } = editor();
  fill([[2], [1]]);
  select(0, 0, 1, 0);
  Object.assign(sheet(), { protected: true, protection: { allow: {} } });
  assert.equal(app.sortSelection(), false);
  sheet().protection.allow.sort = true;
  assert.equal(app.sortSelection(), true);
  assert.deepEqual(column(0, 0, 1), [1, 2]);
});

// The editor's engine keeps what it knows of the reads of formulas whose text
// a sort left where it was, and forgets it where the text changed; every
// value must stay what a fresh engine computes, also after later edits to
// what the moved formulas read.
test('values after a sort, edits after it, and their Undo and Redo equal a fresh calculation', () => {
  const { app, workbook, sheet, fill, select } = editor();
  const rows = 40;
  const matrix = [['Key', 'Mixed', 'Running', 'Fixed', 'Below', 'Total', 'Other']];
  for (let r = 2; r <= rows + 1; r += 1) {
    const mixed = r % 2 === 0 ? `=A${r}*2` : `=G${r}+1`;
    matrix.push([(r * 17) % 23, mixed, r === 2 ? '=B2' : `=C${r - 1}+B${r}`, `=$A$2+A${r}`, `=A${r + 1}`, `=SUM($B$2:B${r})`, r]);
  }
  fill(matrix);
  const formulaCells = [];
  for (let row = 1; row <= rows; row += 1) for (let col = 1; col <= 5; col += 1) formulaCells.push([row, col]);
  const values = (engine) => formulaCells.map(([row, col]) => engine.evaluateCell(sheet(), row, col));
  const fresh = () => values(new app.engines.calculation.CalculationEngine(app.state.workbook));
  const setColumn = (col, value) =>
    app.mutateRange('Edit cells', { minRow: 1, maxRow: rows, minCol: col, maxCol: col }, (target) => {
      for (let row = 1; row <= rows; row += 1) workbook.setRaw(target, row, col, String(value(row)));
    });
  values(app.state.calcEngine);
  for (const [step, run] of [
    ['sort', () => {
      select(1, 0, rows, 5, { row: 1, col: 0 });
      app.sortSelection(true);
    }],
    ['other column edited', () => setColumn(6, (row) => row * 3)],
    ['keys edited', () => setColumn(0, (row) => 50 - row)],
    ['undo', () => app.undo()],
    ['undo', () => app.undo()],
    ['undo of the sort', () => app.undo()],
    ['redo of the sort', () => app.redo()],
    ['other column edited again', () => setColumn(6, (row) => row + 7)],
  ]) {
    run();
    assert.deepEqual(plain(values(app.state.calcEngine)), plain(fresh()), step);
  }
});
