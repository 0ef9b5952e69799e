'use strict';
// Pivot tables by real input: fields dragged into the pane's areas, the written
// output, refresh after a source edit, a slicer clicked, undo; snapshots of the
// pane, an output and a slicer to look at.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook, settle, setLook } = require('./helpers/browser');
const { scrollWatchingReads } = require('./helpers/scroll-reads');

const editor = useEditorBrowser();

const SOURCE = [
  ['Region', 'Kind', 'Amount'],
  ['East', 'Books', 10],
  ['West', 'Games', 5],
  ['East', 'Games', 2],
  ['North', 'Books', 7],
];

const withEditor = (options, body) => editor.withEditor(options, ({ page }) => body(page));

// Drags with the mouse from the centre of one element to the centre of another.
async function dragOnto(page, fromSelector, toSelector) {
  const from = await page.locator(fromSelector).boundingBox();
  const to = await page.locator(toSelector).boundingBox();
  // The grip is the element's first line: a chip's second line is its list.
  await page.mouse.move(from.x + 12, from.y + 10);
  await page.mouse.down();
  await page.mouse.move(from.x + 30, from.y + 20, { steps: 4 });
  await page.mouse.move(to.x + to.width / 2, to.y + to.height / 2, { steps: 6 });
  await page.mouse.up();
}

const chips = (page, area) => page.$$eval(`[data-pivot-area="${area}"] .pivot-chip-name`, (nodes) => nodes.map((node) => node.textContent));

async function openPane(page) {
  await hook(page, 'setRangeValues', SOURCE, 0, 0);
  await hook(page, 'setSelection', 0, 0, 4, 2);
  await page.click('.ribbon-tab[data-tab="data"]');
  await page.click('#pivotTableButton');
  await page.waitForSelector('#pivotModal:not(.hidden)');
}

// A pivot table of the source at A7 and a slicer on its first field, through the pane and the dialog.
async function insertSlicer(page) {
  await openPane(page);
  await page.selectOption('#pivotDestination', 'current');
  await page.click('#pivotApply');
  await hook(page, 'setSelection', 7, 0);
  await page.click('#analysisMenuButton');
  await page.click('#pivotSlicerButton');
  await page.waitForSelector('#pivotControlModal:not(.hidden)');
  await page.click('#pivotControlApply');
  await settle(page);
}

async function outputColumn(page, col, rows) {
  const values = [];
  for (const row of rows) {
    const cell = await hook(page, 'cellObject', row, col);
    values.push(cell && cell.v !== undefined ? cell.v : '');
  }
  return values;
}

test('fields dragged into Columns and out of Rows build the pivot table; refresh follows a source edit; undo restores', async () => {
  await withEditor({}, async (page) => {
    await openPane(page);
    assert.deepEqual(await chips(page, 'rows'), ['Region']);
    assert.deepEqual(await chips(page, 'values'), ['SUM of Amount']);
    await dragOnto(page, '.pivot-field[data-pivot-field="1"]', '[data-pivot-area="columns"]');
    assert.deepEqual(await chips(page, 'columns'), ['Kind']);
    await dragOnto(page, '[data-pivot-area="rows"] .pivot-chip', '[data-pivot-area="filters"]');
    assert.deepEqual([await chips(page, 'rows'), await chips(page, 'filters')], [[], ['Region']]);
    await dragOnto(page, '[data-pivot-area="filters"] .pivot-chip', '[data-pivot-area="rows"]');
    assert.match(await page.textContent('.pivot-preview h3'), /Result preview · SUM Amount/);
    await page.click('#pivotDestination');
    await page.selectOption('#pivotDestination', 'current');
    await page.click('#pivotApply');
    assert.equal(await page.isVisible('#pivotModal'), false);
    // Output at A7: Kind header row, Region header row, three regions, grand total.
    assert.deepEqual(await outputColumn(page, 0, [6, 7, 8, 9, 10]), ['Region', 'East', 'West', 'North', 'Grand Total']);
    assert.deepEqual(await outputColumn(page, 1, [6, 7, 8, 9, 10]), ['Books', 10, 0, 7, 17]);
    assert.deepEqual(await outputColumn(page, 3, [6, 7, 8, 9, 10]), ['Grand Total', 12, 5, 7, 24]);

    await hook(page, 'setRangeValues', [[100]], 1, 2);
    await hook(page, 'setSelection', 7, 1);
    await page.click('#analysisMenuButton');
    await page.click('#refreshPivotButton');
    assert.deepEqual(await outputColumn(page, 3, [7, 10]), [102, 114]);
    assert.deepEqual((await hook(page, 'undoLabels')).slice(-2), ['Create Pivot Table', 'Refresh Pivot Table']);
    await page.keyboard.press('Control+z');
    assert.deepEqual(await outputColumn(page, 3, [7, 10]), [12, 24]);
  });
});

