'use strict';
// Chart editing and sparklines in headless Chromium: a full grid repaint with
// 1,000 line sparklines on screen (50% zoom), one step of moving a chart with
// the pointer (anchor change and layer repaint) and one style hover preview.
// The floor is the same run without sparklines: the ratio says what the
// sparklines cost; the goals are one frame (16 ms) for the repaint and the
// move and 50 ms for the preview.
//
// usage: node bench/chart-editing.bench.js [repeats]
const path = require('node:path');
const { startPageServer } = require('../tests/page/helpers/page-server');
const { launchBrowser, openEditor, waitForStartup } = require('../tests/page/helpers/browser');

const repeats = Number(process.argv[2]) || 40;
const timing = path.join(__dirname, 'chart-editing', 'timing.js');
const ms = (value) => `${value.toFixed(2)} ms`;

async function main() {
  const server = await startPageServer();
  const browser = await launchBrowser();
  try {
    const run = async (withSparklines) => {
      const { page, context } = await openEditor(browser, server, { freezeCellRecords: false, initScripts: [[{ path: timing }]] });
      await waitForStartup(page);
      const figures = await page.evaluate(({ withSparklines, repeats }) => window.VemraChartEditingBench.measure(withSparklines, repeats), { withSparklines, repeats });
      await context.close();
      return figures;
    };
    const floor = await run(false);
    const full = await run(true);
    console.log(`chart editing, headless Chromium, ${repeats} repeats (median / fastest)`);
    console.log(`grid repaint, 1,000 sparklines: ${ms(full.grid.median)} / ${ms(full.grid.fastest)}; without: ${ms(floor.grid.median)}; ratio ${(full.grid.median / floor.grid.median).toFixed(2)}; goal 16 ms`);
    console.log(`chart move step: ${ms(full.move.median)} / ${ms(full.move.fastest)}; goal 16 ms`);
    console.log(`style hover preview: ${ms(full.preview.median)} / ${ms(full.preview.fastest)}; goal 50 ms`);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
