'use strict';
// Long work whose step fails ends with that failure: the command's own
// message shows in the interface language, the sign and the busy pointer go,
// and later saves and commands run. Commands are given by real input, over
// the desktop host object on the stub bridge; a step is made to fail through
// the editor object the test holds.
const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage, setLook, setZoom, snapshot } = require('./helpers/browser');
const { pricesWorkbook } = require('./helpers/prices-workbook');

function exposeEditor() {
  window.VemraSheetsAppParts = [(app) => (window.__app = app)];
}

// The save dialog answers a file of the asked kind; every save question is
// answered Continue; `__signShown` notes whether the sign showed at all.
function answerHost() {
  window.__stubHostAnswers = {
    pick_save: (args) => ({ token: 'token-' + args.kind, path: '/home/ana/Orders.' + args.kind, format: args.kind }),
  };
  window.__signShown = false;
  new MutationObserver(() => {
    const question = document.querySelector('.vemra-save-question:not([data-answered])');
    if (question) {
      question.setAttribute('data-answered', '');
      question.querySelector('.vemra-save-format-primary').click();
    }
    if (document.body && document.body.classList.contains('busy')) window.__signShown = true;
  }).observe(document, { childList: true, subtree: true, attributes: true, attributeFilter: ['class'] });
}

const shared = useEditorPage({ initScripts: [[exposeEditor], [answerHost]] });
const page = () => shared.page;
const hook = (name, ...args) => page().evaluate(([member, values]) => window.__vemraFoliumSmoke[member](...values), [name, args]);

const ROWS = 7000;
const FAILURE = 'step failed';

// A number, its double and a note on each of 7,000 rows: 21,000 cells, so
// every command over them is long work.
function listWorkbook(rows) {
  const cells = [[0, 0, { v: 'Number' }], [0, 1, { v: 'Double' }], [0, 2, { v: 'Note' }]];
  for (let r = 1; r <= rows; r += 1) cells.push([r, 0, { v: r }], [r, 1, { f: `=A${r + 1}*2` }], [r, 2, { v: `note ${r % 9}` }]);
  return { title: 'Orders', sheets: [{ id: 'list', name: 'List', cells }] };
}

const idle = () =>
  page().waitForFunction(() => !window.__app.state.renderScheduled && !document.body.classList.contains('busy') && !window.__app.signedWorkWaiting(), null, { timeout: 60000 });

// Opens `data` as a new workbook without a file, as New does.
async function load(data) {
  await page().evaluate((document) => {
    window.vemraFolium.newIdentity();
    window.__app.loadWorkbookData(document, '', null, null);
  }, data);
  await idle();
  await page().evaluate(() => {
    window.__callsFrom = window.__stubHost.calls().length;
    window.__signShown = false;
  });
  await clearToast();
}

async function select(minRow, minCol, maxRow, maxCol) {
  await page().evaluate(([start, end]) => window.__app.setRange(start, end), [{ row: minRow, col: minCol }, { row: maxRow, col: maxCol }]);
  await idle();
}

// Text typed into a cell and entered, as one undo step.
async function typeInto(row, col, text) {
  await select(row, col, row, col);
  await page().focus('#gridCanvas');
  await page().keyboard.type(text);
  await page().keyboard.press('Enter');
  await idle();
}

// The next steps that give formulas their values fail after their first step.
function failNextFormulaSteps(message) {
  return page().evaluate((text) => {
    const app = window.__app;
    const original = app.formulaSteps;
    app.formulaSteps = function (options) {
      app.formulaSteps = original;
      const steps = original.call(this, options);
      return (function* failing() {
        yield steps.next().value;
        throw new Error(text);
      })();
    };
  }, message);
}

async function clickRibbon(tab, ...selectors) {
  await page().click(`.ribbon-tab[data-tab="${tab}"]`);
  for (const selector of selectors) await page().click(selector);
}

const sortDescending = () => clickRibbon('data', '#sortMenuButton', '#sortDescendingButton');
const filterOn = () => clickRibbon('data', '#filterMenuButton', '#filterButton');
const exportOds = () => clickRibbon('file', '#fileExportButton', '#fileExportMenu [data-export-sheet="ods"]');

