'use strict';
// Formula assistance and auditing by real input: autocomplete picked with the
// keyboard, references clicked and dragged into a formula, a coloured outline
// moved, precedents traced across sheets, Evaluate Formula stepped through;
// snapshots of the list with its hint, the colours, the arrows and the dialog.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

const withEditor = (options, body) => editor.withEditor(options, ({ page }) => body(page));

// The page point of a cell's centre, or of one of its corners.
async function cellPoint(page, row, col, where = 'centre') {
  const rect = await hook(page, 'cellRect', row, col);
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  const x = where.endsWith('e') && where !== 'centre' ? rect.x + rect.width : where.endsWith('w') ? rect.x : rect.x + rect.width / 2;
  const y = where.startsWith('s') ? rect.y + rect.height : where.startsWith('n') ? rect.y : rect.y + rect.height / 2;
  return { x: box.left + x, y: box.top + y };
}

async function clickCell(page, row, col) {
  const point = await cellPoint(page, row, col);
  await page.mouse.click(point.x, point.y);
  await settle(page);
}

async function drag(page, from, to) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, { steps: 3 });
  await page.mouse.move(to.x, to.y, { steps: 3 });
  await page.mouse.up();
  await settle(page);
}

const editorText = (page) => page.$eval('#cellEditor', (field) => field.value);

test('typing =su lists SUM and friends; arrows and Tab insert SUM( with its argument hint', async () => {
  await withEditor({}, async (page) => {
    await clickCell(page, 0, 0);
    await page.keyboard.type('=su');
    await settle(page);
    const listed = await hook(page, 'formulaAutocomplete');
    assert.deepEqual(listed.items.slice(0, 3), ['SUBSTITUTE(…)', 'SUBTOTAL(…)', 'SUM(number1, [number2], …)']);
    assert.equal(await page.getAttribute('#cellEditor', 'aria-expanded'), 'true');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.getAttribute('#cellEditor', 'aria-activedescendant'), 'formulaSuggestion-2');
    await page.keyboard.press('Tab');
    await settle(page);
    assert.equal(await editorText(page), '=SUM(');
    assert.equal(await page.$eval('#cellEditor', (field) => field.selectionStart), 5);
    assert.equal(await page.isHidden('#formulaAutocomplete'), true);
    assert.equal(await page.textContent('#formulaFunctionHint .formula-hint-signature'), 'SUM(number1, [number2], …) · Argument 1');
    await page.keyboard.type('1;');
    await settle(page);
    assert.match(await page.textContent('#formulaFunctionHint .formula-hint-signature'), /Argument 2$/);
    await page.keyboard.type('"su');
    await settle(page);
    assert.equal(await page.isHidden('#formulaAutocomplete'), true, 'no list inside a string');
    assert.equal(await page.isHidden('#formulaFunctionHint'), true, 'no hint inside a string');
    await page.keyboard.press('Escape');
    assert.equal(await hook(page, 'finishEdit', false), false);
  });
});

test('clicking and dragging cells writes references into the formula being edited', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [[1], [2], [3], [4], [5]], 0, 2);
    await clickCell(page, 6, 0);
    await page.keyboard.type('=SUM(');
    await drag(page, await cellPoint(page, 2, 2), await cellPoint(page, 4, 2));
    assert.equal(await editorText(page), '=SUM(C3:C5');
    const state = await hook(page, 'formulaReferenceState');
    assert.equal(state.dragging, '');
    assert.deepEqual(state.references.map((reference) => [reference.text, reference.color]), [['C3:C5', '#2676dc']]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'cellEditor', 'the focus stays in the editor');
    assert.equal(await page.isVisible('.zep-cell-reference-mirror'), true);
    await page.keyboard.type(')');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal((await hook(page, 'cellObject', 6, 0)).f, '=SUM(C3:C5)');
    assert.equal(await hook(page, 'displayedValue', 6, 0), '12');
    // After a finished reference a click on the grid ends the edit instead.
    await clickCell(page, 7, 0);
    await page.keyboard.type('=A1');
    await clickCell(page, 3, 3);
    assert.equal(await hook(page, 'finishEdit', true), false, 'the click ended the edit');
    assert.equal((await hook(page, 'cellObject', 7, 0)).f, '=A1');
  });
});

const barText = (page) => page.$eval('#formulaInput', (field) => field.value);
const activeSheet = async (page) => (await hook(page, 'sheetTabsState')).activeSheetId;
const clickTab = (page, id) => page.click(`.sheet-tab[data-sheet-id="${id}"]`);

// Sheet1 holds 1, 2, 3 in A1:A3 and the points 55 in A5; the formula is
// written in Sheet2, the sheet shown.
async function twoSheets(page, otherName = 'Sheet1') {
  const cells = [[0, 0, { v: 1 }], [1, 0, { v: 2 }], [2, 0, { v: 3 }], [4, 0, { v: 55 }]];
  await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: otherName, cells }, { id: 's2', name: 'Sheet2', cells: [[2, 1, { v: 7 }]] }], activeSheetId: 's2' });
  await clickTab(page, 's2');
  await settle(page);
}

