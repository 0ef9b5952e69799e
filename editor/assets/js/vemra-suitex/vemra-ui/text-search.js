// UI runtime part: finding and replacing a search text inside one text, with
// or without letter case, optionally as whole words only.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});

  const WORD_CHARACTER = /^[\p{L}\p{N}_]$/u;

  function lowerCase(text, locale) {
    try {
      return locale ? text.toLocaleLowerCase(locale) : text.toLocaleLowerCase();
    } catch {
      return text.toLocaleLowerCase();
    }
  }

  // The text as compared and, when lower-casing changed its length, a way
  // back: for every character of the compared text, where the searched
  // character it came from starts and ends. Each character is then lowered
  // on its own so that the positions can be traced.
  function comparable(text, matchCase, locale) {
    if (matchCase) return { folded: text, origin: null };
    const folded = lowerCase(text, locale);
    if (folded.length === text.length) return { folded, origin: null };
    let built = '';
    const starts = [];
    const ends = [];
    for (let at = 0; at < text.length; ) {
      const character = String.fromCodePoint(text.codePointAt(at));
      const lowered = lowerCase(character, locale);
      for (let i = 0; i < lowered.length; i += 1) {
        starts.push(at);
        ends.push(at + character.length);
      }
      built += lowered;
      at += character.length;
    }
    return { folded: built, origin: { starts, ends } };
  }

  function characterBefore(text, index) {
    if (index <= 0) return '';
    const low = text.charCodeAt(index - 1);
    const pair = low >= 0xdc00 && low <= 0xdfff && index >= 2;
    return text.slice(pair ? index - 2 : index - 1, index);
  }

  function characterAfter(text, index) {
    if (index >= text.length) return '';
    return String.fromCodePoint(text.codePointAt(index));
  }

  const isWordCharacter = (character) => character !== '' && WORD_CHARACTER.test(character);

  function searchTextRanges(text, query, options = {}) {
    const haystack = text === null || text === undefined ? '' : String(text);
    const needle = query === null || query === undefined ? '' : String(query);
    if (needle === '') return [];
    const matchCase = Boolean(options.matchCase || options.caseSensitive);
    const wholeWords = Boolean(options.wholeWords || options.wholeWord);
    const { folded, origin } = comparable(haystack, matchCase, options.locale);
    const wanted = matchCase ? needle : lowerCase(needle, options.locale);
    const ranges = [];
    for (let from = 0; ; ) {
      const start = folded.indexOf(wanted, from);
      if (start < 0) break;
      const end = start + wanted.length;
      const bounded = !isWordCharacter(characterBefore(folded, start)) && !isWordCharacter(characterAfter(folded, end));
      if (!wholeWords || bounded) ranges.push(origin ? { start: origin.starts[start], end: origin.ends[end - 1] } : { start, end });
      from = end;
    }
    return ranges;
  }

  function textMatchesSearch(text, query, options) {
    return searchTextRanges(text, query, options).length > 0;
  }

  function replaceTextSearch(text, query, replacement, options = {}) {
    const source = text === null || text === undefined ? '' : String(text);
    const found = searchTextRanges(source, query, options);
    const limit = typeof options.limit === 'number' && !Number.isNaN(options.limit) ? Math.max(0, Math.floor(options.limit)) : Infinity;
    const ranges = found.slice(0, limit);
    if (ranges.length === 0) return { text: source, count: 0, ranges: [] };
    const insert = replacement === null || replacement === undefined ? '' : String(replacement);
    let result = '';
    let at = 0;
    for (const range of ranges) {
      result += source.slice(at, range.start) + insert;
      at = range.end;
    }
    return { text: result + source.slice(at), count: ranges.length, ranges };
  }

  parts.textSearch = Object.freeze({ searchTextRanges, textMatchesSearch, replaceTextSearch });
})(typeof globalThis !== 'undefined' ? globalThis : this);
