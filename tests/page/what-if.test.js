'use strict';
// The what-if tools by real input: Goal Seek from the ribbon and undone, a
// Solver run stopped and kept, a Data Table, the Scenario Manager; snapshots
// of each dialog and of both Solver reports.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

const withEditor = (options, body) => editor.withEditor(options, ({ page }) => body(page));
const cellValue = async (page, row, col) => {
  const cell = await hook(page, 'cellObject', row, col);
  return cell ? cell.v : undefined;
};

async function replaceText(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
}

async function openData(page) {
  await page.click('.ribbon-tab[data-tab="data"]');
}

test('Goal Seek from the ribbon writes the input as one step that undo takes back', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [[1], [''], ['=B1*2']], 0, 1);
    await hook(page, 'setSelection', 2, 1, 2, 1);
    await openData(page);
    await page.click('#goalSeekButton');
    assert.equal(await page.inputValue('#goalSeekSetCell'), 'B3');
    assert.equal(await page.inputValue('#goalSeekChanging'), 'A3');
    await page.keyboard.type('10');
    await replaceText(page, '#goalSeekChanging', 'b1');
    await page.click('#goalSeekSolve');
    await settle(page);
    assert.equal(await page.textContent('#goalSeekStatus'), 'B1 = 5.000000000 · B3 = 10.00000000');
    assert.match(await page.getAttribute('#goalSeekStatus', 'class'), /analysis-status success/);
    assert.equal(await cellValue(page, 0, 1), 5);
    assert.equal(await page.isVisible('#goalSeekModal'), true);
    await page.click('#goalSeekCancel');
    await page.keyboard.press('Control+Z');
    await settle(page);
    assert.equal(await cellValue(page, 0, 1), 1);
  });
});

test('Goal Seek and the Solver offer the cell to the left as the input, or A1 from column A', async () => {
  await withEditor({}, async (page) => {
    await openData(page);
    for (const [row, col, input] of [[4, 2, 'B5'], [4, 0, 'A1']]) {
      await hook(page, 'setSelection', row, col, row, col);
      await page.click('#goalSeekButton');
      assert.equal(await page.inputValue('#goalSeekChanging'), input);
      await page.click('#goalSeekCancel');
      await page.click('#solverButton');
      await page.waitForSelector('#solverModal:not(.hidden)');
      assert.equal(await page.inputValue('#solverVariables'), input);
      await page.keyboard.press('Escape');
      await page.waitForSelector('#solverModal.hidden', { state: 'attached' });
    }
  });
});

const SOLVER_PROGRESS = /^Solving… · [1-9]\d* iterations · R1 = \S+$/;
const TABLE_PROGRESS = /^Calculating… [1-9]\d* \/ 1000$/;

// Waits until the status line of `id` shows a progress line.
const progressShown = (page, id, pattern) =>
  page.waitForFunction(([shown, source]) => new RegExp(source).test(document.getElementById(shown).textContent), [id, pattern.source]);

// Sixteen variables feeding 400 formulas: long enough a run to stop halfway.
// Opens the Solver on it and starts it; the run goes on in slices.
async function startHeavySolver(page) {
  const variables = [Array.from({ length: 16 }, () => 0)];
  const formulas = Array.from({ length: 400 }, (_, index) => [`=SUMPRODUCT(($A$1:$P$1-${(index % 7) + 1})^2)`]);
  await hook(page, 'setRangeValues', variables, 0, 0);
  await hook(page, 'setRangeValues', formulas, 2, 0);
  await hook(page, 'setRangeValues', [['=SUM(A3:A402)']], 0, 17);
  await hook(page, 'setSelection', 0, 17, 0, 17);
  await openData(page);
  await page.click('#solverButton');
  await replaceText(page, '#solverVariables', 'A1:P1');
  await page.check('input[name="solverMode"][value="min"]');
  await page.click('#solverSolve');
}

