'use strict';
// Menus and labels by real input: context-menu items whose feature is missing
// are disabled until it lands, the Language menu marks the current language,
// and the row heading menu says "Unhide Rows".
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook } = require('./helpers/browser');

const editor = useEditorBrowser();
const CLIPBOARD_ITEMS = ['cut', 'copy', 'paste', 'pasteSpecial'];

async function rightClickCell(page, row, col) {
  const rect = await hook(page, 'cellRect', row, col);
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  await page.mouse.click(box.left + rect.x + rect.width / 2, box.top + rect.y + rect.height / 2, { button: 'right' });
}

const disabledItems = (page, menu, attribute) =>
  page.evaluate(([id, name]) => [...document.querySelectorAll(`#${id} [${name}]`)].filter((item) => item.disabled).map((item) => item.getAttribute(name)), [menu, attribute]);

// Stands in for a build without the clipboard feature: its functions stay undefined.
function clipboardMissing() {
  window.VemraSheetsAppParts = [
    (app) => {
      for (const name of ['copySelection', 'pasteSelection', 'showPasteSpecialMenu']) {
        Object.defineProperty(app, name, { get: () => undefined, set() {}, configurable: true });
      }
    },
  ];
}

for (const [landed, expected] of [[false, CLIPBOARD_ITEMS], [true, []]]) {
  test(`the cell and heading menus' clipboard items ${landed ? 'are enabled once the clipboard lands' : 'are disabled while the clipboard is missing'}`, async () => {
    await editor.withEditor({ initScripts: landed ? [] : [[clipboardMissing]] }, async ({ page }) => {
      await rightClickCell(page, 2, 2);
      assert.deepEqual(await disabledItems(page, 'gridContextMenu', 'data-context-action'), expected);
      if (!landed) await snapshot(page, 'cell-menu-clipboard-missing');
      await page.keyboard.press('Escape');
      const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('rowHeaderCanvas').getBoundingClientRect())));
      await page.mouse.click(box.left + box.width / 2, box.top + 40, { button: 'right' });
      assert.deepEqual(await disabledItems(page, 'headerContextMenu', 'data-header-action'), expected);
      if (landed) return;
      // A disabled item does nothing when pressed.
      await page.click('#headerContextMenu [data-header-action="cut"]', { force: true });
      assert.equal(await page.isVisible('#headerContextMenu'), true);
    });
  });
}

test('the row heading menu says "Unhide Rows" and the column one "Unhide Columns"', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const unhide = () => page.textContent('#headerContextMenu [data-header-action="show"]');
    const rows = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('rowHeaderCanvas').getBoundingClientRect())));
    await page.mouse.click(rows.left + rows.width / 2, rows.top + 40, { button: 'right' });
    assert.equal((await unhide()).trim(), 'Unhide Rows');
    await snapshot(page, 'row-heading-menu');
    await page.keyboard.press('Escape');
    const cols = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('columnHeaderCanvas').getBoundingClientRect())));
    await page.mouse.click(cols.left + 150, cols.top + cols.height / 2, { button: 'right' });
    assert.equal((await unhide()).trim(), 'Unhide Columns');
  });
});

test('the Language menu marks the current language', async () => {
  for (const [theme, language, name] of [['light', 'en', 'English'], ['dark', 'hr', 'Hrvatski']]) {
    const stub = { preferences: { ui: { language, appearance: theme } } };
    await editor.withEditor({ stub }, async ({ page }) => {
      await page.click('.ribbon-tab[data-tab="file"]');
      await page.click('#languageButton');
      const marked = await page.evaluate(() =>
        [...document.querySelectorAll('#languageMenu [data-language]')].filter((item) => getComputedStyle(item, '::before').content.includes('✓')).map((item) => item.textContent.trim()),
      );
      assert.deepEqual(marked, [name]);
      await snapshot(page, `language-menu-${theme}-${language}`);
    });
  }
});

// WCAG relative luminance and contrast of two rgb() colours.
function contrast(first, second) {
  const luminance = (css) => {
    const [r, g, b] = css.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map((value) => {
      const channel = value / 255;
      return channel <= 0.03928 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

test('the text-colour swatch keeps a visible edge on the dark ribbon', async () => {
  const stub = { preferences: { ui: { appearance: 'dark' } } };
  await editor.withEditor({ stub, colorScheme: 'dark' }, async ({ page }) => {
    const colours = await page.evaluate(() => {
      const swatch = document.querySelector('#textColorInput') && document.querySelector('#textColorInput').closest('.color-picker-shell, .color-button').querySelector('.color-picker-proxy-button');
      return { edge: getComputedStyle(swatch).borderTopColor, ribbon: getComputedStyle(document.querySelector('.ribbon-panel.active')).backgroundColor };
    });
    assert.ok(contrast(colours.edge, colours.ribbon) >= 3, `edge ${colours.edge} on ${colours.ribbon}`);
    await snapshot(page, 'text-colour-swatch-dark');
  });
});
