'use strict';
// The floating-graphics runtime: resizing in an object's own frame, rotation
// angles, multiple-selection transforms, the stacking order shared with
// charts, groups and what a selection allows.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const G = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-graphics')).VemraGraphics;
const round = (box) => Object.fromEntries(['left', 'top', 'width', 'height'].map((key) => [key, Math.round(box[key] * 1000) / 1000]));
const start = { left: 100, top: 50, width: 200, height: 100, rotation: 0 };

test('resizing moves the dragged edges only, stops at 20 and keeps the aspect on corners when asked', () => {
  const cases = [
    ['e', 40, 30, {}, { left: 100, top: 50, width: 240, height: 100 }],
    ['nw', 20, 10, {}, { left: 120, top: 60, width: 180, height: 90 }],
    ['w', 500, 0, {}, { left: 280, top: 50, width: 20, height: 100 }],
    ['s', 0, -400, {}, { left: 100, top: 50, width: 200, height: 20 }],
    // The larger departure from 1 wins: width ×1.2 against height ×1.1.
    ['se', 40, 10, { keepAspect: true }, { left: 100, top: 50, width: 240, height: 120 }],
    ['se', 10, 50, { keepAspect: true }, { left: 100, top: 50, width: 300, height: 150 }],
    // An edge handle ignores the aspect.
    ['e', 40, 0, { keepAspect: true }, { left: 100, top: 50, width: 240, height: 100 }],
    // Shrinking a kept aspect stops where the shorter side reaches 20.
    ['nw', 400, 400, { keepAspect: true }, { left: 260, top: 130, width: 40, height: 20 }],
  ];
  for (const [handle, dx, dy, options, expected] of cases) {
    assert.deepEqual(round(G.resizeObjectBounds(start, handle, dx, dy, options)), expected, `${handle} ${dx},${dy}`);
  }
});

test('a rotated object is resized in its own frame, its opposite edge staying put', () => {
  // Turned a quarter clockwise: its right edge faces down on the sheet.
  const turned = { ...start, rotation: 90 };
  const box = G.resizeObjectBounds(turned, 'e', 0, 40);
  assert.deepEqual(round(box), { left: 80, top: 70, width: 240, height: 100 });
  // The left edge's midpoint (on screen the top) stays where it was: centre (200,100) → (200,120), half width 120.
  assert.equal(Math.round(box.top + box.height / 2 - box.width / 2), Math.round(100 - start.width / 2));
});

test('rotation angles normalise to 0..360, snap to 15° with Shift and round to 0.1°', () => {
  const cases = [
    [0, 10.04, false, 10],
    [350, 20, false, 10],
    [0, -90, false, 270],
    [0, 8, true, 15],
    [0, 37, true, 30],
    [10, 0.06, false, 10.1],
    [0, 359.99, false, 0],
  ];
  for (const [from, delta, snap, expected] of cases) assert.equal(G.rotatedAngle(from, delta, snap), expected, `${from}+${delta}`);
  assert.equal(Math.round(G.rotationDelta({ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 0, y: 10 })), 90, 'clockwise on screen');
});

test('the visual box of a rotated object is the box around it', () => {
  assert.deepEqual(round(G.visualObjectBounds(G.rect(0, 0, 200, 100), 90)), { left: 50, top: -50, width: 100, height: 200 });
});

test('a drag session moves every item, resizes a multiple selection from its corner, and rotates it about its centre', () => {
  const items = [
    { id: 'a', box: G.rect(0, 0, 100, 50), rotation: 0 },
    { id: 'b', box: G.rect(100, 50, 100, 50), rotation: 30 },
  ];
  const move = G.createTransformSession({ mode: 'move', pointer: { x: 10, y: 10 }, zoom: 2, items });
  assert.deepEqual(G.updateTransformSession(move, { x: 30, y: 50 }).map((box) => [box.left, box.top]), [[10, 20], [110, 70]], 'pointer travel over the zoom');

  const resize = G.createTransformSession({ mode: 'resize', handle: 'se', pointer: { x: 0, y: 0 }, items });
  const grown = G.updateTransformSession(resize, { x: 200, y: 0 });
  assert.deepEqual(grown.map(round), [{ left: 0, top: 0, width: 200, height: 50 }, { left: 200, top: 50, width: 200, height: 50 }]);
  const squeezed = G.updateTransformSession(resize, { x: -500, y: -500 });
  assert.ok(squeezed.every((box) => box.width >= 20 && box.height >= 20), 'each object at least 20 × 20');

  const rotate = G.createTransformSession({ mode: 'rotate', pointer: { x: 200, y: 50 }, centre: { x: 100, y: 50 }, items });
  const turned = G.updateTransformSession(rotate, { x: 100, y: 150 }, { shift: true });
  assert.deepEqual(turned.map((box) => box.rotation), [90, 120]);
  // Centre of a (50,25) turned 90° about (100,50) lands at (125,0).
  assert.deepEqual([turned[0].left + 50, turned[0].top + 25].map(Math.round), [125, 0]);
});

