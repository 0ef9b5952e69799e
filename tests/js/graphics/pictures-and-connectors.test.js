'use strict';
// Cropping and compressing pictures, and connectors whose ends glue to
// objects and follow them.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const G = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-graphics')).VemraGraphics;
const plain = (value) => JSON.parse(JSON.stringify(value));

// Columns 100 wide and rows 20 high: an anchor cell's corner in sheet pixels.
const origin = (anchor) => ({ x: (anchor.col || 0) * 100, y: (anchor.row || 0) * 20 });
const boxOf = (object) => G.objectBounds(object, origin);
const rectangle = (id, left, top, width, height, extra = {}) => ({ id, type: 'shape', shape: 'rectangle', anchor: { row: 0, col: 0, offsetX: left, offsetY: top }, width, height, zIndex: 1, ...extra });
const connector = (id = 'c') => ({ id, type: 'line', lineKind: 'connector', anchor: { row: 0, col: 0, offsetX: 0, offsetY: 0 }, width: 20, height: 20, content: { routing: 'straight' } });
const ends = (object) => {
  const found = G.connectorAbsoluteEndpoints(object, boxOf(object));
  const round = (point) => ({ x: Math.round(point.x * 100) / 100, y: Math.round(point.y * 100) / 100 });
  return { start: round(found.start), end: round(found.end) };
};

test('dragging a crop edge moves that inset by travel over the whole picture, unzoomed, in the picture frame, a pair within 95 keeping 20 pixels', () => {
  const box = { width: 200, height: 100 };
  const cases = [
    [{}, 'left', 50, 0, {}, { top: 0, right: 0, bottom: 0, left: 25 }],
    [{ right: 10 }, 'right', 40, 0, {}, { top: 0, right: 0, bottom: 0, left: 0 }],
    [{ right: 10 }, 'right', -40, 0, {}, { top: 0, right: 30, bottom: 0, left: 0 }],
    // The kept part stays 20 pixels wide (of 200: a pair of at most 90).
    [{ right: 30 }, 'left', 900, 0, {}, { top: 0, right: 30, bottom: 0, left: 60 }],
    [{}, 'top', 0, 900, { height: 400 }, { top: 95, right: 0, bottom: 0, left: 0 }],
    [{}, 'left', 40, 0, { zoom: 2 }, { top: 0, right: 0, bottom: 0, left: 10 }],
    [{}, 'top', 0, 30, {}, { top: 30, right: 0, bottom: 0, left: 0 }],
    [{}, 'bottom', 0, -30, {}, { top: 0, right: 0, bottom: 30, left: 0 }],
    // Turned a quarter clockwise, downward travel on screen runs along the picture's width.
    [{}, 'left', 0, 50, { rotation: 90 }, { top: 0, right: 0, bottom: 0, left: 25 }],
    [{}, 'left', 50, 0, { rotation: 90 }, { top: 0, right: 0, bottom: 0, left: 0 }],
    // A stored pair over 95 is read scaled down before the drag.
    [{ left: 60, right: 50 }, 'top', 0, 10, {}, { top: 10, right: 43.18, bottom: 0, left: 51.82 }],
  ];
  for (const [start, edge, dx, dy, options, expected] of cases) {
    assert.deepEqual(plain(G.cropInsetsFromEdgeDrag(start, edge, dx, dy, { ...box, ...options })), expected, `${edge} ${dx},${dy} ${JSON.stringify(options)}`);
  }
});

test('a cropped picture\'s box is its kept part: the whole frame around it, turned with it, and back', () => {
  const round = (box) => Object.fromEntries(['left', 'top', 'width', 'height'].map((key) => [key, Math.round(box[key] * 100) / 100]));
  const whole = { centreX: 300, centreY: 200, width: 400, height: 200, rotation: 0 };
  const kept = G.keptPictureBox(whole, { left: 25, right: 25, top: 0, bottom: 50 });
  assert.deepEqual(round(kept.box), { left: 200, top: 100, width: 200, height: 100 });
  assert.deepEqual(plain(kept.crop), { top: 0, right: 25, bottom: 50, left: 25, box: 'kept' });
  // Turned a quarter clockwise, the kept upper half lies right of the whole picture's centre.
  const turned = G.keptPictureBox({ ...whole, rotation: 90 }, { bottom: 50 });
  assert.deepEqual(round(turned.box), { left: 150, top: 150, width: 400, height: 100 });
  for (const [box, crop, rotation] of [[kept.box, kept.crop, 0], [turned.box, turned.crop, 90]]) {
    const frame = G.wholePictureFrame(box, crop, rotation);
    assert.deepEqual([frame.centreX, frame.centreY, frame.width, frame.height].map((value) => Math.round(value * 100) / 100), [300, 200, 400, 200]);
  }
  // A part narrower than an object may be widens, both insets of the pair narrowed together.
  assert.deepEqual(plain(G.keptPictureBox({ ...whole, width: 100 }, { left: 60, right: 35 }).crop), { top: 0, right: 29.47, bottom: 0, left: 50.52, box: 'kept' });
});

