'use strict';
// Sorting and filtering by real input: the ribbon's sort menu, Custom Sort with
// two levels, the filter panel opened from the header button, filtering and
// clearing with undo; snapshots of the panel and the buttons, light and dark,
// English and Croatian, at 100% and 200% zoom.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook, settle } = require('./helpers/browser');
const { typeInto } = require('./helpers/grid-input');

const editor = useEditorBrowser();

const FRUIT = [
  ['Fruit', 'Qty', 'Region'],
  ['pear', 12, 'North'],
  ['apple', 5, 'South'],
  ['plum', 7, 'North'],
  ['fig', 20, 'East'],
  ['apple', 9, 'North'],
];

// The editor's checked page (no policy violation, no page error), seeded first.
const withEditor = (options, body) => editor.withEditor(options, async ({ page }) => {
  await hook(page, 'setRangeValues', FRUIT, 0, 0);
  await settle(page);
  await body(page);
});

const columnValues = async (page, col, rows = FRUIT.length) => {
  const values = [];
  for (let row = 0; row < rows; row += 1) values.push(await hook(page, 'displayedValue', row, col));
  return values;
};

// The window point of a column's filter button in the header row.
async function filterButtonPoint(page, row, col) {
  const rect = await hook(page, 'cellRect', row, col);
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  return { x: box.left + rect.x + rect.width - 2 - 9, y: box.top + rect.y + rect.height / 2 };
}

// Turns the filter on and opens the panel of a column from its header button; answers the button's point.
async function openColumnPanel(page, col) {
  await turnFilterOn(page);
  const point = await filterButtonPoint(page, 0, col);
  await page.mouse.click(point.x, point.y);
  await page.waitForSelector('#filterPanel:not(.hidden)');
  return point;
}

async function turnFilterOn(page) {
  await hook(page, 'setSelection', 0, 0, 5, 2);
  await page.click('.ribbon-tab[data-tab="data"]');
  await page.click('#filterMenuButton');
  await page.click('#filterButton');
  await page.waitForSelector('#filterPanel:not(.hidden)');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#filterPanel.hidden', { state: 'attached' });
}

test('the Data tab sorts the selection by the active column both ways, each an undo step', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setSelection', 1, 0, 5, 2);
    await page.click('.ribbon-tab[data-tab="data"]');
    await page.click('#sortMenuButton');
    await page.click('#sortAscendingButton');
    assert.deepEqual(await columnValues(page, 0), ['Fruit', 'apple', 'apple', 'fig', 'pear', 'plum']);
    assert.deepEqual(await columnValues(page, 1), ['Qty', '5', '9', '20', '12', '7']);
    await page.click('#sortMenuButton');
    await page.click('#sortDescendingButton');
    assert.deepEqual(await columnValues(page, 0), ['Fruit', 'plum', 'pear', 'fig', 'apple', 'apple']);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Sort ascending', 'Sort descending']);
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+z');
    assert.deepEqual(await columnValues(page, 0), FRUIT.map((row) => row[0]));
    await hook(page, 'setSelection', 3, 0);
    await page.click('#sortMenuButton');
    await page.click('#sortAscendingButton');
    assert.equal(await page.textContent('#toast'), 'Select at least two rows to sort.');
  });
});

// SORT typed in a cell and the Sort command order texts alike, in the
// interface language's alphabet: č and ć follow c in Croatian, join it in English.
test('a typed SORT formula follows the language chosen from the menu, as the Sort command does', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'setRangeValues', [['zima'], ['ćup'], ['cvijet'], ['čaša']], 0, 0);
    await typeInto(page, 0, 2, '=SORT(A1:A4)');
    await settle(page);
    assert.deepEqual(await columnValues(page, 2, 4), ['čaša', 'ćup', 'cvijet', 'zima']);
    await page.evaluate(() => document.querySelector('#languageMenu [data-language="hr"]').click());
    await settle(page);
    const croatian = ['cvijet', 'čaša', 'ćup', 'zima'];
    assert.deepEqual(await columnValues(page, 2, 4), croatian);
    await hook(page, 'setSelection', 0, 0, 3, 0);
    await page.click('.ribbon-tab[data-tab="data"]');
    await page.click('#sortMenuButton');
    await page.click('#sortAscendingButton');
    assert.deepEqual(await columnValues(page, 0, 4), croatian);
  });
});

