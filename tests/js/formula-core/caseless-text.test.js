'use strict';
// Texts compared ignoring case, and texts read as numbers, answer exactly as
// the lower-cased texts and the trimmed pattern do, also where the quick paths
// for ASCII and for texts starting with a letter end: letters outside ASCII,
// texts that change length in lower case, "Infinity", blanks around numbers.
const test = require('node:test');
const assert = require('node:assert/strict');
const { isError } = require('../../../engine/formula-engine.js');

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

// What a criterion's comparer answers, from compareScalars: a blank cell
// (null) reads as the empty text, and with `sameKind` (the orderings of
// criteria) only a number or logical is compared with a number and only a
// text with a text.
function criterionAnswer(a, b, op, sameKind) {
  const blank = a === null || a === undefined;
  const operator = ['=', '<>', '<', '>', '<=', '>='].includes(op) && !isError(b) && (b === null || typeof b !== 'object');
  if (!sameKind || !operator || isError(a) || (!blank && typeof a === 'object')) return compareScalars(blank ? '' : a, b, op);
  const numeric = b !== '' && Number.isFinite(plainNumber(b));
  const sameKindValue = numeric ? Number.isFinite(a) || typeof a === 'boolean' : typeof a === 'string';
  return !blank && sameKindValue && compareScalars(a, b, op);
}

test('a comparer with one operand answers as compareScalars for every value and operator, a blank as the empty text', () => {
  const values = [1, 0, -2.5, 0.1 + 0.2, 0.3, '0.3', ' 12', '12', 'North', 'north', 'NORTH ', 'İ', '', null, true, false, '#N/A', 'abc', 'ABD',
    NaN, Infinity, -Infinity, 'Infinity', '-infinity', 1e21, '1e21', -0, '#', '#VALUE!', undefined, { __omitted: true }, 'Ab\u0130', 'abi\u0307', 'K', 'k', '\u212a', 'Item 12', 'ITEM 12', 'item 1', 'East', 'EAST', 'Eas',
    1e15, 1e15 + 3, '1000000000000003'];
  for (const sameKind of [false, true]) {
    for (const op of ['=', '<>', '<', '>', '<=', '>=', '~', '', '__proto__']) {
      for (const b of values) {
        const compare = comparerWith(b, op, sameKind);
        for (const a of values) {
          assert.deepEqual(compare(a), criterionAnswer(a, b, op, sameKind), `${JSON.stringify(a)} ${op} ${JSON.stringify(b)}${sameKind ? ' of its kind' : ''}`);
        }
      }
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
  const patterns = ['item 1*', 'ITEM *', '*', 'k*', 'K*', '[*', 'a~*', 'ab?*', 'a*b', '*a*', 'İ*', '\u212a*', 'i*', 'Item 1**', 'x?'];
  const values = [...TEXTS, 'Item 1', 'item 12', 'ITEM 7', 'Item', 'k', 'K', '\u212a', '\u212aey', 'Item 1\u00e9', 'a~', 'a~b', 'abc', 'ab?x', 'x1', '[x]', '', 12, 1, true, null, '#N/A'];
  for (const pattern of patterns) {
    const test = compileCriterion(pattern);
    const segments = compileWildcard(pattern, false);
    for (const value of values) {
      // Only a text matches: a number or a logical is never the text of a pattern.
      const expected = value === '#N/A' ? value : typeof value === 'string' && wildcardMatchesWhole(segments, value);
      assert.equal(test(value), expected, `${JSON.stringify(value)} against ${JSON.stringify(pattern)}`);
    }
  }
});
