'use strict';
// Connectors in a real browser: drawn from the Lines menu between two
// shapes, glued to their facing sides, following a moved or deleted shape,
// reconnected or set free by dragging an end; snapshots with pictures in crop.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, setZoom, hook, settle, drag } = require('./helpers/browser');

const editor = useEditorBrowser();

const rectangle = (id, row, col, extra = {}) => ({ id, type: 'shape', shape: 'rectangle', text: id, anchor: { row, col, offsetX: 0, offsetY: 0 }, width: 140, height: 80, zIndex: 1, ...extra });

async function boxOf(page, id) {
  return page.locator(`.sheet-object[data-object-id="${id}"]`).boundingBox();
}

// The connector's two ends on screen, read from its drawn stroke.
async function drawnEnds(page, id) {
  return page.locator(`.sheet-object[data-object-id="${id}"]`).evaluate((element) => {
    const box = element.getBoundingClientRect();
    const points = element.querySelector('polyline').getAttribute('points').trim().split(/\s+/).map((pair) => pair.split(',').map(Number));
    const at = ([x, y]) => ({ x: Math.round(box.left + x), y: Math.round(box.top + y) });
    return { start: at(points[0]), end: at(points[points.length - 1]) };
  });
}

const near = (actual, expected, label) => {
  assert.ok(Math.abs(actual.x - expected.x) <= 1 && Math.abs(actual.y - expected.y) <= 1, `${label}: ${JSON.stringify(actual)} is not ${JSON.stringify(expected)}`);
};

async function drawConnector(page, from, to) {
  await page.locator('.ribbon-tab[data-tab="insert"]').click();
  await page.locator('#insertLineButton').click();
  await page.locator('#lineMenu [data-line-type="connector"]').click();
  await drag(page, from, to);
}

test('a connector drawn between two shapes glues to their facing sides and follows a moved shape; undo puts both back', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects: [rectangle('a', 3, 1), rectangle('b', 10, 5)] }] });
    await settle(page);
    const a = await boxOf(page, 'a');
    const b = await boxOf(page, 'b');
    await drawConnector(page, { x: a.x + a.width - 10, y: a.y + 40 }, { x: b.x + 8, y: b.y + 20 });
    const connector = (await hook(page, 'objects')).find((object) => object.lineKind === 'connector');
    assert.deepEqual(
      [connector.content.fromId, connector.content.fromAnchor, connector.content.toId, connector.content.toAnchor, connector.rotation],
      ['a', { side: 'right', t: 50 }, 'b', { side: 'left', t: 25 }, 0],
    );
    near((await drawnEnds(page, connector.id)).start, { x: a.x + a.width, y: a.y + 40 }, 'start on the right side of a');
    near((await drawnEnds(page, connector.id)).end, { x: b.x, y: b.y + 20 }, 'end on the left side of b');
    await drag(page, { x: b.x + 70, y: b.y + 60 }, { x: b.x + 170, y: b.y - 60 });
    const moved = await boxOf(page, 'b');
    assert.equal(Math.round(moved.x - b.x), 100);
    near((await drawnEnds(page, connector.id)).end, { x: moved.x, y: moved.y + 20 }, 'the end follows b');
    near((await drawnEnds(page, connector.id)).start, { x: a.x + a.width, y: a.y + 40 }, 'the start stays on a');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert object', 'Move object']);
    await page.keyboard.press('Control+z');
    await settle(page);
    near((await drawnEnds(page, connector.id)).end, { x: b.x, y: b.y + 20 }, 'undo brings the end back with b');
  });
});

test('dragging a glued end onto another shape reconnects it, with Shift it comes free; a deleted shape leaves its end in place', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const glued = {
      id: 'c',
      type: 'line',
      lineKind: 'connector',
      anchor: { row: 0, col: 0, offsetX: 0, offsetY: 0 },
      width: 20,
      height: 20,
      zIndex: 5,
      content: { routing: 'elbow', fromId: 'a', fromAnchor: { side: 'right', t: 50 }, toId: 'b', toAnchor: { side: 'left', t: 50 } },
    };
    await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects: [rectangle('a', 3, 1), rectangle('b', 10, 5), rectangle('d', 3, 7), glued] }] });
    await settle(page);
    const a = await boxOf(page, 'a');
    const b = await boxOf(page, 'b');
    const d = await boxOf(page, 'd');
    near((await drawnEnds(page, 'c')).end, { x: b.x, y: b.y + 40 }, 'glued on load');
    await hook(page, 'selectObjects', ['c'], 'c');
    await settle(page);
    assert.equal(await page.locator('.sheet-object[data-object-id="c"] .sheet-connector-end.glued').count(), 2);
    const endHandle = await page.locator('[data-connector-end="end"]').boundingBox();
    const from = { x: endHandle.x + endHandle.width / 2, y: endHandle.y + endHandle.height / 2 };
    await drag(page, from, { x: d.x + 30, y: d.y + d.height - 5 });
    let [record] = (await hook(page, 'objects')).filter((object) => object.id === 'c');
    assert.deepEqual([record.content.toId, record.content.toAnchor.side], ['d', 'bottom']);
    const freeAt = { x: d.x + 30, y: d.y + d.height + 120 };
    const handle = await page.locator('[data-connector-end="end"]').boundingBox();
    await drag(page, { x: handle.x + handle.width / 2, y: handle.y + handle.height / 2 }, freeAt, { shift: true });
    [record] = (await hook(page, 'objects')).filter((object) => object.id === 'c');
    assert.deepEqual([record.content.toId, record.content.toAnchor], ['', null]);
    near((await drawnEnds(page, 'c')).end, freeAt, 'the free end stays where it was let go');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Reconnect connector', 'Reconnect connector']);
    await page.locator('.sheet-object[data-object-id="a"]').click();
    await page.keyboard.press('Delete');
    await settle(page);
    near((await drawnEnds(page, 'c')).start, { x: a.x + a.width, y: a.y + 40 }, 'the start keeps its place without a');
    await page.keyboard.press('Control+z');
    await settle(page);
    assert.equal(await page.locator('.sheet-object[data-object-id="a"]').count(), 1);
  });
});