test('Custom Sort with two levels: headers left out, region ascending then quantity descending', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setSelection', 0, 0, 5, 2);
    await page.click('#sortFilterHomeButton');
    await page.click('#sortFilterMenu [data-sort-filter="advancedSort"]');
    await page.waitForSelector('#advancedSortModal:not(.hidden)');
    assert.equal(await page.inputValue('#advancedSortRange'), 'A1:C6');
    assert.equal(await page.isChecked('#advancedSortHeaders'), true);
    const firstLevel = '#advancedSortModal .sort-level:nth-child(1)';
    assert.deepEqual(await page.$$eval(`${firstLevel} select:first-child option`, (options) => options.map((option) => option.textContent)), ['Fruit', 'Qty', 'Region']);
    await page.selectOption(`${firstLevel} select:first-child`, '2');
    await page.click('#advancedSortAddLevel');
    const secondLevel = '#advancedSortModal .sort-level:nth-child(2)';
    await page.selectOption(`${secondLevel} select:first-child`, '1');
    await page.selectOption(`${secondLevel} select:nth-child(2)`, 'desc');
    await snapshot(page, 'custom-sort-two-levels-light');
    await page.click('#advancedSortApply');
    await page.waitForSelector('#advancedSortModal.hidden', { state: 'attached' });
    assert.deepEqual(await columnValues(page, 2), ['Region', 'East', 'North', 'North', 'North', 'South']);
    assert.deepEqual(await columnValues(page, 1), ['Qty', '20', '12', '9', '7', '5']);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Custom sort']);
    await page.keyboard.press('Control+z');
    assert.deepEqual(await columnValues(page, 0), FRUIT.map((row) => row[0]));
  });
});

test('the header button opens the panel; unticking a value filters, Clear Filter and undo bring the rows back', async () => {
  await withEditor({}, async (page) => {
    await openColumnPanel(page, 0);
    const state = await hook(page, 'filterPanelState');
    assert.equal(state.title, 'Filter: A');
    assert.deepEqual(state.values.map((entry) => entry.label), ['pear', 'apple', 'plum', 'fig']);
    assert.equal(state.summary, 'Selected 4 of 4 · Showing 4');
    await page.fill('#filterSearchInput', 'p');
    assert.equal(await page.textContent('#filterSelectAll'), 'Select shown');
    await page.click('#filterClearAll');
    await page.fill('#filterSearchInput', '');
    assert.equal((await hook(page, 'filterPanelState')).summary, 'Selected 1 of 4 · Showing 4');
    await page.click('#filterApplyButton');
    await page.waitForSelector('#filterPanel.hidden', { state: 'attached' });
    assert.deepEqual(await hook(page, 'refreshFilter'), [1, 2, 3, 5]);
    assert.equal(await hook(page, 'hiddenRowCount'), 0, 'filtered rows are not hidden rows');
    await page.click('#filterMenuButton');
    await page.click('#clearFilterButton');
    assert.deepEqual(await hook(page, 'refreshFilter'), []);
    await page.keyboard.press('Control+z');
    assert.deepEqual(await hook(page, 'refreshFilter'), [1, 2, 3, 5]);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Enable filter', 'Apply filter']);
    await page.keyboard.press('Control+z');
    assert.deepEqual(await hook(page, 'refreshFilter'), []);
  });
});

test('a condition from the panel: greater than 8 on quantities, applied with Enter', async () => {
  await withEditor({}, async (page) => {
    const point = await openColumnPanel(page, 1);
    await page.selectOption('#filterConditionSelect', 'greater');
    assert.equal(await page.isDisabled('#filterSearchInput'), true);
    await page.fill('#filterConditionValue', '8');
    await page.press('#filterConditionValue', 'Enter');
    assert.deepEqual(await hook(page, 'refreshFilter'), [2, 3]);
    await page.mouse.click(point.x, point.y);
    assert.equal(await page.inputValue('#filterConditionSelect'), 'greater');
    await page.click('#filterClearColumn');
    assert.deepEqual(await hook(page, 'refreshFilter'), []);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Enable filter', 'Apply filter', 'Clear column filter']);
  });
});

test('a condition chosen with the mouse from the list keeps the panel open and moves the focus to its value or colour field', async () => {
  await withEditor({}, async (page) => {
    await openColumnPanel(page, 1);
    const choose = async (label) => {
      await page.click('#filterConditionSelect');
      await page.click(`#vemra-desktop-select-popup [role="option"]:text-is("${label}")`);
    };
    for (const [label, value, field] of [['Greater than', 'greater', 'filterConditionValue'], ['Fill color', 'fillColor', 'filterColorValue'], ['Top items', 'topItems', 'filterConditionValue']]) {
      await choose(label);
      assert.equal(await page.isVisible('#filterPanel'), true, `${label}: the panel stays open`);
      assert.equal(await page.inputValue('#filterConditionSelect'), value);
      assert.equal(await page.evaluate(() => document.activeElement.id), field, `${label}: the focus is in its field`);
    }
    await page.keyboard.press('Control+a');
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    assert.deepEqual(await hook(page, 'refreshFilter'), [2, 3, 5], 'the two largest quantities stay');
  });
});

