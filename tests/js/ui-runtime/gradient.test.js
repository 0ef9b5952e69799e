'use strict';
// The gradient fill's normal form, stop arithmetic, preview CSS and the saved
// gradients in local storage.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

function memoryStorage(initial = {}) {
  const items = new Map(Object.entries(initial));
  return { getItem: (key) => (items.has(key) ? items.get(key) : null), setItem: (key, value) => items.set(key, String(value)), items };
}

const storage = memoryStorage();
const page = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-colors.js', 'editor/assets/js/vemra-suitex/vemra-ui'), { localStorage: storage });
const ui = page.VemraUI;
const g = ui.gradient;
const plain = (value) => JSON.parse(JSON.stringify(value));
const KEY = 'vemra.suitex.gradient-presets.v1';

test('stops normalise: sorted, ends at 0 and 100, inner stops kept apart, fallbacks for bad entries', () => {
  const cases = [
    [[{ color: '#FF0000', offset: 60 }, { color: '#0000ff', offset: 20 }], [['#0000ff', 0], ['#ff0000', 100]]],
    [[{ color: '#111111', offset: 0 }, { color: '#222222', offset: 0 }, { color: '#333333', offset: 100 }], [['#111111', 0], ['#222222', 0.1], ['#333333', 100]]],
    [[{ color: ' Trans Parent ', offset: 'x' }, { color: 'nope', offset: 150 }], [['transparent', 0], ['#000000', 100]]],
    [[{ color: '#abc' }], [['#ffffff', 0], ['#000000', 100]]],
    [[{ color: '#000000', offset: 0 }, { color: '#111111', offset: 99.95 }, { color: '#222222', offset: 99.99 }, { color: '#333333', offset: 100 }], [['#000000', 0], ['#111111', 99.9], ['#222222', 99.9], ['#333333', 100]]],
  ];
  for (const [stops, expected] of cases) assert.deepEqual(plain(g.normalizeStops(stops)).map((stop) => [stop.color, stop.offset]), expected, JSON.stringify(stops));
  const twelve = Array.from({ length: 12 }, (_, i) => ({ color: '#000000', offset: i * 9 }));
  const kept = g.normalizeStops(twelve);
  assert.equal(kept.length, 10);
  assert.equal(kept[9].offset, 100, 'the tenth kept stop closes the ramp');
});

test('colours mix through transparency, and the colour at an offset blends its two stops', () => {
  assert.equal(g.mixColor('#000000', '#ffffff', 0.5), '#808080');
  assert.equal(g.mixColor('transparent', '#ff0000', 0.5), 'rgba(255, 0, 0, 0.5)');
  assert.equal(g.mixColor('#00ff00', 'transparent', 0), '#00ff00');
  const stops = [{ color: '#000000', offset: 0 }, { color: '#ffffff', offset: 50 }, { color: '#ff0000', offset: 100 }];
  assert.equal(g.colorAt(stops, 25), '#808080');
  assert.equal(g.colorAt(stops, -5), '#000000');
  assert.equal(g.colorAt(stops, 500), '#ff0000');
  assert.equal(g.stopsCss([{ color: '#000000', offset: 0 }, { color: '#ff0000', offset: 33.333 }, { color: '#ffffff', offset: 100 }]), '#000000 0%, #ff0000 33.3%, #ffffff 100%');
});

test('the style takes its type, geometry bounds and end colours', () => {
  const style = g.ensureStyle({ gradientType: 'diamond', fillColor1: '#112233', gradientRadiusX: 900, gradientCenterY: -4, keep: 'me' }, '#ffffff', { types: ['linear', 'radial'] });
  assert.deepEqual(
    [style.fillType, style.gradientType, style.gradientAngle, style.gradientRadiusX, style.gradientRadiusY, style.gradientCenterY, style.fillColor2, style.keep],
    ['gradient', 'linear', 90, 300, 300, 0, '#112233', 'me'],
  );
  assert.equal(g.ensureStyle({ gradientType: 'radial' }).gradientAngle, 0);
  assert.equal(g.type('conic', []), 'linear');
});

