'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const colors = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-colors.js')).VemraColors;
const plain = (value) => JSON.parse(JSON.stringify(value));

test('hex colours normalise from three or six digits, else the fallback', () => {
  for (const [value, expected] of [
    ['ABC', '#aabbcc'],
    ['  #0A0b0C ', '#0a0b0c'],
    ['#fff', '#ffffff'],
    ['abcde', null],
    ['#gggggg', null],
    ['', null],
    [0xffffff, null],
  ]) {
    assert.equal(colors.normalizeHex(value), expected, String(value));
  }
  assert.equal(colors.normalizeHex('abcde', '#123456'), '#123456');
  assert.deepEqual(plain(colors.hexToRgb('#027d6b')), { r: 2, g: 125, b: 107 });
  assert.equal(colors.hexToRgb('red'), null);
});

test('channels clamp and round into hex; HSV converts both ways', () => {
  assert.equal(colors.rgbToHex(300, -4, 127.5), '#ff0080');
  assert.equal(colors.rgbToHex('12', NaN, undefined), '#000000');
  assert.deepEqual(plain(colors.rgbToHsv(128, 128, 128)), { h: 0, s: 0, v: (128 / 255) * 100 });
  assert.deepEqual(plain(colors.rgbToHsv(0, 0, 255)), { h: 240, s: 100, v: 100 });
  assert.deepEqual(plain(colors.hsvToRgb(-120, 150, 100)), { r: 0, g: 0, b: 255 });
  for (const hex of ['#027d6b', '#f59e0b', '#7030a0', '#000000', '#ffffff']) {
    const { h, s, v } = colors.hexToHsv01(hex);
    assert.equal(colors.hsv01ToHex(h, s, v), hex);
  }
  assert.deepEqual(plain(colors.hexToHsv01('nope', 'also nope')), plain(colors.hexToHsv01('#f59e0b')));
  assert.deepEqual(plain(colors.hexToHsv01('nope', '#000')), { h: 0, s: 0, v: 0 });
});

test('mix blends per channel, rounding half up, and copes with bad input', () => {
  assert.equal(colors.mix('#000000', '#ffffff'), '#808080');
  assert.equal(colors.mix('#000000', '#ffffff', 2), '#ffffff');
  assert.equal(colors.mix('#000000', '#ffffff', -1), '#000000');
  assert.equal(colors.mix('#ABC', 'nope', 0.3), '#aabbcc');
  assert.equal(colors.mix('nope', '#ABC', 0.3), '#aabbcc');
  assert.equal(colors.mix('nope', 'nada'), '#000000');
});

test('theme columns: greys under the first two bases, tints and shades under the others', () => {
  const columns = plain(colors.themeColumns('#027d6b'));
  assert.equal(columns.length, 10);
  assert.ok(columns.every((column) => column.length === 6));
  assert.deepEqual(columns[0], ['#ffffff', '#f2f2f2', '#d9d9d9', '#bfbfbf', '#a6a6a6', '#7f7f7f']);
  assert.deepEqual(columns[1], ['#000000', '#262626', '#404040', '#595959', '#7f7f7f', '#a6a6a6']);
  assert.deepEqual(columns[4], [
    colors.mix('#027d6b', '#ffffff', 0.82),
    colors.mix('#027d6b', '#ffffff', 0.62),
    colors.mix('#027d6b', '#ffffff', 0.38),
    '#027d6b',
    colors.mix('#027d6b', '#000000', 0.22),
    colors.mix('#027d6b', '#000000', 0.42),
  ]);
  assert.equal(columns[4][0], '#d1e8e4');
  assert.equal(plain(colors.themeColumns('not a colour'))[4][3], '#f59e0b');
  const fromList = plain(colors.themeColumns(['#111111', 'nope', undefined, '#abc']));
  const baseOf = (column, index) => column[index < 2 ? 0 : 3];
  assert.deepEqual(fromList.map(baseOf), [
    '#111111', '#000000', '#7f7f7f', '#aabbcc', '#f59e0b', '#4472c4', '#70ad47', '#ffc000', '#ed7d31', '#5b9bd5',
  ]);
});
