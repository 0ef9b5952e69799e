'use strict';
// Delete Empty Rows over 100,000 rows x 5 columns and Remove Duplicates over
// its largest allowed range (20,000 rows x 5 columns = 100,000 cells), in Node
// over the composed editor, from the command to the recorded undo step. The
// floor deletes the same number of rows as one block through the model; the
// ratio is what the command adds (the scan, the deletion of every run of rows
// in one pass, the undo step).
//
// usage: node bench/row-cleanup.bench.js [empty rows] [runs]
const { createEditorApp } = require('../tests/js/helpers/editor-app.js');
const { median } = require('./bench-workbook.js');

const EMPTY_ROWS = Math.max(1, Number(process.argv[2]) || 100);
const RUNS = Math.max(1, Number(process.argv[3]) || 3);
const COLUMNS = 5;

// An editor over `rows` x 5 numbers; `skip(row)` leaves a row empty, `copyOf(row)` repeats an earlier row.
function editorWith(rows, { skip = () => false, copyOf = (row) => row } = {}) {
  const { app } = createEditorApp();
  const sheet = app.state.workbook.activeSheet();
  for (let row = 0; row < rows; row += 1) {
    if (skip(row)) continue;
    const from = copyOf(row);
    for (let col = 0; col < COLUMNS; col += 1) sheet.cells.setAt(row, col, { v: from * COLUMNS + col });
  }
  app.state.selection = { start: { row: 0, col: 0 }, end: { row: rows - 1, col: COLUMNS - 1 }, anchor: { row: 0, col: 0 } };
  app.state.activeCell = { row: 0, col: 0 };
  return { app, sheet };
}

function timed(run) {
  const start = performance.now();
  run();
  return performance.now() - start;
}


function measure(label, rows, options, command, deleted, goal) {
  const ours = [];
  const floor = [];
  for (let run = 0; run < RUNS; run += 1) {
    const ourEditor = editorWith(rows, options);
    ours.push(timed(() => ourEditor.app[command]()));
    if (ourEditor.app.state.undoStack.length !== 1) throw new Error(`${label}: no undo step`);
    const floorEditor = editorWith(rows, options);
    floor.push(timed(() => floorEditor.app.state.workbook.deleteRows(floorEditor.sheet, 0, deleted)));
  }
  const ms = median(ours);
  const base = median(floor);
  console.log(`  ${label}: ${ms.toFixed(0)}   one block deletion (floor) ${base.toFixed(0)}   ratio ${(ms / base).toFixed(2)}   (goal: under ${goal})`);
}

console.log(`Row clean-up, median of ${RUNS} runs (ms, command to the recorded step)`);
const spacing = Math.floor(100000 / EMPTY_ROWS);
measure(`Delete Empty Rows, 100,000 x 5, ${EMPTY_ROWS} scattered empty rows`, 100000, { skip: (row) => row % spacing === spacing - 1 }, 'deleteEmptyRows', EMPTY_ROWS, 1000);
measure(`Delete Empty Rows, 100,000 x 5, one block of ${EMPTY_ROWS} empty rows`, 100000, { skip: (row) => row >= 50000 && row < 50000 + EMPTY_ROWS }, 'deleteEmptyRows', EMPTY_ROWS, 1000);
measure(`Remove Duplicates, 20,000 x 5, the last ${EMPTY_ROWS} rows repeated`, 20000, { copyOf: (row) => (row >= 20000 - EMPTY_ROWS ? row - 1000 : row) }, 'deleteDuplicateRows', EMPTY_ROWS, 1000);
