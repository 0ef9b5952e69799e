// The criteria language of COUNTIF, SUMIFS and their kin: a number or logical
// to equal, an operator and operand (>5, <>abc, =), a wildcard pattern (a*c),
// or a text to equal ignoring case. An ordering (>5, <b) and a pattern match
// values of their own kind only, so neither a blank cell nor a text is less
// than 5, and a pattern matches no number.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { isError } = parts.values;
  const { plainNumber, comparerWith } = parts.coercions;

  const OPERATORS = ['<=', '>=', '<>', '=', '<', '>'];
  const ORDERINGS = new Set(['<=', '>=', '<', '>']);

  // How criteria match text, for files whose readers let the file choose
  // (their own defaults read patterns as regular expressions and letter
  // case as significant): * and ? as wildcards, no regular expressions,
  // letter case ignored as every text comparison here ignores it, and a
  // pattern or text matched against the whole cell.
  const CRITERIA_RULES = Object.freeze({ wildcards: true, regularExpressions: false, ignoreCase: true, wholeCell: true });

  // Operand of an operator criterion: a number when the trimmed rest reads as one.
  function operand(rest) {
    const trimmed = rest.trim();
    const n = trimmed === '' ? NaN : plainNumber(trimmed);
    return Number.isFinite(n) ? n : rest;
  }

  // Matched by the lookups' linear matcher (looked up when first used: it
  // loads after this file); here ~ is an ordinary character. An error value
  // answers itself; only a text matches. A pattern that is an ASCII text and
  // one final * ("Item 1*", the most common) is compared in place with a
  // text's first units while they are ASCII, their letters folded.
  function wildcardMatcher(pattern) {
    const { compileWildcard, wildcardMatchesWhole } = parts.lookupMatching;
    const segments = compileWildcard(pattern, false);
    const stem = asciiStem(pattern);
    return (value) => {
      if (typeof value !== 'string') return false;
      if (isError(value)) return value;
      const started = stem === null ? undefined : startsWithStem(value, stem);
      return started === undefined ? wildcardMatchesWhole(segments, value) : started;
    };
  }

  // The lower-cased units before a pattern's only *, its last unit; null for any other pattern.
  function asciiStem(pattern) {
    if (pattern.indexOf('*') !== pattern.length - 1 || pattern.includes('?')) return null;
    const units = [];
    for (let i = 0; i < pattern.length - 1; i++) {
      const c = pattern.charCodeAt(i);
      if (c >= 128) return null;
      units.push(c >= 65 && c <= 90 ? c + 32 : c);
    }
    return units;
  }

  // Whether the text starts with the stem ignoring case; undefined when a
  // unit compared is not ASCII (its lower case is the general match's to read).
  function startsWithStem(text, stem) {
    if (text.length < stem.length) return false;
    for (let i = 0; i < stem.length; i++) {
      let c = text.charCodeAt(i);
      if (c >= 128) return undefined;
      if (c >= 65 && c <= 90) c += 32;
      if (c !== stem[i]) return false;
    }
    return true;
  }

  // Turns a criterion (its scalar reading) into a test of one value; the test
  // answers true, false or the value's error. Values come from a read that
  // tells a blank cell (null) from the empty text of a formula. An error
  // criterion is returned as is. A test is called for every value of a range,
  // so it is one closure, not one wrapped in another.
  function compileCriterion(criterion) {
    if (isError(criterion)) return criterion;
    if (typeof criterion !== 'string') return comparerWith(criterion, '=');
    const op = OPERATORS.find((candidate) => criterion.startsWith(candidate));
    if (op) return comparerWith(operand(criterion.slice(op.length)), op, ORDERINGS.has(op));
    if (/[*?]/.test(criterion)) return wildcardMatcher(criterion);
    return comparerWith(criterion, '=');
  }

  function criteriaMatch(value, criterion) {
    const test = compileCriterion(criterion);
    return typeof test === 'function' ? test(value) : test;
  }

  parts.criteria = Object.freeze({ compileCriterion, criteriaMatch });
  parts.criteriaRules = CRITERIA_RULES;
})(typeof globalThis !== 'undefined' ? globalThis : this);