test('a picture cropped the earlier way gets its kept part as its box, and only once', () => {
  const picture = { id: 'p', type: 'image', anchor: { row: 1, col: 1, offsetX: 10, offsetY: 20 }, width: 260, height: 180 };
  const cases = [
    [{ left: 20 }, 0, { offsetX: 62, offsetY: 20, width: 208, height: 180 }],
    [{ top: 10, bottom: 40 }, 0, { offsetX: 10, offsetY: 38, width: 260, height: 90 }],
    // Read as 51.82 and 43.18, then narrowed together to keep 20 pixels (rounded down, so never fewer).
    [{ left: 60, right: 50 }, 0, { offsetX: 140.91, offsetY: 20, width: 20.02, height: 180 }],
    // Turned half a turn, the part kept on the picture's left lies on the right.
    [{ left: 50 }, 180, { offsetX: 10, offsetY: 20, width: 130, height: 180 }],
  ];
  for (const [crop, rotation, expected] of cases) {
    const patch = G.keptCropPatch({ ...picture, crop, rotation });
    const rounded = Object.fromEntries(Object.keys(expected).map((key) => [key, Math.round(patch[key] * 100) / 100]));
    assert.deepEqual(rounded, expected, JSON.stringify(crop));
    assert.equal(patch.crop.box, 'kept');
    assert.equal(G.keptCropPatch({ ...picture, ...patch }), null, 'a kept crop is not converted again');
  }
  assert.equal(G.keptCropPatch({ ...picture, crop: { left: 0 } }), null);
  assert.equal(G.keptCropPatch({ ...picture, type: 'qr', crop: { left: 20 } }), null);
});

test('a crop drag reports its insets at each move and nothing when it ends where it began', () => {
  const drag = G.createCropInteractionController({ crop: { bottom: 20 }, edge: 'bottom', pointer: { x: 10, y: 10 }, width: 100, height: 50 });
  assert.equal(drag.end(), null);
  assert.equal(drag.move({ x: 10, y: 5 }).bottom, 30);
  assert.deepEqual(plain(drag.end()), { top: 0, right: 0, bottom: 30, left: 0 });
  assert.equal(drag.move({ x: 10, y: 10 }).bottom, 20);
  assert.equal(drag.end(), null);
});

test('glue reaches 14 screen pixels, counting the zoom as at least 0.25 and never under 4 sheet pixels', () => {
  for (const [zoom, tolerance] of [[1, 14], [2, 7], [0.5, 28], [4, 4], [0.1, 56]]) assert.equal(G.glueTolerance(zoom), tolerance, `zoom ${zoom}`);
  const objects = [rectangle('a', 100, 100, 200, 100)];
  const target = (x, zoom) => (G.connectorSnapTargetAtPoint(objects, { x, y: 150 }, { zoom, boxOf }) || { object: { id: null } }).object.id;
  assert.deepEqual([target(87, 1), target(85, 1), target(94, 2), target(92, 2), target(97, 4), target(95, 4)], ['a', null, 'a', null, 'a', null]);
});

test('an end glues to an object containing it before a nearer or higher one; connectors and hidden objects never take glue', () => {
  const behind = rectangle('behind', 100, 100, 200, 100, { zIndex: 1 });
  const front = rectangle('front', 305, 100, 100, 100, { zIndex: 5 });
  const over = rectangle('over', 150, 120, 50, 50, { zIndex: 9 });
  const hidden = rectangle('hidden', 0, 0, 1000, 1000, { zIndex: 20, hidden: true });
  const other = { ...connector('other'), width: 1000, height: 1000, zIndex: 30 };
  const at = (objects, x, y) => G.connectorSnapTargetAtPoint(objects, { x, y }, { boxOf }).object.id;
  assert.equal(at([behind, front], 298, 150), 'behind', 'containing wins over the nearer front object');
  assert.equal(at([behind, front, over], 160, 130), 'over', 'of two containing ones, the one in front');
  assert.equal(at([behind, front], 303, 150), 'front', 'outside both, the nearer one');
  assert.equal(at([hidden, other, behind], 150, 150), 'behind');
});

