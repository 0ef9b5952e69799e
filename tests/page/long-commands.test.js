'use strict';
// Long commands on a large workbook show their sign before their work: the
// status bar names the wait with the busy pointer, a frame paints that, the
// work runs in slices (other tasks run between them), the workbook changes in
// one step, and the sign goes when it is done. Each command is given by real
// input: ribbon clicks, keys, the dialog's button.
const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage } = require('./helpers/browser');
const { installFakeFileHost } = require('./helpers/fake-file-host');
const { pricesWorkbook } = require('./helpers/prices-workbook');

function exposeEditor() {
  window.VemraSheetsAppParts = [(app) => (window.__app = app)];
}

const shared = useEditorPage({ stub: false, initScripts: [[exposeEditor], [installFakeFileHost, {}]] });
const page = () => shared.page;

const ROWS = 6000;

// Orders (a header and 6,000 rows of six columns, 36,000 cells): the order
// number, a region, a quantity, a formula over it and a running total of the
// formula, a note; Summary totals the formula's column.
function ordersWorkbook(rows) {
  const regions = ['North', 'South', 'East', 'West'];
  const cells = ['Order', 'Region', 'Qty', 'Amount', 'Running', 'Note'].map((v, col) => [0, col, { v }]);
  for (let r = 1; r <= rows; r += 1) {
    const n = r + 1;
    cells.push(
      [r, 0, { v: 1000 + r }],
      [r, 1, { v: regions[r % 4] }],
      [r, 2, { v: 1 + (r % 13) }],
      [r, 3, { f: `=C${n}*2+ROUND(C${n}/7,2)` }],
      [r, 4, { f: r === 1 ? '=D2' : `=E${r}+D${n}` }],
      [r, 5, { v: `order ${r % 97}` }],
    );
  }
  return {
    title: 'Orders',
    sheets: [
      { id: 'orders', name: 'Orders', cells },
      { id: 'summary', name: 'Summary', cells: [[0, 0, { v: 'Amount' }], [0, 1, { f: `=SUM(Orders!D2:D${rows + 1})` }]] },
    ],
  };
}

const idle = () =>
  page().waitForFunction(() => !window.__app.state.renderScheduled && !document.body.classList.contains('busy') && !(window.__app.signedWorkWaiting && window.__app.signedWorkWaiting()), null, { timeout: 60000 });

// Notes in order what the page shows and does: the sign shown, a frame after
// the one that painted it, tasks run while it shows, every step recorded,
// every undo applied, the filter panel opened, the Custom Sort dialog hidden,
// and the grid's first paint while the sign shows.
function watchEvents() {
  const app = window.__app;
  const events = [];
  window.__events = events;
  let busy = document.body.classList.contains('busy');
  // The grid's first paint after the last step or undo applied.
  let gridPainted = true;
  const modal = document.getElementById('advancedSortModal');
  const dialogWasOpen = !modal.classList.contains('hidden');
  const tick = () => {
    if (!busy) return;
    if (events[events.length - 1] !== 'task') events.push('task');
    setTimeout(tick, 0);
  };
  new MutationObserver(() => {
    const now = document.body.classList.contains('busy');
    if (now === busy) return;
    busy = now;
    events.push(now ? 'sign shown' : 'sign gone');
    if (!now) return;
    if (dialogWasOpen && modal.classList.contains('hidden')) events.push('dialog hidden when the sign showed');
    setTimeout(tick, 0);
    requestAnimationFrame(() => requestAnimationFrame(() => busy && events.push('sign painted')));
  }).observe(document.body, { attributes: true, attributeFilter: ['class'] });
  const around = (name, note) => {
    const original = app[name];
    app[name] = function (...args) {
      const result = original.apply(this, args);
      const text = note(...args);
      if (text) events.push(text);
      return result;
    };
  };
  const changed = (text) => {
    gridPainted = false;
    return text;
  };
  around('pushHistory', (command) => changed(`step ${command.label}`));
  around('applyHistoryCommand', (command, direction) => changed(`${direction} applied`));
  around('openFilterPanel', () => 'panel opened');
  around('showToast', (message, type) => (type === 'error' ? `error ${message}` : ''));
  around('paintGrid', () => {
    if (gridPainted) return '';
    gridPainted = true;
    return 'grid painted';
  });
}