// A 300 × 200 picture painted in the page: a sky, a hill and a sun.
const paintedScene = (page) =>
  page.evaluate(() => {
    const canvas = document.createElement('canvas');
    canvas.width = 300;
    canvas.height = 200;
    const context = canvas.getContext('2d');
    const sky = context.createLinearGradient(0, 0, 0, 200);
    sky.addColorStop(0, '#5dade2');
    sky.addColorStop(1, '#d6eaf8');
    context.fillStyle = sky;
    context.fillRect(0, 0, 300, 200);
    context.fillStyle = '#f4d03f';
    context.beginPath();
    context.arc(230, 55, 28, 0, Math.PI * 2);
    context.fill();
    context.fillStyle = '#27ae60';
    context.beginPath();
    context.ellipse(110, 210, 190, 80, 0, 0, Math.PI * 2);
    context.fill();
    return canvas.toDataURL('image/png');
  });

for (const theme of ['light', 'dark']) {
  for (const zoom of [100, 200]) {
    for (const language of ['en', 'hr']) {
      test(`snapshot of connectors and a picture being cropped, ${theme}, ${zoom}%, ${language}`, async () => {
        await editor.withEditor({ colorScheme: theme }, async ({ page }) => {
          await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
          if (language === 'hr') await page.evaluate(() => document.querySelector('#languageMenu [data-language="hr"]').click());
          const scene = await paintedScene(page);
          const link = (id, fromId, toId, routing, extra = {}) => ({
            id,
            type: 'line',
            lineKind: 'connector',
            anchor: { row: 0, col: 0, offsetX: 0, offsetY: 0 },
            width: 20,
            height: 20,
            zIndex: 9,
            content: { routing, fromId, toId },
            ...extra,
          });
          const objects = [
            rectangle('Start', 2, 1, { fillColor: '#d6eaf8', lineColor: '#2e86c1' }),
            rectangle('Check', 8, 1, { shape: 'diamond', fillColor: '#fdebd0', lineColor: '#ca6f1e' }),
            rectangle('Done', 8, 4, { shape: 'oval', fillColor: '#d5f5e3', lineColor: '#1e8449' }),
            link('c1', 'Start', 'Check', 'straight'),
            link('c2', 'Check', 'Done', 'elbow', { lineStyle: 'dash', lineColor: '#884ea0' }),
            link('c3', 'Start', 'Done', 'elbow'),
            { id: 'photo', type: 'image', name: 'scene.png', dataUrl: scene, anchor: { row: 1, col: 4, offsetX: 50, offsetY: 0 }, width: 180, height: 120, zIndex: 3, crop: { left: 18, top: 10, right: 6, bottom: 12 } },
          ];
          await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects }] });
          await setZoom(page, zoom);
          await settle(page);
          await hook(page, 'selectObjects', ['photo'], 'photo');
          await settle(page);
          await page.locator('.ribbon-tab[data-tab="picture"]').click();
          await page.locator('#contextPictureCropButton').click();
          await settle(page);
          assert.equal(await page.locator('.sheet-picture-crop-ghost').count(), 1);
          // Dashes of 8 and 5 pixels, zoomed; elbow routing draws three right-angled segments.
          const stroke = page.locator('.sheet-object[data-object-id="c2"] polyline');
          assert.equal(await stroke.getAttribute('stroke-dasharray'), `${(8 * zoom) / 100} ${(5 * zoom) / 100}`);
          const corners = (await page.locator('.sheet-object[data-object-id="c3"] polyline').getAttribute('points')).trim().split(/\s+/).map((pair) => pair.split(',').map(Number));
          assert.equal(corners.length, 4);
          for (let index = 1; index < corners.length; index += 1) {
            const [[x0, y0], [x1, y1]] = [corners[index - 1], corners[index]];
            assert.ok(x0 === x1 || y0 === y1, `segment ${index} is horizontal or vertical`);
          }
          assert.equal(await page.locator('#contextPictureCropButton').getAttribute('aria-pressed'), 'true');
          await snapshot(page, `connectors-crop-${theme}-${zoom}-${language}`);
          await hook(page, 'selectObjects', ['c3'], 'c3');
          await settle(page);
          assert.equal(await page.locator('[data-crop-edge]').count(), 0, 'choosing another object leaves crop mode');
          assert.equal(await page.locator('.sheet-connector-end').count(), 2);
          await snapshot(page, `connectors-selected-${theme}-${zoom}-${language}`);
          if (language === 'hr') await page.evaluate(() => document.querySelector('#languageMenu [data-language="en"]').click());
        });
      });
    }
  }
}
