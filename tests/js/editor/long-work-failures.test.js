'use strict';
// The one runner of long work: a step that throws ends the run with that
// error, the commands waiting behind a failed one run, and the what-if runs
// say so and can run again.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');
const { editor, selectRange, form } = require('../what-if/what-if-editor.js');

const FAILURE = 'step failed';

// Steps that note each step taken, throw at `failAt`, and note whether they were ended.
function countedSteps(failAt, log) {
  return (function* steps() {
    try {
      for (let step = 1; ; step += 1) {
        log.push(step);
        if (step === failAt) throw new Error(FAILURE);
        yield { done: step };
        if (step === 5) return 'finished';
      }
    } finally {
      log.push('ended');
    }
  })();
}

const later = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test('a step that throws rejects the run with its error, and nothing of it runs after', async () => {
  for (const sliceMs of [0, Infinity]) {
    const { app } = createEditorApp();
    const log = [];
    const run = app.runAnalysisSlices(countedSteps(3, log), { sliceMs });
    await assert.rejects(run.ended, { message: FAILURE });
    await later(20);
    assert.deepEqual(log, [1, 2, 3, 'ended'], `slices of ${sliceMs} ms`);
    await assert.rejects(app.runStepsInSlices(countedSteps(1, [])), { message: FAILURE });
  }
});

test('a progress report that throws ends the steps it reports on and rejects the run', async () => {
  const { app } = createEditorApp();
  const log = [];
  const run = app.runAnalysisSlices(countedSteps(0, log), {
    sliceMs: 0,
    onProgress: () => {
      throw new Error(FAILURE);
    },
  });
  await assert.rejects(run.ended, { message: FAILURE });
  assert.deepEqual(log, [1, 'ended']);
});

// An editor whose paints come at once: a command behind its sign runs in the next task.
function paintedEditor() {
  const made = createEditorApp();
  made.app.afterNextPaint = (then) => setTimeout(then, 0);
  made.app.whenGridPainted = (then) => then();
  return made;
}

test('a command behind its sign whose step fails shows its own message and answers false; the next one runs', async () => {
  const { app, toasts } = paintedEditor();
  const failing = app.runWithSign('calculatingStatus', () => countedSteps(2, []), 'sortFailed');
  const next = app.runWithSign('calculatingStatus', () => countedSteps(0, []), 'sortFailed');
  assert.equal(app.signedWorkWaiting(), true);
  assert.equal(await failing, false);
  assert.equal(await next, 'finished');
  assert.equal(app.signedWorkWaiting(), false);
  assert.deepEqual(plain(toasts), [[`Could not sort. The system said: ${FAILURE}`, 'error']]);
  app.state.language = 'sl';
  assert.equal(await app.runWithSign('calculatingStatus', () => countedSteps(1, []), 'undoFailed'), false);
  assert.deepEqual(plain(toasts[1]), [`Razveljavitev ni uspela. Korak ostane v zgodovini. Sporočilo sistema: ${FAILURE}`, 'error']);
});

test('a Solver run whose progress report fails ends with its message, and the next run solves', async () => {
  const { app, value } = editor({ A1: 0, B1: 0, C1: '=(A1-3)^2+(B1+1)^2+2' });
  const fields = { mode: 'min', method: 'nonlinear', nonNegative: false };
  const show = app.analysisStatus;
  let failing = false;
  app.analysisStatus = (element, text, tone) => {
    if (failing) {
      failing = false;
      throw new Error(FAILURE);
    }
    return show(element, text, tone);
  };
  const running = app.runSolverFor(form(fields), 0);
  failing = true;
  assert.deepEqual(plain(await running), { text: `The Solver stopped because of an error. Nothing was written. The system said: ${FAILURE}`, tone: 'error' });
  assert.deepEqual([value('A1'), value('B1'), app.state.undoStack.length], [0, 0, 0]);
  assert.equal((await app.runSolverFor(form(fields), Infinity)).tone, 'success');
  assert.deepEqual([Math.round(value('A1')), Math.round(value('B1'))], [3, -1]);
});

test('a Data Table run whose evaluation throws ends with its message, writes nothing, and runs again', async () => {
  const { app, value } = editor({ A1: '=B10*B11', B1: 2, C1: 3, A2: 10, A3: 20, B10: 1, B11: 1 });
  selectRange(app, 'A1', 'C3');
  const trialOf = app.createAnalysisTrial;
  let failing = false;
  app.createAnalysisTrial = (sheet) => {
    const trial = trialOf(sheet);
    const evaluate = trial.calc.evaluateCell.bind(trial.calc);
    trial.calc.evaluateCell = (...args) => {
      if (failing) throw new Error(FAILURE);
      return evaluate(...args);
    };
    return trial;
  };
  const inputs = { rowInput: 'B10', columnInput: 'B11', replace: false };
  const calculating = app.dataTableOutcome(inputs, 0);
  failing = true;
  assert.deepEqual(plain(await calculating), { text: `The data table stopped because of an error. Nothing was written. The system said: ${FAILURE}`, tone: 'error' });
  assert.deepEqual([value('B2'), app.state.undoStack.length], [undefined, 0]);
  failing = false;
  assert.equal((await app.dataTableOutcome(inputs, 0)).tone, 'success');
  assert.equal(value('B2'), 20);
});
