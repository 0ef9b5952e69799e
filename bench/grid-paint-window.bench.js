'use strict';
// The grid repaint of grid-paint.bench.js in the real WebKitGTK window: the
// end-to-end driver (the program with test services) under Xvfb, the same
// 100,000 x 20 sheet and the same timing, at 100% and 50% zoom.
//
// usage: node bench/grid-paint-window.bench.js [repaints]   (after `make build`)
const path = require('node:path');
const { withRealWindow } = require('./real-window');
const { report } = require('./grid-paint/report');

const repaints = Number(process.argv[2]) || 60;
const scenario = path.join(__dirname, 'grid-paint', 'window-scenario.js');
const timing = path.join(__dirname, 'grid-paint', 'repaint-timing.js');

async function main() {
  const figures = await withRealWindow((runScenario) =>
    runScenario(scenario, 'vemra-grid-paint', ['--page-script', timing, '--page-query', `smoke=1&repaints=${repaints}`], 170000)
  );
  report('the real window (WebKitGTK)', repaints, figures.full, figures.empty);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
