'use strict';
// Whatever hides lines leaves the active cell on a shown cell, and the next
// typing lands there, never in a hidden cell: Hide Rows and Hide Columns
// beside lines already hidden, a filter hiding the active row, a collapsed
// outline group, and Ctrl+Home and Ctrl+End with hidden first and last lines.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage, hook, settle } = require('./helpers/browser');
const { cellPoint } = require('./helpers/grid-input');

const shared = useEditorPage({ viewport: { width: 1280, height: 800 } });

const LAST_ROW = 1048575;

// Name, Secret and Qty over rows 1 to 6: the cell text tells where it was typed.
function listSheet(extra = {}) {
  const cells = [[0, 0, { v: 'Name' }], [0, 1, { v: 'Secret' }], [0, 2, { v: 'Qty' }]];
  for (let row = 1; row <= 5; row += 1) cells.push([row, 0, { v: `item ${row}` }], [row, 1, { v: `secret ${row}` }], [row, 2, { v: row * 4 }]);
  return { sheets: [{ name: 'List', cells, ...extra }] };
}

async function load(workbook) {
  await hook(shared.page, 'loadWorkbook', workbook);
  await settle(shared.page);
}

async function clickCell(row, col) {
  const point = await cellPoint(shared.page, row, col);
  await shared.page.mouse.click(point.x, point.y);
}

async function visibilityCommand(name) {
  await shared.page.click('.ribbon-tab[data-tab="insert"]');
  await shared.page.click('#cellsRowsVisibilityButton');
  await shared.page.click(`#cellsRowsVisibilityMenu [data-cells-rows-visibility="${name}"]`);
  await settle(shared.page);
}

// The active cell, whether it is drawn with a size, and where "Z" and Enter typed now land.
async function activeAndTyped() {
  const { activeCell } = await hook(shared.page, 'selection');
  const rect = await hook(shared.page, 'cellRect', activeCell.row, activeCell.col);
  await shared.page.keyboard.type('Z');
  await shared.page.keyboard.press('Enter');
  const typed = await hook(shared.page, 'cellObject', activeCell.row, activeCell.col);
  return { at: [activeCell.row, activeCell.col], shown: rect.width > 0 && rect.height > 0, typed: typed && typed.v };
}

test('Hide Rows and Hide Columns beside hidden lines put the cursor on the next shown cell, else the one before', async () => {
  // [why, hidden lines, clicked cell, command, where the cursor lands, a hidden cell that keeps its text]
  const cases = [
    ['Hide Columns on A with B hidden', { hiddenCols: [1] }, [0, 0], 'hideColumns', [0, 2], [0, 1, 'Secret']],
    ['Hide Rows on row 2 with row 3 hidden', { hiddenRows: [2] }, [1, 0], 'hideRows', [3, 0], [2, 0, 'item 2']],
    ['Hide Rows on the last row', {}, [LAST_ROW, 0], 'hideRows', [LAST_ROW - 1, 0], [LAST_ROW, 0, undefined]],
  ];
  for (const [why, hidden, start, command, expected, [row, col, text]] of cases) {
    await load(listSheet(hidden));
    await hook(shared.page, 'navigateTo', ...start);
    await settle(shared.page);
    await clickCell(...start);
    await visibilityCommand(command);
    assert.deepEqual(await activeAndTyped(), { at: expected, shown: true, typed: 'Z' }, why);
    assert.equal(((await hook(shared.page, 'cellObject', row, col)) || {}).v, text, `${why}: the hidden cell is untouched`);
  }
});

test('a filter that hides the active row moves the cursor to the next shown row', async () => {
  await load(listSheet());
  await hook(shared.page, 'setSelection', 0, 0, 5, 2);
  await shared.page.click('.ribbon-tab[data-tab="data"]');
  await shared.page.click('#filterMenuButton');
  await shared.page.click('#filterButton');
  await shared.page.waitForSelector('#filterPanel:not(.hidden)');
  await shared.page.keyboard.press('Escape');
  await shared.page.waitForSelector('#filterPanel.hidden', { state: 'attached' });
  await clickCell(1, 0);
  // Qty greater than 10 keeps rows 3 to 5 (12, 16, 20).
  const rect = await hook(shared.page, 'cellRect', 0, 2);
  const box = await shared.page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  await shared.page.mouse.click(box.left + rect.x + rect.width - 11, box.top + rect.y + rect.height / 2);
  await shared.page.waitForSelector('#filterPanel:not(.hidden)');
  await shared.page.selectOption('#filterConditionSelect', 'greater');
  await shared.page.fill('#filterConditionValue', '10');
  await shared.page.press('#filterConditionValue', 'Enter');
  await shared.page.waitForSelector('#filterPanel.hidden', { state: 'attached' });
  assert.deepEqual(await hook(shared.page, 'refreshFilter'), [1, 2]);
  assert.deepEqual(await activeAndTyped(), { at: [3, 0], shown: true, typed: 'Z' });
  assert.equal((await hook(shared.page, 'cellObject', 1, 0)).v, 'item 1');
});

test('collapsing the outline group that holds the active cell moves it below the group', async () => {
  await load(listSheet({ rowGroups: [{ id: 'g1', start: 1, end: 3, collapsed: false }] }));
  await clickCell(2, 1);
  const top = (await hook(shared.page, 'cellRect', 1, 0)).y;
  const header = await shared.page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('rowHeaderCanvas').getBoundingClientRect())));
  await shared.page.mouse.click(header.left + 9, header.top + top + 9);
  await settle(shared.page);
  assert.deepEqual((await hook(shared.page, 'workbook')).sheets[0].hiddenRows, [1, 2, 3]);
  assert.deepEqual(await activeAndTyped(), { at: [4, 1], shown: true, typed: 'Z' });
});

test('Ctrl+Home and Ctrl+End land on the first and last shown cells', async () => {
  await load(listSheet({ hiddenRows: [0, 5], hiddenCols: [0, 2] }));
  await clickCell(2, 1);
  await shared.page.keyboard.press('Control+End');
  assert.deepEqual(await activeAndTyped(), { at: [4, 1], shown: true, typed: 'Z' }, 'Ctrl+End');
  await shared.page.keyboard.press('Control+Home');
  assert.deepEqual(await activeAndTyped(), { at: [1, 1], shown: true, typed: 'Z' }, 'Ctrl+Home');
  assert.deepEqual([(await hook(shared.page, 'cellObject', 0, 0)).v, (await hook(shared.page, 'cellObject', 5, 2)).v], ['Name', 20]);
});

test('a workbook whose first row and column are hidden opens with the cursor on the first shown cell', async () => {
  await load(listSheet({ hiddenRows: [0], hiddenCols: [0] }));
  assert.deepEqual(await activeAndTyped(), { at: [1, 1], shown: true, typed: 'Z' });
});
