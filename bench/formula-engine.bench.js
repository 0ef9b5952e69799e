'use strict';
// Evaluations per second of a mix of typical formulas, ours beside
// hot-formula-parser (bench-only peer) over the same cells. Run:
//   (cd bench && npm install) && node bench/formula-engine.bench.js
const engine = require('../engine/formula-engine.js');
const { Parser: PeerParser } = require('hot-formula-parser');

const ROWS = 100;
const cells = new Map();
for (let r = 0; r < ROWS; r++) {
  cells.set(r + ',0', r + 1);
  cells.set(r + ',1', (r % 7) * 1.5);
}
const cellValue = (row, col) => (cells.has(row + ',' + col) ? cells.get(row + ',' + col) : null);

const FORMULAS = [
  '=1+2*3-4/5',
  '=A1*B2+A3',
  '=SUM(A1:A100)',
  '=SUM(A1:B50)*2',
  '=IF(A5>3,IF(B5>2,"big","mid"),"small")',
  '=(A1+A2+A3)/3',
];
const LAMBDA_FORMULA = '=LET(f,LAMBDA(x,x*2+1),f(A7))';

const context = {
  getCellValue: cellValue,
  getRangeValues(start, end) {
    const out = [];
    for (let r = Math.min(start.row, end.row); r <= Math.max(start.row, end.row); r++) {
      for (let c = Math.min(start.col, end.col); c <= Math.max(start.col, end.col); c++) {
        const v = cellValue(r, c);
        if (v !== null) out.push(v);
      }
    }
    return out;
  },
};

const peer = new PeerParser();
peer.on('callCellValue', (coord, done) => done(cellValue(coord.row.index, coord.column.index)));
peer.on('callRangeValue', (start, end, done) => {
  const rows = [];
  for (let r = start.row.index; r <= end.row.index; r++) {
    const row = [];
    for (let c = start.column.index; c <= end.column.index; c++) row.push(cellValue(r, c));
    rows.push(row);
  }
  done(rows);
});

function rate(label, formulas, evaluate) {
  for (let i = 0; i < 2000; i++) evaluate(formulas[i % formulas.length]);
  let count = 0;
  const started = process.hrtime.bigint();
  let elapsed = 0;
  while (elapsed < 1e9) {
    for (let i = 0; i < 1000; i++) evaluate(formulas[(count + i) % formulas.length]);
    count += 1000;
    elapsed = Number(process.hrtime.bigint() - started);
  }
  const perSecond = count / (elapsed / 1e9);
  console.log(`${label.padEnd(34)} ${Math.round(perSecond).toString().padStart(10)} evaluations/s`);
  return perSecond;
}

// Check both give the same answers before timing them.
for (const formula of FORMULAS) {
  const ours = engine.evaluateFormula(formula, context);
  const theirs = peer.parse(formula.slice(1)).result;
  if (ours !== theirs) console.log(`differs: ${formula} ours ${ours} peer ${theirs}`);
}

const ours = rate('Vemra formula engine (mix)', FORMULAS, (f) => engine.evaluateFormula(f, context));
const theirs = rate('hot-formula-parser (mix)', FORMULAS, (f) => peer.parse(f.slice(1)));
console.log(`ratio ours/peer: ${(ours / theirs).toFixed(2)}`);
rate('Vemra formula engine (LET+LAMBDA)', [LAMBDA_FORMULA], (f) => engine.evaluateFormula(f, context));