// Ctrl+Shift+S, then the format in the page's format dialog.
async function saveAs(format) {
  await page().focus('#gridCanvas');
  await page().keyboard.press('Control+Shift+S');
  await page().waitForSelector('.vemra-save-format-dialog select');
  await page().selectOption('.vemra-save-format-dialog select', format);
  await page().click('.vemra-save-format-dialog .vemra-save-format-primary');
}

// The error toast's text, once one shows.
async function errorToast() {
  await page().waitForFunction(() => document.getElementById('toast').classList.contains('error'), null, { timeout: 60000 });
  return page().textContent('#toast');
}

// What shows once the page is idle again: the status text, the busy pointer,
// whether a command still waits, the window title.
async function settled() {
  await idle();
  return page().evaluate(() => ({
    status: document.getElementById('readyStatus').textContent,
    busy: document.body.classList.contains('busy'),
    waiting: window.__app.signedWorkWaiting(),
    title: document.title,
  }));
}

// The host commands called since the last workbook was loaded.
const commands = (name) => page().evaluate((only) => window.__stubHost.calls().slice(window.__callsFrom).filter((call) => !only || call.command === only), name);
const writes = async () => (await commands('write_workbook')).map((call) => call.args.token);
const column = (col, from, to) =>
  page().evaluate(([c, first, last]) => Array.from({ length: last - first + 1 }, (_, at) => window.__vemraFoliumSmoke.evaluateCell('List', first + at, c)), [col, from, to]);

// A later save as XLSX writes and says so; a later large sort sorts.
async function laterSaveAndCommandWork(name) {
  await clearToast();
  await saveAs('xlsx');
  await page().waitForFunction(() => document.getElementById('toast').textContent.startsWith('Saved'), null, { timeout: 60000 });
  assert.equal((await writes()).pop(), 'token-xlsx', name);
  await select(1, 0, ROWS, 2);
  await sortDescending();
  await idle();
  assert.deepEqual(await column(0, 1, 2), [ROWS, ROWS - 1], `${name}: the later sort sorted`);
}

async function clearToast() {
  await page().evaluate(() => {
    const toast = document.getElementById('toast');
    toast.textContent = '';
    toast.className = 'toast hidden';
  });
}

beforeEach(async () => {
  await page().keyboard.press('Escape');
  await clearToast();
});

const SAVE_FAILED = (file) => `Could not save “${file}”. The workbook is still unsaved. The system said: ${FAILURE}`;

const FAILING_COMMANDS = [
  { name: 'a large sort', run: sortDescending, message: `Could not sort. The system said: ${FAILURE}` },
  { name: 'Filter on over a large range', run: filterOn, message: `Could not finish turning the filter on. The system said: ${FAILURE}` },
  { name: 'Export ODS', run: exportOds, message: `Could not export the ODS file. The system said: ${FAILURE}` },
  { name: 'Save As ODS', run: () => saveAs('ods'), message: SAVE_FAILED('Orders.ods'), save: true },
  { name: 'Save As XLSX', run: () => saveAs('xlsx'), message: SAVE_FAILED('Orders.xlsx'), save: true },
];

test('a step that fails ends its command with the command\'s message, the sign goes, and later saves and commands run', async () => {
  for (const { name, run, message, save } of FAILING_COMMANDS) {
    await load(listWorkbook(ROWS));
    await typeInto(0, 4, 'edited');
    await select(1, 0, ROWS, 2);
    await failNextFormulaSteps(FAILURE);
    await run();
    assert.equal(await errorToast(), message, name);
    const after = await settled();
    assert.deepEqual([after.status, after.busy, after.waiting], ['Ready', false, false], name);
    assert.ok(await page().evaluate(() => window.__signShown), `${name}: the sign showed while it ran`);
    if (save) {
      assert.deepEqual(await writes(), [], `${name}: nothing written`);
      assert.equal(after.title, 'Orders * — Vemra Tallomy', `${name}: still unsaved`);
    }
    await page().keyboard.press('Escape');
    await laterSaveAndCommandWork(name);
  }
});

