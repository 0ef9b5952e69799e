'use strict';
// Data validation without a page: the test every value-writing path asks, for
// every rule type and operator; list sources from a range and from text; the
// dialog's apply and its region replacement; and typing, paste, fill, Replace
// All and clearing against one real "stop" rule.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

const range = (minRow, minCol, maxRow = minRow, maxCol = minCol) => ({ minRow, maxRow, minCol, maxCol });

function editor() {
  const clipboard = { text: '' };
  const host = { setDirty() {}, clipboardWriteText: async (text) => ((clipboard.text = text), true), clipboardReadText: async () => clipboard.text };
  const made = createEditorApp({ globals: { vemraFolium: host, btoa, atob } });
  const { app, page } = made;
  page.VemraUI = { ...page.VemraUIParts.textSearch };
  const workbook = () => app.state.workbook;
  const sheet = () => workbook().activeSheet();
  // Stores and reports the cell to the calculation engine, as the editor's
  // writes do: a range read it keeps would otherwise miss the value.
  const put = (row, col, raw, on = sheet()) => {
    workbook().setRaw(on, row, col, raw);
    app.state.calcEngine.invalidateCell(on, row, col, { formulaChanged: true });
  };
  const raw = (row, col) => app.rawCellValue(workbook().getCell(sheet(), row, col));
  // Whether `value` may be stored in B2 under the rule, which covers B1:B10.
  const passes = (rule, value, row = 1) => {
    sheet().dataValidations = [{ id: 'dv-t', range: range(0, 1, 9, 1), allowBlank: true, errorStyle: 'stop', ...rule }];
    return app.valuePassesValidation(sheet(), row, 1, value, app.state.calcEngine);
  };
  const errors = () => made.toasts.filter(([, type]) => type === 'error').map(([message]) => message);
  return { ...made, workbook, sheet, put, raw, passes, errors };
}

const CASES = [
  // [rule, [value, passes]...]
  [{ type: 'whole', operator: 'between', formula1: '1', formula2: '10' }, ['2.5', false], ['10', true], ['1', true], ['0', false], ['abc', false], ['', true]],
  [{ type: 'whole', operator: 'between', formula1: '1', formula2: '10', allowBlank: false }, ['', false], ['3', true]],
  [{ type: 'whole', operator: 'between', formula1: '10', formula2: '5' }, ['7', true], ['4', false], ['11', false]],
  [{ type: 'whole', formula1: '10', formula2: '5' }, ['7', true]],
  [{ type: 'decimal', operator: 'notBetween', formula1: '1', formula2: '2' }, ['1.5', false], ['2', false], ['3', true], ['0.5', true]],
  [{ type: 'decimal', operator: 'notBetween', formula1: '1', formula2: '' }, ['3', false]],
  [{ type: 'decimal', operator: 'equal', formula1: '5' }, ['5', true], ['5.0', true], ['6', false]],
  [{ type: 'decimal', operator: 'notEqual', formula1: '5' }, ['5', false], ['6', true]],
  [{ type: 'decimal', operator: 'greaterThan', formula1: '5' }, ['5', false], ['5.01', true], ['1e3', true]],
  [{ type: 'decimal', operator: 'lessThan', formula1: '5' }, ['5', false], ['-2', true]],
  [{ type: 'decimal', operator: 'greaterThanOrEqual', formula1: '5' }, ['5', true], ['4.99', false]],
  [{ type: 'decimal', operator: 'lessThanOrEqual', formula1: '5' }, ['5', true], ['5.5', false]],
  [{ type: 'decimal', operator: 'greaterThan', formula1: '' }, ['9', false]],
  [{ type: 'decimal', operator: 'sideways', formula1: '1' }, ['9', false]],
  [{ type: 'date', operator: 'greaterThan', formula1: '45292' }, ['2024-06-01', true], ['31.12.2023', false], ['45300', true], ['soon', false]],
  [{ type: 'time', operator: 'between', formula1: '0.375', formula2: '0.5' }, ['10:30', true], ['9:00:00', true], ['13:00', false], ['24:00', false], ['9:60', false], ['0.4', true]],
  [{ type: 'textLength', operator: 'lessThanOrEqual', formula1: '3' }, ['abc', true], ['abcd', false], ['12', true]],
  [{ type: 'list', values: ['a', 'b', 'c'] }, ['a', true], ['A', false], ['a ', false], ['d', false], ['', true]],
  [{ type: 'custom', formula1: '=LEN(B1)>2' }, ['abc', true], ['ab', false]],
  [{ type: 'custom', formula1: '="FALSE"' }, ['x', false]],
  [{ type: 'custom', formula1: '="0"' }, ['x', false]],
  [{ type: 'custom', formula1: '="yes"' }, ['x', true]],
  [{ type: 'custom', formula1: '=1/0' }, ['x', false]],
  [{ type: 'custom', formula1: '=ISLOGICAL(B1)' }, ['true', true], ['yes', false]],
  [{ type: 'custom', formula1: '=ISNUMBER(B1)' }, [' 12.5e1 ', true], ['12,5x', false]],
];

