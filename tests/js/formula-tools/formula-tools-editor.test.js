'use strict';
// The formula tools in the composed editor without a page: what autocomplete
// offers and in which order, AutoSum and Insert Function, the Evaluate Formula
// steps, the Watch Window's cap and Trace Precedents.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

function editor() {
  const made = createEditorApp();
  const workbook = made.app.state.workbook;
  const sheet = workbook.activeSheet();
  const set = (row, col, raw) => workbook.setRaw(sheet, row, col, raw);
  const raw = (row, col) => made.app.rawCellValue(workbook.getCell(sheet, row, col));
  return { ...made, workbook, sheet, set, raw };
}

const names = (items) => plain(items.map((item) => item.display));

test('typing =su lists the matching functions alphabetically; an exact match comes first', () => {
  const { app } = editor();
  assert.deepEqual(names(app.formulaCandidates('su')), [
    'SUBSTITUTE(…)', 'SUBTOTAL(…)', 'SUM(number1, [number2], …)', 'SUMIF(range, criteria, [sum_range])',
    'SUMIFS(sum_range, criteria_range1, criteria1, …)', 'SUMPRODUCT(…)', 'SUMSQ(…)',
    'SUMX2MY2(array_x, array_y)', 'SUMX2PY2(array_x, array_y)', 'SUMXMY2(array_x, array_y)',
  ]);
  assert.equal(app.formulaCandidates('SUM')[0].name, 'SUM');
  assert.equal(app.formulaCandidates('c').length, 12);
  const sum = app.formulaCandidates('sum')[0];
  assert.deepEqual(plain({ insert: sum.insert, detail: sum.detail }), { insert: 'SUM(', detail: 'Adds the selected values.' });
  app.state.language = 'hr';
  assert.equal(app.formulaCandidates('sum')[0].detail, 'Zbraja odabrane vrijednosti.');
  assert.equal(app.formulaCandidates('SUBS')[0].detail, 'Funkcije');
});

test('defined names come first, local before workbook, and a function of the same name is dropped', () => {
  const { app, workbook, sheet } = editor();
  workbook.namedRanges.push(
    { name: 'Rate', formula: '=0.05', scope: 'workbook' },
    { name: 'rabat', formula: '=0.1', scope: 'worksheet', sheetId: sheet.id, description: 'Discount' },
    { name: 'Raise', formula: '=LAMBDA(x, y, x*y)', scope: 'workbook' },
  );
  assert.deepEqual(plain(app.formulaSuggestionCatalog().slice(0, 4).map((item) => [item.display, item.insert, item.detail])), [
    ['rabat', 'rabat', 'Discount'],
    ['Rate', 'Rate', 'Workbook'],
    ['Raise(x, y)', 'Raise(', 'Workbook'],
    ['SUM(number1, [number2], …)', 'SUM(', 'Adds the selected values.'],
  ]);
  assert.deepEqual(names(app.formulaCandidates('ra')), ['rabat', 'RADIANS(…)', 'Raise(x, y)', 'RANDARRAY(…)', 'RANDBETWEEN(…)', 'RANK.AVG(…)', 'RANK.EQ(…)', 'Rate']);
  assert.equal(app.formulaSuggestionNamed('RATE').kind, 'name');
});

test('AutoSum sums the filled block above, at most 10,000 rows, or opens =SUM() without one', () => {
  const { app, set, raw, toasts } = editor();
  for (let row = 0; row < 10005; row++) set(row, 0, String(row));
  app.setSelection(10005, 0);
  assert.equal(app.autoSum(), true);
  assert.equal(raw(10005, 0), '=SUM(A6:A10005)');
  assert.equal(app.state.undoStack.at(-1).label, 'AutoSum');
  set(0, 1, 'Total');
  set(1, 1, '4');
  app.setSelection(3, 1);
  app.autoSum();
  assert.equal(raw(3, 1), '', 'an empty cell above means no block: the edit opens instead');
  app.setSelection(1, 1);
  assert.equal(app.autoSum(), false);
  assert.deepEqual(toasts.at(-1), ['The result cell below the selection already contains data or belongs to a protected range.', 'error']);
});

test('Insert Function writes a range function below the selection and refuses an occupied or split target', () => {
  const { app, set, raw, toasts } = editor();
  for (const row of [0, 1, 2]) set(row, 0, String(row + 1));
  app.setRange({ row: 0, col: 0 }, { row: 2, col: 0 }, { row: 0, col: 0 });
  assert.equal(app.insertFunction('sum'), true);
  assert.equal(raw(3, 0), '=SUM(A1:A3)');
  assert.deepEqual(plain(app.state.activeCell), { row: 3, col: 0 });
  assert.equal(app.state.undoStack.at(-1).label, 'Insert SUM');
  app.setRange({ row: 0, col: 0 }, { row: 2, col: 0 }, { row: 0, col: 0 });
  assert.equal(app.insertFunction('AVERAGE'), false);
  assert.equal(toasts.at(-1)[0], 'The result cell below the selection already contains data or belongs to a protected range.');
  app.setRange({ row: 5, col: 0 }, { row: 6, col: 1 }, { row: 5, col: 0 });
  app.addSelectionRange({ row: 9, col: 0 }, { row: 9, col: 0 }, { row: 9, col: 0 }, false);
  assert.equal(app.insertFunction('SUM'), false);
  assert.deepEqual(toasts.at(-1), ['Select one range for this function.', 'error']);
});

