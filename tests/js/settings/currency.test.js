'use strict';
// The currency preference and the currency and accounting display.
const test = require('node:test');
const assert = require('node:assert/strict');
const currency = require('../../../editor/assets/js/vemra-suitex/vemra-currency.js');

test('preferences are normalised, older code-based ones included', () => {
  const cases = [
    [{ symbol: ' kn ', position: 'before' }, { symbol: 'kn', position: 'before' }],
    [{ code: 'USD' }, { symbol: '$', position: 'after' }],
    [{ display: 'code', code: 'hrk' }, { symbol: '€', position: 'after' }],
    [{ display: 'code', code: 'chf' }, { symbol: 'CHF', position: 'after' }],
    [{ display: 'custom', customSymbol: 'Kč' }, { symbol: 'Kč', position: 'after' }],
    [{ code: 'XYZ' }, { symbol: '€', position: 'after' }],
    [{ symbol: 'ABCDEFGHIJKLMNO' }, { symbol: 'ABCDEFGHIJKL', position: 'after' }],
    [null, { symbol: '€', position: 'after' }],
  ];
  for (const [raw, expected] of cases) assert.deepEqual(currency.normalize(raw), expected, JSON.stringify(raw));
  assert.deepEqual(currency.style({ ui: { currency: { symbol: 'kn', position: 'before' } } }), { currencySymbol: 'kn', currencyPosition: 'before' });
  assert.equal(currency.symbol({ ui: {} }), '€');
  assert.equal(currency.savedStyle({ bold: true }), null);
  assert.deepEqual(currency.savedStyle({ currencyCode: 'GBP' }), { symbol: '£', position: 'after' });
});

test('currency and accounting texts', () => {
  const kn = { currencySymbol: 'kn', currencyPosition: 'before' };
  const after = { currencySymbol: 'KM', currencyPosition: 'after', decimals: 0 };
  const cases = [
    [-1234.5, kn, 'en-GB', 'currency', '-kn 1,234.50'],
    [-1234.5, kn, 'en-GB', 'accounting', '(kn 1,234.50)'],
    [0, kn, 'en-GB', 'accounting', 'kn \u2013'],
    [0, after, 'en-GB', 'accounting', '\u2013 KM'],
    [1234.56, after, 'hr-HR', 'currency', '1.235 KM'],
    [0, {}, 'en-GB', 'accounting', '\u2013   €'],
    [-5, { decimals: 1 }, 'en-GB', 'accounting', '(5.0 €)'],
    [1234.5, { decimals: 14 }, 'en-GB', 'accounting', '1,234.5000000000 €'],
    [1234.56, {}, 'hr-HR', 'currency', '1.234,56\u00a0€'],
    ['text', kn, 'en-GB', 'currency', 'text'],
  ];
  for (const [value, style, locale, kind, expected] of cases) {
    assert.equal(currency.format(value, style, locale, kind), expected, `${value} ${kind} ${locale}`);
  }
  assert.equal(currency.format(Number.NaN, kn), 'NaN');
});