test('valuePassesValidation for every type and operator', () => {
  const { passes } = editor();
  for (const [rule, ...values] of CASES) {
    for (const [value, expected] of values) assert.equal(passes(rule, value), expected, `${JSON.stringify(rule)} ${JSON.stringify(value)}`);
  }
});

test('bounds that are formulas move with the cell; a bound that gives no number fails', () => {
  const { passes, put } = editor();
  put(0, 4, '3');
  put(1, 4, '7');
  assert.equal(passes({ type: 'whole', operator: 'equal', formula1: '=E1' }, '7', 1), true);
  assert.equal(passes({ type: 'whole', operator: 'equal', formula1: '=E1' }, '3', 1), false);
  assert.equal(passes({ type: 'whole', operator: 'equal', formula1: '=$E$1' }, '3', 1), true);
  assert.equal(passes({ type: 'whole', operator: 'equal', formula1: '="x"' }, '3', 1), false);
});

test('a custom rule =A1>0 on B1:B10 tests B5 with A5, and a rule reading its own cell sees the candidate', () => {
  const { passes, put } = editor();
  put(4, 0, '5');
  put(5, 0, '-1');
  assert.equal(passes({ type: 'custom', formula1: '=A1>0' }, 'x', 4), true);
  assert.equal(passes({ type: 'custom', formula1: '=A1>0' }, 'x', 5), false);
  put(0, 1, 'a');
  put(1, 1, 'old');
  const unique = { type: 'custom', formula1: '=COUNTIF($B$1:$B$10,B1)=1' };
  assert.equal(passes(unique, 'a', 1), false, 'the candidate counts in the range read');
  assert.equal(passes(unique, 'b', 1), true, 'the old value of the cell does not count');
  put(2, 1, '4');
  const total = { type: 'custom', formula1: '=SUM($B$1:$B$10)<10' };
  assert.equal(passes(total, '5', 1), true);
  assert.equal(passes(total, '6', 1), false);
  assert.equal(passes({ type: 'custom', formula1: '=COUNTA($B$1:$B$10)=3' }, 'z', 1), true, 'a filled candidate is counted');
  const counted = { type: 'whole', operator: 'equal', formula1: '=COUNTA($B$1:$B$10)' };
  assert.equal(passes(counted, '2', 1), true, 'a bound reads the cell under test as empty');
  assert.equal(passes(counted, '3', 1), false);
});

test('a list from a range offers the non-empty display texts of its cells on the named sheet', () => {
  const { app, workbook, sheet, passes, put } = editor();
  const first = sheet();
  const other = workbook().addSheet("Bob's list", { activate: false });
  ['x', '', '1.5', 'x', '=UPPER("z")'].forEach((value, row) => put(row, 0, value, other));
  const rule = { type: 'list', source: "='BOB''S LIST'!$A$1:$A$5", formula1: "='BOB''S LIST'!$A$1:$A$5" };
  assert.deepEqual(plain(app.validationValues(rule, first)), ['x', '1.5', 'x', 'Z']);
  assert.equal(passes(rule, 'Z'), true);
  assert.equal(passes(rule, 'z'), false);
  assert.deepEqual(plain(app.validationValues({ type: 'list', formula1: '=Nowhere!A1:A3' }, first)), []);
  put(0, 5, 'own');
  assert.deepEqual(plain(app.validationValues({ type: 'list', formula1: '=F1' }, first)), ['own'], 'without a sheet name, the rule\'s own sheet');
  assert.equal(app.listSourcePreview("='bob''s list'!A1:A5"), '4 values — x · 1.5 · x · Z');
  assert.equal(app.listSourcePreview('=Nowhere!A1'), 'Check the worksheet name and source range.');
  assert.equal(app.listSourcePreview('=A1:A3000'), 'Large range: preview is limited.');
  assert.equal(app.listSourcePreview('a, b, a, ,c, d, e, f'), '6 values — a · b · c · d · e …');
});

