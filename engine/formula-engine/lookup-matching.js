// Matching shared by SWITCH, the lookups, SEARCH and the array functions:
// lookup equality, wildcard patterns, and the key orders of SORT and UNIQUE.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { isError } = parts.values;
  const { textOf, plainNumber, caselessOrder, compareScalars } = parts.coercions;

  // Text against anything compares text forms ignoring case, so the number 1
  // equals the text 1; otherwise the comparison operator's equality.
  function lookupEqual(a, b) {
    if (isError(a)) return a;
    if (isError(b)) return b;
    if (typeof a === 'string' || typeof b === 'string') return caselessOrder(textOf(a), textOf(b)) === 0;
    return compareScalars(a, b, '=');
  }

  // A wildcard pattern: * any run, ? one unit; with `escapes`, ~ makes the
  // next character literal (when `escapes` is a text, only the characters it
  // lists). Compiled to segments between the stars, each a list of
  // lower-cased units (null for ?), and matched without a regular expression
  // so that no pattern can backtrack for long.
  function compileWildcard(pattern, escapes) {
    const escapable = (c) => (typeof escapes === 'string' ? escapes.includes(c) : escapes === true);
    const segments = [[]];
    for (let i = 0; i < pattern.length; i++) {
      const c = pattern[i];
      if (escapes && c === '~' && i + 1 < pattern.length && escapable(pattern[i + 1])) segments[segments.length - 1].push(pattern[++i].toLowerCase());
      else if (c === '*') segments.push([]);
      else if (c === '?') segments[segments.length - 1].push(null);
      else segments[segments.length - 1].push(c.toLowerCase());
    }
    return segments;
  }

  function hasWildcard(pattern) {
    return /[*?~]/.test(pattern);
  }

  // Whether compiled segments hold a * or a ?.
  const segmentsWild = (segments) => segments.length > 1 || segments[0].includes(null);

  // Each unit lower-cased alone; ASCII letters without a call, which the web
  // view's engine makes slowly.
  function lowerUnits(text) {
    const units = new Array(text.length);
    for (let i = 0; i < text.length; i++) {
      const c = text.charCodeAt(i);
      units[i] = c < 128 ? (c >= 65 && c <= 90 ? String.fromCharCode(c + 32) : text[i]) : text[i].toLowerCase();
    }
    return units;
  }

  // A text to match: an ASCII text as it is (its letters folded as they are
  // compared), any other as its lower-cased units. Making a list of one-unit
  // texts for every value tested is most of a wildcard count in the web view's
  // engine.
  function unitsOf(text) {
    for (let i = 0; i < text.length; i++) if (text.charCodeAt(i) >= 128) return lowerUnits(text);
    return text;
  }

  // Whether a pattern's lower-cased unit equals the unit at `i` of unitsOf's answer.
  function sameUnit(unit, units, i) {
    if (typeof units !== 'string') return unit === units[i];
    let c = units.charCodeAt(i);
    if (c >= 65 && c <= 90) c += 32;
    return unit.length === 1 && unit.charCodeAt(0) === c;
  }

  function segmentAt(units, segment, at) {
    if (at < 0 || at + segment.length > units.length) return false;
    for (let k = 0; k < segment.length; k++) if (segment[k] !== null && !sameUnit(segment[k], units, at + k)) return false;
    return true;
  }

  function findSegment(units, segment, from, limit) {
    for (let at = from; at + segment.length <= limit; at++) if (segmentAt(units, segment, at)) return at;
    return -1;
  }

  // Whether the middle segments fit, each at its earliest place, in [from, limit).
  function middleFits(units, segments, from, limit) {
    let at = from;
    for (let s = 1; s < segments.length - 1; s++) {
      const found = findSegment(units, segments[s], at, limit);
      if (found < 0) return false;
      at = found + segments[s].length;
    }
    return true;
  }

  function wildcardMatchesWhole(segments, text) {
    const units = unitsOf(text);
    const first = segments[0];
    if (segments.length === 1) return first.length === units.length && segmentAt(units, first, 0);
    const last = segments[segments.length - 1];
    const lastAt = units.length - last.length;
    if (lastAt < first.length || !segmentAt(units, first, 0) || !segmentAt(units, last, lastAt)) return false;
    return middleFits(units, segments, first.length, lastAt);
  }

  // The first index at or after `from` where a match begins (the match may
  // end anywhere), or -1. Later starts leave less room, so once the rest
  // fails after the first place of the first segment, it fails everywhere.
  function wildcardSearch(segments, text, from) {
    const units = unitsOf(text);
    const start = findSegment(units, segments[0], from, units.length);
    if (start < 0) return -1;
    const tail = segments.concat([[]]);
    return segments.length === 1 || middleFits(units, tail, start + segments[0].length, units.length) ? start : -1;
  }

  function numericKey(value) {
    if (value === '' || value === null || value === undefined) return NaN;
    return plainNumber(value);
  }

  // Order of two keys: numbers by value when both read as finite numbers,
  // otherwise their text forms in `textOrder` (the language's alphabet).
  function compareKeys(a, b, textOrder) {
    const x = numericKey(a);
    const y = numericKey(b);
    if (Number.isFinite(x) && Number.isFinite(y)) return x < y ? -1 : x > y ? 1 : 0;
    return textOrder(textOf(a), textOf(b));
  }

  // Identity of a value for UNIQUE: text ignoring case, never equal to a
  // number or a logical.
  function uniqueKey(value) {
    if (typeof value === 'string') return 't' + value.toLowerCase();
    if (typeof value === 'number') return 'n' + String(value);
    if (typeof value === 'boolean') return 'b' + String(value);
    return 't';
  }

  parts.lookupMatching = Object.freeze({
    lookupEqual, compileWildcard, hasWildcard, segmentsWild, wildcardMatchesWhole, wildcardSearch, compareKeys, uniqueKey,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
