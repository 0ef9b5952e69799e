'use strict';
// Typing into cells in headless Chromium, by real key presses: keydown to the
// character shown in the in-cell editor (the frame after it), and Enter to the
// committed, recalculated, repainted cell, on a sheet of 10,000 formulas. The
// floor is the same on an empty sheet: the ratio is what the formulas cost.
//
// usage: node bench/cell-editing.bench.js [presses]
const { startPageServer } = require('../tests/page/helpers/page-server');
const { launchBrowser, openEditor, waitForStartup } = require('../tests/page/helpers/browser');
const { INPUT_TIMING, exposeEditor, fillFormulaSheet, median, timeInputs } = require('./page-bench.js');

const presses = Number(process.argv[2]) || 60;
const FORMULAS = 10000;

async function takeTimes(page) {
  const times = await page.evaluate(() => window.__benchTimes.splice(0));
  return times;
}

async function measure(page, filled) {
  // A key press to the first repaint after it; a character in the open editor
  // repaints nothing of the grid, so it ends with the frame after its input.
  await timeInputs(page, { startOn: ['keydown'], editorInput: true });
  await fillFormulaSheet(page, filled ? FORMULAS : 0, { row: 2, col: 0 });
  const first = [];
  const next = [];
  const enter = [];
  for (let press = 0; press < presses; press += 1) {
    await page.keyboard.press(String(press % 10));
    await page.waitForFunction(() => window.__benchTimes.length > 0);
    first.push(...(await takeTimes(page)));
    await page.keyboard.press('7');
    await page.waitForFunction(() => window.__benchTimes.length > 0);
    next.push(...(await takeTimes(page)));
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.__benchTimes.length > 0);
    enter.push(...(await takeTimes(page)));
    await page.keyboard.press('ArrowUp');
    await page.waitForFunction(() => window.__benchTimes.length > 0);
    await takeTimes(page);
  }
  const shown = await page.evaluate(() => window.__vemraFoliumSmoke.renderedCellText(2, 2));
  return { first: median(first), next: median(next), enter: median(enter), shown };
}

async function main() {
  const server = await startPageServer();
  const browser = await launchBrowser();
  try {
    const run = async (filled) => {
      const { page, context } = await openEditor(browser, server, { freezeCellRecords: false, initScripts: [[exposeEditor], INPUT_TIMING], viewport: { width: 1440, height: 900 } });
      await waitForStartup(page);
      const figures = await measure(page, filled);
      await context.close();
      return figures;
    };
    const empty = await run(false);
    const full = await run(true);
    if (full.shown === '') throw new Error('the committed value did not reach the painted dependants');
    console.log(`typing into cells, median of ${presses} presses (ms, keydown to the end of the frame that shows it)`);
    const line = (name, key, goal) =>
      console.log(`  ${name}: ${FORMULAS} formulas ${full[key].toFixed(2)}   empty sheet (floor) ${empty[key].toFixed(2)}   ratio ${(full[key] / empty[key]).toFixed(2)}   (goal: ${goal})`);
    line('first character (opens the editor)', 'first', 'within one frame, 16.7');
    line('next character in the editor', 'next', 'within one frame, 16.7');
    line('Enter to the committed, recalculated, repainted cell', 'enter', 'under 50');
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
