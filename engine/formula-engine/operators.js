// Scalar operators: arithmetic and concatenation (comparison is in coercions).
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR, isError } = parts.values;
  const { toNumber, textOf } = parts.coercions;

  function numericBinary(a, b, op) {
    if (isError(a)) return a;
    if (isError(b)) return b;
    const x = toNumber(a);
    if (typeof x !== 'number') return x;
    const y = toNumber(b);
    if (typeof y !== 'number') return y;
    let result;
    switch (op) {
      case '+': result = x + y; break;
      case '-': result = x - y; break;
      case '*': result = x * y; break;
      case '/':
        if (y === 0) return ERR.DIV0;
        result = x / y;
        break;
      case '^': result = Math.pow(x, y); break;
      default: return ERR.VALUE;
    }
    return Number.isFinite(result) ? result : ERR.NUM;
  }

  // The omitted marker and lambda values have no text form.
  function concatenate(a, b) {
    if (isError(a)) return a;
    if (isError(b)) return b;
    if ((a !== null && typeof a === 'object') || (b !== null && typeof b === 'object')) return ERR.VALUE;
    return textOf(a) + textOf(b);
  }

  function negate(value) {
    const n = toNumber(value);
    return typeof n === 'number' ? 0 - n : n;
  }

  function percent(value) {
    const n = toNumber(value);
    return typeof n === 'number' ? n / 100 : n;
  }

  parts.operators = Object.freeze({ numericBinary, concatenate, negate, percent, plus: toNumber });
})(typeof globalThis !== 'undefined' ? globalThis : this);
