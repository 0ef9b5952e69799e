'use strict';
// Chart editing in a real browser: inserting a chart from a range with the
// dialog, changing its type, moving and resizing it with the pointer, the
// Format Chart panel and the style gallery, sparklines for a range; each step
// undone; snapshots light and dark, English and Croatian, 100% and 200%.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, setZoom, setLook, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

const lastStep = (page) => page.evaluate(() => window.__vemraFoliumSmoke.historyLabels().at(-1));

const CELLS = [
  ['Month', 'North', 'South'],
  ['Jan', 12, 8],
  ['Feb', 15, 9],
  ['Mar', 14, 12],
  ['Apr', 19, 10],
  ['May', 21, 13],
];

function dataWorkbook() {
  const cells = [];
  CELLS.forEach((row, r) => row.forEach((v, c) => cells.push([r, c, { v }])));
  return { sheets: [{ id: 'data', name: 'Data', cells }] };
}

async function clickCell(page, row, col, shift = false) {
  const rect = await hook(page, 'cellRect', row, col);
  const grid = await page.evaluate(() => document.getElementById('gridCanvas').getBoundingClientRect().toJSON());
  if (shift) await page.keyboard.down('Shift');
  await page.mouse.click(grid.x + rect.x + rect.width / 2, grid.y + rect.y + rect.height / 2);
  if (shift) await page.keyboard.up('Shift');
}

async function selectData(page) {
  await clickCell(page, 0, 0);
  await clickCell(page, 5, 2, true);
}

async function insertChart(page, type) {
  await page.click('.ribbon-tab[data-tab="insert"]');
  await page.click('#insertChartButton');
  await page.waitForSelector('#chartDialog:not(.hidden)');
  if (type) await page.selectOption('#chartDialog select >> nth=0', type);
  await settle(page);
}

async function chartBox(page) {
  const [element] = await hook(page, 'chartElements');
  return element;
}

test('insert a chart from a range, change its type, move and resize it, and undo each step', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', dataWorkbook());
    await settle(page);
    await selectData(page);
    await insertChart(page, 'line');
    assert.equal(await page.inputValue('#chartDialog input.text-field >> nth=0'), 'A1:C6');
    await page.click('#chartDialogApply');
    await settle(page);
    assert.equal(await hook(page, 'chartCount'), 1);
    assert.equal(await lastStep(page), 'Insert chart');
    const [inserted] = (await hook(page, 'workbook')).sheets[0].charts;
    assert.equal(inserted.type, 'line');

    const box = await chartBox(page);
    await page.mouse.move(box.x + 60, box.y + 40);
    await page.mouse.down();
    await page.mouse.move(box.x + 160, box.y + 70, { steps: 4 });
    await page.mouse.up();
    const moved = await hook(page, 'chartGeometry', box.id);
    assert.deepEqual([moved.anchor.offsetX - inserted.anchor.offsetX, moved.anchor.offsetY - inserted.anchor.offsetY], [100, 30]);
    assert.deepEqual([moved.anchor.row, moved.anchor.col], [inserted.anchor.row, inserted.anchor.col]);
    assert.equal(await lastStep(page), 'Move chart');

    const handle = await page.locator('.sheet-chart.active .chart-resize-handle').boundingBox();
    await page.mouse.move(handle.x + 5, handle.y + 5);
    await page.mouse.down();
    await page.mouse.move(handle.x - 600, handle.y - 600, { steps: 4 });
    await page.mouse.up();
    const resized = await hook(page, 'chartGeometry', box.id);
    assert.deepEqual([resized.width, resized.height], [220, 160]);
    assert.equal(await lastStep(page), 'Resize chart');

    await page.keyboard.press('Control+z');
    await settle(page);
    assert.equal((await hook(page, 'chartGeometry', box.id)).width, 440);
    await page.keyboard.press('Control+z');
    await settle(page);
    assert.equal((await hook(page, 'chartGeometry', box.id)).anchor.offsetX, inserted.anchor.offsetX);
    await page.keyboard.press('Control+z');
    await settle(page);
    assert.equal(await hook(page, 'chartCount'), 0);
  });
});