test('the last rule that covers a cell applies, and a rule kept only for the document never does', () => {
  const { app, sheet } = editor();
  const whole = { id: 'w', range: range(0, 0, 9, 0), type: 'whole', operator: 'greaterThan', formula1: '5' };
  const list = { id: 'l', range: range(2, 0), type: 'list', values: ['a'] };
  sheet().dataValidations = [whole, list];
  assert.equal(app.validationForCell(sheet(), 2, 0).id, 'l');
  assert.equal(app.validationForCell(sheet(), 3, 0).id, 'w');
  list.odfPreservedOnly = true;
  assert.equal(app.validationForCell(sheet(), 2, 0).id, 'w');
  whole.odfPreservedOnly = true;
  assert.equal(app.valuePassesValidation(sheet(), 2, 0, 'anything'), true);
});

test('the dialog apply refuses in order and stores what it was given', () => {
  const cases = [
    [{ rangeText: 'B', type: 'list', source: 'a' }, 'Invalid range.'],
    [{ rangeText: 'B1:B5', type: 'list', source: ' ' }, 'Enter a list source.'],
    [{ rangeText: 'B1:B5', type: 'list', source: '=Nowhere!A1:A3' }, 'Invalid list source range.'],
    [{ rangeText: 'B1:B5', type: 'list', source: ' , ,' }, 'The list must contain a value.'],
    [{ rangeText: 'B1:B5', type: 'custom', formula1: '' }, 'Enter a validation formula.'],
    [{ rangeText: 'B1:B5', type: 'custom', formula1: 'SUM(A1' }, 'Unclosed function call'],
    [{ rangeText: 'B1:B5', type: 'whole', operator: 'greaterThan', formula1: '' }, 'Enter a validation criterion.'],
    [{ rangeText: 'B1:B5', type: 'whole', operator: 'between', formula1: '1', formula2: '' }, 'Enter the second criterion value.'],
  ];
  for (const [settings, message] of cases) {
    const { app, sheet, errors } = editor();
    assert.equal(app.applyDataValidation(settings), false, message);
    assert.deepEqual(errors(), [message]);
    assert.deepEqual(plain(sheet().dataValidations), []);
  }
  const { app, sheet } = editor();
  const stored = (settings) => {
    assert.equal(app.applyDataValidation({ rangeText: 'B1:B5', ...settings }), true);
    return plain(sheet().dataValidations.at(-1));
  };
  assert.deepEqual(stored({ type: 'list', source: 'a, b, a, ,c' }).values, ['a', 'b', 'c']);
  const ranged = stored({ type: 'list', source: '=$D$1:$D$3' });
  assert.deepEqual([ranged.source, ranged.formula1, ranged.values], ['=$D$1:$D$3', '=$D$1:$D$3', undefined]);
  assert.equal(stored({ type: 'custom', formula1: 'A1>0' }).formula1, '=A1>0');
  const dates = stored({ type: 'date', operator: 'between', formula1: '2024-01-01', formula2: '=TODAY()' });
  assert.deepEqual([dates.formula1, dates.formula2], ['45292', '=TODAY()']);
  assert.equal(stored({ type: 'time', operator: 'greaterThan', formula1: '6:00', formula2: '9' }).formula1, '0.25');
  assert.equal(stored({ type: 'time', operator: 'greaterThan', formula1: '6:00', formula2: '9' }).formula2, '', 'one bound for one-bound operators');
  const texts = stored({ type: 'whole', operator: 'equal', formula1: '1', errorStyle: 'warning', errorTitle: 'Careful', inputTitle: 'Hint', inputMessage: 'Type 1' });
  assert.deepEqual([texts.errorStyle, texts.errorTitle, texts.inputTitle, texts.inputMessage, texts.showErrorMessage, texts.allowBlank], ['warning', 'Careful', 'Hint', 'Type 1', true, true]);
  assert.deepEqual(plain(app.state.undoStack.map((step) => step.label)), Array(7).fill('Data validation'));
});

