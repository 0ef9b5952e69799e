'use strict';
// Opens the editor page in headless Chromium with the stub host bridge, and
// keeps what a test needs to see: policy violations, page errors, snapshots.
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { repoRoot, startPageServer } = require('./page-server');
const { installStubHostBridge } = require('./stub-host-bridge');

const CHROMIUM = process.env.VEMRA_CHROMIUM || '/usr/bin/chromium';
const SNAPSHOT_DIR = path.join(repoRoot, 'build', 'snapshots', 'page');

async function launchBrowser() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: ['--no-sandbox', '--font-render-hinting=none'] });
}

// Opens the page; `query` is the address's query text (with its "?"), `stub` configures the bridge.
async function openEditor(browser, server, options = {}) {
  const context = await browser.newContext({
    viewport: options.viewport || { width: 1440, height: 900 },
    deviceScaleFactor: options.deviceScaleFactor || 1,
    locale: options.locale || 'en-GB',
    colorScheme: options.colorScheme || 'light',
  });
  if (options.localStorage) {
    await context.addInitScript((entries) => {
      for (const [key, value] of Object.entries(entries)) window.localStorage.setItem(key, value);
    }, options.localStorage);
  }
  if (options.stub !== false) await context.addInitScript(installStubHostBridge, options.stub || {});
  for (const [script, argument] of options.initScripts || []) await context.addInitScript(script, argument);
  // Stored cell records are frozen in tests, so code changing one in place
  // fails; benches measure the editor as it ships (`freezeCellRecords: false`).
  await context.addInitScript((freeze) => {
    window.VemraFreezeCellRecords = freeze;
  }, options.freezeCellRecords !== false);
  await context.addInitScript(() => {
    window.__policyViolations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.__policyViolations.push(event.violatedDirective + ' ' + event.blockedURI);
    });
  });
  const page = await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(String(error && error.message)));
  page.on('console', (message) => {
    if (message.type() === 'error') pageErrors.push(message.text());
  });
  await page.goto(server.pageUrl(options.query === undefined ? '?smoke=1' : options.query));
  return { context, page, pageErrors };
}

// Waits for the end of start-up: the first paint has given the grid the focus
// (the automation hook must be on).
async function waitForStartup(page) {
  await page.waitForFunction(
    () => window.__vemraFoliumSmoke && window.__vemraFoliumSmoke.hasRuntimeGrid() && document.activeElement === document.getElementById('gridCanvas'),
    null,
    { timeout: 15000 }
  );
}

async function policyViolations(page) {
  return page.evaluate(() => window.__policyViolations.slice());
}

async function snapshot(page, name) {
  fs.mkdirSync(SNAPSHOT_DIR, { recursive: true });
  const file = path.join(SNAPSHOT_DIR, name + '.png');
  await page.screenshot({ path: file });
  return file;
}

// Opens a fresh editor page, runs `body` with it once started, then requires
// that it met no policy violation and no page error; the page closes either way.
async function withCheckedEditor(browser, server, options, body) {
  const assert = require('node:assert/strict');
  const opened = await openEditor(browser, server, options);
  try {
    await waitForStartup(opened.page);
    await body(opened);
    assert.deepEqual(await policyViolations(opened.page), []);
    assert.deepEqual(opened.pageErrors, []);
  } finally {
    await opened.context.close();
  }
}

// One page server and one browser for a test file, started before its tests and
// closed after them; `open(options)` opens the editor in a fresh context.
function useEditorBrowser() {
  const { before, after } = require('node:test');
  const shared = {};
  before(async () => {
    shared.server = await startPageServer();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser.close();
    await shared.server.close();
  });
  shared.open = (options) => openEditor(shared.browser, shared.server, options);
  shared.withEditor = (options, body) => withCheckedEditor(shared.browser, shared.server, options, body);
  return shared;
}

// One editor page for a whole test file, opened and started before its tests;
// `onReady` receives it once started; afterwards (unless `checkPage` is false)
// the page must have met no policy violation and no page error.
function useEditorPage(options = {}, { checkPage = true, onReady = () => {} } = {}) {
  const { before, after } = require('node:test');
  const assert = require('node:assert/strict');
  const shared = {};
  before(async () => {
    shared.server = await startPageServer();
    shared.browser = await launchBrowser();
    shared.opened = await openEditor(shared.browser, shared.server, options);
    shared.page = shared.opened.page;
    await waitForStartup(shared.page);
    onReady(shared);
  });
  after(async () => {
    try {
      if (checkPage) {
        assert.deepEqual(await policyViolations(shared.page), []);
        assert.deepEqual(shared.opened.pageErrors, []);
      }
    } finally {
      await shared.opened.context.close();
      await shared.browser.close();
      await shared.server.close();
    }
  });
  return shared;
}

// Sets the zoom through the status bar's slider, as a user drags it.
async function setZoom(page, percent) {
  await page.evaluate((value) => {
    const slider = document.getElementById('zoomSlider');
    slider.value = String(value);
    slider.dispatchEvent(new Event('input', { bubbles: true }));
  }, percent);
}

// The theme, the interface language and the sheet zoom a snapshot is taken in.
async function setLook(page, theme, language, zoom) {
  await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
  if (language !== 'en') await page.evaluate((code) => document.querySelector(`#languageMenu [data-language="${code}"]`).click(), language);
  if (zoom !== 100) await setZoom(page, zoom);
}

// A pointer drag in straight steps, with Shift held when asked; settles after the release.
async function drag(page, from, to, { shift = false, steps = 6 } = {}) {
  await page.mouse.move(from.x, from.y);
  if (shift) await page.keyboard.down('Shift');
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps });
  await page.mouse.up();
  if (shift) await page.keyboard.up('Shift');
  await settle(page);
}

// Calls a member of the page's automation hook.
const hook = (page, name, ...args) => page.evaluate(([member, values]) => window.__vemraFoliumSmoke[member](...values), [name, args]);
// Resolves after two animation frames: the repaint a change scheduled has run.
const settle = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

// Clicks a ribbon command, through its tab's "More" menu when the group has moved there.
// The ribbon refits on the frame after a tab click, so the check waits for it. Escape
// closes the menu again unless the command opened a dialog Escape would close too.
async function ribbonCommand(page, tab, selector, { keepMenu = false } = {}) {
  await page.click(`.ribbon-tab[data-tab="${tab}"]`);
  await settle(page);
  const folded = !(await page.isVisible(selector));
  if (folded) await page.click(`.ribbon-panel[data-panel="${tab}"] .zep-ribbon-more`);
  await page.click(selector);
  if (folded && !keepMenu) await page.keyboard.press('Escape');
}

module.exports = { drag, hook, ribbonCommand, settle, setLook, setZoom, launchBrowser, openEditor, waitForStartup, policyViolations, snapshot, startPageServer, useEditorBrowser, useEditorPage, withCheckedEditor };