test('moving a chart moves its picture without painting it again, resizing paints it at every move; the others are painted again only when what they show changes', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const workbook = dataWorkbook();
    const chart = (id, offsetX) => ({ id, type: 'column', sourceSheetId: 'data', sourceRange: { minRow: 0, maxRow: 5, minCol: 0, maxCol: 2 }, anchor: { row: 8, col: 0, offsetX, offsetY: 0 } });
    workbook.sheets[0].charts = [chart('dragged', 10), chart('still', 470)];
    await hook(page, 'loadWorkbook', workbook);
    await settle(page);
    // A mark in each canvas's corner stays until the canvas is painted again.
    const marks = () => page.evaluate(() => Object.fromEntries([...document.querySelectorAll('.sheet-chart')].map((element) => {
      const pixel = element.querySelector('canvas').getContext('2d').getImageData(1, 1, 1, 1).data;
      return [element.dataset.chartId, pixel[0] === 255 && pixel[1] === 0 && pixel[2] === 255];
    })));
    const mark = () => page.evaluate(() => document.querySelectorAll('.sheet-chart canvas').forEach((canvas) => {
      const ctx = canvas.getContext('2d');
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = '#ff00ff';
      ctx.fillRect(0, 0, 3, 3);
    }));
    const box = (await hook(page, 'chartElements')).find((entry) => entry.id === 'dragged');
    await page.mouse.move(box.x + 60, box.y + 40);
    await page.mouse.down();
    await mark();
    await page.mouse.move(box.x + 90, box.y + 60, { steps: 3 });
    assert.deepEqual(await marks(), { dragged: true, still: true }, 'the moved chart is not laid out again');
    await page.mouse.up();
    await settle(page);
    assert.equal(await lastStep(page), 'Move chart');
    assert.deepEqual(await marks(), { dragged: true, still: true }, 'a repaint keeps a picture that did not change');
    const handle = await page.locator('.sheet-chart.active .chart-resize-handle').boundingBox();
    await page.mouse.move(handle.x + 5, handle.y + 5);
    await page.mouse.down();
    await page.mouse.move(handle.x + 45, handle.y + 25, { steps: 3 });
    assert.deepEqual(await marks(), { dragged: false, still: true }, 'the resized chart is painted at its new size');
    await page.mouse.up();
    await settle(page);
    assert.equal(await lastStep(page), 'Resize chart');
    await mark();
    await hook(page, 'setRangeValues', [[40]], 1, 1);
    await settle(page);
    assert.deepEqual(await marks(), { dragged: false, still: false }, 'new data is painted');
    assert.equal((await hook(page, 'chartDiagnostics', 'still')).series[0].values[0], 40);
  });
});

test('the Format Chart panel changes a series colour as one step; the style gallery previews without history', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', dataWorkbook());
    await settle(page);
    await selectData(page);
    await insertChart(page);
    await page.click('#chartDialogApply');
    await settle(page);
    await page.click('.sheet-chart.active .chart-edit-button');
    await page.waitForSelector('#chartFormatPanel:not(.hidden)');
    await page.click('#chartFormatPanel [role="tab"][data-tab="data"]');
    await page.locator('#chartFormatPanel input[data-field="seriesColor"]').fill('#aa3366');
    await settle(page);
    let [chart] = (await hook(page, 'workbook')).sheets[0].charts;
    assert.equal(chart.seriesColors[0], '#aa3366');
    assert.equal(await lastStep(page), 'Format chart series');

    const steps = (await page.evaluate(() => window.__vemraFoliumSmoke.historyLabels())).length;
    const styleBefore = await hook(page, 'activeChartStyle');
    await page.click('.ribbon-tab[data-tab="chart"]');
    await page.hover('#chartRibbonStyles [data-chart-style="4"]');
    assert.equal(await hook(page, 'shownChartStyle'), 4);
    assert.equal(await hook(page, 'activeChartStyle'), styleBefore, 'the record keeps its style while a tile is hovered');
    await page.mouse.move(5, 5);
    assert.equal(await hook(page, 'shownChartStyle'), styleBefore);
    assert.equal((await page.evaluate(() => window.__vemraFoliumSmoke.historyLabels())).length, steps);

    await page.keyboard.press('Control+z');
    await settle(page);
    [chart] = (await hook(page, 'workbook')).sheets[0].charts;
    assert.notEqual(chart.seriesColors[0], '#aa3366');
  });
});