test('bounds typed as the grid reads numbers ("2,5", "1.000,5", "50%") are stored as plain numbers and compared as such', () => {
  const { app, sheet, passes } = editor();
  assert.equal(app.applyDataValidation({ rangeText: 'B1:B5', type: 'decimal', operator: 'between', formula1: '2,5', formula2: '1.000,5' }), true);
  const rule = plain(sheet().dataValidations.at(-1));
  assert.deepEqual([rule.formula1, rule.formula2], ['2.5', '1000.5']);
  assert.deepEqual(['2', '3', '1000', '1001'].map((value) => passes(rule, value)), [false, true, true, false]);
  assert.equal(app.applyDataValidation({ rangeText: 'B1:B5', type: 'decimal', operator: 'lessThan', formula1: '50%' }), true);
  assert.equal(sheet().dataValidations.at(-1).formula1, '0.5');
  assert.equal(app.applyDataValidation({ rangeText: 'B1:B5', type: 'whole', operator: 'greaterThan', formula1: 'D1' }), true);
  assert.equal(sheet().dataValidations.at(-1).formula1, 'D1', 'a reference stays as typed');
});

test('validation over part of a rule leaves its pieces with new ids and bounds moved by their offset', () => {
  const { app, sheet } = editor();
  sheet().dataValidations = [
    { id: 'dv-old', range: range(0, 0, 9, 2), type: 'whole', operator: 'between', formula1: '=E1', formula2: '10' },
    { id: 'dv-list', range: range(0, 1, 0, 5), type: 'list', source: '=H1:H3', formula1: '=H1:H3' },
    { id: 'dv-away', range: range(20, 0), type: 'decimal', operator: 'greaterThan', formula1: '=E1' },
  ];
  app.state.activeCell = { row: 0, col: 0 };
  assert.equal(app.applyDataValidation({ rangeText: 'A1:A10', type: 'list', source: 'x' }), true);
  const rules = plain(sheet().dataValidations);
  assert.deepEqual(rules.map((rule) => [rule.range, rule.formula1, rule.formula2]), [
    [range(0, 1, 9, 2), '=F1', '10'],
    [range(0, 1, 0, 5), '=H1:H3', undefined],
    [range(20, 0), '=E1', undefined],
    [range(0, 0, 9, 0), undefined, undefined],
  ]);
  assert.match(rules[0].id, /^dv-[0-9a-z]+-[0-9a-z]{6}$/);
  assert.deepEqual([rules[1].id, rules[2].id], ['dv-list', 'dv-away'], 'rules the new range does not meet keep their ids');
  assert.equal(rules[3].id, 'dv-old', 'the new rule keeps the id of the active cell\'s rule');
  app.selectStructureArea(range(0, 1, 9, 1), { row: 0, col: 1 });
  assert.equal(app.clearDataValidation(), true);
  assert.deepEqual(plain(sheet().dataValidations.map((rule) => [rule.range, rule.formula1])), [
    [range(0, 2, 9, 2), '=G1'],
    [range(0, 2, 0, 5), '=H1:H3'],
    [range(20, 0), '=E1'],
    [range(0, 0, 9, 0), null],
  ]);
  assert.equal(app.state.undoStack.at(-1).label, 'Clear data validation');
});

