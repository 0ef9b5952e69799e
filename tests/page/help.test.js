'use strict';
// The help panel by real input: a topic opened from the index, a Croatian
// search typed without diacritics, a practice course started from the ribbon
// with its first two steps done at the keyboard. Snapshots of the written help
// and the practice card to look at.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook, ribbonCommand, settle } = require('./helpers/browser');

const editor = useEditorBrowser();
const withEditor = (options, body) => editor.withEditor(options, ({ page }) => body(page));
const texts = (page, selector) => page.$$eval(selector, (nodes) => nodes.map((node) => node.textContent.trim()));
const withLanguage = (language, theme = 'light', scale = 100) => ({ stub: { preferences: { ui: { language, appearance: theme, scale } } }, colorScheme: theme });

async function clickCell(page, row, col) {
  const rect = await hook(page, 'cellRect', row, col);
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  await page.mouse.click(box.left + rect.x + rect.width / 2, box.top + rect.y + rect.height / 2);
  await settle(page);
}

// Types two cells of a row from column A, then asks the card to check the step.
async function typeRowAndCheck(page, row, first, second) {
  await clickCell(page, row, 0);
  await page.keyboard.type(first);
  await page.keyboard.press('Tab');
  await page.keyboard.type(second);
  await page.keyboard.press('Enter');
  await page.click('.sheets-help-check');
}

async function openWrittenHelp(page) {
  await page.click('.ribbon-tab[data-tab="help"]');
  await page.click('#sheetsWrittenHelp');
  await page.waitForSelector('#sheetsHelpPanel.is-docked .sheets-help-search');
}

async function startCourse(page, menu, course) {
  await page.click('.ribbon-tab[data-tab="help"]');
  await page.click(`#sheetsGuide-${menu}`);
  await page.click(`#sheetsGuideMenu-${menu} [data-course="${course}"]`);
  await page.waitForSelector('#sheetsHelpPanel.is-card .sheets-help-card-body');
  await settle(page);
}

test('a topic opens from the index, "All topics" returns to the list and F1 opens the help', async () => {
  await withEditor({}, async (page) => {
    await openWrittenHelp(page);
    assert.equal((await texts(page, '.sheets-help-topic-link')).length, 23);
    await page.click('.sheets-help-topic-link[data-topic="references"]');
    assert.equal(await page.textContent('.sheets-help-topic-title'), 'Cell references');
    assert.ok((await texts(page, '.sheets-help-steps > li > strong')).includes('Copy the formula down'));
    assert.ok(await page.isVisible('.sheets-help-example-data'));
    await page.click('.sheets-help-back');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.topic), 'references');
    await page.keyboard.press('Escape');
    assert.equal(await page.isHidden('#sheetsHelpPanel'), true);
    await page.waitForFunction(() => document.activeElement.id === 'sheetsWrittenHelp', null, { timeout: 5000 });
    await clickCell(page, 2, 2);
    await page.keyboard.press('F1');
    await page.waitForSelector('#sheetsHelpPanel.is-docked .sheets-help-search');
  });
});

test('a Croatian search typed without diacritics finds the topic; nothing found says so', async () => {
  await withEditor(withLanguage('hr'), async (page) => {
    await openWrittenHelp(page);
    await page.fill('.sheets-help-search', 'pronadeno');
    assert.deepEqual(await texts(page, '.sheets-help-topic-link'), ['XLOOKUP']);
    await page.fill('.sheets-help-search', 'celija zastita xyz');
    assert.deepEqual(await texts(page, '.sheets-help-empty'), ['Nijedna tema ne odgovara pretraživanju.']);
  });
});

test('a practice course starts from the ribbon and its first two steps pass when typed', async () => {
  await withEditor({}, async (page) => {
    await startCourse(page, 'basics', 'entry');
    assert.equal(await page.textContent('#sheetsHelpPanel h2'), 'Practice — Data entry');
    assert.equal(await page.isVisible('.ribbon-panel[data-panel="home"]'), true, 'the Home tab is selected');
    await page.click('.sheets-help-next');
    assert.equal(await page.isDisabled('.sheets-help-next'), true, 'a checked step must pass first');
    await page.click('.sheets-help-check');
    assert.equal(await page.textContent('.sheets-help-status'), 'A1 must hold Item and B1 must hold Units, spelled exactly like that.');

    await typeRowAndCheck(page, 0, 'Item', 'Units');
    assert.equal(await page.textContent('.sheets-help-status'), 'Correct');
    await page.click('.sheets-help-next');
    assert.equal(await page.textContent('.sheets-help-card-body h3'), 'Type one row of data');

    await typeRowAndCheck(page, 1, 'Pens', '8');
    assert.equal(await page.textContent('.sheets-help-status'), 'Correct');
    assert.equal(await page.isEnabled('.sheets-help-next'), true);
  });
});

