'use strict';
// Reads the drawn codes back with an independent reader: the SVG rendered by
// rsvg-convert, the picture decoded by zbarimg.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const codes = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-code-generator'), { btoa, atob }).VemraCodeGenerator;
const present = (tool) => spawnSync(tool, ['--version'], { stdio: 'ignore' }).status === 0;
const skip = present('zbarimg') && present('rsvg-convert') ? false : 'needs zbarimg (zbar-tools) and rsvg-convert (librsvg2-bin)';

const folder = skip ? '' : fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-codes-'));
test.after(() => folder && fs.rmSync(folder, { recursive: true, force: true }));

// The decoded symbol's type and its raw bytes.
function decode(svg, name) {
  const svgFile = path.join(folder, `${name}.svg`);
  const pngFile = path.join(folder, `${name}.png`);
  fs.writeFileSync(svgFile, svg);
  execFileSync('rsvg-convert', [svgFile, '-o', pngFile]);
  const raw = execFileSync('zbarimg', ['-q', '--raw', '-Sbinary', pngFile], { stdio: ['ignore', 'pipe', 'ignore'] });
  const typed = execFileSync('zbarimg', ['-q', pngFile], { stdio: ['ignore', 'pipe', 'ignore'] }).toString('latin1');
  return { type: typed.slice(0, typed.indexOf(':')), bytes: raw };
}

test('QR codes decode to the UTF-8 bytes of their text, across versions and masks', { skip }, () => {
  const texts = ['hello', 'Čaša, žir i 5 €', 'https://example.org/?q=' + 'ž'.repeat(40), 'A'.repeat(300) + 'č€', 'x'.repeat(2331)];
  texts.forEach((text, index) => {
    const { type, bytes } = decode(codes.qrSvg(text, { module: 3 }), `qr-${index}`);
    assert.equal(type, 'QR-Code');
    assert.equal(bytes.toString('utf8'), text, `text ${index}`);
  });
});

test('every bar-code format decodes to its content with the check digit', { skip }, () => {
  const cases = [
    ['code128', 'Vemra 12/34 {ok}', 'CODE-128', 'Vemra 12/34 {ok}'],
    ['code39', ' wire-7 $5.50 ', 'CODE-39', 'WIRE-7 $5.50'],
    ['ean13', '590123412345', 'EAN-13', '5901234123457'],
    ['ean8', '5512345', 'EAN-8', '55123457'],
    ['upca', '04210000526', 'UPC-A', '042100005264'],
    ['itf14', '1001234500001', 'I2/5', '10012345000017'],
  ];
  for (const [format, text, type, content] of cases) {
    const decoded = decode(codes.barcodeSvg(text, format).svg, format);
    // zbar reports UPC-A as EAN-13 with its leading zero unless told otherwise.
    const expected = format === 'upca' ? [['UPC-A', 'EAN-13'], [content, `0${content}`]] : [[type], [content]];
    assert.ok(expected[0].includes(decoded.type), `${format}: ${decoded.type}`);
    assert.ok(expected[1].includes(decoded.bytes.toString('latin1')), `${format}: ${decoded.bytes}`);
  }
});
