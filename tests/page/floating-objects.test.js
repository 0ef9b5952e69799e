'use strict';
// Floating objects on the sheet in a real browser: pressed, moved, resized and
// rotated with the pointer, grouped, arranged with charts in one stacking
// order, each change one undo step; snapshots of the selection, the gradient
// editor and the formatting controls.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, setZoom } = require('./helpers/browser');

const editor = useEditorBrowser();

const settle = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
const hook = (page, name, ...args) => page.evaluate(([member, values]) => window.__vemraFoliumSmoke[member](...values), [name, args]);

const shape = (id, col, zIndex, extra = {}) => ({ id, type: 'shape', shape: 'rectangle', text: id, anchor: { row: 2, col, offsetX: 0, offsetY: 0 }, width: 160, height: 90, zIndex, ...extra });

async function loadObjects(page, objects, charts = []) {
  await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects, charts }] });
  await settle(page);
}

const objectOf = async (page, id) => (await hook(page, 'objects')).find((entry) => entry.id === id);
const elementOf = async (page, id) => (await hook(page, 'objectElements')).find((entry) => entry.id === id);

async function centreOf(page, selector) {
  const box = await page.locator(selector).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function drag(page, from, to, { shift = false, steps = 6 } = {}) {
  await page.mouse.move(from.x, from.y);
  if (shift) await page.keyboard.down('Shift');
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps });
  await page.mouse.up();
  if (shift) await page.keyboard.up('Shift');
  await settle(page);
}

async function undo(page) {
  await page.keyboard.press('Control+z');
  await settle(page);
}

test('an inserted object is moved, resized and rotated by the pointer, one undo step each', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadObjects(page, []);
    const added = await hook(page, 'addObject', { type: 'shape', shape: 'rectangle', text: 'Box', width: 160, height: 90 });
    await settle(page);
    assert.match(added.id, /^object-/);
    assert.deepEqual([added.anchor.offsetX, added.anchor.offsetY, added.zIndex], [6, 6, 1]);
    assert.deepEqual(await hook(page, 'selectedObjects'), [added.id]);
    const selector = `.sheet-object[data-object-id="${added.id}"]`;
    assert.equal(await page.locator(`${selector} .vemra-graphics-handle`).count(), 9, 'eight resize handles and the rotation handle');

    // A press and release without moving records nothing.
    const centre = await centreOf(page, selector);
    await page.mouse.click(centre.x, centre.y);
    await settle(page);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert object']);

    await drag(page, centre, { x: centre.x + 50, y: centre.y + 30 });
    let object = await objectOf(page, added.id);
    assert.deepEqual([object.anchor.offsetX, object.anchor.offsetY], [56, 36]);

    // Shift on a corner keeps the proportions; the larger scale wins.
    await drag(page, await centreOf(page, `${selector} [data-handle="se"]`), await centreOf(page, `${selector} [data-handle="se"]`).then((p) => ({ x: p.x + 80, y: p.y + 10 })), { shift: true });
    object = await objectOf(page, added.id);
    assert.deepEqual([Math.round(object.width), Math.round(object.height)], [240, 135]);

    // Rotating with Shift snaps to 15°: a quarter turn around the centre.
    const middle = await centreOf(page, selector);
    const knob = await centreOf(page, `${selector} [data-handle="rotate"]`);
    const radius = middle.y - knob.y;
    await drag(page, knob, { x: middle.x + radius, y: middle.y + 4 }, { shift: true });
    object = await objectOf(page, added.id);
    assert.equal(object.rotation, 90);
    const shown = await elementOf(page, added.id);
    assert.deepEqual([Math.round(shown.width), Math.round(shown.height)], [135, 240], 'the element is turned on screen');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert object', 'Move object', 'Resize object', 'Rotate object']);

    await undo(page);
    assert.equal((await objectOf(page, added.id)).rotation, undefined);
    await undo(page);
    assert.deepEqual([(await objectOf(page, added.id)).width, (await objectOf(page, added.id)).height], [160, 90]);
    await undo(page);
    assert.equal((await objectOf(page, added.id)).anchor.offsetX, 6);
  });
});
