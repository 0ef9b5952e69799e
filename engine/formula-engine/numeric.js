// Numerical routines shared by the function library: compensated summation,
// a mean that survives extreme values, and decimal rounding on written digits.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR } = parts.values;

  // Neumaier's summation; `offset` and `divisor` let callers sum (v - offset) / divisor
  // without building a second list.
  function compensatedSum(list, offset = 0, divisor = 1) {
    let total = 0;
    let correction = 0;
    for (let i = 0; i < list.length; i++) {
      const v = (list[i] - offset) / divisor;
      const next = total + v;
      if (Math.abs(total) >= Math.abs(v)) correction += total - next + v;
      else correction += v - next + total;
      total = next;
    }
    return total + correction;
  }

  function stableMean(list) {
    const n = list.length;
    if (n === 0) return ERR.DIV0;
    const anchor = list[0];
    let shiftedFinite = true;
    for (let i = 0; i < n && shiftedFinite; i++) shiftedFinite = Number.isFinite(list[i] - anchor);
    const mean = shiftedFinite ? anchor + compensatedSum(list, anchor) / n : compensatedSum(list, 0, n);
    return Number.isFinite(mean) ? mean : ERR.NUM;
  }

  // Shifts the decimal point by rewriting the exponent of the shortest decimal
  // text, so 1.005 shifted by 2 is exactly 100.5 and rounds as written.
  function shiftDecimal(magnitude, places) {
    const text = magnitude.toExponential();
    const at = text.indexOf('e');
    return Number(text.slice(0, at) + 'e' + (Number(text.slice(at + 1)) + places));
  }

  function roundDecimal(value, places) {
    if (value === 0 || places >= 324) return value;
    if (places < -308) return 0;
    const shifted = shiftDecimal(Math.abs(value), places);
    if (shifted >= 9007199254740992) return value;
    const rounded = shiftDecimal(Math.floor(shifted + 0.5), -places);
    return value < 0 ? -rounded : rounded;
  }

  parts.numeric = Object.freeze({ compensatedSum, stableMean, roundDecimal });
})(typeof globalThis !== 'undefined' ? globalThis : this);
