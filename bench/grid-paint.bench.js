'use strict';
// Full repaint of the grid in headless Chromium: a 1440 x 900 window over a
// 100,000 x 20 sheet of numbers, texts and formulas, at 100% and 50% zoom.
// The floor is the same repaint of an empty sheet (panel, gridlines, headers,
// selection): the ratio says what the cells themselves cost.
//
// usage: node bench/grid-paint.bench.js [repaints]
const { startPageServer } = require('../tests/page/helpers/page-server');
const { launchBrowser, openEditor, waitForStartup } = require('../tests/page/helpers/browser');

const repaints = Number(process.argv[2]) || 60;

// Keeps the editor object reachable for timing: an installer that runs first.
function exposeEditor() {
  window.VemraSheetsAppParts = [(app) => (window.__benchEditor = app)];
}

// In the page: fills the sheet, then times paintGrid at each zoom.
async function measure(page, filled, count) {
  return page.evaluate(
    ({ filled, count }) => {
      const app = window.__benchEditor;
      const model = new window.VemraWorkbookModel.WorkbookModel();
      const sheet = model.activeSheet();
      if (filled) {
        const words = ['North', 'South', 'East', 'West', 'Central region', 'Overseas and other markets'];
        for (let row = 0; row < 100000; row += 1) {
          for (let col = 0; col < 20; col += 1) {
            const kind = col % 4;
            let record;
            if (kind === 0) record = { v: words[(row + col) % words.length] };
            else if (kind === 3) record = { f: `=B${row + 1}*2+C${row + 1}` };
            else record = { v: Math.round(((row * 37 + col * 11) % 9973) * 1.37 * 100) / 100, s: kind === 2 ? { numFormat: 'number', decimals: 2 } : undefined };
            if (!record.s) delete record.s;
            sheet.cells.set(row + ':' + col, record);
          }
        }
      }
      app.installWorkbook(model);
      const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
      const result = {};
      for (const zoom of [1, 0.5]) {
        app.setZoom(zoom);
        app.render();
        app.paintGrid();
        const times = [];
        for (let i = 0; i < count; i += 1) {
          const start = performance.now();
          app.paintGrid();
          times.push(performance.now() - start);
        }
        result[zoom] = median(times);
      }
      return result;
    },
    { filled, count }
  );
}

async function main() {
  const server = await startPageServer();
  const browser = await launchBrowser();
  try {
    const run = async (filled) => {
      const { page, context } = await openEditor(browser, server, { initScripts: [[exposeEditor]] });
      await waitForStartup(page);
      const figures = await measure(page, filled, repaints);
      await context.close();
      return figures;
    };
    const empty = await run(false);
    const full = await run(true);
    console.log(`full repaint of a 1440 x 900 window, median of ${repaints} (ms)`);
    for (const zoom of [1, 0.5]) {
      const goal = zoom === 1 ? 8 : 12;
      console.log(`  zoom ${zoom * 100}%: filled ${full[zoom].toFixed(2)}   empty sheet (floor) ${empty[zoom].toFixed(2)}   ratio ${(full[zoom] / empty[zoom]).toFixed(1)}   (goal: under ${goal})`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
