'use strict';
// When a chart on the sheet is drawn again: a scroll step only moves the charts,
// while every change to what a chart shows (its cells, the values it reads, its
// record, a recalculation, the sheet, the zoom, the language) brings the
// picture its record and data paint now.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, hook, ribbonCommand, settle, setZoom } = require('./helpers/browser');
const { typeInto } = require('./helpers/grid-input');

const editor = useEditorBrowser();

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun'];
const range = (minRow, maxRow, minCol, maxCol) => ({ minRow, maxRow, minCol, maxCol });

// On the Charts sheet: months, North, and South as formulas doubling column E;
// "sales" reads them there, "remote" reads the Data sheet. Three more charts
// stand further down the sheet.
function workbook() {
  const cells = [];
  const put = (row, col, record) => cells.push([row, col, record]);
  ['Month', 'North', 'South'].forEach((text, col) => put(0, col, { v: text }));
  MONTHS.forEach((month, i) => {
    put(i + 1, 0, { v: month });
    put(i + 1, 1, { v: 12000 + 1500 * i });
    put(i + 1, 2, { f: `=E${i + 2}*2` });
    put(i + 1, 4, { v: 4000 + 700 * ((i * 5) % 6) });
  });
  const data = [[0, 0, { v: 'Month' }], [0, 1, { v: 'Visits' }]];
  MONTHS.forEach((month, i) => data.push([i + 1, 0, { v: month }], [i + 1, 1, { v: 300 + 45 * i }]));
  const chart = (id, type, sourceSheetId, sourceRange, anchor) => ({ id, type, title: id, sourceSheetId, sourceRange, anchor });
  return {
    sheets: [
      {
        id: 'charts',
        name: 'Charts',
        cells,
        charts: [
          chart('sales', 'column', 'charts', range(0, 6, 0, 2), { row: 8, col: 0, offsetX: 10, offsetY: 0 }),
          chart('remote', 'line', 'data', range(0, 6, 0, 1), { row: 8, col: 0, offsetX: 470, offsetY: 0 }),
          ...['bar', 'pie', 'area'].map((type, i) => chart(`lower-${type}`, type, 'data', range(0, 6, 0, 1), { row: 24, col: 0, offsetX: 10 + 460 * i, offsetY: 0 })),
        ],
      },
      { id: 'data', name: 'Data', cells: data },
    ],
  };
}

async function load(page) {
  await hook(page, 'loadWorkbook', workbook());
  await settle(page);
}

const pictures = (page, id) => hook(page, 'chartPictures', id);

async function chooseLanguage(page, language) {
  await page.evaluate((choice) => document.querySelector(`#languageMenu [data-language="${choice}"]`).click(), language);
  await settle(page);
}

async function showSheet(page, id) {
  await page.click(`#sheetTabs .sheet-tab[data-sheet-id="${id}"]`);
  await settle(page);
}

test('a scroll step moves the charts without reading their data again', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await load(page);
    // Counts the reads of the Data sheet's cells, which only the charts read.
    await page.evaluate(() => {
      const model = window.VemraWorkbookModel.WorkbookModel.prototype;
      const getCell = model.getCell;
      model.getCell = function (sheet, row, col) {
        if (sheet && sheet.id === 'data') window.__dataReads += 1;
        return getCell.call(this, sheet, row, col);
      };
    });
    const before = await hook(page, 'chartElements');
    await page.evaluate(() => {
      window.__dataReads = 0;
      const scroller = document.getElementById('scrollArea');
      scroller.scrollTop = 60;
      scroller.dispatchEvent(new Event('scroll'));
    });
    await settle(page);
    const reads = await page.evaluate(() => window.__dataReads);
    const after = await hook(page, 'chartElements');
    assert.deepEqual(after.map((entry) => entry.id), before.map((entry) => entry.id));
    assert.ok(after.every((entry, i) => entry.y < before[i].y), 'every chart moved up with the grid');
    assert.equal(reads, 0, 'no chart read its data again');
    for (const id of ['sales', 'remote']) {
      const seen = await pictures(page, id);
      assert.ok(seen.shown === seen.current, `${id} shows its picture`);
    }
  });
});