test('the Format Chart panel stores the line style it shows, and shows a combo series as it is drawn', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const workbook = dataWorkbook();
    workbook.sheets[0].charts = [{ id: 'sales', type: 'line', sourceSheetId: 'data', sourceRange: { minRow: 0, maxRow: 5, minCol: 0, maxCol: 2 }, anchor: { row: 8, col: 0 } }];
    await hook(page, 'loadWorkbook', workbook);
    await settle(page);
    await hook(page, 'selectChart', 'sales');
    await settle(page);
    await page.click('.sheet-chart.active .chart-edit-button');
    await page.click('#chartFormatPanel [role="tab"][data-tab="data"]');
    const field = (name) => `#chartFormatPanel select[data-field="${name}"]`;
    const chart = async () => (await hook(page, 'workbook')).sheets[0].charts[0];
    for (const [label, stored] of [['Dashed', 'dash'], ['Dotted', 'dot']]) {
      await page.selectOption(field('lineStyle'), { label });
      await settle(page);
      assert.equal((await chart()).seriesLineStyles[0], stored, label);
      assert.equal(await page.inputValue(field('lineStyle')), stored);
      assert.equal(await lastStep(page), 'Format chart line');
    }

    await page.click('#chartFormatPanel [role="tab"][data-tab="chart"]');
    await page.selectOption(field('type'), 'combo');
    await settle(page);
    await page.click('#chartFormatPanel [role="tab"][data-tab="data"]');
    await page.selectOption(field('seriesChooser'), '1');
    assert.equal(await page.inputValue(field('seriesType')), 'line', 'the second series is drawn as a line');
    await page.selectOption(field('seriesType'), 'column');
    await settle(page);
    assert.deepEqual((await chart()).seriesTypes, ['column', 'column']);
    assert.equal(await lastStep(page), 'Change series axis or type');
  });
});

test('a style previewed in the panel\'s gallery is never stored; the style picked there stays after the panel closes', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const workbook = dataWorkbook();
    workbook.sheets[0].charts = [{ id: 'sales', type: 'column', chartStyleId: 10, sourceSheetId: 'data', sourceRange: { minRow: 0, maxRow: 5, minCol: 0, maxCol: 2 }, anchor: { row: 8, col: 0 } }];
    await hook(page, 'loadWorkbook', workbook);
    await settle(page);
    await hook(page, 'selectChart', 'sales');
    await settle(page);
    await page.click('.sheet-chart.active .chart-edit-button');
    await page.click('#chartFormatPanel [role="tab"][data-tab="design"]');
    const tile = (id) => `#chartFormatPanel [data-chart-style="${id}"]`;
    const stored = async () => (await hook(page, 'workbook')).sheets[0].charts[0].chartStyleId;
    await page.hover(tile(5));
    await settle(page);
    assert.equal(await hook(page, 'shownChartStyle'), 5);
    assert.equal(await stored(), 10, 'a document written during the hover holds the chosen style');
    await page.hover(tile(7));
    await page.click(tile(7));
    await settle(page);
    assert.equal(await stored(), 7);
    assert.equal(await lastStep(page), 'Change chart style');
    await page.hover(tile(2));
    await page.click('#chartFormatPanel .dialog-close');
    await settle(page);
    assert.equal(await page.isHidden('#chartFormatPanel'), true);
    assert.equal(await stored(), 7);
    assert.equal(await hook(page, 'shownChartStyle'), 7);
  });
});