test('Clear All over part of a custom rule cuts it as Clear Validation does: bounds moved, new ids', () => {
  const rule = { id: 'dv-custom', range: range(0, 1, 9, 1), type: 'custom', formula1: '=B1>A1', errorStyle: 'stop' };
  const results = [];
  for (const clear of [(app) => app.clearDataValidation(), (app) => app.clearSelectedCells('all')]) {
    const { app, sheet } = editor();
    sheet().dataValidations = [{ ...rule }];
    app.selectStructureArea(range(0, 1, 3, 1), { row: 0, col: 1 });
    assert.equal(clear(app), true);
    const [piece] = plain(sheet().dataValidations);
    assert.deepEqual([piece.range, piece.formula1], [range(4, 1, 9, 1), '=B5>A5']);
    assert.notEqual(piece.id, 'dv-custom', 'the piece is a rule of its own');
    assert.equal(app.valuePassesValidation(sheet(), 6, 1, '5', app.state.calcEngine), true, 'B7 is tested against A7, which is empty');
    results.push(piece);
  }
  assert.deepEqual(results[0].range, results[1].range);
});

test('Clear Validation over cells without a rule records no step; a kept id never makes two rules share it', () => {
  const { app, sheet } = editor();
  sheet().dataValidations = [{ id: 'dv-a', range: range(0, 0, 4, 0), type: 'whole', operator: 'greaterThan', formula1: '0' }];
  app.selectStructureArea(range(0, 5, 3, 5), { row: 0, col: 5 });
  const steps = app.state.undoStack.length;
  assert.equal(app.clearDataValidation(), false);
  assert.equal(app.state.undoStack.length, steps);
  // The active cell's rule lies outside the range typed into the dialog.
  app.state.activeCell = { row: 0, col: 0 };
  assert.equal(app.applyDataValidation({ rangeText: 'D1:D3', type: 'list', source: 'x, y' }), true);
  const ids = sheet().dataValidations.map((item) => item.id);
  assert.equal(new Set(ids).size, ids.length, ids.join());
  assert.equal(ids[0], 'dv-a');
});

const STOP_RULE = { id: 'dv-stop', range: range(0, 1, 9, 1), type: 'whole', operator: 'between', formula1: '1', formula2: '3', allowBlank: false, errorStyle: 'stop', errorMessage: 'One to three.' };

test('typing: a "stop" rule refuses, "warning" and "information" store the value', () => {
  for (const [style, stored] of [['stop', false], ['warning', true], ['information', true]]) {
    const { app, sheet, raw } = editor();
    const alerts = [];
    app.showValidationNotice = (title, message, kind) => alerts.push([title, message, kind]);
    sheet().dataValidations = [{ ...STOP_RULE, errorStyle: style }];
    assert.equal(app.commitCellRaw(1, 1, '9'), stored, style);
    assert.equal(raw(1, 1), stored ? '9' : '');
    assert.deepEqual(plain(alerts), [['Error alert', 'One to three.', { stop: 'error', warning: 'warning', information: 'info' }[style]]]);
    assert.equal(app.commitCellRaw(1, 1, '2'), true);
  }
  const { app, sheet } = editor();
  const alerts = [];
  app.showValidationNotice = (...args) => alerts.push(args);
  sheet().dataValidations = [{ ...STOP_RULE, errorStyle: 'warning', showErrorMessage: false }];
  assert.equal(app.commitCellRaw(1, 1, '9'), true);
  assert.deepEqual(alerts, [], 'no notice when the rule hides its error message');
});

test('paste, fill, Replace All and clearing refuse what a "stop" rule rejects, with its message', () => {
  const { app, sheet, put, raw, errors } = editor();
  sheet().dataValidations = [{ ...STOP_RULE }];
  const at = (row, col) => app.selectStructureArea(range(row, col), { row, col });
  at(0, 1);
  assert.equal(app.pasteClipboardText('2\n7', 'all'), false);
  assert.equal(app.pasteClipboardText('2\n3', 'all'), true);
  assert.equal(app.applyFill(range(0, 1, 1, 1), range(0, 1, 4, 1)), false, 'the series 2, 3 goes on past 3');
  assert.equal(raw(2, 1), '');
  assert.equal(app.replaceAllFind('3', '30', { matchCase: false, wholeWords: false, locale: 'en-GB' }), false);
  assert.equal(raw(1, 1), '3');
  app.selectStructureArea(range(0, 1, 1, 1), { row: 0, col: 1 });
  assert.equal(app.clearContents(), false, 'blanks are not allowed');
  assert.deepEqual(errors(), Array(4).fill('One to three.'));
  assert.deepEqual([raw(0, 1), raw(1, 1)], ['2', '3']);
});