test('a Solver run stopped with Stop changes nothing until its best point is kept, as one undo step', async () => {
  await withEditor({}, async (page) => {
    await startHeavySolver(page);
    await progressShown(page, 'solverStatus', SOLVER_PROGRESS);
    await page.click('#solverStop');
    await page.waitForSelector('#solverKeep:not([hidden])');
    assert.match(await page.textContent('#solverStatus'), /^Stopped\. Best point found · R1 = /);
    assert.deepEqual(await Promise.all([0, 5, 15].map((col) => cellValue(page, 0, col))), [0, 0, 0]);
    assert.equal(await page.isEnabled('#solverSolve'), true);
    await page.click('#solverKeep');
    await settle(page);
    assert.match(await page.getAttribute('#solverStatus', 'class'), /success/);
    assert.notEqual(await cellValue(page, 0, 0), 0);
    await page.click('#solverCancel');
    await page.keyboard.press('Control+Z');
    await settle(page);
    assert.equal(await cellValue(page, 0, 0), 0);
  });
});

test('a long Solver run shows its progress line while the page answers; closing the dialog stops it', async () => {
  await withEditor({}, async (page) => {
    await startHeavySolver(page);
    await progressShown(page, 'solverStatus', SOLVER_PROGRESS);
    assert.equal(await page.isVisible('#solverStop'), true);
    assert.equal(await page.isDisabled('#solverSolve'), true);
    const first = await page.textContent('#solverStatus');
    await page.waitForFunction((shown) => document.getElementById('solverStatus').textContent !== shown, first);
    await page.click('#solverClose');
    assert.equal(await page.isVisible('#solverModal'), false);
    const afterClose = await page.textContent('#solverStatus');
    await settle(page);
    await page.waitForTimeout(100);
    assert.equal(await page.textContent('#solverStatus'), afterClose);
    assert.deepEqual(await Promise.all([0, 5, 15].map((col) => cellValue(page, 0, col))), [0, 0, 0]);
    await page.click('#solverButton');
    assert.equal(await page.isVisible('#solverStop'), false);
    assert.equal(await page.isEnabled('#solverSolve'), true);
  });
});

// A Data Table of 1,000 results over 1,000 formulas: several slices long.
async function startHeavyDataTable(page) {
  const headerRow = [['=SUM(AC1:AC1000)', ...Array.from({ length: 25 }, (_, index) => index + 1)]];
  const headerColumn = Array.from({ length: 40 }, (_, index) => [index / 10]);
  const feeding = Array.from({ length: 1000 }, (_, index) => [`=$AE$1*${index + 1}+$AE$2`]);
  await hook(page, 'setRangeValues', headerRow, 0, 0);
  await hook(page, 'setRangeValues', headerColumn, 1, 0);
  await hook(page, 'setRangeValues', feeding, 0, 28);
  await hook(page, 'setRangeValues', [[1], [1]], 0, 30);
  await hook(page, 'setSelection', 0, 0, 40, 25);
  await openData(page);
  await page.click('#whatIfDataTableButton');
  await page.fill('#whatIfRowInput', 'AE1');
  await page.fill('#whatIfColumnInput', 'AE2');
  await page.click('#whatIfDataTableApply');
}

test('Data Table shows its progress, and Stop ends the run with nothing written', async () => {
  await withEditor({}, async (page) => {
    await startHeavyDataTable(page);
    await progressShown(page, 'whatIfDataTableStatus', TABLE_PROGRESS);
    assert.equal(await page.isDisabled('#whatIfDataTableApply'), true);
    await page.click('#whatIfDataTableStop');
    await page.waitForSelector('#whatIfDataTableStop', { state: 'hidden' });
    assert.equal(await page.textContent('#whatIfDataTableStatus'), 'Stopped. Nothing was written.');
    assert.equal(await page.isEnabled('#whatIfDataTableApply'), true);
    assert.deepEqual([await cellValue(page, 1, 1), await cellValue(page, 40, 25)], [undefined, undefined]);
    await page.click('#whatIfDataTableApply');
    await page.waitForSelector('#whatIfDataTableDialog', { state: 'hidden' });
    // The corner sums AE1 * k + AE2 over k = 1..1000; AE1 takes the column's header, AE2 the row's.
    const expected = (row, col) => col * 500500 + 1000 * ((row - 1) / 10);
    for (const [row, col] of [[1, 1], [40, 25], [17, 9]]) assert.ok(Math.abs((await cellValue(page, row, col)) - expected(row, col)) < 1e-6, `${row}, ${col}`);
  });
});

