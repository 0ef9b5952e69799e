'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { jsonCopy } = require('../../../editor/assets/js/vemra-suitex/vemra-plain-data.js');

// The copy is compared with what a JSON round trip gives for the same value.
const viaJson = (value) => JSON.parse(JSON.stringify(value));

test('the walking copy gives what a JSON round trip gives', () => {
  const when = new Date(Date.UTC(2026, 11, 15, 9, 30));
  const cases = [
    ['numbers that JSON cannot hold', [1.5, -0, NaN, Infinity, -Infinity]],
    ['dropped array members become null', [undefined, () => 1, Symbol('s'), 'kept']],
    ['dropped object members vanish', { a: undefined, f() {}, s: Symbol('s'), kept: 0 }],
    ['toJSON is used, nested', { when, inner: { toJSON: () => ({ made: [when] }) } }],
    ['an own __proto__ key stays data', JSON.parse('{"__proto__": {"polluted": true}, "x": [1, {"y": "č€"}]}')],
    ['cell records with styles', [[{ v: 3, s: { bold: true, fill: '#00ff00' } }, null], [{ f: '=A1+1' }, { v: 'žir' }]]],
    ['plain scalars', ['text', true, null]],
  ];
  for (const [name, value] of cases) {
    assert.deepStrictEqual(jsonCopy(value), viaJson(value), name);
  }
  const guarded = jsonCopy(cases[4][1]);
  assert.deepEqual([Object.keys(guarded), guarded.polluted], [['__proto__', 'x'], undefined]);
});

test('the copy shares no object with its source', () => {
  const source = { rows: [[{ v: 1, s: { bold: true } }]], range: { minRow: 0 } };
  const copy = jsonCopy(source);
  copy.rows[0][0].s.bold = false;
  copy.range.minRow = 5;
  assert.deepEqual(source, { rows: [[{ v: 1, s: { bold: true } }]], range: { minRow: 0 } });
});