test('a refresh that would overwrite data is refused in the language shown, and changes nothing', async () => {
  await withEditor({}, async (page) => {
    await openPane(page);
    await page.selectOption('#pivotDestination', 'current');
    await page.click('#pivotApply');
    // A fourth region grows the output (A7:B11) by a row, onto a stored value.
    await hook(page, 'setRangeValues', [['South']], 3, 0);
    await hook(page, 'setRangeValues', [['kept']], 11, 0);
    await setLook(page, 'light', 'hr', 100);
    const before = await outputColumn(page, 0, [6, 7, 8, 9, 10, 11]);
    await hook(page, 'setSelection', 7, 0);
    await page.click('#analysisMenuButton');
    await page.click('#refreshPivotButton');
    assert.equal(await page.textContent('#toast'), 'Zaokretnu tablicu nije moguće osvježiti jer bi njezin izlaz prebrisao postojeće podatke.');
    assert.deepEqual(await outputColumn(page, 0, [6, 7, 8, 9, 10, 11]), before);
    assert.equal((await hook(page, 'undoLabels')).includes('Refresh Pivot Table'), false);
  });
});

test('a slicer inserted on Region filters the output when an item is clicked, and undo brings back every region', async () => {
  await withEditor({}, async (page) => {
    await insertSlicer(page);
    const [slicer] = await hook(page, 'pivotControlElements');
    assert.equal(slicer.caption, 'Region');
    assert.deepEqual(slicer.items, [{ text: 'East', selected: true }, { text: 'West', selected: true }, { text: 'North', selected: true }]);
    await page.click('.slicer-item >> text=West');
    await settle(page);
    assert.deepEqual(await outputColumn(page, 0, [6, 7, 8]), ['Region', 'West', 'Grand Total']);
    assert.deepEqual((await hook(page, 'pivotControlElements'))[0].items.map((item) => item.selected), [false, true, false]);
    assert.deepEqual((await hook(page, 'pivotControls'))[0].selected, ['West']);
    await page.focus('#gridCanvas');
    await page.keyboard.press('Control+z');
    await settle(page);
    assert.deepEqual(await outputColumn(page, 0, [6, 7, 8, 9, 10]), ['Region', 'East', 'West', 'North', 'Grand Total']);

    const header = await page.locator('.pivot-control-caption').boundingBox();
    await page.mouse.move(header.x + 10, header.y + header.height / 2);
    await page.mouse.down();
    await page.mouse.move(header.x + 50, header.y + header.height / 2 + 30, { steps: 4 });
    await page.mouse.up();
    const [moved] = await hook(page, 'pivotControls');
    assert.deepEqual([moved.anchor.offsetX, moved.anchor.offsetY], [48, 38]);
    assert.equal((await hook(page, 'undoLabels')).at(-1), 'Move Pivot Control');
    await page.click('.pivot-control-button[aria-label="Delete"]');
    assert.deepEqual(await hook(page, 'pivotControls'), []);
    assert.equal((await hook(page, 'undoLabels')).at(-1), 'Delete Pivot Control');
    await settle(page);
    assert.equal(await page.locator('.pivot-control').count(), 0);
  });
});

test('a scroll step reads where every slicer goes before it moves any of them', async () => {
  await withEditor({}, async (page) => {
    await insertSlicer(page);
    // Four of the slicer side by side.
    const data = await hook(page, 'workbook');
    const sheet = data.sheets.find((entry) => (entry.pivotControls || []).length);
    const [slicer] = sheet.pivotControls;
    sheet.pivotControls = [0, 1, 2, 3].map((i) => ({ ...slicer, id: `${slicer.id}-${i}`, anchor: { row: 12, col: 0, offsetX: 10 + 250 * i, offsetY: 0 } }));
    await hook(page, 'loadWorkbook', data);
    await settle(page);
    assert.equal((await hook(page, 'pivotControlElements')).length, 4);
    const { reads, moved, count } = await scrollWatchingReads(page, '#pivotControlLayer .pivot-control', 60);
    assert.equal(count, 4);
    assert.equal(moved, count, 'every slicer moved with the grid');
    assert.ok(reads.includes(0), JSON.stringify(reads));
    assert.deepEqual(reads.filter((controls) => controls > 0 && controls < count), [], `reads of the scroll position between slicer moves: ${reads}`);
  });
});

