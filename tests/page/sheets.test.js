'use strict';
// The sheet strip, sheet protection, frozen panes and Find and Replace in a
// real browser, driven by real pointer and keyboard input.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

const tabNames = (page) => page.$$eval('#sheetTabs .sheet-tab', (tabs) => tabs.map((tab) => tab.textContent));
const toast = (page) => page.$eval('#toast', (element) => [element.textContent, element.className]);

const withEditor = (options, body) => editor.withEditor(options, body);

function sheetsWorkbook(names, extra = {}) {
  return {
    title: 'Sheets',
    activeSheetId: 's1',
    sheets: names.map((name, index) => ({ id: `s${index + 1}`, name, cells: [[0, 0, { v: `${name} A1` }], [2, 1, { v: 'cat and dog' }]], ...(extra[name] || {}) })),
  };
}

async function openMenuItem(page, tabIndex, action) {
  await page.click(`#sheetTabs .sheet-tab >> nth=${tabIndex}`, { button: 'right' });
  await page.click(`#sheetContextMenu [data-sheet-action="${action}"]`);
}

test('add, rename in the tab (refusals keep the field open), reorder by drag, hide and unhide', async () => {
  await withEditor({}, async ({ page }) => {
    await page.click('#addSheetButton');
    await page.click('#addSheetButton');
    assert.deepEqual(await tabNames(page), ['Sheet1', 'Sheet2', 'Sheet3']);
    assert.equal(await hook(page, 'activeSheetName'), 'Sheet3');

    await page.dblclick('#sheetTabs .sheet-tab >> nth=0');
    const field = page.locator('#sheetTabs .sheet-tab-edit');
    assert.equal(await field.getAttribute('aria-label'), 'Rename Sheet');
    for (const refused of ['Q1:Q2', 'sheet2']) {
      await field.fill(refused);
      await field.press('Enter');
      assert.deepEqual(await toast(page), ['Invalid or duplicate sheet name.', 'toast error']);
      assert.equal(await field.count(), 1, 'the field stays open');
      assert.equal(await field.evaluate((input) => input.selectionEnd - input.selectionStart), refused.length);
    }
    await field.fill('Budget');
    await field.press('Enter');
    assert.deepEqual(await tabNames(page), ['Budget', 'Sheet2', 'Sheet3']);

    // Drag the first tab onto the right half of the third: it becomes last.
    const first = await page.locator('#sheetTabs .sheet-tab >> nth=0').boundingBox();
    const third = await page.locator('#sheetTabs .sheet-tab >> nth=2').boundingBox();
    await page.mouse.move(first.x + first.width / 2, first.y + first.height / 2);
    await page.mouse.down();
    await page.mouse.move(third.x + third.width * 0.5, third.y + third.height / 2, { steps: 4 });
    await page.mouse.move(third.x + third.width * 0.8, third.y + third.height / 2, { steps: 2 });
    assert.equal(await page.locator('#sheetTabs .drag-after').count(), 1);
    await page.mouse.up();
    assert.deepEqual(await tabNames(page), ['Sheet2', 'Sheet3', 'Budget']);

    await openMenuItem(page, 0, 'hide');
    assert.deepEqual(await tabNames(page), ['Sheet3', 'Budget']);
    await openMenuItem(page, 0, 'unhide');
    assert.equal(await page.isVisible('#sheetUnhideModal'), true);
    assert.deepEqual(await page.$$eval('#sheetUnhideSelect option', (options) => options.map((option) => option.textContent)), ['Sheet2']);
    await page.click('#sheetUnhideApply');
    assert.deepEqual(await tabNames(page), ['Sheet2', 'Sheet3', 'Budget']);
    assert.equal(await hook(page, 'activeSheetName'), 'Sheet2');

    await page.evaluate(() => document.querySelector('[data-vemra-command="undo"]').click());
    await settle(page);
    assert.deepEqual(await tabNames(page), ['Sheet3', 'Budget'], 'one undo per operation');
  });
});

