'use strict';
// Recalculation side by side: our calculation engine over the workbook model,
// HyperFormula (bench-only peer, GPL, never shipped) over the same cells, and
// for the calculation-speed workbook LibreOffice Calc through its UNO bridge.
//   (cd bench && npm install) && node --expose-gc bench/recalculation.bench.js [runs]
const { CalculationEngine } = require('../engine/calculation-engine.js');
const { WorkbookModel } = require('../engine/workbook-model.js');
const { HyperFormula } = require('hyperformula');
const speedWorkbook = require('./calculation-speed-workbook.js');
const { runLibreOffice } = require('./libreoffice-calc-peer.js');
const benchWorkbook = require('./bench-workbook.js');
const { time, median } = benchWorkbook;

const RUNS = Math.max(1, Number(process.argv[2]) || 5);
const os = require('node:os');

// The machine's load average over the last minute, as the figures are read against it.
function loadNote() {
  return `load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`;
}
const PEER_CONFIG = { licenseKey: 'gpl-v3', maxRows: 1048576, maxColumns: 16384 };

function colName(col) {
  return String.fromCharCode(65 + col);
}

// Sheets as arrays of rows (numbers and formula texts), the form both engines take.
function fullCalculationSheets() {
  const rows = 25000;
  const main = [];
  for (let r = 0; r < rows; r++) {
    const n = r + 1;
    const row = [n, (r * 37) % 100, (r * 17) % 50, (r * 7) % 13, r % 9, (r * 3) % 11, r % 5, (r * 11) % 23];
    switch (r % 4) {
      case 0:
        row.push(`=B${n}+C${n}*D${n}`, `=SUM(B${n}:H${n})`);
        break;
      case 1:
        row.push(`=IF(B${n}>50,C${n},D${n})`, `=I${n}+J${n - 1}`);
        break;
      case 2:
        row.push(`=VLOOKUP(MOD(B${n}*7,1000),Keys!$A$1:$B$1000,2,0)`, `=I${n}*2`);
        break;
      default:
        row.push(`=SUM(B${Math.max(1, n - 10)}:B${n})`, `=IF(I${n}>J${n - 2},I${n},J${n - 2})`);
    }
    main.push(row);
  }
  const keys = [];
  for (let k = 0; k < 1000; k++) keys.push([k, k * 3 + 1]);
  return { Main: main, Keys: keys };
}

function runningTotalSheets(rows = 20000) {
  const main = [];
  for (let r = 0; r < rows; r++) main.push([r + 1, `=SUM($A$1:A${r + 1})`]);
  return { Main: main };
}

function chainSheets(rows = 100000) {
  const main = [[1]];
  for (let r = 1; r < rows; r++) main.push([`=A${r}+1`]);
  return { Main: main };
}

// Our side: a workbook document loaded into the model, and an engine over it.
function ourBook(sheets) {
  const doc = { sheets: Object.entries(sheets).map(([name, rows]) => ({ id: 'sheet-' + name, name, cells: toCells(rows) })) };
  const model = new WorkbookModel(doc);
  return { model, engine: new CalculationEngine(model), sheet: (name) => model.sheets.find((s) => s.name === name) };
}

function toCells(rows) {
  const cells = [];
  rows.forEach((row, r) =>
    row.forEach((value, c) => {
      if (value === null || value === undefined) return;
      cells.push([r, c, typeof value === 'string' && value[0] === '=' ? { f: value } : { v: value }]);
    })
  );
  return cells;
}

function formulaCells(rows) {
  const out = [];
  rows.forEach((row, r) => row.forEach((value, c) => typeof value === 'string' && value[0] === '=' && out.push([r, c])));
  return out;
}

