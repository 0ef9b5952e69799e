'use strict';
// Writing and reading a 250,000-cell workbook document, beside the floor of
// JSON.stringify / JSON.parse alone on the same document.
// Run: node bench/workbook-document.js
const path = require('node:path');
const { performance } = require('node:perf_hooks');
const Model = require(path.join(__dirname, '..', 'engine', 'workbook-model.js'));

const ROWS = 12500;
const COLS = 20;
const RUNS = 5;

function buildWorkbook() {
  const model = new Model.WorkbookModel();
  const sheet = model.sheets[0];
  const styles = [{ bold: true }, { numFormat: 'currency', decimals: 2 }, { fillColor: '#ffeeaa', borderTop: { color: '#000000', width: 1, style: 'solid' } }];
  for (let row = 0; row < ROWS; row += 1) {
    for (let col = 0; col < COLS; col += 1) {
      const kind = (row + col) % 4;
      const cell = kind === 0 ? { v: row * col + 0.5 } : kind === 1 ? { v: `Item ${row}-${col}` } : kind === 2 ? { f: `=A${row + 1}*${col}+SUM(B1:B${row + 1})` } : { v: row };
      if (col % 3 === 0) cell.s = styles[row % styles.length];
      sheet.cells.set(Model.key(row, col), cell);
    }
  }
  return model;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function time(work) {
  const samples = [];
  let result;
  for (let run = 0; run < RUNS; run += 1) {
    const start = performance.now();
    result = work();
    samples.push(performance.now() - start);
  }
  return { ms: median(samples), result };
}

const model = buildWorkbook();
const toJSON = time(() => model.toJSON());
const text = JSON.stringify(toJSON.result);
const serialize = time(() => model.serialize());
const load = time(() => new Model.WorkbookModel(text));
const floorWrite = time(() => JSON.stringify(toJSON.result));
const floorRead = time(() => JSON.parse(text));
const megabytes = Buffer.byteLength(text) / (1024 * 1024);

const row = (name, ms, floor) => `${name.padEnd(28)} ${ms.toFixed(1).padStart(9)} ms   ${(ms / floor).toFixed(2)}x the floor`;
console.log(`workbook document: ${ROWS * COLS} cells, ${megabytes.toFixed(1)} MB of JSON (median of ${RUNS} runs)`);
console.log(row('toJSON (deep copy)', toJSON.ms, floorWrite.ms));
console.log(row('serialize (text)', serialize.ms, floorWrite.ms));
console.log(row('load (from text)', load.ms, floorRead.ms));
console.log(row('floor: JSON.stringify', floorWrite.ms, floorWrite.ms));
console.log(row('floor: JSON.parse', floorRead.ms, floorRead.ms));
