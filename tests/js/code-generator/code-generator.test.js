'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const page = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-code-generator'), { btoa, atob });
const codes = page.VemraCodeGenerator;

const svgSize = (svg) => {
  const [, width, height] = svg.match(/^<svg[^>]* width="(\d+)" height="(\d+)" viewBox="0 0 \1 \2"/);
  return [Number(width), Number(height)];
};
// Bar rectangles as [x, width] pairs, in drawing order.
const barsOf = (svg) => Array.from(svg.matchAll(/<rect x="(\d+)" y="0" width="(\d+)" height="96"/g), (m) => [Number(m[1]), Number(m[2])]);
const labelOf = (svg) => svg.match(/<text[^>]*>([^<]*)<\/text>/)[1];

test('QR versions follow the byte count at level M, up to 2,331 bytes', () => {
  const cases = [
    ['hello', 1],
    ['x'.repeat(14), 1],
    ['x'.repeat(15), 2],
    ['č'.repeat(7), 1], // 14 UTF-8 bytes
    ['č'.repeat(7) + 'x', 2],
    ['x'.repeat(2331), 40],
  ];
  for (const [text, version] of cases) {
    const matrix = codes.qrMatrix(text);
    assert.equal(matrix.version, version, text.slice(0, 20));
    assert.equal(matrix.size, version * 4 + 17);
  }
  assert.throws(() => codes.qrSvg('x'.repeat(2332)), { message: 'code length overflow. (18676>18672)' });
  assert.throws(() => codes.qrSvg(''), { message: 'QR Code content is required.' });
});

test('a QR code of "hello" is 174 pixels square with a white ground and one square per dark module', () => {
  const svg = codes.qrSvg('hello');
  assert.deepEqual(svgSize(svg), [174, 174]);
  assert.match(svg, /shape-rendering="crispEdges"/);
  assert.match(svg, /<rect x="0" y="0" width="174" height="174" fill="#ffffff"\/>/);
  const matrix = codes.qrMatrix('hello');
  const dark = matrix.rows.reduce((sum, row) => sum + row.reduce((a, b) => a + b, 0), 0);
  const squares = svg.match(/M\d+ \d+h6v6h-6z/g);
  assert.equal(squares.length, dark);
  // The top-left finder's corner module, after the 4-module quiet zone.
  assert.ok(squares.includes('M24 24h6v6h-6z'));
  const [small] = svgSize(codes.qrSvg('hello', { module: 0, quiet: -3 }));
  assert.equal(small, 21, 'module at least 1, quiet zone at least 0');
});

test('code images carry the SVG as a Base64 data URL of its UTF-8 bytes', async () => {
  const qr = await codes.generateQrCode('čaj €', { module: 2 });
  assert.deepEqual([qr.name, qr.format, qr.mime], ['qr-code.svg', 'qr', 'image/svg+xml']);
  const prefix = 'data:image/svg+xml;base64,';
  assert.ok(qr.dataUrl.startsWith(prefix));
  assert.equal(Buffer.from(qr.dataUrl.slice(prefix.length), 'base64').toString('utf8'), qr.svg);
  const bar = await codes.generateBarcode('<Ž&>', 'CODE39'.toLowerCase()).catch((error) => error);
  assert.equal(bar.message, 'Code 39 contains unsupported characters.');
  const label = await codes.generateBarcode('a<b&"c', 'Code128');
  assert.deepEqual([label.name, label.format], ['barcode-code128.svg', 'code128']);
  assert.equal(labelOf(label.svg), 'a&lt;b&amp;&quot;c');
  await assert.rejects(codes.generateBarcode('1', 'qr'), { message: 'Unsupported barcode format: qr' });
  await assert.rejects(codes.generateBarcode('1', 'PDF417'), { message: 'Unsupported barcode format: pdf417' });
});

test('a three-letter Code 128 is start B, three values, check and stop: 176 pixels wide', () => {
  const { svg, format, label } = codes.barcodeSvg('abc');
  assert.deepEqual([format, label], ['code128', 'abc']);
  assert.deepEqual(svgSize(svg), [176, 120]);
  const bars = barsOf(svg);
  assert.equal(bars[0][0], 20, 'quiet zone of 10 modules');
  const last = bars[bars.length - 1];
  assert.equal(last[0] + last[1], 176 - 20);
  assert.match(svg, /<text x="88" y="114" text-anchor="middle" font-family="Arial, sans-serif" font-size="14"/);
  assert.throws(() => codes.barcodeSvg('a\tb'), { message: 'Code 128 browser fallback supports printable ASCII characters.' });
  assert.throws(() => codes.barcodeSvg(''), { message: 'Code 128 content is required.' });
  assert.throws(() => codes.barcodeSvg('x'.repeat(200)), { message: 'Code 128 content is too long for one bar code.' });
});

test('Code 39 is trimmed, upper-cased and framed by start and stop characters', () => {
  const { svg, label } = codes.barcodeSvg('  ab-1  ', 'code39');
  assert.equal(label, 'AB-1');
  // Six characters of 15 modules with five 1-module gaps, and 10 modules of quiet zone each side.
  assert.deepEqual(svgSize(svg), [(6 * 15 + 5 + 20) * 2, 120]);
  const start = barsOf(svg).slice(0, 5).map(([, width]) => width / 2);
  assert.deepEqual(start, [1, 1, 3, 3, 1], 'the "*" start character\'s bars');
  for (const text of ['a*b', 'ä', '   ']) assert.throws(() => codes.barcodeSvg(text, 'code39'), /Code 39 (contains unsupported characters|content is required)\./);
});

test('digit formats append or verify the GS1 check digit', () => {
  const cases = [
    // format, input, label, modules without quiet zone, quiet
    ['ean13', '400638133393', '4006381333931', 95, 9],
    ['ean13', '400-638 133393 1', '4006381333931', 95, 9],
    ['ean8', '9638507', '96385074', 67, 9],
    ['upca', '03600029145', '036000291452', 95, 9],
    ['itf14', '1540014128876', '15400141288763', 4 + 7 * 18 + 5, 10],
  ];
  for (const [format, input, label, modules, quiet] of cases) {
    const drawn = codes.barcodeSvg(input, format);
    assert.equal(drawn.label, label, `${format} ${input}`);
    assert.deepEqual(svgSize(drawn.svg), [(modules + 2 * quiet) * 2, 120], format);
    assert.equal(barsOf(drawn.svg)[0][0], quiet * 2, `${format} quiet zone`);
  }
  const failures = [
    ['ean13', '4006381333932', 'EAN-13 check digit is invalid.'],
    ['ean13', '40063813339', 'EAN-13 requires 12 or 13 digits.'],
    ['ean8', '9638507x', 'EAN-8 requires digits only.'],
    ['upca', '036000291453', 'UPC-A check digit is invalid.'],
    ['itf14', '123', 'ITF-14 requires 13 or 14 digits.'],
  ];
  for (const [format, input, message] of failures) assert.throws(() => codes.barcodeSvg(input, format), { message }, input);
});

test('ITF-14 has no bearer bars: every bar starts at the top and is 96 high', () => {
  const { svg } = codes.barcodeSvg('1540014128876', 'itf14');
  assert.equal(svg.match(/<rect /g).length, 1 + barsOf(svg).length);
  const widths = barsOf(svg).map(([, width]) => width / 2);
  assert.deepEqual(widths.slice(0, 2), [1, 1], 'start: narrow bars');
  assert.deepEqual(widths.slice(-2), [3, 1], 'stop: wide bar, narrow bar');
});