// Each scenario returns { ours, peer } with a checksum each, so both compute the same thing.
const scenarios = {
  'full calculation, 25,000 x 10 with 50,000 formulas': () => {
    const sheets = fullCalculationSheets();
    const cells = formulaCells(sheets.Main);
    const ours = time(() => {
      const book = ourBook(sheets);
      const main = book.sheet('Main');
      let sum = 0;
      for (const [r, c] of cells) sum += Number(book.engine.evaluateCell(main, r, c)) || 0;
      return sum;
    });
    const peer = time(() => {
      const hf = HyperFormula.buildFromSheets(sheets, PEER_CONFIG);
      const sheet = hf.getSheetId('Main');
      let sum = 0;
      for (const [r, c] of cells) sum += Number(hf.getCellValue({ sheet, row: r, col: c })) || 0;
      hf.destroy();
      return sum;
    });
    return { ours, peer };
  },
  'one edit, then every changed value, 20,000 running totals': () => {
    const sheets = runningTotalSheets();
    const book = ourBook(sheets);
    const main = book.sheet('Main');
    const rows = sheets.Main.length;
    for (let r = 0; r < rows; r++) book.engine.evaluateCell(main, r, 1);
    const hf = HyperFormula.buildFromSheets(sheets, PEER_CONFIG);
    const sheet = hf.getSheetId('Main');
    const ours = time(() => {
      book.model.setRaw(main, 0, 0, 1000);
      book.engine.invalidateCell(main, 0, 0, { formulaChanged: true });
      let sum = 0;
      for (let r = 0; r < rows; r++) sum += book.engine.evaluateCell(main, r, 1);
      return sum;
    });
    const peer = time(() => {
      const changes = hf.setCellContents({ sheet, row: 0, col: 0 }, 1000);
      let sum = 0;
      for (const change of changes) if (change.address && change.address.col === 1) sum += Number(change.newValue);
      return sum;
    });
    hf.destroy();
    return { ours, peer };
  },
  '100,000-cell chain read from the bottom': () => {
    const sheets = chainSheets();
    const last = sheets.Main.length - 1;
    const ours = time(() => {
      const book = ourBook(sheets);
      return book.engine.evaluateCell(book.sheet('Main'), last, 0);
    });
    const peer = time(() => {
      const hf = HyperFormula.buildFromSheets(sheets, PEER_CONFIG);
      const value = hf.getCellValue({ sheet: hf.getSheetId('Main'), row: last, col: 0 });
      hf.destroy();
      return value;
    });
    return { ours, peer };
  },
};

console.log(`recalculation, median of ${RUNS} runs (ms); ratio = ours / HyperFormula; ${loadNote()}`);
for (const [label, scenario] of Object.entries(scenarios)) {
  const ours = [];
  const peer = [];
  let checks = null;
  for (let i = 0; i < RUNS; i++) {
    const run = scenario();
    ours.push(run.ours.ms);
    peer.push(run.peer.ms);
    checks = [run.ours.result, run.peer.result];
  }
  const a = median(ours);
  const b = median(peer);
  const same = checks[0] === checks[1] ? '' : `  (results differ: ${checks[0]} vs ${checks[1]})`;
  console.log(`${label}: ours ${a.toFixed(1)}  peer ${b.toFixed(1)}  ratio ${(a / b).toFixed(2)}${same}`);
}

// Circular references at the cost of their neighbours: the last row of the
// 12,500 x 20 bench workbook (3,125 one-cell cycles in column B, read by
// sums over B) computed by a fresh engine, beside its cycle-free twin; runs
// alternate between the two. The cyclic row must show "#CYCLE!" where its
// formulas read B, and the twin none.
function circularReport() {
  const lastRow = (model) => {
    const engine = new CalculationEngine(model);
    const sheet = model.sheets[0];
    return time(() => {
      const values = [];
      for (let col = 0; col < benchWorkbook.COLS; col++) values.push(engine.evaluateCell(sheet, benchWorkbook.ROWS - 1, col));
      return values.filter((value) => value === '#CYCLE!').length;
    });
  };
  const cyclic = benchWorkbook.buildWorkbook();
  const twin = benchWorkbook.buildWorkbook({ cycleFree: true });
  const ours = [];
  const floor = [];
  let cycles = null;
  for (let i = 0; i < RUNS; i++) {
    const run = lastRow(cyclic);
    ours.push(run.ms);
    cycles = run.result;
    const free = lastRow(twin);
    floor.push(free.ms);
    if (free.result !== 0) cycles = `${cycles}, twin ${free.result}`;
  }
  const a = median(ours);
  const b = median(floor);
  console.log(`\ncircular references, the last row of the ${benchWorkbook.ROWS} x ${benchWorkbook.COLS} bench workbook, median of ${RUNS} alternated runs (ms); ${loadNote()}`);
  console.log(`3,125 one-cell cycles: ours ${a.toFixed(1)}  cycle-free twin ${b.toFixed(1)}  ratio ${(a / b).toFixed(2)}  (cells at #CYCLE!: ${cycles})`);
}

