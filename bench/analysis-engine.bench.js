'use strict';
// Goal seek and solver engine:
//  1. evaluations per second of a 32-variable nonlinear solve whose objective is
//     recalculated through the calculation engine over 1,000 formulas, beside the
//     same trial points recalculated alone (the floor: what the cells cost);
//  2. a 50-variable, 40-constraint LP solved by our simplex (through the linear
//     relaxation) and by javascript-lp-solver (bench-only peer, never shipped);
//  3. a 32-variable, 40-constraint LP through our whole linear method (sampling the
//     model from callbacks, solving, verifying; then also the sensitivity report,
//     which solves the relaxation again per variable at a bound and twice per
//     constraint) beside the peer.
//   (cd bench && npm install) && node bench/analysis-engine.bench.js [runs]
const Analysis = require('../engine/analysis-engine.js');
const { CalculationEngine } = require('../engine/calculation-engine.js');
const { WorkbookModel } = require('../engine/workbook-model.js');
const peer = require('javascript-lp-solver');

const RUNS = Math.max(1, Number(process.argv[2]) || 5);
const parts = globalThis.VemraAnalysisEngineParts;

function median(list) {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function time(fn) {
  const start = process.hrtime.bigint();
  const result = fn();
  return { ms: Number(process.hrtime.bigint() - start) / 1e6, result };
}

// A small deterministic generator, so every run solves the same problems.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 4294967296;
  };
}

// ---- 1. Nonlinear solve over a recalculating workbook ----

const VARIABLES = 32;
const FILLERS = 935;

// Inputs in A1:A32; C: squared distances, D: couplings of neighbours, E: 935
// weighted terms, F1: their sum (1,000 formulas).
function solverWorkbook() {
  const cells = [];
  for (let i = 0; i < VARIABLES; i++) {
    const n = i + 1;
    const next = (i + 1) % VARIABLES + 1;
    cells.push([i, 0, { v: 0 }]);
    cells.push([i, 2, { f: `=(A${n}-${(i % 7) + 1})^2` }]);
    cells.push([i, 3, { f: `=A${n}*A${next}*0.01` }]);
  }
  for (let r = 0; r < FILLERS; r++) {
    const k = (r % VARIABLES) + 1;
    cells.push([r, 4, { f: `=C${k}*${1 + (r % 5) / 10}+D${k}` }]);
  }
  cells.push([0, 5, { f: `=SUM(E1:E${FILLERS})` }]);
  const model = new WorkbookModel({ sheets: [{ id: 'sheet-model', name: 'Model', cells }] });
  const engine = new CalculationEngine(model);
  const sheet = model.sheets[0];
  const current = new Array(VARIABLES).fill(0);
  // Writes only the inputs that changed, as a trial copy would, and reads the objective.
  const evaluate = (values) => {
    for (let i = 0; i < VARIABLES; i++) {
      if (values[i] === current[i]) continue;
      current[i] = values[i];
      model.setCellObject(sheet, i, 0, { v: values[i] });
      engine.invalidateCell(sheet, i, 0, { formulaChanged: false });
    }
    return engine.evaluateCell(sheet, 0, 5);
  };
  return { evaluate };
}

function nonlinearRun(budget) {
  const book = solverWorkbook();
  book.evaluate(new Array(VARIABLES).fill(0));
  const trials = [];
  const recorded = (values) => {
    trials.push(values.slice());
    return book.evaluate(values);
  };
  const solved = time(() =>
    Analysis.solveNonlinear({ initial: new Array(VARIABLES).fill(0), maxEvaluations: budget, evaluateObjective: recorded })
  );
  // The floor: the very same trial points recalculated without the search.
  const bare = solverWorkbook();
  bare.evaluate(new Array(VARIABLES).fill(0));
  const floor = time(() => trials.forEach(bare.evaluate));
  return { solved, floor };
}

// ---- 2 and 3. Linear programmes ----

// Maximise c · x, x >= 0, under `rows` of positive coefficients: the first
// three quarters "<=" with roomy limits, the rest ">=" with small ones (which
// need phase 1). Feasible and bounded.
function linearProgramme(count, rowCount, seed) {
  const next = random(seed);
  const objective = Array.from({ length: count }, () => Math.round(1 + next() * 19));
  const rows = [];
  for (let r = 0; r < rowCount; r++) {
    const coefficients = Array.from({ length: count }, () => (next() < 0.3 ? 0 : Math.round(1 + next() * 9)));
    const atMost = r < Math.floor((rowCount * 3) / 4);
    const rhs = atMost ? Math.round(200 + next() * 800) : Math.round(5 + next() * 20);
    rows.push({ coefficients, relation: atMost ? '<=' : '>=', rhs });
  }
  return { objective, rows };
}