test('one object keeps its aspect on corners when its record asks, even without Shift', () => {
  const session = G.createTransformSession({ mode: 'resize', handle: 'se', pointer: { x: 0, y: 0 }, keepAspect: true, items: [{ id: 'p', box: G.rect(0, 0, 200, 100), rotation: 0 }] });
  assert.deepEqual(round(G.updateTransformSession(session, { x: 100, y: 0 })[0]), { left: 0, top: 0, width: 300, height: 150 });
  const edge = G.createTransformSession({ mode: 'resize', handle: 'e', pointer: { x: 0, y: 0 }, keepAspect: true, items: [{ id: 'p', box: G.rect(0, 0, 200, 100), rotation: 0 }] });
  assert.deepEqual(round(G.updateTransformSession(edge, { x: 100, y: 0 })[0]), { left: 0, top: 0, width: 300, height: 100 });
});

const chart = (id, zIndex) => ({ id, zIndex });
const object = (id, zIndex, extra = {}) => ({ id, zIndex, ...extra });
const keys = (...list) => new Set(list);
const ids = (layers) => (layers ? Array.from(layers, (layer) => layer.id) : null);

test('the stacking order puts charts before objects on equal numbers, then list order', () => {
  const layers = G.stackLayers([chart('c1', 2), chart('c2', 1)], [object('o1', 2), object('o2', 1), object('o3', 1)]);
  assert.deepEqual(ids(layers), ['c2', 'o2', 'o3', 'c1', 'o1']);
  assert.equal(G.nextZ([chart('c1', 4)], [object('o1', 7)]), 8);
  assert.equal(G.nextZ([], []), 1);
});

test('arrange commands reorder the layers or report no change', () => {
  const layers = G.stackLayers([chart('c', 1)], [object('a', 2), object('b', 3), object('d', 4)]);
  const cases = [
    ['front', ['object:a'], ['c', 'b', 'd', 'a']],
    ['back', ['object:d'], ['d', 'c', 'a', 'b']],
    ['forward', ['chart:c'], ['a', 'c', 'b', 'd']],
    ['forward', ['object:a', 'object:b'], ['c', 'd', 'a', 'b']],
    ['backward', ['object:b', 'object:d'], ['c', 'b', 'd', 'a']],
    ['forward', ['object:d'], null],
    ['front', ['object:b', 'object:d'], null],
    ['back', ['chart:c'], null],
    ['backward', ['chart:c', 'object:a'], null],
  ];
  for (const [command, selected, expected] of cases) assert.deepEqual(ids(G.arrangeLayers(layers, keys(...selected), command)), expected, `${command} ${selected}`);
});

test('groups need two objects; ungrouping takes every member of the touched groups', () => {
  assert.equal(G.groupObjects([object('a', 1)], 1000), '');
  assert.equal(G.groupObjects([object('a', 1), object('b', 2)], 46656), 'group-1000');
  const all = [object('a', 1, { groupId: 'g1' }), object('b', 2, { groupId: 'g1' }), object('c', 3, { groupId: 'g2' }), object('d', 4)];
  assert.deepEqual(G.ungroupObjects(all, [all[0]]).map((entry) => entry.id).join(), 'a,b');
  assert.deepEqual(G.groupMembers(all, all[1]).map((entry) => entry.id).join(), 'a,b');
  assert.deepEqual(G.groupMembers(all, all[3]).map((entry) => entry.id).join(), 'd');
});

test('command states follow the count, the locks and the permission', () => {
  const arrange = { front: true, forward: true, backward: false, back: false };
  const enabled = (state) => Object.keys(state).filter((key) => state[key].enabled).sort();
  const one = G.objectCommandState([object('a', 1)], { arrange });
  assert.deepEqual(enabled(one), ['delete', 'duplicate', 'forward', 'front', 'lock', 'rotate']);
  const two = G.objectCommandState([object('a', 1), object('b', 2, { groupId: 'g' })], { arrange });
  assert.ok(two.group.enabled && two.ungroup.enabled);
  const locked = G.objectCommandState([object('a', 1, { locked: true, type: 'text' })], { arrange });
  assert.deepEqual(enabled(locked), ['duplicate', 'lock']);
  assert.equal(locked.locked, true);
  assert.equal(locked.editText.hidden, false);
  assert.deepEqual(enabled(G.objectCommandState([object('a', 1)], { canEdit: false, arrange })), []);
});
