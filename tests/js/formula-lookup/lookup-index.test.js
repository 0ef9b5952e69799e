'use strict';
// Lookups over a host that hands out the same kept list for a range (so
// they answer from a kept index) give what a scan of fresh lists gives.
const test = require('node:test');
const assert = require('node:assert/strict');
const { engine, fakeContext } = require('../helpers/fake-formula-context.js');

// Keys in A (B holds their row numbers; A8 is blank): duplicates, texts
// differing in case, numeric and logical texts before equal numbers and
// logicals, a sum near 0.3, the empty text, zero, and a wildcard text.
const KEYS = [1, '1', 'abc', 'ABC', true, 'TRUE', 0.1 + 0.2, null, '2', 2, 2, 0.3, false, 0, '', 'a*c', 'false', false];
const VALUES = ['1', '"1"', '"abc"', '"ABC"', 'TRUE', 'FALSE', '0.3', '""', '2', '"2"', '0', '"a*c"', '"a?c"', '"missing"', '1.0000000000000002', '-0'];
const LAST = KEYS.length;

function cells() {
  const out = {};
  KEYS.forEach((key, i) => {
    if (key !== null) out['A' + (i + 1)] = key;
    out['B' + (i + 1)] = i + 1;
  });
  return out;
}

// The fake context, with each range read once and its list kept.
function keepingContext(values) {
  const context = fakeContext(values);
  const read = context.getDenseRangeValues;
  const kept = new Map();
  context.getDenseRangeValues = (start, end, sheetName, options) => {
    const key = JSON.stringify([start, end, options]);
    if (!kept.has(key)) kept.set(key, engine.keepList(read(start, end, sheetName, options)));
    return kept.get(key);
  };
  return context;
}

test('exact lookups answer from a kept index exactly as a scan does', () => {
  const values = cells();
  const keeping = keepingContext(values);
  const range = `A1:A${LAST}`;
  const shapes = [
    (v) => `=VLOOKUP(${v},A1:B${LAST},2,0)`,
    (v) => `=VLOOKUP(${v},A1:B${LAST},2,TRUE)`,
    (v) => `=MATCH(${v},${range},0)`,
    (v) => `=XMATCH(${v},${range})`,
    (v) => `=XMATCH(${v},${range},1)`,
    (v) => `=XMATCH(${v},${range},2)`,
    (v) => `=XLOOKUP(${v},${range},B1:B${LAST},"none")`,
    (v) => `=XLOOKUP(${v},${range},B1:B${LAST},"none",-1)`,
  ];
  let indexed = 0;
  for (const shape of shapes) {
    for (const value of VALUES) {
      const formula = shape(value);
      const scanned = engine.evaluateFormula(formula, fakeContext(values));
      // The first search of a kept list scans; later ones use its index.
      for (let i = 0; i < 3; i++) assert.deepEqual(engine.evaluateFormula(formula, keeping), scanned, formula);
      if (typeof scanned === 'number') indexed++;
    }
  }
  assert.ok(indexed > shapes.length * 4);
});

test('an error among the keys is the result, also from a kept list (for XLOOKUP only #CYCLE!)', () => {
  const values = { ...cells(), A3: '#DIV/0!' };
  const keeping = keepingContext(values);
  for (const formula of [`=VLOOKUP(2,A1:B${LAST},2,0)`, `=MATCH(2,A1:A${LAST},0)`, `=XMATCH(2,A1:A${LAST})`]) {
    for (let i = 0; i < 3; i++) assert.equal(engine.evaluateFormula(formula, keeping), '#DIV/0!', formula);
  }
  assert.equal(engine.evaluateFormula(`=XLOOKUP(2,A1:A${LAST},B1:B${LAST})`, keeping), 10);
  const cycling = keepingContext({ ...cells(), A16: '#CYCLE!' });
  for (let i = 0; i < 3; i++) assert.equal(engine.evaluateFormula(`=XLOOKUP(2,A1:A${LAST},B1:B${LAST})`, cycling), '#CYCLE!');
});
