'use strict';
// Real key presses over a filtered list with a hidden row and hidden columns:
// the active cell lands on shown cells only, both ways and at the sheet's
// edges, while the Name Box still reaches a hidden cell.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage, hook, settle } = require('./helpers/browser');
const { cellPoint } = require('./helpers/grid-input');

const shared = useEditorPage({ viewport: { width: 1280, height: 800 } });

const LAST_ROW = 1048575;
const LAST_COL = 16383;
const REGIONS = ['North', 'South', 'East'];
const DATA_ROWS = 60;
const HIDDEN_ROW = 6;

// Name, Qty and Region over 60 rows, filtered to North (every third row);
// row 7, column B, the last row and the last column hidden.
const LIST = {
  sheets: [{
    name: 'List',
    cells: [[0, 0, { v: 'Name' }], [0, 1, { v: 'Qty' }], [0, 2, { v: 'Region' }],
      ...Array.from({ length: DATA_ROWS }, (unused, k) => k + 1).flatMap((row) => [[row, 0, { v: `item ${row}` }], [row, 1, { v: row }], [row, 2, { v: REGIONS[row % 3] }]])],
    autoFilter: { range: { minRow: 0, maxRow: DATA_ROWS, minCol: 0, maxCol: 2 }, criteria: { 2: { type: 'values', allowed: ['string:North'] } } },
    hiddenRows: [HIDDEN_ROW, LAST_ROW],
    hiddenCols: [1, LAST_COL],
  }],
};
const isShownRow = (row) => row !== HIDDEN_ROW && row !== LAST_ROW && (row === 0 || row > DATA_ROWS || row % 3 === 0);

async function loadList() {
  await hook(shared.page, 'loadWorkbook', LIST);
  await hook(shared.page, 'refreshFilter');
  await settle(shared.page);
}

async function clickCell(row, col) {
  const point = await cellPoint(shared.page, row, col);
  await shared.page.mouse.click(point.x, point.y);
}

// Presses the keys in turn; answers the active cell after them, and whether it is drawn with a size.
async function pressKeys(...keys) {
  for (const key of keys) await shared.page.keyboard.press(key);
  const { activeCell } = await hook(shared.page, 'selection');
  const rect = await hook(shared.page, 'cellRect', activeCell.row, activeCell.col);
  return { at: [activeCell.row, activeCell.col], shown: rect.width > 0 && rect.height > 0 };
}

test('arrows, also with Ctrl, Enter and Tab skip filtered rows, a hidden row and a hidden column both ways, and stop at the top and left', async () => {
  await loadList();
  assert.deepEqual((await hook(shared.page, 'refreshFilter')).slice(0, 4), [1, 2, 4, 5], 'the filter hides the other regions');
  await clickCell(0, 0);
  const cases = [
    [['ArrowDown'], [3, 0]],
    [['ArrowDown'], [9, 0]],
    [['ArrowUp'], [3, 0]],
    [['ArrowUp'], [0, 0]],
    [['ArrowUp'], [0, 0]],
    [['ArrowRight'], [0, 2]],
    [['ArrowLeft'], [0, 0]],
    [['ArrowLeft'], [0, 0]],
    [['Enter'], [3, 0]],
    [['Enter'], [9, 0]],
    [['Shift+Enter'], [3, 0]],
    [['Tab'], [3, 2]],
    [['Shift+Tab'], [3, 0]],
    [['Control+ArrowDown'], [9, 0]],
    [['Control+ArrowUp'], [3, 0]],
    [['Control+ArrowRight'], [3, 2]],
    [['Control+ArrowLeft'], [3, 0]],
  ];
  for (const [keys, expected] of cases) {
    assert.deepEqual(await pressKeys(...keys), { at: expected, shown: true }, keys.join(' '));
  }
});

test('at the last shown row and column, with the last row and column hidden, the keys keep the active cell', async () => {
  await loadList();
  const corner = [LAST_ROW - 1, LAST_COL - 1];
  await hook(shared.page, 'navigateTo', ...corner);
  await settle(shared.page);
  await clickCell(...corner);
  for (const key of ['ArrowDown', 'Control+ArrowDown', 'Enter', 'ArrowRight', 'Control+ArrowRight', 'Tab', 'PageDown']) {
    assert.deepEqual(await pressKeys(key), { at: corner, shown: true }, key);
  }
});

test('Enter after typing in the filtered list goes to the next shown row', async () => {
  await loadList();
  await clickCell(3, 0);
  await shared.page.keyboard.type('pen');
  assert.deepEqual(await pressKeys('Enter'), { at: [9, 0], shown: true });
  assert.equal((await hook(shared.page, 'cellObject', 3, 0)).v, 'pen');
  await shared.page.keyboard.type('ink');
  assert.deepEqual(await pressKeys('Shift+Enter'), { at: [3, 0], shown: true });
  assert.equal((await hook(shared.page, 'cellObject', 9, 0)).v, 'ink');
});

test('Page Down and Page Up count shown rows and land on one', async () => {
  await loadList();
  await clickCell(0, 0);
  const height = await shared.page.evaluate(() => document.getElementById('scrollArea').clientHeight);
  const step = Math.max(1, Math.floor(height / 22));
  const shownRows = [];
  for (let row = 0; shownRows.length <= step; row += 1) if (isShownRow(row)) shownRows.push(row);
  assert.deepEqual(await pressKeys('PageDown'), { at: [shownRows[step], 0], shown: true });
  assert.deepEqual(await pressKeys('PageUp'), { at: [0, 0], shown: true });
  assert.deepEqual(await pressKeys('PageUp'), { at: [0, 0], shown: true }, 'nothing shown above: stays');
});

test('Shift with arrows spans hidden rows; the Name Box still reaches a hidden cell', async () => {
  await loadList();
  await clickCell(0, 0);
  await pressKeys('Shift+ArrowDown', 'Shift+ArrowDown', 'Shift+ArrowRight');
  const { ranges, activeCell } = await hook(shared.page, 'selection');
  assert.deepEqual([ranges, activeCell], [[{ minRow: 0, maxRow: 9, minCol: 0, maxCol: 2 }], { row: 9, col: 2 }]);
  await shared.page.fill('#nameBox', 'B7');
  await shared.page.keyboard.press('Enter');
  assert.deepEqual((await hook(shared.page, 'selection')).activeCell, { row: HIDDEN_ROW, col: 1 });
});
