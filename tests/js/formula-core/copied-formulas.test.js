'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const engine = require('../../../engine/formula-engine.js');
const { makeContext } = require('./fixture.js');

const parts = globalThis.VemraFormulaEngineParts;

function freshTokens(text) {
  const tokenizer = new parts.Tokenizer(text);
  const tokens = [];
  let token;
  do {
    token = tokenizer.next();
    tokens.push({ ...token, ref: token.ref ? { ...token.ref } : undefined });
  } while (token.type !== 'eof');
  return tokens;
}

const plain = (tokens) => tokens.map((token) => ({ ...token, ref: token.ref ? { ...token.ref } : undefined }));

// [text read first, a later text, whether the later one comes from the first's
// template (copies of the same length do)]
const PAIRS = [
  ['A5*B5', 'A6*B6', true],
  ['A9*B10', 'A10*B9', true],
  ['A9*B9', 'A10*B10', false],
  ['SUM(D999:F1000)', 'SUM(D1000:F999)', true],
  ['IF(G15>500,G5*0.9,G5)', 'IF(G5>500,G5*0.9,G15)', true],
  ['VLOOKUP(C5,Rates!$A$1:$B$1000,2,0)', 'VLOOKUP(C7,Rates!$A$1:$B$1000,2,0)', true],
  ["'My sheet 2'!B7+Sheet3!c7", "'My sheet 2'!B8+Sheet3!c8", true],
  ['Jan:Mar!B2*2', 'Jan:Mar!B3*2', true],
  ['a5*b55', 'a66*b6', true],
  ['XFD5+A1048575', 'XFD6+A1048576', true],
  ['A5&"B5"', 'A6&"B5"', true],
  // not copies: other text between the addresses, other "$" marks, addresses
  // that are no longer addresses, text that reads differently
  ['A5*2', 'A6*3', false],
  ['A5&"B5"', 'A6&"B6"', false],
  ['$A5*B5', 'A6*B6', false],
  ['$A1:B2!C3', 'A1:B2!C3', false],
  ['A1048576+1', 'A1048577+1', false],
  ['XFD1+1', 'XFE1+1', false],
  ['B5*2', 'B0*2', false],
  ['Aa1+1', 'BB1+1', false],
  ['Sales[Amount]*A5+A16', 'Sales[Amount]*A16+A5', true],
  ['B5*2', 'B12345678*2', false],
  ['A1*23', 'A12*3', false],
  ['LOG10(A1)', 'LOG10(A2)', true],
];

test('a copy read from a template gives exactly the tokens of reading it in full', () => {
  for (const [first, later, shares] of PAIRS) {
    const copies = new parts.CopiedFormulaTokens();
    copies.learn(first, freshTokens(first));
    const tokens = copies.tokensOf(later);
    assert.equal(tokens !== undefined, shares, `${first} -> ${later}`);
    if (tokens !== undefined) assert.deepEqual(plain(tokens), freshTokens(later), `${first} -> ${later}`);
    // A formula's text is read in place, past its "=".
    const formula = copies.tokensOf('=' + later, 1);
    assert.deepEqual(formula && plain(formula), tokens && plain(tokens), `${first} -> =${later}`);
  }
});

test('formulas of one length and first letter are each read from their own template', () => {
  const texts = ['A1+B1', 'A1-B1', 'A1*B1', 'A1&B1'];
  const copies = new parts.CopiedFormulaTokens();
  for (const text of texts) copies.learn(text, freshTokens(text));
  // Alternating, as a row of filled columns is read.
  for (const row of ['2', '3']) {
    for (const text of texts) {
      const later = text.replaceAll('1', row);
      assert.deepEqual(plain(copies.tokensOf(later)), freshTokens(later), later);
      const reading = copies.readingOf(later);
      assert.deepEqual(
        reading.tokens.map((token) => token.value),
        freshTokens(later).map((token) => (token.type === 'ref' ? token.value.replaceAll(row, '1') : token.value)),
        later
      );
    }
  }
});

test('a copy read in place of its template reads the cells of reading it in full', () => {
  const kinds = new Set();
  for (const [first, later, shares] of PAIRS) {
    if (!shares) continue;
    const copies = new parts.CopiedFormulaTokens();
    copies.learn(first, freshTokens(first));
    const reading = copies.readingOf(later);
    const fresh = freshTokens(later);
    kinds.add(Array.isArray(reading) ? 'own list' : 'in place');
    if (Array.isArray(reading)) {
      assert.deepEqual(plain(reading), fresh, `${first} -> ${later}`);
      continue;
    }
    assert.equal(reading.tokens.length, fresh.length, `${first} -> ${later}`);
    fresh.forEach((token, i) => {
      const shared = reading.tokens[i];
      assert.deepEqual([shared.type, shared.pos, shared.end], [token.type, token.pos, token.end], `${later} token ${i}`);
      if (token.type === 'ref') assert.deepEqual({ ...parts.copiedReadings.refAt(reading, i) }, token.ref, `${later} token ${i}`);
      else assert.equal(shared.value, token.value, `${later} token ${i}`);
    });
  }
  assert.deepEqual([...kinds].sort(), ['in place', 'own list']);
});

test('copies evaluate their own references, also in re-read argument texts', () => {
  const context = makeContext(engine, { Sheet1: { A5: 1, A6: -1, B6: 7, A10: -2, B10: 9, C6: 3 } });
  const rows = [
    ['=IF(A5>0,A5,B5)', 1],
    ['=IF(A6>0,A6,B6)', 7],
    ['=IF(A10>0,A10,B10)', 9],
    ['=SUM(A5:C5)+COUNT(A5,B5)', 2],
    ['=SUM(A6:C6)+COUNT(A6,B6)', 11],
    ['=SUM(A10:C10)+COUNT(A10,B10)', 9],
    ['=LET(x,A6,x*B6)', -7],
  ];
  for (const [formula, expected] of rows) assert.equal(engine.evaluateFormula(formula, context), expected, formula);
});
