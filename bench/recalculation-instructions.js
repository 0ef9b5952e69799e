'use strict';
// Instructions, not time: the calculation-speed workbook's full calculation
// and rate edit counted under valgrind for this checkout and another one
// (a git worktree of the commit to compare with), so that a change of a few
// percent shows through the noise of a shared machine. V8 runs on one
// thread with predictable collections, seeded hashes and a full collection
// before each counted part, which makes a count repeat to within a few
// millionths. Needs valgrind (apt-get install valgrind); runs a few minutes.
//   node bench/recalculation-instructions.js <other checkout> [rows]
// Prints, per checkout: the third workbook (its build and full calculation,
// the code already warm from two before), the mean of the first four rate
// edits, and of the eight after them.
const path = require('node:path');
const { execFile } = require('node:child_process');

const V8_FLAGS = ['--expose-gc', '--single-threaded', '--predictable', '--hash-seed=42', '--random-seed=42'];

// The counted program: `books` fresh workbooks fully calculated, then `edits` rate edits on the last.
function workload(root, rows, books, edits) {
  const { CalculationEngine } = require(path.join(root, 'engine/calculation-engine.js'));
  const { WorkbookModel } = require(path.join(root, 'engine/workbook-model.js'));
  const speed = require(path.join(root, 'bench/calculation-speed-workbook.js'));
  const all = speed.buildSheets();
  const sheets = { Main: all.Main.slice(0, rows), Rates: all.Rates };
  const cells = speed.formulaCells(sheets);
  const toCells = (table) => {
    const out = [];
    table.forEach((row, r) => row.forEach((v, c) => v !== null && v !== undefined && out.push([r, c, typeof v === 'string' && v[0] === '=' ? { f: v } : { v }])));
    return out;
  };
  let sum = 0;
  for (let book = 0; book < books; book++) {
    global.gc();
    const model = new WorkbookModel({ sheets: Object.entries(sheets).map(([name, table]) => ({ id: 'sheet-' + name, name, cells: toCells(table) })) });
    const engine = new CalculationEngine(model);
    const byName = { Main: model.sheets[0], Rates: model.sheets[1] };
    const read = () => {
      let total = 0;
      for (let i = 0; i < cells.length; i++) {
        const value = engine.evaluateCell(byName[cells[i][0]], cells[i][1], cells[i][2]);
        total += typeof value === 'number' ? value : 0;
      }
      return total;
    };
    sum += read();
    if (book < books - 1) continue;
    global.gc();
    const rate = speed.EDITS[2];
    for (let k = 0; k < edits; k++) {
      model.setRaw(byName[rate.sheet], rate.row, rate.col, k % 2 ? 1.5 : 2.25);
      engine.invalidateCell(byName[rate.sheet], rate.row, rate.col, { formulaChanged: true });
      sum += read();
    }
  }
  return sum;
}

function count(root, rows, books, edits) {
  const args = ['--tool=cachegrind', '--cache-sim=no', '--cachegrind-out-file=/dev/null', '--smc-check=all-non-file', process.execPath, ...V8_FLAGS, __filename, '--workload', root, rows, books, edits].map(String);
  return new Promise((resolve, reject) => {
    execFile('valgrind', args, { maxBuffer: 1 << 24 }, (error, stdout, stderr) => {
      const found = /I\s+refs:\s+([\d,]+)/.exec(stderr);
      if (error || !found) reject(new Error(`valgrind failed for ${root}: ${error ? error.message : stderr.slice(-500)}`));
      else resolve(Number(found[1].replace(/,/g, '')));
    });
  });
}

async function compare(roots, rows) {
  const millions = (n) => Math.round(n / 1e6);
  for (const root of roots) {
    const [two, three, four, twelve] = await Promise.all([[2, 0], [3, 0], [2, 4], [2, 12]].map(([books, edits]) => count(root, rows, books, edits)));
    console.log(`${root}: third workbook built and calculated ${millions(three - two)} M; first rate edits ${millions((four - two) / 4)} M each; later ones ${millions((twelve - four) / 8)} M each`);
  }
}

if (process.argv[2] === '--workload') {
  const [root, rows, books, edits] = process.argv.slice(3);
  console.log(workload(root, Number(rows), Number(books), Number(edits)));
} else if (!process.argv[2]) {
  console.error('usage: node bench/recalculation-instructions.js <other checkout> [rows]');
  process.exitCode = 2;
} else {
  const rows = Number(process.argv[3]) || 10000;
  console.log(`calculation-speed workbook, first ${rows} rows; instructions counted by valgrind`);
  compare([path.resolve(process.argv[2]), path.resolve(__dirname, '..')], rows).catch((error) => {
    console.error(error.message);
    process.exitCode = 1;
  });
}
