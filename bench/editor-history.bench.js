'use strict';
// The editor's history and viewport on big sheets, each beside its floor:
// - undo of a one-cell edit in the 250,000-cell workbook, to the values of the
//   view recomputed, beside the same undo followed by a full recalculation;
// - a rebuild of the row offsets with 10,000 sized rows, beside a rebuild that
//   looks every row up in the size map;
// - the memory of 100 whole-workbook steps of a 20 MB workbook.
// Run: node --expose-gc bench/editor-history.bench.js
const { performance } = require('node:perf_hooks');
const { buildWorkbook, ROWS, COLS, median } = require('./bench-workbook.js');
const { createEditorApp } = require('../tests/js/helpers/editor-app.js');

// The editor as it ships: stored cell records are not frozen (the tests freeze them).
const AS_SHIPPED = { globals: { VemraFreezeCellRecords: false } };
const RUNS = 5;
const SIZED_ROWS = 10000;
const WORKBOOK_STEPS = 100;
const TEXT_MB = 20;

function time(work, runs = RUNS) {
  const samples = [];
  for (let run = 0; run < runs; run += 1) {
    const start = performance.now();
    work();
    samples.push(performance.now() - start);
  }
  return median(samples);
}

const row = (name, ms, floor) => `${name.padEnd(44)} ${ms.toFixed(2).padStart(9)} ms   ${(ms / floor).toFixed(2)}x the floor`;

// Undo of one cell while the bottom of the sheet is in view.
function undoBench() {
  const { app } = createEditorApp(AS_SHIPPED);
  const model = buildWorkbook();
  app.state.workbook = model;
  app.state.calcEngine.setWorkbook(model);
  app.rebuildOffsets();
  const sheet = model.activeSheet();
  const viewRows = [];
  for (let r = ROWS - 20; r < ROWS; r += 1) viewRows.push(r);
  const paintValues = () => {
    for (const r of viewRows) for (let c = 0; c < COLS; c += 1) app.state.calcEngine.evaluateCell(sheet, r, c);
  };
  paintValues();
  const edit = (text) => app.mutateRange('Edit cell', { minRow: ROWS - 5, maxRow: ROWS - 5, minCol: 1, maxCol: 1 }, (target) => model.setRaw(target, ROWS - 5, 1, text));
  let counter = 0;
  const undoOnce = (full) => {
    edit(String(counter += 1));
    paintValues();
    const start = performance.now();
    app.undo();
    if (full) app.clearCalcCache();
    paintValues();
    return performance.now() - start;
  };
  const samples = (full) => median(Array.from({ length: RUNS }, () => undoOnce(full)));
  return { range: samples(false), full: samples(true) };
}

// Sized rows rebuilt through the editor, and a straightforward per-row lookup.
function offsetsBench() {
  const { app } = createEditorApp(AS_SHIPPED);
  const sheet = app.state.workbook.activeSheet();
  for (let i = 0; i < SIZED_ROWS; i += 1) sheet.rowHeights.set(i * 97, 16 + (i % 60));
  const naive = new Float64Array(app.ROW_COUNT + 1);
  const lookupRebuild = () => {
    for (let r = 0; r < app.ROW_COUNT; r += 1) {
      naive[r + 1] = naive[r] + (sheet.hiddenRows.has(r) || sheet.filteredRows.has(r) ? 0 : sheet.rowHeights.get(r) || 22);
    }
  };
  return { editor: time(() => app.rebuildOffsets(), 11), lookup: time(lookupRebuild, 11) };
}

// Resident memory after a collection: large strings may live outside the JS heap.
function residentMb() {
  if (global.gc) global.gc();
  return process.memoryUsage().rss / (1024 * 1024);
}

// Whole-workbook steps of a 20 MB document, each step's before the previous after.
function memoryBench() {
  const { app } = createEditorApp(AS_SHIPPED);
  const base = '{"cells":"' + 'x'.repeat(TEXT_MB * 1024 * 1024) + '","step":"MARK0000"}';
  const start = residentMb();
  let previous = Buffer.from(base.replace('MARK0000', 'MARK----'), 'latin1').toString('latin1');
  for (let step = 0; step < WORKBOOK_STEPS; step += 1) {
    // A flat string of its own, as serialising a workbook gives (replace alone would share the base).
    const after = Buffer.from(base.replace('MARK0000', 'MARK' + String(step).padStart(4, '0')), 'latin1').toString('latin1');
    app.pushHistory({ type: 'workbook', label: 'Step', before: previous, after });
    previous = after;
  }
  previous = null;
  return { kept: app.state.undoStack.length, textMb: app.historyTextBytes() / (1024 * 1024), residentMb: residentMb() - start };
}

const undo = undoBench();
console.log(`undo of one cell in ${ROWS * COLS} cells, 20 x ${COLS} view values recomputed (median of ${RUNS})`);
console.log(row('undo, range invalidation (the editor)', undo.range, undo.full));
console.log(row('floor: undo with a full recalculation', undo.full, undo.full));
const offsets = offsetsBench();
console.log(`row offsets over 1,048,576 rows with ${SIZED_ROWS} sized rows (median of 11)`);
console.log(row('rebuild (the editor)', offsets.editor, offsets.lookup));
console.log(row('floor: per-row map lookups', offsets.lookup, offsets.lookup));
const memory = memoryBench();
console.log(`${WORKBOOK_STEPS} whole-workbook steps of a ${TEXT_MB} MB document`);
console.log(`  steps kept ${memory.kept}, kept text counted ${memory.textMb.toFixed(0)} MB (UTF-16 bound), resident memory growth ${memory.residentMb.toFixed(0)} MB`);
console.log(`  without sharing or budget the stack would keep ${2 * WORKBOOK_STEPS} texts, about ${2 * WORKBOOK_STEPS * TEXT_MB} MB`);