test('Shift and Ctrl group tabs; a grouped protected sheet refuses edits for the whole group', async () => {
  await withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', sheetsWorkbook(['North', 'South', 'East'], { South: { protected: true, protection: { allow: {}, passwordHash: '' } } }));
    await page.click('#sheetTabs .sheet-tab >> nth=2', { modifiers: ['Shift'] });
    let state = await hook(page, 'sheetTabsState');
    assert.deepEqual(state.groupedSheetIds.sort(), ['s1', 's2', 's3']);
    assert.equal(state.activeSheetId, 's1');
    assert.equal(await page.textContent('#sheetGroupIndicator'), 'Grouped: 3');
    await page.click('#sheetTabs .sheet-tab >> nth=0', { modifiers: ['Control'] });
    state = await hook(page, 'sheetTabsState');
    assert.equal(state.groupedSheetIds.length, 3, 'Ctrl-clicking the active tab keeps it in the group');
    await page.click('#sheetTabs .sheet-tab >> nth=2', { modifiers: ['Control'] });
    state = await hook(page, 'sheetTabsState');
    assert.deepEqual(state.groupedSheetIds.sort(), ['s1', 's2']);
    assert.deepEqual(await page.$$eval('#sheetTabs .sheet-grouped', (tabs) => tabs.map((tab) => tab.textContent)), ['North', 'South']);

    await page.click('#replaceHomeButton');
    await page.fill('#findInput', 'cat');
    await page.fill('#replaceInput', 'bird');
    await page.click('#replaceAllButton');
    assert.deepEqual(await toast(page), ['Protected sheet: South', 'toast error']);
    assert.equal((await hook(page, 'cellObject', 2, 1)).v, 'cat and dog');

    await page.click('#sheetTabs .sheet-tab >> nth=2');
    state = await hook(page, 'sheetTabsState');
    assert.deepEqual([state.groupedSheetIds, state.activeSheetId], [['s3'], 's3']);
    assert.equal(await hook(page, 'moveSheet', 's3', 0), true);
    assert.equal(await hook(page, 'moveSheet', 's3', 0), false);
    assert.deepEqual((await hook(page, 'sheetTabsState')).tabIds, ['s3', 's1', 's2']);
    assert.deepEqual(await tabNames(page), ['East', 'North', 'South']);
    assert.equal(await page.isVisible('#sheetGroupIndicator'), false);
  });
});

test('a sheet protected with a password refuses edits until unprotected with that password', async () => {
  await withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', sheetsWorkbook(['Data']));
    await page.click('.ribbon-tab[data-tab="review"]');
    await page.click('#protectSheetButton');
    assert.equal(await page.isVisible('#protectionModal'), true);
    await page.check('#protectionModalBody [data-allow-flag="formatCells"]');
    await page.fill('#protectionPassword', 'tajna');
    await page.click('#protectionApply');
    await page.waitForSelector('#protectionModal', { state: 'hidden' });
    const sheet = (await hook(page, 'workbook')).sheets[0];
    assert.equal(sheet.protected, true);
    assert.equal(sheet.protection.allow.formatCells, true);
    assert.match(sheet.protection.passwordHash, /^[0-9a-f]{64}$/);
    assert.equal(await page.getAttribute('#protectSheetButton', 'aria-pressed'), 'true');
    assert.equal(await page.textContent('#protectSheetButton .ribbon-label'), 'Unprotect Sheet');

    await page.click('.ribbon-tab[data-tab="home"]');
    await page.click('#replaceHomeButton');
    await page.fill('#findInput', 'dog');
    await page.fill('#replaceInput', 'cow');
    await page.click('#replaceButton');
    assert.deepEqual(await toast(page), ['Protected sheet: Data', 'toast error']);

    await page.click('.ribbon-tab[data-tab="review"]');
    await page.click('#protectSheetButton');
    assert.equal(await page.textContent('#promptTitle'), 'Enter the sheet protection password');
    assert.equal(await page.getAttribute('#promptInput', 'type'), 'password');
    await page.fill('#promptInput', 'wrong');
    await page.press('#promptInput', 'Enter');
    await page.waitForFunction(() => document.getElementById('toast').textContent === 'Incorrect password.');
    assert.equal((await hook(page, 'workbook')).sheets[0].protected, true);

    await page.click('.ribbon-tab[data-tab="review"]');
    await page.click('#protectSheetButton');
    await page.fill('#promptInput', 'tajna');
    await page.press('#promptInput', 'Enter');
    await page.waitForFunction(() => !window.__vemraFoliumSmoke.workbook().sheets[0].protected);
    assert.equal(await page.getAttribute('#promptInput', 'type'), 'text');
    await page.click('.ribbon-tab[data-tab="home"]');
    await page.click('#replaceButton');
    assert.equal((await hook(page, 'cellObject', 2, 1)).v, 'cat and cow');
  });
});

