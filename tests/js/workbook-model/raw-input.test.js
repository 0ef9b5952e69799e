'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadModelInPage, plain } = require('./load-model.js');

const { VemraWorkbookModel: Model } = loadModelInPage();
const parse = (raw) => plain(Model.parseRawInput(raw));

// One row per rule, in rule order, then the forms of a flexible number.
const CASES = [
  ['null', null, null],
  ['undefined', undefined, null],
  ['empty text', '', null],
  ['number unchanged', 42.5, { v: 42.5 }],
  ['logical unchanged', false, { v: false }],
  ['formula', '=SUM(A1:A3)', { f: '=SUM(A1:A3)' }],
  ['leading blank before =', ' =1', { v: ' =1' }],
  ['TRUE with a blank', 'TRUE ', { v: true }],
  ['false in any case', 'fAlSe', { v: false }],
  ['percent with blank', '12,5 %', { v: 0.125, inferredNumFormat: 'percent' }],
  ['percent', '50%', { v: 0.5, inferredNumFormat: 'percent' }],
  ['percent of text', 'abc%', { v: 'abc%' }],
  ['euro before', '€ 12,50', { v: 12.5, inferredNumFormat: 'currency' }],
  ['euro after', '1.234,5€', { v: 1234.5, inferredNumFormat: 'currency' }],
  ['euro alone', '€', { v: '€' }],
  ['date year first', '2024-02-29', { v: 45351, inferredNumFormat: 'shortDate' }],
  ['date mixed separators', '2024/3.5', { v: 45356, inferredNumFormat: 'shortDate' }],
  ['date day first', '05/03/2024', { v: 45356, inferredNumFormat: 'shortDate' }],
  ['date epoch', '1900-01-01', { v: 2, inferredNumFormat: 'shortDate' }],
  ['not a calendar date', '31.02.2024', { v: '31.02.2024' }],
  ['year below 0100', '0099-01-01', { v: '0099-01-01' }],
  ['single comma is decimal', '1,5', { v: 1.5 }],
  ['comma and three digits', '1,000', { v: 1 }],
  ['dot and three digits', '1.000', { v: 1 }],
  ['grouped dots, decimal comma', '1.000,00', { v: 1000 }],
  ['grouped dot then comma', '1.234,5', { v: 1234.5 }],
  ['grouped comma then dot', '1,234.5', { v: 1234.5 }],
  ['blank grouping', '1 234,5', { v: 1234.5 }],
  ['no-break space grouping', '1\u00a0234', { v: 1234 }],
  ['apostrophe grouping', "1'234.5", { v: 1234.5 }],
  ['right quote grouping', '1\u2019234', { v: 1234 }],
  ['repeated dots grouped', '1.000.000', { v: 1000000 }],
  ['sign and exponent', '-2,5e3', { v: -2500 }],
  ['plus sign', '+7', { v: 7 }],
  ['bad grouping', '1.2.3', { v: '1.2.3' }],
  ['decimal mark twice', '1,234.5.6', { v: '1,234.5.6' }],
  ['badly grouped blanks', '12 34', { v: '12 34' }],
  ['sign alone', '-', { v: '-' }],
  ['infinite', '1e999', { v: '1e999' }],
  ['plain text untrimmed', '  hello ', { v: '  hello ' }],
];

test('parseRawInput: first rule that applies', async (t) => {
  for (const [name, raw, expected] of CASES) await t.test(name, () => assert.deepEqual(parse(raw), expected));
});
