'use strict';
// Full repaint of the grid in headless Chromium: a 1440 x 900 window over a
// 100,000 x 20 sheet of numbers, texts and formulas, at 100% and 50% zoom.
// The floor is the same repaint of an empty sheet (panel, gridlines, headers,
// selection): the ratio says what the cells themselves cost.
//
// usage: node bench/grid-paint.bench.js [repaints]
const path = require('node:path');
const { startPageServer } = require('../tests/page/helpers/page-server');
const { launchBrowser, openEditor, waitForStartup } = require('../tests/page/helpers/browser');
const { report } = require('./grid-paint/report');

const repaints = Number(process.argv[2]) || 60;
const timing = path.join(__dirname, 'grid-paint', 'repaint-timing.js');

async function main() {
  const server = await startPageServer();
  const browser = await launchBrowser();
  try {
    const run = async (filled) => {
      const { page, context } = await openEditor(browser, server, { freezeCellRecords: false, initScripts: [[{ path: timing }]] });
      await waitForStartup(page);
      const figures = await page.evaluate(({ filled, repaints }) => window.VemraGridPaintBench.measure(filled, repaints), { filled, repaints });
      await context.close();
      return figures;
    };
    const empty = await run(false);
    const full = await run(true);
    report('headless Chromium', repaints, full, empty);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