test('frozen rows and columns from the View tab stay while the sheet scrolls', async () => {
  await withEditor({}, async ({ page }) => {
    await hook(page, 'setRangeValues', [['far']], 400, 60);
    await page.click('.ribbon-tab[data-tab="view"]');
    assert.equal(await page.isDisabled('#unfreezePanesButton'), true);
    await page.click('#freezeTopRowButton');
    await page.click('#freezeFirstColumnButton');
    let state = await hook(page, 'scrollState');
    assert.deepEqual([state.frozenRows, state.frozenCols], [0, 1]);
    // Select C4 through Find, then freeze above and left of it.
    await hook(page, 'setRangeValues', [['mark']], 3, 2);
    await page.click('.ribbon-tab[data-tab="home"]');
    await page.click('#findButton');
    await page.fill('#findInput', 'mark');
    await page.press('#findInput', 'Enter');
    await page.press('#findInput', 'Escape');
    await page.click('.ribbon-tab[data-tab="view"]');
    await page.click('#freezePanesButton');
    state = await hook(page, 'scrollState');
    assert.deepEqual([state.frozenRows, state.frozenCols], [3, 2]);
    assert.equal(await page.isDisabled('#unfreezePanesButton'), false);
    const box = await page.locator('#gridViewport').boundingBox();
    await page.mouse.move(box.x + 400, box.y + 200);
    for (let notch = 0; notch < 6; notch += 1) await page.mouse.wheel(0, 100);
    await page.waitForFunction(() => window.__vemraFoliumSmoke.scrollState().firstRow === 9);
    assert.deepEqual(await hook(page, 'cellRect', 1, 1), { x: 96, y: 22, width: 96, height: 22 });
    await snapshot(page, 'sheets-frozen-panes');
    await page.click('#unfreezePanesButton');
    state = await hook(page, 'scrollState');
    assert.deepEqual([state.frozenRows, state.frozenCols], [0, 0]);
  });
});

