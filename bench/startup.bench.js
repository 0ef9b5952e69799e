'use strict';
// Start-up of the real window: from process start to the first painted grid,
// split into the host's share (until the page starts loading), the page's
// scripts (until DOMContentLoaded) and the editor's start-up (until the grid is
// painted and focused). Runs the end-to-end driver, which is the program with
// test services, under one Xvfb server for all runs.
//
// usage: node bench/startup.bench.js [runs]   (after `make build`)
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const repoRoot = path.resolve(__dirname, '..');
const driver = path.join(repoRoot, 'build', 'tests', 'e2e', 'vemra_e2e_driver');
const scenario = path.join(__dirname, 'startup', 'first-paint-scenario.js');
const runs = Number(process.argv[2]) || 7;
const DISPLAY = ':97';

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function runOnce(home) {
  const started = Date.now();
  const result = spawnSync(driver, [scenario], {
    env: { ...process.env, DISPLAY, XDG_CONFIG_HOME: path.join(home, 'config'), XDG_DATA_HOME: path.join(home, 'data'), XDG_CACHE_HOME: path.join(home, 'cache'), NO_AT_BRIDGE: '1' },
    encoding: 'utf8',
    timeout: 60000,
  });
  const line = `${result.stdout || ''}\n${result.stderr || ''}`.split('\n').find((text) => text.includes('vemra-startup '));
  if (!line) throw new Error('no timing from the driver:\n' + result.stdout + result.stderr);
  const timing = JSON.parse(line.slice(line.indexOf('vemra-startup ') + 'vemra-startup '.length).replace(/"\s*$/, ''));
  return {
    total: timing.navigationStart + timing.painted - started,
    host: timing.navigationStart - started,
    scripts: timing.domContentLoaded,
    startup: timing.painted - timing.domContentLoaded,
  };
}

async function main() {
  if (!fs.existsSync(driver)) throw new Error('build the program first: make build');
  const xvfb = spawn('Xvfb', [DISPLAY, '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
  await new Promise((resolve) => setTimeout(resolve, 800));
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-startup-'));
  try {
    runOnce(home); // warms the file cache and creates the web view's data folders
    const samples = [];
    for (let i = 0; i < runs; i++) samples.push(runOnce(home));
    const pick = (key) => Math.round(median(samples.map((sample) => sample[key])));
    console.log(`start-up of the real window, median of ${runs} runs (ms)`);
    console.log(`  process start to painted grid   ${pick('total')}   (goal: under 1000)`);
    console.log(`  host until the page loads       ${pick('host')}`);
    console.log(`  page scripts (DOMContentLoaded) ${pick('scripts')}`);
    console.log(`  editor start-up to first paint  ${pick('startup')}`);
  } finally {
    xvfb.kill();
    fs.rmSync(home, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