test('a tab clicked while a formula is typed lets the student point on that sheet; Enter enters it in its own cell', async () => {
  await withEditor({}, async (page) => {
    await twoSheets(page);
    await clickCell(page, 1, 1);
    await page.keyboard.type('=SUM(');
    await clickTab(page, 's1');
    await settle(page);
    assert.equal(await activeSheet(page), 's1');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'formulaInput', 'the formula stays open in the formula bar');
    assert.match(await page.textContent('#toast'), /Enter finishes it in Sheet2!B2/);
    await drag(page, await cellPoint(page, 0, 0), await cellPoint(page, 2, 0));
    assert.equal(await barText(page), '=SUM(Sheet1!A1:A3');
    assert.deepEqual((await hook(page, 'formulaReferenceState')).references.map((reference) => [reference.text, reference.range]), [
      ['Sheet1!A1:A3', { minRow: 0, maxRow: 2, minCol: 0, maxCol: 0 }],
    ]);
    await page.keyboard.type(')');
    await page.keyboard.press('Enter');
    await settle(page);
    // Back on Sheet2, one row down, where the next keys go.
    await page.keyboard.type('9');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await activeSheet(page), 's2');
    assert.equal((await hook(page, 'cellObject', 1, 1)).f, '=SUM(Sheet1!A1:A3)');
    assert.equal(await hook(page, 'displayedValue', 1, 1), '6');
    assert.equal((await hook(page, 'cellObject', 2, 1)).v, 9);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Edit cell', 'Edit cell']);
    await clickTab(page, 's1');
    await settle(page);
    assert.deepEqual([(await hook(page, 'cellObject', 2, 0)).v, (await hook(page, 'cellObject', 4, 0)).v], [3, 55], 'Sheet1 kept its cells');
  });
});

test('pointed on another sheet, a press that cannot point keeps the formula open; Escape drops it on its own sheet', async () => {
  await withEditor({}, async (page) => {
    await twoSheets(page, 'Q1 data');
    await clickCell(page, 2, 1);
    await page.keyboard.type('=A1+');
    await clickTab(page, 's1');
    await settle(page);
    await clickCell(page, 4, 0);
    assert.equal(await barText(page), "=A1+'Q1 data'!A5", 'a sheet name with a space is quoted');
    await clickCell(page, 1, 0);
    assert.equal(await barText(page), "=A1+'Q1 data'!A5", 'after a reference the press does not point');
    assert.match(await page.textContent('#toast'), /The formula in Sheet2!B3 is still open/);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'formulaInput');
    assert.deepEqual((await hook(page, 'selectionState')).active, { row: 0, col: 0 }, 'Q1 data keeps its selection');
    await page.keyboard.type('x');
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await activeSheet(page), 's2');
    assert.equal((await hook(page, 'cellObject', 2, 1)).v, 7, 'the cell keeps its value');
    assert.deepEqual(await hook(page, 'undoLabels'), []);
  });
});

for (const [theme, language, scale] of [['light', 'en', 100], ['dark', 'hr', 200]]) {
  test(`snapshot of a formula pointed on another sheet, ${theme}, ${language}, ${scale}%`, async () => {
    const look = { stub: { preferences: { ui: { language, appearance: theme, scale } } }, colorScheme: theme };
    await withEditor(look, async (page) => {
      await twoSheets(page);
      await clickCell(page, 1, 1);
      await page.keyboard.type('=SUM(');
      await clickTab(page, 's1');
      await settle(page);
      await drag(page, await cellPoint(page, 0, 0), await cellPoint(page, 2, 0));
      assert.equal(await barText(page), '=SUM(Sheet1!A1:A3');
      assert.match(await page.textContent('#toast'), language === 'hr' ? /Enter je završava u Sheet2!B2/ : /Enter finishes it in Sheet2!B2/);
      await snapshot(page, `formula-pointed-on-other-sheet-${theme}-${language}-${scale}`);
      await page.keyboard.press('Escape');
    });
  });
}

test('dragging a coloured outline moves the reference; its corner resizes it', async () => {
  await withEditor({}, async (page) => {
    await clickCell(page, 8, 4);
    await page.keyboard.type('=B2+1');
    await settle(page);
    const edge = await cellPoint(page, 1, 1, 'n');
    await drag(page, { x: edge.x, y: edge.y + 1 }, await cellPoint(page, 3, 2, 'n').then((point) => ({ x: point.x, y: point.y + 1 })));
    assert.equal(await editorText(page), '=C4+1');
    const corner = await cellPoint(page, 3, 2, 'se');
    await drag(page, corner, await cellPoint(page, 5, 4));
    assert.equal(await editorText(page), '=C4:E6+1');
    await page.keyboard.press('Enter');
    assert.equal((await hook(page, 'cellObject', 8, 4)).f, '=C4:E6+1');
  });
});