test('find steps through matches; Replace and Replace All change cells and undo restores them', async () => {
  await withEditor({}, async ({ page }) => {
    await hook(page, 'setRangeValues', [['Cat', 'dog'], ['concat', 'cat cat'], ['=UPPER("cat")', 'x']], 0, 0);
    await page.click('#findButton');
    await page.fill('#findInput', 'cat');
    assert.equal(await page.textContent('#findCount'), '0 / 4');
    assert.equal(await page.isVisible('#replaceInput'), false);
    await page.press('#findInput', 'Enter');
    assert.equal(await page.textContent('#findCount'), '1 / 4');
    await page.press('#findInput', 'Shift+Enter');
    assert.equal(await page.textContent('#findCount'), '4 / 4');
    // The status bar follows the selection on the next frame.
    await page.waitForFunction(() => document.getElementById('selectionStatus').textContent === 'A3');
    await page.check('#findWholeWords');
    assert.equal(await page.textContent('#findCount'), '0 / 3');
    await page.check('#findMatchCase');
    assert.equal(await page.textContent('#findCount'), '0 / 2');
    await page.uncheck('#findMatchCase');

    await page.click('#findPanel [data-find-mode="replace"]');
    await page.fill('#replaceInput', 'lion');
    await page.press('#replaceInput', 'Enter');
    assert.equal((await hook(page, 'cellObject', 0, 0)).v, 'lion');
    await page.click('#replaceAllButton');
    assert.deepEqual(await toast(page), ['2 replacements', 'toast']);
    assert.equal((await hook(page, 'cellObject', 1, 1)).v, 'lion lion');
    assert.equal((await hook(page, 'cellObject', 2, 0)).f, '=UPPER("lion")');
    assert.equal((await hook(page, 'cellObject', 1, 0)).v, 'concat', 'not a whole word');
    await snapshot(page, 'sheets-find-panel');

    await page.click('#findCloseButton');
    assert.equal(await page.isVisible('#findPanel'), false);
    await page.evaluate(() => document.querySelector('[data-vemra-command="undo"]').click());
    assert.equal((await hook(page, 'cellObject', 1, 1)).v, 'cat cat');
    await page.evaluate(() => document.querySelector('[data-vemra-command="undo"]').click());
    assert.equal((await hook(page, 'cellObject', 0, 0)).v, 'Cat');
  });
});

test('typing into a cell of a grouped sheet enters it on every sheet of the group, as one undo step', async () => {
  await withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', sheetsWorkbook(['North', 'South', 'East']));
    await page.click('#sheetTabs .sheet-tab >> nth=1', { modifiers: ['Control'] });
    await page.focus('#gridCanvas');
    await page.keyboard.press('Control+Home');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.type('=2*21');
    await page.keyboard.press('Enter');
    const values = () => Promise.all(['North', 'South', 'East'].map((name) => hook(page, 'evaluateCell', name, 1, 0)));
    assert.deepEqual(await values(), [42, 42, 0]);
    await page.keyboard.press('Control+z');
    assert.deepEqual(await values(), [0, 0, 0]);
  });
});

test('Ctrl+F opens the panel to find, Ctrl+H to replace', async () => {
  await withEditor({}, async ({ page }) => {
    for (const [keys, replacing] of [['Control+f', false], ['Control+h', true]]) {
      await page.focus('#gridCanvas');
      await page.keyboard.press(keys);
      assert.equal(await page.isVisible('#findPanel'), true, keys);
      assert.equal(await page.isVisible('#replaceInput'), replacing, keys);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'findInput', keys);
      await page.click('#findCloseButton');
    }
  });
});

test('Workbook Properties locks the structure with a password: the tab menu offers only Protect, New Sheet is refused', async () => {
  await withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', sheetsWorkbook(['One', 'Two']));
    const field = (key) => page.locator(`.vemra-ui-properties-card [data-field-key="${key}"]`);
    const apply = () => page.click('.vemra-ui-properties-card [data-dialog-action="apply"]');
    await page.click('.ribbon-tab[data-tab="file"]');
    await page.click('#workbookPropertiesButton');
    await field('author').fill('  Ana  ');
    await field('protectStructure').check();
    await apply();
    assert.deepEqual(await toast(page), ['A password is required to enable protection.', 'toast error']);
    await field('newPassword').fill('lock');
    await field('confirmPassword').fill('lokc');
    await apply();
    assert.deepEqual(await toast(page), ['Passwords do not match.', 'toast error']);
    await field('confirmPassword').fill('lock');
    await apply();
    await page.waitForSelector('.vemra-ui-properties-card', { state: 'detached' });
    const properties = (await hook(page, 'workbook')).properties;
    assert.deepEqual([properties.author, properties.protectStructure], ['Ana', true]);
    assert.match(properties.structurePasswordHash, /^[0-9a-f]{64}$/);

    await page.click('#workbookPropertiesButton');
    await field('protectStructure').uncheck();
    await field('currentPassword').fill('wrong');
    await apply();
    assert.deepEqual(await toast(page), ['Incorrect password.', 'toast error']);
    await page.click('.vemra-ui-properties-card [data-dialog-action="cancel"]');

    await page.click('#sheetTabs .sheet-tab >> nth=0', { button: 'right' });
    const enabled = await page.$$eval('#sheetContextMenu [data-sheet-action]', (items) => items.filter((item) => !item.disabled).map((item) => item.dataset.sheetAction));
    assert.deepEqual(enabled, ['protect']);
    await page.keyboard.press('Escape');
    await page.click('#addSheetButton');
    assert.deepEqual(await toast(page), ['Workbook structure is protected.', 'toast error']);
    assert.deepEqual(await tabNames(page), ['One', 'Two']);
  });
});

