'use strict';
// Find matching over raw and display text, Replace All with its limit and its
// one undo step, and the trimmed find text shared by matching and replacing.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

function editorWith(cells) {
  const opened = createEditorApp();
  const { app, page } = opened;
  page.VemraUI = { ...page.VemraUIParts.textSearch };
  const sheet = app.state.workbook.activeSheet();
  for (const [row, col, cell] of cells) app.state.workbook.setCellObject(sheet, row, col, cell);
  return { ...opened, sheet };
}

const at = (matches) => plain(matches).map(({ row, col }) => `${row},${col}`);
const options = (extra = {}) => ({ matchCase: false, wholeWords: false, locale: 'en-GB', ...extra });

test('matching reads raw and display text under the case and whole-word options', () => {
  const { app, sheet } = editorWith([
    [0, 0, { v: 'Apple pie' }],
    [0, 1, { v: 'pineapple' }],
    [1, 0, { f: '=UPPER("apple")' }],
    [2, 3, { v: 'APPLE' }],
    [3, 0, { v: 45000, s: { numFormat: 'date' } }],
    [4, 0, { v: 'apple_tree' }],
  ]);
  const shown = app.displayValue(sheet, 3, 0);
  const year = shown.match(/\d{4}/)[0];
  const cases = [
    ['apple', options(), ['0,0', '0,1', '1,0', '2,3', '4,0']],
    ['  apple ', options(), ['0,0', '0,1', '1,0', '2,3', '4,0']],
    ['Apple', options({ matchCase: true }), ['0,0']],
    ['APPLE', options({ matchCase: true }), ['1,0', '2,3']],
    ['apple', options({ wholeWords: true }), ['0,0', '1,0', '2,3']],
    [year, options(), ['3,0']],
    ['45000', options(), ['3,0']],
    ['   ', options(), []],
  ];
  for (const [query, settings, expected] of cases) {
    assert.deepEqual(at(app.findCellMatches(sheet, query, settings)), expected, `${JSON.stringify(query)} ${JSON.stringify(settings)}`);
  }
});

test('Replace All writes every change as one step, undone at once, and skips display-only hits', () => {
  const { app, sheet, toasts } = editorWith([
    [0, 0, { v: 'cat and cat' }],
    [1, 0, { f: '=LEN("cat")' }],
    [2, 0, { v: 'Cathedral' }],
    [3, 0, { v: 45000, s: { numFormat: 'date' } }],
  ]);
  const year = app.displayValue(sheet, 3, 0).match(/\d{4}/)[0];
  assert.equal(app.replaceAllFind(year, 'x', options()), false);
  assert.deepEqual(plain(toasts.pop()), ['No matches.', 'info']);
  assert.equal(app.replaceAllFind(' cat', 'dog', options({ wholeWords: true })), 2);
  const raw = (row) => app.rawCellValue(app.state.workbook.getCell(app.state.workbook.activeSheet(), row, 0));
  assert.deepEqual([raw(0), raw(1), raw(2)], ['dog and dog', '=LEN("dog")', 'Cathedral']);
  assert.equal(app.state.calcEngine.evaluateCell(app.state.workbook.activeSheet(), 1, 0), 3);
  assert.deepEqual(plain(toasts.pop()), ['2 replacements', null]);
  assert.deepEqual(plain(app.state.undoStack.map((step) => step.label)), ['Replace All']);
  app.undo();
  assert.deepEqual([raw(0), raw(1)], ['cat and cat', '=LEN("cat")']);
});

test('Replace All refuses past 100,000 targets and on a protected sheet, changing nothing', () => {
  const { app, sheet, toasts } = editorWith([]);
  for (let row = 0; row < 150000; row += 1) sheet.cells.set(`${row}:0`, { v: 'a' + row });
  assert.equal(app.replaceAllFind('a', 'b', options()), false);
  assert.deepEqual(plain(toasts.pop()), ['Replace All is limited to 100,000 cells per operation.', 'error']);
  sheet.protected = true;
  sheet.protection = { allow: {}, passwordHash: '' };
  assert.equal(app.replaceAllFind('a1', 'b', options()), false);
  assert.equal(toasts.pop()[1], 'error');
  const untouched = [...sheet.cells.values()].every((cell) => cell.v.startsWith('a'));
  assert.equal(untouched, true);
  assert.equal(app.state.undoStack.length, 0);
});

test('a "stop" validation rule that rejects a replaced value refuses Replace All with its message', () => {
  const { app, sheet, toasts } = editorWith([[0, 0, { v: 'ok' }], [1, 0, { v: 'ok' }]]);
  const rule = { errorStyle: 'stop', errorMessage: 'Only short words.' };
  app.validationForCell = (target, row) => (row === 1 ? rule : null);
  const seen = [];
  app.valuePassesValidation = (target, row, col, raw, calc) => {
    seen.push([target !== sheet, calc !== app.state.calcEngine, raw]);
    return raw.length <= 3;
  };
  assert.equal(app.replaceAllFind('ok', 'too long', options()), false);
  assert.deepEqual(plain(toasts.pop()), ['Only short words.', 'error']);
  assert.deepEqual(plain(seen), [[true, true, 'too long']], 'tried on a trial copy with its own engine');
  assert.equal(app.replaceAllFind('ok', 'yes', options()), 2);
});
