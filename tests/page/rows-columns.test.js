'use strict';
// Rows, columns and merges by real input: dragging and double-clicking header
// boundaries, the heading menu, the size prompt, the Insert tab's menus and the
// merge buttons; snapshots of the menu and a merged sheet to look at.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, waitForStartup, policyViolations, snapshot, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();
const LAST_ROW = 1048575;

async function withEditor(options, body) {
  const { context, page, pageErrors } = await editor.open(options);
  try {
    await waitForStartup(page);
    await body(page);
    assert.deepEqual(await policyViolations(page), []);
    assert.deepEqual(pageErrors, []);
  } finally {
    await context.close();
  }
}

// The page point of a column's right boundary (or a row's bottom one) on its header.
async function boundary(page, kind, index) {
  const rect = await hook(page, 'cellRect', kind === 'row' ? index : 0, kind === 'col' ? index : 0);
  const id = kind === 'col' ? 'columnHeaderCanvas' : 'rowHeaderCanvas';
  const box = await page.evaluate((canvas) => JSON.parse(JSON.stringify(document.getElementById(canvas).getBoundingClientRect())), id);
  return kind === 'col'
    ? { x: box.left + rect.x + rect.width, y: box.top + box.height / 2 }
    : { x: box.left + box.width / 2, y: box.top + rect.y + rect.height };
}

async function drag(page, from, dx, dy) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx / 2, from.y + dy / 2);
  await page.mouse.move(from.x + dx, from.y + dy);
  await page.mouse.up();
}

const widths = async (page, ...cols) => {
  const map = new Map((await hook(page, 'sheetGeometry')).colWidths);
  return cols.map((col) => map.get(col) || 96);
};

test('dragging a column boundary resizes it, or all selected whole columns, as one step; a tiny drag records nothing', async () => {
  await withEditor({}, async (page) => {
    const b = await boundary(page, 'col', 1);
    await page.mouse.move(b.x - 2, b.y);
    assert.equal(await page.evaluate(() => document.getElementById('columnHeaderCanvas').style.cursor), 'col-resize');
    await drag(page, b, 40, 0);
    assert.deepEqual(await widths(page, 1, 2), [136, 96]);
    await hook(page, 'setSelection', 0, 2, LAST_ROW, 4);
    await settle(page);
    await drag(page, await boundary(page, 'col', 3), -30, 0);
    assert.deepEqual(await widths(page, 2, 3, 4, 5), [66, 66, 66, 96]);
    await drag(page, await boundary(page, 'col', 3), 0.3, 0);
    assert.deepEqual(await widths(page, 2, 3, 4), [66, 66, 66]);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Column widths', 'Column widths']);
    const rowEdge = await boundary(page, 'row', 2);
    await drag(page, rowEdge, 0, 18);
    assert.deepEqual((await hook(page, 'sheetGeometry')).rowHeights, [[2, 40]]);
    assert.equal(await page.evaluate(() => document.body.className.includes('resizing')), false);
  });
});

test('double-clicking a boundary fits the column to its texts: at least the default, at most 480', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [['ab', 'x'.repeat(300), 'Quarterly revenue by region']], 0, 0);
    for (const col of [0, 1, 2]) {
      const b = await boundary(page, 'col', col);
      await page.mouse.dblclick(b.x - 1, b.y);
    }
    const [short, long, medium] = await widths(page, 0, 1, 2);
    assert.deepEqual([short, long], [96, 480]);
    assert.ok(medium > 96 && medium < 300, `fits its text: ${medium}`);
    assert.deepEqual(await hook(page, 'undoLabels'), ['AutoFit columns', 'AutoFit columns', 'AutoFit columns']);
  });
});