test('a connector drawn between two rectangles glues to their facing sides and follows a moved one', () => {
  const left = rectangle('left', 100, 100, 100, 100);
  const right = rectangle('right', 400, 200, 100, 100);
  const line = connector();
  const objects = [left, right, line];
  G.applyConnectorEndpoints(line, { x: 195, y: 150 }, { x: 405, y: 260 }, origin);
  assert.equal(G.attachConnectorEndpoint(line, 'start', { x: 195, y: 150 }, { objects, boxOf, origin }).id, 'left');
  assert.equal(G.attachConnectorEndpoint(line, 'end', { x: 405, y: 260 }, { objects, boxOf, origin }).id, 'right');
  assert.deepEqual(plain([line.content.fromId, line.content.fromAnchor, line.content.toId, line.content.toAnchor]), ['left', { side: 'right', t: 50 }, 'right', { side: 'left', t: 60 }]);
  assert.deepEqual(ends(line), { start: { x: 200, y: 150 }, end: { x: 400, y: 260 } });
  assert.deepEqual([line.width, line.height, line.rotation], [200, 110, 0]);
  right.anchor.offsetY = 0;
  right.anchor.offsetX = 600;
  assert.equal(G.syncConnectorGeometry(line, { objects, boxOf, origin }), true);
  assert.deepEqual(ends(line), { start: { x: 200, y: 150 }, end: { x: 600, y: 60 } });
  assert.equal(G.syncConnectorGeometry(line, { objects, boxOf, origin }), false, 'in place, nothing changes');
});

test('an end glued to a turned shape lies on its turned outline, and stays there when the shape moves', () => {
  // A point of the connector's end in the shape's own unrotated frame.
  const local = (shape, point) => {
    const box = boxOf(shape);
    const turn = (-(shape.rotation || 0) * Math.PI) / 180;
    const [cx, cy] = [box.left + box.width / 2, box.top + box.height / 2];
    const [dx, dy] = [point.x - cx, point.y - cy];
    return { x: cx + dx * Math.cos(turn) - dy * Math.sin(turn), y: cy + dx * Math.sin(turn) + dy * Math.cos(turn), box };
  };
  const onOutline = ({ x, y, box }) => {
    const near = (a, b) => Math.abs(a - b) < 0.01;
    const within = (value, from, to) => value >= from - 0.01 && value <= to + 0.01;
    return ((near(x, box.left) || near(x, box.right)) && within(y, box.top, box.bottom)) || ((near(y, box.top) || near(y, box.bottom)) && within(x, box.left, box.right));
  };
  for (const rotation of [0, 30, 90, 135, 300]) {
    const shape = rectangle('shape', 200, 100, 200, 80, { rotation });
    const line = connector();
    const objects = [shape, line];
    G.applyConnectorEndpoints(line, { x: 40, y: 140 }, { x: 290, y: 150 }, origin);
    assert.equal(G.attachConnectorEndpoint(line, 'end', { x: 290, y: 150 }, { objects, boxOf, origin }).id, 'shape');
    assert.ok(onOutline(local(shape, G.connectorAbsoluteEndpoints(line, boxOf(line)).end)), `glued at ${rotation}°`);
    shape.anchor.offsetX = 260;
    shape.rotation = rotation + 10;
    G.syncConnectorGeometry(line, { objects, boxOf, origin });
    assert.ok(onOutline(local(shape, G.connectorAbsoluteEndpoints(line, boxOf(line)).end)), `followed at ${rotation + 10}°`);
  }
});

test('a glued end without a stored anchor takes the side facing the other end, at its height', () => {
  const a = rectangle('a', 0, 0, 100, 100);
  const b = rectangle('b', 300, 20, 100, 100);
  const below = rectangle('below', 0, 400, 100, 100);
  const cases = [
    ['a', 'b', { side: 'right', t: 70 }, { side: 'left', t: 30 }],
    ['a', 'below', { side: 'bottom', t: 50 }, { side: 'top', t: 50 }],
    ['b', 'a', { side: 'left', t: 30 }, { side: 'right', t: 70 }],
  ];
  for (const [fromId, toId, fromAnchor, toAnchor] of cases) {
    const line = { ...connector(), content: { fromId, toId, fromAnchor: { side: 'middle', t: 5 } } };
    G.syncConnectorGeometry(line, { objects: [a, b, below, line], boxOf, origin });
    assert.deepEqual(plain([line.content.fromAnchor, line.content.toAnchor]), [fromAnchor, toAnchor], `${fromId} → ${toId}`);
  }
});