const events = () => page().evaluate(() => window.__events.slice());

// Positions of the named events in the log; fails when one is missing.
function positions(log, names) {
  return names.map((name) => {
    const at = log.indexOf(name);
    assert.ok(at >= 0, `"${name}" in ${log.join(', ')}`);
    return at;
  });
}

function assertOrder(log, names) {
  const at = positions(log, names);
  for (let k = 1; k < at.length; k += 1) assert.ok(at[k - 1] < at[k], `"${names[k - 1]}" before "${names[k]}" in ${log.join(', ')}`);
}

// Whether other tasks ran between the two events: the work ran in slices.
const tasksBetween = (log, first, last) => log.slice(log.indexOf(first), log.indexOf(last)).includes('task');

// Every result computed, then Ctrl+Z pressed on the grid while the events
// are watched; answers them.
async function undoWatched() {
  await page().evaluate(() => window.__app.computeFormulasInSlices());
  await idle();
  await page().evaluate(watchEvents);
  await page().focus('#gridCanvas');
  await page().keyboard.press('Control+z');
  await idle();
  return events();
}

async function openOrders(rows = ROWS) {
  await page().evaluate((data) => window.__vemraFoliumSmoke.loadWorkbook(data), ordersWorkbook(rows));
  await idle();
  // Every result computed, as after a save: what is left is the command's own work.
  await page().evaluate(() => window.__app.computeFormulasInSlices());
  await idle();
}

async function select(minRow, minCol, maxRow, maxCol, active = { row: minRow, col: minCol }) {
  await page().evaluate(
    ([start, end, cell]) => {
      window.__app.setRange(start, end);
      window.__app.state.activeCell = cell;
      window.__app.scheduleRender();
    },
    [{ row: minRow, col: minCol }, { row: maxRow, col: maxCol }, active],
  );
  await idle();
}

const columnOf = (col, from, to) =>
  page().evaluate(
    ([c, first, last]) => {
      const hook = window.__vemraFoliumSmoke;
      const values = [];
      for (let row = first; row <= last; row += 1) values.push(hook.evaluateCell('Orders', row, c));
      return values;
    },
    [col, from, to],
  );

async function clickRibbon(tab, ...ids) {
  await page().click(`.ribbon-tab[data-tab="${tab}"]`);
  for (const id of ids) await page().click(`#${id}`);
}

beforeEach(async () => {
  await page().evaluate(() => window.__fakeHost.clear());
  await page().keyboard.press('Escape');
});

test('the quick sort Z to A of a large range shows its sign first, sorts in slices and writes the rows in one step', async () => {
  await openOrders();
  await select(1, 0, ROWS, 5);
  await page().evaluate(watchEvents);
  await clickRibbon('data', 'sortMenuButton', 'sortDescendingButton');
  await idle();
  const log = await events();
  assertOrder(log, ['sign shown', 'sign painted', 'step Sort descending', 'sign gone']);
  assert.ok(tasksBetween(log, 'sign painted', 'step Sort descending'), log.join(', '));
  assert.equal(log.filter((event) => event.startsWith('step')).length, 1);
  assert.deepEqual(await columnOf(0, 1, 3), [1000 + ROWS, 999 + ROWS, 998 + ROWS]);
  // Each amount moved with its row and reads that row's quantity at its new place.
  const [qty, amount] = await page().evaluate(() => {
    const hook = window.__vemraFoliumSmoke;
    return [hook.evaluateCell('Orders', 1, 2), hook.evaluateCell('Orders', 1, 3)];
  });
  assert.equal(amount, qty * 2 + Math.round((qty / 7) * 100) / 100);
});

