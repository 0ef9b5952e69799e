'use strict';
// What the editor makes stays within what a saved file may hold, so every
// saved workbook opens again: a 129th sheet and an over-long formula are
// refused where they are made, with the message of the readers of saved
// files, and a save the package build refuses keeps the workbook as it was.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, hook, settle, snapshot } = require('./helpers/browser');

const editor = useEditorBrowser();

const SHEET_LIMIT = 'The workbook must have between 1 and 128 worksheets.';
const toast = (page) => page.$eval('#toast', (element) => [element.textContent, element.className]);
const sheetCount = (page) => page.evaluate(() => window.__vemraFoliumSmoke.workbook().sheets.length);
const sheetsWorkbook = (count) => ({ title: 'Sheets', sheets: Array.from({ length: count }, (_, i) => ({ id: `s${i + 1}`, name: `Sheet${i + 1}`, cells: [] })) });

test('a 129th sheet is refused by every way of making one, with the reader\'s message; the 128th is made', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', sheetsWorkbook(127));
    await page.click('#addSheetButton');
    assert.equal(await sheetCount(page), 128);
    const fromMenu = (action) => async () => {
      await page.click('#sheetTabs .sheet-tab >> nth=0', { button: 'right' });
      await page.click(`#sheetContextMenu [data-sheet-action="${action}"]`);
    };
    const ways = [
      ['the add button', () => page.click('#addSheetButton')],
      ['New Sheet', fromMenu('new')],
      ['Copy to End', fromMenu('copy')],
      ['Duplicate Sheet', fromMenu('duplicate')],
    ];
    for (const [label, act] of ways) {
      await page.evaluate(() => { document.getElementById('toast').textContent = ''; });
      await act();
      assert.deepEqual(await toast(page), [SHEET_LIMIT, 'toast error'], label);
      assert.equal(await sheetCount(page), 128, label);
    }
  });
});

test('a typed formula over 8,192 characters is refused with the reader\'s message and stays in the editor to be shortened', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', { title: 'Marks', sheets: [{ id: 's1', name: 'Marks', cells: [] }] });
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.type('=');
    // 8,402 characters with its "=": 8,401 as the reader counts them.
    await page.keyboard.insertText('1+'.repeat(4200) + '1');
    await page.keyboard.press('Enter');
    assert.deepEqual(await toast(page), ['The formula in cell A1 of the sheet "Marks" is longer than 8,192 characters.', 'toast error']);
    const field = page.locator('#cellEditor');
    assert.equal(await field.isVisible(), true, 'the editor stays open');
    assert.equal((await field.inputValue()).length, 8402);
    assert.equal(await hook(page, 'cellObject', 0, 0), null, 'nothing was stored');
    await field.fill('=' + '1+'.repeat(4095) + '1');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal((await hook(page, 'cellObject', 0, 0)).f.length, 8192, 'a formula of 8,191 characters after its "=" is kept');
    assert.equal(await hook(page, 'evaluateCell', 'Marks', 0, 0), 4096);
  });
});

test('a save the package build refuses writes nothing and keeps the workbook open as it was', async () => {
  const longFormula = '=' + '1+'.repeat(4096) + '1';
  const options = { initScripts: [[() => {
    window.__stubHostAnswers = { pick_save: (args) => ({ token: 'token-new', path: '/home/ana/Marks.' + args.kind, format: args.kind }) };
  }]] };
  await editor.withEditor(options, async ({ page }) => {
    // A formula made longer than the limit outside typing (a renamed sheet
    // lengthens every reference to it).
    await hook(page, 'loadWorkbook', { title: 'Marks', sheets: [{ id: 's1', name: 'Marks', cells: [[0, 0, { f: longFormula }]] }] });
    await page.keyboard.press('ArrowDown');
    await page.keyboard.type('7');
    await page.keyboard.press('Enter');
    const before = await hook(page, 'workbook');
    await page.keyboard.press('Control+s');
    const owner = page.locator('.vemra-owner-dialog');
    await owner.waitFor();
    await owner.locator('input[name="firstName"]').fill('Ana');
    await owner.locator('input[name="lastName"]').fill('Kos');
    await owner.locator('input[name="confirm"]').check();
    await owner.locator('.vemra-owner-primary').click();
    await page.waitForFunction(() => document.getElementById('toast').className === 'toast error');
    assert.deepEqual(await toast(page), ['The formula in cell A1 of the sheet "Marks" is longer than 8,192 characters.', 'toast error']);
    const commands = await page.evaluate(() => window.__stubHost.calls().map((call) => call.command));
    assert.equal(commands.includes('write_workbook'), false, 'nothing is written');
    assert.equal(commands.includes('evidence_sign'), false, 'nothing is signed');
    assert.deepEqual(await hook(page, 'workbook'), before, 'the workbook is as it was');
    assert.match(await page.title(), /^Marks \* — /, 'and still unsaved');
  });
});

