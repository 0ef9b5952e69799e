'use strict';
// The suite runtime's icons and focus helpers on the real page.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, waitForStartup } = require('./helpers/browser');

const editor = useEditorBrowser();

test('every icon of the page is drawn from the registry, none with the fallback', async () => {
  const opened = await editor.open({});
  try {
    await waitForStartup(opened.page);
    const icons = await opened.page.evaluate(() => {
      const hosts = [...document.querySelectorAll('[data-lucide]')];
      return {
        total: hosts.length,
        drawn: hosts.filter((host) => host.querySelector('svg')).length,
        fallback: hosts.filter((host) => host.hasAttribute('data-lucide-fallback')).map((host) => host.dataset.lucide),
      };
    });
    assert.ok(icons.total > 150, `${icons.total} icons`);
    assert.equal(icons.drawn, icons.total);
    assert.deepEqual(icons.fallback, []);
  } finally {
    await opened.context.close();
  }
});

test('arrow keys move through a ribbon toolbar and Tab stays inside an open dialog', async () => {
  const opened = await editor.open({});
  const { page } = opened;
  try {
    await waitForStartup(page);
    await page.evaluate(() => {
      const group = document.querySelector('[data-panel="home"] [data-vemra-ribbon-group="editing"] .group-body');
      // The editing commands wait for their features; the navigation is what is tested here.
      for (const button of group.querySelectorAll('button')) button.disabled = false;
      window.VemraAccessibility.bindToolbarNavigation(group);
      document.getElementById('findButton').focus();
    });
    const focusedId = () => page.evaluate(() => document.activeElement.id);
    await page.keyboard.press('ArrowRight');
    assert.equal(await focusedId(), 'replaceHomeButton');
    await page.keyboard.press('End');
    assert.equal(await focusedId(), 'selectAllHomeButton');
    await page.keyboard.press('ArrowRight');
    assert.equal(await focusedId(), 'findButton', 'wraps to the first');

    await page.evaluate(() => {
      const modal = document.getElementById('promptModal');
      modal.classList.remove('hidden');
      window.__promptFocus = window.VemraAccessibility.bindDialogFocus(modal.querySelector('.dialog-card'), { initialFocus: '#promptInput' });
    });
    await page.waitForFunction(() => document.activeElement.id === 'promptInput');
    const order = [];
    for (let i = 0; i < 5; i++) {
      await page.keyboard.press('Tab');
      order.push(await focusedId());
    }
    assert.deepEqual(order, ['promptCancel', 'promptOk', 'promptClose', 'promptInput', 'promptCancel']);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedId(), 'promptInput');
  } finally {
    await opened.context.close();
  }
});
