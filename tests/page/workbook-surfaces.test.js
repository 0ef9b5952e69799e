'use strict';
// Surfaces that show something of one workbook close when another one opens:
// the chart style gallery's menu and the gradient panel (which puts its
// objects' fills back). The chart manager's Go To selects the chart's data.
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

test('the chart style menu closes when another workbook opens', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', workbook());
    await settle(page);
    await page.click('.sheet-chart[data-chart-id="chart-1"]');
    await settle(page);
    await page.click('.ribbon-tab[data-tab="chart"]');
    await page.click('#chartRibbonMoreStyles');
    await page.waitForSelector('#chartRibbonStyleMenu:not(.hidden)');
    await openAnotherWorkbook(page);
    assert.equal(await page.isHidden('#chartRibbonStyleMenu'), true);
    assert.equal(await page.getAttribute('#chartRibbonMoreStyles', 'aria-expanded'), 'false');
  });
});

test('the gradient panel closes when another workbook opens', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', workbook());
    await hook(page, 'selectObjects', ['box'], 'box', true);
    await settle(page);
    await page.locator('.ribbon-tab[data-tab="object"]').click();
    await page.locator('label:has(#contextObjectFillColor) .color-picker-proxy-button').click();
    await page.locator('[data-color-action="extra"][data-kind="gradient"]').click();
    await page.waitForSelector('.sheet-gradient-panel');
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