test('with a chart active the Chart tab arranges it, and a right-click on it opens the object menu acting on it', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const workbook = dataWorkbook();
    workbook.sheets[0].charts = [{ id: 'sales', type: 'column', zIndex: 1, sourceSheetId: 'data', sourceRange: { minRow: 0, maxRow: 5, minCol: 0, maxCol: 2 }, anchor: { row: 8, col: 0 } }];
    workbook.sheets[0].objects = [{ id: 'note', type: 'shape', shape: 'rectangle', zIndex: 2, width: 120, height: 60, anchor: { row: 9, col: 1 } }];
    await hook(page, 'loadWorkbook', workbook);
    await settle(page);
    await hook(page, 'selectChart', 'sales');
    await settle(page);
    await page.click('.ribbon-tab[data-tab="chart"]');
    const ribbon = (action) => `[data-panel="chart"] [data-context-object-action="${action}"]`;
    assert.equal(await page.isDisabled(ribbon('front')), false, 'the chart lies below the shape');
    assert.equal(await page.isDisabled(ribbon('back')), true, 'the chart is already at the back');
    await page.click(ribbon('front'));
    await settle(page);
    const layers = async () => {
      const sheet = (await hook(page, 'workbook')).sheets[0];
      return { chart: sheet.charts[0].zIndex, shape: sheet.objects[0].zIndex };
    };
    assert.deepEqual(await layers(), { chart: 2, shape: 1 });
    assert.equal(await lastStep(page), 'Bring to Front');

    const [box] = await hook(page, 'chartElements');
    await page.mouse.click(box.x + 40, box.y + 40, { button: 'right' });
    await page.waitForSelector('#objectContextMenu:not(.hidden)');
    const item = (action) => `#objectContextMenu [data-object-action="${action}"]`;
    assert.equal(await page.isDisabled(item('front')), true);
    assert.equal(await page.isDisabled(item('back')), false);
    assert.equal(await page.isDisabled(item('group')), true);
    await page.click(item('back'));
    await settle(page);
    assert.deepEqual(await layers(), { chart: 1, shape: 2 });
    assert.equal(await hook(page, 'activeChartId'), 'sales');
    await page.mouse.click(box.x + 40, box.y + 40, { button: 'right' });
    await page.click(item('delete'));
    await settle(page);
    assert.equal(await hook(page, 'chartCount'), 0);
    assert.equal(await lastStep(page), 'Delete chart');
  });
});

test('a chart selected by clicks on it is deleted with Delete or Backspace, and Undo brings it back', async () => {
  for (const key of ['Delete', 'Backspace']) {
    await editor.withEditor({}, async ({ page }) => {
      const workbook = dataWorkbook();
      workbook.sheets[0].charts = [{ id: 'sales', type: 'column', sourceSheetId: 'data', sourceRange: { minRow: 0, maxRow: 5, minCol: 0, maxCol: 2 }, anchor: { row: 8, col: 0 } }];
      await hook(page, 'loadWorkbook', workbook);
      await settle(page);
      const [box] = await hook(page, 'chartElements');
      // Each click shows the chart's settings (the plot, then its vertical axis); the keys stay with the sheet.
      for (const [x, y] of [[30, 120], [60, box.height / 2]]) {
        await page.mouse.click(box.x + x, box.y + y);
        await settle(page);
      }
      assert.equal(await hook(page, 'activeChartId'), 'sales');
      assert.equal(await page.isHidden('#chartFormatPanel'), false);
      await page.keyboard.press(key);
      await settle(page);
      assert.equal(await hook(page, 'chartCount'), 0, key);
      assert.equal(await lastStep(page), 'Delete chart');
      assert.equal(await page.isHidden('#chartFormatPanel'), true, 'the panel closes with its chart');
      assert.equal((await hook(page, 'cellObject', 0, 0)).v, 'Month', 'the active cell behind is not cleared');
      await page.keyboard.press('Control+z');
      await settle(page);
      assert.equal(await hook(page, 'chartCount'), 1, 'Undo brings the chart back');
      assert.equal((await hook(page, 'workbook')).sheets[0].charts[0].id, 'sales');
    });
  }
});

test('snapshots of a chart selected by a click, its settings beside it', async () => {
  const looks = [['light', 'en', 100], ['dark', 'en', 200], ['light', 'hr', 200], ['dark', 'hr', 100]];
  for (const [theme, language, zoom] of looks) {
    await editor.withEditor({}, async ({ page }) => {
      const workbook = dataWorkbook();
      workbook.sheets[0].charts = [{ id: 'sales', type: 'column', sourceSheetId: 'data', sourceRange: { minRow: 0, maxRow: 5, minCol: 0, maxCol: 2 }, anchor: { row: 8, col: 0 } }];
      await hook(page, 'loadWorkbook', workbook);
      await setLook(page, theme, language, zoom);
      await settle(page);
      const [box] = await hook(page, 'chartElements');
      await page.mouse.click(box.x + 30, box.y + 120 * zoom / 100);
      await settle(page);
      assert.equal(await hook(page, 'activeChartId'), 'sales');
      await snapshot(page, `chart-clicked-${theme}-${language}-${zoom}`);
    });
  }
});

