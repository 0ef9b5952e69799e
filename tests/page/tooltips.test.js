'use strict';
// The page's own tooltips by real pointer input: shown after a hover with the
// control's text, never empty, hidden when the control is pressed or a menu
// opens, and layered below menus.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot } = require('./helpers/browser');

const editor = useEditorBrowser();
const SHOW_WAIT_MS = 900;

const tooltip = (page) => page.evaluate(() => {
  const tip = document.querySelector('.page-tooltip');
  return tip && !tip.classList.contains('hidden') ? tip.textContent : null;
});

// The text of the tooltip once it shows, or null when none shows in time: a
// loaded machine may fire the show timer well after its delay.
async function shownTooltip(page) {
  const shown = await page
    .waitForFunction(() => {
      const tip = document.querySelector('.page-tooltip');
      return tip && !tip.classList.contains('hidden');
    }, null, { timeout: 10000 })
    .then(() => true, () => false);
  return shown ? tooltip(page) : null;
}

async function hover(page, selector) {
  const box = await page.locator(selector).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2, { steps: 2 });
  return box;
}

test('a control shows its title after a hover, below it, until the pointer leaves', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hover(page, '#boldButton');
    assert.equal(await shownTooltip(page), 'Bold');
    const [tipBox, buttonBox] = await Promise.all([page.locator('.page-tooltip').boundingBox(), page.locator('#boldButton').boundingBox()]);
    assert.ok(tipBox.y >= buttonBox.y + buttonBox.height, 'below its control');
    await page.mouse.move(5, 600);
    assert.equal(await tooltip(page), null, 'hidden once the pointer leaves');
  });
});

test('an icon in a dialog shows its tooltip above the dialog and is named by it', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await page.evaluate(() => window.__vemraFoliumSmoke.loadWorkbook({ sheets: [{ id: 's1', name: 'Sheet1', comments: [{ id: 'comment-1', row: 1, col: 1, text: 'Check the totals' }] }] }));
    await page.click('.ribbon-tab[data-tab="review"]');
    await page.click('#showCommentsButton');
    await page.waitForSelector('#commentsModal:not(.hidden)');
    for (const [selector, name, picture] of [['.comment-entry-resolve', 'Resolve comment', 'resolve'], ['.comment-entry-delete', 'Delete comment', 'delete']]) {
      assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
      await hover(page, selector);
      assert.equal(await shownTooltip(page), name);
      // What is on top at the tooltip's middle is the tooltip, not the dialog
      // (the tooltip takes no pointer events; it is let take them to be found).
      const onTop = await page.evaluate(() => {
        const tip = document.querySelector('.page-tooltip');
        const box = tip.getBoundingClientRect();
        tip.style.pointerEvents = 'auto';
        const found = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
        tip.style.pointerEvents = '';
        return found === tip;
      });
      assert.equal(onTop, true, `${name}: the tooltip shows over the dialog`);
      await snapshot(page, `tooltip-in-dialog-${picture}`);
      await page.mouse.move(5, 600);
    }
  });
});

test('pressing the control hides its tooltip until the pointer leaves it', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hover(page, '#boldButton');
    assert.equal(await shownTooltip(page), 'Bold');
    await page.mouse.down();
    await page.mouse.up();
    assert.equal(await tooltip(page), null);
    await page.waitForTimeout(SHOW_WAIT_MS);
    assert.equal(await tooltip(page), null, 'not shown again over the pressed control');
    await hover(page, '#italicButton');
    assert.equal(await shownTooltip(page), 'Italic');
  });
});

test('a control whose title is blank or turns blank shows nothing', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await page.evaluate(() => {
      document.getElementById('boldButton').title = '   ';
      document.getElementById('italicButton').title = 'Later';
    });
    await hover(page, '#boldButton');
    await page.waitForTimeout(SHOW_WAIT_MS);
    assert.equal(await tooltip(page), null);
    await hover(page, '#italicButton');
    assert.equal(await shownTooltip(page), 'Later', 'a title set later is taken too');
  });
});

test('an open menu hides the tooltip and stays above any later one', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await page.click('.ribbon-tab[data-tab="file"]');
    await hover(page, '#languageButton');
    assert.ok(await shownTooltip(page));
    await page.click('#languageButton');
    await page.waitForSelector('#languageMenu:not(.hidden)');
    assert.equal(await tooltip(page), null, 'the press that opened the menu hid it');
    await hover(page, '#settingsButton');
    assert.ok(await shownTooltip(page));
    const layers = await page.evaluate(() => ({
      tip: Number(getComputedStyle(document.querySelector('.page-tooltip')).zIndex),
      menu: Number(getComputedStyle(document.getElementById('languageMenu')).zIndex),
    }));
    assert.ok(layers.tip < layers.menu, `tooltip ${layers.tip} below menu ${layers.menu}`);
  });
});

for (const [theme, language, scale] of [['light', 'en', 100], ['dark', 'hr', 200]]) {
  test(`snapshot of a tooltip, ${theme}, ${language}, ${scale}%`, async () => {
    const stub = { preferences: { ui: { language, appearance: theme, scale } } };
    await editor.withEditor({ stub, colorScheme: theme }, async ({ page }) => {
      await hover(page, '#boldButton');
      assert.ok(await shownTooltip(page));
      await snapshot(page, `tooltip-${theme}-${language}-${scale}`);
    });
  });
}
