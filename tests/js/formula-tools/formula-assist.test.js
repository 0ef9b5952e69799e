'use strict';
// Formula assistance without a page: the catalog against the engine's
// functions, the guidance tables, and reading the text around the caret.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const context = loadScripts([...pageScripts('engine/formula-engine'), ...pageScripts('editor/assets/js/formula-assist')]);
const assist = context.VemraFormulaAssist;
const engineFunctions = [...context.VemraFormulaEngineParts.Parser.prototype.functions.keys()];
// Constants written as calls, which nobody picks from a function menu.
const NOT_OFFERED = ['TRUE', 'FALSE'];
const UNCATEGORISED = ['SUM', 'AVERAGE', 'AVG', 'MIN', 'MAX', 'COUNT'];

test('the catalog names every function of the engine once, and nothing else', () => {
  const categorised = Object.values(assist.FUNCTION_CATEGORIES).flat();
  assert.equal(categorised.length, 305);
  assert.equal(new Set(categorised).size, categorised.length);
  for (const name of UNCATEGORISED) assert.ok(!categorised.includes(name), name);
  assert.deepEqual([...categorised, ...UNCATEGORISED, ...NOT_OFFERED].sort(), [...engineFunctions].sort());
  assert.ok(assist.RANGE_INSERT_FUNCTIONS.every((name) => engineFunctions.includes(name)));
  assert.ok(Object.isFrozen(assist) && Object.isFrozen(assist.FUNCTION_CATEGORIES.math));
});

test('descriptions and error help exist in all three languages for the same entries', () => {
  for (const name of ['SUM', 'AVERAGE', 'IF', 'IFERROR', 'COUNT', 'COUNTA', 'COUNTIF', 'SUMIF', 'ROUND', 'VLOOKUP', 'XLOOKUP', 'FILTER', 'TEXT']) {
    const texts = ['en', 'hr', 'sl'].map((lang) => assist.description(name, lang));
    assert.ok(texts.every((text) => text.length > 0), name);
    assert.equal(new Set(texts).size, 3, `${name} is translated`);
    assert.ok(engineFunctions.includes(name), name);
  }
  assert.equal(assist.description('sum', 'de'), 'Adds the selected values.');
  assert.equal(assist.description('LOG10', 'en'), '');
  for (const error of ['#DIV/0!', '#REF!', '#VALUE!', '#NAME?', '#N/A', '#NUM!', '#SPILL!', '#CYCLE!', '#CALC!']) {
    const texts = ['en', 'hr', 'sl'].map((lang) => assist.explainError(error, lang));
    assert.equal(new Set(texts).size, 3, error);
    assert.equal(assist.explainError(error, 'de'), texts[0]);
  }
  for (const value of ['#GETTING_DATA', '#NULL!', '12', '', null]) assert.equal(assist.explainError(value, 'en'), null, String(value));
});

test('signatures: listed functions, an empty one for NA, null for the others', () => {
  const cases = [
    ['sum', 'number1, [number2], …'],
    ['IF', 'logical_test, value_if_true, [value_if_false]'],
    ['SQRTPI', 'number'],
    ['TODAY', ''],
    ['LAMBDA', '[parameter1, …], calculation'],
    ['LOG10', null],
    ['RATE', null],
  ];
  for (const [name, expected] of cases) assert.equal(assist.signature(name), expected, name);
});

test('the call at the caret: innermost named call, its argument index, nothing inside a string', () => {
  const cases = [
    ['=IF(A1>0;', null, { name: 'IF', index: 1, start: 1 }],
    ['=SUM(1, MAX(2', null, { name: 'MAX', index: 0, start: 8 }],
    ['=SUM(1, MAX(2), ', null, { name: 'SUM', index: 2, start: 1 }],
    ['=sum (A1', null, { name: 'SUM', index: 0, start: 1 }],
    ['=SUM((1,2', null, { name: 'SUM', index: 0, start: 1 }],
    ['=IF("a,b",', null, { name: 'IF', index: 1, start: 1 }],
    ['=IF("a""b', null, null],
    ['=IF("a""b",', null, { name: 'IF', index: 1, start: 1 }],
    ['=SUM(1)', null, null],
    ['SUM(1', null, null],
    ['=ROUND(A1, 2)', 9, { name: 'ROUND', index: 0, start: 1 }],
  ];
  for (const [text, caret, expected] of cases) {
    const found = assist.activeCall(text, caret === null ? text.length : caret);
    assert.deepEqual(found === null ? null : { ...found }, expected, text);
  }
});

test('the word at the caret: completed after operators, never after "!", before "(" or inside a string', () => {
  const cases = [
    ['=su', 3, { token: 'su', start: 1, end: 3 }],
    ['  =A1+av', 8, { token: 'av', start: 6, end: 8 }],
    ['=IF(x;co', 8, { token: 'co', start: 6, end: 8 }],
    ['=SUM(A1) + ro', 13, { token: 'ro', start: 11, end: 13 }],
    ['=Sheet1!A', 9, null],
    ['=SUM(', 4, null],
    ['=su(', 3, null],
    ['="su', 4, null],
    ['=1su', 4, null],
    ['=A1+', 4, null],
    ['su', 2, null],
  ];
  for (const [text, caret, expected] of cases) {
    const found = assist.tokenAtCaret(text, caret);
    assert.deepEqual(found === null ? null : { ...found }, expected, text);
  }
  assert.equal(assist.isInsideString('="a""b', 6), true);
  assert.equal(assist.isInsideString('="a""b"&', 8), false);
});
