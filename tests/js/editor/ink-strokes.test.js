'use strict';
// Ink without a page: collecting points, the saved box and picture scale, the
// stroke hit test with the object's rotation undone, the eraser's choice and
// the rules of choosing a tool.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { createEditorApp, plain } = require('../helpers/editor-app.js');
const { repoRoot } = require('../helpers/page-scripts.js');

const VemraGraphics = require(path.join(repoRoot, 'editor/assets/js/vemra-suitex/vemra-graphics.js'));

function editor() {
  const made = createEditorApp({ globals: { VemraGraphics } });
  const surface = made.document.elements.get('sheetContent');
  const classes = new Set();
  Object.assign(surface, { dataset: {}, classList: { toggle: (name, on) => (on ? classes.add(name) : classes.delete(name)) } });
  return { ...made, surfaceClasses: classes, steps: () => plain(made.app.state.undoStack.map((step) => step.label)) };
}

// A stroke object of `width` × `height` at A1 (offsets 0), with `points` as fractions.
function strokeObject(app, { points, width = 100, height = 40, strokeWidth = 2, ...rest }) {
  return app.state.workbook.addObject(app.state.workbook.activeSheet(), {
    type: 'image',
    anchor: { row: 0, col: 0, offsetX: 0, offsetY: 0 },
    width,
    height,
    inkStroke: { width: strokeWidth, points },
    ...rest,
  });
}

test('a stroke skips points within a pixel of the last and halves when it holds 2,048', () => {
  const { app } = editor();
  const points = [];
  assert.equal(app.addInkPoint(points, { x: 10, y: 10 }), true);
  assert.equal(app.addInkPoint(points, { x: 10.6, y: 10.6 }), false, '0.85 px from the last');
  assert.equal(app.addInkPoint(points, { x: 11, y: 10 }), true, 'exactly 1 px away');
  assert.equal(points.length, 2);

  const full = Array.from({ length: 2048 }, (_, index) => ({ x: index * 2, y: 0 }));
  app.addInkPoint(full, { x: 5000, y: 5 });
  assert.equal(full.length, 1025);
  assert.deepEqual(plain(full.slice(0, 3)), [{ x: 0, y: 0 }, { x: 4, y: 0 }, { x: 8, y: 0 }], 'points at even positions stay');
  assert.deepEqual(plain(full[1023]), { x: 4092, y: 0 });
  assert.deepEqual(plain(full[1024]), { x: 5000, y: 5 });

  const below = Array.from({ length: 2047 }, (_, index) => ({ x: index * 2, y: 0 }));
  app.addInkPoint(below, { x: 5000, y: 5 });
  assert.equal(below.length, 2048, 'a stroke below the limit only grows');
});

test('the saved box pads the stroke, is at least 20 × 20 and the picture is at most 2,500 px and twice the size', () => {
  const { app } = editor();
  const cases = [
    // [points, width in screen px, zoom, size, picture scale, canvas]
    [[{ x: 50, y: 60 }], 2, 1, { width: 20, height: 20 }, 2, { width: 40, height: 40 }],
    [[{ x: 0, y: 0 }, { x: 294, y: 94 }], 2, 1, { width: 300, height: 100 }, 2, { width: 600, height: 200 }],
    [[{ x: 0, y: 0 }, { x: 588, y: 188 }], 4, 2, { width: 298, height: 98 }, 2, { width: 596, height: 196 }],
    [[{ x: 0, y: 0 }, { x: 994, y: 194 }], 2, 0.5, { width: 1600, height: 320 }, 1.25, { width: 2500, height: 500 }],
  ];
  for (const [points, width, zoom, size, scale, canvas] of cases) {
    const layout = app.inkStrokeLayout(points, width, zoom);
    const label = JSON.stringify([points, width, zoom]);
    assert.deepEqual(plain(layout.size), size, label);
    assert.equal(layout.scale, scale, label);
    assert.deepEqual(plain(layout.canvas), canvas, label);
    assert.equal(layout.stroke.width, width / zoom, label);
  }
  const dot = app.inkStrokeLayout([{ x: 50, y: 60 }], 2, 1);
  assert.deepEqual([dot.left, dot.top], [47, 57]);
  assert.deepEqual(plain(dot.stroke.points), [[0.15, 0.15]], 'the dot sits its padding inside the 20 px box');
  const wide = app.inkStrokeLayout([{ x: 0, y: 0 }, { x: 994, y: 194 }], 2, 0.5);
  assert.deepEqual(plain(wide.stroke.points.at(-1)).map((value) => Math.round(value * 1000) / 1000), [0.997, 0.985], 'fractions of the drawn box, kept when the size is shrunk');
});

