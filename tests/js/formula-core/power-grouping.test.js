'use strict';
// Formula text for readers that group ^ from the left: every ^ whose right
// side is itself a power gets that side in parentheses, nothing else changes,
// and the engine computes the written text as it computed the original.
const test = require('node:test');
const assert = require('node:assert/strict');
const { explicitPowerGrouping, evaluateFormula } = require('../../../engine/formula-engine.js');

const CELLS = { '0:0': 3, '0:1': 2, '0:2': 3, '1:0': 0.5 };
const context = { getCellValue: (row, col) => CELLS[`${row}:${col}`] ?? '' };

test('each power chain is grouped from the right, inside calls and groups too, with the text around it kept', () => {
  const cases = [
    ['=2^3^2', '=2^(3^2)'],
    ['=2^3^4^0.5', '=2^(3^(4^0.5))'],
    ['=2 ^ 3 ^ 2 + 1', '=2 ^ (3 ^ 2) + 1'],
    ['=2^-3^2', '=2^(-3^2)'],
    ['=2^3^2%', '=2^(3^2%)'],
    ['=A1^B1^C1', '=A1^(B1^C1)'],
    ['=(1+2)^3^2', '=(1+2)^(3^2)'],
    ['=2^(3^2)^0.5', '=2^((3^2)^0.5)'],
    ['=POWER(2,3)^2^A2', '=POWER(2,3)^(2^A2)'],
    ['=SUM(A1:C1)^2^A2*2', '=SUM(A1:C1)^(2^A2)*2'],
    ['=IF(A1>1,2^A1^0.5,"x^y^z")', '=IF(A1>1,2^(A1^0.5),"x^y^z")'],
    ['=2^TRUE^2', '=2^(TRUE^2)'],
  ];
  for (const [formula, written] of cases) {
    assert.equal(explicitPowerGrouping(formula), written, formula);
    assert.deepEqual(evaluateFormula(written, context), evaluateFormula(formula, context), formula);
  }
});

test('formulas without a chain of powers, and text that does not read, stay as they are', () => {
  for (const formula of ['=2^3', '=-2^2', '=2^3*4^5', '=(2^3)^2', '="a^b^c"', '=2^{1}^2', '=2^^3', '=2^(3^', '2^3^2', '']) {
    assert.equal(explicitPowerGrouping(formula), formula, formula);
  }
});
