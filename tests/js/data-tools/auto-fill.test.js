'use strict';
// AutoFill on the composed editor: series, dates, lists and labels, copies with
// shifted formulas, and the refusals that leave the workbook and history alone.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { repoRoot } = require('../helpers/page-scripts.js');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

const range = (minRow, minCol, maxRow = minRow, maxCol = minCol) => ({ minRow, maxRow, minCol, maxCol });

function memoryStorage() {
  const data = new Map();
  return { getItem: (key) => (data.has(key) ? data.get(key) : null), setItem: (key, value) => data.set(key, String(value)) };
}

function editor() {
  const made = createEditorApp({
    globals: {
      VemraSmartFill: require(path.join(repoRoot, 'editor/assets/js/zep-smart-fill.js')),
      VemraCustomFillLists: require(path.join(repoRoot, 'editor/assets/js/zep-custom-lists.js')),
      localStorage: memoryStorage(),
    },
  });
  const { app } = made;
  const sheet = () => app.state.workbook.activeSheet();
  const put = (row, col, cell) => app.state.workbook.setCellObject(sheet(), row, col, cell);
  const column = (col, fromRow, toRow) => {
    const values = [];
    for (let row = fromRow; row <= toRow; row += 1) {
      const cell = app.state.workbook.getCell(sheet(), row, col);
      values.push(cell ? plain(cell.f !== undefined ? cell.f : cell.v) : null);
    }
    return values;
  };
  return { ...made, sheet, put, column, steps: () => plain(app.state.undoStack.map((step) => step.label)) };
}

test('a linear series continues down and up; a single number is copied', () => {
  const { app, put, column, steps } = editor();
  put(0, 0, { v: 1 });
  put(1, 0, { v: 3 });
  assert.equal(app.applyFill(range(0, 0, 1, 0), range(0, 0, 5, 0)), true);
  assert.deepEqual(column(0, 0, 5), [1, 3, 5, 7, 9, 11]);
  put(2, 1, { v: 1 });
  put(3, 1, { v: 3 });
  app.applyFill(range(2, 1, 3, 1), range(0, 1, 3, 1));
  assert.deepEqual(column(1, 0, 1), [-3, -1]);
  put(0, 2, { v: 5 });
  app.applyFill(range(0, 2), range(0, 2, 2, 2));
  assert.deepEqual(column(2, 0, 2), [5, 5, 5]);
  app.applyFill(range(0, 2), range(0, 2, 0, 4));
  assert.deepEqual(plain(app.state.workbook.getCell(app.state.workbook.activeSheet(), 0, 4)), { v: 5 });
  assert.deepEqual(steps(), ['Fill series', 'Fill series', 'Fill', 'Fill']);
  assert.deepEqual(plain(app.state.selection.start), { row: 0, col: 2 });
  assert.deepEqual(plain(app.state.activeCell), { row: 0, col: 2 });
});

test('the pattern precedence: date serials, then a series, then lists, then smart fill', () => {
  const { app, put, column } = editor();
  const cases = [
    // Serial dates formatted as dates step by calendar months (1.1.2024, 1.2.2024 → 1.3, 1.4).
    [[{ v: 45292, s: { numFormat: 'shortDate' } }, { v: 45323, s: { numFormat: 'ShortDate' } }], [45352, 45383]],
    // The same numbers without a date format are a linear series.
    [[{ v: 45292 }, { v: 45323 }], [45354, 45385]],
    // Within the relative tolerance of the series.
    [[{ v: 0.1 }, { v: 0.2 }, { v: 0.30000000000000004 }], [0.4, 0.5]],
    [[{ v: 'Mon' }, { v: 'Tue' }], ['Wed', 'Thu']],
    [[{ v: '31.1.2024' }, { v: '29.2.2024' }], ['31.3.2024', '30.4.2024']],
    [[{ v: 'mon' }, { v: 'wed' }], ['mon', 'wed']],
  ];
  cases.forEach(([seeds, expected], col) => {
    seeds.forEach((cell, row) => put(row, col, cell));
    app.applyFill(range(0, col, seeds.length - 1, col), range(0, col, seeds.length + 1, col));
    const got = column(col, seeds.length, seeds.length + 1);
    if (typeof expected[0] === 'number') got.forEach((value, index) => assert.ok(Math.abs(value - expected[index]) < 1e-9, `${col}: ${got}`));
    else assert.deepEqual(got, expected, String(col));
  });
  assert.deepEqual(plain(app.state.workbook.getCell(app.state.workbook.activeSheet(), 2, 0).s), { numFormat: 'shortDate' });
});