test('Evaluate Formula steps: the formula, each step as expression → result, cut after 500 with a last line', () => {
  const { app, sheet } = editor();
  const steps = (formula) => {
    app.state.workbook.setRaw(sheet, 0, 0, formula);
    const trace = app.state.calcEngine.traceFormula(sheet, 0, 0, { maxSteps: 500 });
    return app.formulaEvaluationSteps(formula, trace);
  };
  assert.deepEqual(plain(steps('=1+2*3')), ['=1+2*3', '2 * 3  →  6', '1 + 6  →  7', 'Result  →  7']);
  const long = steps(`=${Array.from({ length: 600 }, (unused, index) => index + 1).join('+')}`);
  assert.equal(long.length, 502);
  assert.equal(long.at(-1), '… Additional steps were truncated.');
  app.state.workbook.setRaw(sheet, 5, 5, '7');
  app.setSelection(5, 5);
  assert.equal(app.showEvaluateFormula(), false, 'a constant has nothing to evaluate');
});

test('the watch cap counts overlapping ranges twice and adds nothing past 100 cells', () => {
  const { app, toasts } = editor();
  app.setRange({ row: 0, col: 0 }, { row: 9, col: 10 }, { row: 0, col: 0 });
  assert.equal(app.addWatch(), false, 'a 10 × 11 range is 110 cells');
  assert.deepEqual(toasts.at(-1), ['At most 100 cells can be watched at a time.', 'error']);
  app.setRange({ row: 0, col: 0 }, { row: 5, col: 9 }, { row: 0, col: 0 });
  app.addSelectionRange({ row: 1, col: 0 }, { row: 6, col: 9 }, { row: 1, col: 0 }, false);
  assert.equal(app.addWatch(), false, 'two ranges of 60 cells over 70 distinct ones count 120');
  assert.equal(app.state.watchedCells.length, 0);
  app.setRange({ row: 0, col: 0 }, { row: 0, col: 1 }, { row: 0, col: 0 });
  assert.equal(app.addWatch(), true);
  assert.equal(app.addWatch(), true, 'cells already watched are kept once');
  assert.equal(app.state.watchedCells.length, 2);
  app.setRange({ row: 1, col: 0 }, { row: 9, col: 10 }, { row: 1, col: 0 });
  assert.equal(app.addWatch(), false, '99 new cells with the 2 watched would be 101');
  app.setRange({ row: 1, col: 0 }, { row: 8, col: 9 }, { row: 1, col: 0 });
  assert.equal(app.addWatch(), true);
  assert.equal(app.state.watchedCells.length, 82);
  app.installWorkbook(new app.engines.model.WorkbookModel());
  assert.equal(app.state.watchedCells.length, 0, 'another workbook starts with no watches');
});

test('Trace Precedents points at direct cells then ranges, and a constant removes the arrows', () => {
  const { app, set, toasts, sheet } = editor();
  set(4, 2, '=SUM(A1:A3)+B1');
  app.setSelection(4, 2);
  app.tracePrecedents();
  assert.deepEqual(plain(app.state.formulaAuditOverlay), {
    mode: 'precedents',
    origin: { sheetId: sheet.id, row: 4, col: 2 },
    targets: [{ sheetId: sheet.id, row: 0, col: 1 }, { sheetId: sheet.id, range: { minRow: 0, maxRow: 2, minCol: 0, maxCol: 0 } }],
  });
  assert.deepEqual(toasts.at(-1), ['2 precedents', 'info']);
  set(0, 1, '5');
  assert.notEqual(app.state.formulaAuditOverlay, null, 'arrows stay after the cells change');
  app.setSelection(0, 1);
  app.tracePrecedents();
  assert.equal(app.state.formulaAuditOverlay, null);
  assert.deepEqual(toasts.at(-1), ['The active cell does not contain a formula.', 'info']);
  app.setSelection(0, 0);
  app.traceDependents();
  assert.deepEqual(plain(app.state.formulaAuditOverlay.targets), [{ sheetId: sheet.id, row: 4, col: 2 }]);
  assert.deepEqual(toasts.at(-1), ['1 dependent cell', 'info']);
});

test('Trace Dependents on a graph cut at 100,000 formulas warns and still gives the count', () => {
  const { app, set, toasts } = editor();
  set(0, 0, '1');
  set(1, 0, '=A1*2');
  set(2, 0, '=SUM(A1:A1)');
  const engine = app.state.calcEngine;
  const build = engine.buildDependencyGraph.bind(engine);
  const limits = [];
  // The graph stops at its limit as it would past 100,000 formulas.
  engine.buildDependencyGraph = (limit) => {
    limits.push(limit);
    return { ...build(limit), truncated: true };
  };
  app.setSelection(0, 0);
  app.traceDependents();
  assert.deepEqual(limits, [100000]);
  assert.equal(app.state.formulaAuditOverlay.targets.length, 2);
  assert.deepEqual(toasts.at(-1), ['Auditing is limited to the first 100,000 formulas. 2 dependent cells', 'warning']);
});
