'use strict';
// Lines, connectors and ink strokes in a real browser are pressed on their
// stroke only: a click elsewhere in their box, also inside a selected group's
// box, reaches the cell under it.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, hook, settle, setZoom } = require('./helpers/browser');

const editor = useEditorBrowser();

const PIXEL = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==';
const at = (row, col, offsetX = 0, offsetY = 0) => ({ row, col, offsetX, offsetY });
const shape = (id, anchor) => ({ id, type: 'shape', shape: 'rectangle', text: id, anchor, width: 80, height: 40 });
// Two shapes far apart and a connector across the middle of their box.
const linkedShapes = (routing) => [
  shape('a', at(1, 1)),
  shape('b', at(14, 6)),
  { id: 'c', type: 'line', lineKind: 'connector', anchor: at(2, 1, 80, 0), width: 440, height: 280, content: { routing, startX: 0, startY: 0, endX: 100, endY: 100 } },
];

// `stroked` is the member drawn as a stroke; `onStroke` a point on its stroke
// as fractions of its box; `cell` an empty cell inside its box, off the stroke.
const cases = [
  {
    name: 'a connector between two shapes',
    objects: linkedShapes('straight'),
    stroked: 'c',
    onStroke: [0.5, 0.5],
    cell: [11, 2],
    zoom: 100,
  },
  {
    name: 'an elbow connector at 150%',
    objects: linkedShapes('elbow'),
    stroked: 'c',
    onStroke: [0.5, 0.3],
    cell: [11, 2],
    zoom: 150,
  },
  {
    name: 'an ink loop and a shape',
    objects: [{ id: 'ink', type: 'image', name: 'Pen', dataUrl: PIXEL, lockAspectRatio: true, inkStroke: { width: 2, points: [[0.1, 0.1], [0.9, 0.1], [0.9, 0.9], [0.1, 0.9], [0.1, 0.1]] }, anchor: at(2, 1), width: 440, height: 280 }, shape('b', at(16, 6))],
    stroked: 'ink',
    onStroke: [0.5, 0.1],
    cell: [7, 2],
    zoom: 100,
  },
  {
    name: 'an ink dot and a shape',
    objects: [{ id: 'ink', type: 'image', name: 'Pen', dataUrl: PIXEL, lockAspectRatio: true, inkStroke: { width: 4, points: [[0.5, 0.5]] }, anchor: at(2, 1), width: 440, height: 280 }, shape('b', at(16, 6))],
    stroked: 'ink',
    onStroke: [0.5, 0.5],
    cell: [7, 2],
    zoom: 100,
  },
  {
    name: 'a line in a tall box and a shape',
    objects: [{ id: 'line', type: 'line', lineKind: 'arrow', anchor: at(2, 1), width: 300, height: 160 }, shape('b', at(14, 6))],
    stroked: 'line',
    onStroke: [0.5, 0.5],
    cell: [3, 2],
    zoom: 100,
  },
];

const selected = async (page) => (await hook(page, 'selectedObjects')).sort();
const activeCell = async (page) => {
  const { active } = await hook(page, 'selectionState');
  return [active.row, active.col];
};

for (const { name, objects, stroked, onStroke, cell, zoom } of cases) {
  test(`${name}: a click off the stroke selects the cell, a press on it the group`, async () => {
    await editor.withEditor({}, async ({ page }) => {
      await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects: objects.map((object, index) => ({ ...object, zIndex: index + 1 })) }] });
      await setZoom(page, zoom);
      await settle(page);
      // Grouped as a student does: all selected, then Group on the Object tab.
      const ids = objects.map((object) => object.id).sort();
      await hook(page, 'selectObjects', ids);
      await page.locator('[data-panel="object"] [data-context-object-action="group"]').click();
      await hook(page, 'selectObjects', []);
      await settle(page);
      const grouped = await hook(page, 'objects');
      assert.ok(grouped[0].groupId && grouped.every((object) => object.groupId === grouped[0].groupId), 'one group');

      const box = (await hook(page, 'objectElements')).find((entry) => entry.id === stroked);
      const grid = await page.locator('#gridCanvas').boundingBox();
      const rect = await hook(page, 'cellRect', ...cell);
      const empty = { x: grid.x + rect.x + rect.width / 2, y: grid.y + rect.y + rect.height / 2 };
      assert.ok(empty.x > box.x && empty.x < box.x + box.width && empty.y > box.y && empty.y < box.y + box.height, 'the cell lies inside the stroked member\'s box');

      await page.mouse.click(empty.x, empty.y);
      await settle(page);
      assert.deepEqual([await selected(page), await activeCell(page)], [[], cell], 'nothing selected: the cell is');

      await page.mouse.click(box.x + onStroke[0] * box.width, box.y + onStroke[1] * box.height);
      await settle(page);
      assert.deepEqual(await selected(page), ids, 'a press on the stroke selects the whole group');

      await page.mouse.click(empty.x, empty.y);
      await settle(page);
      assert.deepEqual([await selected(page), await activeCell(page)], [[], cell], 'the group selected: the cell is');
    });
  });
}