test('Undo of that sort shows its sign before it restores the rows', async () => {
  await openOrders();
  await select(1, 0, ROWS, 5);
  await clickRibbon('data', 'sortMenuButton', 'sortDescendingButton');
  await idle();
  assertOrder(await undoWatched(), ['sign shown', 'sign painted', 'undo applied', 'sign gone']);
  assert.deepEqual(await columnOf(0, 1, 3), [1001, 1002, 1003]);
  let total = 0;
  for (let r = 1; r <= ROWS; r += 1) total += (1 + (r % 13)) * 2 + Math.round(((1 + (r % 13)) / 7) * 100) / 100;
  assert.ok(Math.abs((await page().evaluate(() => window.__vemraFoliumSmoke.evaluateCell('Summary', 0, 1))) - total) < 1e-6);
});

test('Custom Sort closes before it sorts, then sorts a large range behind its sign', async () => {
  await openOrders();
  // The quantities of column C as the key: rows of equal quantity keep their order.
  await select(0, 0, ROWS, 5, { row: 0, col: 2 });
  await clickRibbon('data', 'sortMenuButton', 'advancedSortButton');
  await page().waitForSelector('#advancedSortModal:not(.hidden)');
  await idle();
  await page().evaluate(watchEvents);
  await page().click('#advancedSortApply');
  await idle();
  const log = await events();
  assertOrder(log, ['sign shown', 'dialog hidden when the sign showed', 'sign painted', 'step Custom sort', 'sign gone']);
  assert.ok(tasksBetween(log, 'sign painted', 'step Custom sort'), log.join(', '));
  // Quantity 1 first (rows 13, 26, ...), the header left in place.
  assert.deepEqual(await columnOf(2, 0, 2), ['Qty', 1, 1]);
  assert.deepEqual(await columnOf(0, 1, 2), [1013, 1026]);
});

test('Filter on over a large range shows its sign, turns the filter on in one step, then computes the panel\'s column in slices', async () => {
  // Rows enough that the column's formulas take more than one slice on a fast machine.
  const rows = 5 * ROWS;
  await openOrders(rows);
  // The active column holds formulas: the panel lists their values.
  await select(0, 0, rows, 5, { row: 0, col: 3 });
  await page().evaluate(watchEvents);
  await clickRibbon('data', 'filterMenuButton', 'filterButton');
  await idle();
  const log = await events();
  assertOrder(log, ['sign shown', 'sign painted', 'step Enable filter', 'panel opened', 'sign gone']);
  assert.ok(tasksBetween(log, 'step Enable filter', 'panel opened'), log.join(', '));
  assert.equal(await page().evaluate(() => document.getElementById('filterPanel').classList.contains('hidden')), false);
  assert.equal(await page().evaluate(() => document.querySelectorAll('#filterValueList input[type="checkbox"]').length), 13);
  await page().keyboard.press('Escape');
});

test('an edit made while a large sort runs is kept: the sort starts over and sorts it too', async () => {
  await openOrders();
  await select(1, 0, ROWS, 5);
  // At the first task after the sign has been painted, as a typed value would come between slices.
  await page().evaluate(watchEvents);
  await page().evaluate(() => {
    const app = window.__app;
    const sheet = app.state.workbook.activeSheet();
    const edit = () => {
      if (!window.__events.includes('sign painted')) return void setTimeout(edit, 0);
      app.mutateRange('Edit cells', { minRow: 3000, maxRow: 3000, minCol: 0, maxCol: 0 }, () => app.state.workbook.setRaw(sheet, 3000, 0, '99999'));
    };
    setTimeout(edit, 0);
  });
  await clickRibbon('data', 'sortMenuButton', 'sortDescendingButton');
  await idle();
  const log = await events();
  assertOrder(log, ['sign painted', 'step Edit cells', 'step Sort descending', 'sign gone']);
  assert.deepEqual(await columnOf(0, 1, 2), [99999, 1000 + ROWS]);
  assert.equal(await page().evaluate(() => window.__app.state.undoStack.length), 2);
});

