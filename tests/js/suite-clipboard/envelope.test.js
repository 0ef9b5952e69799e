'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const page = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-plain-data.js', 'editor/assets/js/vemra-suitex/vemra-charts', 'editor/assets/js/vemra-suitex/vemra-clipboard'), { btoa, atob });
const clip = page.VemraClipboard;
// The clipboard without the chart runtime: charts fall back to their frame and title.
const bare = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-plain-data.js', 'editor/assets/js/vemra-suitex/vemra-clipboard'), { btoa, atob }).VemraClipboard;
const table = (matrix, cells) => clip.tableItemFromMatrix({ matrix, cells }, { name: 'List1 A1:B2' });
const envelopeOf = (...items) => clip.createEnvelope({ sourceApp: 'sheets', sourceVersion: '0.74.0-WIP', items });

test('an envelope with č, ž and € comes back whole, from its text and from HTML', () => {
  const envelope = envelopeOf(table([['čaj', 'žir'], ['5 €', '']]));
  const decoded = clip.decodeEnvelope(clip.encodeEnvelope(envelope));
  assert.deepEqual(JSON.parse(JSON.stringify(decoded)), JSON.parse(JSON.stringify(envelope)));
  assert.match(envelope.createdAt, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  const shouted = clip.htmlEmbed('<p>x</p>', envelope).replace(clip.HTML_ATTR, clip.HTML_ATTR.toUpperCase()).replace(/"/g, "'");
  assert.equal(clip.envelopeFromHtml(shouted).items[0].data.matrix[1][0], '5 €');
  assert.equal(clip.envelopeFromClipboard({ html: clip.htmlEmbed('', envelope) }).source.app, 'sheets');
  assert.equal(clip.envelopeFromClipboard({ custom: clip.encodeEnvelope(envelope) }).items.length, 1);
});

test('an envelope larger than one conversion chunk, with č and € across its boundaries, comes back whole', () => {
  const matrix = Array.from({ length: 400 }, (_, r) => [`čaj ${r}`, `${r} €`, 'žir']);
  const envelope = envelopeOf(table(matrix));
  assert.ok(clip.encodeEnvelope(envelope).length > 3 * 8192);
  assert.deepEqual(JSON.parse(JSON.stringify(clip.decodeEnvelope(clip.encodeEnvelope(envelope)).items[0].data.matrix)), matrix);
});

test('a payload reads, copies, serialises and takes assignments like plain data', () => {
  const envelope = envelopeOf(table([['a', 'b'], ['1', '2']]));
  const encoded = clip.encodeEnvelope(envelope);
  const expected = { office: encoded, mime: clip.MIME, webMime: clip.WEB_MIME, text: 'given', svg: '', png: null };
  const payload = clip.clipboardPayload(envelope, { text: 'given' });
  assert.deepEqual(Object.keys(payload), ['office', 'mime', 'webMime', 'text', 'html', 'svg', 'png', 'envelope']);
  const { html, envelope: carried, ...plain } = JSON.parse(JSON.stringify(payload));
  assert.deepEqual(plain, expected);
  assert.equal(html, clip.htmlEmbed(clip.tableHtml(envelope.items[0]), envelope));
  assert.deepEqual(carried, JSON.parse(JSON.stringify(envelope)));
  const spread = { ...clip.clipboardPayload(envelope) };
  assert.deepEqual([spread.office, spread.text], [encoded, 'a\tb\n1\t2']);
  const changed = clip.clipboardPayload(envelope);
  changed.html = '<p>mine</p>';
  changed.office = 'other';
  assert.deepEqual([changed.html, changed.office], ['<p>mine</p>', 'other']);
});

test('an envelope holds its own plain copy of the copied cells, whatever changes after', () => {
  const cells = [[{ v: 1, s: { bold: true } }, null]];
  const valueMatrix = [[NaN, '']];
  const envelope = envelopeOf(clip.tableItemFromMatrix({ matrix: [['1', '']], valueMatrix, cells }, { native: { sheetId: 's1', range: { minRow: 0 } } }));
  cells[0][0].s.bold = false;
  valueMatrix[0][1] = 'later';
  const data = envelope.items[0].data;
  assert.deepEqual([data.cells[0][0].s.bold, data.values[0][0], data.values[0][1]], [true, null, '']);
  assert.deepEqual(JSON.parse(JSON.stringify(envelope.items[0].native)), { sheetId: 's1', range: { minRow: 0 } });
});

test('another version or kind, or text that is not Base64, decodes to null', () => {
  const encode = (value) => Buffer.from(JSON.stringify(value), 'utf8').toString('base64');
  for (const text of [encode({ ...envelopeOf(), version: 2 }), encode({ ...envelopeOf(), kind: 'other' }), 'not base64 ***', '']) {
    assert.equal(clip.decodeEnvelope(text), null, text);
  }
});

test('items of unknown types are dropped and leave empty fallbacks', () => {
  const envelope = envelopeOf({ type: 'video', name: 'x' }, null, 'text');
  assert.deepEqual(envelope.items, []);
  const payload = clip.clipboardPayload(envelope);
  assert.deepEqual([payload.text, payload.svg, payload.png], ['', '', null]);
  assert.equal(payload.html, `<div ${clip.HTML_ATTR}="${clip.encodeEnvelope(envelope)}"></div>`);
});

test('a one-table envelope gives tab-separated text and an HTML table; a given text wins', () => {
  const envelope = envelopeOf(table([['a', 'b'], ['1', '2']]));
  assert.equal(clip.clipboardPayload(envelope).text, 'a\tb\n1\t2');
  assert.equal(clip.clipboardPayload(envelope, { text: 'given' }).text, 'given');
  assert.match(clip.clipboardPayload(envelope).html, /<table><tr><td[^>]*>a<\/td><td[^>]*>b<\/td><\/tr>/);
});

test('hostile styles and texts cannot leave their attribute or element', () => {
  const cells = [[{ s: { fontFamily: 'x;"><script>alert(1)</script>', color: 'red;background:url(http://a)', fill: '#00ff00', bold: true, align: 'center"' } }]];
  const html = clip.tableHtml(table([['<img src=x onerror=alert(1)>']], cells));
  assert.equal(html, '<table><tr><td style="font-size:11pt;font-weight:700;background:#00ff00">&lt;img src=x onerror=alert(1)&gt;</td></tr></table>');
  const svg = bare.chartSvg({ type: 'chart', name: '</text><script>x</script>', style: { background: 'url(evil)' }, data: {} });
  assert.ok(!svg.includes('<script>') && svg.includes('&lt;/text&gt;&lt;script&gt;') && svg.includes('fill="#fff"'));
  const shape = clip.shapeSvg({ type: 'shape', data: { shapeType: 'oval', text: 'a & b' }, style: { fontFamily: '"onload="x' }, geometry: {} });
  assert.ok(shape.includes('<ellipse') && shape.includes('a &amp; b') && shape.includes('font-family="Arial"'));
});

test('a chart item falls back to its frame and title; a shape to its text', () => {
  const chart = clip.chartItemFromWorksheet({ id: 'c1', title: 'Sales', type: 'column' }, { categories: [], series: [] });
  assert.deepEqual([chart.name, chart.geometry.width, chart.style.borderColor], ['Sales', 440, '#cfd8d3']);
  const payload = bare.clipboardPayload(envelopeOf(chart));
  assert.equal(payload.text, 'Sales');
  assert.match(payload.svg, /^<svg [^>]*width="440" height="280"/);
  assert.match(payload.svg, /<text x="20" y="30"[^>]*>Sales<\/text>/);
  const shape = clip.shapeItemFromPresentationObject({ type: 'shape', name: 'Box', text: '' });
  assert.equal(clip.clipboardPayload(envelopeOf(shape)).text, 'Box');
  assert.equal(clip.shapeItemFromPresentationObject({ type: 'picture' }), null);
});

test('a PNG side is rounded and clamped to 1..4096 pixels', () => {
  assert.deepEqual([clip.pngSide(5000, 640), clip.pngSide(300, 360), clip.pngSide(0.2, 360), clip.pngSide('x', 360)], [4096, 300, 1, 360]);
});