test('Advanced Filter keeps the rows passing either of two conditions, as the sheet\'s AutoFilter', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setSelection', 0, 0, 5, 2);
    await page.click('.ribbon-tab[data-tab="data"]');
    await page.click('#filterMenuButton');
    await page.click('#advancedFilterButton');
    await page.waitForSelector('#advancedFilterModal:not(.hidden)');
    assert.equal(await page.inputValue('#advancedFilterRange'), 'A1:C6');
    await page.selectOption('#advancedFilterColumn', '1');
    await page.selectOption('#advancedFilterOperator', 'less');
    await page.fill('#advancedFilterValue', '6');
    await page.selectOption('#advancedFilterLogic', 'or');
    await page.selectOption('#advancedFilterSecondOperator', 'greater');
    await page.fill('#advancedFilterSecondValue', '15');
    await snapshot(page, 'advanced-filter-light');
    await page.click('#advancedFilterApply');
    assert.deepEqual(await hook(page, 'refreshFilter'), [1, 3, 5]);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Advanced filter']);
    await hook(page, 'setSelection', 0, 0, 5, 2);
    await page.click('#filterMenuButton');
    await page.click('#advancedFilterButton');
    await page.fill('#advancedFilterRange', 'A:C');
    await page.click('#advancedFilterApply');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Advanced filter'], 'whole columns are no address pair: nothing happens');
  });
});

test('a long value list builds only the rows near its visible part; wheel and Tab reach every value', async () => {
  const values = Array.from({ length: 600 }, (_, index) => `value ${String(index).padStart(3, '0')}`);
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'setRangeValues', [['Name'], ...values.map((value) => [value])], 0, 0);
    await hook(page, 'setSelection', 0, 0, values.length, 0);
    await page.click('.ribbon-tab[data-tab="data"]');
    await page.click('#filterMenuButton');
    await page.click('#filterButton');
    await page.waitForSelector('#filterPanel:not(.hidden)');
    const rows = () => page.$$eval('#filterValueList .filter-value-item', (items) => items.map((item) => item.textContent));
    const built = await rows();
    assert.ok(built.length < 100, `${built.length} rows built for 600 values`);
    assert.deepEqual(built.slice(0, 3), values.slice(0, 3));
    // Tab from the first box walks down the list past the rows first built.
    await page.focus('#filterValueList input');
    for (let step = 0; step < 45; step += 1) await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.closest('.filter-value-item').textContent), values[45]);
    await page.keyboard.press('Space');
    // The wheel reaches the end of the list, whose last row is built and shown.
    const list = await page.$eval('#filterValueList', (node) => JSON.parse(JSON.stringify(node.getBoundingClientRect())));
    await page.mouse.move(list.left + list.width / 2, list.top + list.height / 2);
    for (let step = 0; step < 30; step += 1) await page.mouse.wheel(0, 600);
    await page.waitForFunction(() => {
      const node = document.getElementById('filterValueList');
      return node.scrollTop + node.clientHeight >= node.scrollHeight - 1;
    });
    const last = await page.$$eval('#filterValueList .filter-value-item', (items) => {
      const item = items[items.length - 1];
      const box = item.getBoundingClientRect();
      const view = item.parentNode.getBoundingClientRect();
      return { text: item.textContent, position: item.getAttribute('aria-posinset'), inside: box.top >= view.top && box.bottom <= view.bottom + 1 };
    });
    assert.deepEqual(last, { text: values[599], position: '600', inside: true });
    assert.ok((await rows()).length < 100);
    await page.click('#filterValueList .filter-value-item:last-of-type');
    assert.equal((await hook(page, 'filterPanelState')).summary, 'Selected 598 of 600 · Showing 600');
    await snapshot(page, 'filter-panel-long-list-light-en');
    await page.click('#filterApplyButton');
    await page.waitForSelector('#filterPanel.hidden', { state: 'attached' });
    assert.deepEqual(await hook(page, 'refreshFilter'), [46, 600]);
  });
});

// Sort A to Z with the Qty column B2:B6 selected, its names beside it.
async function sortQtyColumn(page) {
  await hook(page, 'setSelection', 1, 1, 5, 1);
  await page.click('.ribbon-tab[data-tab="data"]');
  await page.click('#sortMenuButton');
  await page.click('#sortAscendingButton');
  await page.waitForFunction(() => document.activeElement && document.activeElement.closest('.sort-table-question') && document.activeElement.dataset.dialogAction === 'apply');
}