// An earlier long command that holds the queue until window.__releaseEarlier() is called.
function holdQueue() {
  window.__app.runWithSign('calculatingStatus', () => new Promise((resolve) => (window.__releaseEarlier = resolve)));
}

// A sort asked on Orders while an earlier long command still runs, then a
// click on another sheet's tab before the sort starts: Orders is sorted and
// holds the step, the sheet clicked to stays as it was, whether it may be
// edited or is protected.
test('a large sort acts on the sheet it was asked on, also when another sheet is shown before it starts', async () => {
  for (const archiveProtected of [false, true]) {
    const data = ordersWorkbook(ROWS);
    const archive = [];
    for (let r = 1; r <= ROWS; r += 1) archive.push([r, 0, { v: 5000 + r }], [r, 1, { v: `kept ${r}` }]);
    data.sheets.push({ id: 'archive', name: 'Archive', cells: archive, ...(archiveProtected ? { protected: true, protection: { allow: {} } } : {}) });
    await page().evaluate((workbook) => window.__vemraFoliumSmoke.loadWorkbook(workbook), data);
    await idle();
    await page().evaluate(() => window.__app.computeFormulasInSlices());
    await idle();
    await select(1, 0, ROWS, 5);
    await page().evaluate(watchEvents);
    // The earlier command holds the queue until the tab has been clicked.
    await page().evaluate(holdQueue);
    await clickRibbon('data', 'sortMenuButton', 'sortDescendingButton');
    await page().click('.sheet-tab[data-sheet-id="archive"]');
    await page().evaluate(() => window.__releaseEarlier());
    await idle();
    const label = archiveProtected ? 'protected Archive' : 'Archive';
    assert.deepEqual(await columnOf(0, 1, 2), [1000 + ROWS, 999 + ROWS], `${label}: Orders sorted`);
    const after = await page().evaluate(() => {
      const app = window.__app;
      const hook = window.__vemraFoliumSmoke;
      const last = app.state.undoStack[app.state.undoStack.length - 1];
      return {
        archive: [hook.evaluateCell('Archive', 1, 0), hook.evaluateCell('Archive', 2, 1)],
        step: last ? [last.label, last.sheetId] : null,
        active: app.state.workbook.activeSheet().id,
      };
    });
    assert.deepEqual(after, { archive: [5001, 'kept 2'], step: ['Sort descending', 'orders'], active: 'archive' }, label);
    assert.deepEqual((await events()).filter((event) => event.startsWith('error')), [], label);
  }
});

// Filter on asked over A1:F3001 while an earlier long command runs, then
// another range selected or another tab clicked before it starts.
test('Filter on turns on over the range and sheet it was asked on, whatever is clicked before it starts', async () => {
  const cases = [
    ['another range selected', () => page().evaluate(() => window.__app.setRange({ row: 10, col: 1 }, { row: 20, col: 2 })), { range: { minRow: 0, maxRow: 3000, minCol: 0, maxCol: 5 }, panel: true, active: 'orders' }],
    ['another tab clicked', () => page().click('.sheet-tab[data-sheet-id="summary"]'), { range: { minRow: 0, maxRow: 3000, minCol: 0, maxCol: 5 }, panel: false, active: 'summary' }],
  ];
  for (const [name, meanwhile, expected] of cases) {
    await openOrders();
    await select(0, 0, 3000, 5, { row: 0, col: 2 });
    await page().evaluate(holdQueue);
    await clickRibbon('data', 'filterMenuButton', 'filterButton');
    await meanwhile();
    await page().evaluate(() => window.__releaseEarlier());
    await idle();
    const after = await page().evaluate(() => {
      const app = window.__app;
      const filter = app.state.workbook.sheetById('orders').autoFilter;
      return {
        range: filter ? JSON.parse(JSON.stringify(app.engines.model.normalizeRange(filter.range))) : null,
        panel: !document.getElementById('filterPanel').classList.contains('hidden'),
        active: app.state.workbook.activeSheet().id,
      };
    });
    assert.deepEqual(after, expected, name);
    await page().keyboard.press('Escape');
  }
});

