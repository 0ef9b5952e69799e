'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { parts, plain } = require('./load-ui-parts.js');

const { searchTextRanges, textMatchesSearch, replaceTextSearch } = parts.textSearch;
const spans = (text, query, options) => plain(searchTextRanges(text, query, options)).map(({ start, end }) => String(text).slice(start, end) + '@' + start);

test('ranges never overlap and ignore case unless asked', () => {
  assert.deepEqual(plain(searchTextRanges('aaaa', 'aa')), [{ start: 0, end: 2 }, { start: 2, end: 4 }]);
  assert.deepEqual(spans('Cat cAT cat', 'cat'), ['Cat@0', 'cAT@4', 'cat@8']);
  assert.deepEqual(spans('Cat cAT cat', 'cat', { matchCase: true }), ['cat@8']);
  assert.deepEqual(spans('Cat cAT cat', 'Cat', { caseSensitive: true }), ['Cat@0']);
  assert.deepEqual(spans('ČAŠA čaša', 'čaša'), ['ČAŠA@0', 'čaša@5']);
  assert.deepEqual(plain(searchTextRanges('anything', '')), []);
  assert.deepEqual(plain(searchTextRanges(null, 'x')), []);
  assert.deepEqual(spans(12345, 23), ['23@1']);
});

test('whole words need a non-word character or the edge on both sides', () => {
  for (const [text, found] of [
    ['cat,', ['cat@0']],
    ['the cat', ['cat@4']],
    ['concat', []],
    ['cat_1', []],
    ['cat1', []],
    ['mačka cat', ['cat@6']],
    ['šcat', []],
    ['catž', []],
    ['٣cat', []],
    ['(cat) cat-cat', ['cat@1', 'cat@6', 'cat@10']],
  ]) {
    assert.deepEqual(spans(text, 'cat', { wholeWords: true }), found, text);
  }
  assert.deepEqual(spans('catcat cat', 'cat', { wholeWord: true }), ['cat@7'], 'a rejected occurrence is skipped whole');
  assert.deepEqual(spans('🐱cat', 'cat', { wholeWords: true }), ['cat@2'], 'a symbol outside the basic plane is no letter');
});

test('lower-casing that changes the length still reports positions in the searched text', () => {
  // Turkish dotted capital I lowers to two characters.
  assert.deepEqual(spans('İzmir cat', 'cat'), ['cat@6']);
  assert.deepEqual(spans('İİ x', 'x'), ['x@3']);
  assert.deepEqual(spans('KIŞ', 'ış', { locale: 'tr' }), ['IŞ@1']);
  assert.deepEqual(spans('kiş', 'IŞ', { locale: 'not a locale!' }), ['iş@1'], 'a bad locale falls back to the default rules');
});

test('a match is found when any range is', () => {
  assert.equal(textMatchesSearch('Total: 42', 'total'), true);
  assert.equal(textMatchesSearch('Total: 42', 'total', { matchCase: true }), false);
  assert.equal(textMatchesSearch('subtotal', 'total', { wholeWords: true }), false);
});

test('replacing is literal and can stop after a number of matches', () => {
  assert.deepEqual(plain(replaceTextSearch('x x x', 'x', 'y', { limit: 1 })), { text: 'y x x', count: 1, ranges: [{ start: 0, end: 1 }] });
  assert.equal(replaceTextSearch('x x x', 'X', 'y').text, 'y y y');
  assert.equal(replaceTextSearch('x x x', 'x', 'y', { limit: 2.9 }).count, 2);
  assert.deepEqual(plain(replaceTextSearch('x x x', 'x', 'y', { limit: -3 })), { text: 'x x x', count: 0, ranges: [] });
  assert.equal(replaceTextSearch('x x x', 'x', 'y', { limit: '1' }).count, 3, 'a limit that is not a number replaces all');
  assert.equal(replaceTextSearch('a.b a.b', 'a.b', '$&$1', { matchCase: true }).text, '$&$1 $&$1');
  assert.equal(replaceTextSearch('cat concat', 'cat', 'dog', { wholeWords: true }).text, 'dog concat');
  assert.equal(replaceTextSearch('İzmir cat', 'cat', 'dog').text, 'İzmir dog');
  assert.deepEqual(plain(replaceTextSearch('nothing here', 'x', 'y')), { text: 'nothing here', count: 0, ranges: [] });
  assert.equal(replaceTextSearch('remove me', ' me', undefined).text, 'remove');
});