test('on a sheet protected without the object permission a click selects a chart and shows its settings, unchanged', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const workbook = dataWorkbook();
    Object.assign(workbook.sheets[0], { protected: true, protection: { allow: {} } });
    workbook.sheets[0].charts = [{ id: 'sales', type: 'line', sourceSheetId: 'data', sourceRange: { minRow: 0, maxRow: 5, minCol: 0, maxCol: 2 }, anchor: { row: 8, col: 0 } }];
    await hook(page, 'loadWorkbook', workbook);
    await settle(page);
    const [box] = await hook(page, 'chartElements');
    const before = await hook(page, 'chartGeometry', 'sales');
    await page.mouse.move(box.x + 30, box.y + 120);
    await page.mouse.down();
    await page.mouse.move(box.x + 130, box.y + 160, { steps: 3 });
    await page.mouse.up();
    await settle(page);
    assert.deepEqual(await hook(page, 'chartGeometry', 'sales'), before, 'the chart does not move');
    await page.mouse.click(box.x + 30, box.y + 120);
    await settle(page);
    assert.equal(await hook(page, 'activeChartId'), 'sales');
    assert.equal(await page.isHidden('#chartFormatPanel'), false, 'the click shows the chart\'s settings');
    assert.doesNotMatch(await page.textContent('#toast'), /Protected sheet/, 'no protection message for looking');
    assert.equal(await page.isDisabled('#chartFormatPanel select[data-field="lineStyle"]'), true);
    assert.equal(await page.isDisabled('#chartFormatPanel select[data-field="seriesChooser"]'), false, 'choosing what to look at stays possible');
    assert.deepEqual(await page.evaluate(() => window.__vemraFoliumSmoke.historyLabels()), []);
  });
});

test('the Chart tab\'s style tiles follow the sheet\'s protection while the chart stays active', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const workbook = dataWorkbook();
    Object.assign(workbook.sheets[0], { protected: true, protection: { allow: {}, passwordHash: '' } });
    workbook.sheets[0].charts = [{ id: 'sales', type: 'line', sourceSheetId: 'data', sourceRange: { minRow: 0, maxRow: 5, minCol: 0, maxCol: 2 }, anchor: { row: 8, col: 0 } }];
    await hook(page, 'loadWorkbook', workbook);
    await settle(page);
    await hook(page, 'selectChart', 'sales');
    await settle(page);
    const tiles = () => page.$$eval('#chartRibbonStyles .chart-style-tile', (all) => all.map((tile) => tile.disabled));
    assert.deepEqual(await tiles(), Array(8).fill(true), 'a protected sheet offers no style');
    await page.click('.ribbon-tab[data-tab="review"]');
    await page.click('#protectSheetButton');
    await settle(page);
    assert.equal((await hook(page, 'workbook')).sheets[0].protected, false);
    assert.equal(await hook(page, 'activeChartId'), 'sales');
    assert.deepEqual(await tiles(), Array(8).fill(false), 'unprotected, the tiles are offered again');
    await page.click('.ribbon-tab[data-tab="chart"]');
    await page.click('#chartRibbonStyles [data-chart-style="5"]');
    await settle(page);
    assert.equal(await hook(page, 'activeChartStyle'), 5);
  });
});

test('sparklines for a range are inserted with the dialog and undone', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', dataWorkbook());
    await settle(page);
    await clickCell(page, 1, 1);
    await clickCell(page, 5, 2, true);
    await page.click('.ribbon-tab[data-tab="insert"]');
    await page.click('#sparklineColumnButton');
    await page.waitForSelector('#sparklineModal:not(.hidden)');
    await page.fill('#sparklineModalBody input >> nth=1', 'D2:D6');
    await page.click('#sparklineApply');
    await settle(page);
    const [sheet] = (await hook(page, 'workbook')).sheets;
    assert.equal(sheet.sparklines.length, 1);
    assert.equal(sheet.sparklines[0].items.length, 5);
    assert.equal(sheet.sparklines[0].type, 'column');
    assert.equal(await lastStep(page), 'Insert sparklines');
    await page.keyboard.press('Control+z');
    await settle(page);
    assert.equal(((await hook(page, 'workbook')).sheets[0].sparklines || []).length, 0);
  });
});

