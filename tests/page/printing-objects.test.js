'use strict';
// Floating objects on printed pages in a real browser: drawn by the sheet's
// own renderers (rotation, gradient and picture fills, effects, a connector
// at its glued ends, checked frame text), so the printed markup is the
// screen's; snapshots of the grid beside the preview of the same page.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

// A picture of four coloured quarters, painted in the page.
const quarters = (page) =>
  page.evaluate(() => {
    const canvas = document.createElement('canvas');
    canvas.width = 40;
    canvas.height = 40;
    const context = canvas.getContext('2d');
    [['#e63946', 0, 0], ['#2a9d8f', 20, 0], ['#f4a261', 0, 20], ['#264653', 20, 20]].forEach(([colour, x, y]) => {
      context.fillStyle = colour;
      context.fillRect(x, y, 20, 20);
    });
    return canvas.toDataURL('image/png');
  });

function objectsSheet(picture) {
  const at = (row, col, offsetX = 10, offsetY = 6) => ({ row, col, offsetX, offsetY });
  const cells = [];
  for (let row = 0; row < 24; row += 1) cells.push([row, 0, { v: `Row ${row + 1}` }]);
  const objects = [
    { id: 'rotated', type: 'shape', shape: 'rectangle', text: 'Turned', anchor: at(1, 1), width: 170, height: 80, zIndex: 1, rotation: 30, fillType: 'gradient', gradientType: 'linear', gradientAngle: 0, gradientStops: [{ color: '#d62828', offset: 0 }, { color: '#1d4ed8', offset: 100 }], lineColor: '#222222' },
    { id: 'radial', type: 'shape', shape: 'oval', anchor: at(1, 4), width: 120, height: 90, zIndex: 2, fillType: 'gradient', gradientType: 'radial', fillColor1: '#ffd166', fillColor2: '#06d6a0', effectShadow: 'strong' },
    { id: 'picture', type: 'shape', shape: 'star', anchor: at(7, 4), width: 120, height: 110, zIndex: 3, fillType: 'image', fillImageDataUrl: picture, fillImageFit: 'cover', effectGlow: 'medium' },
    { id: 'left', type: 'shape', shape: 'rectangle', text: 'From', anchor: at(9, 1), width: 90, height: 50, zIndex: 4 },
    { id: 'right', type: 'shape', shape: 'rectangle', text: 'To', anchor: at(14, 3), width: 90, height: 50, zIndex: 5 },
    {
      id: 'glued',
      type: 'line',
      lineKind: 'connector',
      anchor: at(0, 0, 0, 0),
      width: 20,
      height: 20,
      zIndex: 6,
      lineColor: '#7b2cbf',
      content: { routing: 'elbow', fromId: 'left', fromAnchor: { side: 'right', t: 50 }, toId: 'right', toAnchor: { side: 'left', t: 50 } },
    },
    { id: 'frame', type: 'text', anchor: at(18, 1), width: 200, height: 60, zIndex: 7, text: '<i>plain</i>', html: '<img src=x onerror=alert(1)><b>rich</b> <span style="position:fixed;color:#c1121f">text</span>' },
    { id: 'plain', type: 'text', anchor: at(18, 4), width: 110, height: 40, zIndex: 8, text: '<b>as typed</b>' },
  ];
  return { title: 'Objects', sheets: [{ id: 's1', name: 'Drawing', cells, objects, pageLayout: { header: { center: 'Objects &P' } } }] };
}

const loadObjects = async (page) => {
  await hook(page, 'loadWorkbook', objectsSheet(await quarters(page)));
  await settle(page);
};

// Element ids are numbered per drawing; the markup is compared without them.
const withoutIds = (markup) => markup.replace(/vemra-(shape-paint|line-head)-\d+/g, 'vemra-$1-N');

