'use strict';
// Runs the end-to-end driver (the program with test services) on a private
// Xvfb server for the real-window benchmarks, and reads what a scenario
// printed on the page console as "MARKER {json}".
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const repoRoot = path.resolve(__dirname, '..');
// The driver of a build folder: this checkout's `build`, or another build's
// (a program built from an older commit, to compare with).
const driverIn = (folder = 'build') => path.join(path.resolve(repoRoot, folder), 'tests', 'e2e', 'vemra_e2e_driver');
const defaultDriver = driverIn();
// Mesa's compiled shaders outlive the scratch home, as they outlive a user's
// first start of the program; a fresh cache in every run times the compiler.
const shaderCache = process.env.MESA_SHADER_CACHE_DIR || path.join(repoRoot, 'build', 'bench-mesa-shader-cache');

// An X server on a display number nobody else uses: the server picks a free
// one and writes it to its standard output (other benches may run at once).
function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdout.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({ xvfb, display: ':' + text.trim() });
    });
    xvfb.on('exit', () => reject(new Error('Xvfb did not start')));
  });
}

// Calls run(runScenario, home, runProgram, env) with an X server and a scratch home
// that live for the call (env: the environment programs run with there); `driver` names another build's driver.
async function withRealWindow(run, driver = defaultDriver) {
  if (!fs.existsSync(driver)) throw new Error('build the program first: make build');
  const { xvfb, display } = await startXvfb();
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-bench-'));
  const env = { ...process.env, DISPLAY: display, XDG_CONFIG_HOME: path.join(home, 'config'), XDG_DATA_HOME: path.join(home, 'data'), XDG_CACHE_HOME: path.join(home, 'cache'), MESA_SHADER_CACHE_DIR: shaderCache, NO_AT_BRIDGE: '1', GTK_IM_MODULE: 'gtk-im-context-simple' };
  // One run of a program on the server: what it printed under `marker`, parsed.
  const runProgram = (program, args, marker, timeout = 60000) => {
    const result = spawnSync(program, args, { env, encoding: 'utf8', timeout, maxBuffer: 64 * 1024 * 1024 });
    const output = `${result.stdout || ''}\n${result.stderr || ''}`;
    const prefix = marker + ' ';
    const line = output.split('\n').find((text) => text.includes(prefix));
    if (!line) throw new Error(`no "${marker}" line from ${path.basename(program)}:\n` + output.slice(-4000));
    return JSON.parse(line.slice(line.indexOf(prefix) + prefix.length).replace(/"\s*$/, ''));
  };
  // One window of the program per call: the scenario's console line under `marker`.
  const runScenario = (scenario, marker, args = [], timeout = 60000) => runProgram(driver, [scenario, ...args], marker, timeout);
  try {
    return await run(runScenario, home, runProgram, env);
  } finally {
    xvfb.kill();
    fs.rmSync(home, { recursive: true, force: true });
  }
}

// The scenario of the input benchmarks, and the driver's arguments that load a
// benchmark's page script after the shared input timing (input-repaint-times.js
// and window-input-timing.js).
const inputScenario = path.join(__dirname, 'window-input-scenario.js');
const withInputTiming = (pageScript) => [
  '--page-script', path.join(__dirname, 'input-repaint-times.js'),
  '--page-script', path.join(__dirname, 'window-input-timing.js'),
  '--page-script', pageScript,
];

module.exports = { withRealWindow, driverIn, inputScenario, withInputTiming };