test('a connector whose start object is gone keeps its start and follows its end; bad glue changes nothing', () => {
  const end = rectangle('end', 400, 100, 100, 100);
  const line = connector();
  G.applyConnectorEndpoints(line, { x: 50, y: 60 }, { x: 400, y: 150 }, origin);
  line.content = { ...line.content, fromId: 'gone', fromAnchor: { side: 'right', t: 50 }, toId: 'end', toAnchor: { side: 'left', t: 50 } };
  end.anchor.offsetY = 300;
  G.syncConnectorGeometry(line, { objects: [end, line], boxOf, origin });
  assert.deepEqual(ends(line), { start: { x: 50, y: 60 }, end: { x: 400, y: 350 } });
  const same = { ...connector('same'), content: { fromId: 'end', toId: 'end' } };
  const toConnector = { ...connector('to'), content: { fromId: 'end', toId: 'c' } };
  const nowhere = { ...connector('nowhere'), content: { fromId: 'x', toId: 'y' } };
  for (const record of [same, toConnector, nowhere]) {
    const before = JSON.stringify(record);
    assert.equal(G.syncConnectorGeometry(record, { objects: [end, line, same, toConnector, nowhere], boxOf, origin }), false, record.id);
    assert.equal(JSON.stringify(record), before, record.id);
  }
});

test('a turned connector keeps rotation 0: its ends are turned about the box centre instead', () => {
  const line = connector();
  G.applyConnectorEndpoints(line, { x: 100, y: 100 }, { x: 300, y: 100 }, origin);
  line.rotation = 90;
  assert.equal(G.syncConnectorGeometry(line, { objects: [line], boxOf, origin }), true);
  assert.equal(line.rotation, 0);
  assert.deepEqual(ends(line), { start: { x: 200, y: 0 }, end: { x: 200, y: 200 } });
  assert.equal(G.syncConnectorGeometry(line, { objects: [line], boxOf, origin }), false);
});

test('Shift places a glued end freely and clears its glue; the other end stays glued', () => {
  const a = rectangle('a', 0, 0, 100, 100);
  const b = rectangle('b', 300, 0, 100, 100);
  const line = connector();
  const context = { objects: [a, b, line], boxOf, origin };
  G.attachConnectorEndpoint(line, 'start', { x: 95, y: 50 }, context);
  G.attachConnectorEndpoint(line, 'end', { x: 305, y: 50 }, context);
  G.attachConnectorEndpoint(line, 'end', { x: 310, y: 60 }, { ...context, detach: true });
  assert.deepEqual(plain([line.content.fromId, line.content.toId, line.content.toAnchor]), ['a', '', null]);
  assert.deepEqual(ends(line), { start: { x: 100, y: 50 }, end: { x: 310, y: 60 } });
});

test('a drawn connector gives its two ends in view pixels, Shift snapping the end to 45°; a short drag gives nothing', () => {
  const drawn = (end, shift = false) => {
    const session = G.createPrimitiveDrawSession({ kind: 'line', shape: 'connector', start: { x: 100, y: 100 }, zoom: 2 });
    G.updatePrimitiveDrawSession(session, end, { shift });
    return plain(G.primitiveObjectPatch(session));
  };
  assert.deepEqual(drawn({ x: 300, y: 180 }), {
    ends: { start: { x: 100, y: 100 }, end: { x: 300, y: 180 } },
    record: { type: 'line', lineKind: 'connector', rotation: 0, lineWidth: 3, content: { routing: 'straight' } },
  });
  const snapped = drawn({ x: 300, y: 110 }, true).ends.end;
  assert.deepEqual([Math.round(snapped.x * 100) / 100, snapped.y], [300.25, 100]);
  assert.equal(drawn({ x: 102, y: 101 }), null);
});

test('a connector box spans its ends, at least 20 on each side about their middle, placed from its anchor cell', () => {
  const line = { ...connector(), anchor: { row: 2, col: 1, offsetX: 0, offsetY: 0 } };
  G.applyConnectorEndpoints(line, { x: 100, y: 100 }, { x: 110, y: 300 }, origin);
  assert.deepEqual(plain([line.anchor, line.width, line.height, line.content]), [
    { row: 2, col: 1, offsetX: -5, offsetY: 60 },
    20,
    200,
    { routing: 'straight', startX: 25, startY: 0, endX: 75, endY: 100 },
  ]);
});

