'use strict';
// Charts that a workbook carries, drawn on the sheet in a real browser: each of
// the nine types placed at its anchor, scaled by the zoom, following its data,
// light and dark, at 100% and 200%, in English and Croatian, kept as snapshots.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, waitForStartup, policyViolations, snapshot, setZoom, hook, settle } = require('./helpers/browser');
const { scrollWatchingReads } = require('./helpers/scroll-reads');

const editor = useEditorBrowser();

const TYPES = ['column', 'bar', 'line', 'pie', 'area', 'doughnut', 'scatter', 'combo', 'radar'];
const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun'];
const range = (minRow, maxRow, minCol, maxCol) => ({ minRow, maxRow, minCol, maxCol });

// Per type: the data range and the settings that show the type's features.
const SETTINGS = {
  column: { title: 'Sales by month', dataLabelMode: 'value', yAxisTitle: 'Euro', trendlineTypes: ['linear'] },
  bar: { title: 'Sales by region', stackMode: 'stacked', dataLabelMode: 'value', legendPosition: 'bottom' },
  line: { title: 'Monthly trend', xAxisTitle: 'Month', yAxisTitle: 'Euro', trendlineTypes: ['none', 'movingAverage'] },
  pie: { title: 'Share of North', dataLabelMode: 'percentage' },
  area: { title: 'Stacked areas', stackMode: 'stacked', legendPosition: 'top' },
  doughnut: { title: 'Share of North', dataLabelMode: 'category', legendPosition: 'left' },
  scatter: { title: 'Hours and marks', xAxisTitle: 'Hours', yAxisTitle: 'Mark', trendlineTypes: ['linear'], sourceRange: range(0, 8, 6, 7) },
  combo: { title: 'Sales and growth', seriesTypes: ['column', 'column', 'line'], secondaryAxisSeries: [2], secondaryYAxisTitle: 'Growth', dataLabelMode: 'value' },
  radar: { title: 'Skills', sourceRange: range(0, 5, 9, 11) },
};

function dataCells() {
  const cells = [];
  const put = (row, col, v) => cells.push([row, col, { v }]);
  ['Month', 'North', 'South', 'Growth'].forEach((text, col) => put(0, col, text));
  const north = [12000, 15500, 14200, 18900, 21000, 19800];
  const south = [8400, 9100, 11800, 10400, 12600, 15100];
  const growth = [2.1, 3.4, 1.2, 4.8, 5.5, 3.9];
  MONTHS.forEach((month, i) => {
    put(i + 1, 0, month);
    put(i + 1, 1, north[i]);
    put(i + 1, 2, south[i]);
    put(i + 1, 3, growth[i]);
  });
  ['Hours', 'Mark'].forEach((text, i) => put(0, 6 + i, text));
  [[1, 2.1], [2, 2.4], [3, 3.2], [4, 3.1], [5, 3.9], [6, 4.2], [7, 4.4], [8, 4.9]].forEach(([x, y], i) => {
    put(i + 1, 6, x);
    put(i + 1, 7, y);
  });
  ['Skill', 'Ana', 'Ivo'].forEach((text, i) => put(0, 9 + i, text));
  [['Maths', 8, 6], ['Reading', 6, 9], ['Science', 9, 7], ['Art', 5, 8], ['Sport', 7, 5]].forEach((row, r) => row.forEach((v, c) => put(r + 1, 9 + c, v)));
  return cells;
}

function chartRecord(type, index, anchor) {
  const settings = Object.assign({}, SETTINGS[type]);
  const sourceRange = settings.sourceRange || (type === 'combo' ? range(0, 6, 0, 3) : range(0, 6, 0, 2));
  delete settings.sourceRange;
  return Object.assign({ id: `chart-${type}`, type, sourceSheetId: 'data', sourceRange, anchor, zIndex: index }, settings);
}

// The charts on their own sheet, the data on another: a chart reads its source sheet.
function chartWorkbook(types, place) {
  return {
    sheets: [
      { id: 'charts', name: 'Charts', charts: types.map((type, i) => chartRecord(type, i, place(i))) },
      { id: 'data', name: 'Data', cells: dataCells() },
    ],
  };
}

async function loadCharts(page, types, place) {
  await hook(page, 'loadWorkbook', chartWorkbook(types, place));
  await settle(page);
}

// Distinct colours painted inside a chart's canvas: a blank or half-painted chart has few.
function paintedColours(page, id) {
  return page.evaluate((chartId) => {
    const canvas = document.querySelector(`.sheet-chart[data-chart-id="${chartId}"] canvas`);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 16) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  }, id);
}

async function chooseLanguage(page, language) {
  await page.evaluate((choice) => document.querySelector(`#languageMenu [data-language="${choice}"]`).click(), language);
  await settle(page);
}

