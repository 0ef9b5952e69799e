'use strict';
// The painted grid in a real browser: a fixture sheet of every kind of cell,
// light and dark, at 100% and 200% zoom, kept as snapshots to look at.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { useEditorBrowser, waitForStartup, policyViolations, snapshot } = require('./helpers/browser');

const editor = useEditorBrowser();

// The grid paints into the viewport's geometry; until the page loads that part there is nothing to look at.
const pageHtml = fs.readFileSync(path.join(__dirname, '..', '..', 'editor', 'index-kovena.html'), 'utf8');
const skip = pageHtml.includes('sheets-app/viewport-geometry.js') ? false : 'the page has no viewport geometry yet';

const cell = (row, col, record) => [row, col, record];
const range = (minRow, maxRow, minCol, maxCol) => ({ minRow, maxRow, minCol, maxCol });

// Numbers, dates, long and wrapped texts, borders, a merge, a colour scale,
// data bars and icons, under a frozen header row and first column.
function fixtureWorkbook() {
  const cells = [
    cell(0, 0, { v: 'Item', s: { bold: true, fillColor: '#e8f1ec' } }),
    cell(0, 1, { v: 'Amount', s: { bold: true, fillColor: '#e8f1ec', align: 'center' } }),
    cell(0, 2, { v: 'Share', s: { bold: true, fillColor: '#e8f1ec', align: 'center' } }),
    cell(0, 3, { v: 'Due', s: { bold: true, fillColor: '#e8f1ec', align: 'center' } }),
    cell(0, 4, { v: 'Score', s: { bold: true, fillColor: '#e8f1ec', align: 'center' } }),
    cell(0, 5, { v: 'Trend', s: { bold: true, fillColor: '#e8f1ec', align: 'center' } }),
    cell(0, 6, { v: 'Notes', s: { bold: true, fillColor: '#e8f1ec' } }),
  ];
  const names = ['Rent', 'Books', 'Travel', 'Food', 'Laptop', 'Course fee'];
  names.forEach((name, index) => {
    const row = index + 1;
    cells.push(cell(row, 0, { v: name }));
    cells.push(cell(row, 1, { v: [1234.5, 89.9, 420, 215.25, 1299, 760][index], s: { numFormat: 'number', decimals: 2 } }));
    cells.push(cell(row, 2, { v: [0.31, 0.02, 0.11, 0.06, 0.33, 0.19][index], s: { numFormat: 'percent', decimals: 1 } }));
    cells.push(cell(row, 3, { v: 45292 + index * 17, s: { numFormat: 'shortDate' } }));
    cells.push(cell(row, 4, { v: [12, 45, 78, 96, 33, 60][index] }));
    cells.push(cell(row, 5, { v: [-20, 5, 40, 80, 15, 60][index] }));
  });
  cells.push(cell(1, 6, { v: 'This note is long enough to run over the empty cells to its right' }));
  cells.push(cell(2, 6, { v: 'Wrapped text shows on several lines inside its own cell', s: { wrap: true, valign: 'top' } }));
  cells.push(cell(3, 6, { v: 'Stops here', s: { italic: true, underline: true } }));
  cells.push(cell(3, 7, { v: 'x' }));
  cells.push(cell(4, 6, { v: 123456789012 }));
  cells.push(cell(5, 6, { v: 987654321, s: { textColor: '#c0392b', bold: true } }));
  cells.push(cell(5, 7, { v: 987654321 }));
  cells.push(cell(8, 1, { v: 'Merged and centred', s: { align: 'center', fillColor: '#fff4d6', borderBottom: { color: '#1f5f46', style: 'double', width: 2 } } }));
  cells.push(cell(8, 4, { v: 'Dashed', s: { borderTop: { style: 'dashed' }, borderBottom: { style: 'dashed' }, borderLeft: { style: 'dashed' }, borderRight: { style: 'dashed' } } }));
  cells.push(cell(8, 5, { v: 'Thick', s: { borderTop: { width: 2, color: '#3178b5' }, borderBottom: { width: 2, color: '#3178b5' }, borderLeft: { width: 2, color: '#3178b5' }, borderRight: { width: 2, color: '#3178b5' } } }));
  cells.push(cell(10, 0, { f: '=SUM(B2:B7)', s: { bold: true, numFormat: 'number' } }));
  return {
    sheets: [
      {
        name: 'Budget',
        cells,
        colWidths: [[0, 110], [6, 150], [7, 44]],
        rowHeights: [[2, 48]],
        merges: [range(8, 9, 1, 3)],
        freeze: { rows: 1, cols: 1 },
        comments: [{ id: 'comment-1', row: 4, col: 0, text: 'Check the price', author: 'Ana' }],
        conditionalFormats: [
          { id: 'cf-scale', range: range(1, 6, 4, 4), type: 'colorScale', value: '', value2: '', style: {}, visual: {} },
          { id: 'cf-bars', range: range(1, 6, 5, 5), type: 'dataBar', value: '', value2: '', style: {}, visual: { negativeColor: '#f8696b' } },
          { id: 'cf-icons', range: range(1, 6, 2, 2), type: 'iconSet', value: '', value2: '', style: {}, visual: { iconSet: 'arrows' } },
          { id: 'cf-big', range: range(1, 6, 1, 1), type: 'greater', value: '1000', value2: '', style: { textColor: '#9c0006', fillColor: '#ffc7ce' } },
        ],
      },
    ],
  };
}

