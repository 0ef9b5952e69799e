'use strict';
// Tables and outline groups by real input: a table created from a range with
// a totals row, filtered from its header button and converted back to a range;
// rows grouped and collapsed with the outline box in the row header; Manage
// Tables. Snapshots of a styled table with totals and of the outline boxes,
// light and dark, English and Croatian, at 100% and 200% zoom.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook, settle, setLook } = require('./helpers/browser');

const editor = useEditorBrowser();

const SALES = [
  ['Region', 'Qty', 'Price'],
  ['North', 12, 2.5],
  ['South', 5, 3],
  ['East', 7, 1.25],
  ['West', 20, 4],
  ['North', 9, 2],
];

// The editor's checked page (no policy violation, no page error), seeded first.
const withEditor = (options, body) => editor.withEditor(options, async ({ page }) => {
  await hook(page, 'setRangeValues', SALES, 0, 0);
  await settle(page);
  await body(page);
});

async function canvasPoint(page, canvasId, x, y) {
  const box = await page.evaluate((id) => JSON.parse(JSON.stringify(document.getElementById(id).getBoundingClientRect())), canvasId);
  return { x: box.left + x, y: box.top + y };
}

// Creates a table over the data with a totals row summing Qty, through the Insert tab's dialog.
async function createTableWithTotals(page) {
  await hook(page, 'setSelection', 0, 0, 5, 2);
  await page.click('.ribbon-tab[data-tab="insert"]');
  await page.click('#createTableButton');
  await page.waitForSelector('#tableModal:not(.hidden)');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'tableName');
  assert.equal(await page.inputValue('#tableRange'), 'A1:C6');
  await page.check('#tableShowTotals');
  await page.selectOption('[data-total-offset="1"]', 'sum');
  await page.click('#tableApply');
  await page.waitForSelector('#tableModal.hidden', { state: 'attached' });
}

test('a table made from a range gets its totals row, filters from its header and converts back to a range', async () => {
  await withEditor({}, async (page) => {
    await createTableWithTotals(page);
    assert.equal(await hook(page, 'tableCount'), 1);
    assert.equal(await hook(page, 'displayedValue', 6, 0), 'Total');
    assert.equal(await hook(page, 'displayedValue', 6, 1), '53');

    // The Qty filter button: keep the rows above 8.
    await hook(page, 'setSelection', 1, 1);
    const rect = await hook(page, 'cellRect', 0, 1);
    const button = await canvasPoint(page, 'gridCanvas', rect.x + rect.width - 11, rect.y + rect.height / 2);
    await page.mouse.click(button.x, button.y);
    await page.waitForSelector('#filterPanel:not(.hidden)');
    await page.selectOption('#filterConditionSelect', 'greater');
    await page.fill('#filterConditionValue', '8');
    await page.press('#filterConditionValue', 'Enter');
    await settle(page);
    assert.deepEqual(Object.keys((await hook(page, 'workbook')).sheets[0].tables[0].criteria), ['1']);
    assert.deepEqual(await hook(page, 'refreshFilter'), [2, 3]);

    // The Table tab follows the active cell; To Range converts the table.
    await hook(page, 'setSelection', 2, 0);
    await settle(page);
    await page.click('.ribbon-tab[data-tab="table"]');
    await page.click('#contextTableRangeButton');
    assert.equal(await hook(page, 'tableCount'), 0);
    assert.deepEqual(await hook(page, 'refreshFilter'), [], 'the filter went with the table');
    assert.equal(await hook(page, 'displayedValue', 6, 1), '53');
    const header = await hook(page, 'cellObject', 0, 0);
    assert.equal(header.s.fillColor, '#13875a');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Create table', 'Apply filter', 'Convert table to range']);
  });
});

test('the dialog keeps itself open with a refusal in its error line', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setSelection', 0, 0, 5, 2);
    await page.click('.ribbon-tab[data-tab="insert"]');
    await page.click('#createTableButton');
    await page.fill('#tableName', '2025 sales');
    await page.keyboard.press('Enter');
    assert.equal(await page.textContent('#tableError'), 'Table name must start with a letter or underscore.');
    assert.equal(await page.isVisible('#tableModal'), true);
    await page.keyboard.press('Escape');
    assert.equal(await hook(page, 'tableCount'), 0);
  });
});

