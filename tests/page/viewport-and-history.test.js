'use strict';
// Scrolling, frozen panes, zoom and undo/redo in a real browser, by real input.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, snapshot, startPageServer, withCheckedEditor, hook, settle } = require('./helpers/browser');

let browser;
let server;

before(async () => {
  server = await startPageServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser.close();
  await server.close();
});

const withEditor = (body) => withCheckedEditor(browser, server, {}, body);

// A sheet with content far down and right, so both tracks are long.
async function fillFar(page) {
  await hook(page, 'setRangeValues', [['end']], 3000, 80);
  await page.waitForTimeout(500);
  await hook(page, 'freeze', 0, 0);
}

async function pointAtGrid(page) {
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridViewport').getBoundingClientRect())));
  await page.mouse.move(box.left + 200, box.top + 150);
}

test('one wheel notch scrolls one row; Shift scrolls a column; the arrow buttons step one cell', async () => {
  await withEditor(async ({ page }) => {
    await fillFar(page);
    await pointAtGrid(page);
    await page.mouse.wheel(0, 100);
    await page.waitForFunction(() => window.__vemraFoliumSmoke.scrollState().firstRow === 1);
    await page.mouse.wheel(0, 100);
    await page.waitForFunction(() => window.__vemraFoliumSmoke.scrollState().firstRow === 2);
    assert.equal((await hook(page, 'scrollState')).top, 44);
    await page.keyboard.down('Shift');
    await page.mouse.wheel(0, 100);
    await page.keyboard.up('Shift');
    await page.waitForFunction(() => window.__vemraFoliumSmoke.scrollState().firstCol === 1);
    await page.click('#scrollRowNext');
    await page.click('#scrollColNext');
    await page.click('#scrollColNext');
    const state = await hook(page, 'scrollState');
    assert.deepEqual([state.firstRow, state.firstCol, state.top, state.left], [3, 3, 66, 288]);
    await page.click('#scrollRowPrev');
    await page.click('#scrollColPrev');
    const back = await hook(page, 'scrollState');
    assert.deepEqual([back.firstRow, back.firstCol], [2, 2]);
  });
});

test('frozen panes stay in place while the rest scrolls', async () => {
  await withEditor(async ({ page }) => {
    await fillFar(page);
    await hook(page, 'freeze', 2, 1);
    await pointAtGrid(page);
    for (let notch = 0; notch < 5; notch += 1) await page.mouse.wheel(0, 100);
    await page.waitForFunction(() => window.__vemraFoliumSmoke.scrollState().firstRow === 7);
    await page.click('#scrollColNext');
    const frozenCell = await hook(page, 'cellRect', 1, 0);
    const scrolledCell = await hook(page, 'cellRect', 7, 2);
    assert.deepEqual(frozenCell, { x: 0, y: 22, width: 96, height: 22 });
    assert.deepEqual(scrolledCell, { x: 96, y: 44, width: 96, height: 22 });
    await snapshot(page, 'viewport-frozen-scrolled');
  });
});

test('zoom from the slider, the buttons and the keyboard', async () => {
  await withEditor(async ({ page }) => {
    const zoomText = () => page.evaluate(() => [window.__vemraFoliumSmoke.scrollState().zoom, document.getElementById('zoomLabel').textContent]);
    await page.$eval('#zoomSlider', (slider) => {
      slider.value = '75';
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    });
    assert.deepEqual(await zoomText(), [0.75, '75%']);
    await page.click('#zoomInButton');
    assert.deepEqual(await zoomText(), [0.85, '85%']);
    await page.focus('#gridCanvas');
    await page.keyboard.press('Control+Equal');
    await page.keyboard.press('Control+Equal');
    assert.deepEqual(await zoomText(), [1.05, '105%']);
    await page.keyboard.press('Control+Minus');
    assert.deepEqual(await zoomText(), [0.95, '95%']);
    await page.keyboard.press('Control+0');
    assert.deepEqual(await zoomText(), [1, '100%']);
    for (let step = 0; step < 12; step += 1) await page.keyboard.press('Control+Equal');
    assert.deepEqual(await zoomText(), [2, '200%']);
    assert.equal(await page.$eval('#zoomInButton', (button) => button.disabled), true);
    assert.deepEqual(await hook(page, 'cellRect', 1, 1), { x: 192, y: 44, width: 192, height: 44 });
    await hook(page, 'setRangeValues', [['Zoomed', '200 %']], 1, 1);
    await page.waitForTimeout(100);
    await snapshot(page, 'viewport-zoom-200');
    await pointAtGrid(page);
    await page.keyboard.down('Control');
    await page.mouse.wheel(0, 100);
    await page.keyboard.up('Control');
    assert.deepEqual(await zoomText(), [1.9, '190%']);
  });
});

