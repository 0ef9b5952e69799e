// Numerical routines shared by the function library: compensated summation,
// a mean that survives extreme values, and decimal rounding on written digits.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR } = parts.values;

  // One step of Neumaier's summation over a { total, correction } pair; every
  // compensated sum of the library takes its steps through here, so a sum
  // resumed from a kept pair is the same number as one taken in a single run.
  function addCompensated(sum, v) {
    const total = sum.total;
    const next = total + v;
    if (Math.abs(total) >= Math.abs(v)) sum.correction += total - next + v;
    else sum.correction += v - next + total;
    sum.total = next;
  }

  // `offset` and `divisor` let callers sum (v - offset) / divisor without building a second list.
  function compensatedSum(list, offset = 0, divisor = 1) {
    const sum = { total: 0, correction: 0 };
    for (let i = 0; i < list.length; i++) addCompensated(sum, (list[i] - offset) / divisor);
    return sum.total + sum.correction;
  }

  // The mean of n values from their sum taken relative to the first of them.
  function meanFromShifted(anchor, shiftedSum, n) {
    const mean = anchor + shiftedSum / n;
    return Number.isFinite(mean) ? mean : ERR.NUM;
  }

  function stableMean(list) {
    const n = list.length;
    if (n === 0) return ERR.DIV0;
    const anchor = list[0];
    let shiftedFinite = true;
    for (let i = 0; i < n && shiftedFinite; i++) shiftedFinite = Number.isFinite(list[i] - anchor);
    if (shiftedFinite) return meanFromShifted(anchor, compensatedSum(list, anchor), n);
    const mean = compensatedSum(list, 0, n);
    return Number.isFinite(mean) ? mean : ERR.NUM;
  }

  // Shifts the decimal point by rewriting the exponent of the shortest decimal
  // text, so 1.005 shifted by 2 is exactly 100.5 and rounds as written.
  function shiftDecimal(magnitude, places) {
    const text = magnitude.toExponential();
    const at = text.indexOf('e');
    return Number(text.slice(0, at) + 'e' + (Number(text.slice(at + 1)) + places));
  }

  // 10 to the powers 0 to 22, each exactly a double.
  const EXACT_POWERS_OF_TEN = Object.freeze(Array.from({ length: 23 }, (_, n) => Number('1e' + n)));
  const SCALED_LIMIT = 2 ** 50;
  const BOUNDARY_MARGIN = 2 ** -40;

  // roundDecimal by scaling, where that decides as the decimal text does: a
  // scaled value away from a half by more than its possible error rounds the
  // same way, and dividing a whole number by an exact power of ten is rounded
  // as reading its text is. Undefined near a half and for large or far shifts.
  function roundByScaling(value, places) {
    if (!Number.isInteger(places) || places < -15 || places > 15) return undefined;
    const scale = EXACT_POWERS_OF_TEN[places < 0 ? -places : places];
    const magnitude = Math.abs(value);
    const scaled = places >= 0 ? magnitude * scale : magnitude / scale;
    if (!(scaled < SCALED_LIMIT)) return undefined;
    const fraction = scaled - Math.floor(scaled);
    if (Math.abs(fraction - 0.5) <= (scaled + 1) * BOUNDARY_MARGIN) return undefined;
    const whole = Math.floor(scaled + 0.5);
    const rounded = places >= 0 ? whole / scale : whole * scale;
    return value < 0 ? -rounded : rounded;
  }

  function roundDecimal(value, places) {
    if (value === 0 || places >= 324) return value;
    if (places < -308) return 0;
    const scaled = roundByScaling(value, places);
    if (scaled !== undefined) return scaled;
    const shifted = shiftDecimal(Math.abs(value), places);
    if (shifted >= 9007199254740992) return value;
    const rounded = shiftDecimal(Math.floor(shifted + 0.5), -places);
    return value < 0 ? -rounded : rounded;
  }

  parts.numeric = Object.freeze({ addCompensated, compensatedSum, meanFromShifted, stableMean, roundDecimal, EXACT_POWERS_OF_TEN });
})(typeof globalThis !== 'undefined' ? globalThis : this);