test('Trace Precedents across two sheets, and Evaluate Formula stepped to its end', async () => {
  await withEditor({}, async (page) => {
    await page.click('#addSheetButton');
    await settle(page);
    const second = await hook(page, 'activeSheetName');
    await hook(page, 'setRangeValues', [[10]], 0, 0);
    await page.click('.sheet-tab >> nth=0');
    await settle(page);
    await hook(page, 'setRangeValues', [[1], [2], [3], [`=SUM(A1:A3)+B1+${second}!A1`, '=1+2*3']], 0, 0);
    await hook(page, 'setRangeValues', [[4]], 0, 1);
    await hook(page, 'setSelection', 3, 0, 3, 0);
    await page.click('.ribbon-tab[data-tab="formulas"]');
    await page.click('#formulaTraceMenuButton');
    await page.click('#tracePrecedentsButton');
    await settle(page);
    assert.equal(await page.textContent('#toast'), '3 precedents');
    const audit = await hook(page, 'formulaAudit');
    assert.equal(audit.overlay.targets.length, 3);
    assert.equal(audit.overlay.targets.filter((target) => target.range).length, 1);
    await hook(page, 'setSelection', 3, 1, 3, 1);
    await page.click('#evaluateFormulaButton');
    await page.waitForSelector('#evaluateFormulaModal:not(.hidden)');
    const step = () => page.textContent('.evaluate-step-text');
    assert.equal(await step(), '=1+2*3');
    assert.equal(await page.textContent('.evaluate-step-counter'), '1 / 4');
    for (const expected of ['2 * 3  →  6', '1 + 6  →  7', 'Result  →  7']) {
      await page.click('#evaluateFormulaNext');
      assert.equal(await step(), expected);
    }
    assert.equal(await page.isDisabled('#evaluateFormulaNext'), true);
    await page.click('#evaluateFormulaRestart');
    assert.equal(await step(), '=1+2*3');
    await page.click('#evaluateFormulaDone');
    assert.equal(await page.isHidden('#evaluateFormulaModal'), true);
    await hook(page, 'setSelection', 3, 0, 3, 0);
    await page.click('#evaluateFormulaButton');
    await page.waitForSelector('#evaluateFormulaModal:not(.hidden)');
    const first = await hook(page, 'activeSheetName');
    assert.equal(await page.textContent('.evaluate-field >> nth=0 >> .evaluate-value'), `${first}!A4`);
    assert.deepEqual(await page.$$eval('.evaluate-precedent-cell', (cells) => cells.map((cell) => cell.textContent)), [`${first}!B1`, `${second}!A1`, `${first}!A1:A3`]);
    await page.click('#evaluateFormulaDone');
  });
});

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'hr', 200], ['dark', 'en', 100], ['light', 'hr', 200]]) {
  test(`snapshots of formula assistance and auditing, ${theme}, ${language}, ${zoom}%`, async () => {
    const stub = { preferences: { ui: { language, appearance: theme, defaultSheetZoom: zoom } } };
    await withEditor({ stub, colorScheme: theme }, async (page) => {
      const name = (what) => `formula-${what}-${theme}-${language}-${zoom}`;
      await hook(page, 'setRangeValues', [[12, 4], [7, 9], [5, '=A1/0'], ['=SUM(A1:A3)+B1*A1', '=IF(A1>0;B2;0)']], 0, 0);
      await page.click('.ribbon-tab[data-tab="formulas"]');
      await clickCell(page, 5, 1);
      await page.keyboard.type('=su');
      await settle(page);
      await snapshot(page, name('autocomplete'));
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      await clickCell(page, 5, 1);
      await page.keyboard.type('=SUM(A1:A3;B2)*A1');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('ArrowLeft');
      await settle(page);
      await snapshot(page, name('references'));
      await page.keyboard.press('Escape');
      await hook(page, 'setSelection', 3, 0, 3, 0);
      await page.click('#formulaTraceMenuButton');
      await page.click('#tracePrecedentsButton');
      await settle(page);
      await snapshot(page, name('precedents'));
      await hook(page, 'setSelection', 0, 0, 0, 0);
      await page.click('#formulaTraceMenuButton');
      await page.click('#traceDependentsButton');
      await settle(page);
      await snapshot(page, name('dependents'));
      await hook(page, 'setSelection', 2, 1, 2, 1);
      await settle(page);
      await page.click('#formulaErrorHelpButton');
      await snapshot(page, name('error-help'));
      await hook(page, 'setSelection', 3, 0, 3, 0);
      await page.click('#evaluateFormulaButton');
      await page.click('#evaluateFormulaNext');
      await snapshot(page, name('evaluate'));
      await page.click('#evaluateFormulaDone');
      await hook(page, 'setSelection', 0, 0, 3, 1);
      await page.click('#watchWindowButton');
      await page.click('#watchAddButton');
      await settle(page);
      await snapshot(page, name('watch-window'));
      await page.click('.ribbon-button[data-function-category="math"]');
      await snapshot(page, name('category-menu'));
    });
  });
}
