'use strict';
// Conditional formats and data validation by real input: rules made through
// the dialog change the grid, the manager reorders them, a list rule's
// drop-down fills a cell and a refused value shows the rule's error; each
// undone. Snapshots of the dialogs, the manager and the drop-down to look at.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();
const withEditor = (options, body) => editor.withEditor(options, ({ page }) => body(page));

async function cellPoint(page, row, col, dx = null) {
  const rect = await hook(page, 'cellRect', row, col);
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  return { x: box.left + rect.x + (dx === null ? rect.width / 2 : rect.width + dx), y: box.top + rect.y + rect.height / 2 };
}

async function clickCell(page, row, col, dx = null) {
  const point = await cellPoint(page, row, col, dx);
  await page.mouse.click(point.x, point.y);
  await settle(page);
}

async function openConditionalMenuEntry(page, action) {
  await page.click('.ribbon-tab[data-tab="home"]');
  await page.click('#conditionalFormattingButton');
  await page.click(`#conditionalFormattingMenu [data-cf-action="${action}"]`);
  await page.waitForSelector('#conditionalModal:not(.hidden)');
}

const effect = (page, row, col) => hook(page, 'conditionalEffect', row, col);
const ruleRows = (page) => page.$$eval('#conditionalRulesList .cf-rule-row', (rows) => rows.map((row) => row.querySelector('.cf-rule-summary').textContent));

async function makeTwoRules(page) {
  await hook(page, 'setRangeValues', [[3], [8], [12], [5]], 0, 0);
  await hook(page, 'setSelection', 0, 0, 3, 0);
  await openConditionalMenuEntry(page, 'greater');
  await page.keyboard.type('6');
  await page.click('#conditionalApply');
  await openConditionalMenuEntry(page, 'dataBar');
}

test('a "greater than" rule and a data bar made through the dialog change the grid; the manager reorders them', async () => {
  await withEditor({}, async (page) => {
    await makeTwoRules(page);
    await page.click('#conditionalApply');
    assert.equal(await page.isHidden('#conditionalModal'), true);
    await settle(page);
    assert.equal((await effect(page, 1, 0)).style.textColor, '#9c0006');
    assert.deepEqual((await effect(page, 0, 0)).style, {});
    assert.equal((await effect(page, 2, 0)).visual.type, 'dataBar');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Conditional formatting', 'Conditional formatting']);

    await page.click('#conditionalFormattingButton');
    await page.click('#conditionalFormattingMenu [data-cf-action="manage"]');
    await page.waitForSelector('#conditionalRulesModal:not(.hidden)');
    assert.deepEqual(await ruleRows(page), ['Greater than 6', 'Data Bars']);
    assert.equal(await page.textContent('#conditionalRulesCount'), 'Showing 2 of 2 rules · Lower number = higher priority');
    await page.click('#conditionalRulesList .cf-rule-row:first-child [data-cf-rule-action="moveDown"]');
    assert.deepEqual(await ruleRows(page), ['Data Bars', 'Greater than 6']);
    await page.fill('#conditionalRulesSearch', 'greater');
    assert.deepEqual(await ruleRows(page), ['Greater than 6']);
    await page.click('#conditionalRulesDone');
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+z');
    await settle(page);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Conditional formatting']);
    assert.equal((await effect(page, 1, 0)).style.textColor, '#9c0006');
    assert.equal((await effect(page, 2, 0)).visual, null, 'the data bar is undone');
  });
});

test('in Croatian the dialog takes "2,5" as the grid takes "3,5"', async () => {
  const stub = { preferences: { ui: { language: 'hr' } } };
  await withEditor({ stub }, async (page) => {
    await hook(page, 'setRangeValues', [[2], [3]], 0, 0);
    await clickCell(page, 2, 0);
    await page.keyboard.type('3,5');
    await page.keyboard.press('Enter');
    assert.equal((await hook(page, 'cellObject', 2, 0)).v, 3.5);
    await hook(page, 'setSelection', 0, 0, 2, 0);
    await page.evaluate(() => (document.getElementById('toast').textContent = ''));
    await openConditionalMenuEntry(page, 'greater');
    await page.keyboard.type('2,5');
    await page.click('#conditionalApply');
    assert.equal(await page.isHidden('#conditionalModal'), true, await page.textContent('#toast'));
    assert.equal(await page.textContent('#toast'), '');
    await settle(page);
    const coloured = [];
    for (const row of [0, 1, 2]) coloured.push((await effect(page, row, 0)).style.textColor || null);
    assert.deepEqual(coloured, [null, '#9c0006', '#9c0006']);
    await openConditionalMenuEntry(page, 'less');
    await page.keyboard.type('2,5x');
    await page.click('#conditionalApply');
    assert.equal(await page.textContent('#toast'), 'Unesite brojčanu vrijednost.', 'a text is still refused, in Croatian');
    await page.keyboard.press('Escape');
  });
});

