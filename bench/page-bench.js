'use strict';
// What the headless-Chromium benches of editor commands share: the editor
// object kept reachable, one editor page per run, and the median.
const path = require('node:path');
const { startPageServer } = require('../tests/page/helpers/page-server');
const { launchBrowser, openEditor, waitForStartup } = require('../tests/page/helpers/browser');
const { median } = require('./bench-workbook.js');

// Init script: keeps the editor object reachable as window.__benchEditor.
function exposeEditor() {
  window.VemraSheetsAppParts = [(app) => (window.__benchEditor = app)];
}

// Init script: the shared input timing (input-repaint-times.js).
const INPUT_TIMING = [{ path: path.join(__dirname, 'input-repaint-times.js') }];

// Starts timing inputs (the options of VemraInputRepaintTimes.timeInputs) into
// window.__benchTimes.
const timeInputs = (page, options) =>
  page.evaluate((options) => {
    window.__benchTimes = window.VemraInputRepaintTimes.timeInputs(window.__benchEditor, options).times;
  }, options);

// The stub host's clipboard keeps its text in the page (window.__clipboardText).
function memoryClipboard() {
  window.__stubHostAnswers = {
    clipboard_write_text: (args) => { window.__clipboardText = args.text; return null; },
    clipboard_read_text: () => window.__clipboardText || '',
  };
}

// Installs a new workbook, with `formulas` formulas (rows of a value and two
// formulas over it) or empty, selects `active` and waits for the repaint.
async function fillFormulaSheet(page, formulas, active) {
  await page.evaluate(({ rows, active }) => {
    const app = window.__benchEditor;
    const model = new window.VemraWorkbookModel.WorkbookModel();
    const sheet = model.activeSheet();
    for (let row = 0; row < rows; row += 1) {
      sheet.cells.set(row + ':0', { v: row });
      sheet.cells.set(row + ':1', { f: `=A${row + 1}*2+1` });
      sheet.cells.set(row + ':2', { f: `=B${row + 1}+A${row + 1}` });
    }
    app.installWorkbook(model);
    app.setRange(active, active);
  }, { rows: Math.ceil(formulas / 2), active });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// Runs body(page) on a started editor in a 1440 × 900 window, then closes
// everything; `initScripts` run in the page before its own scripts.
async function withEditorPage(body, { initScripts = [] } = {}) {
  const server = await startPageServer();
  const browser = await launchBrowser();
  try {
    const { page } = await openEditor(browser, server, { freezeCellRecords: false, initScripts: [[exposeEditor], INPUT_TIMING, ...initScripts], viewport: { width: 1440, height: 900 } });
    await waitForStartup(page);
    return await body(page);
  } finally {
    await browser.close();
    await server.close();
  }
}

// Runs main and sets the exit code when it fails.
function runBench(main) {
  main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
  });
}

module.exports = { INPUT_TIMING, exposeEditor, fillFormulaSheet, memoryClipboard, median, timeInputs, withEditorPage, runBench };