test('compression scales the longer side down to 1,920 and keeps whichever address is shorter', async () => {
  assert.deepEqual(plain([G.compressedPictureSize(4000, 3000), G.compressedPictureSize(3000, 4000), G.compressedPictureSize(1000, 800)]), [
    { width: 1920, height: 1440 },
    { width: 1440, height: 1920 },
    { width: 1000, height: 800 },
  ]);
  const original = `data:image/png;base64,${'A'.repeat(400)}`;
  const calls = [];
  const decode = async () => ({ width: 4000, height: 2000, source: 'pixels' });
  const encoderAnswering = (answer) => (source, size, type, quality) => {
    calls.push([source, size, type, quality]);
    return answer;
  };
  const webp = `data:image/webp;base64,${'B'.repeat(100)}`;
  assert.equal(await G.compressPictureDataUrl(original, { decode, encode: encoderAnswering(webp) }), webp);
  assert.deepEqual(plain(calls[0]), ['pixels', { width: 1920, height: 960 }, 'image/webp', 0.86]);
  // A web view without a WebP encoder answers PNG: kept when shorter, dropped when longer.
  const shorterPng = `data:image/png;base64,${'C'.repeat(200)}`;
  assert.equal(await G.compressPictureDataUrl(original, { decode, encode: encoderAnswering(shorterPng) }), shorterPng);
  assert.equal(await G.compressPictureDataUrl(original, { decode, encode: encoderAnswering(`data:image/png;base64,${'C'.repeat(500)}`) }), null);
  const failing = async () => {
    throw new Error('broken');
  };
  assert.equal(await G.compressPictureDataUrl(original, { decode: failing, encode: encoderAnswering(webp) }), null);
  calls.length = 0;
  for (const skipped of ['data:image/gif;base64,R0lGOD==', 'data:image/svg+xml;base64,PHN2Zz4=']) {
    assert.equal(await G.compressPictureDataUrl(skipped, { decode, encode: encoderAnswering(webp) }), null, skipped);
  }
  assert.equal(calls.length, 0, 'GIF and SVG are never decoded');
});

test('where the web view writes PNG for WebP, a picture without transparency is written as JPEG and the shortest wins', async () => {
  const decode = async () => ({ width: 3000, height: 2000, source: 'pixels' });
  const address = (type, length) => `data:image/${type};base64,${'A'.repeat(length)}`;
  // The encoder of a web view without WebP: PNG for a WebP request, JPEG as asked.
  const written = (png, jpeg) => (source, size, type) => (type === 'image/jpeg' ? jpeg : png);
  const cases = [
    ['a JPEG photo', address('jpeg', 5000), written(address('png', 9000), address('jpeg', 1200)), undefined, 'jpeg', 1200],
    ['an opaque PNG', address('png', 5000), written(address('png', 7000), address('jpeg', 900)), () => true, 'jpeg', 900],
    ['a PNG with transparency keeps PNG', address('png', 5000), written(address('png', 3000), address('jpeg', 900)), () => false, 'png', 3000],
    ['nothing shorter', address('jpeg', 800), written(address('png', 7000), address('jpeg', 900)), undefined, null, 0],
  ];
  for (const [name, original, encode, isOpaque, type, length] of cases) {
    const answer = await G.compressPictureDataUrl(original, { decode, encode, isOpaque });
    assert.equal(answer, type ? address(type, length) : null, name);
  }
  const asked = [];
  await G.compressPictureDataUrl(address('jpeg', 5000), { decode, encode: (source, size, type, quality) => asked.push([type, quality, size.width]) && address('webp', 100) });
  assert.deepEqual(asked, [['image/webp', 0.86, 1920]], 'a web view that writes WebP is asked for WebP only');
});

test('a picture fill reaches CSS only as a quoted data address of a raster picture', () => {
  assert.equal(G.pictureCssUrl('data:image/webp;base64,UklGRg=='), 'url("data:image/webp;base64,UklGRg==")');
  for (const hostile of ['data:image/png;base64,AAA=");background:url(https://x', 'https://example.com/a.png', 'data:image/svg+xml;base64,PHN2Zz4=', null]) {
    assert.equal(G.pictureCssUrl(hostile), 'none', String(hostile));
  }
});
