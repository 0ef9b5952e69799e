'use strict';
// Start-up of the real window: from process start to the first painted grid,
// split into the host's share (until the page starts loading), the page's
// scripts (until DOMContentLoaded) and the editor's start-up (until the grid is
// painted and focused). Runs the end-to-end driver, which is the program with
// test services, under one Xvfb server for all runs.
//
// usage: node bench/startup.bench.js [runs]   (after `make build`)
const path = require('node:path');
const { withRealWindow } = require('./real-window');

const scenario = path.join(__dirname, 'startup', 'first-paint-scenario.js');
const runs = Number(process.argv[2]) || 7;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function runOnce(runScenario) {
  const started = Date.now();
  const timing = runScenario(scenario, 'vemra-startup');
  return {
    total: timing.navigationStart + timing.painted - started,
    host: timing.navigationStart - started,
    scripts: timing.domContentLoaded,
    startup: timing.painted - timing.domContentLoaded,
  };
}

async function main() {
  await withRealWindow((runScenario) => {
    runOnce(runScenario); // warms the file cache and creates the web view's data folders
    const samples = [];
    for (let i = 0; i < runs; i++) samples.push(runOnce(runScenario));
    const pick = (key) => Math.round(median(samples.map((sample) => sample[key])));
    console.log(`start-up of the real window, median of ${runs} runs (ms)`);
    console.log(`  process start to painted grid   ${pick('total')}   (goal: under 1000)`);
    console.log(`  host until the page loads       ${pick('host')}`);
    console.log(`  page scripts (DOMContentLoaded) ${pick('scripts')}`);
    console.log(`  editor start-up to first paint  ${pick('startup')}`);
  });
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