async function openFixture(options) {
  const { page, pageErrors } = await editor.open(options);
  await waitForStartup(page);
  await page.evaluate((data) => window.__vemraFoliumSmoke.loadWorkbook(data), fixtureWorkbook());
  await page.evaluate(() => window.__vemraFoliumSmoke.selectRange && window.__vemraFoliumSmoke.selectRange({ row: 1, col: 1 }, { row: 3, col: 2 }));
  return { page, pageErrors };
}

async function setZoom(page, percent) {
  await page.evaluate((value) => {
    const slider = document.getElementById('zoomSlider');
    slider.value = String(value);
    slider.dispatchEvent(new Event('input', { bubbles: true }));
  }, percent);
}

const settle = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

test('the fixture sheet paints its texts as the display rules say', { skip }, async () => {
  const { page, pageErrors } = await openFixture({});
  await settle(page);
  const hook = (name, ...args) => page.evaluate(([member, values]) => window.__vemraFoliumSmoke[member](...values), [name, args]);
  assert.equal(await hook('displayedValue', 4, 6), '1.234568e+11');
  assert.equal(await hook('displayedValue', 10, 0), '4,018.65');
  assert.equal(await hook('renderedCellText', 1, 1), '1,234.50');
  assert.match(await hook('renderedCellText', 5, 7), /^#{3,}$/, 'a number wider than its cell shows "#"');
  const overflow = await hook('textOverflowRect', 1, 6);
  assert.ok(overflow.width > 150, 'long text runs over its empty neighbours');
  assert.deepEqual(await hook('conditionalIconAt', 5, 2), { glyph: '▲', color: '#2f9b62', count: 3 });
  assert.equal((await hook('conditionalEffect', 1, 1)).style.fillColor, '#ffc7ce');
  assert.equal((await hook('conditionalIconPresets')).length, 8);
  assert.equal(await page.textContent('#aggregateStatus'), await page.evaluate(() => document.getElementById('aggregateStatus').textContent));
  assert.deepEqual(await policyViolations(page), []);
  assert.deepEqual(pageErrors, []);
});

for (const theme of ['light', 'dark']) {
  for (const zoom of [100, 200]) {
    test(`snapshot of the fixture sheet, ${theme}, ${zoom}%`, { skip }, async () => {
      const { page, pageErrors } = await openFixture({ colorScheme: theme, localStorage: { 'vemraFolium.lightSheetInDarkMode': 'false' } });
      await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
      await setZoom(page, zoom);
      await page.evaluate(() => window.dispatchEvent(new Event('resize')));
      await settle(page);
      const file = await snapshot(page, `grid-${theme}-${zoom}`);
      assert.ok(file.endsWith('.png'));
      const panel = await page.evaluate(() => {
        const canvas = document.getElementById('gridCanvas');
        const pixel = canvas.getContext('2d').getImageData(canvas.width - 3, canvas.height - 3, 1, 1).data;
        return [pixel[0], pixel[1], pixel[2]];
      });
      assert.equal(panel[0] > 128, theme === 'light', `the sheet's background follows the ${theme} theme`);
      assert.deepEqual(pageErrors, []);
    });
  }
}
