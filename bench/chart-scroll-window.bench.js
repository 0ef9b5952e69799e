'use strict';
// A scroll step of a sheet showing 20 charts in the real WebKitGTK window (the
// end-to-end driver under Xvfb): wheel notches from the window toolkit, from
// the wheel event to the end of the repaint that shows the grid one row on,
// and that repaint's own script time; the sheet is chart-layer.bench.js's, at
// 100 % zoom. The floor is the same steps on the same sheet without the charts.
//
// usage: node bench/chart-scroll-window.bench.js [steps] [build folder]   (after `make build`)
// A second build folder (another checkout's) scrolls in that program.
const os = require('node:os');
const path = require('node:path');
const { withRealWindow, driverIn, inputScenario, withInputTiming } = require('./real-window');

const steps = Number(process.argv[2]) || 20;
const sheet = path.join(__dirname, 'chart-layer', 'scroll-sheet.js');
const pageScript = path.join(__dirname, 'chart-scroll', 'window-scroll.js');

async function main() {
  const load = os.loadavg()[0].toFixed(1);
  await withRealWindow((runScenario) => {
    const run = (kind) => runScenario(inputScenario, 'vemra-chart-scroll', ['--page-script', sheet, ...withInputTiming(pageScript), '--page-query', `smoke=1&sheet=${kind}&steps=${steps}`], 170000);
    const floor = run('plain');
    const charts = run('charts');
    for (const [name, figures] of [['without charts', floor], ['with charts', charts]]) if (figures.error) throw new Error(`${name}: ${figures.error}`);
    if (charts.shown !== 20 || floor.shown !== 0) throw new Error(`the sheets showed ${charts.shown} and ${floor.shown} charts, not 20 and none`);
    console.log(`a wheel step on a sheet in the real window at 100 %, median of ${steps} steps (ms); load average ${load}, ${os.availableParallelism()} cores to run on`);
    const line = (name, key, goal) =>
      console.log(`  ${name}: ${charts.shown} charts ${charts[key].toFixed(1)}   without charts (floor) ${floor[key].toFixed(1)}   ratio ${(charts[key] / floor[key]).toFixed(2)}   (goal: ${goal})`);
    line('wheel event to the end of the repaint that shows the scrolled grid', 'step', 'within one frame, 16');
    line("the repaint's own script time", 'repaint', 'under 8');
  }, driverIn(process.argv[3]));
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