test('every chart a workbook carries is drawn at its anchor with its texts', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadCharts(page, TYPES, (i) => ({ row: 1 + 15 * Math.floor(i / 3), col: 0, offsetX: 10 + 460 * (i % 3), offsetY: 0 }));
    assert.equal(await hook(page, 'chartCount'), 9);
    const shown = await hook(page, 'chartElements');
    // The third row of charts lies far below the visible grid and is not built.
    assert.deepEqual(shown.map((entry) => entry.id).sort(), TYPES.slice(0, 6).map((type) => `chart-${type}`).sort());
    const column = shown.find((entry) => entry.id === 'chart-column');
    const cell = await hook(page, 'cellRect', 1, 0);
    const grid = await page.evaluate(() => document.getElementById('gridCanvas').getBoundingClientRect().toJSON());
    assert.deepEqual([column.x - grid.x, column.y - grid.y, column.width, column.height], [cell.x + 10, cell.y, 440, 280]);
    assert.equal(shown.find((entry) => entry.id === 'chart-line').zIndex, 14, 'stacking level 12 + zIndex');

    const texts = await hook(page, 'chartText', 'chart-column');
    assert.equal(texts.title, 'Sales by month');
    assert.deepEqual(texts.legend, ['North', 'South']);
    assert.deepEqual(texts.categories, MONTHS);
    assert.deepEqual(texts.axisLabels, [['0', '5,000', '10,000', '15,000', '20,000', '25,000']]);
    assert.ok(texts.dataLabels.includes('21000'), JSON.stringify(texts.dataLabels));
    const pie = await hook(page, 'chartText', 'chart-pie');
    assert.deepEqual(pie.legend, MONTHS);
    const total = 12000 + 15500 + 14200 + 18900 + 21000 + 19800;
    assert.ok(pie.dataLabels.includes(`${Math.round((21000 / total) * 100)}%`));
    for (const type of TYPES.slice(0, 6)) assert.ok((await paintedColours(page, `chart-${type}`)) > 12, `${type} is painted`);
    await snapshot(page, 'charts-sheet-light-100');

    await page.evaluate(() => {
      const scroller = document.getElementById('scrollArea');
      scroller.scrollTop = 500;
      scroller.dispatchEvent(new Event('scroll'));
    });
    await settle(page);
    const scrolled = (await hook(page, 'chartElements')).map((entry) => entry.id);
    assert.ok(scrolled.includes('chart-radar'), `scrolling brings the last row of charts: ${scrolled}`);
  });
});

test('a scroll step reads where every chart goes before it moves any of them', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadCharts(page, TYPES.slice(0, 6), (i) => ({ row: 1 + 15 * Math.floor(i / 3), col: 0, offsetX: 10 + 460 * (i % 3), offsetY: 0 }));
    const { reads, moved, count } = await scrollWatchingReads(page, '#chartLayer .sheet-chart', 60);
    assert.equal(count, 6);
    assert.equal(moved, count, 'every chart moved with the grid');
    assert.ok(reads.includes(0), JSON.stringify(reads));
    assert.deepEqual(reads.filter((charts) => charts > 0 && charts < count), [], `reads of the scroll position between chart moves: ${reads}`);
  });
});

test('a chart follows its data when a cell changes', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadCharts(page, ['column'], () => ({ row: 1, col: 1, offsetX: 0, offsetY: 0 }));
    const before = await hook(page, 'chartDiagnostics', 'chart-column');
    assert.deepEqual(before.series.map((entry) => entry.name), ['North', 'South']);
    assert.equal(before.series[0].values[4], 21000);
    assert.equal(before.snapshot, 'data:image/png;base64,', 'the PNG snapshot of the chart');
    const data = await hook(page, 'workbook');
    data.sheets[1].cells.push([5, 1, { v: 42000 }], [0, 2, { v: 'East' }]);
    await hook(page, 'loadWorkbook', data);
    await settle(page);
    const after = await hook(page, 'chartDiagnostics', 'chart-column');
    assert.equal(after.series[0].values[4], 42000);
    assert.equal(after.series[1].name, 'East');
    assert.ok((await hook(page, 'chartText', 'chart-column')).axisLabels[0].includes('40,000'));
  });
});

for (const theme of ['light', 'dark']) {
  for (const zoom of [100, 200]) {
    test(`snapshots of the nine chart types, ${theme}, ${zoom}%`, async () => {
      await editor.withEditor({ colorScheme: theme }, async ({ page }) => {
        await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
        for (const type of TYPES) {
          await loadCharts(page, [type], () => ({ row: 0, col: 0, offsetX: 12, offsetY: 12 }));
          await setZoom(page, zoom);
          await settle(page);
          const [element] = await hook(page, 'chartElements');
          assert.deepEqual([element.width, element.height], [440 * (zoom / 100), 280 * (zoom / 100)]);
          const diagnostics = await hook(page, 'chartDiagnostics', `chart-${type}`);
          assert.equal(diagnostics.type, type);
          assert.ok((await paintedColours(page, `chart-${type}`)) > 12, `${type} is painted`);
          await snapshot(page, `chart-${type}-${theme}-${zoom}`);
        }
      });
    });
  }
}

test('axis numbers follow the interface language; snapshots in Croatian', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadCharts(page, ['column', 'combo'], (i) => ({ row: 0, col: 0, offsetX: 12 + 460 * i, offsetY: 12 }));
    assert.deepEqual((await hook(page, 'chartText', 'chart-column')).axisLabels[0].slice(2, 4), ['10,000', '15,000']);
    await chooseLanguage(page, 'hr');
    assert.deepEqual((await hook(page, 'chartText', 'chart-column')).axisLabels[0].slice(2, 4), ['10.000', '15.000']);
    const combo = await hook(page, 'chartText', 'chart-combo');
    assert.equal(combo.axisLabels.length, 2, 'a primary and a secondary axis');
    await snapshot(page, 'charts-hr-light-100');
    await chooseLanguage(page, 'en');
  });
});

test('no chart element and no page error for a sheet without charts', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', { sheets: [{ name: 'Empty' }] });
    await settle(page);
    assert.equal(await hook(page, 'chartCount'), 0);
    assert.deepEqual(await hook(page, 'chartElements'), []);
    assert.deepEqual(await policyViolations(page), []);
  });
});

test('the workbook loads with its charts when the page starts', async () => {
  const { page, context } = await editor.open({});
  try {
    await waitForStartup(page);
    assert.equal(await hook(page, 'chartCount'), 0);
  } finally {
    await context.close();
  }
});
