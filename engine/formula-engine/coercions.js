// Readings of a scalar value as text, number and logical, and the scalar
// comparison shared by operators, lookups and criteria.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR, isError } = parts.values;

  // Text form used by "&" and the text functions.
  function textOf(value) {
    if (value === null || value === undefined) return '';
    if (typeof value === 'string') return value;
    if (typeof value === 'number') return String(value);
    if (typeof value === 'boolean') return value ? 'true' : 'false';
    return '';
  }

  const DECIMAL_OR_PREFIXED = /^(?:[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?|0[xX][0-9a-fA-F]+|0[oO][0-7]+|0[bB][01]+|[+-]?Infinity)$/;

  // Plain numeric reading: NaN when the value has no numeric reading; an
  // infinite result means the text "Infinity", which callers treat as none.
  function plainNumber(value) {
    if (typeof value === 'number') return value;
    if (typeof value === 'boolean') return value ? 1 : 0;
    if (value === null) return 0;
    if (typeof value !== 'string') return NaN;
    const text = value.trim();
    if (text === '') return 0;
    return DECIMAL_OR_PREFIXED.test(text) ? Number(text) : NaN;
  }

  function toNumber(value) {
    if (typeof value === 'number') return Number.isFinite(value) ? value : ERR.NUM;
    if (value === null || value === undefined || value === '') return 0;
    if (typeof value === 'boolean') return value ? 1 : 0;
    if (typeof value !== 'string') return ERR.VALUE;
    if (isError(value)) return value;
    const n = plainNumber(value.trim().replace(',', '.'));
    return Number.isFinite(n) ? n : ERR.VALUE;
  }

  function truthy(value) {
    if (typeof value === 'boolean') return value;
    if (typeof value === 'number') return value !== 0;
    if (value === null || value === undefined || value === '') return false;
    if (typeof value !== 'string') return ERR.VALUE;
    if (isError(value)) return value;
    const text = value.trim().toUpperCase();
    if (text === 'TRUE') return true;
    return text !== 'FALSE' && text !== '';
  }

  // Two numbers that differ only in their last few bits (0.1+0.2 against 0.3)
  // are equal; 0 equals only 0.
  const EQUAL_RELATIVE_GAP = Math.pow(2, -48);

  function numbersEqual(x, y) {
    if (x === y) return true;
    if (!Number.isFinite(x) || !Number.isFinite(y)) return false;
    return Math.abs(x - y) <= EQUAL_RELATIVE_GAP * Math.max(Math.abs(x), Math.abs(y));
  }

  // Scalar comparison; op is one of = <> < > <= >=. Non-scalar objects
  // (omitted marker, lambda) have no text form and give #VALUE!.
  function compareScalars(a, b, op) {
    if (isError(a)) return a;
    if (isError(b)) return b;
    if ((a !== null && typeof a === 'object') || (b !== null && typeof b === 'object')) return ERR.VALUE;
    let order;
    const x = a === '' ? NaN : plainNumber(a);
    const y = b === '' ? NaN : plainNumber(b);
    if (Number.isFinite(x) && Number.isFinite(y)) {
      order = numbersEqual(x, y) ? 0 : x < y ? -1 : 1;
    } else {
      const s = textOf(a).toLowerCase();
      const t = textOf(b).toLowerCase();
      order = s < t ? -1 : s > t ? 1 : 0;
    }
    switch (op) {
      case '=': return order === 0;
      case '<>': return order !== 0;
      case '<': return order < 0;
      case '>': return order > 0;
      case '<=': return order <= 0;
      case '>=': return order >= 0;
      default: return ERR.VALUE;
    }
  }

  parts.coercions = Object.freeze({ textOf, plainNumber, toNumber, truthy, numbersEqual, compareScalars });
})(typeof globalThis !== 'undefined' ? globalThis : this);
