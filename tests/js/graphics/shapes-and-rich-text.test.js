'use strict';
// Shape catalogue and outlines, drawing a box by dragging, effect filters,
// and the reader that keeps only text, line breaks and checked styles of a
// text frame's stored markup.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');
const graphics = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-graphics')).VemraGraphics;
// Values made in the scripts' own context compare as plain data.
const plain = (value) => JSON.parse(JSON.stringify(value));

test('the catalogue lists 17 shapes in menu order, and every polygon has its corners', () => {
  assert.equal(graphics.SHAPE_TYPES.length, 17);
  assert.deepEqual(plain(graphics.SHAPE_TYPES.slice(0, 3).map((entry) => entry.caption)), ['Rectangle', 'Oval', 'Triangle']);
  const drawnOtherwise = new Set(['rectangle', 'oval', 'heart']);
  for (const { type } of graphics.SHAPE_TYPES) assert.equal(Boolean(graphics.SHAPE_POINTS[type]), !drawnOtherwise.has(type), type);
  assert.equal(graphics.SHAPE_POINTS.star.split(' ').length, 10);
});

test('shape names read case-insensitively, unknown ones as rectangles', () => {
  const cases = [
    ['Ellipse', 'oval'],
    ['ELLIPSE', 'oval'],
    ['oval', 'oval'],
    ['arrowRight', 'arrow-right'],
    ['Arrow-Down', 'arrow-down'],
    ['Hexagon', 'hexagon'],
    ['cloud', 'rectangle'],
    [undefined, 'rectangle'],
  ];
  for (const [stored, type] of cases) assert.equal(graphics.normalizeShapeType(stored), type, String(stored));
});

test('padding is 7 when absent or not a number, and at most 48', () => {
  const cases = [[undefined, 7], ['wide', 7], [null, 7], [0, 0], [12, 12], [100, 48], [-3, 0]];
  for (const [padding, drawn] of cases) assert.equal(graphics.objectPadding({ padding }), drawn, String(padding));
});

test('fills: transparent means none whatever the type, bad colours fall back, pictures only as data addresses', () => {
  assert.deepEqual(plain(graphics.objectFill({ fillType: 'gradient', fillColor: 'transparent' })), { kind: 'none' });
  assert.deepEqual(plain(graphics.objectFill({ fillColor: 'red' })), { kind: 'solid', color: '#e7f4ee' });
  assert.equal(graphics.objectFill({ fillType: 'image', fillImageDataUrl: 'https://example.com/a.png' }).kind, 'solid');
  assert.equal(graphics.objectFill({ fillType: 'image', fillImageDataUrl: 'data:image/png;base64,AAAA' }).fit, 'cover');
  const gradient = graphics.objectFill({ fillType: 'gradient', gradientStops: [{ color: '#000000', offset: -20 }, { color: '#ffffff', offset: 150 }], gradientRadiusX: 0 });
  assert.deepEqual(plain(gradient.stops.map((stop) => stop.offset)), [0, 100]);
  assert.equal(gradient.radius, 0.02);
});

test('a drag under 4 pixels draws nothing; Shift keeps the box square; sizes are unzoomed with a minimum of 20', () => {
  const session = (kind = 'shape') => graphics.createPrimitiveDrawSession({ kind, shape: 'star', start: { x: 100, y: 100 }, zoom: 2 });
  const short = session();
  graphics.updatePrimitiveDrawSession(short, { x: 103, y: 102 });
  assert.equal(graphics.primitiveObjectPatch(short), null);
  const square = session();
  graphics.updatePrimitiveDrawSession(square, { x: 40, y: 300 }, { shift: true });
  assert.deepEqual(plain(square.box), { left: -100, top: 100, width: 200, height: 200 });
  assert.deepEqual(plain(graphics.primitiveObjectPatch(square)), { origin: { x: -100, y: 100 }, record: { type: 'shape', shape: 'star', width: 100, height: 100 } });
  const thin = session('text');
  graphics.updatePrimitiveDrawSession(thin, { x: 300, y: 110 });
  assert.deepEqual(plain(graphics.primitiveObjectPatch(thin).record), { type: 'text', width: 100, height: 20 });
});

