'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');
const { createDocument, build } = require('../helpers/fake-dom.js');
const { OUTPUT, SET_ICON_NAMES, drawingOf, renderSetDrawings } = require('../../../scripts/generate-icons.js');

const page = loadScripts(pageScripts('editor/assets/js/icons'));
const icons = page.VemraIcons;
const { setDrawings, ownDrawings } = page.VemraIconsParts;
const ALIASES = { 'bring-to-front': 'layers-arrow-up', 'send-to-back': 'layers-arrow-down', paintbrush: 'brush', 'filter-x': 'funnel-x', 'scan-barcode': 'scan-line' };

const innerOf = (markup) => markup.slice(markup.indexOf('>') + 1, markup.lastIndexOf('</svg>'));

test('the committed set drawings are what the generator makes from the pinned package', () => {
  assert.equal(fs.readFileSync(OUTPUT, 'utf8'), renderSetDrawings());
});

test('the registry knows 217 names: the set, our own drawings and the aliases', () => {
  const own = Object.keys(ownDrawings);
  assert.deepEqual(Object.keys(setDrawings).sort(), [...SET_ICON_NAMES].sort());
  assert.equal(own.filter((name) => name in setDrawings).length, 0, 'no name is drawn twice');
  assert.equal(own.filter((name) => name.startsWith('shape-')).length, 17);
  for (const name of ['shadow', 'bold', 'italic', 'underline', 'strikethrough']) assert.ok(own.includes(name), name);
  const names = new Set([...SET_ICON_NAMES, ...own, ...Object.keys(ALIASES)]);
  assert.equal(names.size, 217);
  for (const name of names) assert.ok(icons.has(name), name);
  for (const [alias, target] of Object.entries(ALIASES)) {
    assert.equal(innerOf(icons.svg(alias)), setDrawings[target], alias);
  }
  for (const name of ['', 'nope', 'toString', null, undefined]) assert.equal(icons.has(name), false, String(name));
});

test('our own drawings keep to the same line geometry as the set', () => {
  for (const [name, drawing] of Object.entries(ownDrawings)) {
    assert.equal(drawingOf(name, `<svg viewBox="0 0 24 24">${drawing}</svg>`), drawing, name);
  }
  assert.throws(() => drawingOf('bad', '<svg><script>alert(1)</script></svg>'), /unexpected/);
  assert.throws(() => drawingOf('bad', '<svg><path d="M0 0" onload="x()"/></svg>'), /unexpected/);
  assert.throws(() => drawingOf('bad', '<svg><circle cx="1" cy="1" r="1" fill="red"/></svg>'), /unexpected/);
});

test('svg draws a hidden line graphic, the square for an unknown name', () => {
  const markup = icons.svg('scissors', 'tool-icon');
  assert.match(markup, /^<svg class="lucide-icon tool-icon" /);
  for (const attribute of [
    'viewBox="0 0 24 24"', 'fill="none"', 'stroke="currentColor"', 'stroke-width="2"', 'stroke-linecap="round"',
    'stroke-linejoin="round"', 'aria-hidden="true"', 'focusable="false"',
  ]) {
    assert.ok(markup.includes(attribute), attribute);
  }
  assert.equal(innerOf(markup), setDrawings.scissors);
  assert.equal(innerOf(icons.svg('no-such-icon')), setDrawings.square);
  assert.match(icons.svg('x', '"><script>'), /class="lucide-icon &quot;&gt;&lt;script&gt;"/);
});

test('hydrate fills every marked element and marks and unmarks fallbacks', () => {
  const doc = createDocument();
  const toolbar = doc.body.appendChild(build(doc, ['div', {},
    ['span', { 'data-lucide': 'save', class: 'icon' }],
    ['span', { 'data-lucide': '' }],
    ['span', { 'data-lucide': 'no-such-icon' }],
    ['span', { class: 'plain' }],
  ]));
  const [save, empty, unknown, plainSpan] = toolbar.children;
  icons.hydrate(doc);
  assert.equal(innerOf(save.innerHTML), setDrawings.save);
  assert.deepEqual(save.classNames(), ['icon', 'lucide-host']);
  assert.equal(innerOf(empty.innerHTML), setDrawings.square);
  assert.equal(empty.getAttribute('data-lucide-fallback'), null);
  assert.equal(innerOf(unknown.innerHTML), setDrawings.square);
  assert.equal(unknown.getAttribute('data-lucide-fallback'), 'true');
  assert.equal(plainSpan.innerHTML, '');
  unknown.setAttribute('data-lucide', 'bold');
  icons.hydrate(toolbar);
  assert.equal(innerOf(unknown.innerHTML), ownDrawings.bold);
  assert.equal(unknown.getAttribute('data-lucide-fallback'), null);
  assert.deepEqual(save.classNames(), ['icon', 'lucide-host'], 'hydrating twice adds the class once');
});
