'use strict';
// Other spreadsheet programs hold a number at 15 significant digits before
// they round it, and round a negative number to a negative significance
// away from zero (CEILING) or toward it (FLOOR); the second column holds
// their results for the same formulas.
const test = require('node:test');
const assert = require('node:assert/strict');
const { checkTable } = require('./sheet.js');

test('the rounding functions take their number at 15 significant digits first', () => {
  checkTable([
    ['=ROUNDDOWN(8.94-8,2)', 0.94],
    ['=TRUNC(8.94-8,2)', 0.94],
    ['=ROUNDUP(0.1*3,1)', 0.3],
    ['=ROUNDDOWN(0.3/0.1,0)', 3],
    ['=INT(0.3/0.1)', 3],
    ['=INT(0.1*3*-10)', -3],
    ['=ROUND(A1,2)', 1.01],
    ['=MROUND(A2,0.02)', 1.68],
    ['=CEILING(0.1*3,0.1)', 0.3],
    ['=FLOOR.MATH(8.94-8,0.01)', 0.94],
    ['=CEILING.MATH(-(8.94-8),0.01,1)', -0.94],
    // numbers with no residue round as before
    ['=ROUND(2.5,0)', 3],
    ['=ROUNDDOWN(0.9399,2)', 0.93],
    ['=ROUNDUP(0.9301,2)', 0.94],
    ['=INT(-0.5)', -1],
    ['=TRUNC(-8.94,1)', -8.9],
  ], { A1: 1.0049999999999997, A2: 1.6699999999999964 });
});

test('CEILING and FLOOR of a negative number to a negative significance', () => {
  checkTable([
    ['=CEILING(-11,-2)', -12],
    ['=FLOOR(-11,-2)', -10],
    ['=CEILING(-2.5,-2)', -4],
    ['=FLOOR(-2.5,-2)', -2],
    ['=CEILING(-11,-2,0)', -12],
    ['=CEILING(-12,-2)', -12],
    // other sign pairs and the .MATH forms keep the significance's magnitude
    ['=CEILING(-11,2)', -10],
    ['=FLOOR(-11,2)', -12],
    ['=CEILING(11,2)', 12],
    ['=FLOOR(11,2)', 10],
    ['=CEILING(4.2,-2)', 6],
    ['=CEILING.MATH(-11,-2)', -10],
    ['=FLOOR.MATH(-11,-2)', -12],
    ['=CEILING.MATH(-11,-2,1)', -12],
  ]);
});

test('rounding to decimal places rounds as the number is written, by whichever way it takes', () => {
  require('../../../engine/formula-engine.js');
  const { roundDecimal } = globalThis.VemraFormulaEngineParts.numeric;
  // The reference: shift the decimal point in the shortest decimal text.
  const shift = (magnitude, places) => {
    const text = magnitude.toExponential();
    const at = text.indexOf('e');
    return Number(text.slice(0, at) + 'e' + (Number(text.slice(at + 1)) + places));
  };
  const written = (value, places) => {
    const shifted = shift(Math.abs(value), places);
    if (shifted >= 2 ** 53) return value;
    const rounded = shift(Math.floor(shifted + 0.5), -places);
    return value < 0 ? -rounded : rounded;
  };
  const named = [[1.005, 2, 1.01], [2.675, 2, 2.68], [-2.5, 0, -3], [0.285, 2, 0.29], [1234.5, -1, 1230], [-0.0001, 2, -0], [1e20, 2, 1e20], [123456789.125, 2, 123456789.13]];
  for (const [value, places, expected] of named) assert.ok(Object.is(roundDecimal(value, places), expected), `${value} to ${places}`);
  // Values of 15 significant digits near and at halves, to places either side of the point.
  let seed = 7;
  const next = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 2 ** 32;
  for (let i = 0; i < 20000; i++) {
    const whole = Math.floor(next() * 1e6) * (next() < 0.5 ? -1 : 1);
    const tail = [0, 0.5, 0.05, 0.005, 0.0005, 0.49999, 0.50001][i % 7];
    const value = Number(((whole + tail) / 10 ** Math.floor(next() * 6)).toPrecision(15));
    const places = Math.floor(next() * 20) - 8;
    assert.ok(Object.is(roundDecimal(value, places), written(value, places)), `${value} to ${places}`);
  }
});

test('a number at 15 significant digits is what reading its 15-digit text gives', () => {
  require('../../../engine/formula-engine.js');
  const { toSignificant15 } = globalThis.VemraFormulaEngineParts.decimalRounding;
  const reference = (value) => (Number.isFinite(value) && value !== 0 ? Number(value.toPrecision(15)) : value);
  const named = [
    0.1 + 0.2, 0.3 / 0.1, 8.94 - 8, 1.0049999999999997, 1.6699999999999964, 9.999999999999999, 99999.99999999999,
    0.1, 0.01, 1e-7, 3e-8, 1e14 + 0.5, 999999999999999.4, 1e15 - 0.5, 1e15 + 0.5, 2 ** 53, 2 ** 53 - 1, 123456789012345.6,
    0.000123456789012345678, 5e-324, 1.7976931348623157e308, -0, 0, Infinity, -Infinity, NaN, -2.675, 1234.5000000000002,
  ];
  for (const value of named) assert.ok(Object.is(toSignificant15(value), reference(value)), `${value}`);
  // Products and quotients of short decimals (where the residue is), and
  // doubles of every kind across the magnitudes, both signs.
  let seed = 11;
  const next = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 2 ** 32;
  for (let i = 0; i < 200000; i++) {
    const decimal = () => Math.round(next() * 1e6) / 10 ** Math.floor(next() * 7);
    const value = [
      () => decimal() * decimal(),
      () => decimal() / (decimal() || 1),
      () => decimal() - decimal(),
      () => next() * 10 ** (Math.floor(next() * 40) - 20),
      () => Number((next() * 10 ** Math.floor(next() * 16)).toPrecision(15)) + (next() < 0.5 ? 0 : 2 ** -30),
    ][i % 5]();
    const signed = next() < 0.5 ? -value : value;
    assert.ok(Object.is(toSignificant15(signed), reference(signed)), `${signed}`);
  }
});