test('a Data Table run whose sheet is edited meanwhile writes nothing and says so', async () => {
  await withEditor({}, async (page) => {
    await startHeavyDataTable(page);
    await progressShown(page, 'whatIfDataTableStatus', TABLE_PROGRESS);
    await hook(page, 'setRangeValues', [['typed meanwhile']], 60, 60);
    await page.waitForSelector('#whatIfDataTableStop', { state: 'hidden' });
    assert.equal(await page.textContent('#whatIfDataTableStatus'), 'The sheet changed during the run, so the results were discarded.');
    assert.deepEqual([await cellValue(page, 1, 1), await cellValue(page, 40, 25)], [undefined, undefined]);
  });
});

test('Solver: choosing int switches to Simplex LP and disables its right side; Nonlinear then refuses', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [[1, 2, '=A1+B1']], 0, 0);
    await hook(page, 'setSelection', 0, 2, 0, 2);
    await openData(page);
    await page.click('#solverButton');
    await replaceText(page, '#solverVariables', 'A1:B1');
    await page.fill('.solver-left', 'A1');
    await page.fill('.solver-right', '7');
    await page.selectOption('.solver-operator', 'int');
    assert.equal(await page.inputValue('#solverMethod'), 'simplex');
    assert.equal(await page.isDisabled('.solver-right'), true);
    await page.selectOption('.solver-operator', '<=');
    assert.equal(await page.inputValue('.solver-right'), '7');
    await page.selectOption('.solver-operator', 'int');
    await page.selectOption('#solverMethod', 'nonlinear');
    await page.click('#solverSolve');
    assert.equal(await page.textContent('#solverStatus'), 'Integer and binary variables require Simplex LP.');
  });
});

// max 3x + 2y with x + y <= 4 and x <= 3, on the given sheet row, the Solver dialog filled in.
async function linearModel(page, row = 0) {
  const at = (letter) => `${letter}${row + 1}`;
  await hook(page, 'setRangeValues', [[0, 0, `=3*${at('A')}+2*${at('B')}`, `=${at('A')}+${at('B')}`]], row, 0);
  await hook(page, 'setSelection', row, 2, row, 2);
  await openData(page);
  await page.click('#solverButton');
  await replaceText(page, '#solverVariables', `${at('A')}:${at('B')}`);
  await page.fill('.solver-left', at('D'));
  await page.fill('.solver-right', '4');
  await page.click('#solverAddConstraint');
  await page.fill('.solver-constraint:nth-child(2) .solver-left', at('A'));
  await page.fill('.solver-constraint:nth-child(2) .solver-right', '3');
  await page.selectOption('#solverMethod', 'simplex');
  await page.click('#solverOptions summary');
  await page.check('#solverAnswerReport');
  await page.check('#solverSensitivityReport');
}

test('Solver with Simplex LP and both reports solves, adds the report sheets and stays on the source sheet', async () => {
  await withEditor({}, async (page) => {
    await linearModel(page);
    await page.click('#solverSolve');
    await settle(page);
    assert.match(await page.textContent('#solverStatus'), /^Solution · C1 = 11\.00000000 · Simplex LP · \d+ iterations · 2 report\(s\)$/);
    assert.deepEqual([await cellValue(page, 0, 0), await cellValue(page, 0, 1)], [3, 1]);
    const workbook = await hook(page, 'workbook');
    assert.deepEqual(workbook.sheets.map((sheet) => sheet.name), ['Sheet1', 'Answer Report', 'Sensitivity Report']);
    assert.equal(await hook(page, 'activeSheetName'), 'Sheet1');
  });
});

