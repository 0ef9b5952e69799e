'use strict';
// Row numbers: every row in view shows its number at 50%, 100% and 200% zoom,
// up to the sheet's last row; snapshots of rows 999-1001 and 1,048,570-1,048,576.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook } = require('./helpers/browser');

const editor = useEditorBrowser();
const LAST_ROW = 1048575;

// Records the texts painted on the row header canvas.
function recordRowLabels() {
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  window.__rowLabels = new Set();
  CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    if (this.canvas && this.canvas.id === 'rowHeaderCanvas') window.__rowLabels.add(String(text));
    return fillText.call(this, text, ...rest);
  };
}

async function showRow(page, zoom, row) {
  await page.$eval('#zoomSlider', (slider, value) => {
    slider.value = String(value);
    slider.dispatchEvent(new Event('input', { bubbles: true }));
    slider.dispatchEvent(new Event('change', { bubbles: true }));
  }, zoom);
  await page.click('#nameBox');
  await page.keyboard.type(`A${row + 1}`);
  await page.keyboard.press('Enter');
  await page.evaluate(() => {
    window.__rowLabels.clear();
    return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  });
  await hook(page, 'navigateTo', row, 0);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// Rows wholly inside the worksheet's viewport, from the hook's geometry.
async function rowsInView(page, around) {
  const height = (await hook(page, 'scrollState')).viewport.height;
  const rows = [];
  for (let row = Math.max(0, around - 80); row <= Math.min(LAST_ROW, around + 80); row += 1) {
    const rect = await hook(page, 'cellRect', row, 0);
    if (rect.y >= 0 && rect.y + rect.height <= height) rows.push(row);
  }
  return rows;
}

async function checkRows(page, zoom, row, name) {
  await showRow(page, zoom, row);
  const labels = await page.evaluate(() => [...window.__rowLabels]);
  const rows = await rowsInView(page, row);
  assert.ok(rows.includes(row), `row ${row + 1} is in view`);
  const missing = rows.filter((index) => !labels.includes(String(index + 1)));
  assert.deepEqual(missing.map((index) => index + 1), [], `numbers missing at ${zoom}%`);
  await snapshot(page, `row-headers-${name}-${zoom}`);
}

for (const zoom of [50, 100, 200]) {
  test(`every row in view shows its number at ${zoom}% around row 1,000`, async () => {
    await editor.withEditor({ initScripts: [[recordRowLabels]] }, (opened) => checkRows(opened.page, zoom, 999, 'rows-1000'));
  });
}

// At 200 % the full sheet is taller than a web engine lays out.
for (const zoom of [50, 100, 200]) {
  test(`the last rows show their numbers at ${zoom}%`, async () => {
    await editor.withEditor({ initScripts: [[recordRowLabels]] }, (opened) => checkRows(opened.page, zoom, LAST_ROW, 'rows-last'));
  });
}
