'use strict';
// The figures of a grid repaint benchmark, with the goals and the machine's load.
const os = require('node:os');

const GOALS = { 1: 8, 0.5: 12 };

function report(where, repaints, full, empty) {
  const load = os.loadavg().map((value) => value.toFixed(1)).join(' ');
  console.log(`full repaint of a 1440 x 900 window in ${where}, median of ${repaints} (ms); load ${load} on ${os.cpus().length} cores`);
  for (const zoom of [1, 0.5]) {
    const filled = full[zoom];
    const floor = empty[zoom];
    console.log(
      `  zoom ${zoom * 100}%: filled ${filled.median.toFixed(2)} (fastest ${filled.fastest.toFixed(2)})   empty sheet (floor) ${floor.median.toFixed(2)}   ratio ${(filled.median / floor.median).toFixed(1)}   (goal: under ${GOALS[zoom]})`
    );
  }
  for (const rows of [3, 40]) {
    if (!full.scroll) break;
    const step = full.scroll[rows];
    const floor = empty.scroll[rows];
    console.log(`  zoom 50%, scroll step of ${rows} rows with its repaint: filled ${step.median.toFixed(2)} (fastest ${step.fastest.toFixed(2)})   empty sheet (floor) ${floor.median.toFixed(2)}`);
  }
}

module.exports = { report };