// The keys typed right after "Next step" or "Check step" go into the cells.
test('typing right after Next step and Check step fills the cells', async () => {
  await withEditor({}, async (page) => {
    await startCourse(page, 'basics', 'entry');
    await page.click('.sheets-help-next');
    await clickCell(page, 0, 0);
    await page.click('.sheets-help-check');
    await settle(page);
    for (const [text, key] of [['Item', 'Tab'], ['Units', 'Enter']]) {
      await page.keyboard.type(text);
      await page.keyboard.press(key);
    }
    assert.deepEqual([await hook(page, 'displayedValue', 0, 0), await hook(page, 'displayedValue', 0, 1)], ['Item', 'Units'], 'typed after Check step');
    await page.click('.sheets-help-check');
    await page.click('.sheets-help-next');
    await settle(page);
    const active = (await hook(page, 'selectionState')).active;
    for (const [text, key] of [['Pens', 'Tab'], ['8', 'Enter']]) {
      await page.keyboard.type(text);
      await page.keyboard.press(key);
    }
    assert.deepEqual([await hook(page, 'displayedValue', active.row, active.col), await hook(page, 'displayedValue', active.row, active.col + 1)], ['Pens', '8'], 'typed after Next step');
  });
});

// Enter after the headings leaves B2 active: a student who types on puts the
// row one column to the right, and the card says which cell was wrong.
for (const [language, theme, wrongCell] of [['en', 'light', 'Pens belongs in A2.'], ['hr', 'dark', 'Pens pripada u A2.']]) {
  test(`the data entry row typed on from B2 is told that Pens belongs in A2, ${language}`, async () => {
    await withEditor(withLanguage(language, theme), async (page) => {
      await startCourse(page, 'basics', 'entry');
      await page.click('.sheets-help-next');
      await typeRowAndCheck(page, 0, 'Item', 'Units');
      await page.click('.sheets-help-next');
      assert.equal(await page.inputValue('#nameBox'), 'B2', 'B2 is active after the headings');
      await clickCell(page, 1, 1);
      await page.keyboard.type('Pens');
      await page.keyboard.press('Tab');
      await page.keyboard.type('8');
      await page.keyboard.press('Enter');
      assert.deepEqual([await hook(page, 'displayedValue', 1, 1), await hook(page, 'displayedValue', 1, 2)], ['Pens', '8']);
      await page.click('.sheets-help-check');
      assert.match(await page.textContent('.sheets-help-status'), new RegExp(`^${wrongCell}`));
      await snapshot(page, `help-entry-wrong-cell-${theme}-${language}`);
    });
  });
}

// The IF step typed with ";" between the arguments, as other programs read it
// in these languages: the card says to use commas, then passes the formula.
for (const [language, theme, scale, told] of [['en', 'light', 100, 'Separate the parts of the formula with commas'], ['hr', 'dark', 200, 'Dijelove formule odvojite zarezima']]) {
  test(`the IF step typed with semicolons is told to use commas, ${language}`, async () => {
    await withEditor(withLanguage(language, theme, scale), async (page) => {
      await startCourse(page, 'formulas', 'conditionalFormulas');
      await page.click('.sheets-help-next');
      await clickCell(page, 1, 3);
      await page.keyboard.type('=if(b2>=e1;"Free";"Paid")');
      await page.keyboard.press('Enter');
      await page.click('.sheets-help-check');
      assert.match(await page.textContent('.sheets-help-status'), new RegExp(`^${told}`));
      await snapshot(page, `help-formula-separator-${theme}-${language}-${scale}`);
      await clickCell(page, 1, 3);
      await page.keyboard.type('=IF(B2>=E1,"Free","Paid")');
      await page.keyboard.press('Enter');
      await page.click('.sheets-help-check');
      assert.equal(await page.textContent('.sheets-help-status'), language === 'hr' ? 'Točno' : 'Correct');
    });
  });
}

test('the practice card moves with the arrow keys on its handle and Home returns it', async () => {
  await withEditor({}, async (page) => {
    await startCourse(page, 'formulas', 'formulas');
    const place = () => page.$eval('#sheetsHelpPanel', (panel) => JSON.parse(JSON.stringify(panel.getBoundingClientRect())));
    const home = await place();
    await page.focus('.sheets-help-move');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Shift+ArrowUp');
    const moved = await place();
    assert.equal(Math.round(home.left - moved.left), 16);
    assert.equal(Math.round(home.top - moved.top), 48);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    assert.equal(Math.round((await place()).left), Math.round(home.left), 'never past its corner');
    await page.keyboard.press('Home');
    assert.deepEqual(await place(), home);
    for (let step = 0; step < 40; step++) await page.keyboard.press('Shift+ArrowLeft');
    await page.setViewportSize({ width: 900, height: 700 });
    await settle(page);
    const [card, area] = await page.evaluate(() => [document.getElementById('sheetsHelpPanel'), document.querySelector('.workbook-stage')]
      .map((node) => JSON.parse(JSON.stringify(node.getBoundingClientRect()))));
    assert.ok(card.left >= area.left - 0.5 && card.right <= area.right + 0.5, 'the card stays inside the workbook area');
  });
});

