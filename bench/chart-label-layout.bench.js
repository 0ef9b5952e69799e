'use strict';
// Data-label layout of charts with a label on every point: 1,000 categories by
// 32 series (32,000 labels, the most a chart draws) and by 5 series, as line,
// column and scatter charts on a 640 × 380 canvas. Our layout beside the
// quadratic one it replaced (the peer floor: every label against every marker
// and every placed label), in the real WebKitGTK window and in headless
// Chromium. The budget: one frame's share, 16 ms for 5,000 labels.
//
// usage: node bench/chart-label-layout.bench.js [runs]   (after `make build`)
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { withRealWindow } = require('./real-window');
const { withEditorPage } = require('./page-bench.js');

const RUNS = Math.max(3, Number(process.argv[2]) || 7);
const BUDGET_MS_PER_5000 = 16;
const folder = path.join(__dirname, 'chart-label-layout');
const scripts = ['quadratic-layout.js', 'timing.js'].map((name) => path.join(folder, name));

function report(where, figures) {
  console.log(`\n${where}: data-label layout, median of ${RUNS} runs (peer: one run), ms`);
  console.log('  chart                labels  shown      ours        peer    peer/ours   per 5,000 labels (budget 16)');
  for (const entry of figures) {
    const per5000 = (entry.ours * 5000) / entry.labels;
    console.log(
      `  ${entry.name.padEnd(20)} ${String(entry.labels).padStart(6)} ${String(entry.shown).padStart(6)} ${entry.ours.toFixed(2).padStart(9)} ${entry.peer.toFixed(1).padStart(11)} ${(entry.peer / entry.ours).toFixed(0).padStart(10)}x   ${per5000.toFixed(2).padStart(6)} ${per5000 <= BUDGET_MS_PER_5000 ? 'within' : 'OVER'}${entry.same ? '' : '   PLACEMENT DIFFERS FROM THE PEER'}`,
    );
  }
}

async function main() {
  await withRealWindow((runScenario) => {
    const args = scripts.flatMap((script) => ['--page-script', script]).concat(['--page-query', `smoke=1&runs=${RUNS}&peerRuns=1`]);
    report('the real window (WebKitGTK)', runScenario(path.join(folder, 'window-scenario.js'), 'vemra-label-layout', args, 175000));
  });
  await withEditorPage(
    async (page) => {
      report('headless Chromium', await page.evaluate((runs) => window.VemraLabelLayoutBench.measure({ runs, peerRuns: 1 }), RUNS));
    },
    { initScripts: scripts.map((script) => [fs.readFileSync(script, 'utf8')]) },
  );
  const load = os.loadavg()[0];
  console.log(`\nload average ${load.toFixed(2)} on ${os.cpus().length} cores`);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
