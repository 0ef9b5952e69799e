'use strict';
// Where the grid repaint's time goes in the real WebKitGTK window: the filled
// bench sheet of grid-paint-window.bench.js repainted in a loop while `perf`
// samples the web process's main thread; samples in compiled JavaScript are
// named from JavaScriptCore's JIT dump. Prints the processor time per repaint
// and its share by library and by script function.
//
// usage: node bench/grid-paint-window-profile.js [seconds] [zoom] [build folder]   (needs perf)
// Measure with WEBKIT_DISABLE_COMPOSITING_MODE=1 where the machine has no GPU.
const { spawn, spawnSync, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { withRealWindow, driverIn } = require('./real-window');
const { readJitDump, nameAt } = require('./grid-paint/jit-dump');

const seconds = Number(process.argv[2]) || 20;
const zoom = Number(process.argv[3]) || 1;
const driver = driverIn(process.argv[4]);
const SAMPLES_PER_SECOND = 1000;
const SHOWN = 25;

// The web process the driver started, once it is there.
async function webProcessOf(parent) {
  for (let tries = 0; tries < 600; tries += 1) {
    const found = spawnSync('pgrep', ['-P', String(parent), '-f', 'WebKitWebProcess'], { encoding: 'utf8' }).stdout.trim();
    if (found) return Number(found.split('\n')[0]);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('no web process');
}

// perf's clock (CLOCK_MONOTONIC, which Node's hrtime reads too) minus Date.now, in ms.
function monotonicOffset() {
  return Number(process.hrtime.bigint()) / 1e6 - Date.now();
}

function tally(counts, key) {
  counts.set(key, (counts.get(key) || 0) + 1);
}

async function main() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-grid-profile-'));
  process.env.JSC_useJITDump = '1';
  process.env.JSC_jitDumpDirectory = scratch;
  const perfData = path.join(scratch, 'perf.data');
  let loop = null;
  let web = 0;
  await withRealWindow(async (_runScenario, _home, _runProgram, env) => {
    const query = `smoke=1&sheet=filled&zoom=${zoom}&seconds=${seconds}`;
    const args = [path.join(__dirname, 'grid-paint', 'window-profile-scenario.js'), '--page-script', path.join(__dirname, 'grid-paint', 'repaint-timing.js'), '--page-query', query, '--time-limit', String(seconds + 300)];
    const program = spawn(driver, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    program.stdout.on('data', (chunk) => (output += chunk));
    program.stderr.on('data', (chunk) => (output += chunk));
    web = await webProcessOf(program.pid);
    const perf = spawn('perf', ['record', '-q', '-k', '1', '-e', 'cpu-clock', '-F', String(SAMPLES_PER_SECOND), '-t', String(web), '-o', perfData], { stdio: 'ignore' });
    await new Promise((resolve) => program.on('exit', resolve));
    perf.kill('SIGINT');
    await new Promise((resolve) => perf.on('exit', resolve));
    const line = output.split('\n').find((text) => text.includes('vemra-grid-profile '));
    if (!line) throw new Error('the scenario reported nothing:\n' + output.slice(-3000));
    loop = JSON.parse(line.slice(line.indexOf('vemra-grid-profile ') + 19).replace(/"\s*$/, ''));
  }, driver);
  const offset = monotonicOffset();
  const loads = readJitDump(path.join(scratch, `jit-${web}.dump`));
  const script = execFileSync('perf', ['script', '-i', perfData, '-F', 'time,ip,dso', '--ns'], { encoding: 'utf8', maxBuffer: 512 * 1024 * 1024 });
  const byLibrary = new Map();
  const byFunction = new Map();
  let samples = 0;
  for (const text of script.split('\n')) {
    const match = /^\s*([\d.]+):\s+([0-9a-f]+)\s+\((.*)\)\s*$/.exec(text);
    if (!match) continue;
    const ms = Number(match[1]) * 1000 - offset;
    if (ms < loop.start || ms > loop.end) continue;
    samples += 1;
    const name = match[3].includes('perf-') || match[3].includes('jit-') || match[3] === '[unknown]' ? nameAt(loads, parseInt(match[2], 16), Number(match[1]) * 1e9) : null;
    if (name) {
      tally(byLibrary, 'compiled JavaScript');
      tally(byFunction, name.replace(/^JSC-/, ''));
    } else {
      tally(byLibrary, path.basename(match[3]));
    }
  }
  fs.rmSync(scratch, { recursive: true, force: true });
  const load = os.loadavg().map((value) => value.toFixed(1)).join(' ');
  const perPaint = samples / SAMPLES_PER_SECOND / loop.paints * 1000;
  console.log(`grid repaint at ${zoom * 100}% in the real window: ${loop.paints} repaints in ${((loop.end - loop.start) / 1000).toFixed(1)} s, main thread ${perPaint.toFixed(2)} ms of processor time each; load ${load} on ${os.cpus().length} cores`);
  const share = (count) => `${((100 * count) / samples).toFixed(1).padStart(5)} %`;
  console.log('by library:');
  for (const [name, count] of [...byLibrary].sort((a, b) => b[1] - a[1]).slice(0, 10)) console.log(`  ${share(count)}  ${name}`);
  console.log('by script function (tier: name#code):');
  for (const [name, count] of [...byFunction].sort((a, b) => b[1] - a[1]).slice(0, SHOWN)) console.log(`  ${share(count)}  ${name}`);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
