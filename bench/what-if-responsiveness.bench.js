'use strict';
// Whether long what-if runs keep the window responsive, in headless Chromium:
//  1. The Solver over 16 variables on a 1,000-formula sheet (Nonlinear: each
//     formula squares the distance of one variable from a constant, the
//     objective sums them; Simplex LP: 1,000 weighted variables, the objective
//     sums them under one budget row), run the way the dialog runs it, in
//     slices. Reported: the tasks over 50 ms on the main thread (a
//     PerformanceObserver for 'longtask') and the formula evaluations of the
//     run's trial copy (the calculation engine's own counter), against the
//     same run in one task, the bare engine (the peer here). Goals: no long
//     task; evaluations within 1.5x of the bare run's.
//  2. Data Table with 1,000 results (the sheet of what-if.bench.js, 10
//     feeding formulas), from the command to the recorded step, and its long
//     tasks, against the same command in one task. Goal: under 2 s.
//
// usage: node bench/what-if-responsiveness.bench.js
const { withEditorPage, runBench } = require('./page-bench.js');

// One slice for the whole run: the engine as it ran before slicing.
const ONE_TASK = 1e9;

// Builds the sheet in the page and runs the command with the long-task
// observer on; returns the outcome, its time, the long tasks and the trial
// copies' formula evaluations.
async function measure(page, kind, sliceMs) {
  return page.evaluate(async ({ kind, sliceMs }) => {
    const app = window.__benchEditor;
    const model = new window.VemraWorkbookModel.WorkbookModel();
    const sheet = model.activeSheet();
    const letter = (index) => String.fromCharCode(65 + index);
    const put = (row, col, record) => sheet.cells.set(`${row}:${col}`, record);
    for (let col = 0; col < 16; col += 1) put(0, col, { v: 0 });
    if (kind === 'nonlinear') {
      for (let k = 0; k < 1000; k += 1) put(2 + k, 0, { f: `=(${letter(k % 16)}$1-${(k % 7) + 1})^2` });
      put(0, 17, { f: '=SUM(A3:A1002)' });
    } else if (kind === 'simplex') {
      for (let k = 0; k < 1000; k += 1) put(2 + k, 0, { f: `=${(k % 5) + 1}*${letter(k % 16)}$1` });
      put(0, 17, { f: '=SUM(A3:A1002)' });
      put(0, 18, { f: '=SUM(A1:P1)' });
    } else {
      for (let k = 0; k < 10; k += 1) put(100 + k, 5, { f: `=$B$61*${k + 1}+$B$62` });
      put(0, 0, { f: '=SUM(F101:F110)' });
      for (let col = 1; col <= 25; col += 1) put(0, col, { v: col });
      for (let row = 1; row <= 40; row += 1) put(row, 0, { v: row / 10 });
      put(60, 1, { v: 1 });
      put(61, 1, { v: 1 });
    }
    app.installWorkbook(model);
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));

    const trials = [];
    const createTrial = app.createAnalysisTrial;
    app.createAnalysisTrial = (source) => {
      const trial = createTrial(source);
      trials.push(trial);
      return trial;
    };
    const longTasks = [];
    const observer = new PerformanceObserver((list) => longTasks.push(...list.getEntries().map((entry) => entry.duration)));
    observer.observe({ type: 'longtask' });
    const start = performance.now();
    let outcome;
    if (kind === 'table') {
      app.setRange({ row: 0, col: 0 }, { row: 40, col: 25 });
      app.showDataTable();
      outcome = await app.dataTableOutcome({ rowInput: 'B61', columnInput: 'B62', replace: false }, sliceMs);
    } else {
      outcome = await app.runSolverFor({
        objective: 'R1', variables: 'A1:P1', mode: kind === 'simplex' ? 'max' : 'min', target: '0', method: kind, nonNegative: true,
        answer: false, sensitivity: false, sensitivityOption: false,
        constraints: kind === 'simplex' ? [{ left: 'S1', relation: '<=', right: '10' }] : [{ left: '', relation: '<=', right: '0' }],
      }, sliceMs);
    }
    const ms = performance.now() - start;
    // Long-task entries arrive after their task.
    await new Promise((resolve) => setTimeout(resolve, 200));
    observer.disconnect();
    app.createAnalysisTrial = createTrial;
    app.closeDataTable();
    app.closeSolver();
    const evaluations = trials.reduce((sum, trial) => sum + trial.calc.stats.evaluations, 0);
    return { outcome, ms, longTasks, evaluations };
  }, { kind, sliceMs });
}

const longest = (tasks) => (tasks.length ? Math.max(...tasks) : 0);

function report(label, sliced, whole) {
  const ratio = (sliced.evaluations / whole.evaluations).toFixed(3);
  console.log(label);
  console.log(`  in slices: ${sliced.ms.toFixed(0)} ms, ${sliced.longTasks.length} tasks over 50 ms (longest ${longest(sliced.longTasks).toFixed(0)} ms), ${sliced.evaluations} formula evaluations — ${sliced.outcome.text}`);
  console.log(`  one task (bare engine): ${whole.ms.toFixed(0)} ms, ${whole.longTasks.length} tasks over 50 ms (longest ${longest(whole.longTasks).toFixed(0)} ms), ${whole.evaluations} formula evaluations`);
  console.log(`  evaluations ratio ${ratio} (goal at most 1.5), time ratio ${(sliced.ms / whole.ms).toFixed(2)}`);
}

async function main() {
  await withEditorPage(async (page) => {
    for (const [kind, label] of [
      ['nonlinear', 'Solver, Nonlinear, 16 variables over 1,000 formulas (goal: no task over 50 ms)'],
      ['simplex', 'Solver, Simplex LP, 16 variables over 1,000 formulas (goal: no task over 50 ms)'],
      ['table', 'Data Table, 1,000 results over 10 feeding formulas (goal: under 2000 ms)'],
    ]) {
      const sliced = await measure(page, kind, undefined);
      const whole = await measure(page, kind, ONE_TASK);
      report(label, sliced, whole);
    }
  });
}

runBench(main);