// Notes, each time a layout changes the grid's size (an observer made after
// the editor's runs after its, still before that frame is painted), the width
// the grid has beside the scrollbar and the grid canvas's box and backing widths.
function recordResizes() {
  window.__gridSizes = [];
  const canvas = document.getElementById('gridCanvas');
  const area = document.getElementById('scrollArea');
  const ratio = Math.min(2, Math.max(1, window.devicePixelRatio || 1));
  new ResizeObserver(() => {
    const view = Math.min(area.clientWidth, area.offsetWidth - 15);
    window.__gridSizes.push({ view, box: canvas.clientWidth, backing: canvas.width / ratio });
  }).observe(document.getElementById('gridViewport'));
}

test('a side panel that narrows the grid shows it painted for its new width in the frame that first shows the panel, and again when it closes', async () => {
  await withEditor(async ({ page }) => {
    const shape = { id: 'box', type: 'shape', shape: 'rectangle', anchor: { row: 2, col: 1, offsetX: 0, offsetY: 0 }, width: 160, height: 90, zIndex: 1, fillColor: '#2f80ed' };
    await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', cells: [[0, 0, { v: 1 }]], objects: [shape] }] });
    await hook(page, 'selectObjects', ['box'], 'box', true);
    await settle(page);
    await page.locator('.ribbon-tab[data-tab="object"]').click();
    await page.locator('label:has(#contextObjectFillColor) .color-picker-proxy-button').click();
    await page.evaluate(recordResizes);
    await page.locator('[data-color-action="extra"][data-kind="gradient"]').click();
    await page.waitForSelector('.sheet-gradient-panel');
    await settle(page);
    await page.keyboard.press('Escape');
    await page.waitForSelector('.sheet-gradient-panel', { state: 'detached' });
    await settle(page);
    // The first entry is the observer's own start.
    const [wide, narrow, widened] = await page.evaluate(() => window.__gridSizes);
    assert.ok(narrow.view < wide.view, 'the grid narrowed beside the panel');
    assert.equal(widened.view, wide.view, 'the grid took its width back');
    assert.deepEqual([narrow.box, narrow.backing], [narrow.view, narrow.view], 'the grid beside the opened panel: its box and picture');
    assert.deepEqual([widened.box, widened.backing], [widened.view, widened.view], 'the grid without the panel: its box and picture');
  });
});

test('undo and redo from the keyboard, the ribbon buttons and the History pop-over', async () => {
  await withEditor(async ({ page }) => {
    const width = async () => (await hook(page, 'cellRect', 0, 0)).width;
    assert.equal(await page.$eval('#undoButton', (button) => button.disabled), true);
    assert.equal(await hook(page, 'setHeaderSize', 'col', 0), false);
    await hook(page, 'setHeaderSize', 'col', 150);
    await hook(page, 'setHeaderSize', 'col', 200);
    assert.equal(await width(), 200);
    await page.focus('#gridCanvas');
    await page.keyboard.press('Control+z');
    assert.equal(await width(), 150);
    await page.keyboard.press('Control+y');
    assert.equal(await width(), 200);
    await page.keyboard.press('Control+Shift+Z');
    assert.equal(await width(), 200, 'nothing left to redo');
    await page.click('#undoButton');
    await page.click('#undoButton');
    assert.equal(await width(), 96);
    assert.equal(await page.$eval('#undoButton', (button) => button.disabled), true);
    await page.click('#redoButton');
    assert.equal(await width(), 150);
    await page.click('#redoButton', { button: 'right' });
    const menu = await page.$eval('#tallomyUndoHistoryMenu', (popover) => ({
      role: popover.getAttribute('role'),
      position: popover.querySelector('.history-position').textContent,
      rows: [...popover.querySelectorAll('.history-entry')].map((row) => [row.className, row.querySelector('.history-label').textContent]),
    }));
    assert.deepEqual(menu, {
      role: 'menu',
      position: '2/3',
      rows: [['history-entry', 'Column widths'], ['history-entry current', 'Column widths'], ['history-entry future', 'Column widths']],
    });
    await snapshot(page, 'history-popover');
    await page.click('#tallomyUndoHistoryMenu .history-entry.future');
    assert.equal(await width(), 200);
    assert.equal(await page.$('#tallomyUndoHistoryMenu'), null);
  });
});