test('Tab Color opens the colour picker at the tab; Remove Tab Color clears it; both undo', async () => {
  await withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', sheetsWorkbook(['One', 'Two']));
    await openMenuItem(page, 1, 'tabColor');
    const picker = page.locator('.vemra-ui-color-picker');
    const tab = await page.locator('#sheetTabs .sheet-tab >> nth=1').boundingBox();
    const box = await picker.boundingBox();
    assert.ok(Math.abs(box.x - tab.x) < 40 && box.y + box.height <= tab.y + 1, 'the picker hangs above the tab');
    await picker.locator('.vemra-ui-swatch[title="#ff0000"]').click();
    const colors = async () => (await hook(page, 'workbook')).sheets.map((sheet) => sheet.tabColor);
    assert.deepEqual(await colors(), ['', '#ff0000']);
    assert.equal(await page.$eval('#sheetTabs .sheet-tab >> nth=1', (element) => element.style.getPropertyValue('--sheet-tab-color')), '#ff0000');
    await openMenuItem(page, 1, 'clearTabColor');
    assert.deepEqual(await colors(), ['', '']);
    await page.evaluate(() => document.querySelector('[data-vemra-command="undo"]').click());
    assert.deepEqual(await colors(), ['', '#ff0000']);
  });
});

// The strip with a coloured, a grouped and an active tab, the tab menu and the
// sheet dialogs, in both themes, both interface scales and two languages.
const LOOKS = [
  { name: 'light-en-100', theme: 'light', language: 'en', scale: 100, width: 1440 },
  { name: 'dark-hr-100-zoom-200', theme: 'dark', language: 'hr', scale: 100, width: 1440, zoom: 200 },
  { name: 'light-en-150', theme: 'light', language: 'en', scale: 150, width: 1024 },
  { name: 'dark-hr-150', theme: 'dark', language: 'hr', scale: 150, width: 1024 },
];