// Summary totals the prices and takes their largest.
const summedPrices = () => pricesWorkbook(30000, (rows) => [[0, 1, { f: `=SUM(Data!B1:B${rows})` }], [1, 1, { f: `=MAX(Data!B1:B${rows})` }]]);

test('Ctrl+Z on Summary of an edit to Lookup computes the prices its totals read in slices before the grid repaints', async () => {
  await page().evaluate((data) => window.__vemraFoliumSmoke.loadWorkbook(data), summedPrices());
  await idle();
  await page().evaluate(() => {
    const app = window.__app;
    app.switchSheet('lookup');
    app.mutateRange('Edit cells', { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 }, (sheet) => app.state.workbook.setRaw(sheet, 0, 0, '3'));
    app.switchSheet('summary');
  });
  await idle();
  const log = await undoWatched();
  assertOrder(log, ['undo applied', 'sign shown', 'sign painted', 'grid painted', 'sign gone']);
  assert.ok(tasksBetween(log, 'sign painted', 'grid painted'), log.join(', '));
  assert.equal(await page().evaluate(() => window.__vemraFoliumSmoke.evaluateCell('Summary', 1, 1)), 14);
});

test('a small sort and its Undo still run at once, without a sign', async () => {
  await openOrders(40);
  await select(1, 0, 40, 5);
  await page().evaluate(watchEvents);
  const sorted = await page().evaluate(() => {
    window.__app.sortSelection(true);
    return window.__vemraFoliumSmoke.evaluateCell('Orders', 1, 0);
  });
  assert.equal(sorted, 1040);
  await page().evaluate(() => window.__app.undo());
  assert.equal(await page().evaluate(() => window.__vemraFoliumSmoke.evaluateCell('Orders', 1, 0)), 1001);
  await idle();
  assert.ok(!(await events()).includes('sign shown'));
});

test('Save As ODS prepares and builds the file in slices under "Saving…", and the file holds every row', async () => {
  await openOrders();
  await page().evaluate(() => window.__fakeHost.hold('saveWorkbook'));
  await page().focus('#gridCanvas');
  await page().keyboard.press('Control+Shift+s');
  await page().waitForFunction(() => window.__fakeHost.waitingCount('saveWorkbook') === 1);
  const seen = await page().evaluate(async () => {
    const [payload] = window.__fakeHost.lastArguments('saveWorkbook');
    let done = false;
    const between = [];
    const tick = () => {
      if (done) return;
      between.push(document.getElementById('readyStatus').textContent);
      setTimeout(tick, 0);
    };
    setTimeout(tick, 0);
    const prepared = await payload.prepareOds();
    const built = await payload.buildOds(prepared, 'en');
    done = true;
    const session = await window.VemraPackageCore.open(built.bytes);
    const content = await session.text('content.xml');
    return { between, rows: (content.match(/<table:table-row>/g) || []).length, last: content.includes('table:formula="of:=[.E6000]+[.D6001]"') };
  });
  assert.ok(seen.between.length >= 5, `tasks ran ${seen.between.length} times`);
  assert.ok(seen.between.every((text) => text === 'Saving…'), seen.between.join());
  // Orders' header and rows, and Summary's one row.
  assert.deepEqual([seen.rows, seen.last], [ROWS + 2, true]);
  await page().evaluate(() => window.__fakeHost.release('saveWorkbook', { canceled: true }));
  await idle();
});
