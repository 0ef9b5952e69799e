'use strict';
// The keyboard after ribbon, menu and tab commands, the formatting shortcuts,
// and Escape in the ribbon's text fields and the in-cell editor, by real input.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

async function clickCell(page, row, col, options) {
  const rect = await hook(page, 'cellRect', row, col);
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  await page.mouse.click(box.left + rect.x + rect.width / 2, box.top + rect.y + rect.height / 2, options);
}

const activeCell = async (page) => (await hook(page, 'selectionState')).active;

test('after a ribbon command, a menu command, a ribbon tab or a sheet tab the arrows and Ctrl+Z reach the grid', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', { sheets: [{ id: 'a', name: 'Marks', cells: [[1, 1, { v: 5 }]] }, { id: 'b', name: 'Notes', cells: [] }] });
    await settle(page);
    const presses = [
      ['the Bold button', () => page.click('#boldButton')],
      ['a ribbon tab and back', async () => {
        await page.click('.ribbon-tab[data-tab="insert"]');
        await page.click('.ribbon-tab[data-tab="home"]');
      }],
      ['Clear Contents in the cell menu', async () => {
        await clickCell(page, 1, 1, { button: 'right' });
        await page.click('#gridContextMenu [data-context-action="clear"]');
      }],
      ['a sheet tab', async () => {
        await page.click('.sheet-tab[data-sheet-id="b"]');
        await page.click('.sheet-tab[data-sheet-id="a"]');
      }],
    ];
    for (const [name, press] of presses) {
      await clickCell(page, 1, 1);
      await press();
      assert.equal(await focused(page), 'gridCanvas', name);
      await page.keyboard.press('ArrowDown');
      assert.deepEqual(await activeCell(page), { row: 2, col: 1 }, name);
    }
    const before = (await hook(page, 'undoLabels')).length;
    await page.click('#italicButton');
    await page.keyboard.press('Control+z');
    assert.equal((await hook(page, 'undoLabels')).length, before, 'Ctrl+Z after a ribbon click undid it');
  });
});

test('Ctrl+B, Ctrl+I and Ctrl+U toggle like their buttons, one undo step each', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await clickCell(page, 0, 0);
    const steps = async () => (await hook(page, 'undoLabels')).length;
    const style = async () => ((await hook(page, 'cellObject', 0, 0)) || {}).s || {};
    for (const [key, name, button] of [['b', 'bold', '#boldButton'], ['i', 'italic', '#italicButton'], ['u', 'underline', '#underlineButton']]) {
      const before = await steps();
      await page.keyboard.press(`Control+${key}`);
      await settle(page);
      assert.equal((await style())[name], true, name);
      assert.equal(await page.getAttribute(button, 'aria-pressed'), 'true', `${name} button shows it`);
      assert.equal(await steps(), before + 1, `${name}: one step`);
      await page.keyboard.press(`Control+${key}`);
      await settle(page);
      assert.equal((await style())[name], false, `${name} off again`);
    }
  });
});

test('the font size box keeps the keys until Enter applies or Escape takes the typing back', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await clickCell(page, 0, 0);
    await page.keyboard.type('=1+1');
    await page.keyboard.press('Enter');
    // The sequence a student met: a formula cell, the size box, Ctrl+A, "2", Escape.
    await clickCell(page, 0, 0);
    const before = (await hook(page, 'undoLabels')).length;
    await page.click('#fontSizeSelect');
    await page.keyboard.press('Control+a');
    await page.keyboard.type('2');
    assert.equal(await focused(page), 'fontSizeSelect', 'the box keeps the keys while typing');
    await page.keyboard.press('Escape');
    assert.equal(await focused(page), 'gridCanvas');
    assert.deepEqual(await hook(page, 'cellObject', 0, 0), { f: '=1+1' }, 'neither the text nor a size reached the cell');
    assert.equal((await hook(page, 'undoLabels')).length, before, 'the typing left no step');
    assert.equal(await page.inputValue('#fontSizeSelect'), '11');
    await page.click('#fontSizeSelect');
    await page.keyboard.press('Control+a');
    await page.keyboard.type('14');
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), 'gridCanvas');
    assert.deepEqual(await hook(page, 'cellObject', 0, 0), { f: '=1+1', s: { fontSize: 14 } });
    await page.keyboard.press('ArrowRight');
    assert.deepEqual(await activeCell(page), { row: 0, col: 1 });
  });
});