const LOOKS = [['light', 'en', 100], ['dark', 'en', 100], ['light', 'hr', 100], ['dark', 'hr', 100], ['light', 'sl', 100], ['dark', 'sl', 100], ['light', 'en', 200], ['dark', 'hr', 200]];
for (const [theme, language, scale] of LOOKS) {
  test(`snapshots of the written help and the practice card, ${theme}, ${language}, interface ${scale}%`, async () => {
    await withEditor(withLanguage(language, theme, scale), async (page) => {
      const name = (what) => `help-${what}-${theme}-${language}${scale === 100 ? '' : `-scale-${scale}`}`;
      await openWrittenHelp(page);
      await settle(page);
      await snapshot(page, name('index'));
      await page.click('.sheets-help-topic-link[data-topic="conditionalFormulas"]');
      await page.click('.sheets-help-example-data summary');
      await settle(page);
      await snapshot(page, name('topic'));
      await page.$eval('.sheets-help-tip', (tip) => tip.scrollIntoView({ block: 'end' }));
      await settle(page);
      await snapshot(page, name('topic-example'));
      await page.keyboard.press('Escape');
      await startCourse(page, 'formulas', 'formulaErrors');
      await page.click('.sheets-help-next');
      await page.click('.sheets-help-check');
      await page.click('.sheets-help-hint summary');
      await settle(page);
      await snapshot(page, name('card'));
    });
  });
}

// The pivot course done in the Pivot Table pane by real input; every step is
// checked live as the pane changes, and the card says so.
async function doPivotCourse(page, look) {
  const ui = await page.evaluate(() => window.VemraFoliumHelpContent.locale(document.documentElement.lang).ui);
  const passes = async (what) => {
    await page.waitForFunction(() => {
      const status = document.querySelector('.sheets-help-status');
      return Boolean(status && status.classList.contains('is-correct'));
    }, null, { timeout: 5000 }).catch(() => {});
    assert.equal(await page.textContent('.sheets-help-status'), ui.correct, what);
  };
  const next = () => page.click('.sheets-help-next');
  await startCourse(page, 'analysis', 'pivot');
  await next();
  await clickCell(page, 0, 0);
  for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown']) await page.keyboard.press(`Shift+${key}`);
  await passes('A1:D5 selected');
  await next();
  // A large interface leaves the button in the ribbon's overflow menu, which
  // stays open over the card until Escape or a click elsewhere.
  await ribbonCommand(page, 'data', '#pivotTableButton');
  await page.waitForSelector('#pivotModal:not(.hidden) .pivot-field');
  await passes('the pane open on A1:D5');
  await next();
  const chip = (area, index) => `.pivot-area[data-pivot-area="${area}"] .pivot-chip[data-index="${index}"]`;
  assert.deepEqual(await texts(page, `.pivot-area[data-pivot-area="rows"] .pivot-chip-name`), ['Region'], 'the pane starts with Region in rows');
  await page.click(`${chip('rows', 0)} .pivot-chip-button:last-child`);
  await page.selectOption('select[data-pivot-add="1"]', 'rows');
  await passes('Product alone in rows');
  if (look) await snapshot(page, look('pivot-card-rows'));
  await next();
  await page.selectOption('select[data-pivot-add="0"]', 'columns');
  await passes('Region in columns');
  await next();
  assert.deepEqual(await texts(page, `.pivot-area[data-pivot-area="values"] .pivot-chip-name`), ['SUM of Orders'], 'and with Orders in values');
  await page.click(`${chip('values', 0)} .pivot-chip-button:last-child`);
  await page.selectOption('select[data-pivot-add="3"]', 'values');
  await passes('Units summed in values');
  await next();
  assert.notEqual(await page.textContent('.sheets-help-status'), ui.correct, 'nothing created yet');
  await page.click('#pivotApply');
  await passes('the table created on a new worksheet');
  assert.equal(await page.textContent('.sheets-help-completed'), ui.completed);
  assert.equal(await hook(page, 'activeSheetName'), 'Sheet1 Pivot');
  assert.equal(await page.isHidden('#sheetGroupIndicator'), true, 'the new worksheet is not grouped with the practice sheet');
  if (look) await snapshot(page, look('pivot-card-complete'));
}

test('the pivot course passes step by step as it is done in the Pivot Table pane', async () => {
  await withEditor({}, (page) => doPivotCourse(page, null));
});

const PIVOT_LOOKS = [['light', 'en', 100], ['dark', 'hr', 100], ['light', 'hr', 200], ['dark', 'en', 200]];
for (const [theme, language, scale] of PIVOT_LOOKS) {
  test(`snapshots of the pivot course beside the Pivot Table pane, ${theme}, ${language}, interface ${scale}%`, async () => {
    await withEditor(withLanguage(language, theme, scale), (page) => doPivotCourse(page, (what) => `help-${what}-${theme}-${language}-scale-${scale}`));
  });
}