test('objects print as the sheet draws them: the same markup, turned, filled, with effects, the connector on its glued ends', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadObjects(page);
    const screen = await page.$$eval('.sheet-object', (elements) =>
      Object.fromEntries(elements.map((element) => [element.dataset.objectId, { content: element.querySelector('.sheet-object-content').outerHTML, transform: element.style.transform }]))
    );
    const html = await hook(page, 'buildPrintDocument');
    const printPage = await page.context().newPage();
    await printPage.setContent(html);
    const printed = await printPage.$$eval('.print-floating-item', (items) =>
      items.map((item) => ({ content: item.querySelector('.sheet-object-content').outerHTML, transform: item.style.transform }))
    );
    assert.equal(printed.length, 8);
    // At 100 % the page draws at the sheet's size: every object's markup is the screen's.
    const printedByScreen = printed.map((item) => withoutIds(item.content));
    for (const [id, shown] of Object.entries(screen)) assert.ok(printedByScreen.includes(withoutIds(shown.content)), `${id} is printed with the screen's markup`);
    assert.equal(printed[0].transform, 'rotate(30deg)');
    assert.equal(printed[0].transform, screen.rotated.transform);
    assert.match(printed[0].content, /<linearGradient[^>]*gradientTransform="rotate\(-90 0.5 0.5\)"[^>]*><stop offset="0%" stop-color="#d62828"/);
    assert.match(printed[1].content, /<radialGradient/);
    assert.match(printed[1].content, /filter: drop-shadow\(rgba\(16, 24, 40, 0.32\) 0px 12px 20px\)/);
    assert.match(printed[2].content, /<pattern[^>]*><image[^>]*href="data:image\/png;base64,/);
    assert.match(printed[2].content, /filter: drop-shadow\(rgba\(91, 141, 239/);
    // The connector's drawn ends sit on the middle of the facing sides of its shapes.
    const ends = await printPage.evaluate(() => {
      const items = [...document.querySelectorAll('.print-floating-item')];
      const box = (index) => items[index].getBoundingClientRect();
      const connector = items[5];
      const points = connector.querySelector('polyline').getAttribute('points').trim().split(/\s+/).map((pair) => pair.split(',').map(Number));
      const at = ([x, y]) => ({ x: box(5).left + x, y: box(5).top + y });
      return { start: at(points[0]), end: at(points[points.length - 1]), left: box(3).toJSON(), right: box(4).toJSON() };
    });
    const near = (a, b) => Math.abs(a - b) <= 1;
    assert.ok(near(ends.start.x, ends.left.right) && near(ends.start.y, ends.left.top + ends.left.height / 2), JSON.stringify(ends));
    assert.ok(near(ends.end.x, ends.right.left) && near(ends.end.y, ends.right.top + ends.right.height / 2), JSON.stringify(ends));
    // A frame's stored markup prints its checked text and styles, never active content or positioning.
    const frame = printed[6].content;
    assert.match(frame, /rich/);
    assert.doesNotMatch(frame, /<img|onerror|position/);
    assert.match(printed[7].content, /&lt;b&gt;as typed&lt;\/b&gt;/, 'a frame without markup prints its text as typed');
    assert.doesNotMatch(printed[7].content, /<b>/);
    await printPage.close();
  });
});

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'hr', 200]]) {
  test(`snapshots of the objects on the grid beside their preview page, ${theme}, ${language}, ${zoom}%`, async () => {
    const stub = { preferences: { ui: { language, appearance: theme, defaultSheetZoom: zoom } } };
    await editor.withEditor({ stub, colorScheme: theme }, async ({ page }) => {
      await loadObjects(page);
      await snapshot(page, `printing-objects-grid-${theme}-${language}-${zoom}`);
      await page.keyboard.press('Control+p');
      await page.waitForSelector('#printPreviewModal:not(.hidden)');
      const frame = page.frameLocator('.print-preview-frame >> nth=0');
      await frame.locator('.print-floating-item >> nth=7').waitFor();
      assert.equal(await frame.locator('.print-floating-item').count(), 8);
      await snapshot(page, `printing-objects-preview-${theme}-${language}-${zoom}`);
    });
  });
}