test('Undo and Redo of a large step that fail say so, keep the step, and the next press applies it', async () => {
  await load(listWorkbook(ROWS));
  await select(1, 0, ROWS, 2);
  await sortDescending();
  await idle();
  for (const [key, message, first] of [
    ['Control+z', 'Could not undo. The step stays in the history. The system said: step failed', 1],
    ['Control+y', 'Could not redo. The step stays in the history. The system said: step failed', ROWS],
  ]) {
    const before = await column(0, 1, 1);
    await page().evaluate((text) => {
      const app = window.__app;
      const original = app.applyHistoryCommand;
      app.applyHistoryCommand = () => {
        app.applyHistoryCommand = original;
        throw new Error(text);
      };
    }, FAILURE);
    await clearToast();
    await page().focus('#gridCanvas');
    await page().keyboard.press(key);
    assert.equal(await errorToast(), message);
    const after = await settled();
    assert.deepEqual([after.status, after.busy, after.waiting], ['Ready', false, false], key);
    assert.deepEqual(await column(0, 1, 1), before, `${key} changed nothing`);
    await page().keyboard.press(key);
    await idle();
    assert.deepEqual(await column(0, 1, 1), [first], `${key} again applies the step`);
  }
});

const PRICES = 30000;

test('the calculation a repaint waits for ends on a failed step with its message, and the repaint computes the rest', async () => {
  // Summary totals the prices.
  await load(pricesWorkbook(PRICES, (rows) => [[0, 0, { f: `=SUM(Data!B1:B${rows})` }]]));
  // The rate changed on Lookup, Summary shown and every price computed; Ctrl+Z then leaves them all to compute again.
  await page().evaluate(() => {
    const app = window.__app;
    app.switchSheet('lookup');
    app.mutateRange('Edit cells', { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 }, (sheet) => app.state.workbook.setRaw(sheet, 0, 0, '3'));
    app.switchSheet('summary');
  });
  await idle();
  await page().evaluate(() => window.__app.computeFormulasInSlices());
  await idle();
  await failNextFormulaSteps(FAILURE);
  await page().focus('#gridCanvas');
  await page().keyboard.press('Control+z');
  assert.equal(await errorToast(), `Calculation failed. The system said: ${FAILURE}`);
  const after = await settled();
  assert.deepEqual([after.status, after.busy], ['Ready', false]);
  let total = 0;
  for (let row = 0; row < PRICES; row += 1) total += 2 * (1 + (row % 7));
  assert.equal(await hook('evaluateCell', 'Summary', 0, 0), total);
  assert.equal(await page().evaluate(() => window.__vemraFoliumSmoke.renderedCellText(0, 0)), String(total));
});

test('the count and sum of a large selection end on a failed step with its message', async () => {
  await load(listWorkbook(ROWS));
  await failNextFormulaSteps(FAILURE);
  await select(1, 1, ROWS, 2);
  assert.equal(await errorToast(), `Calculation failed. The system said: ${FAILURE}`);
  const after = await settled();
  assert.deepEqual([after.status, after.busy], ['Ready', false]);
  assert.equal(await page().textContent('#aggregateStatus'), `Count: ${2 * ROWS}   Sum: ${ROWS * (ROWS + 1)}`);
});

// A1 holds a value; A1:Z10000 is merged through the Name Box and the Merge button.
async function mergeTooMany() {
  await load({ title: 'Orders', sheets: [{ id: 'list', name: 'List', cells: [[0, 0, { v: 7 }]] }] });
  await page().fill('#nameBox', 'A1:Z10000');
  await page().press('#nameBox', 'Enter');
  await clickRibbon('home', '#mergeCellsButton');
  await idle();
  assert.equal((await hook('workbook')).sheets[0].merges.length, 1);
  await page().evaluate(() => {
    window.__callsFrom = window.__stubHost.calls().length;
    window.__signShown = false;
  });
}

test('a workbook the ODS writer refuses is refused with its message before any wait, for an export and a save', async () => {
  const refusal = 'ODS export: too many merged cells.';
  for (const [name, run, message] of [
    ['Export ODS', exportOds, `Could not export the ODS file. The system said: ${refusal}`],
    ['Save As ODS', () => saveAs('ods'), `Could not save “Orders.ods”. The workbook is still unsaved. The system said: ${refusal}`],
  ]) {
    await mergeTooMany();
    await run();
    assert.equal(await errorToast(), message, name);
    const after = await settled();
    assert.deepEqual([after.status, after.busy], ['Ready', false], name);
    assert.deepEqual(await writes(), [], name);
    if (name === 'Export ODS') {
      assert.equal(await page().evaluate(() => window.__signShown), false, 'no sign: refused before the wait');
      assert.deepEqual(await commands(), [], 'refused before the save dialog');
    }
    await page().keyboard.press('Escape');
  }
});

