'use strict';
// The calculation steps of jsc/calculation-workloads.js in V8 (this Node) and
// in JavaScriptCore (the library the editor's web view runs, through the
// bench-only build/bench/vemra_jsc_runner, fed the engine scripts in the
// page's load order), side by side: each step's median and the ratio
// JavaScriptCore / V8. The two must answer the same checksums.
// Each step runs in a fresh process of each engine, timed once the engine's
// threads are idle after its preparation, as after a file is opened: steps run
// one after another in one process would each pay for collecting the
// workbooks of the steps before it and handing their memory back, and a step
// timed at once for its engine's compilers catching up with the preparation,
// which costs the two engines very differently. --together runs them one
// after another, timed at once, as the earlier figures of
// README-script-engines.md were taken.
//   cmake --build build --target vemra_jsc_runner
//   node bench/script-engines.bench.js [runs] [part of a step's name] [--together]
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const repoRoot = path.join(__dirname, '..');
const RUNNER = path.join(repoRoot, 'build', 'bench', 'vemra_jsc_runner');
const WORKLOADS = path.join(__dirname, 'jsc', 'calculation-workloads.js');
const WORKBOOKS = path.join(__dirname, 'summary-switch-workbook.js');
const TOGETHER = process.argv.includes('--together');
const [runsText, onlyText] = process.argv.slice(2).filter((arg) => arg !== '--together');
const RUNS = Math.max(1, Number(runsText) || 3);
const ONLY = onlyText || '';

// The scripts of the page's engines bundle, in its order, after the two parts
// of the UI runtime the workbook model reads (plain data and chart records).
const PREREQUISITE = /\/(vemra-plain-data\.js|vemra-charts\.js|vemra-charts\/.*)$/;

function engineScripts() {
  const lines = fs.readFileSync(path.join(repoRoot, 'editor', 'page-bundles.txt'), 'utf8').split('\n');
  const scripts = [];
  let inBundle = false;
  for (const line of lines.map((text) => text.trim())) {
    if (line.startsWith('bundle ')) inBundle = line.endsWith('/engines.js');
    else if (line && !line.startsWith('#') && (inBundle || PREREQUISITE.test(line))) scripts.push(path.join(repoRoot, line));
  }
  if (!scripts.length) throw new Error('page-bundles.txt lists no engines bundle');
  return scripts;
}

// One run of the steps whose names hold `only` in JavaScriptCore, in a fresh
// context as a fresh page has.
function jscRun(only) {
  const quiet = TOGETHER ? '' : ', sleep: hostSleep';
  const call = `hostPrint(JSON.stringify(VemraCalculationWorkloads.run({ now: hostNow, cpu: hostCpuNow${quiet} }, ${JSON.stringify(only)})))`;
  const out = execFileSync(RUNNER, [...engineScripts(), WORKBOOKS, WORKLOADS, '-e', call], { encoding: 'utf8', maxBuffer: 1 << 24 });
  return JSON.parse(out.trim().split('\n').pop());
}

// One run in V8, in a fresh process for the same reason.
function v8Run(only) {
  const code = [
    `require(${JSON.stringify(path.join(repoRoot, 'engine', 'workbook-model.js'))});`,
    `require(${JSON.stringify(path.join(repoRoot, 'engine', 'calculation-engine.js'))});`,
    `require(${JSON.stringify(WORKBOOKS)});`,
    `const w = require(${JSON.stringify(WORKLOADS)});`,
    'const cpu = () => { const used = process.cpuUsage(); return (used.user + used.system) / 1000; };',
    'const sleep = (ms) => Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms);',
    `console.log(JSON.stringify(w.run({ now: () => performance.now(), cpu${TOGETHER ? '' : ', sleep'} }, ${JSON.stringify(only)})));`,
  ].join('\n');
  const out = execFileSync(process.execPath, ['-e', code], { encoding: 'utf8', maxBuffer: 1 << 24 });
  return JSON.parse(out.trim().split('\n').pop());
}

const STEP_NAMES = require(WORKLOADS).STEPS;

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

function main() {
  if (!fs.existsSync(RUNNER)) throw new Error(`${RUNNER} is missing: cmake --build build --target vemra_jsc_runner`);
  const load = os.loadavg()[0].toFixed(1);
  const samples = new Map();
  const chosen = STEP_NAMES.filter((name) => name.includes(ONLY));
  const runs = TOGETHER ? [ONLY] : chosen;
  for (let run = 0; run < RUNS; run += 1) {
    for (const [engine, results] of runs.flatMap((only) => [['v8', v8Run(only)], ['jsc', jscRun(only)]])) {
      for (const result of results) {
        if (!samples.has(result.name)) samples.set(result.name, { v8: [], jsc: [], v8Cpu: [], jscCpu: [], checks: new Set() });
        const entry = samples.get(result.name);
        entry[engine].push(result.ms);
        entry[`${engine}Cpu`].push(result.cpuMs);
        entry.checks.add(result.check);
      }
    }
  }
  console.log(`calculation steps (${TOGETHER ? 'one after another in one process, timed at once' : 'each in a fresh process, timed once the engine is idle'}), median of ${RUNS} runs (ms, wall and processor time of all the engine's threads); ratio = JavaScriptCore / V8; load average ${load} at start, ${os.loadavg()[0].toFixed(1)} at end, ${os.availableParallelism()} cores to run on`);
  let differ = false;
  for (const [name, entry] of samples) {
    const v8 = median(entry.v8);
    const jsc = median(entry.jsc);
    const v8Cpu = median(entry.v8Cpu);
    const jscCpu = median(entry.jscCpu);
    const same = entry.checks.size === 1 ? '' : `  (results differ: ${[...entry.checks].join(' vs ')})`;
    differ = differ || entry.checks.size !== 1;
    console.log(`${name}: V8 ${v8.toFixed(1)}  JavaScriptCore ${jsc.toFixed(1)}  ratio ${(jsc / v8).toFixed(2)};  processor V8 ${v8Cpu.toFixed(1)}  JavaScriptCore ${jscCpu.toFixed(1)}  ratio ${(jscCpu / v8Cpu).toFixed(2)}${same}`);
  }
  if (differ) process.exitCode = 1;
}

main();