test('Pivot Chart opens the chart dialog on the output; the chart it inserts is linked to the pivot table', async () => {
  await withEditor({}, async (page) => {
    await openPane(page);
    await page.selectOption('#pivotDestination', 'current');
    await page.click('#pivotApply');
    await hook(page, 'setSelection', 0, 5);
    await page.click('#pivotChartButton');
    await page.waitForSelector('#chartDialog:not(.hidden)');
    assert.equal(await page.inputValue('#chartDialog .chart-dialog-range input'), 'A7:B11');
    await snapshot(page, 'pivot-chart-dialog');
    await page.click('#chartDialogApply');
    await settle(page);
    const [pivot] = (await hook(page, 'workbook')).sheets[0].pivots;
    const [chart] = (await hook(page, 'workbook')).sheets[0].charts;
    assert.equal(chart.sourcePivotId, pivot.id);
    assert.deepEqual(chart.sourceRange, { minRow: 6, maxRow: 10, minCol: 0, maxCol: 1 });
    assert.equal((await hook(page, 'undoLabels')).at(-1), 'Insert chart');
  });
});

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'en', 100], ['light', 'hr', 200], ['dark', 'hr', 100]]) {
  test(`snapshots of the field pane, an output and a slicer, ${theme}, ${language}, ${zoom}%`, async () => {
    await withEditor({ colorScheme: theme, localStorage: { 'vemraFolium.lightSheetInDarkMode': 'false' } }, async (page) => {
      await setLook(page, theme, language, zoom);
      await openPane(page);
      await page.selectOption('#pivotDestination', 'current');
      await page.selectOption('[data-pivot-add="1"]', 'columns');
      await settle(page);
      await snapshot(page, `pivot-pane-${theme}-${language}-${zoom}`);
      await page.click('#pivotApply');
      await hook(page, 'setSelection', 7, 0);
      await page.click('#analysisMenuButton');
      await page.click('#pivotSlicerButton');
      await page.click('#pivotControlApply');
      await settle(page);
      await page.click('.slicer-item >> nth=1');
      await settle(page);
      await snapshot(page, `pivot-output-slicer-${theme}-${language}-${zoom}`);
    });
  });
}

for (const theme of ['light', 'dark']) {
  test(`a timeline narrows the output to its period; snapshot, ${theme}`, async () => {
    await withEditor({ colorScheme: theme, localStorage: { 'vemraFolium.lightSheetInDarkMode': 'false' } }, async (page) => {
      await setLook(page, theme, 'en', 100);
      await hook(page, 'setRangeValues', [['Region', 'Day', 'Amount'], ['East', '2024-01-05', 10], ['West', '2024-02-10', 5], ['North', '2024-03-15', 7]], 0, 0);
      await hook(page, 'setSelection', 0, 0, 3, 2);
      await page.click('.ribbon-tab[data-tab="data"]');
      await page.click('#pivotTableButton');
      await page.selectOption('#pivotDestination', 'current');
      await page.click('#pivotApply');
      await hook(page, 'setSelection', 6, 0);
      await page.click('#analysisMenuButton');
      await page.click('#pivotTimelineButton');
      assert.deepEqual(await page.$$eval('#pivotControlField option', (nodes) => nodes.map((node) => node.textContent)), ['Day']);
      await page.click('#pivotControlApply');
      await settle(page);
      await page.fill('.pivot-control.timeline input[aria-label="From"]', '2024-02-10');
      await settle(page);
      assert.deepEqual(await outputColumn(page, 0, [5, 6, 7, 8]), ['Region', 'West', 'North', 'Grand Total']);
      assert.equal(await page.textContent('.timeline-summary'), '2024-02-10 → 2024-03-15');
      await snapshot(page, `pivot-timeline-${theme}-en-100`);
    });
  });
}