circularReport();

// The calculation-speed workbook: build and full calculation, three edits each
// followed by reading every formula value, a re-read with nothing changed, and
// the heap held after the full calculation; ours, HyperFormula and LibreOffice.
function settleHeap() {
  if (typeof global.gc === 'function') global.gc();
}

function heapNow() {
  settleHeap();
  return process.memoryUsage().heapUsed;
}

function speedWorkbookRun() {
  const sheets = speedWorkbook.buildSheets();
  const cells = speedWorkbook.formulaCells(sheets);
  const numeric = (value) => (typeof value === 'number' ? value : 0);
  const out = { ours: {}, peer: {} };

  let heapBefore = heapNow();
  const book = {};
  const readOurs = () => {
    let sum = 0;
    for (const [name, r, c] of cells) sum += numeric(book.engine.evaluateCell(book.byName[name], r, c));
    return sum;
  };
  // The build of the model and engine, then the full calculation alone.
  out.ours.build = time(() => {
    Object.assign(book, ourBook(sheets));
    book.byName = { Main: book.sheet('Main'), Rates: book.sheet('Rates') };
  });
  // The build's garbage is collected before the calculation is timed alone,
  // as LibreOffice's load is over before its calculateAll; the collection
  // counts in the build and full calculation.
  out.ours.settle = time(settleHeap);
  out.ours.calculation = time(readOurs);
  out.ours.full = { ms: out.ours.build.ms + out.ours.settle.ms + out.ours.calculation.ms, result: out.ours.calculation.result };
  out.ours.heap = heapNow() - heapBefore;
  out.ours.edits = speedWorkbook.EDITS.map((edit) =>
    time(() => {
      const sheet = book.byName[edit.sheet];
      book.model.setRaw(sheet, edit.row, edit.col, edit.value);
      book.engine.invalidateCell(sheet, edit.row, edit.col, { formulaChanged: true });
      return readOurs();
    })
  );
  out.ours.reread = time(readOurs);
  for (const key of Object.keys(book)) delete book[key];

  heapBefore = heapNow();
  let hf = null;
  const ids = {};
  const readPeer = () => {
    let sum = 0;
    for (const [name, r, c] of cells) sum += numeric(hf.getCellValue({ sheet: ids[name], row: r, col: c }));
    return sum;
  };
  out.peer.full = time(() => {
    hf = HyperFormula.buildFromSheets(sheets, PEER_CONFIG);
    for (const name of Object.keys(sheets)) ids[name] = hf.getSheetId(name);
    return readPeer();
  });
  out.peer.heap = heapNow() - heapBefore;
  out.peer.edits = speedWorkbook.EDITS.map((edit) =>
    time(() => {
      hf.setCellContents({ sheet: ids[edit.sheet], row: edit.row, col: edit.col }, edit.value);
      return readPeer();
    })
  );
  out.peer.reread = time(readPeer);
  hf.destroy();
  hf = null;
  return out;
}

// LibreOffice's figures move by half between runs on a shared machine, so it
// runs alternated with ours, up to LIBREOFFICE_RUNS times (a fresh office
// each), and its medians are compared.
const LIBREOFFICE_RUNS = Math.min(RUNS, 5);

function libreOfficeMedians(results) {
  const done = results.filter((result) => result && !result.skipped);
  if (done.length === 0) return results[0] || null;
  const med = (pick) => median(done.map(pick));
  const first = done[0];
  return {
    loadMs: med((r) => r.loadMs),
    calculateAllMs: med((r) => r.calculateAllMs),
    fullChecksum: first.fullChecksum,
    edits: first.edits.map((edit, i) => ({ ms: med((r) => r.edits[i].ms), checksum: edit.checksum })),
    rereadMs: med((r) => r.rereadMs),
    runs: done.length,
  };
}

