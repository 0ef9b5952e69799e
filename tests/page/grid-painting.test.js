'use strict';
// The painted grid in a real browser: a fixture sheet of every kind of cell,
// light and dark, at 100% and 200% zoom, kept as snapshots to look at.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, waitForStartup, policyViolations, snapshot, setZoom, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

const fixtureWorkbook = require('../js/helpers/grid-fixture.js');

async function openFixture(options) {
  const { page, pageErrors } = await editor.open(options);
  await waitForStartup(page);
  await page.evaluate((data) => window.__vemraFoliumSmoke.loadWorkbook(data), fixtureWorkbook());
  await page.evaluate(() => window.__vemraFoliumSmoke.selectRange && window.__vemraFoliumSmoke.selectRange({ row: 1, col: 1 }, { row: 3, col: 2 }));
  return { page, pageErrors };
}

test('the fixture sheet paints its texts as the display rules say', async () => {
  const { page, pageErrors } = await openFixture({});
  await settle(page);
  const hook = (name, ...args) => page.evaluate(([member, values]) => window.__vemraFoliumSmoke[member](...values), [name, args]);
  assert.equal(await hook('displayedValue', 4, 6), '1.234568e+11');
  assert.equal(await hook('displayedValue', 10, 0), '4,018.65');
  assert.equal(await hook('renderedCellText', 1, 1), '1,234.50');
  assert.match(await hook('renderedCellText', 5, 7), /^#{3,}$/, 'a number wider than its cell shows "#"');
  const overflow = await hook('textOverflowRect', 1, 6);
  assert.ok(overflow.width > 150, 'long text runs over its empty neighbours');
  assert.deepEqual(await hook('conditionalIconAt', 5, 2), { glyph: '▲', color: '#2f9b62', count: 3 });
  assert.equal((await hook('conditionalEffect', 1, 1)).style.fillColor, '#ffc7ce');
  assert.equal((await hook('conditionalIconPresets')).length, 8);
  assert.deepEqual(await policyViolations(page), []);
  assert.deepEqual(pageErrors, []);
});

for (const theme of ['light', 'dark']) {
  for (const zoom of [100, 200]) {
    test(`snapshot of the fixture sheet, ${theme}, ${zoom}%`, async () => {
      const { page, pageErrors } = await openFixture({ colorScheme: theme, localStorage: { 'vemraFolium.lightSheetInDarkMode': 'false' } });
      await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
      await setZoom(page, zoom);
      await page.evaluate(() => window.dispatchEvent(new Event('resize')));
      await settle(page);
      const file = await snapshot(page, `grid-${theme}-${zoom}`);
      assert.ok(file.endsWith('.png'));
      const panel = await page.evaluate(() => {
        const canvas = document.getElementById('gridCanvas');
        const pixel = canvas.getContext('2d').getImageData(canvas.width - 3, canvas.height - 3, 1, 1).data;
        return [pixel[0], pixel[1], pixel[2]];
      });
      assert.equal(panel[0] > 128, theme === 'light', `the sheet's background follows the ${theme} theme`);
      assert.deepEqual(pageErrors, []);
    });
  }
}