test('the refusal of an over-long formula reads whole beside the open editor: English and Croatian, light and dark, 100 and 200 %', async () => {
  const looks = [
    ['en', 'light', 100, 'The formula in cell A1 of the sheet "Marks" is longer than 8,192 characters.'],
    ['hr', 'dark', 200, 'Formula u ćeliji A1 lista „Marks” dulja je od 8.192 znaka.'],
    ['hr', 'light', 100, 'Formula u ćeliji A1 lista „Marks” dulja je od 8.192 znaka.'],
    ['en', 'dark', 200, 'The formula in cell A1 of the sheet "Marks" is longer than 8,192 characters.'],
  ];
  for (const [language, theme, scale, message] of looks) {
    await editor.withEditor({ stub: { preferences: { ui: { language, appearance: theme, scale } } } }, async ({ page }) => {
      await hook(page, 'loadWorkbook', { title: 'Marks', sheets: [{ id: 's1', name: 'Marks', cells: [] }] });
      await page.keyboard.type('=');
      await page.keyboard.insertText('1+'.repeat(4200) + '1');
      await page.keyboard.press('Enter');
      assert.deepEqual(await toast(page), [message, 'toast error'], `${language} ${theme} ${scale}`);
      const box = await page.locator('#toast').boundingBox();
      const width = await page.evaluate(() => window.innerWidth);
      assert.ok(box.x >= 0 && box.x + box.width <= width, 'the message fits the window');
      await snapshot(page, `formula-too-long-${language}-${theme}-${scale}`);
    });
  }
});

// Paste, fill, Replace All, inserting rows and renaming a sheet may not make
// what a saved workbook could not hold: each is refused where it is made,
// with the reader's message naming the cell, and nothing changes.
test('edits that would make a formula or text too long to save are refused at the edit, naming the cell', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await page.evaluate(() => {
      window.__stubHostAnswers = { clipboard_read_text: () => 'x'.repeat(40000) };
    });
    const joined = (reference, count) => '=' + Array(count).fill(reference).join('+');
    const marks = [
      // 2,731 × "A9" is 8,192 characters: filled down, or with a row
      // inserted above, "A10" makes it longer.
      [0, 1, { f: joined('A9', 2731) }],
      // 32,000 characters: "tiger" for "cat" makes 48,000.
      [0, 2, { v: 'cat '.repeat(8000) }],
    ];
    // 900 × "Marks!A1" is 8,099 characters; quoting "Results of May" makes 17,999.
    const other = [[1, 2, { f: joined('Marks!A1', 900) }]];
    const workbook = { title: 'Limits', sheets: [{ id: 's1', name: 'Marks', cells: marks }, { id: 's2', name: 'Other', cells: other }] };
    await hook(page, 'loadWorkbook', workbook);
    await settle(page);
    const document = () => page.evaluate(() => JSON.stringify(window.__vemraFoliumSmoke.workbook().sheets.map((sheet) => [sheet.name, sheet.cells])));
    const before = await document();
    const message = (kind, cell, sheet) => kind === 'formula'
      ? `The formula in cell ${cell} of the sheet "${sheet}" is longer than 8,192 characters.`
      : `The text in cell ${cell} of the sheet "${sheet}" is longer than 32,767 characters.`;
    const edits = [
      ['paste', message('text', 'E1', 'Marks'), async () => {
        await hook(page, 'setSelection', 0, 4);
        await hook(page, 'pasteClipboard', 'all');
      }],
      ['fill', message('formula', 'B2', 'Marks'), () => hook(page, 'fillRange', 0, 1, 0, 1, 0, 1, 1, 1)],
      ['Replace All', message('text', 'C1', 'Marks'), async () => {
        await page.click('#replaceHomeButton');
        await page.fill('#findInput', 'cat');
        await page.fill('#replaceInput', 'tiger');
        await page.click('#replaceAllButton');
        await page.keyboard.press('Escape');
      }],
      ['insert rows', message('formula', 'B1', 'Marks'), async () => {
        await hook(page, 'setSelection', 0, 0);
        await hook(page, 'structureCommand', 'insertRows');
      }],
      ['rename', message('formula', 'C2', 'Other'), async () => {
        await page.dblclick('#sheetTabs .sheet-tab >> nth=0');
        const field = page.locator('#sheetTabs .sheet-tab-edit');
        await field.fill('Results of May');
        await field.press('Enter');
      }],
    ];
    for (const [label, refusal, act] of edits) {
      await page.evaluate(() => { document.getElementById('toast').textContent = ''; });
      await act();
      await page.waitForFunction(() => document.getElementById('toast').textContent !== '');
      assert.deepEqual(await toast(page), [refusal, 'toast error'], label);
      assert.equal(await document(), before, `${label}: nothing changed`);
      assert.deepEqual(await hook(page, 'undoLabels'), [], `${label}: no step`);
    }
    const tabs = await page.$$eval('#sheetTabs .sheet-tab', (all) => all.map((tab) => tab.textContent.trim()));
    assert.deepEqual(tabs.slice(0, 2), ['Marks', 'Other']);
  });
});
