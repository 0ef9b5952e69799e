'use strict';
// Arrays side by side that block one another: 240 rows x 1,024 columns of
// =SEQUENCE(2,2) (245,760 formulas; each one's area holds its neighbours, so
// all but the bottom-right one give #SPILL!), calculated whole, beside the
// same sheet of =1 (a plain formula) and of =SUM(SEQUENCE(2,2)) (the same
// array made and not spilled), and HyperFormula (bench-only peer, GPL, never
// shipped) calculating the same sheets.
//   (cd bench && npm install) && node --expose-gc bench/blocked-spills.bench.js [runs]
const { CalculationEngine } = require('../engine/calculation-engine.js');
const { WorkbookModel } = require('../engine/workbook-model.js');
const { HyperFormula } = require('hyperformula');
const os = require('node:os');
const { time, median } = require('./bench-workbook.js');

const RUNS = Math.max(1, Number(process.argv[2]) || 3);
const ROWS = 240;
const COLS = 1024;
const BLOCKED = '=SEQUENCE(2,2)';
const PLAIN = '=1';
const NOT_SPILLED = '=SUM(SEQUENCE(2,2))';
const PEER_CONFIG = { licenseKey: 'gpl-v3', maxRows: 1048576, maxColumns: 16384 };

function settle() {
  if (global.gc) global.gc();
}

// What a sheet of values adds up to: spill errors counted, numbers summed.
function checksum(values) {
  let spills = 0;
  let sum = 0;
  for (const value of values) {
    if (value === '#SPILL!') spills++;
    else if (typeof value === 'number') sum += value;
  }
  return `${spills} #SPILL!, sum ${sum}`;
}

// Ours: the model built, then every formula read, as the grid and a full
// calculation read them. Gives the calculation alone and with the build.
function ours(formula) {
  settle();
  const built = time(() => {
    const cells = [];
    for (let row = 0; row < ROWS; row++) for (let col = 0; col < COLS; col++) cells.push([row, col, { f: formula }]);
    const model = new WorkbookModel({ sheets: [{ id: 'sheet-blocked', name: 'Sheet1', cells }] });
    return { model, engine: new CalculationEngine(model) };
  });
  const { model, engine } = built.result;
  const sheet = model.sheets[0];
  const calculated = time(() => {
    const values = [];
    for (let row = 0; row < ROWS; row++) for (let col = 0; col < COLS; col++) values.push(engine.evaluateCell(sheet, row, col));
    return values;
  });
  return { calculation: calculated.ms, whole: built.ms + calculated.ms, checksum: checksum(calculated.result) };
}

// HyperFormula computes every formula as it builds.
function peer(formula) {
  settle();
  const rows = [];
  for (let row = 0; row < ROWS; row++) rows.push(new Array(COLS).fill(formula));
  const built = time(() => {
    const hf = HyperFormula.buildFromArray(rows, PEER_CONFIG);
    // The formula cells only: the bottom-right array spills past them.
    const sheet = hf.getSheetValues(0).slice(0, ROWS).map((row) => row.slice(0, COLS));
    const values = sheet.flat().map((value) => (value !== null && typeof value === 'object' ? value.value : value));
    hf.destroy();
    return values;
  });
  return { whole: built.ms, checksum: checksum(built.result) };
}

const formulas = [BLOCKED, PLAIN, NOT_SPILLED];
const results = Object.fromEntries(formulas.map((formula) => [formula, { calculation: [], whole: [], peer: [], checksums: new Set() }]));
for (let run = 0; run < RUNS; run++) {
  for (const formula of formulas) {
    const entry = results[formula];
    const mine = ours(formula);
    entry.calculation.push(mine.calculation);
    entry.whole.push(mine.whole);
    const theirs = peer(formula);
    entry.peer.push(theirs.whole);
    if (mine.checksum !== theirs.checksum) console.log(`${formula}: ours ${mine.checksum}, HyperFormula ${theirs.checksum}`);
    entry.checksums.add(mine.checksum);
  }
}

const ms = (value) => `${Math.round(value).toLocaleString('en')} ms`;
console.log(`${ROWS} x ${COLS} formulas (${(ROWS * COLS).toLocaleString('en')}), median of ${RUNS} runs; load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
for (const formula of formulas) {
  const entry = results[formula];
  const calculation = median(entry.calculation);
  console.log(
    `${formula.padEnd(20)} calculation ${ms(calculation)} (${((calculation * 1000) / (ROWS * COLS)).toFixed(2)} us each); with the build ${ms(median(entry.whole))}; HyperFormula ${ms(median(entry.peer))} (ours / HyperFormula ${(median(entry.whole) / median(entry.peer)).toFixed(2)}); ${[...entry.checksums].join(' | ')}`
  );
}
const blocked = median(results[BLOCKED].calculation);
console.log(`blocked spill / ${PLAIN}: ${(blocked / median(results[PLAIN].calculation)).toFixed(2)}; / ${NOT_SPILLED}: ${(blocked / median(results[NOT_SPILLED].calculation)).toFixed(2)}`);
