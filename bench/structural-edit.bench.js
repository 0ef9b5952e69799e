'use strict';
// Inserting a row above 100,000 formulas in a 250,000-cell workbook: our
// model (cells moved, every formula rewritten, every record shifted) plus the
// calculation engine's values for the visible view, and the same insertion
// through the editor's command (its undo step included, painting not), beside
// HyperFormula (bench-only peer, GPL, never shipped) doing the same insertion
// and reads.
//   (cd bench && npm install) && node bench/structural-edit.bench.js [runs]
const { performance } = require('node:perf_hooks');
const { CalculationEngine } = require('../engine/calculation-engine.js');
const { WorkbookModel } = require('../engine/workbook-model.js');
const { HyperFormula } = require('hyperformula');
const { createEditorApp } = require('../tests/js/helpers/editor-app.js');

const RUNS = Math.max(1, Number(process.argv[2]) || 5);
const ROWS = 12500;
const COLS = 20;
const VIEW = { rows: 50, cols: COLS };
const PEER_CONFIG = { licenseKey: 'gpl-v3', maxRows: 1048576, maxColumns: 16384 };

const letter = (col) => String.fromCharCode(65 + col);

// 12,500 x 20 = 250,000 cells; 8 columns of formulas = 100,000 formulas.
function sheetRows() {
  const rows = [];
  for (let r = 0; r < ROWS; r += 1) {
    const n = r + 1;
    const row = [];
    for (let c = 0; c < COLS; c += 1) {
      if (c < 12) row.push(c % 3 === 2 ? `Item ${r}` : (r * (c + 3)) % 97);
      else if (c % 4 === 0) row.push(`=${letter(c - 12)}${n}*2+${letter(c - 11)}${n}`);
      else if (c % 4 === 1) row.push(`=SUM(A${Math.max(1, n - 5)}:B${n})`);
      else if (c % 4 === 2) row.push(`=IF(D${n}>50,$A$1,E${n})`);
      else row.push(`=Main!${letter(c - 1)}${n}+Keys!$A$1`);
    }
    rows.push(row);
  }
  return { Main: rows, Keys: [[7]] };
}

function ourDocument(sheets) {
  return {
    sheets: Object.entries(sheets).map(([name, rows]) => ({
      id: `sheet-${name}`,
      name,
      cells: rows.flatMap((row, r) => row.map((value, c) => [r, c, typeof value === 'string' && value[0] === '=' ? { f: value } : { v: value }])),
    })),
  };
}

const computeFormulas = (engine, main) => {
  for (let r = 0; r < ROWS; r += 1) for (let c = 12; c < COLS; c += 1) engine.evaluateCell(main, r, c);
};

function ourBook(sheets) {
  const model = new WorkbookModel(ourDocument(sheets));
  const engine = new CalculationEngine(model);
  const main = model.sheets[0];
  computeFormulas(engine, main);
  return { model, engine, main };
}

// Adds the time spent in `object[name]` to `times[label]`.
function clock(times, label, object, name) {
  const original = object[name];
  object[name] = function (...args) {
    const start = performance.now();
    try {
      return original.apply(this, args);
    } finally {
      times[label] = (times[label] || 0) + performance.now() - start;
    }
  };
}

// The editor composed in Node (no page): its Insert Rows command with the
// active cell in row 1, then the view's values as the next repaint reads them.
function editorRun(sheets) {
  const { app, page } = createEditorApp();
  const model = new page.VemraWorkbookModel.WorkbookModel(ourDocument(sheets));
  app.installWorkbook(model);
  const engine = app.state.calcEngine;
  const main = model.sheets[0];
  computeFormulas(engine, main);
  const times = {};
  clock(times, 'document text', model, 'serialize');
  clock(times, 'document capture', model, 'captureDocument');
  clock(times, 'model shift', model, 'insertRows');
  clock(times, 'drop values', engine, 'invalidateAll');
  for (const name of ['rebuildOffsets', 'pushHistory', 'refreshFilteredRows', 'syncViewAfterWorkbookChange', 'noteViewBeforeWorkbookChange', 'selectStructureArea', 'ensureEditable', 'clearCalcCache']) clock(times, name, app, name);
  const command = timed(() => app.insertRows());
  const view = timed(() => viewSum((r, c) => engine.evaluateCell(main, r, c)));
  const step = app.state.undoStack[app.state.undoStack.length - 1];
  if (!step || step.label !== 'Insert rows') throw new Error('the editor recorded no insertion step');
  times['visible values'] = view.ms;
  times.total = command.ms + view.ms;
  return { times, sum: view.result };
}

function viewSum(read) {
  let sum = 0;
  for (let r = 0; r < VIEW.rows; r += 1) for (let c = 0; c < VIEW.cols; c += 1) sum += Number(read(r, c)) || 0;
  return sum;
}

function timed(work) {
  const start = performance.now();
  const result = work();
  return { ms: performance.now() - start, result };
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const sheets = sheetRows();
const samples = { model: [], ours: [], peer: [], editor: [] };
const parts = {};
let checks = null;
for (let run = 0; run < RUNS; run += 1) {
  const book = ourBook(sheets);
  const shift = timed(() => book.model.insertRows(book.main, 0, 1));
  const view = timed(() => {
    book.engine.invalidateAll();
    return viewSum((r, c) => book.engine.evaluateCell(book.main, r, c));
  });
  const hf = HyperFormula.buildFromSheets(sheets, PEER_CONFIG);
  const main = hf.getSheetId('Main');
  const peer = timed(() => {
    hf.addRows(main, [0, 1]);
    return viewSum((r, c) => hf.getCellValue({ sheet: main, row: r, col: c }));
  });
  hf.destroy();
  const editor = editorRun(sheets);
  samples.editor.push(editor.times.total);
  for (const [label, ms] of Object.entries(editor.times)) (parts[label] = parts[label] || []).push(ms);
  samples.model.push(shift.ms);
  samples.ours.push(shift.ms + view.ms);
  samples.peer.push(peer.ms);
  checks = [view.result, peer.result, editor.sum];
}

const ours = median(samples.ours);
const peer = median(samples.peer);
const same = new Set(checks).size === 1 ? '' : `  (view sums differ: ${checks.join(' vs ')})`;
const editor = median(samples.editor);
console.log(`insert a row above 100,000 formulas, 250,000 cells; median of ${RUNS} runs (ms); ratio = ours / HyperFormula`);
console.log(`model shift alone: ${median(samples.model).toFixed(1)}`);
console.log(`shift + visible values: ours ${ours.toFixed(1)}  peer ${peer.toFixed(1)}  ratio ${(ours / peer).toFixed(2)}${same}`);
console.log(`through the editor, to the view's values: ${editor.toFixed(1)}  peer ${peer.toFixed(1)}  ratio ${(editor / peer).toFixed(2)}`);
console.log(`  of which: ${Object.entries(parts).filter(([label]) => label !== 'total').map(([label, list]) => `${label} ${median(list).toFixed(1)}`).join(', ')}`);
