'use strict';
// Data Table with 1,000 results in Node over the composed editor, from the
// command to the recorded undo step, its evaluations run in slices as in the
// dialog. Each result recalculates the corner formula over 1,000 formulas that
// read both input cells. The floor sets the same inputs and reads the same
// formula through a bare calculation engine in one go; the ratio is what the
// command adds (the trial copy, its checks, the slices, the step). The browser
// measure of the same command is what-if-responsiveness.bench.js.
//
// usage: node bench/what-if.bench.js [feeding formulas, 10] [runs, 3]
const { createEditorApp } = require('../tests/js/helpers/editor-app.js');
const { median } = require('./bench-workbook.js');

const FORMULAS = Math.max(1, Number(process.argv[2]) || 10);
const RUNS = Math.max(1, Number(process.argv[3]) || 3);
const RESULT_ROWS = 40;
const RESULT_COLS = 25;
const ROW_INPUT = { row: 60, col: 1 };
const COLUMN_INPUT = { row: 61, col: 1 };

function editorWithTable() {
  const made = createEditorApp();
  const { app } = made;
  const workbook = app.state.workbook;
  const sheet = workbook.activeSheet();
  for (let index = 0; index < FORMULAS; index += 1) workbook.setRaw(sheet, 100 + index, 5, `=$B$61*${index + 1}+$B$62`);
  workbook.setRaw(sheet, 0, 0, `=SUM(F101:F${100 + FORMULAS})`);
  for (let col = 1; col <= RESULT_COLS; col += 1) workbook.setRaw(sheet, 0, col, col);
  for (let row = 1; row <= RESULT_ROWS; row += 1) workbook.setRaw(sheet, row, 0, row / 10);
  workbook.setRaw(sheet, ROW_INPUT.row, ROW_INPUT.col, 1);
  workbook.setRaw(sheet, COLUMN_INPUT.row, COLUMN_INPUT.col, 1);
  const start = { row: 0, col: 0 };
  app.state.selection = { start, end: { row: RESULT_ROWS, col: RESULT_COLS }, anchor: start };
  app.state.activeCell = start;
  app.showDataTable();
  return { app, workbook, sheet };
}

async function timed(run) {
  const start = performance.now();
  const result = await run();
  return { ms: performance.now() - start, result };
}


// The same evaluations as the command, without it: one engine, inputs set in place.
function floorRun(app, workbook, sheet) {
  const calc = new app.engines.calculation.CalculationEngine(workbook);
  for (let row = 1; row <= RESULT_ROWS; row += 1) {
    workbook.setRaw(sheet, COLUMN_INPUT.row, COLUMN_INPUT.col, row / 10);
    calc.invalidateCell(sheet, COLUMN_INPUT.row, COLUMN_INPUT.col, { formulaChanged: false });
    for (let col = 1; col <= RESULT_COLS; col += 1) {
      workbook.setRaw(sheet, ROW_INPUT.row, ROW_INPUT.col, col);
      calc.invalidateCell(sheet, ROW_INPUT.row, ROW_INPUT.col, { formulaChanged: false });
      calc.evaluateCell(sheet, 0, 0);
    }
  }
}

async function main() {
  const ours = [];
  const floor = [];
  for (let run = 0; run < RUNS; run += 1) {
    const table = editorWithTable();
    const { ms, result } = await timed(() => table.app.dataTableOutcome({ rowInput: 'B61', columnInput: 'B62', replace: false }));
    if (result.tone !== 'success' || table.app.state.undoStack.length !== 1) throw new Error(`Data Table failed: ${result.text}`);
    ours.push(ms);
    const bare = editorWithTable();
    floor.push((await timed(() => floorRun(bare.app, bare.workbook, bare.sheet))).ms);
  }
  const ms = median(ours);
  const base = median(floor);
  console.log(`Data Table, ${RESULT_ROWS * RESULT_COLS} results over ${FORMULAS} feeding formulas, median of ${RUNS} runs (ms, command to the recorded step)`);
  console.log(`  ours ${ms.toFixed(0)}   bare engine (floor) ${base.toFixed(0)}   ratio ${(ms / base).toFixed(2)}   (goal: under 2000 ms)`);
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
