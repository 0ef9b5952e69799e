'use strict';
// Runs the end-to-end driver (the program with test services) on a private
// Xvfb server for the real-window benchmarks, and reads what a scenario
// printed on the page console as "MARKER {json}".
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const repoRoot = path.resolve(__dirname, '..');
const driver = path.join(repoRoot, 'build', 'tests', 'e2e', 'vemra_e2e_driver');
const DISPLAY = ':97';

// Calls run(runScenario) with an X server and a scratch home that live for the call.
async function withRealWindow(run) {
  if (!fs.existsSync(driver)) throw new Error('build the program first: make build');
  const xvfb = spawn('Xvfb', [DISPLAY, '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
  await new Promise((resolve) => setTimeout(resolve, 800));
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-bench-'));
  // One window per call: the scenario's console line under `marker`, parsed.
  const runScenario = (scenario, marker, args = [], timeout = 60000) => {
    const result = spawnSync(driver, [scenario, ...args], {
      env: { ...process.env, DISPLAY, XDG_CONFIG_HOME: path.join(home, 'config'), XDG_DATA_HOME: path.join(home, 'data'), XDG_CACHE_HOME: path.join(home, 'cache'), NO_AT_BRIDGE: '1' },
      encoding: 'utf8',
      timeout,
    });
    const prefix = marker + ' ';
    const line = `${result.stdout || ''}\n${result.stderr || ''}`.split('\n').find((text) => text.includes(prefix));
    if (!line) throw new Error(`no "${marker}" line from the driver:\n` + result.stdout + result.stderr);
    return JSON.parse(line.slice(line.indexOf(prefix) + prefix.length).replace(/"\s*$/, ''));
  };
  try {
    return await run(runScenario);
  } finally {
    xvfb.kill();
    fs.rmSync(home, { recursive: true, force: true });
  }
}

module.exports = { withRealWindow };
