'use strict';
// Start-up of the real window: from process start to the first painted grid,
// split into the host's share (until the page starts loading), the page's
// scripts (until DOMContentLoaded) and the editor's start-up (until the grid is
// painted and focused). Runs the end-to-end driver, which is the program with
// test services, under one Xvfb server for all runs, alternating with a bare
// GTK window whose web view loads an empty page from a custom scheme: the floor
// for the host's share.
//
// usage: node bench/startup.bench.js [runs] [build folder] [--marks] [--padded]   (after `make build`)
//   build folder  another checkout's build to start instead of this one's (the bare window stays this build's)
//   --marks   also where the page's time goes: when each bundle begins to run, the DOMContentLoaded handlers
//   --padded  also a build whose page carries about twice today's scripts
// Pin it to two cores with `taskset -c 0,1 node bench/startup.bench.js`.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { withRealWindow, driverIn } = require('./real-window');
const { buildPaddedDriver } = require('./startup/padded-build');

const repoRoot = path.resolve(__dirname, '..');
const scenario = path.join(__dirname, 'startup', 'first-paint-scenario.js');
const bundleMarks = path.join(__dirname, 'startup', 'bundle-marks.js');
const minimalWindow = path.join(repoRoot, 'build', 'bench', 'vemra_minimal_webview');
const args = process.argv.slice(2);
const runs = Number(args.find((arg) => /^\d+$/.test(arg))) || 7;
const padded = args.includes('--padded');
const marks = args.includes('--marks');
const BUNDLES = ['ui-runtime', 'engines', 'suite-services', 'editor'];
const buildFolder = args.find((arg) => !/^\d+$/.test(arg) && !arg.startsWith('--'));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// With --marks, the page's share split where each bundle begins to run: the
// first step is the page's markup, style sheets and the first bundle's transfer
// and parsing; each later one runs a bundle (and waits for the next one's parsing).
function pageSteps(timing) {
  const starts = timing.bundleStarts || {};
  if (!BUNDLES.every((bundle) => Number.isFinite(starts[bundle]))) return {};
  const edges = [timing.responseEnd, ...BUNDLES.map((bundle) => starts[bundle]), timing.domContentLoadedStart];
  const steps = {};
  ['page received to ui-runtime running', ...BUNDLES.map((bundle) => `${bundle} running`)].forEach((name, index) => {
    steps[name] = edges[index + 1] - edges[index];
  });
  steps['DOMContentLoaded handlers'] = timing.domContentLoaded - timing.domContentLoadedStart;
  return steps;
}

function editorRun(runScenario) {
  const started = Date.now();
  const timing = runScenario(scenario, 'vemra-startup', marks ? ['--early-page-script', bundleMarks] : []);
  return {
    total: timing.navigationStart + timing.painted - started,
    host: timing.navigationStart - started,
    scripts: timing.domContentLoaded,
    startup: timing.painted - timing.domContentLoaded,
    steps: pageSteps(timing),
  };
}

function minimalRun(runProgram) {
  const started = Date.now();
  const timing = runProgram(minimalWindow, [], 'vemra-minimal');
  return { host: timing.navigationStart - started, firstFrame: timing.navigationStart + timing.painted - started };
}

function pageScriptBytes() {
  const folder = path.join(path.resolve(repoRoot, buildFolder || 'build'), 'page-bundles', 'editor', 'assets', 'js', 'bundles');
  if (!fs.existsSync(folder)) return NaN;
  return fs.readdirSync(folder).reduce((sum, name) => sum + fs.statSync(path.join(folder, name)).size, 0);
}

// Alternates the editor with the bare window, so load changes hit both alike.
async function measure(driver) {
  return withRealWindow((runScenario, home, runProgram) => {
    editorRun(runScenario); // warms the file cache and creates the web view's data folders
    minimalRun(runProgram);
    const editor = [];
    const minimal = [];
    for (let i = 0; i < runs; i++) {
      editor.push(editorRun(runScenario));
      minimal.push(minimalRun(runProgram));
    }
    const pick = (samples, key) => Math.round(median(samples.map((sample) => sample[key])));
    return {
      total: pick(editor, 'total'),
      host: pick(editor, 'host'),
      scripts: pick(editor, 'scripts'),
      startup: pick(editor, 'startup'),
      minimalHost: pick(minimal, 'host'),
      minimalFirstFrame: pick(minimal, 'firstFrame'),
      steps: Object.fromEntries(Object.keys(editor[0].steps).map((name) => [name, Math.round(median(editor.map((sample) => sample.steps[name])))])),
    };
  }, driver);
}

function report(title, result) {
  console.log(title);
  console.log(`  process start to painted grid   ${result.total}   (goal: under 1000)`);
  console.log(`  host until the page loads       ${result.host}   (bare window: ${result.minimalHost}, ratio ${(result.host / result.minimalHost).toFixed(2)}, goal: at most 1.5)`);
  console.log(`  page scripts (DOMContentLoaded) ${result.scripts}`);
  console.log(`  editor start-up to first paint  ${result.startup}`);
  console.log(`  bare window to its first frame  ${result.minimalFirstFrame}`);
  for (const [name, ms] of Object.entries(result.steps)) console.log(`    ${name.padEnd(36)} ${ms}`);
}

async function main() {
  if (!fs.existsSync(minimalWindow)) throw new Error('build the program first: make build');
  const cores = os.availableParallelism();
  console.log(`cores available: ${cores}; load average before: ${os.loadavg().map((value) => value.toFixed(2)).join(' ')}`);
  const bytes = pageScriptBytes();
  const size = Number.isFinite(bytes) ? `, page scripts ${Math.round(bytes / 1024)} KiB` : '';
  report(`start-up of the real window${buildFolder ? ' built in ' + buildFolder : ''}, median of ${runs} runs (ms)${size}`, await measure(driverIn(buildFolder)));
  if (padded) {
    const { driver, paddingBytes } = buildPaddedDriver();
    report(`the same with the page padded by ${Math.round(paddingBytes / 1024)} KiB of scripts`, await measure(driver));
  }
  console.log(`load average after: ${os.loadavg().map((value) => value.toFixed(2)).join(' ')}`);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