test('a quick sort of one column beside other data asks first: the whole table by default, or the column alone', async () => {
  await withEditor({}, async (page) => {
    await sortQtyColumn(page);
    assert.equal(await page.textContent('.sort-table-question .sort-table-text'), 'There is data beside the selection B2:B6 on the same rows. What should be sorted?');
    assert.deepEqual(await page.$$eval('.sort-table-choice', (labels) => labels.map((label) => [label.textContent, label.querySelector('input').checked])), [
      ['The whole table A2:C6, each row kept together', true],
      ['Only the selection B2:B6', false],
    ]);
    assert.deepEqual(await columnValues(page, 1), FRUIT.map((row) => String(row[1])), 'nothing is sorted while the question is open');
    assert.deepEqual(await hook(page, 'undoLabels'), []);
    await page.keyboard.press('Enter');
    await page.waitForSelector('.sort-table-question', { state: 'detached' });
    assert.deepEqual(await columnValues(page, 0), ['Fruit', 'apple', 'plum', 'apple', 'pear', 'fig'], 'each name moved with its quantity');
    assert.deepEqual(await columnValues(page, 1), ['Qty', '5', '7', '9', '12', '20']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'gridCanvas');
    await page.keyboard.press('Control+z');

    await sortQtyColumn(page);
    await page.click('.sort-table-choice:nth-of-type(2)');
    await page.click('.sort-table-question [data-dialog-action="apply"]');
    await page.waitForSelector('.sort-table-question', { state: 'detached' });
    assert.deepEqual(await columnValues(page, 0), FRUIT.map((row) => row[0]), 'the names stay');
    assert.deepEqual(await columnValues(page, 1), ['Qty', '5', '7', '9', '12', '20']);
    await page.keyboard.press('Control+z');

    await sortQtyColumn(page);
    await page.keyboard.press('Escape');
    await page.waitForSelector('.sort-table-question', { state: 'detached' });
    assert.deepEqual(await columnValues(page, 1), FRUIT.map((row) => String(row[1])));
    assert.deepEqual(await hook(page, 'undoLabels'), []);
  });
});

for (const [theme, language, scale] of [['light', 'en', 100], ['dark', 'en', 100], ['light', 'hr', 200], ['dark', 'hr', 200]]) {
  test(`snapshot of the question of a one-column sort, ${theme}, ${language}, ${scale}%`, async () => {
    const look = { stub: { preferences: { ui: { language, appearance: theme, scale } } }, colorScheme: theme };
    await withEditor(look, async (page) => {
      await sortQtyColumn(page);
      const expected = language === 'hr' ? 'Cijelu tablicu A2:C6, svaki redak zajedno' : 'The whole table A2:C6, each row kept together';
      assert.equal(await page.textContent('.sort-table-choice'), expected);
      await settle(page);
      await snapshot(page, `sort-table-question-${theme}-${language}-${scale}`);
      await page.keyboard.press('Escape');
    });
  });
}

async function openPanelForSnapshot(page, language) {
  if (language !== 'en') await page.evaluate((code) => document.querySelector(`#languageMenu [data-language="${code}"]`).click(), language);
  await turnFilterOn(page);
  await page.click('.ribbon-tab[data-tab="home"]');
  await hook(page, 'setSelection', 0, 1);
  const qty = await filterButtonPoint(page, 0, 1);
  await page.mouse.click(qty.x, qty.y);
  await page.selectOption('#filterConditionSelect', 'greater');
  await page.fill('#filterConditionValue', '8');
  await page.press('#filterConditionValue', 'Enter');
  const fruit = await filterButtonPoint(page, 0, 0);
  await page.mouse.click(fruit.x, fruit.y);
  await page.waitForSelector('#filterPanel:not(.hidden)');
  await settle(page);
}

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'en', 100], ['light', 'hr', 100], ['dark', 'hr', 200]]) {
  test(`snapshot of the filter panel and header buttons, ${theme}, ${language}, ${zoom}%`, async () => {
    await withEditor({ colorScheme: theme, localStorage: { 'vemraFolium.lightSheetInDarkMode': 'false' } }, async (page) => {
      await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
      if (zoom !== 100) {
        await page.evaluate((value) => {
          const slider = document.getElementById('zoomSlider');
          slider.value = String(value);
          slider.dispatchEvent(new Event('input', { bubbles: true }));
        }, zoom);
      }
      await openPanelForSnapshot(page, language);
      const summary = (await hook(page, 'filterPanelState')).summary;
      assert.equal(summary, language === 'hr' ? 'Odabrano 4 od 4 · Prikazano 4' : 'Selected 4 of 4 · Showing 4');
      await snapshot(page, `filter-panel-${theme}-${language}-${zoom}`);
    });
  });
}
