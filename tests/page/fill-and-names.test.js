'use strict';
// AutoFill by dragging the fill handle, defined names through their dialogs and
// the Name Box, and the Custom Lists dialog, by real input; snapshots of the
// Name Manager and the Custom Lists dialog to look at.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook, ribbonCommand, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

const withEditor = (options, body) => editor.withEditor(options, ({ page }) => body(page));

// The page point of a cell's bottom-right corner (where the fill handle sits), or of its centre.
async function cellPoint(page, row, col, where = 'corner') {
  const rect = await hook(page, 'cellRect', row, col);
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  return where === 'corner'
    ? { x: box.left + rect.x + rect.width - 1, y: box.top + rect.y + rect.height - 1 }
    : { x: box.left + rect.x + rect.width / 2, y: box.top + rect.y + rect.height / 2 };
}

async function dragFillHandle(page, from, to) {
  const start = await cellPoint(page, from.row, from.col);
  const end = await cellPoint(page, to.row, to.col, 'centre');
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move((start.x + end.x) / 2, (start.y + end.y) / 2, { steps: 3 });
  await page.mouse.move(end.x, end.y, { steps: 3 });
  await page.mouse.up();
  await settle(page);
}

const values = async (page, cells) => Promise.all(cells.map(async ([row, col]) => ((await hook(page, 'cellObject', row, col)) || {}).v));

test('dragging the fill handle continues a date series by months and a number series', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [['31.1.2024', 5], ['29.2.2024', 10]], 0, 0);
    await hook(page, 'setSelection', 0, 0, 1, 0);
    await settle(page);
    await dragFillHandle(page, { row: 1, col: 0 }, { row: 4, col: 0 });
    // 31 March, 30 April and 31 May 2024 as date serials.
    assert.deepEqual(await values(page, [[2, 0], [3, 0], [4, 0]]), [45382, 45412, 45443]);
    assert.equal((await hook(page, 'cellObject', 4, 0)).s.numFormat, 'shortDate');
    await hook(page, 'setSelection', 0, 1, 1, 1);
    await settle(page);
    await dragFillHandle(page, { row: 1, col: 1 }, { row: 5, col: 1 });
    assert.deepEqual(await values(page, [[2, 1], [3, 1], [4, 1], [5, 1]]), [15, 20, 25, 30]);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Fill series', 'Fill series']);
    assert.equal(await hook(page, 'fillRange', 0, 1, 0, 1, 0, 1, 0, 3), true);
    assert.deepEqual(await values(page, [[0, 2], [0, 3]]), [5, 5]);
  });
});

async function typeInto(page, selector, text) {
  await page.fill(selector, '');
  await page.type(selector, text);
}

async function defineName(page, name, refersTo, description = '') {
  await page.click('#defineNameButton');
  await page.waitForSelector('#defineNameModal:not(.hidden)');
  await typeInto(page, '#definedNameText', name);
  if (refersTo !== null) await typeInto(page, '#definedNameRefersTo', refersTo);
  if (description) await typeInto(page, '#definedNameDescription', description);
  await page.click('#defineNameApply');
}

test('a defined name is used in a formula, edited in the Name Manager, and reached from the Name Box', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [['Rate', 0.2, 0.3]], 0, 0);
    await hook(page, 'setSelection', 0, 1, 0, 1);
    await page.click('.ribbon-tab[data-tab="formulas"]');
    await defineName(page, 'Rate', null);
    assert.equal(await page.isHidden('#defineNameModal'), true);
    await page.mouse.click(...Object.values(await cellPoint(page, 2, 0, 'centre')));
    await page.keyboard.type('=rate*100');
    await page.keyboard.press('Enter');
    assert.equal(await hook(page, 'evaluateCell', '', 2, 0), 20);

    await page.click('#nameManagerButton');
    await page.waitForSelector('#nameManagerModal:not(.hidden)');
    assert.deepEqual(await page.$$eval('#nameManagerList .name-manager-row:not(.name-manager-header) > span:not(.name-manager-actions)', (cells) => cells.map((cell) => cell.textContent)), ['Rate', 'Workbook', 'Sheet1!B1', '—']);
    await page.click('#nameManagerList .name-manager-row:not(.name-manager-header) button:nth-child(2)');
    await typeInto(page, '#definedNameText', 'Tax');
    await page.click('#defineNameApply');
    assert.match(await page.textContent('#definedNameError'), /still in use/);
    await typeInto(page, '#definedNameText', 'RATE');
    await typeInto(page, '#definedNameRefersTo', 'C1');
    await page.keyboard.press('Enter');
    assert.equal(await page.isHidden('#defineNameModal'), true);
    assert.equal(await page.textContent('#nameManagerList .name-manager-name'), 'RATE');
    assert.equal(await hook(page, 'evaluateCell', '', 2, 0), 30);
    await page.click('#nameManagerDone');

    await page.click('#nameBox');
    await page.keyboard.type('rate');
    await page.keyboard.press('Enter');
    assert.deepEqual((await hook(page, 'selectionState')).ranges, [{ minRow: 0, maxRow: 0, minCol: 2, maxCol: 2 }]);
    await settle(page);
    assert.equal(await page.inputValue('#nameBox'), 'RATE');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Define name', 'Edit cell', 'Edit defined name']);
  });
});