for (const look of LOOKS) {
  test(`snapshots of the sheet strip, menu and dialogs: ${look.name}`, async () => {
    await withEditor({ viewport: { width: look.width, height: 760 }, colorScheme: look.theme }, async ({ page }) => {
      const names = ['Summary', 'January results', 'February', 'March', 'Notes', 'Archive 2025', 'Scratch', 'Budget Q1', 'Budget Q2', 'Long sheet name here'];
      await hook(page, 'loadWorkbook', sheetsWorkbook(names, { February: { tabColor: '#d9480f' }, Notes: { tabColor: '#1971c2' } }));
      if (look.language !== 'en') {
        await page.click('.ribbon-tab[data-tab="file"]');
        await page.click('#languageButton');
        await page.click(`#languageMenu [data-language="${look.language}"]`);
        await page.click('.ribbon-tab[data-tab="home"]');
      }
      await page.evaluate(({ theme, scale }) => {
        const root = document.documentElement;
        root.setAttribute('data-theme', theme);
        root.setAttribute('data-interface-scale', String(scale));
        root.style.setProperty('--vemra-interface-scale', String(scale / 100));
      }, look);
      if (look.zoom) {
        await page.$eval('#zoomSlider', (slider, value) => {
          slider.value = String(value);
          slider.dispatchEvent(new Event('input', { bubbles: true }));
        }, look.zoom);
      }
      await page.click('#sheetTabs .sheet-tab >> nth=1');
      await page.click('#sheetTabs .sheet-tab >> nth=3', { modifiers: ['Control'] });
      await settle(page);
      const strip = await page.$eval('.sheet-strip', (element) => {
        const rect = element.getBoundingClientRect();
        const tabs = document.getElementById('sheetTabs');
        return { right: rect.right, tabsRight: tabs.getBoundingClientRect().right, add: document.getElementById('addSheetButton').getBoundingClientRect().right };
      });
      assert.ok(strip.add <= strip.right + 0.5, `the add button stays inside the strip (${JSON.stringify(strip)})`);
      assert.ok(strip.right <= look.width, 'the strip fits the window');
      await snapshot(page, `sheets-strip-${look.name}`);
      await page.click('#sheetTabs .sheet-tab >> nth=1', { button: 'right' });
      await snapshot(page, `sheets-tab-menu-${look.name}`);
      await page.click('#sheetContextMenu [data-sheet-action="moveOrCopy"]');
      await snapshot(page, `sheets-move-copy-${look.name}`);
      await page.click('#sheetMoveCopyCancel');
      await page.click('#sheetTabs .sheet-tab >> nth=1', { button: 'right' });
      await page.click('#sheetContextMenu [data-sheet-action="protect"]');
      await snapshot(page, `sheets-protection-${look.name}`);
      await page.click('#protectionCancel');
    });
  });
}

// Data holds 25,000 formulas no repaint has computed yet; Summary totals them.
function longCalculationWorkbook() {
  const rows = 25000;
  const cells = [];
  for (let row = 0; row < rows; row += 1) cells.push([row, 0, { v: row % 97 }], [row, 1, { f: `=A${row + 1}*2` }]);
  return {
    title: 'Totals',
    activeSheetId: 'data',
    sheets: [
      { id: 'data', name: 'Data', cells },
      { id: 'summary', name: 'Summary', cells: [[0, 0, { f: `=SUM(Data!B1:B${rows})` }]] },
    ],
  };
}

// Every text the status bar's ready field showed, with whether the page's pointer was busy then.
function watchReadyStatus() {
  const status = document.getElementById('readyStatus');
  window.__readyTexts = [];
  new MutationObserver(() => {
    window.__readyTexts.push([status.textContent, getComputedStyle(document.getElementById('gridCanvas')).cursor]);
  }).observe(status, { childList: true, characterData: true, subtree: true });
}

test('a repaint that calculates for long shows "Calculating…" and the busy pointer first; a plain click does not', async () => {
  await withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', longCalculationWorkbook());
    await settle(page);
    await page.evaluate(watchReadyStatus);
    await page.click('#sheetTabs .sheet-tab >> nth=1');
    await settle(page);
    await page.waitForFunction(() => document.getElementById('readyStatus').textContent === 'Ready' && !document.body.classList.contains('busy'));
    assert.deepEqual(await page.evaluate(() => window.__readyTexts), [
      ['Calculating…', 'progress'],
      ['Ready', 'auto'],
    ]);
    assert.equal(await hook(page, 'evaluateCell', 'Summary', 0, 0), 2 * [...Array(25000).keys()].reduce((sum, row) => sum + (row % 97), 0));

    await page.evaluate(() => (window.__readyTexts = []));
    await page.mouse.click(400, 300);
    await settle(page);
    await settle(page);
    assert.deepEqual(await page.evaluate(() => window.__readyTexts), []);
  });
});
