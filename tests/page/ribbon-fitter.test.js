'use strict';
// The ribbon fitter: trailing groups move into "More" when the window or the
// interface scale leaves no room, and back in their order when there is.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage, snapshot } = require('./helpers/browser');

let page;

useEditorPage({}, { onReady: (started) => ({ page } = started) });

const frames = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

async function layout(width, scale) {
  await page.setViewportSize({ width, height: 700 });
  await page.evaluate((value) => {
    document.documentElement.setAttribute('data-interface-scale', String(value));
    document.documentElement.style.setProperty('--vemra-interface-scale', String(value / 100));
  }, scale);
  await frames();
  return page.evaluate(() => {
    const panel = document.querySelector('.ribbon-panel.active');
    const wrapper = panel.querySelector('.zep-ribbon-overflow');
    const keys = (nodes) => [...nodes].map((group) => group.dataset.vemraRibbonGroup);
    const groups = panel.querySelectorAll(':scope > .ribbon-group');
    const last = groups[groups.length - 1];
    const right = panel.getBoundingClientRect().right;
    return {
      inPanel: keys(groups),
      inMenu: keys(wrapper.querySelectorAll('.zep-ribbon-overflow-menu > .ribbon-group')),
      moreShown: !wrapper.classList.contains('hidden'),
      caption: wrapper.querySelector('.zep-ribbon-more').textContent,
      fits: last.getBoundingClientRect().right <= right + 0.5 && wrapper.getBoundingClientRect().right <= right + 0.5,
      lastMarked: last.classList.contains('zep-ribbon-last-visible'),
    };
  });
}

async function setLanguage(language) {
  await page.evaluate((value) => document.querySelector(`[data-language="${value}"]`).click(), language);
  await frames();
}

test('trailing groups move into More as the window narrows and come back in order, in English and Croatian, at scale 100 and 150', async () => {
  const all = (await layout(1920, 100)).inPanel;
  const counts = {};
  for (const language of ['en', 'hr']) {
    await setLanguage(language);
    for (const scale of [100, 150]) {
      for (const width of [1440, 1024, 800]) {
        const state = await layout(width, scale);
        const name = `${language}-${scale}-${width}`;
        counts[name] = state.inMenu.length;
        assert.deepEqual([...state.inPanel, ...state.inMenu], all, `${name}: every group once, in order`);
        assert.equal(state.moreShown, state.inMenu.length > 0, name);
        assert.equal(state.fits, true, `${name}: nothing passes the panel's edge`);
        assert.equal(state.lastMarked, true, name);
        assert.equal(state.caption.endsWith(language === 'hr' ? 'Više' : 'More'), true, name);
        await snapshot(page, `ribbon-fit-${name}`);
      }
      // Narrower windows hold no more groups in the panel.
      assert.ok(counts[`${language}-${scale}-1440`] <= counts[`${language}-${scale}-1024`], JSON.stringify(counts));
      assert.ok(counts[`${language}-${scale}-1024`] <= counts[`${language}-${scale}-800`], JSON.stringify(counts));
      assert.ok(counts[`${language}-${scale}-800`] > 0, JSON.stringify(counts));
    }
    for (const width of [1440, 1024, 800]) assert.ok(counts[`${language}-150-${width}`] >= counts[`${language}-100-${width}`], JSON.stringify(counts));
  }
  assert.ok(counts['hr-100-1024'] >= counts['en-100-1024'], JSON.stringify(counts));
  await setLanguage('en');
  const wide = await layout(1920, 100);
  assert.deepEqual(wide.inPanel, all);
  assert.deepEqual(wide.inMenu, []);
  assert.equal(wide.moreShown, false);
});

test('the More menu opens under its button at scale 150, holds the groups, and a tab click closes it', async () => {
  await layout(800, 150);
  await page.click('.ribbon-panel.active .zep-ribbon-more');
  const placed = await page.evaluate(() => {
    const button = document.querySelector('.ribbon-panel.active .zep-ribbon-more').getBoundingClientRect();
    const menu = document.querySelector('.ribbon-panel.active .zep-ribbon-overflow-menu');
    const rect = menu.getBoundingClientRect();
    return { gap: rect.top - button.bottom, inside: rect.left >= 7.5 && rect.right <= innerWidth - 7.5, expanded: document.querySelector('.ribbon-panel.active .zep-ribbon-more').getAttribute('aria-expanded') };
  });
  assert.ok(Math.abs(placed.gap - 4) < 1, JSON.stringify(placed));
  assert.equal(placed.inside, true);
  assert.equal(placed.expanded, 'true');
  await snapshot(page, 'ribbon-fit-more-open-150');
  await page.keyboard.press('Escape');
  // The focus comes back to the button just after the key event.
  await page.waitForFunction(() => document.activeElement.classList.contains('zep-ribbon-more'), null, { timeout: 5000 });
  await page.click('.ribbon-panel.active .zep-ribbon-more');
  await page.click('.ribbon-tab[data-tab="view"]');
  await frames();
  assert.equal(await page.evaluate(() => document.querySelectorAll('.zep-ribbon-overflow-menu:not(.hidden)').length), 0);
  await page.click('.ribbon-tab[data-tab="home"]');
  await layout(1440, 100);
});
