'use strict';
// Inserting a row above 100,000 formulas in a 250,000-cell workbook, beside
// HyperFormula (bench-only peer, GPL, never shipped) doing the same insertion
// and reading the same view:
// - our model (cells moved, every formula rewritten, every record shifted)
//   plus the calculation engine's values for the visible view;
// - the editor's Insert Rows command composed in Node (undo step included,
//   no painting), to the view's values;
// - the same command in the editor page in headless Chromium, to the end of
//   the repaint that shows it.
//   (cd bench && npm ci) && node bench/structural-edit.bench.js [runs]
const path = require('node:path');
const { performance } = require('node:perf_hooks');
const { CalculationEngine } = require('../engine/calculation-engine.js');
const { WorkbookModel } = require('../engine/workbook-model.js');
const { HyperFormula } = require('hyperformula');
const { createEditorApp } = require('../tests/js/helpers/editor-app.js');
const { startPageServer } = require('../tests/page/helpers/page-server');
const { launchBrowser, openEditor, waitForStartup } = require('../tests/page/helpers/browser');
const { insertRowsInPage } = require('./structural-edit/page-insert-rows.js');
const { clock } = require('./structural-edit/call-clock.js');

const CLOCK_SCRIPT = path.join(__dirname, 'structural-edit', 'call-clock.js');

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
  let captures = 0;
  clock(times, () => (captures++ === 0 ? 'before capture' : 'after capture'), model, 'captureDocument');
  clock(times, 'model shift', model, 'insertRows');
  clock(times, 'drop values', engine, 'invalidateAll');
  const command = timed(() => app.insertRows());
  const view = timed(() => viewSum((r, c) => engine.evaluateCell(main, r, c)));
  const step = app.state.undoStack[app.state.undoStack.length - 1];
  if (!step || step.label !== 'Insert rows') throw new Error('the editor recorded no insertion step');
  const listed = ['before capture', 'model shift', 'after capture', 'drop values'].reduce((sum, label) => sum + (times[label] || 0), 0);
  times['rest of the command'] = command.ms - listed;
  times['visible values'] = view.ms;
  times.total = command.ms + view.ms;
  return { times, sum: view.result };
}

async function pageRuns(sheets) {
  const server = await startPageServer();
  const browser = await launchBrowser();
  const runs = [];
  try {
    const doc = ourDocument(sheets);
    for (let run = 0; run < RUNS; run += 1) {
      const expose = () => (window.VemraSheetsAppParts = [(app) => (window.__benchEditor = app)]);
      const { page, context } = await openEditor(browser, server, { freezeCellRecords: false, initScripts: [[expose], [{ path: CLOCK_SCRIPT }]], viewport: { width: 1440, height: 900 } });
      await waitForStartup(page);
      runs.push(await page.evaluate(insertRowsInPage, { doc, view: VIEW }));
      await context.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
  return runs;
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

function breakdown(runs) {
  const labels = Object.keys(runs[0].times).filter((label) => label !== 'total');
  return labels.map((label) => `${label} ${median(runs.map((run) => run.times[label] || 0)).toFixed(1)}`).join(', ');
}

async function main() {
  const sheets = sheetRows();
  const samples = { model: [], ours: [], peer: [] };
  const editorRuns = [];
  const sums = new Set();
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
    editorRuns.push(editorRun(sheets));
    samples.model.push(shift.ms);
    samples.ours.push(shift.ms + view.ms);
    samples.peer.push(peer.ms);
    for (const sum of [view.result, peer.result, editorRuns[run].sum]) sums.add(sum);
  }
  const pages = await pageRuns(sheets);
  for (const run of pages) sums.add(run.sum);

  const peer = median(samples.peer);
  const line = (name, ms) => console.log(`${name}: ours ${ms.toFixed(1)}  peer ${peer.toFixed(1)}  ratio ${(ms / peer).toFixed(2)}`);
  console.log(`insert a row above 100,000 formulas, 250,000 cells; median of ${RUNS} runs (ms); ratio = ours / HyperFormula (insert + view values)`);
  console.log(`model shift alone: ${median(samples.model).toFixed(1)}`);
  line('shift + visible values', median(samples.ours));
  line('editor command in Node, to the view values', median(editorRuns.map((run) => run.times.total)));
  console.log(`  ${breakdown(editorRuns)}`);
  line('editor page (Chromium), to the repainted view (goal under 300)', median(pages.map((run) => run.times.total)));
  console.log(`  ${breakdown(pages)}`);
  if (sums.size !== 1) console.log(`  view sums differ: ${[...sums].join(' vs ')}`);
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