function peerModel({ objective, rows }) {
  const variables = {};
  objective.forEach((value, i) => {
    const variable = { profit: value };
    rows.forEach((row, r) => {
      if (row.coefficients[i] !== 0) variable['r' + r] = row.coefficients[i];
    });
    variables['x' + i] = variable;
  });
  const constraints = {};
  rows.forEach((row, r) => (constraints['r' + r] = row.relation === '<=' ? { max: row.rhs } : { min: row.rhs }));
  return { optimize: 'profit', opType: 'max', constraints, variables };
}

// The peer's model is built afresh for every solve, as ours builds its tableau.
function peerSolve(programme) {
  const solved = peer.Solve(peerModel(programme));
  return { feasible: solved.feasible, objective: solved.result };
}

// Our simplex through the relaxation, over the programme written as a linear model.
function ourRelaxation(programme) {
  const model = {
    objective: { constant: 0, coefficients: programme.objective },
    constraints: programme.rows.map(({ relation, rhs, coefficients }) => ({ relation, constant: -rhs, coefficients })),
  };
  const bounds = programme.objective.map(() => ({ lower: 0, upper: null }));
  const problem = { bounds, mode: 'max', target: 0, tolerance: 1e-7, maxIterations: 50000 };
  return () => {
    const solved = parts.relaxation.solveRelaxation(model, problem);
    return { feasible: solved.status === 'optimal', objective: solved.objective, pivots: solved.iterations };
  };
}

// The whole linear method, the programme handed over as callbacks.
function ourLinearMethod(programme, sensitivity) {
  const dot = (coefficients, values) => coefficients.reduce((sum, value, i) => sum + value * values[i], 0);
  const options = {
    method: 'simplex',
    mode: 'max',
    nonNegative: true,
    sensitivity,
    initial: programme.objective.map(() => 0),
    constraints: programme.rows.map((row) => ({ relation: row.relation, rhs: row.rhs })),
    evaluateObjective: (values) => dot(programme.objective, values),
    evaluateConstraints: (values) => programme.rows.map((row) => dot(row.coefficients, values)),
  };
  return () => {
    const solved = Analysis.solve(options);
    return { feasible: solved.success, objective: solved.objective, pivots: solved.iterations };
  };
}

// Median time per solve (each run repeats until it has taken a while).
function timeSolve(solveOnce) {
  const warmUntil = Date.now() + 300; // both sides get compiled before they are timed
  while (Date.now() < warmUntil) solveOnce();
  let repeats = 1;
  while (time(() => { for (let i = 0; i < repeats; i++) solveOnce(); }).ms < 50) repeats *= 2;
  const times = [];
  let last = null;
  for (let run = 0; run < RUNS; run++) {
    const measured = time(() => {
      for (let i = 0; i < repeats; i++) last = solveOnce();
    });
    times.push(measured.ms / repeats);
  }
  return { ms: median(times), result: last };
}

function compareLP(label, programme, ourSolve) {
  const ours = timeSolve(ourSolve);
  const theirs = timeSolve(() => peerSolve(programme));
  const difference = Math.abs(ours.result.objective - theirs.result.objective);
  const agree = ours.result.feasible && theirs.result.feasible && difference <= 1e-6 * Math.max(1, Math.abs(theirs.result.objective));
  console.log(
    `${label}: ours ${ours.ms.toFixed(3)} ms (${ours.result.pivots} pivots), javascript-lp-solver ${theirs.ms.toFixed(3)} ms, ` +
      `ratio ours/peer ${(ours.ms / theirs.ms).toFixed(2)}; objective ${ours.result.objective.toFixed(4)}` +
      (agree ? ' (agrees)' : ` DISAGREES with the peer's ${theirs.result.objective}`)
  );
}

function main() {
  const budget = 10000;
  nonlinearRun(1000); // warm-up: compiles the engines' hot paths before anything is timed
  const runs = [];
  for (let run = 0; run < RUNS; run++) runs.push(nonlinearRun(budget));
  const solvedMs = median(runs.map((run) => run.solved.ms));
  const floorMs = median(runs.map((run) => run.floor.ms));
  const last = runs[runs.length - 1].solved.result;
  console.log(
    `nonlinear, 32 variables over 1,000 formulas: ${Math.round((budget / solvedMs) * 1000)} evaluations/s ` +
      `(${budget} evaluations in ${solvedMs.toFixed(0)} ms, ${last.iterations} rounds, objective ${last.objective.toFixed(3)}); ` +
      `bare recalculation ${Math.round((budget / floorMs) * 1000)}/s; search overhead ratio ${(solvedMs / floorMs).toFixed(2)}`
  );
  const large = linearProgramme(50, 40, 7);
  compareLP('LP 50 variables x 40 constraints (simplex)', large, ourRelaxation(large));
  const programme = linearProgramme(32, 40, 11);
  compareLP('LP 32 variables x 40 constraints (whole linear method)', programme, ourLinearMethod(programme, false));
  compareLP('LP 32 variables x 40 constraints (with sensitivity report)', programme, ourLinearMethod(programme, true));
}

main();