function speedWorkbookReport() {
  const runs = [];
  const officeRuns = [];
  const officeJob = {
    sheets: speedWorkbook.buildSheets(),
    formulaRanges: [
      ['Main', `D1:I${speedWorkbook.MAIN_ROWS}`],
      ['Rates', `B1:B${speedWorkbook.TABLE_ROWS}`],
      ['Rates', 'D2:D5'],
    ],
    edits: speedWorkbook.EDITS,
  };
  for (let i = 0; i < RUNS; i++) {
    runs.push(speedWorkbookRun());
    if (i < LIBREOFFICE_RUNS && !(officeRuns[0] && officeRuns[0].skipped)) officeRuns.push(runLibreOffice(officeJob));
  }
  const med = (pick) => median(runs.map(pick));
  const lo = libreOfficeMedians(officeRuns);
  const last = runs[runs.length - 1];
  const agree = (a, b) => Math.abs(a - b) <= 1e-6 * Math.max(1, Math.abs(a));
  const check = (ours, peer, office) => {
    const notes = [];
    if (!agree(ours, peer)) notes.push(`HyperFormula's result ${peer} differs from ours ${ours}`);
    if (office !== undefined && !agree(ours, office)) notes.push(`LibreOffice's result ${office} differs from ours ${ours}`);
    return notes.length ? `  (${notes.join('; ')})` : '';
  };
  const row = (label, ours, peer, office, note) => {
    const officePart = office === undefined ? '' : `  LibreOffice ${office.toFixed(1)}  ours/LibreOffice ${(ours / office).toFixed(2)}`;
    console.log(`${label}: ours ${ours.toFixed(1)}  HyperFormula ${peer.toFixed(1)}  ours/HyperFormula ${(ours / peer).toFixed(2)}${officePart}${note}`);
  };
  const officeOk = lo && !lo.skipped;
  console.log(`\ncalculation-speed workbook (${speedWorkbook.MAIN_ROWS} + ${speedWorkbook.TABLE_ROWS} rows, ${speedWorkbook.formulaCells(speedWorkbook.buildSheets()).length} formulas), median of ${RUNS} runs (ms); LibreOffice single-threaded, median of ${officeOk ? lo.runs : 0} runs alternated with ours`);
  if (!officeOk) console.log(`  LibreOffice: no figures (${lo ? lo.skipped : 'not run'})`);
  row(
    'build and full calculation',
    med((r) => r.ours.full.ms),
    med((r) => r.peer.full.ms),
    officeOk ? lo.loadMs + lo.calculateAllMs : undefined,
    check(last.ours.full.result, last.peer.full.result, officeOk ? lo.fullChecksum : undefined)
  );
  const calculation = med((r) => r.ours.calculation.ms);
  const officeCalculation = officeOk ? `  LibreOffice calculateAll ${lo.calculateAllMs.toFixed(1)}  ours/LibreOffice ${(calculation / lo.calculateAllMs).toFixed(2)}` : '';
  const settled = typeof global.gc === 'function' ? `, heap settled in between ${med((r) => r.ours.settle.ms).toFixed(1)}` : '';
  console.log(`  full calculation alone, after the build: ours ${calculation.toFixed(1)} (build ${med((r) => r.ours.build.ms).toFixed(1)}${settled})${officeCalculation}`);
  if (officeOk) console.log(`  LibreOffice: load ${lo.loadMs.toFixed(1)}, calculateAll ${lo.calculateAllMs.toFixed(1)}`);
  speedWorkbook.EDITS.forEach((edit, i) => {
    row(
      `edit of ${edit.label}, then every formula value`,
      med((r) => r.ours.edits[i].ms),
      med((r) => r.peer.edits[i].ms),
      officeOk ? lo.edits[i].ms : undefined,
      check(last.ours.edits[i].result, last.peer.edits[i].result, officeOk ? lo.edits[i].checksum : undefined)
    );
  });
  row('every formula value again, nothing changed', med((r) => r.ours.reread.ms), med((r) => r.peer.reread.ms), officeOk ? lo.rereadMs : undefined, check(last.ours.reread.result, last.peer.reread.result));
  if (typeof global.gc === 'function') {
    const ours = med((r) => r.ours.heap) / 1048576;
    const peer = med((r) => r.peer.heap) / 1048576;
    console.log(`heap held after the full calculation (MB): ours ${ours.toFixed(1)}  HyperFormula ${peer.toFixed(1)}  ours/HyperFormula ${(ours / peer).toFixed(2)}`);
  } else {
    console.log('heap: run with node --expose-gc for the heap figures');
  }
}

speedWorkbookReport();
console.log(loadNote());