const closeAsked = () => page().evaluate(() => window.__stubHost.emit('vemra-dirty-close'));
const closeFinished = async () => (await commands('finish_close')).length;

async function answerClose(answer) {
  await page().waitForSelector('.vemra-confirm-dialog');
  await page().click(`.vemra-confirm-dialog [data-confirm="${answer}"]`);
}

test('a save before closing whose step fails keeps the window and says so; the next close request asks again and saves', async () => {
  await load(listWorkbook(ROWS));
  await saveAs('xlsx');
  await page().waitForFunction(() => document.getElementById('toast').textContent === 'Saved', null, { timeout: 60000 });
  await typeInto(0, 4, 'edited');
  await failNextFormulaSteps(FAILURE);
  await closeAsked();
  await answerClose('save');
  assert.equal(await errorToast(), SAVE_FAILED('Orders.xlsx'));
  const after = await settled();
  assert.deepEqual([after.status, after.busy, after.title, await closeFinished()], ['Ready', false, 'Orders.xlsx * — Vemra Tallomy', 0]);
  await closeAsked();
  await answerClose('save');
  await page().waitForFunction(() => window.__stubHost.calls().slice(window.__callsFrom).some((call) => call.command === 'finish_close'), null, { timeout: 60000 });
  assert.deepEqual(await writes(), ['token-xlsx', 'token-xlsx']);
});

// The package save itself is signed by the host; the real window's test writes one.
test('with a workbook the ODS writer refuses, the close question\'s Save of an ODS file goes to a package, and a second close request asks again', async () => {
  await load({ title: 'Orders', sheets: [{ id: 'list', name: 'List', cells: [[0, 0, { v: 7 }]] }] });
  await saveAs('ods');
  await page().waitForFunction(() => document.getElementById('toast').textContent.startsWith('Saved'), null, { timeout: 60000 });
  await page().fill('#nameBox', 'A1:Z10000');
  await page().press('#nameBox', 'Enter');
  await clickRibbon('home', '#mergeCellsButton');
  await idle();
  await closeAsked();
  await answerClose('save');
  await page().waitForSelector('.vemra-owner-dialog', { timeout: 60000 });
  assert.deepEqual((await commands('pick_save')).map((call) => call.args.kind), ['ods', 'vtaly']);
  await page().click('.vemra-owner-footer button[type="button"]');
  const after = await settled();
  assert.deepEqual([after.status, after.busy, after.title], ['Ready', false, 'Orders.ods * — Vemra Tallomy']);
  await closeAsked();
  await answerClose('discard');
  await page().waitForFunction(() => window.__stubHost.calls().slice(window.__callsFrom).some((call) => call.command === 'finish_close'), null, { timeout: 60000 });
  assert.deepEqual(await writes(), ['token-ods']);
});

test('in Croatian the failure says so in Croatian; the toast light and dark, at 100 and 200 %', async () => {
  await load(listWorkbook(ROWS));
  const language = (code) => page().evaluate((value) => document.querySelector(`#languageMenu [data-language="${value}"]`).click(), code);
  await setLook(page(), 'dark', 'hr', 200);
  try {
    await typeInto(0, 4, 'uređeno');
    await failNextFormulaSteps(FAILURE);
    await saveAs('ods');
    assert.equal(await errorToast(), `Datoteku „Orders.ods” nije moguće spremiti. Radna knjiga i dalje nije spremljena. Poruka sustava: ${FAILURE}`);
    await settled();
    await snapshot(page(), 'long-work-failure-hr-dark-200');
    await page().keyboard.press('Escape');
    await clearToast();
    await select(1, 0, ROWS, 2);
    await failNextFormulaSteps(FAILURE);
    await sortDescending();
    assert.equal(await errorToast(), `Sortiranje nije uspjelo. Poruka sustava: ${FAILURE}`);
  } finally {
    await page().evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
    await language('en');
    await setZoom(page(), 100);
  }
  await clearToast();
  await failNextFormulaSteps(FAILURE);
  await sortDescending();
  assert.equal(await errorToast(), `Could not sort. The system said: ${FAILURE}`);
  await settled();
  await snapshot(page(), 'long-work-failure-en-light-100');
});
