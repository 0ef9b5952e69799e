'use strict';
// Writing and reading a 250,000-cell workbook document, beside the floor of
// JSON.stringify / JSON.parse alone on the same document.
// Run: node bench/workbook-document.js
const { performance } = require('node:perf_hooks');
const { Model, ROWS, COLS, buildWorkbook, median } = require('./bench-workbook.js');

const RUNS = 5;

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
console.log(row('load + toJSON', load.ms + toJSON.ms, floorRead.ms + floorWrite.ms));
console.log(row('floor: JSON.stringify', floorWrite.ms, floorWrite.ms));
console.log(row('floor: JSON.parse', floorRead.ms, floorRead.ms));
