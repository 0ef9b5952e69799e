'use strict';
// Drop-down lists drawn in the page in the desktop host: keys, type-ahead,
// choosing, and placement inside a modal dialog.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { waitForStartup, useEditorBrowser } = require('./helpers/browser');

const editor = useEditorBrowser();
const NAMES = ['alpha', 'beta', 'bold', 'bone', 'boxer', 'cedar', 'delta', 'echo', 'fox', 'golf', 'hotel', 'india', 'juliet', 'kilo', 'oscar', 'otter'];

// A select of the names with a change counter, at the top left of the page.
function addTestSelect(names) {
  const select = document.createElement('select');
  select.id = 'testSelect';
  select.style.cssText = 'position:fixed;left:20px;top:200px;z-index:2147480000';
  for (const name of names) select.appendChild(new Option(name, name));
  window.__changes = [];
  select.addEventListener('input', () => window.__changes.push('input:' + select.value));
  select.addEventListener('change', () => window.__changes.push('change:' + select.value));
  document.body.appendChild(select);
}

// Keys typed in one go, as a quick typist types them, each followed by the
// row it highlights: a loaded machine may deliver real presses further apart
// than the type-ahead's pause.
function typeQuickly(keys) {
  const target = document.activeElement || document.body;
  return keys.map((key) => {
    target.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
    const row = document.querySelector('#vemra-desktop-select-popup .is-highlighted');
    return row ? row.textContent : null;
  });
}

const highlighted = () => {
  const row = document.querySelector('#vemra-desktop-select-popup .is-highlighted');
  return row ? row.textContent : null;
};

test('keys move the highlight, type-ahead resets after a pause, an unchanged choice fires nothing', async () => {
  const { context, page, pageErrors } = await editor.open();
  try {
    await waitForStartup(page);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.vemraDesktop), 'desktop');
    await page.evaluate(addTestSelect, NAMES);
    await page.click('#testSelect');
    await page.waitForSelector('#vemra-desktop-select-popup[role="listbox"]');
    assert.equal(await page.evaluate(highlighted), 'alpha');
    assert.equal(await page.getAttribute('#testSelect', 'aria-expanded'), 'true');
    assert.equal(await page.getAttribute('#testSelect', 'aria-activedescendant'), 'vemra-desktop-option-0');
    await page.keyboard.press('PageDown');
    assert.equal(await page.evaluate(highlighted), NAMES[8]);
    await page.keyboard.press('End');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('PageDown');
    assert.equal(await page.evaluate(highlighted), 'otter', 'PageDown from the last but three stops at the last row');
    await page.keyboard.press('Home');
    assert.deepEqual(await page.evaluate(typeQuickly, ['b', 'o', 'x']), ['beta', 'bold', 'boxer']);
    await page.waitForTimeout(700);
    await page.keyboard.press('o');
    assert.equal(await page.evaluate(highlighted), 'oscar', 'after a pause the typing starts again');
    await page.keyboard.press('Enter');
    assert.equal(await page.locator('#vemra-desktop-select-popup').count(), 0);
    assert.deepEqual(await page.evaluate(() => window.__changes), ['input:oscar', 'change:oscar']);
    assert.equal(await page.getAttribute('#testSelect', 'aria-expanded'), 'false');
    assert.equal(await page.getAttribute('#testSelect', 'aria-controls'), null);
    await page.keyboard.press('Alt+ArrowDown');
    assert.equal(await page.evaluate(highlighted), 'oscar');
    await page.click('#vemra-desktop-select-popup [role="option"]:has-text("oscar")');
    assert.deepEqual(await page.evaluate(() => window.__changes), ['input:oscar', 'change:oscar'], 'the current option again changes nothing');
    await page.keyboard.press('F4');
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#vemra-desktop-select-popup').count(), 0);
    assert.equal(await page.evaluate(() => document.getElementById('testSelect').value), 'oscar');
    assert.deepEqual(pageErrors, []);
  } finally {
    await context.close();
  }
});