test('effects chain shadow, glow and soft edges in that order, scaled by the zoom', () => {
  const shape = { type: 'shape', ...graphics.shadowPresetPatch('strong'), ...graphics.glowPresetPatch('soft'), softEdges: 10 };
  assert.equal(shape.shadowAngle, 90);
  assert.equal(
    graphics.objectEffectStyles(shape, 2).filter,
    'drop-shadow(0px 24px 40px rgba(16, 24, 40, 0.32)) drop-shadow(0px 0px 8px rgba(91, 141, 239, 0.25)) blur(1.6px)',
  );
  const custom = { ...shape, ...graphics.shadowDetailPatch('shadowBlur', 5) };
  assert.equal(custom.effectShadow, 'custom');
  assert.match(graphics.objectEffectStyles(custom, 1).filter, /^drop-shadow\(0px 12px 5px rgba\(16, 24, 40, 0.32\)\)/);
  assert.equal(graphics.objectEffectStyles({ type: 'shape', effectShadow: 'soft', shadowAngle: 0 }, 1).filter, 'drop-shadow(3px 0px 6px rgba(16, 24, 40, 0.18))');
  assert.equal(graphics.objectEffectStyles({ type: 'shape', effectShadow: 'medium', shadowOpacity: 0 }, 1).filter, '');
  assert.match(graphics.objectEffectStyles({ type: 'text', ...graphics.reflectionPresetPatch('half') }, 1).reflection, /^below 4px linear-gradient\(transparent 42%, rgba\(0, 0, 0, 0.24\)\)$/);
  for (const type of ['qr', 'barcode']) assert.deepEqual(plain(graphics.objectEffectStyles({ ...shape, type }, 1)), { filter: '', reflection: '' }, type);
});

test('a changed reflection number makes the reflection custom, filled from the half preset, for every number and a stored name alone', () => {
  const half = { reflectionDistance: 4, reflectionOpacity: 24, reflectionBlur: 1, reflectionSize: 58 };
  const cases = [
    ['reflectionDistance', 10, 'below 10px linear-gradient(transparent 42%, rgba(0, 0, 0, 0.24))'],
    ['reflectionOpacity', 50, 'below 4px linear-gradient(transparent 42%, rgba(0, 0, 0, 0.5))'],
    ['reflectionBlur', 7, 'below 4px linear-gradient(transparent 42%, rgba(0, 0, 0, 0.24))'],
    ['reflectionSize', 80, 'below 4px linear-gradient(transparent 20%, rgba(0, 0, 0, 0.24))'],
  ];
  for (const [key, value, reflection] of cases) {
    const patch = graphics.advancedEffectDetailPatch(key, value);
    assert.deepEqual(plain(patch), { [key]: value, effectReflection: 'custom' });
    const object = { type: 'shape', ...patch };
    assert.equal(graphics.objectEffectStyles(object, 1).reflection, reflection, key);
    assert.deepEqual(plain(graphics.normalizeAdvancedEffects(object).reflection), { distance: half.reflectionDistance, opacity: half.reflectionOpacity, blur: half.reflectionBlur, size: half.reflectionSize, ...{ [key.replace('reflection', '').toLowerCase()]: value } });
  }
  assert.equal(graphics.objectEffectStyles({ type: 'image', effectReflection: 'mirror' }, 2).reflection, 'below 4px linear-gradient(transparent 42%, rgba(0, 0, 0, 0.24))');
});

test('stored frame markup keeps only text, line breaks and checked text styles', () => {
  const cases = [
    ['plain & <b>bold</b>', 'plain &amp; <span style="font-weight: 700">bold</span>'],
    ['<script>alert(1)</script>kept', 'kept'],
    ['<img src=x onerror="alert(1)">after', 'after'],
    ['<a href="javascript:alert(1)" onclick="go()">link</a>', 'link'],
    ['<span style="color: #123456" onmouseover="steal()">c</span>', '<span style="color: #123456">c</span>'],
    ['<span style="background: url(https://example.com/t.png); color: red">u</span>', 'u'],
    ['<span style="font-family: x;}body{background:url(//e)">f</span>', '<span style="font-family: x">f</span>'],
    ['<span style="font-family: &quot;Inter&quot;; font-size: 300px">s</span>', '<span style="font-family: Inter">s</span>'],
    ['<style>body{display:none}</style><svg onload="x()"><script>1</script></svg>ok', 'ok'],
    ['<iframe src="https://example.com"></iframe><object data="x"></object>', ''],
    ['<div>one</div><div>two<br></div>', 'one<br>two<br>'],
    ['<span style="font-weight:700"><span style="font-style:italic">both</span></span>', '<span style="font-weight: 700; font-style: italic">both</span>'],
    ['&lt;script&gt;&#106;s', '&lt;script&gt;js'],
    ['<!-- <script>x</script> -->after', 'after'],
    ['<span style="vertical-align: super; font-size: 0.8em">2</span>', '<span style="vertical-align: super; font-size: 0.8em">2</span>'],
    ['<span style="color: expression(alert(1))">e</span>', 'e'],
    ['<span style=\'color:rgb(1, 2, 3)\'>r</span>', '<span style="color: rgb(1, 2, 3)">r</span>'],
  ];
  for (const [stored, safe] of cases) assert.equal(graphics.safeRichTextMarkup(stored), safe, stored);
});

