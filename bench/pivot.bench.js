'use strict';
// A pivot table over 100,000 source rows (two row fields, one column field,
// SUM of one field and COUNT of another), in Node over the composed editor:
// from the model's record to the written output (reading the source,
// aggregating, writing the cells and widths). The peer is LibreOffice Calc's
// data pilot over the same rows through UNO (libreoffice-pivot-peer.py),
// timed from the created descriptor to its written output.
//
// usage: node bench/pivot.bench.js [rows] [runs]
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { createEditorApp } = require('../tests/js/helpers/editor-app.js');
const { median } = require('./bench-workbook.js');

const ROWS = Math.max(10, Number(process.argv[2]) || 100000);
const RUNS = Math.max(1, Number(process.argv[3]) || 5);
const GOAL_MS = 500;
const SYSTEM_PYTHON = '/usr/bin/python3';
const REGIONS = ['East', 'West', 'North', 'South', 'Central'];
const PRODUCTS = Array.from({ length: 12 }, (_, index) => `Product ${index + 1}`);
const YEARS = [2021, 2022, 2023, 2024];

function sourceRows() {
  const rows = [['Region', 'Product', 'Year', 'Amount', 'Units']];
  for (let row = 1; row <= ROWS; row += 1) {
    rows.push([REGIONS[row % 5], PRODUCTS[(row * 7) % 12], YEARS[(row * 13) % 4], (row % 997) / 4, (row * 31) % 50]);
  }
  return rows;
}


function ours(rows) {
  const times = [];
  let size = null;
  for (let run = 0; run < RUNS; run += 1) {
    const { app } = createEditorApp();
    const sheet = app.state.workbook.activeSheet();
    rows.forEach((line, r) => line.forEach((value, c) => sheet.cells.setAt(r, c, { v: value })));
    const pivot = app.state.workbook.addPivot(sheet, { minRow: 0, maxRow: ROWS, minCol: 0, maxCol: 4 }, {
      rows: [0, 1], columns: [2], values: [{ field: 3, aggregate: 'sum' }, { field: 4, aggregate: 'count' }], destination: { row: 0, col: 6 },
    });
    const start = performance.now();
    if (!app.materializePivot(sheet, pivot)) throw new Error('the pivot output was refused');
    times.push(performance.now() - start);
    const out = pivot.outputRange;
    size = [out.maxRow - out.minRow + 1, out.maxCol - out.minCol + 1];
  }
  return { ms: median(times), size };
}

function peer(rows) {
  if (spawnSync(SYSTEM_PYTHON, ['-c', 'import uno'], { stdio: 'ignore' }).status !== 0) return { skipped: 'python3-uno is not installed' };
  if (spawnSync('sh', ['-c', 'command -v soffice'], { stdio: 'ignore' }).status !== 0) return { skipped: 'soffice is not installed' };
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-pivot-bench-'));
  try {
    const jobFile = path.join(scratch, 'job.json');
    const fields = [['row', 0, null], ['row', 1, null], ['column', 2, null], ['data', 3, 'sum'], ['data', 4, 'count']];
    fs.writeFileSync(jobFile, JSON.stringify({ rows, fields, destinationCol: 6, runs: RUNS }));
    const run = spawnSync(SYSTEM_PYTHON, [path.join(__dirname, 'libreoffice-pivot-peer.py'), jobFile], { encoding: 'utf8', timeout: 900000 });
    if (run.status !== 0) return { skipped: `the LibreOffice peer failed: ${(run.stderr || '').trim().split('\n').pop()}` };
    const result = JSON.parse(run.stdout.trim().split('\n').pop());
    return { ms: median(result.times), size: result.outputSize };
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

const rows = sourceRows();
console.log(`Pivot table over ${ROWS} rows (Region, Product by Year; SUM of Amount, COUNT of Units), median of ${RUNS} runs`);
const our = ours(rows);
console.log(`  ours: ${our.ms.toFixed(0)} ms to the written output (${our.size.join(' x ')} cells)   goal: under ${GOAL_MS} ms`);
const theirs = peer(rows);
if (theirs.skipped) console.log(`  LibreOffice data pilot: skipped (${theirs.skipped})`);
else console.log(`  LibreOffice data pilot: ${theirs.ms.toFixed(0)} ms (${theirs.size.join(' x ')} cells)   ratio ${(our.ms / theirs.ms).toFixed(2)}   (goal: within 2)`);