test('a scroll step sets on each chart only the place it moved to', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await load(page);
    const seen = await page.evaluate(async () => {
      const ids = window.__vemraFoliumSmoke.chartElements().map((entry) => entry.id);
      const writes = new Map();
      const observer = new MutationObserver((records) => {
        for (const record of records) {
          const id = record.target.dataset.chartId;
          writes.set(id, [...(writes.get(id) || []), record.attributeName]);
        }
      });
      for (const element of document.querySelectorAll('#chartLayer .sheet-chart')) observer.observe(element, { attributes: true });
      const scroller = document.getElementById('scrollArea');
      scroller.scrollTop = 60;
      scroller.dispatchEvent(new Event('scroll'));
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      observer.disconnect();
      return ids.map((id) => [id, writes.get(id) || []]);
    });
    // Each chart moved up: its style changed once, and nothing else was set.
    assert.equal(seen.length, 5);
    assert.deepEqual(seen, seen.map(([id]) => [id, ['style']]));
    for (const id of ['sales', 'remote']) {
      const pictured = await pictures(page, id);
      assert.ok(pictured.shown === pictured.current, `${id} shows its picture`);
    }
  });
});

// Each change, after what it needs first; `same` when the picture does not depend on it.
const CHANGES = [
  { name: 'an edit in the source range', change: (page) => typeInto(page, 5, 1, '42000') },
  { name: 'a recalculated formula the chart reads', change: (page) => typeInto(page, 3, 4, '9000') },
  { name: 'a value stored by automation', change: (page) => hook(page, 'setRangeValues', [[30000]], 2, 1) },
  {
    name: 'Calculate Now gives a random number in the source range another value',
    prepare: (page) => hook(page, 'setRangeValues', [['=RANDBETWEEN(10000,30000)']], 2, 1),
    change: (page) => ribbonCommand(page, 'formulas', '#calculateButton'),
  },
  {
    name: 'undo of an edit',
    prepare: (page) => typeInto(page, 5, 1, '42000'),
    change: (page) => page.keyboard.press('Control+z'),
  },
  {
    name: 'redo of an edit',
    prepare: async (page) => {
      await typeInto(page, 5, 1, '42000');
      await page.keyboard.press('Control+z');
    },
    change: (page) => page.keyboard.press('Control+y'),
  },
  {
    name: 'a chart style picked on the ribbon',
    prepare: async (page) => {
      await hook(page, 'selectChart', 'sales');
      await settle(page);
      await page.click('.ribbon-tab[data-tab="chart"]');
    },
    change: (page) => page.click('#chartRibbonStyles [data-chart-style="7"]'),
  },
  {
    name: 'a chart style previewed',
    prepare: (page) => hook(page, 'selectChart', 'sales'),
    change: (page) => hook(page, 'previewChartStyle', 9),
  },
  {
    name: 'an edit on the source sheet between two sheet switches',
    id: 'remote',
    change: async (page) => {
      await showSheet(page, 'data');
      await typeInto(page, 2, 1, '900');
      await showSheet(page, 'charts');
    },
  },
  { name: 'the zoom', change: (page) => setZoom(page, 150) },
  { name: 'the language', change: (page) => chooseLanguage(page, 'hr') },
  { name: 'the theme', same: true, change: (page) => hook(page, 'setTheme', 'dark') },
];

for (const { name, id = 'sales', prepare, change, same } of CHANGES) {
  test(`the chart shows its picture after ${name}`, async () => {
    await editor.withEditor({}, async ({ page }) => {
      await load(page);
      if (prepare) await prepare(page);
      await settle(page);
      const before = await pictures(page, id);
      assert.ok(before.shown === before.current, 'the chart shows its picture at first');
      await change(page);
      await settle(page);
      const after = await pictures(page, id);
      assert.equal(after.current === before.current, Boolean(same), same ? 'the picture stays the same' : 'the change alters the picture');
      assert.ok(after.shown === after.current, 'the chart shows the picture its record and data paint now');
    });
  });
}