// Markup from another program's clipboard: a picture inline in its markup
// (300 KB of address) is a tag like any other, read whole and dropped.
test('pasted markup is read by its tags: an inline picture goes whole, the text after it stays, a cut tag is never text', () => {
  const picture = `<img alt="chart" src="data:image/png;base64,${'AAAA'.repeat(75000)}">`;
  const cases = [
    [`<p>before</p>${picture}<p>after the picture</p>`, 'before\nafter the picture'],
    [`<div>kept</div><img src="data:image/png;base64,${'AAAA'.repeat(75000)}`, 'kept'],
    ['kept<span style="color: #123456', 'kept'],
    ['kept<!-- never closed <b>x</b>', 'kept'],
    ['1 < 2 and 3 <> 4 <b>bold</b>', '1 < 2 and 3 <> 4 bold'],
    [`<a title='x > y' href="a>b">link</a>`, 'link'],
  ];
  for (const [markup, plainText] of cases) {
    const runs = graphics.richTextRuns(markup);
    assert.equal(graphics.richTextPlain(runs), plainText, markup.slice(0, 60));
    assert.doesNotMatch(graphics.safeRichTextMarkup(markup), /img|data:|AAAA/);
  }
  const long = graphics.richTextPlain(graphics.richTextRuns(`${picture}${'x'.repeat(250000)}`));
  assert.equal(long.length, 200000);
});

test('markup that is read again stays the same', () => {
  const once = graphics.safeRichTextMarkup('<b>a</b><i>b</i><br>c <span style="color:#ff0000">d</span>');
  assert.equal(graphics.safeRichTextMarkup(once), once);
  assert.equal(graphics.richTextPlain(graphics.richTextRuns(once)), 'ab\nc d');
});

test('a new picture is fitted by min(260 / width, 180 / height), up or down; an undecodable one is 260 × 180', () => {
  const cases = [
    [10, 10, { width: 180, height: 180 }],
    [2600, 1300, { width: 260, height: 130 }],
    [4000, 3000, { width: 240, height: 180 }],
    [0, 0, { width: 260, height: 180 }],
    [NaN, 50, { width: 260, height: 180 }],
  ];
  for (const [width, height, fitted] of cases) assert.deepEqual(plain(graphics.fitImageSize(width, height)), fitted, `${width} × ${height}`);
});

test('crop insets stay 0 to 100 and an opposite pair over 95 is scaled down together', () => {
  assert.deepEqual(plain(graphics.normalizeCropInsets({ left: 60, right: 50 })), { top: 0, right: 43.18, bottom: 0, left: 51.82 });
  assert.deepEqual(plain(graphics.normalizeCropInsets({ top: 120, bottom: -5, left: 'x' })), { top: 95, right: 0, bottom: 0, left: 0 });
  assert.deepEqual(plain(graphics.normalizeCropInsets({ top: 40, bottom: 55 })), { top: 40, right: 0, bottom: 55, left: 0 });
});

test('only data addresses of pictures are shown; SVG only where an <img> shows it', () => {
  const cases = [
    ['data:image/png;base64,iVBORw0KGgo=', true, true],
    ['data:image/svg+xml;base64,PHN2Zz4=', false, true],
    ['data:text/html;base64,PHNjcmlwdD4=', false, false],
    ['https://example.com/a.png', false, false],
    ['data:image/png;base64,AAA=");background:url(x', false, false],
  ];
  for (const [address, stored, shown] of cases) {
    assert.equal(graphics.isStoredPicture(address), stored, address);
    assert.equal(graphics.isShownPicture(address), shown, address);
  }
});

test('a line is its length by 20, centred on the segment and turned by its angle; Shift snaps the end to 45°', () => {
  const drawn = (end, shift = false, zoom = 1) => {
    const session = graphics.createPrimitiveDrawSession({ kind: 'line', shape: 'arrow', start: { x: 100, y: 200 }, zoom });
    graphics.updatePrimitiveDrawSession(session, end, { shift });
    return plain(graphics.primitiveObjectPatch(session));
  };
  assert.deepEqual(drawn({ x: 300, y: 200 }), { origin: { x: 100, y: 190 }, record: { type: 'line', lineKind: 'arrow', width: 200, height: 20, rotation: 0, lineWidth: 3 } });
  assert.deepEqual(drawn({ x: 300, y: 207 }, true).record.rotation, 0, 'Shift keeps a slightly tilted drag horizontal');
  assert.equal(drawn({ x: 100, y: 300 }).record.rotation, 90);
  assert.equal(drawn({ x: 500, y: 200 }, false, 2).record.width, 200, 'the length is unzoomed');
  assert.equal(drawn({ x: 102, y: 201 }), null);
});
