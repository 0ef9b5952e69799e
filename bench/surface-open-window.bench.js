'use strict';
// Opening a side panel and dialogs in the real WebKitGTK window (the end-to-end
// driver under Xvfb), by clicks from the window toolkit, on a sheet whose view
// is filled with numbers: from pointerdown to the end of the first frame that
// shows the gradient panel (and to the end of the frame whose repaint shows the
// grid narrowed beside it), More Borders and Insert Chart. The dialogs, which
// leave the grid as it is, are the floor. The first opening of each (which
// builds what it shows) is given apart from the median of the later ones.
//
// usage: node bench/surface-open-window.bench.js [rounds] [build folder]   (after `make build`)
// A second build folder (another checkout's) opens them in that program.
const os = require('node:os');
const path = require('node:path');
const { withRealWindow, driverIn, inputScenario, withInputTiming } = require('./real-window');

const rounds = Number(process.argv[2]) || 10;
const pageScript = path.join(__dirname, 'surface-open', 'window-open.js');

async function main() {
  const load = os.loadavg()[0].toFixed(1);
  await withRealWindow((runScenario) => {
    const figures = runScenario(inputScenario, 'vemra-surface-open', [...withInputTiming(pageScript), '--page-query', `smoke=1&rounds=${rounds}`], 170000);
    if (figures.error) throw new Error(figures.error);
    const { gradient, moreBorders, insertChart } = figures;
    console.log(`a click to the end of the first frame showing what it opens, in the real window, median of ${rounds} openings after the first (ms); load average ${load}, ${os.availableParallelism()} cores to run on`);
    const line = (name, median, first, goal) => console.log(`  ${name}: ${median.toFixed(1)}   first opening ${first.toFixed(1)}   (goal: ${goal})`);
    line('the gradient panel (Gradient in the fill colour picker)', gradient.median.shown, gradient.first.shown, 'under 100');
    line('  to the repaint of the grid narrowed beside it', gradient.median.narrowed, gradient.first.narrowed, 'under 100');
    line('More Borders (a dialog; floor)', moreBorders.median, moreBorders.first, 'under 100');
    line('Insert Chart (a dialog; floor)', insertChart.median, insertChart.first, 'under 100');
    console.log(`  ratio, gradient panel (grid repainted) to More Borders: ${(gradient.median.narrowed / moreBorders.median).toFixed(2)}`);
  }, driverIn(process.argv[3]));
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
