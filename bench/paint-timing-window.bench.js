'use strict';
// When the window shows a canvas drawn at once against one drawn in the next
// animation frame: a bare web view painting as the editor does
// (paint-timing/paint_timing_webview.cpp) redraws a grid-sized canvas 60
// times at odd moments, one way or the other, and notes its own draws. Each
// figure is the time from the page's request to the window's first draw
// after it, the two ways alternated under one X server.
//
//   node bench/paint-timing-window.bench.js [rounds]   (default 3; after make build)
const os = require('node:os');
const path = require('node:path');
const { withRealWindow } = require('./real-window');

const program = path.join(__dirname, '..', 'build', 'bench', 'vemra_paint_timing_webview');
const rounds = Number(process.argv[2]) || 3;
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const load = os.loadavg()[0];
  const delays = { 'at-once': [], 'next-frame': [] };
  await withRealWindow((runScenario, home, runProgram) => {
    for (let round = 0; round < rounds; round += 1) {
      for (const way of Object.keys(delays)) delays[way].push(...runProgram(program, [way], 'vemra-paint-timing').delays);
    }
  }, program);
  const atOnce = median(delays['at-once']);
  const nextFrame = median(delays['next-frame']);
  console.log(`a canvas redraw to the window's draw that shows it, median of ${delays['at-once'].length} (ms); load average ${load.toFixed(1)}, ${os.availableParallelism()} cores to run on`);
  console.log(`  drawn at once: ${atOnce.toFixed(1)}   drawn in the next animation frame: ${nextFrame.toFixed(1)}   ratio ${(atOnce / nextFrame).toFixed(2)}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
