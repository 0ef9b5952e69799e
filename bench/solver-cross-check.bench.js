'use strict';
// Solver results against LibreOffice Calc's solvers: three small linear models
// (its linear solver) and two nonlinear ones (its swarm solver), each solved by
// our Solver run in Node over the composed editor, the way the dialog starts
// it. Reports both optima per model and fails when they differ.
//
// usage: node bench/solver-cross-check.bench.js
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { createEditorApp } = require('../tests/js/helpers/editor-app.js');

const MODELS = [
  {
    label: 'max 3x + 2y, x + y <= 4, x <= 3',
    cells: { A1: 0, B1: 0, C1: '=3*A1+2*B1', D1: '=A1+B1' },
    objective: 'C1', variables: ['A1', 'B1'], mode: 'max', linear: true, nonNegative: true,
    constraints: [{ left: 'D1', relation: '<=', right: 4 }, { left: 'A1', relation: '<=', right: 3 }],
  },
  {
    label: 'min 2x + 3y, x + y >= 10, x >= 2, y >= 3',
    cells: { A1: 0, B1: 0, C1: '=2*A1+3*B1', D1: '=A1+B1' },
    objective: 'C1', variables: ['A1', 'B1'], mode: 'min', linear: true, nonNegative: true,
    constraints: [{ left: 'D1', relation: '>=', right: 10 }, { left: 'A1', relation: '>=', right: 2 }, { left: 'B1', relation: '>=', right: 3 }],
  },
  {
    label: 'max 5x + 4y + 3z under three resource rows',
    cells: { A1: 0, B1: 0, C1: 0, D1: '=5*A1+4*B1+3*C1', E1: '=2*A1+3*B1+C1', F1: '=4*A1+B1+2*C1', G1: '=3*A1+4*B1+2*C1' },
    objective: 'D1', variables: ['A1', 'B1', 'C1'], mode: 'max', linear: true, nonNegative: true,
    constraints: [{ left: 'E1', relation: '<=', right: 5 }, { left: 'F1', relation: '<=', right: 11 }, { left: 'G1', relation: '<=', right: 8 }],
  },
  {
    label: 'min (x - 3)^2 + (y + 1)^2 + 2, free variables',
    cells: { A1: 0, B1: 0, C1: '=(A1-3)^2+(B1+1)^2+2' },
    objective: 'C1', variables: ['A1', 'B1'], mode: 'min', linear: false, nonNegative: false, constraints: [],
  },
  {
    // The swarm solver needs every variable bounded.
    label: 'max x * y, x + y <= 10, x <= 10, y <= 10',
    cells: { A1: 1, B1: 1, C1: '=A1*B1', D1: '=A1+B1' },
    objective: 'C1', variables: ['A1', 'B1'], mode: 'max', linear: false, nonNegative: true,
    constraints: [{ left: 'D1', relation: '<=', right: 10 }, { left: 'A1', relation: '<=', right: 10 }, { left: 'B1', relation: '<=', right: 10 }],
  },
];

async function ours(model) {
  const { app } = createEditorApp();
  const workbook = app.state.workbook;
  const sheet = workbook.activeSheet();
  const at = (address) => app.engines.formula.parseCellRef(address);
  for (const [address, raw] of Object.entries(model.cells)) workbook.setRaw(sheet, at(address).row, at(address).col, raw);
  const outcome = await app.runSolverFor({
    objective: model.objective,
    variables: `${model.variables[0]}:${model.variables.at(-1)}`,
    mode: model.mode, target: '0', method: model.linear ? 'simplex' : 'nonlinear', nonNegative: model.nonNegative,
    answer: false, sensitivity: false, sensitivityOption: false,
    constraints: model.constraints.map((entry) => ({ left: entry.left, relation: entry.relation, right: String(entry.right) })),
  });
  const current = app.state.workbook;
  const ref = at(model.objective);
  return { success: outcome.tone === 'success', objective: app.state.calcEngine.evaluateCell(current.activeSheet(), ref.row, ref.col), text: outcome.text };
}

function theirs() {
  const file = path.join(os.tmpdir(), `vemra-solver-models-${process.pid}.json`);
  fs.writeFileSync(file, JSON.stringify(MODELS));
  const run = spawnSync('/usr/bin/python3', [path.join(__dirname, 'libreoffice-solver-peer.py'), file], { encoding: 'utf8', timeout: 600000 });
  fs.rmSync(file, { force: true });
  if (run.status !== 0) return { reason: (run.stderr || run.error || 'LibreOffice did not run').toString().trim().split('\n').at(-1) };
  return { results: JSON.parse(run.stdout) };
}

async function main() {
  const peer = theirs();
  if (!peer.results) console.log(`LibreOffice peer unavailable: ${peer.reason}`);
  let failed = false;
  console.log('Solver optimum, ours against LibreOffice Calc');
  for (const [index, model] of MODELS.entries()) {
    const mine = await ours(model);
    const other = peer.results ? peer.results[index] : null;
    const close = other && other.success && Math.abs(mine.objective - other.objective) <= 1e-3 * Math.max(1, Math.abs(other.objective));
    if (!mine.success || (other && !close)) failed = true;
    const theirsText = other ? `${other.success ? other.objective.toFixed(6) : 'no solution'}` : 'n/a';
    console.log(`  ${model.label}: ours ${mine.success ? mine.objective.toFixed(6) : mine.text}   LibreOffice ${theirsText}   ${close ? 'same' : 'DIFFERENT'}`);
  }
  if (failed) process.exitCode = 1;
}

main();
