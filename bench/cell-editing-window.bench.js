'use strict';
// Typing into cells in the real WebKitGTK window (the end-to-end driver under
// Xvfb), by key presses from the window toolkit: keydown to the character shown
// in the in-cell editor (the frame after it), and Enter to the committed,
// recalculated, repainted cell, on a sheet of 10,000 formulas; then clicks on
// cells, each to its repaint, and on More Borders to its dialog's first frame.
// The floor is the same typing and clicking on an empty sheet. The driver ends
// a scenario after 120 s, so a loaded machine wants fewer presses.
//
// usage: node bench/cell-editing-window.bench.js [presses] [build folder]   (after `make build`)
// A second build folder (another checkout's) types into that program.
const os = require('node:os');
const path = require('node:path');
const { withRealWindow, driverIn, inputScenario, withInputTiming } = require('./real-window');

const presses = Number(process.argv[2]) || 10;
const pageScript = path.join(__dirname, 'cell-editing', 'window-typing.js');

async function main() {
  const load = os.loadavg()[0].toFixed(1);
  await withRealWindow((runScenario) => {
    const run = (sheet) => runScenario(inputScenario, 'vemra-typing', [...withInputTiming(pageScript), '--page-query', `smoke=1&sheet=${sheet}&presses=${presses}`], 170000);
    const floor = run('empty');
    const full = run('filled');
    for (const [name, figures] of [['empty', floor], ['filled', full]]) if (figures.error) throw new Error(`${name}: ${figures.error}`);
    if (!full.shown) throw new Error('the committed value did not reach the painted dependants');
    console.log(`typing into cells in the real window, median of ${presses} presses (ms, keydown to the end of the frame that shows it); load average ${load}, ${os.availableParallelism()} cores to run on`);
    const line = (name, key, goal) =>
      console.log(`  ${name}: 10,000 formulas ${full[key].toFixed(1)}   empty sheet (floor) ${floor[key].toFixed(1)}   ratio ${(full[key] / floor[key]).toFixed(2)}   (goal: ${goal})`);
    line('first character (opens the editor)', 'first', 'within one frame, 16.7');
    line('next character in the editor', 'next', 'within one frame, 16.7');
    line('Enter to the committed, recalculated, repainted cell', 'enter', 'under 50');
    if (full.click !== null) line('a click on another cell to its repaint (pointerdown)', 'click', 'under 16');
    if (full.click !== null) line('a click from the call that sends it to its pointerdown (bridge and shell)', 'clickDelivery', 'as little as the bridge');
    if (full.dialog !== null) line('a click on More Borders to the first frame of its dialog', 'dialog', 'under 100');
    line('the repaint itself (its script time in the frame, every repaint above)', 'repaint', 'under 8');
  }, driverIn(process.argv[3]));
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