test('rows grouped from the Data tab collapse and expand with the outline box', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setSelection', 1, 0, 3, 2);
    await page.click('.ribbon-tab[data-tab="data"]');
    await page.click('#groupButton');
    await settle(page);
    const top = (await hook(page, 'cellRect', 1, 0)).y;
    const box = await canvasPoint(page, 'rowHeaderCanvas', 3 + 6, top + 3 + 6);
    await page.mouse.click(box.x, box.y);
    await settle(page);
    assert.deepEqual((await hook(page, 'workbook')).sheets[0].hiddenRows, [1, 2, 3]);
    assert.equal((await hook(page, 'outlineGroups')).rows[0].collapsed, true);
    assert.deepEqual((await hook(page, 'selectionState')).active, { row: 4, col: 0 }, 'the cursor left the collapsed rows');
    await page.mouse.click(box.x, box.y);
    assert.deepEqual((await hook(page, 'workbook')).sheets[0].hiddenRows, []);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Group', 'Collapse group', 'Expand group']);
    await hook(page, 'setSelection', 1, 0, 3, 2);
    await page.click('#ungroupButton');
    assert.equal((await hook(page, 'outlineGroups')).rows.length, 0);
  });
});

test('Manage Tables searches by style and goes to a table', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [['A', 'B'], [1, 2]], 0, 5);
    await hook(page, 'setRangeValues', [['C', 'D'], [3, 4]], 0, 8);
    for (const [range, name, style] of [['A1:C6', 'Sales', 'green'], ['F1:G2', 'Costs', 'blue'], ['I1:J2', 'Budget', 'blue']]) {
      await page.click('.ribbon-tab[data-tab="insert"]');
      await page.click('#createTableButton');
      await page.fill('#tableRange', range);
      await page.fill('#tableName', name);
      await page.selectOption('#tableStyle', style);
      await page.click('#tableApply');
    }
    await page.click('#manageTablesButton');
    await page.fill('#tableManagerSearch', 'blue');
    assert.equal(await page.textContent('#tableManagerCount'), 'Showing 2 of 3 tables');
    assert.deepEqual(await page.$$eval('.table-manager-name', (nodes) => nodes.map((node) => node.textContent)), ['Costs', 'Budget']);
    await page.click('.table-manager-row[data-table-id] [data-table-action="goTo"] >> nth=1');
    // The name box follows the selection on the next frame.
    await settle(page);
    assert.equal(await page.isVisible('#tableManagerModal'), false);
    assert.equal(await page.inputValue('#nameBox'), 'I1:J2');
  });
});

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'en', 100], ['light', 'hr', 100], ['dark', 'hr', 200]]) {
  test(`snapshots of a table with totals, its dialog and the outline boxes, ${theme}, ${language}, ${zoom}%`, async () => {
    await withEditor({ colorScheme: theme, localStorage: { 'vemraFolium.lightSheetInDarkMode': 'false' } }, async (page) => {
      await setLook(page, theme, language, zoom);
      await createTableWithTotals(page);
      await hook(page, 'setRangeValues', [['Q1'], ['Q2'], ['Q3'], ['Q4']], 9, 0);
      await hook(page, 'setSelection', 10, 0, 11, 0);
      await page.click('.ribbon-tab[data-tab="data"]');
      await page.click('#groupButton');
      await hook(page, 'setSelection', 0, 5, 1048575, 6);
      await page.click('#groupButton');
      await hook(page, 'setSelection', 2, 1);
      await settle(page);
      await snapshot(page, `table-outline-${theme}-${language}-${zoom}`);
      await page.click('.ribbon-tab[data-tab="table"]');
      await page.click('#contextTableEditButton');
      await page.waitForSelector('#tableModal:not(.hidden)');
      assert.equal(await page.textContent('#tableModalTitle'), language === 'hr' ? 'Uredi tablicu' : 'Edit Table');
      await snapshot(page, `table-dialog-${theme}-${language}-${zoom}`);
    });
  });
}

test('Text to Columns splits at the chosen delimiter from its dialog, with a preview', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [['a;1,5;=1+1'], ['b;2']], 10, 5);
    await hook(page, 'setSelection', 10, 5, 11, 5);
    await page.click('.ribbon-tab[data-tab="data"]');
    await page.click('#textToColumnsButton');
    await page.selectOption('#textSplitDelimiter', 'semicolon');
    assert.deepEqual(await page.$$eval('.text-split-preview-line', (nodes) => nodes.map((node) => node.textContent)), ['a  |  1,5  |  =1+1', 'b  |  2']);
    await snapshot(page, 'text-to-columns-light-en-100');
    await page.click('#textToColumnsApply');
    assert.equal(await page.isVisible('#textToColumnsModal'), false);
    assert.deepEqual(await hook(page, 'cellObject', 10, 6), { v: 1.5 });
    assert.deepEqual(await hook(page, 'cellObject', 10, 7), { v: '=1+1' });
    assert.deepEqual(await hook(page, 'undoLabels'), ['Text to Columns']);
  });
});
