'use strict';
// Solver and Data Table runs in slices: one step per slice gives what a run in
// one slice gives; Stop keeps the best point (and writes it only when kept);
// closing ends the run; a run whose workbook changed meanwhile writes nothing.
const test = require('node:test');
const assert = require('node:assert/strict');
const { plain } = require('../helpers/editor-app.js');
const { editor, selectRange, form } = require('./what-if-editor.js');

const ONE_STEP = 0;
const ONE_SLICE = Infinity;
const later = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const QUADRATIC = { A1: 0, B1: 0, C1: '=(A1-3)^2+(B1+1)^2+2' };
const MODELS = [
  ['linear with a sensitivity report', { A1: 0, B1: 0, C1: '=3*A1+2*B1', D1: '=A1+B1' },
    { sensitivity: true, sensitivityOption: true, constraints: [{ left: 'D1', relation: '<=', right: '4' }, { left: 'A1', relation: '<=', right: '3' }] }],
  ['integers by branch and bound', { A1: 0, B1: 0, C1: '=5*A1+4*B1', D1: '=6*A1+4*B1', E1: '=A1+2*B1' },
    { constraints: [{ left: 'D1', relation: '<=', right: '24' }, { left: 'E1', relation: '<=', right: '6.5' }, { left: 'A1:B1', relation: 'int', right: '' }] }],
  ['nonlinear minimum', QUADRATIC, { mode: 'min', method: 'nonlinear', nonNegative: false }],
  ['nonlinear under a constraint', { A1: 0, B1: 0, C1: '=(A1-3)^2+(B1-2)^2', D1: '=A1+B1' },
    { mode: 'min', method: 'nonlinear', constraints: [{ left: 'D1', relation: '<=', right: '2' }] }],
  ['nonlinear reaching a value', { A1: 1, B1: 1, C1: '=A1*A1+B1' }, { mode: 'value', target: '9', method: 'nonlinear' }],
];

test('a Solver run one step per slice writes exactly what a run in one slice writes', async () => {
  for (const [name, cells, fields] of MODELS) {
    const outcomes = [];
    for (const sliceMs of [ONE_STEP, ONE_SLICE]) {
      const { app, value } = editor(cells);
      const outcome = await app.runSolverFor(form(fields), sliceMs);
      outcomes.push({ outcome: plain(outcome), values: [value('A1'), value('B1')], sheets: app.state.workbook.sheets.length });
    }
    assert.equal(outcomes[0].outcome.tone, 'success', `${name}: ${outcomes[0].outcome.text}`);
    assert.deepEqual(outcomes[0], outcomes[1], name);
  }
});

test('Data Table one result per slice writes what one slice writes', async () => {
  const cells = { A1: '=B10*B11+1', B1: 2, C1: 3, D1: 4, A2: 10, A3: 20, A4: 30, B10: 1, B11: 1 };
  const results = [];
  for (const sliceMs of [ONE_STEP, ONE_SLICE]) {
    const { app, workbook } = editor(cells);
    selectRange(app, 'A1', 'D4');
    const outcome = await app.dataTableOutcome({ rowInput: 'B10', columnInput: 'B11', replace: false }, sliceMs);
    assert.equal(outcome.tone, 'success', outcome.text);
    results.push(JSON.stringify(workbook.toJSON().sheets.map((entry) => entry.cells)));
  }
  assert.equal(results[0], results[1]);
});

test('Stop keeps the best point found; nothing is written until it is kept, then as one undo step', async () => {
  const { app, value, cellAt } = editor(QUADRATIC);
  // Stopped once the progress line shows a point better than the start (11), however busy the machine.
  let bestShown = Infinity;
  const show = app.analysisStatus;
  app.analysisStatus = (element, text, tone) => {
    const found = /C1 = (\S+)$/.exec(text);
    if (found) bestShown = Math.min(bestShown, Number(found[1]));
    return show(element, text, tone);
  };
  const running = app.runSolverFor(form({ mode: 'min', method: 'nonlinear', nonNegative: false }), ONE_STEP);
  for (let wait = 0; wait < 1000 && !(bestShown < 11); wait += 1) await later(5);
  app.stopSolver();
  const outcome = await running;
  const shown = /^Stopped\. Best point found · C1 = (\S+)$/.exec(outcome.text);
  assert.ok(shown, outcome.text);
  assert.deepEqual([value('A1'), value('B1'), app.state.undoStack.length], [0, 0, 0]);
  const kept = app.keepSolverBest();
  assert.equal(kept.tone, 'success');
  const sheet = app.state.workbook.activeSheet();
  const c1 = cellAt('C1');
  const objective = app.state.calcEngine.evaluateCell(sheet, c1.row, c1.col);
  assert.equal(Number(objective).toPrecision(10), shown[1]);
  assert.ok(objective < 11, 'the kept point is better than the start');
  assert.equal(app.state.undoStack.length, 1);
  app.undo();
  const start = app.state.workbook.getCell(app.state.workbook.activeSheet(), 0, 0);
  assert.equal(start.v, 0);
});

