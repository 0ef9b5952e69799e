'use strict';
// The matching rules the engine states for files (an ODS file's calculation
// settings are written from them) are the rules its criteria and text
// comparisons follow: each rule turned the other way would change a result.
const test = require('node:test');
const assert = require('node:assert/strict');
const { CRITERIA_RULES, evaluateFormula } = require('../../../engine/formula-engine.js');

const { criteriaMatch } = globalThis.VemraFormulaEngineParts.criteria;

test('criteria follow the stated rules of wildcards, regular expressions, letter case and whole cells', () => {
  const cases = [
    // [rule, value, criterion, whether it matches when the rule holds]
    ['wildcards', 'apple', 'a*', true],
    ['wildcards', 'apple', '?pple', true],
    ['regularExpressions', 'abc', 'a.c', true],
    ['regularExpressions', 'aab', 'a+b', true],
    ['ignoreCase', 'APPLE', 'apple', true],
    ['ignoreCase', 'Apple', 'a*E', true],
    ['wholeCell', 'apple', 'app', false],
    ['wholeCell', 'pineapple', 'apple', false],
  ];
  for (const [rule, value, criterion, whenHeld] of cases) {
    assert.equal(criteriaMatch(value, criterion), CRITERIA_RULES[rule] ? whenHeld : !whenHeld, `${rule}: ${criterion} against ${value}`);
  }
  assert.deepEqual(Object.keys(CRITERIA_RULES).sort(), ['ignoreCase', 'regularExpressions', 'wholeCell', 'wildcards']);
});

test('text comparisons ignore letter case as the stated rule says', () => {
  assert.equal(evaluateFormula('="abc"="ABC"', {}), CRITERIA_RULES.ignoreCase);
  assert.equal(evaluateFormula('=MATCH("APPLE",A1:A1,0)', { getDenseRangeValues: () => ['apple'] }), CRITERIA_RULES.ignoreCase ? 1 : '#N/A');
});