test('previews: linear at its angle, radial at its centre, diamond closing with its first colour', () => {
  const stops = [{ color: '#ff0000', offset: 0 }, { color: '#0000ff', offset: 100 }];
  const types = { types: ['linear', 'radial', 'diamond'] };
  assert.equal(g.previewCss({ gradientType: 'linear', gradientAngle: 45, gradientStops: stops }, '#fff', types), 'linear-gradient(45deg, #ff0000 0%, #0000ff 100%)');
  assert.equal(g.previewCss({ gradientType: 'radial', gradientShape: 'ellipse', gradientRadiusX: 40, gradientRadiusY: 20, gradientCenterX: 10, gradientStops: stops }, '#fff', types), 'radial-gradient(ellipse 40% 20% at 10% 50%, #ff0000 0%, #0000ff 100%)');
  const diamond = g.previewCss({ gradientType: 'diamond', gradientAngle: 30, gradientStops: stops }, '#fff', types);
  assert.equal(diamond, 'conic-gradient(from 30deg at 50% 50%, #ff0000 0%, #0000ff 100%, #ff0000)');
});

test('adding, removing, moving and reversing stops', () => {
  const three = [{ color: '#000000', offset: 0 }, { color: '#888888', offset: 50 }, { color: '#ffffff', offset: 100 }];
  const near = g.addStop(three, 50.2);
  assert.deepEqual([near.index, near.added, near.stops.length], [1, false, 3], 'a stop within 0.5 is selected instead');
  const added = g.addStop(three, 25.04);
  assert.deepEqual([added.index, added.added, plain(added.stops[1])], [1, true, { color: '#444444', offset: 25 }]);
  assert.equal(g.addStop(three, 0.2).stops[1].offset, 1, 'clamped to 1..99');
  assert.equal(g.addStop(three, 75, { color: 'bogus' }).stops[2].color, '#888888', 'an invalid colour takes its left neighbour');
  assert.equal(g.addStop(three, 75, { maxStops: 3 }).index, -1);

  assert.deepEqual(plain(g.removeStop(three, 1)), { stops: [three[0], three[2]], index: 0, removed: true });
  assert.equal(g.removeStop(three, 0).removed, false);
  assert.equal(g.removeStop(three, 2).removed, false);

  assert.equal(g.moveStop(three, 1, 120)[1].offset, 99);
  assert.equal(g.moveStop(three, 0, 40)[0].offset, 0, 'the ends never move');
  const crowded = [{ color: '#000000', offset: 0 }, { color: '#111111', offset: 0.1 }, { color: '#222222', offset: 0.2 }, { color: '#333333', offset: 100 }];
  const moved = g.moveStop(crowded, 1, 50)[1].offset;
  assert.ok(moved > 0 && moved < 0.2, `the stop stays between close neighbours: ${moved}`);

  assert.deepEqual(plain(g.reverseStops([{ color: '#000000', offset: 0 }, { color: '#888888', offset: 30 }, { color: '#ffffff', offset: 100 }])).map((stop) => [stop.color, stop.offset]), [['#ffffff', 0], ['#888888', 70], ['#000000', 100]]);
  assert.equal(g.bestGap([{ color: '#000000', offset: 0 }, { color: '#888888', offset: 30 }, { color: '#ffffff', offset: 100 }]), 65);
  assert.equal(g.bestGap([]), 50);
});

test('saved gradients: newest first, no duplicates, at most 24, unreadable storage is empty', () => {
  storage.items.clear();
  const presets = page.VemraUIParts.gradientPresets;
  let ids = 0;
  const save = (angle) => presets.savePreset({ gradientType: 'linear', gradientAngle: angle }, { now: 1000 + angle, random: () => `abcd${(ids++ % 10)}` });
  save(10);
  assert.equal(save(370).length, 1, 'the same gradient (370° is 10°) is stored once');
  for (let angle = 11; angle < 40; angle += 1) save(angle);
  const list = presets.readPresets();
  assert.equal(list.length, 24);
  assert.equal(list[0].data.gradientAngle, 39);
  assert.ok(!list.some((entry) => entry.data.gradientAngle === 10), 'the oldest left');
  assert.match(list[0].id, /^gradient-1039-[a-z0-9]{5}$/);

  storage.items.set(KEY, '{not json');
  assert.deepEqual(plain(presets.readPresets()), []);
  storage.items.set(KEY, JSON.stringify([{ id: 'gradient-1-abcde', data: { gradientType: 'radial', gradientRadiusX: 9999, gradientStops: [{ color: 'x' }] } }, { id: '<b>', data: {} }]));
  const read = presets.readPresets();
  assert.equal(read.length, 1, 'an entry with a foreign id is dropped');
  assert.equal(read[0].data.gradientRadiusX, 300, 'stored values are normalised');
});
