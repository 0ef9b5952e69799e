// The criteria language of COUNTIF, SUMIFS and their kin: a number or logical
// to equal, an operator and operand (>5, <>abc, =), a wildcard pattern (a*c),
// or a text to equal ignoring case.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { isError } = parts.values;
  const { plainNumber, textOf, comparerWith } = parts.coercions;

  const OPERATORS = ['<=', '>=', '<>', '=', '<', '>'];

  // Operand of an operator criterion: a number when the trimmed rest reads as one.
  function operand(rest) {
    const trimmed = rest.trim();
    const n = trimmed === '' ? NaN : plainNumber(trimmed);
    return Number.isFinite(n) ? n : rest;
  }

  // Matched by the lookups' linear matcher (looked up when first used: it
  // loads after this file); here ~ is an ordinary character. An error value
  // answers itself.
  function wildcardMatcher(pattern) {
    const { compileWildcard, wildcardMatchesWhole } = parts.lookupMatching;
    const segments = compileWildcard(pattern, false);
    return (value) => (isError(value) ? value : wildcardMatchesWhole(segments, textOf(value)));
  }

  // Turns a criterion (its scalar reading) into a test of one value; the test
  // answers true, false or the value's error. An error criterion is returned
  // as is. A test is called for every value of a range, so it is one closure,
  // not one wrapped in another.
  function compileCriterion(criterion) {
    if (isError(criterion)) return criterion;
    if (typeof criterion !== 'string') return comparerWith(criterion, '=');
    const op = OPERATORS.find((candidate) => criterion.startsWith(candidate));
    if (op) return comparerWith(operand(criterion.slice(op.length)), op);
    if (/[*?]/.test(criterion)) return wildcardMatcher(criterion);
    return comparerWith(criterion, '=');
  }

  function criteriaMatch(value, criterion) {
    const test = compileCriterion(criterion);
    return typeof test === 'function' ? test(value) : test;
  }

  parts.criteria = Object.freeze({ compileCriterion, criteriaMatch });
})(typeof globalThis !== 'undefined' ? globalThis : this);
