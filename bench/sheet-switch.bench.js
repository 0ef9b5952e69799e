'use strict';
// Switching sheets in headless Chromium by real clicks on the sheet tabs, over
// the 250,000-cell summary workbook (Data, Lookup, Summary): from the click on
// the Summary tab to the end of the repaint that shows it, and the same back to
// Data, with every value already computed. The floor is the same pair of
// switches between two empty sheets: the ratio is what the workbook costs.
//
// usage: node bench/sheet-switch.bench.js [switches]
const { startPageServer } = require('../tests/page/helpers/page-server');
const { launchBrowser, openEditor, waitForStartup } = require('../tests/page/helpers/browser');
const { buildSheets } = require('./summary-switch-workbook');
const { INPUT_TIMING, exposeEditor, median, timeInputs } = require('./page-bench.js');

const switches = Number(process.argv[2]) || 20;

// Installs the workbook (or three empty sheets of the same names) and computes
// every value once, as a first visit of each sheet does.
async function install(page, sheets) {
  await page.evaluate((sheets) => {
    const app = window.__benchEditor;
    const model = new window.VemraWorkbookModel.WorkbookModel();
    Object.keys(sheets).forEach((name, index) => {
      if (index === 0) model.renameSheet(model.sheets[0].id, name);
      const sheet = index === 0 ? model.sheets[0] : model.addSheet(name, { activate: false });
      sheets[name].forEach((row, r) => row.forEach((value, c) => {
        if (value !== null) sheet.cells.set(r + ':' + c, typeof value === 'string' && value[0] === '=' ? { f: value } : { v: value });
      }));
    });
    app.installWorkbook(model);
    for (const sheet of model.sheets) {
      for (const key of sheet.cells.keys()) {
        const [row, col] = key.split(':').map(Number);
        app.state.calcEngine.evaluateCell(sheet, row, col);
      }
    }
  }, sheets);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

async function clickTab(page, name) {
  await page.locator('.sheet-tab', { hasText: name }).click();
  await page.waitForFunction(() => window.__benchTimes.length > 0);
  return (await page.evaluate(() => window.__benchTimes.splice(0)))[0];
}

async function measure(page, sheets) {
  // A click to the end of the first repaint after it.
  await timeInputs(page, { startOn: ['pointerdown'] });
  await install(page, sheets);
  const there = [];
  const back = [];
  for (let round = 0; round < switches; round += 1) {
    there.push(await clickTab(page, 'Summary'));
    back.push(await clickTab(page, 'Data'));
  }
  await clickTab(page, 'Summary');
  const shown = await page.evaluate(() => window.__vemraFoliumSmoke.renderedCellText(7, 1));
  return { there: median(there), back: median(back), shown };
}

async function main() {
  const server = await startPageServer();
  const browser = await launchBrowser();
  const full = buildSheets();
  const empty = Object.fromEntries(Object.keys(full).map((name) => [name, []]));
  try {
    const run = async (sheets) => {
      const { page, context } = await openEditor(browser, server, { freezeCellRecords: false, initScripts: [[exposeEditor], INPUT_TIMING], viewport: { width: 1440, height: 900 } });
      await waitForStartup(page);
      const figures = await measure(page, sheets);
      await context.close();
      return figures;
    };
    const floor = await run(empty);
    const filled = await run(full);
    if (filled.shown === '') throw new Error('the Summary values did not reach the painted sheet');
    console.log(`switching sheets by a tab click, median of ${switches} switches (ms, pointerdown to the end of the repaint)`);
    const line = (name, key) =>
      console.log(`  ${name}: workbook ${filled[key].toFixed(2)}   empty sheets (floor) ${floor[key].toFixed(2)}   ratio ${(filled[key] / floor[key]).toFixed(2)}   (goal: under 100)`);
    line('Data to Summary', 'there');
    line('Summary to Data', 'back');
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
