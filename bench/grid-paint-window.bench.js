'use strict';
// The grid repaint of grid-paint.bench.js in the real WebKitGTK window: the
// end-to-end driver (the program with test services) under Xvfb, the same
// 100,000 x 20 sheet and the same timing, at 100% and 50% zoom.
//
// Filling the sheet takes far longer in the web view than in Chromium, so the
// default is 20 repaints.
//
// usage: node bench/grid-paint-window.bench.js [repaints] [build folder]   (after `make build`)
// A second build folder (another checkout's) repaints in that program.
const path = require('node:path');
const { withRealWindow, driverIn } = require('./real-window');
const { report } = require('./grid-paint/report');

const repaints = Number(process.argv[2]) || 20;
const scenario = path.join(__dirname, 'grid-paint', 'window-scenario.js');
const timing = path.join(__dirname, 'grid-paint', 'repaint-timing.js');

async function main() {
  await withRealWindow((runScenario) => {
    const run = (sheet) => runScenario(scenario, 'vemra-grid-paint', ['--page-script', timing, '--page-query', `smoke=1&sheet=${sheet}&repaints=${repaints}`], 170000);
    const empty = run('empty');
    const full = run('filled');
    report('the real window (WebKitGTK)', repaints, full, empty);
  }, driverIn(process.argv[3]));
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