async function makeListRule(page) {
  await hook(page, 'setSelection', 0, 1, 4, 1);
  await page.click('.ribbon-tab[data-tab="data"]');
  await page.click('#dataValidationButton');
  await page.waitForSelector('#dataValidationModal:not(.hidden)');
  await page.keyboard.type('Red, Green, Blue, Green');
  await page.fill('#validationErrorMessage', 'Pick a <b>colour</b>.');
  await page.fill('#validationInputTitle', 'Colour');
  await page.fill('#validationInputMessage', 'Choose from the list.');
}

test('a list rule: pick from the drop-down, a refused value shows the error, each undone', async () => {
  await withEditor({}, async (page) => {
    await makeListRule(page);
    assert.equal(await page.textContent('#validationSourcePreview'), '3 values — Red · Green · Blue');
    await page.click('#dataValidationApply');
    assert.equal(await page.isHidden('#dataValidationModal'), true);
    await clickCell(page, 1, 1);
    assert.equal(await page.textContent('#validationNotice .validation-notice-title'), 'Colour');
    await clickCell(page, 1, 1, -9);
    await page.waitForSelector('#validationPopup:not(.hidden)');
    assert.deepEqual(await page.$$eval('#validationPopupList [role="option"]', (items) => items.map((item) => item.textContent)), ['Red', 'Green', 'Blue']);
    await page.keyboard.type('gr');
    assert.equal(await page.textContent('#validationPopupCount'), '1 / 1 shown');
    await page.keyboard.press('Enter');
    assert.equal(await page.isHidden('#validationPopup'), true);
    assert.equal((await hook(page, 'cellObject', 1, 1)).v, 'Green');

    await clickCell(page, 2, 1);
    await page.keyboard.type('Purple');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await hook(page, 'cellObject', 2, 1), null);
    assert.equal(await page.textContent('#validationNotice .validation-notice-message'), 'Pick a <b>colour</b>.');
    assert.equal(await page.$$eval('#validationNotice b', (nodes) => nodes.length), 0);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Data validation', 'Data validation list']);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Control+z');
    assert.equal(await hook(page, 'cellObject', 1, 1), null);
    await page.keyboard.press('Control+z');
    await settle(page);
    assert.deepEqual(await hook(page, 'undoLabels'), []);
    await clickCell(page, 2, 1);
    await page.keyboard.type('Purple');
    await page.keyboard.press('Enter');
    assert.equal((await hook(page, 'cellObject', 2, 1)).v, 'Purple', 'no rule after undo');
  });
});

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'hr', 200], ['dark', 'en', 100], ['light', 'hr', 200]]) {
  test(`snapshots of the rule dialogs, the manager and the drop-down, ${theme}, ${language}, ${zoom}%`, async () => {
    const stub = { preferences: { ui: { language, appearance: theme, defaultSheetZoom: zoom } } };
    await withEditor({ stub, colorScheme: theme }, async (page) => {
      const name = (what) => `${what}-${theme}-${language}-${zoom}`;
      await makeTwoRules(page);
      await settle(page);
      await snapshot(page, name('conditional-dialog-data-bar'));
      await page.click('#conditionalApply');
      await openConditionalMenuEntry(page, 'greater');
      await settle(page);
      await snapshot(page, name('conditional-dialog'));
      await page.keyboard.press('Escape');
      await page.click('#conditionalFormattingButton');
      await page.click('#conditionalFormattingMenu [data-cf-action="manage"]');
      await page.waitForSelector('#conditionalRulesModal:not(.hidden)');
      await settle(page);
      await snapshot(page, name('conditional-manager'));
      await page.click('#conditionalRulesDone');
      await makeListRule(page);
      await settle(page);
      await snapshot(page, name('validation-dialog'));
      await page.click('#dataValidationApply');
      await hook(page, 'setSelection', 1, 1);
      await page.keyboard.press('Alt+ArrowDown');
      await page.waitForSelector('#validationPopup:not(.hidden)');
      await settle(page);
      await snapshot(page, name('validation-dropdown'));
    });
  });
}
