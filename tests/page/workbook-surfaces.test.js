'use strict';
// Surfaces that show something of one workbook close when another one opens:
// the chart style gallery's menu and the gradient panel (which puts its
// objects' fills back), and those two also when another sheet is shown. The
// chart manager's Go To selects the chart's data.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

const CHART = {
  id: 'chart-1', type: 'column', sourceSheetId: 's1', sourceRange: { minRow: 0, maxRow: 3, minCol: 0, maxCol: 2 },
  anchor: { row: 6, col: 4, offsetX: 0, offsetY: 0 }, width: 300, height: 200, zIndex: 1,
};
const SHAPE = { id: 'box', type: 'shape', shape: 'rectangle', text: 'Box', anchor: { row: 2, col: 1, offsetX: 0, offsetY: 0 }, width: 160, height: 90, zIndex: 2, fillColor: '#2f80ed' };

function workbook() {
  const cells = [];
  [['Month', 'North', 'South'], ['Jan', 12, 8], ['Feb', 15, 9], ['Mar', 14, 12]].forEach((row, r) => row.forEach((v, c) => cells.push([r, c, { v }])));
  return { sheets: [{ id: 's1', name: 'Sheet1', cells, charts: [CHART], objects: [SHAPE] }] };
}

// Another workbook through File > New, the path an opened file takes too.
async function openAnotherWorkbook(page) {
  await page.evaluate(() => document.getElementById('fileNewButton').click());
  await page.waitForFunction(() => window.__vemraFoliumSmoke.chartCount() === 0);
  await settle(page);
}

// The chart's style menu opened from the Chart tab.
async function openStyleMenu(page) {
  await page.click('.sheet-chart[data-chart-id="chart-1"]');
  await settle(page);
  await page.click('.ribbon-tab[data-tab="chart"]');
  await page.click('#chartRibbonMoreStyles');
  await page.waitForSelector('#chartRibbonStyleMenu:not(.hidden)');
}

// The gradient panel opened on the box from its fill colour picker.
async function openGradientPanel(page) {
  await hook(page, 'selectObjects', ['box'], 'box', true);
  await settle(page);
  await page.locator('.ribbon-tab[data-tab="object"]').click();
  await page.locator('label:has(#contextObjectFillColor) .color-picker-proxy-button').click();
  await page.locator('[data-color-action="extra"][data-kind="gradient"]').click();
  await page.waitForSelector('.sheet-gradient-panel');
}

test('the chart style menu closes when another workbook opens', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', workbook());
    await settle(page);
    await openStyleMenu(page);
    await openAnotherWorkbook(page);
    assert.equal(await page.isHidden('#chartRibbonStyleMenu'), true);
    assert.equal(await page.getAttribute('#chartRibbonMoreStyles', 'aria-expanded'), 'false');
  });
});

test('the gradient panel closes when another workbook opens', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', workbook());
    await openGradientPanel(page);
    await openAnotherWorkbook(page);
    assert.equal(await page.locator('.sheet-gradient-panel').count(), 0);
    assert.equal(await page.evaluate(() => document.body.classList.contains('vemra-ui-side-panel-open')), false);
  });
});

test('Go To in the chart manager selects the chart\'s data range and keeps the chart active', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', workbook());
    await hook(page, 'setSelection', 9, 7, 9, 7);
    await settle(page);
    await page.click('.ribbon-tab[data-tab="insert"]');
    await page.click('#manageChartsButton');
    await page.waitForSelector('#chartManagerModal:not(.hidden)');
    await page.click('.chart-manager-item >> nth=0 >> button >> nth=0');
    await settle(page);
    assert.equal(await page.isHidden('#chartManagerModal'), true);
    const selection = await hook(page, 'selection');
    assert.deepEqual(selection.range, { minRow: 0, maxRow: 3, minCol: 0, maxCol: 2 });
    assert.deepEqual(selection.activeCell, { row: 0, col: 0 });
    const [chart] = await hook(page, 'chartElements');
    assert.equal(chart.active, true);
  });
});

test('the chart style menu and the gradient panel close when another sheet is shown; the gradient\'s objects take their fills back', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const twoSheets = () => {
      const book = workbook();
      book.sheets.push({ id: 's2', name: 'Sheet2' });
      return book;
    };
    await hook(page, 'loadWorkbook', twoSheets());
    await settle(page);
    await openStyleMenu(page);
    // The tab is pressed by the keyboard: a press outside the menu would close it anyway.
    await page.focus('.sheet-tab[data-sheet-id="s2"]');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await page.isHidden('#chartRibbonStyleMenu'), true);

    await hook(page, 'loadWorkbook', twoSheets());
    await openGradientPanel(page);
    await page.click('.sheet-gradient-panel [data-gradient-action="reverse"]');
    assert.equal((await hook(page, 'objects'))[0].fillType, 'gradient', 'the panel previews on the box');
    await page.click('.sheet-tab[data-sheet-id="s2"]');
    await settle(page);
    assert.equal(await page.locator('.sheet-gradient-panel').count(), 0);
    const [box] = (await hook(page, 'workbook')).sheets[0].objects;
    assert.deepEqual([box.fillType, box.fillColor], [SHAPE.fillType, SHAPE.fillColor]);
    assert.deepEqual(await hook(page, 'undoLabels'), []);
  });
});