test('Data Table and Scenario Manager by their dialogs', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [['=B10*B11', 2, 3], [10], [20], [30]], 0, 0);
    await hook(page, 'setRangeValues', [[1], [1]], 9, 1);
    await hook(page, 'setSelection', 0, 0, 3, 2);
    await openData(page);
    await page.click('#whatIfDataTableButton');
    await page.fill('#whatIfRowInput', 'B10');
    await page.fill('#whatIfColumnInput', 'B11');
    await page.click('#whatIfDataTableApply');
    await settle(page);
    assert.equal(await page.isVisible('#whatIfDataTableDialog'), false);
    assert.deepEqual([await cellValue(page, 1, 1), await cellValue(page, 3, 2)], [20, 90]);
    await page.click('#scenarioManagerButton');
    await page.fill('#scenarioNameField', 'High');
    await page.fill('.scenario-address', 'B10');
    await page.fill('.scenario-value', '5');
    await page.click('#scenarioSaveButton');
    assert.equal(await page.textContent('#scenarioStatus'), 'Scenario saved.');
    await page.fill('#scenarioCompareField', 'A1');
    await page.click('#scenarioCompareButton');
    assert.deepEqual(await page.$$eval('.scenario-table tr', (rows) => rows.map((row) => row.textContent)), ['Scenario nameA1', 'Current values1', 'High5']);
    await page.click('#scenarioApplyButton');
    assert.equal(await cellValue(page, 9, 1), 5);
  });
});

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'hr', 200], ['dark', 'en', 100], ['light', 'hr', 100]]) {
  test(`snapshots of the what-if dialogs and reports, ${theme}, ${language}, ${zoom}%`, async () => {
    const stub = { preferences: { ui: { language, appearance: theme, defaultSheetZoom: zoom } } };
    await withEditor({ stub, colorScheme: theme }, async (page) => {
      const name = (what) => `what-if-${what}-${theme}-${language}-${zoom}`;
      await hook(page, 'setRangeValues', [[1], [''], ['=B1*2']], 0, 1);
      await hook(page, 'setSelection', 2, 1, 2, 1);
      await openData(page);
      await page.click('#goalSeekButton');
      await page.keyboard.type('abc');
      await page.click('#goalSeekSolve');
      await snapshot(page, name('goal-seek'));
      await page.click('#goalSeekCancel');
      await hook(page, 'setSelection', 0, 0, 3, 2);
      await page.click('#whatIfDataTableButton');
      await page.fill('#whatIfRowInput', 'B1');
      await page.click('#whatIfDataTableApply');
      await snapshot(page, name('data-table'));
      await page.click('#whatIfDataTableCancel');
      await page.click('#scenarioManagerButton');
      await page.fill('#scenarioNameField', 'Base');
      await page.fill('.scenario-address', 'B1');
      await page.fill('.scenario-value', '4');
      await page.click('#scenarioSaveButton');
      await page.fill('#scenarioCompareField', 'B3');
      await page.click('#scenarioCompareButton');
      await snapshot(page, name('scenarios'));
      await page.click('#scenarioClose');
      await linearModel(page, 5);
      await snapshot(page, name('solver'));
      await page.click('#solverSolve');
      await snapshot(page, name('solver-solved'));
      await page.click('#solverCancel');
      for (const [index, what] of [[1, 'answer-report'], [2, 'sensitivity-report']]) {
        await page.click(`.sheet-tab:nth-child(${index + 1})`);
        await settle(page);
        await snapshot(page, name(what));
      }
    });
  });
}

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'hr', 200], ['dark', 'en', 100], ['light', 'hr', 100]]) {
  test(`snapshots of the Data Table and Solver progress lines, ${theme}, ${language}, ${zoom}%`, async () => {
    const stub = { preferences: { ui: { language, appearance: theme, defaultSheetZoom: zoom } } };
    await withEditor({ stub, colorScheme: theme }, async (page) => {
      const name = (what) => `what-if-${what}-${theme}-${language}-${zoom}`;
      await startHeavyDataTable(page);
      await progressShown(page, 'whatIfDataTableStatus', /[1-9]\d* \/ 1000$/);
      await snapshot(page, name('data-table-running'));
      await page.click('#whatIfDataTableStop');
      await page.waitForSelector('#whatIfDataTableStop', { state: 'hidden' });
      await snapshot(page, name('data-table-stopped'));
      await page.click('#whatIfDataTableCancel');
      await startHeavySolver(page);
      await progressShown(page, 'solverStatus', /[1-9]\d* iterations · R1 = /);
      await snapshot(page, name('solver-running'));
      await page.click('#solverStop');
      await page.waitForSelector('#solverKeep:not([hidden])');
      await snapshot(page, name('solver-stopped'));
    });
  });
}