test('Escape cancels an in-place edit however it was opened', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await clickCell(page, 0, 0);
    await page.keyboard.type('=1+1');
    await page.keyboard.press('Enter');
    const openings = [
      ['typing', async () => page.keyboard.type('77')],
      ['F2 and typing', async () => {
        await page.keyboard.press('F2');
        await page.keyboard.type('9');
      }],
      ['a double-click and typing', async () => {
        await clickCell(page, 0, 0, { clickCount: 2 });
        await page.keyboard.type('9');
      }],
      ['a formula', async () => page.keyboard.type('=A5*2')],
      ['Ctrl+A and typing in the editor', async () => {
        await page.keyboard.press('F2');
        await page.keyboard.press('Control+a');
        await page.keyboard.type('2');
      }],
    ];
    for (const [name, open] of openings) {
      await clickCell(page, 0, 0);
      await open();
      assert.equal(await focused(page), 'cellEditor', name);
      await page.keyboard.press('Escape');
      assert.deepEqual(await hook(page, 'cellObject', 0, 0), { f: '=1+1' }, name);
      assert.equal(await focused(page), 'gridCanvas', name);
    }
  });
});

test('the arrow keys move in the Format Chart panel style gallery by its columns: three, two in a narrow window', async () => {
  const chart = { id: 'chart-a', type: 'column', sourceSheetId: 'a', sourceRange: { minRow: 0, maxRow: 2, minCol: 0, maxCol: 1 }, anchor: { row: 4, col: 1, offsetX: 0, offsetY: 0 }, width: 300, height: 200, zIndex: 1 };
  const cells = [[0, 0, { v: 'Item' }], [0, 1, { v: 'Qty' }], [1, 0, { v: 'Pen' }], [1, 1, { v: 3 }], [2, 0, { v: 'Ink' }], [2, 1, { v: 5 }]];
  for (const [width, columns] of [[1440, 3], [740, 2]]) {
    await editor.withEditor({ viewport: { width, height: 900 } }, async ({ page }) => {
      await hook(page, 'loadWorkbook', { sheets: [{ id: 'a', name: 'Marks', cells, charts: [chart] }] });
      await hook(page, 'selectChart', 'chart-a');
      await hook(page, 'openChartEditor', 'chart-a');
      await page.click('#chartFormatPanel [role="tab"][data-tab="design"]');
      await page.click('#chartFormatPanel .chart-format-gallery [data-chart-style="2"]');
      // The pointer leaves the gallery, so that no hovered tile previews its style.
      await page.mouse.move(5, 5);
      await page.focus('#chartFormatPanel .chart-format-gallery [data-chart-style="2"]');
      const styleFocused = () => page.evaluate(() => Number(document.activeElement.dataset.chartStyle));
      const steps = [['ArrowRight', 3], ['ArrowDown', 3 + columns], ['ArrowLeft', 2 + columns], ['ArrowUp', 2]];
      for (const [key, expected] of steps) {
        await page.keyboard.press(key);
        assert.equal(await styleFocused(), expected, `${width} px: ${key}`);
      }
      await page.keyboard.press('ArrowDown');
      assert.equal(await styleFocused(), 2 + columns);
      await page.keyboard.press('Enter');
      await settle(page);
      assert.equal(await hook(page, 'activeChartStyle'), 2 + columns, `${width} px: Enter applies the focused style`);
    });
  }
});

test('a click into the Name Box selects its text, so a typed address replaces it and Enter goes there', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await clickCell(page, 1, 1);
    for (const [typed, expected] of [['C5', { row: 4, col: 2 }], ['a1', { row: 0, col: 0 }]]) {
      await page.click('#nameBox');
      await page.keyboard.type(typed);
      await page.keyboard.press('Enter');
      assert.deepEqual(await activeCell(page), expected, typed);
      assert.equal(await focused(page), 'gridCanvas', `${typed}: the grid has the keys again`);
    }
    // A second click into the focused box places the caret as usual.
    await page.click('#nameBox');
    await page.click('#nameBox');
    assert.equal(await page.$eval('#nameBox', (box) => box.selectionStart === box.selectionEnd), true);
  });
});
