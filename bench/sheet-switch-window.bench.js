'use strict';
// Switching sheets in the real WebKitGTK window (the end-to-end driver under
// Xvfb) over the 250,000-cell summary workbook: the first switch to Summary of
// a workbook just installed (its values computed by that switch, as after
// opening a file), the first switch back, then the median of later switches
// both ways, each from the tab's command to the end of the repaint that shows
// the sheet. The floor is the same on three empty sheets. The driver sends no
// pointer clicks, so the time starts at the tab's command, not at a pointerdown.
//
// usage: node bench/sheet-switch-window.bench.js [switches] [build folder]   (after `make build`)
const os = require('node:os');
const path = require('node:path');
const { withRealWindow, driverIn } = require('./real-window');

const switches = Number(process.argv[2]) || 5;
const driver = driverIn(process.argv[3]);
const pageScripts = [path.join(__dirname, 'summary-switch-workbook.js'), path.join(__dirname, 'sheet-switch', 'window-timing.js')];
const scenario = path.join(__dirname, 'sheet-switch', 'window-scenario.js');

async function main() {
  const load = os.loadavg()[0].toFixed(1);
  await withRealWindow((runScenario) => {
    const run = (sheet) =>
      runScenario(scenario, 'vemra-sheet-switch', [...pageScripts.flatMap((script) => ['--page-script', script]), '--page-query', `smoke=1&sheet=${sheet}&switches=${switches}`], 170000);
    const floor = run('empty');
    const filled = run('filled');
    if (typeof filled.shown !== 'number') throw new Error(`Summary shows ${JSON.stringify(filled.shown)}, not its total`);
    console.log(`switching sheets in the real window (ms, tab command to the end of the repaint); later switches: median of ${switches}; load average ${load}, ${os.availableParallelism()} cores to run on`);
    const line = (name, key, goal) =>
      console.log(`  ${name}: workbook ${filled[key].toFixed(1)}   empty sheets (floor) ${floor[key].toFixed(1)}   ratio ${(filled[key] / floor[key]).toFixed(2)}   (goal: ${goal})`);
    line('first switch to Summary (computes it)', 'first', 'the busy state shows past half a second');
    line('first switch back to Data', 'firstBack', 'under 100');
    line('Data to Summary', 'there', 'under 100');
    line('Summary to Data', 'back', 'under 100');
  }, driver);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
