'use strict';
// Texts compared ignoring case, and texts read as numbers, answer exactly as
// the lower-cased texts and the trimmed pattern do, also where the quick paths
// for ASCII and for texts starting with a letter end: letters outside ASCII,
// texts that change length in lower case, "Infinity", blanks around numbers.
const test = require('node:test');
const assert = require('node:assert/strict');
require('../../../engine/formula-engine.js');

const { caselessOrder, plainNumber, comparerWith, compareScalars } = globalThis.VemraFormulaEngineParts.coercions;

const lowerCaseOrder = (s, t) => {
  const x = s.toLowerCase();
  const y = t.toLowerCase();
  return x < y ? -1 : x > y ? 1 : 0;
};

const TEXTS = ['', 'a', 'A', 'ab', 'AB', 'aB', 'b', 'Z', '[', '_', '`', '{', '~', 'north', 'North', 'NORTH', 'Nort', 'Northa',
  'İ', 'i̇', 'i', 'I', 'ß', 'SS', 'ss', 'ΣΑΣ', 'σας', 'Straße', 'STRASSE', 'Čevapi', 'čevapi', 'ČEVAPI', 'Ab\u0130', 'ab\u0130c', 'Å', 'å', 'a\u030a', '😀', 'A😀', 'a😀b', '\u00ff', '\u0178'];

test('texts order ignoring case exactly as their lower-case forms do', () => {
  for (const s of TEXTS) {
    for (const t of TEXTS) assert.equal(caselessOrder(s, t), lowerCaseOrder(s, t), `${JSON.stringify(s)} against ${JSON.stringify(t)}`);
  }
});

test('a text is read as a number exactly as its trimmed form matches the number pattern', () => {
  const cases = [
    ['Infinity', Infinity], ['-Infinity', -Infinity], ['I', NaN], ['Inf', NaN], ['infinity', NaN], ['  12 ', 12], ['\u00a012', 12],
    ['e5', NaN], ['E5', NaN], ['1e5', 1e5], ['0x1F', 31], ['x1F', NaN], ['.5', 0.5], ['+3', 3], ['North', NaN], ['n1', NaN],
    ['z', NaN], ['Z9', NaN], ['', 0], ['   ', 0], ['[1]', NaN], ['_1', NaN], ['Ω1', NaN],
  ];
  for (const [text, number] of cases) assert.ok(Object.is(plainNumber(text), number), `${JSON.stringify(text)} reads as ${number}`);
});

test('a comparer with one operand answers as compareScalars for every value and operator', () => {
  const values = [1, 0, -2.5, 0.1 + 0.2, 0.3, '0.3', ' 12', '12', 'North', 'north', 'NORTH ', 'İ', '', null, true, false, '#N/A', 'abc', 'ABD',
    NaN, Infinity, -Infinity, 'Infinity', '-infinity', 1e21, '1e21', -0, '#', '#VALUE!', undefined, { __omitted: true }, 'Ab\u0130', 'abi\u0307', 'K', 'k', '\u212a', 'Item 12', 'ITEM 12', 'item 1', 'East', 'EAST', 'Eas'];
  for (const op of ['=', '<>', '<', '>', '<=', '>=', '~', '', '__proto__']) {
    for (const b of values) {
      const compare = comparerWith(b, op);
      for (const a of values) assert.deepEqual(compare(a), compareScalars(a, b, op), `${JSON.stringify(a)} ${op} ${JSON.stringify(b)}`);
    }
  }
});

// Wildcards over every unit lower-cased alone, matched by trying every split.
const lowered = (text) => Array.from({ length: text.length }, (_, i) => text[i].toLowerCase());
function matchesFrom(units, at, pattern, p) {
  if (p === pattern.length) return at === units.length;
  const c = pattern[p];
  if (c === '*') {
    for (let end = at; end <= units.length; end++) if (matchesFrom(units, end, pattern, p + 1)) return true;
    return false;
  }
  return at < units.length && (c === '?' || c.toLowerCase() === units[at]) && matchesFrom(units, at + 1, pattern, p + 1);
}

test('wildcards match ASCII and other texts as their units lower-cased alone do', () => {
  const { compileWildcard, wildcardMatchesWhole, wildcardSearch } = globalThis.VemraFormulaEngineParts.lookupMatching;
  const patterns = ['item 1*', 'ITEM ?', '*th', 'n*r*h', '?', '*', '', 'İ*', 'i*', '*ß', 'č?vapi', 'K*', 'a\u030a*', '*😀*', '[*]', '\u212a*'];
  const texts = [...TEXTS, 'Item 1', 'item 12', 'ITEM 7', 'Item', 'k', 'K', '\u212a', '[x]', '12'];
  for (const pattern of patterns) {
    const segments = compileWildcard(pattern, false);
    for (const text of texts) {
      const units = lowered(text);
      assert.equal(wildcardMatchesWhole(segments, text), matchesFrom(units, 0, pattern, 0), `${JSON.stringify(text)} against ${JSON.stringify(pattern)}`);
      let start = -1;
      for (let at = 0; at <= units.length && start < 0; at++) if (matchesFrom(units, at, `${pattern}*`, 0)) start = at;
      assert.equal(wildcardSearch(segments, text, 0), start, `search ${JSON.stringify(pattern)} in ${JSON.stringify(text)}`);
    }
  }
});

test('a wildcard criterion answers as the wildcard match of its pattern, errors as themselves', () => {
  const { compileWildcard, wildcardMatchesWhole } = globalThis.VemraFormulaEngineParts.lookupMatching;
  const { compileCriterion } = globalThis.VemraFormulaEngineParts.criteria;
  const { textOf } = globalThis.VemraFormulaEngineParts.coercions;
  const patterns = ['item 1*', 'ITEM *', '*', 'k*', 'K*', '[*', 'a~*', 'ab?*', 'a*b', '*a*', 'İ*', '\u212a*', 'i*', 'Item 1**', 'x?'];
  const values = [...TEXTS, 'Item 1', 'item 12', 'ITEM 7', 'Item', 'k', 'K', '\u212a', '\u212aey', 'Item 1\u00e9', 'a~', 'a~b', 'abc', 'ab?x', 'x1', '[x]', '', 12, 1, true, null, '#N/A'];
  for (const pattern of patterns) {
    const test = compileCriterion(pattern);
    const segments = compileWildcard(pattern, false);
    for (const value of values) {
      const expected = value === '#N/A' ? value : wildcardMatchesWhole(segments, textOf(value));
      assert.equal(test(value), expected, `${JSON.stringify(value)} against ${JSON.stringify(pattern)}`);
    }
  }
});