test('Stop before any feasible point offers nothing to keep and writes nothing', async () => {
  const cases = [
    ['Simplex LP before its model is sampled', MODELS[0][1], MODELS[0][2]],
    ['Nonlinear before its first evaluation', QUADRATIC, { mode: 'min', method: 'nonlinear', nonNegative: false }],
  ];
  for (const [name, cells, fields] of cases) {
    const { app, value } = editor(cells);
    const running = app.runSolverFor(form(fields), ONE_STEP);
    app.stopSolver();
    assert.deepEqual(plain(await running), { text: 'Stopped before a feasible point was found.', tone: 'muted' }, name);
    assert.equal(app.keepSolverBest(), false, name);
    assert.deepEqual([value('A1'), value('B1'), app.state.undoStack.length], [0, 0, 0], name);
  }
});

test('closing the Solver ends its run: the promise gives nothing and no cell changes', async () => {
  const { app, value } = editor(QUADRATIC);
  const running = app.runSolverFor(form({ mode: 'min', method: 'nonlinear', nonNegative: false }), ONE_STEP);
  await later(10);
  app.closeSolver();
  assert.equal(await running, null);
  await later(10);
  assert.deepEqual([value('A1'), value('B1'), app.state.undoStack.length], [0, 0, 0]);
});

test('a run whose workbook was edited meanwhile is discarded, also when its best point is kept', async () => {
  const edit = (made) => made.workbook.setRaw(made.sheet, 20, 5, 'typed meanwhile');
  const solverCases = [
    ['Simplex LP', MODELS[0][1], MODELS[0][2]],
    ['Nonlinear', QUADRATIC, { mode: 'min', method: 'nonlinear', nonNegative: false }],
  ];
  for (const [name, cells, fields] of solverCases) {
    const made = editor(cells);
    const running = made.app.runSolverFor(form(fields), ONE_STEP);
    edit(made);
    assert.equal((await running).text, 'The sheet changed during the run, so the result was discarded.', name);
    assert.deepEqual([made.value('A1'), made.value('B1'), made.app.state.undoStack.length], [0, 0, 0], name);
  }

  const kept = editor(QUADRATIC);
  const running = kept.app.runSolverFor(form({ mode: 'min', method: 'nonlinear', nonNegative: false }), ONE_STEP);
  await later(10);
  kept.app.stopSolver();
  await running;
  edit(kept);
  assert.equal(kept.app.keepSolverBest().text, 'The sheet changed during the run, so the result was discarded.');
  assert.deepEqual([kept.value('A1'), kept.value('B1')], [0, 0]);

  const table = editor({ A1: '=B10*B11', B1: 2, C1: 3, A2: 10, A3: 20, B10: 1, B11: 1 });
  selectRange(table.app, 'A1', 'C3');
  const calculating = table.app.dataTableOutcome({ rowInput: 'B10', columnInput: 'B11', replace: false }, ONE_STEP);
  edit(table);
  assert.deepEqual(plain(await calculating), { text: 'The sheet changed during the run, so the results were discarded.', tone: 'error' });
  assert.equal(table.value('B2'), undefined);
});

test('Data Table: Stop and closing the dialog end the run and write nothing', async () => {
  for (const end of ['stopDataTable', 'closeDataTable']) {
    const { app, value } = editor({ A1: '=B10*B11', B1: 2, C1: 3, A2: 10, A3: 20, B10: 1, B11: 1 });
    selectRange(app, 'A1', 'C3');
    const calculating = app.dataTableOutcome({ rowInput: 'B10', columnInput: 'B11', replace: false }, ONE_STEP);
    app[end]();
    const outcome = await calculating;
    if (end === 'stopDataTable') assert.deepEqual(plain(outcome), { text: 'Stopped. Nothing was written.', tone: 'muted' });
    else assert.equal(outcome, null);
    assert.deepEqual([value('B2'), app.state.undoStack.length], [undefined, 0], end);
  }
});