test('the heading menu selects the column, inserts before it and sets its width by prompt', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [[1, 2, '=A1+B1']], 0, 0);
    await hook(page, 'setSelection', 4, 0);
    const b = await boundary(page, 'col', 1);
    await page.mouse.click(b.x - 40, b.y, { button: 'right' });
    await page.waitForSelector('#headerContextMenu:not(.hidden)');
    const selection = await hook(page, 'selectionState');
    assert.deepEqual(selection.ranges[0], { minRow: 0, maxRow: LAST_ROW, minCol: 1, maxCol: 1 });
    assert.deepEqual(selection.active, { row: 4, col: 1 });
    assert.equal(await page.textContent('#headerContextMenu [data-header-action="size"]'), 'Column Width…');
    await page.click('#headerContextMenu [data-header-action="insert"]');
    assert.equal((await hook(page, 'cellObject', 0, 3)).f, '=A1+C1');
    assert.equal(await hook(page, 'evaluateCell', '', 0, 3), 3);
    await page.mouse.click(b.x - 40, b.y, { button: 'right' });
    await page.click('#headerContextMenu [data-header-action="size"]');
    await page.waitForSelector('#promptModal:not(.hidden)');
    assert.deepEqual(await page.evaluate(() => [promptTitle.textContent, promptLabel.textContent, promptInput.value]), ['Column Width', 'Value in pixels', '96']);
    await snapshot(page, 'rows-columns-size-prompt');
    await page.keyboard.type('150');
    await page.keyboard.press('Enter');
    assert.deepEqual(await widths(page, 1), [150]);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert columns', 'Column width']);
  });
});

test('the Insert tab hides and unhides rows; the Home buttons merge and unmerge with undo', async () => {
  await withEditor({}, async (page) => {
    await page.click('.ribbon-tab[data-tab="insert"]');
    await hook(page, 'setSelection', 4, 0, 6, 0);
    await page.click('#cellsRowsVisibilityButton');
    await page.click('#cellsRowsVisibilityMenu [data-cells-rows-visibility="hideRows"]');
    assert.deepEqual((await hook(page, 'sheetGeometry')).hiddenRows, [4, 5, 6]);
    assert.deepEqual((await hook(page, 'selectionState')).active, { row: 7, col: 0 });
    await page.click('#cellsRowsVisibilityButton');
    await page.click('#cellsRowsVisibilityMenu [data-cells-rows-visibility="showRows"]');
    assert.deepEqual((await hook(page, 'sheetGeometry')).hiddenRows, []);
    await page.click('.ribbon-tab[data-tab="home"]');
    await hook(page, 'setSelection', 1, 1, 2, 3);
    await page.click('#mergeCellsButton');
    assert.deepEqual((await hook(page, 'sheetGeometry')).merges, [{ minRow: 1, maxRow: 2, minCol: 1, maxCol: 3 }]);
    await page.click('#unmergeCellsButton');
    assert.deepEqual((await hook(page, 'sheetGeometry')).merges, []);
    await page.click('.ribbon-panel.active [data-vemra-command="undo"]');
    assert.deepEqual((await hook(page, 'sheetGeometry')).merges, [{ minRow: 1, maxRow: 2, minCol: 1, maxCol: 3 }]);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Hide rows', 'Unhide rows', 'Merge cells']);
  });
});

// The heading menu over a sheet with a merged title and a wider column, to look at.
for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'hr', 200], ['light', 'hr', 100], ['dark', 'en', 200]]) {
  test(`snapshot of the heading menu and merged cells, ${theme}, ${language}, ${zoom}%`, async () => {
    const stub = { preferences: { ui: { language, appearance: theme, defaultSheetZoom: zoom } } };
    await withEditor({ stub, colorScheme: theme }, async (page) => {
      await hook(page, 'setRangeValues', [['Quarterly results'], ['Region', 'Q1', 'Q2'], ['North', 120, 135]], 0, 0);
      await hook(page, 'setCellStyle', 0, 0, { bold: true, align: 'center' });
      await hook(page, 'setSelection', 0, 0, 0, 2);
      await page.click('#mergeCellsButton');
      await drag(page, await boundary(page, 'col', 0), 30, 0);
      const menuAt = await boundary(page, 'col', 5);
      await page.mouse.click(menuAt.x - 30, menuAt.y, { button: 'right' });
      await page.waitForSelector('#headerContextMenu:not(.hidden)');
      await settle(page);
      const expected = language === 'hr' ? 'Širina stupca…' : 'Column Width…';
      assert.equal(await page.textContent('#headerContextMenu [data-header-action="size"]'), expected);
      await snapshot(page, `rows-columns-menu-${theme}-${language}-${zoom}`);
    });
  });
}
