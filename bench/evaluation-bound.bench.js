'use strict';
// The bound on one evaluation's work, in our calculation engine: how long a
// LAMBDA that calls itself twice per call without a base case runs before its
// cell gives #NUM! (through its name, and written in a LET), and how long 21
// and 60 names that each use the next name twice take, beside the floor: the
// cheapest LAMBDA calls there are (a REDUCE that hands its accumulator on) and
// how long the same number of steps of them takes. No other engine has
// LAMBDA over defined names, so the floor is the peer.
//   node --expose-gc bench/evaluation-bound.bench.js [runs]
const { CalculationEngine } = require('../engine/calculation-engine.js');
const { WorkbookModel } = require('../engine/workbook-model.js');
const os = require('node:os');

const RUNS = Math.max(1, Number(process.argv[2]) || 3);
// The cheapest calls: 200,000 LAMBDA calls, one step each.
const FLOOR = { formula: '=REDUCE(0,SEQUENCE(200000),LAMBDA(a,x,a))', steps: 200000 };

function evaluate(formula, names = []) {
  const model = new WorkbookModel({ sheets: [{ id: 'sheet-bound', name: 'Sheet1', cells: [[0, 0, { v: 1 }], [0, 1, { f: formula }]] }] });
  const sheet = model.sheets[0];
  for (const [name, text] of names) model.namedRanges.push({ id: 'name-' + name, name, scope: 'workbook', sheetId: sheet.id, formula: text });
  const engine = new CalculationEngine(model);
  if (global.gc) global.gc();
  const start = process.hrtime.bigint();
  const value = engine.evaluateCell(sheet, 0, 1);
  return { ms: Number(process.hrtime.bigint() - start) / 1e6, value };
}

function doubling(levels) {
  const names = [];
  for (let i = 0; i < levels; i++) names.push(['Twice' + i, `=(Twice${i + 1}+Twice${i + 1})`]);
  names.push(['Twice' + levels, '=Sheet1!$A$1']);
  return names;
}

const cases = [
  ['=Bomb(1), Bomb = LAMBDA(n,Bomb(n)+Bomb(n))', '=Bomb(1)', [['Bomb', '=LAMBDA(n,Bomb(n)+Bomb(n))']]],
  ['the same written in a LET', '=LET(f,LAMBDA(g,n,g(g,n)+g(g,n)),f(f,1))', []],
  ['21 names, each using the next twice', '=Twice0', doubling(20)],
  ['60 names, each using the next twice', '=Twice0', doubling(59)],
  ['floor: 200,000 of the cheapest LAMBDA calls', FLOOR.formula, []],
];

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const samples = cases.map(() => []);
const values = cases.map(() => new Set());
for (let run = 0; run < RUNS; run++) {
  cases.forEach(([, formula, names], i) => {
    const { ms, value } = evaluate(formula, names);
    samples[i].push(ms);
    values[i].add(String(value));
  });
}

console.log(`one evaluation's bound, median of ${RUNS} runs; load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
cases.forEach(([label], i) => console.log(`${label}: ${median(samples[i]).toFixed(0)} ms, ${[...values[i]].join(' | ')}`));
const floorMs = median(samples[cases.length - 1]);
const stepsPerSecond = (FLOOR.steps / floorMs) * 1000;
const limit = require('../engine/formula-engine.js').STEP_LIMIT;
const limitMs = (limit / stepsPerSecond) * 1000;
console.log(`the cheapest calls: ${Math.round(stepsPerSecond).toLocaleString('en')} steps a second; the limit of ${limit.toLocaleString('en')} steps is ${limitMs.toFixed(0)} ms of them`);
console.log(`to #NUM!, over the limit's worth of the cheapest calls: name ${(median(samples[0]) / limitMs).toFixed(2)}, LET ${(median(samples[1]) / limitMs).toFixed(2)}`);
