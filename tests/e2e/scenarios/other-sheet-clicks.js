// Clicks on another sheet's tab by real X input (xdotool, in a managed
// window), at 30 ms a key and as a burst: a formula typed into Sheet2 stays
// open when the tab of Sheet1 is clicked, takes the cells clicked there with
// the sheet's name, and Enter enters it in Sheet2 with the next keys below
// it; a sort asked on Orders while another runs, and the tab of Archive
// clicked right after it, sorts Orders, whenever its slices start.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const xdotool = (steps, gapMs) => window.hostBridge.invoke('e2e_xdotool', { steps, gapMs });
  const centre = (box) => [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
  const clickOn = (element) => ['click', ...centre(element.getBoundingClientRect())];
  const clickCell = (row, col) => {
    const grid = document.getElementById('gridCanvas').getBoundingClientRect();
    const box = hook.cellRect(row, col);
    return ['click', ...centre({ left: grid.left + box.x, top: grid.top + box.y, width: box.width, height: box.height })];
  };
  const tab = (id) => document.querySelector(`.sheet-tab[data-sheet-id="${id}"]`);
  // Key by key: a chained command line would type everything after a "type" step.
  const KEY_NAMES = { '=': 'equal', '(': 'parenleft', ')': 'parenright', ',': 'comma' };
  const keys = (text) => [...text].map((character) => ['key', KEY_NAMES[character] || character]);
  const record = (name, row, col) => {
    const sheet = hook.workbook().sheets.find((entry) => entry.name === name) || {};
    const found = (sheet.cells || []).find(([r, c]) => r === row && c === col);
    return found ? found[2] : {};
  };

  for (const gapMs of [30, 0]) {
    const label = gapMs === 0 ? 'in a burst' : `at ${gapMs} ms a key`;
    const points = [[0, 0, { v: 1 }], [1, 0, { v: 2 }], [2, 0, { v: 3 }], [4, 0, { v: 55 }]];
    hook.loadWorkbook({ sheets: [{ id: 's1', name: 'Sheet1', cells: points }, { id: 's2', name: 'Sheet2', cells: [] }], activeSheetId: 's2' });
    await frames();
    if (hook.activeSheetName() !== 'Sheet2') {
      await xdotool([clickOn(tab('s2'))], gapMs);
      await t.until(() => hook.activeSheetName() === 'Sheet2', 5000);
    }
    hook.navigateTo(1, 1);
    await frames();
    await xdotool([
      ...keys('=SUM('), clickOn(tab('s1')), clickCell(0, 0), ...keys(','), clickCell(2, 0), ...keys(')'), ['key', 'Return'],
      ...keys('9'), ['key', 'Return'],
    ], gapMs);
    const done = await t.until(() => record('Sheet2', 2, 1).v === 9, 30000);
    t.check(`${label}: the keys after Enter reach Sheet2!B3`, done, JSON.stringify(record('Sheet2', 2, 1)));
    t.check(`${label}: the formula with the pointed cells is in Sheet2!B2`, record('Sheet2', 1, 1).f === '=SUM(Sheet1!A1,Sheet1!A3)' && hook.evaluateCell('Sheet2', 1, 1) === 4,
      JSON.stringify([record('Sheet2', 1, 1), hook.evaluateCell('Sheet2', 1, 1)]));
    t.check(`${label}: Sheet1 keeps its cells`, JSON.stringify([0, 1, 2, 3, 4].map((row) => record('Sheet1', row, 0).v)) === JSON.stringify([1, 2, 3, undefined, 55]),
      JSON.stringify([0, 1, 2, 3, 4].map((row) => record('Sheet1', row, 0))));
    t.check(`${label}: Sheet2 is shown`, hook.activeSheetName() === 'Sheet2', hook.activeSheetName());
  }

  // 36,000 cells on Orders: a sort runs behind its sign, in slices. Sort Z
  // to A is clicked, then at once Sort A to Z (waiting behind it) and the tab
  // of Archive, whose numbers run downwards.
  const ROWS = 6000;
  for (const gapMs of [30, 0]) {
    const label = gapMs === 0 ? 'in a burst' : `at ${gapMs} ms a key`;
    const orders = [];
    const archive = [];
    for (let r = 1; r <= ROWS; r += 1) {
      for (let col = 0; col < 6; col += 1) orders.push([r, col, { v: col === 0 ? 1000 + r : r % (col + 7) }]);
      archive.push([r, 0, { v: 5000 + ROWS - r }]);
    }
    hook.loadWorkbook({ sheets: [{ id: 'orders', name: 'Orders', cells: orders }, { id: 'archive', name: 'Archive', cells: archive }] });
    await frames();
    hook.selectRange({ row: 1, col: 0 }, { row: ROWS, col: 5 });
    await frames();
    const shown = (id) => document.getElementById(id).getBoundingClientRect().width > 0;
    await xdotool([clickOn(document.querySelector('.ribbon-tab[data-tab="data"]'))], gapMs);
    await t.until(() => shown('sortMenuButton'), 5000);
    const menu = clickOn(document.getElementById('sortMenuButton'));
    await xdotool([menu], gapMs);
    await t.until(() => shown('sortDescendingButton'), 5000);
    const [descending, ascending] = ['sortDescendingButton', 'sortAscendingButton'].map((id) => clickOn(document.getElementById(id)));
    await xdotool([descending, menu, ascending, clickOn(tab('archive'))], gapMs);
    const sorted = await t.until(() => record('Orders', 1, 0).v === 1001 && hook.workbook().sheets.length === 2 && !document.body.classList.contains('busy') && hook.activeSheetName() === 'Archive', 60000);
    t.check(`${label}: Orders is sorted Z to A, then A to Z`, sorted && record('Orders', ROWS, 0).v === 1000 + ROWS, JSON.stringify([record('Orders', 1, 0), record('Orders', ROWS, 0)]));
    t.check(`${label}: Archive keeps its order and is shown`, record('Archive', 1, 0).v === 4999 + ROWS && hook.activeSheetName() === 'Archive',
      JSON.stringify([record('Archive', 1, 0), hook.activeSheetName()]));
  }

  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
