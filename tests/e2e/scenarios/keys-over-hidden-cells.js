// Real key presses (xdotool, in a managed window) over a filtered list with a
// hidden row and a hidden column: the active cell lands on shown cells only,
// both ways and at the sheet's edges, and stays drawn; after Hide Columns
// beside the hidden column, typing lands on the next shown cell.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const { xdotool } = t;
  const LAST_ROW = 1048575;
  const DATA_ROWS = 30;
  const REGIONS = ['North', 'South', 'East'];

  // Every real key press that reached the page, so a check never runs before the keys arrived.
  let keysSeen = 0;
  window.addEventListener('keydown', (event) => { if (event.isTrusted) keysSeen += 1; }, true);
  async function press(key) {
    const before = keysSeen;
    await xdotool(['key', key]);
    const arrived = await t.until(() => keysSeen >= before + key.split('+').length);
    await frames();
    return arrived;
  }

  // Name, Qty and Region filtered to North (rows 4, 7, 10, ...); row 7, column B and the last row hidden.
  const cells = [[0, 0, { v: 'Name' }], [0, 1, { v: 'Qty' }], [0, 2, { v: 'Region' }]];
  for (let row = 1; row <= DATA_ROWS; row += 1) cells.push([row, 0, { v: `item ${row}` }], [row, 1, { v: row }], [row, 2, { v: REGIONS[row % 3] }]);
  hook.loadWorkbook({
    sheets: [{
      name: 'List',
      cells,
      autoFilter: { range: { minRow: 0, maxRow: DATA_ROWS, minCol: 0, maxCol: 2 }, criteria: { 2: { type: 'values', allowed: ['string:North'] } } },
      hiddenRows: [6, LAST_ROW],
      hiddenCols: [1],
    }],
  });
  hook.refreshFilter();
  await frames();

  const gridBox = document.getElementById('gridCanvas').getBoundingClientRect();
  const a1 = hook.cellRect(0, 0);
  await xdotool(['click', Math.round(gridBox.left + a1.x + a1.width / 2), Math.round(gridBox.top + a1.y + a1.height / 2)]);
  t.check('a click on A1 selects it', await t.until(() => hook.selectionState().active.row === 0 && document.activeElement.id === 'gridCanvas'));

  async function checkSteps(steps) {
    for (const [key, expected] of steps) {
      t.check(`the key ${key} reached the page`, await press(key));
      const { active } = hook.selectionState();
      const rect = hook.cellRect(active.row, active.col);
      t.check(`${key} lands on ${expected}`, active.row === expected[0] && active.col === expected[1], JSON.stringify(active));
      t.check(`after ${key} the active cell is drawn`, rect.width > 0 && rect.height > 0, JSON.stringify([active, rect]));
    }
  }

  // Page Up counts shown rows: the ones above row 30, nearest first.
  const shownAbove = [27, 24, 21, 18, 15, 12, 9, 3, 0];
  const pageStep = Math.max(1, Math.floor(document.getElementById('scrollArea').clientHeight / 22));
  await checkSteps([
    ['Down', [3, 0]],
    ['Down', [9, 0]],
    ['Up', [3, 0]],
    ['Up', [0, 0]],
    ['Up', [0, 0]],
    ['Right', [0, 2]],
    ['Left', [0, 0]],
    ['Return', [3, 0]],
    ['shift+Return', [0, 0]],
    ['Tab', [0, 2]],
    ['shift+Tab', [0, 0]],
    // Ctrl with an arrow moves one shown cell, as the plain arrow does.
    ['ctrl+Down', [3, 0]],
    ['ctrl+Down', [9, 0]],
    ['ctrl+Right', [9, 2]],
    ['ctrl+Left', [9, 0]],
    ['ctrl+End', [DATA_ROWS, 2]],
    ['Page_Up', [shownAbove[Math.min(pageStep, shownAbove.length) - 1], 2]],
  ]);

  // The last row is hidden: from the one above it, Down and Ctrl+Down keep the active cell.
  hook.navigateTo(LAST_ROW - 1, 0);
  await frames();
  await checkSteps([['Down', [LAST_ROW - 1, 0]], ['ctrl+Down', [LAST_ROW - 1, 0]], ['ctrl+Up', [LAST_ROW - 2, 0]]]);

  // Tab and Shift+Tab out of the in-cell editor commit and move over the hidden column B.
  hook.navigateTo(3, 0);
  await frames();
  t.check('the keys reached the page (editor, Tab)', await press('x') && await press('Tab'));
  t.check('Tab from the editor on A4 commits and lands on C4', await t.until(() => hook.selectionState().active.col === 2), JSON.stringify(hook.selectionState().active));
  t.check('the typed text is in A4', (hook.cellObject(3, 0) || {}).v === 'x', JSON.stringify(hook.cellObject(3, 0)));
  hook.navigateTo(3, 3);
  await frames();
  t.check('the keys reached the page (editor, Shift+Tab)', await press('y') && await press('shift+Tab'));
  t.check('Shift+Tab from the editor on D4 commits and lands on C4', await t.until(() => hook.selectionState().active.col === 2), JSON.stringify(hook.selectionState().active));
  t.check('the typed text is in D4', (hook.cellObject(3, 3) || {}).v === 'y', JSON.stringify(hook.cellObject(3, 3)));

  // Hide Columns from the ribbon on column A, beside the hidden B: the cursor
  // goes on to C1, and Z typed then lands there, not in the hidden B1.
  const clickElement = async (selector) => {
    const box = document.querySelector(selector).getBoundingClientRect();
    await xdotool(['click', Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)]);
  };
  hook.navigateTo(0, 0);
  await frames();
  await clickElement('.ribbon-tab[data-tab="insert"]');
  await frames();
  await clickElement('#cellsRowsVisibilityButton');
  await t.until(() => document.querySelector('#cellsRowsVisibilityMenu [data-cells-rows-visibility="hideColumns"]').getClientRects().length > 0);
  await clickElement('#cellsRowsVisibilityMenu [data-cells-rows-visibility="hideColumns"]');
  const hiddenCols = () => JSON.stringify(hook.workbook().sheets[0].hiddenCols.slice().sort((a, b) => a - b));
  t.check('Hide Columns hid A beside B', await t.until(() => hiddenCols() === '[0,1]'), hiddenCols());
  t.check('the keys reached the page (Z, Enter)', await press('Z') && await press('Return'));
  t.check('Z lands in C1, the next shown cell', await t.until(() => (hook.cellObject(0, 2) || {}).v === 'Z'), JSON.stringify(hook.cellObject(0, 2)));
  t.check('the hidden B1 keeps its header', (hook.cellObject(0, 1) || {}).v === 'Qty', JSON.stringify(hook.cellObject(0, 1)));

  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