test('the Insert tab\'s Sparklines group: Line, Column and Win/Loss insert, Settings changes the group, Clear removes it', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', dataWorkbook());
    await settle(page);
    await page.click('.ribbon-tab[data-tab="insert"]');
    const insert = async (button, location) => {
      await clickCell(page, 1, 1);
      await clickCell(page, 5, 2, true);
      await page.click(button);
      await page.waitForSelector('#sparklineModal:not(.hidden)');
      await page.fill('#sparklineModalBody input >> nth=1', location);
      await page.click('#sparklineApply');
      await settle(page);
    };
    const groups = async () => ((await hook(page, 'workbook')).sheets[0].sparklines || []).map((group) => `${group.type} ${group.items.length}`);
    await insert('#sparklineLineButton', 'D2:D6');
    await insert('#sparklineColumnButton', 'E2:E6');
    await insert('#sparklineWinLossButton', 'F2:F6');
    assert.deepEqual(await groups(), ['line 5', 'column 5', 'winLoss 5']);

    await clickCell(page, 2, 3);
    await page.click('#sparklineSettingsButton');
    await page.waitForSelector('#sparklineModal:not(.hidden)');
    await page.selectOption('#sparklineModalBody select >> nth=0', 'column');
    await page.click('#sparklineApply');
    await settle(page);
    assert.deepEqual(await groups(), ['column 5', 'column 5', 'winLoss 5']);
    assert.equal(await lastStep(page), 'Sparkline settings');

    await clickCell(page, 1, 4);
    await clickCell(page, 5, 5, true);
    await page.click('#clearSparklinesButton');
    await settle(page);
    assert.deepEqual(await groups(), ['column 5']);
    assert.equal(await lastStep(page), 'Clear sparklines');
  });
});

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'hr', 200], ['dark', 'en', 100], ['light', 'hr', 100]]) {
  test(`snapshots of the chart dialog, the panel, the style gallery and sparklines, ${theme}, ${language}, ${zoom}%`, async () => {
    const stub = { preferences: { ui: { language, appearance: theme } } };
    await editor.withEditor({ stub, colorScheme: theme }, async ({ page }) => {
      await hook(page, 'loadWorkbook', dataWorkbook());
      await settle(page);
      await selectData(page);
      await insertChart(page);
      await snapshot(page, `chart-dialog-${theme}-${language}-${zoom}`);
      await page.click('#chartDialogApply');
      await settle(page);
      if (zoom !== 100) await setZoom(page, zoom);
      await settle(page);
      await page.click('.sheet-chart.active .chart-edit-button');
      await page.waitForSelector('#chartFormatPanel:not(.hidden)');
      await snapshot(page, `chart-format-panel-${theme}-${language}-${zoom}`);
      await page.click('#chartFormatPanel [role="tab"][data-tab="design"]');
      await snapshot(page, `chart-format-design-${theme}-${language}-${zoom}`);
      await page.keyboard.press('Escape');
      await page.click('.ribbon-tab[data-tab="chart"]');
      await page.click('#chartRibbonMoreStyles');
      await snapshot(page, `chart-style-gallery-${theme}-${language}-${zoom}`);
      await page.keyboard.press('Escape');
      await clickCell(page, 1, 1);
      await clickCell(page, 5, 2, true);
      await page.click('.ribbon-tab[data-tab="insert"]');
      await page.click('#sparklineLineButton');
      await page.waitForSelector('#sparklineModal:not(.hidden)');
      await page.fill('#sparklineModalBody input >> nth=1', 'D2:D6');
      await snapshot(page, `sparkline-dialog-${theme}-${language}-${zoom}`);
      await page.click('#sparklineApply');
      await settle(page);
      await snapshot(page, `sparklines-${theme}-${language}-${zoom}`);
    });
  });
}