test('the hit test undoes the rotation, follows the displayed size and skips locked strokes', () => {
  const { app } = editor();
  // A horizontal stroke through the middle of a 100 × 40 box at the grid's corner.
  const origin = app.sheetObjectScreenBox({ anchor: { row: 0, col: 0, offsetX: 0, offsetY: 0 }, width: 0, height: 0 });
  const at = (x, y) => ({ x: origin.left + x, y: origin.top + y });
  const flat = strokeObject(app, { points: [[0.1, 0.5], [0.9, 0.5]] });
  const cases = [
    // [object changes, point from the box's corner, zoom, hit]
    [{}, at(50, 20), 1, true],
    [{}, at(50, 26), 1, true],
    [{}, at(50, 26.5), 1, false],
    [{}, at(4, 20), 1, true],
    [{}, at(3.5, 20), 1, false],
    [{ rotation: 90 }, at(50, 20), 1, true],
    [{ rotation: 90 }, at(20, 20), 1, false],
    [{ rotation: 90 }, at(50, 55), 1, true],
    [{ rotation: 90 }, at(50, -15), 1, true],
    [{ rotation: 90 }, at(50, 66.5), 1, false],
    [{ width: 200 }, at(170, 20), 1, true],
    [{ width: 200 }, at(190, 20), 1, false],
    [{ strokeWidth: 8 }, at(50, 29), 1, true],
    [{}, at(100, 47), 2, true],
    [{}, at(100, 48.5), 2, false],
    [{ locked: true }, at(50, 20), 1, false],
  ];
  for (const [changes, point, zoom, hit] of cases) {
    const { strokeWidth, ...fields } = changes;
    const object = { ...plain(flat), ...fields, inkStroke: { ...flat.inkStroke, width: strokeWidth || 2 } };
    app.state.zoom = zoom;
    assert.equal(app.inkStrokeHit(object, point), hit, JSON.stringify([changes, point, zoom]));
  }
  app.state.zoom = 1;
  assert.equal(app.inkStrokeHit({ ...plain(flat), inkStroke: undefined }, at(50, 20)), false, 'a picture without a stroke');
  const dot = strokeObject(app, { points: [[0.5, 0.5]] });
  assert.equal(app.inkStrokeHit(dot, at(52, 22)), true, 'one point is a segment with itself');
});

test('the eraser removes the front-most unlocked stroke under the pointer, one per press', () => {
  const { app, steps } = editor();
  const origin = app.sheetObjectScreenBox({ anchor: { row: 0, col: 0, offsetX: 0, offsetY: 0 }, width: 0, height: 0 });
  const point = { x: origin.left + 50, y: origin.top + 20 };
  const line = [[0, 0.5], [1, 0.5]];
  const back = strokeObject(app, { points: line, zIndex: 1 });
  const front = strokeObject(app, { points: line, zIndex: 3 });
  const plainPicture = app.state.workbook.addObject(app.state.workbook.activeSheet(), { type: 'image', anchor: { row: 0, col: 0 }, width: 100, height: 40, zIndex: 5 });
  const ids = () => plain(app.state.workbook.activeSheet().objects.map((object) => object.id));

  assert.equal(app.inkObjectAt(point).id, front.id, 'the picture without a stroke in front does not count');
  assert.equal(app.eraseInkAt(point), true);
  assert.deepEqual(ids(), [back.id, plainPicture.id]);
  assert.deepEqual(steps(), ['Eraser']);

  app.applySheetObjectPatch([back], { locked: true }, 'Toggle object lock', { lockChange: true });
  assert.equal(app.eraseInkAt(point), false, 'a locked stroke is not erased');
  assert.deepEqual(ids(), [back.id, plainPicture.id]);

  const behind = strokeObject(app, { points: line, zIndex: 0 });
  assert.equal(app.inkObjectAt(point).id, behind.id, 'a locked stroke in front lets the one behind be erased');
  assert.equal(app.inkObjectAt({ x: point.x, y: point.y + 15 }), null, 'beside every stroke');
});

test('choosing a tool drops the stroke in progress; a drawing tool also ends shape drawing and the object selection', () => {
  const { app, surfaceClasses } = editor();
  const picture = strokeObject(app, { points: [[0, 0]] });
  app.selectObjects([picture.id]);
  let removed = 0;
  app.state.inkStroke = { preview: { remove: () => (removed += 1) }, points: [] };

  assert.equal(app.setInkTool('eraser'), true);
  assert.equal(removed, 1);
  assert.equal(app.state.inkStroke, null);
  assert.deepEqual(plain([...app.state.selectedObjectIds]), [picture.id], 'the eraser keeps the selection');
  assert.equal(surfaceClasses.has('ink-mode'), true);

  app.state.objectDrawMode = { kind: 'shape', shape: 'star', session: null };
  assert.equal(app.setInkTool('marker'), true);
  assert.equal(app.state.objectDrawMode, null);
  assert.equal(app.state.selectedObjectIds.size, 0);

  assert.equal(app.setInkTool('brush'), false);
  assert.equal(app.state.inkTool, 'marker', 'an unknown tool changes nothing');
  assert.equal(app.setInkTool('select'), true);
  assert.equal(surfaceClasses.has('ink-mode'), false);
});
