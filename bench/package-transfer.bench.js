'use strict';
// Open and save of a large signed package in the real window: the whole flow
// through the host object, and the byte transfer alone, binary beside Base64
// in JSON (the previous path) on the same bytes, with the peak memory of the
// host and the web process over their use before each step. Runs the
// end-to-end driver, the program with test services, under its own Xvfb.
//
// usage: node bench/package-transfer.bench.js [megabytes] [build folder]   (after `make build`)
// A second build folder (another checkout's) runs the same steps on that program.
const os = require('node:os');
const path = require('node:path');
const fs = require('node:fs');
const { withRealWindow } = require('./real-window');

const repoRoot = path.resolve(__dirname, '..');
const driver = path.join(path.resolve(repoRoot, process.argv[3] || 'build'), 'tests', 'e2e', 'vemra_e2e_driver');
const scenario = path.join(__dirname, 'package-transfer', 'scenario.js');
const freshOpenScenario = path.join(__dirname, 'package-transfer', 'fresh-open.js');
const steps = ['--page-script', path.join(__dirname, 'package-transfer', 'steps.js')];
const megabytes = Number(process.argv[2]) || 20;

// The main scenario, then the editor's open of the package it left, in a program just started.
function run(runScenario, home) {
  const file = path.join(home, 'Bench.vtaly');
  const files = ['--save-file', file, '--open-file', file];
  const options = path.join(home, 'options.js');
  fs.writeFileSync(options, `window.VemraBenchOptions = { megabytes: ${megabytes} };\n`);
  const results = runScenario(scenario, 'BENCH', [...files, ...steps, '--page-script', options], 170000);
  return { ...results, ...runScenario(freshOpenScenario, 'BENCH', [...files, ...steps], 170000) };
}

async function main() {
  await withRealWindow((runScenario, home) => {
    const results = run(runScenario, home);
    const size = results.packageMib;
    delete results.packageMib;
    console.log(`package of ${size} MiB in the real window (ms; peak MiB over the use before the step); load average ${os.loadavg().map((n) => n.toFixed(1)).join(' ')}`);
    for (const [name, value] of Object.entries(results)) {
      const ratio = size ? `   host+web peak ${((value.hostPeakMib + value.webPeakMib) / size).toFixed(1)}x the file` : '';
      console.log(`  ${name.padEnd(46)} ${String(value.ms).padStart(6)} ms   host ${value.hostPeakMib} MiB   web ${value.webPeakMib} MiB${ratio}`);
      if (value.pageMs !== undefined) console.log(`  ${''.padEnd(46)} ${String(value.pageMs).padStart(6)} ms the page's own work (load and render), ${value.ms - value.pageMs} ms waiting for the web view's frames`);
    }
    const binary = results['save transfer, binary'];
    const base64 = results['save transfer, Base64 in JSON'];
    if (binary && base64) console.log(`  save transfer: Base64 takes ${(base64.ms / Math.max(1, binary.ms)).toFixed(1)}x the time of binary`);
    for (const round of [1, 2]) {
      const ours = results[`print, one pass, round ${round}`];
      const engine = results[`print, engine two-space + encode, round ${round}`];
      if (ours && engine) console.log(`  print, round ${round}: the engine's two-space print takes ${(engine.ms / Math.max(1, ours.ms)).toFixed(1)}x the time of one pass`);
    }
  }, driver);
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