test('a user list stored on this computer is found before the built-ins', () => {
  const { app, put, column } = editor();
  assert.equal(app.storeUserFillLists([{ entries: ['Red', 'Green', 'Blue'] }]), true);
  put(0, 0, { v: 'green' });
  app.applyFill(range(0, 0), range(0, 0, 0, 2));
  assert.deepEqual([1, 2].map((col) => plain(app.state.workbook.getCell(app.state.workbook.activeSheet(), 0, col).v)), ['Blue', 'Red']);
  assert.deepEqual(column(0, 0, 0), ['green']);
});

test('formulas are shifted as copies and a block repeats in every direction with its styles', () => {
  const { app, put, column, sheet } = editor();
  put(0, 1, { f: '=A1', s: { bold: true } });
  app.applyFill(range(0, 1), range(0, 1, 2, 1));
  assert.deepEqual(column(1, 0, 2), ['=A1', '=A2', '=A3']);
  assert.equal(plain(app.state.workbook.getCell(sheet(), 2, 1).s.bold), true);
  put(5, 5, { v: 'x' });
  put(5, 6, { f: '=$A$1+A1' });
  put(4, 4, { v: 'old' });
  app.applyFill(range(5, 5, 5, 6), range(4, 4, 6, 7));
  const at = (row, col) => plain(app.state.workbook.getCell(sheet(), row, col));
  assert.deepEqual([at(4, 4), at(4, 5), at(5, 7), at(6, 6), at(6, 8)], [{ f: '=$A$1+#REF!' }, { v: 'x' }, { v: 'x' }, { f: '=$A$1+A2' }, null]);
});

test('refusals change nothing: the cell limit, an exhausted label series, a spill child, a Stop rule, protection', () => {
  const { app, put, sheet, toasts } = editor();
  const unchanged = () => {
    assert.equal(app.state.undoStack.length, 0);
    assert.equal(app.state.workbook.getCell(sheet(), 0, 5), null);
  };
  put(1, 5, { v: 1 });
  assert.equal(app.applyFill(range(1, 5), range(1, 5, 500, 304)), false);
  assert.equal(toasts.at(-1)[0], 'Fill is limited to 100,000 cells per operation.');
  put(10, 5, { v: 'Week1' });
  assert.equal(app.applyFill(range(10, 5), range(8, 5, 10, 5)), false);
  assert.equal(toasts.at(-1)[0], 'Fill series exceeds supported values.');
  assert.equal(app.state.workbook.getCell(sheet(), 9, 5), null);
  put(20, 0, { f: '=SEQUENCE(3)' });
  app.state.calcEngine.evaluateCell(sheet(), 20, 0);
  put(20, 1, { v: 7 });
  assert.equal(app.applyFill(range(20, 1), range(20, 0, 22, 1)), false);
  assert.equal(toasts.at(-1)[0], 'Cannot fill a spill child cell.');
  sheet().protected = true;
  assert.equal(app.applyFill(range(20, 1), range(20, 1, 25, 1)), false);
  assert.equal(app.state.workbook.getCell(sheet(), 25, 1), null);
  unchanged();
});

test('a Stop validation rule that rejects the new value refuses with its message', () => {
  const { app, put, sheet, toasts } = editor();
  sheet().dataValidations = [{ range: range(0, 0, 9, 0), type: 'whole', errorStyle: 'stop', errorMessage: 'Whole numbers up to 3.' }];
  app.validationForCell = (target, row, col) => (col === 0 ? target.dataValidations[0] : null);
  app.valuePassesValidation = (target, row, col, raw) => Number(raw) <= 3;
  put(0, 0, { v: 1 });
  put(1, 0, { v: 2 });
  assert.equal(app.applyFill(range(0, 0, 1, 0), range(0, 0, 3, 0)), false);
  assert.equal(toasts.at(-1)[0], 'Whole numbers up to 3.');
  assert.equal(app.state.workbook.getCell(sheet(), 2, 0), null);
  assert.equal(app.applyFill(range(0, 0, 1, 0), range(0, 0, 2, 0)), true);
});

test('undo restores the target range in one step', () => {
  const { app, put, column } = editor();
  put(0, 0, { v: 'Item1' });
  put(2, 0, { v: 'keep' });
  app.applyFill(range(0, 0), range(0, 0, 3, 0));
  assert.deepEqual(column(0, 0, 3), ['Item1', 'Item2', 'Item3', 'Item4']);
  app.undo();
  assert.deepEqual(column(0, 0, 3), ['Item1', null, 'keep', null]);
});