// Names made in the dialog are evaluated as any others: 30 names that each use
// the next name twice are evaluated once each, so the cell shows 2^30 at once.
test('names defined in the dialog that each use the next name twice show 2^k at once', async () => {
  await withEditor({}, async (page) => {
    const levels = 30;
    await hook(page, 'setRangeValues', [[3]], 0, 0);
    await page.click('.ribbon-tab[data-tab="formulas"]');
    for (let i = 0; i < levels; i++) await defineName(page, `Twice${i}`, `=(Twice${i + 1}+Twice${i + 1})`);
    await defineName(page, `Twice${levels}`, '=Sheet1!$A$1');
    assert.equal(await page.isHidden('#defineNameModal'), true);
    await page.mouse.click(...Object.values(await cellPoint(page, 0, 1, 'centre')));
    // Ending on a number: Enter after a name would take the autocomplete's choice.
    await page.keyboard.type('=Twice0*1');
    await page.keyboard.press('Enter');
    assert.equal(await hook(page, 'evaluateCell', '', 0, 1), 3 * 2 ** levels);
  });
});

test('the Custom Lists dialog saves a typed list that the fill handle then continues', async () => {
  await withEditor({}, async (page) => {
    await page.click('.ribbon-tab[data-tab="data"]');
    await page.click('#customFillListsButton');
    await page.waitForSelector('#customFillListsModal:not(.hidden)');
    assert.equal(await page.$$eval('#customFillListsSelect option', (options) => options.length), 12);
    assert.equal(await page.inputValue('#customFillListsSelect'), 'builtin:sl:months:1');
    assert.equal(await page.isDisabled('#customFillListsSave'), true);
    await page.click('#customFillListsNew');
    await page.keyboard.type('North\nSouth\nEast\nWest');
    await page.click('#customFillListsSave');
    assert.equal(await page.inputValue('#customFillListsSelect'), 'custom:0');
    assert.equal(await page.textContent('#customFillListsSelect option:last-child'), 'North · South · East');
    await page.click('#customFillListsDone');
    await hook(page, 'setRangeValues', [['east']], 0, 0);
    await hook(page, 'fillRange', 0, 0, 0, 0, 0, 0, 2, 0);
    assert.deepEqual(await values(page, [[1, 0], [2, 0]]), ['West', 'North']);
  });
});

test('Custom Lists says so when 100 lists exist or this computer refuses to store them, and keeps what was typed', async () => {
  const full = JSON.stringify(Array.from({ length: 100 }, (unused, index) => ({ entries: [`a${index}`, `b${index}`] })));
  await withEditor({ localStorage: { 'vemraTallomy.customFillLists.v1': full } }, async (page) => {
    const toast = () => page.textContent('#toast');
    const options = () => page.$$eval('#customFillListsSelect option', (items) => items.length);
    await ribbonCommand(page, 'data', '#customFillListsButton', { keepMenu: true });
    await page.waitForSelector('#customFillListsModal:not(.hidden)');
    const before = await options();
    await page.click('#customFillListsNew');
    await page.keyboard.type('North\nSouth');
    await page.click('#customFillListsSave');
    assert.equal(await toast(), 'There are already 100 lists. Delete one before adding another.');
    assert.equal(await options(), before);
    assert.equal(await page.inputValue('#customFillListEntries'), 'North\nSouth');
    await page.selectOption('#customFillListsSelect', 'custom:0');
    await page.evaluate(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await page.fill('#customFillListEntries', 'Red\nGreen\nBlue');
    await page.click('#customFillListsSave');
    assert.equal(await toast(), 'The lists could not be stored on this computer.');
    assert.equal(await page.inputValue('#customFillListEntries'), 'Red\nGreen\nBlue');
    await page.evaluate(() => {
      document.getElementById('toast').textContent = '';
    });
    await page.click('#customFillListsDelete');
    assert.equal(await toast(), 'The lists could not be stored on this computer.');
    assert.equal(await options(), before, 'the list is still there');
  });
});

const SAMPLE_LISTS = JSON.stringify([{ name: 'Colours', entries: ['Red', 'Green', 'Blue'] }, { entries: ['Spring', 'Summer', 'Autumn', 'Winter'] }]);

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'hr', 200], ['light', 'hr', 100], ['dark', 'en', 200]]) {
  test(`snapshots of the Name Manager and the Custom Lists dialog, ${theme}, ${language}, ${zoom}%`, async () => {
    const stub = { preferences: { ui: { language, appearance: theme, defaultSheetZoom: zoom } } };
    await withEditor({ stub, colorScheme: theme, localStorage: { 'vemraTallomy.customFillLists.v1': SAMPLE_LISTS } }, async (page) => {
      await hook(page, 'setRangeValues', [['Price', 120], ['Tax', 0.25]], 0, 0);
      await hook(page, 'setSelection', 0, 1, 1, 1);
      await page.click('.ribbon-tab[data-tab="formulas"]');
      await defineName(page, 'Prices', null, 'Unit prices of the catalogue');
      await defineName(page, 'AddTax', '=LAMBDA(x, x*(1+Sheet1!$B$2))');
      await page.click('#nameManagerButton');
      await page.waitForSelector('#nameManagerModal:not(.hidden)');
      await settle(page);
      await snapshot(page, `name-manager-${theme}-${language}-${zoom}`);
      await page.click('#nameManagerNew');
      await settle(page);
      await snapshot(page, `define-name-${theme}-${language}-${zoom}`);
      await typeInto(page, '#definedNameText', 'Cijena_č');
      await page.click('#defineNameApply');
      await page.waitForSelector('#definedNameError:not(.hidden)');
      await snapshot(page, `define-name-refused-${theme}-${language}-${zoom}`);
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      // A narrow ribbon keeps the group in its "More" menu.
      await ribbonCommand(page, 'data', '#customFillListsButton', { keepMenu: true });
      await page.waitForSelector('#customFillListsModal:not(.hidden)');
      await settle(page);
      await snapshot(page, `custom-lists-${theme}-${language}-${zoom}`);
      await page.selectOption('#customFillListsSelect', 'builtin:hr:months:0');
      await settle(page);
      await snapshot(page, `custom-lists-builtin-${theme}-${language}-${zoom}`);
    });
  });
}