test('disabled and hidden options, groups, and a list inside a modal dialog', async () => {
  const { context, page } = await editor.open();
  try {
    await waitForStartup(page);
    await page.evaluate(() => {
      const select = document.createElement('select');
      select.id = 'groupedSelect';
      select.innerHTML = '<option>first</option><option disabled>second</option><option hidden>secret</option>'
        + '<optgroup label="Later"><option>third</option></optgroup><optgroup label="Off" disabled><option>fourth</option></optgroup>';
      document.body.appendChild(select);
      select.style.cssText = 'position:fixed;left:20px;bottom:10px';
    });
    await page.click('#groupedSelect');
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#vemra-desktop-select-popup > div')]
      .map((row) => [row.textContent, row.getAttribute('role'), row.getAttribute('aria-disabled')])), [
      ['first', 'option', null], ['second', 'option', 'true'], ['Later', 'presentation', null], ['third', 'option', null],
      ['Off', 'presentation', null], ['fourth', 'option', 'true'],
    ]);
    const [list, select] = await page.evaluate(() => [document.getElementById('vemra-desktop-select-popup'), document.getElementById('groupedSelect')]
      .map((node) => node.getBoundingClientRect().toJSON()));
    assert.ok(list.bottom <= select.top, 'without room below, the list opens above');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.evaluate(highlighted), 'third', 'disabled rows are skipped');
    await page.mouse.click(700, 400);
    assert.equal(await page.locator('#vemra-desktop-select-popup').count(), 0, 'a press elsewhere closes the list');

    await page.evaluate(() => document.getElementById('settingsButton').click());
    await page.waitForSelector('#vemraSettingsLanguage');
    await page.click('#vemraSettingsLanguage');
    assert.equal(await page.evaluate(() => Boolean(document.querySelector('#vemraSuitexSettingsDialog [role="dialog"] #vemra-desktop-select-popup'))), true);
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#vemraSuitexSettingsDialog').count(), 1, 'Escape closes the list, not the dialog');
  } finally {
    await context.close();
  }
});

// The list of a select opened by a click, beside its control: where it sits against
// the control, and how tall one of its rows is.
async function openedList(page, selector) {
  await page.click(selector);
  await page.waitForSelector('#vemra-desktop-select-popup');
  const placed = await page.evaluate((at) => {
    const [list, select] = [document.getElementById('vemra-desktop-select-popup'), document.querySelector(at)].map((node) => node.getBoundingClientRect());
    const row = document.querySelector('#vemra-desktop-select-popup [role="option"]').getBoundingClientRect();
    return { gap: list.top - select.bottom, left: list.left - select.left, row: row.height };
  }, selector);
  await page.keyboard.press('Escape');
  return placed;
}

test('at 200 % a list opens at its control, as large as the control, on the ribbon and in a dialog', async () => {
  const rows = {};
  for (const scale of [100, 200]) {
    const { context, page } = await editor.open({ viewport: { width: 2560, height: 1000 }, stub: { preferences: { ui: { scale } } } });
    try {
      await waitForStartup(page);
      const ribbon = await openedList(page, '#numberFormatSelect');
      await page.evaluate(() => document.getElementById('settingsButton').click());
      await page.waitForSelector('#vemraSettingsScale');
      const dialog = await openedList(page, '#vemraSettingsScale');
      for (const [where, placed] of [['ribbon', ribbon], ['dialog', dialog]]) {
        const name = `${where} at ${scale} %: ${JSON.stringify(placed)}`;
        assert.ok(placed.gap >= 0 && placed.gap <= 4 * (scale / 100), name);
        assert.ok(Math.abs(placed.left) <= 1, name);
        rows[`${where}${scale}`] = placed.row;
      }
    } finally {
      await context.close();
    }
  }
  for (const where of ['ribbon', 'dialog']) {
    const ratio = rows[`${where}200`] / rows[`${where}100`];
    assert.ok(ratio > 1.8 && ratio < 2.2, `${where}: rows ${JSON.stringify(rows)}`);
  }
});

test('without the desktop host object the web view keeps its own lists', async () => {
  // Without the shell's bridge no host object is installed.
  const { context, page } = await editor.open({ stub: false });
  try {
    await waitForStartup(page);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.vemraDesktop), undefined);
    await page.evaluate(addTestSelect, NAMES);
    await page.click('#testSelect');
    assert.equal(await page.locator('#vemra-desktop-select-popup').count(), 0);
  } finally {
    await context.close();
  }
});
