// Readings of a scalar value as text, number and logical, and the scalar
// comparison shared by operators, lookups and criteria.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR, isError } = parts.values;

  // Text form used by "&" and the text functions: a number with at most 15
  // significant digits, as spreadsheets join it (0.1+0.2 joins as 0.3, not
  // its last bits), a logical as TRUE or FALSE.
  function textOf(value) {
    if (value === null || value === undefined) return '';
    if (typeof value === 'string') return value;
    if (typeof value === 'number') return numberText(value);
    if (typeof value === 'boolean') return value ? 'TRUE' : 'FALSE';
    return '';
  }

  // A whole part longer than the 15 digits is written with an exponent, so
  // that no digit is made up (2^53 as 9.00719925474099e+15).
  function numberText(value) {
    const shown = parts.decimalRounding.toSignificant15(value);
    if (shown !== value && Math.abs(shown) >= 1e15) return shown.toExponential();
    return String(shown);
  }

  const DECIMAL_OR_PREFIXED = /^(?:[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?|0[xX][0-9a-fA-F]+|0[oO][0-7]+|0[bB][01]+|[+-]?Infinity)$/;

  // Plain numeric reading: NaN when the value has no numeric reading; an
  // infinite result means the text "Infinity", which callers treat as none.
  function plainNumber(value) {
    if (typeof value === 'number') return value;
    if (typeof value === 'boolean') return value ? 1 : 0;
    if (value === null) return 0;
    if (typeof value !== 'string') return NaN;
    if (startsWithWord(value)) return NaN;
    const text = value.trim();
    if (text === '') return 0;
    return DECIMAL_OR_PREFIXED.test(text) ? Number(text) : NaN;
  }

  // Whether a text starts with a letter that starts no number (only "I" of
  // "Infinity" does): most texts are read as no number without a trim and a
  // pattern, which the web view's engine runs several times slower. An empty
  // text is no word, and is tested apart (see isError).
  function startsWithWord(text) {
    if (text.length === 0) return false;
    const c = text.charCodeAt(0);
    return (c >= 97 && c <= 122) || (c >= 65 && c <= 90 && c !== 73);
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
  // are equal; 0 equals only 0. Two whole numbers that a double holds exactly
  // are equal only when they are the same: 15-digit codes and counts differ
  // by less than the gap.
  const EQUAL_RELATIVE_GAP = Math.pow(2, -48);

  function numbersEqual(x, y) {
    if (x === y) return true;
    if (!Number.isFinite(x) || !Number.isFinite(y)) return false;
    if (Number.isSafeInteger(x) && Number.isSafeInteger(y)) return false;
    return Math.abs(x - y) <= EQUAL_RELATIVE_GAP * Math.max(Math.abs(x), Math.abs(y));
  }

  // The order of two texts' lower-case forms, as toLowerCase and < give it.
  // Letters are folded here while both are ASCII, which the web view's engine
  // does many times faster than making the lower-case texts; an ASCII letter
  // folds alone, so the units before any other stay in place.
  function caselessOrder(s, t) {
    const n = Math.min(s.length, t.length);
    for (let i = 0; i < n; i++) {
      let a = s.charCodeAt(i);
      let b = t.charCodeAt(i);
      if ((a | b) >= 128) return lowerCaseOrder(s, t);
      if (a >= 65 && a <= 90) a += 32;
      if (b >= 65 && b <= 90) b += 32;
      if (a !== b) return a < b ? -1 : 1;
    }
    // A tail past an equal ASCII start is never empty in lower case.
    return s.length < t.length ? -1 : s.length > t.length ? 1 : 0;
  }

  function lowerCaseOrder(s, t) {
    const x = s.toLowerCase();
    const y = t.toLowerCase();
    return x < y ? -1 : x > y ? 1 : 0;
  }

  function numberOrder(x, y) {
    return numbersEqual(x, y) ? 0 : x < y ? -1 : 1;
  }

  // The order of a scalar against another given by its text and its number
  // (NaN when it has none): as numbers when both read as one, else as texts
  // in `textOrder`.
  function scalarOrder(a, text, number, textOrder = caselessOrder) {
    if (Number.isFinite(number)) {
      const x = a === '' ? NaN : plainNumber(a);
      if (Number.isFinite(x)) return numberOrder(x, number);
    }
    return textOrder(textOf(a), text);
  }

  function orderHolds(order, op) {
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

  // Scalar comparison; op is one of = <> < > <= >=. Non-scalar objects
  // (omitted marker, lambda) have no text form and give #VALUE!. Texts
  // compare in `textOrder`, their lower-case forms unit by unit unless given.
  function compareScalars(a, b, op, textOrder) {
    if (isError(a)) return a;
    if (isError(b)) return b;
    if ((a !== null && typeof a === 'object') || (b !== null && typeof b === 'object')) return ERR.VALUE;
    return orderHolds(scalarOrder(a, textOf(b), b === '' ? NaN : plainNumber(b), textOrder), op);
  }

  // The orders (less, equal, greater: bits 0, 1, 2) each operator holds for.
  const HELD_ORDERS = { '=': 0b010, '<>': 0b101, '<': 0b001, '>': 0b100, '<=': 0b011, '>=': 0b110 };

  function holdsFor(held, order) {
    return ((held >> (order + 1)) & 1) === 1;
  }

  // compareScalars(a, b, op) as a function of a, with b read once: criteria
  // test one operand against every value of a range. A blank (null, from a
  // read that tells blanks apart) reads as the empty text. With `sameKind`
  // only a value of the operand's kind is ordered, a number or logical against
  // a number and a text against a text; any other, a blank included, holds for
  // no order. A number read against a number, and a text against a text that
  // reads as none, are answered before the general reading, and the operator
  // is a mask of the orders it holds for, not a choice among texts: the web
  // view's engine makes both several times dearer per value than V8 does.
  function comparerWith(b, op, sameKind = false) {
    const held = Object.hasOwn(HELD_ORDERS, op) ? HELD_ORDERS[op] : undefined;
    if (held === undefined || isError(b) || (b !== null && typeof b === 'object')) return (a) => compareScalars(a, b, op);
    const text = textOf(b);
    const number = b === '' ? NaN : plainNumber(b);
    const numeric = Number.isFinite(number);
    const blank = sameKind ? false : holdsFor(held, caselessOrder('', text));
    // Equal or not, against an ASCII text: a text of another length never
    // equals it ignoring case (a unit whose lower case is ASCII is one unit
    // and lowers to one).
    const lengthDecides = (held === HELD_ORDERS['='] || held === HELD_ORDERS['<>']) && isAscii(text);
    const unequal = holdsFor(held, 1);
    return (a) => {
      if (typeof a === 'number' && numeric && Number.isFinite(a)) return holdsFor(held, numberOrder(a, number));
      if (isError(a)) return a;
      if (typeof a === 'string' && !numeric) return lengthDecides && a.length !== text.length ? unequal : holdsFor(held, caselessOrder(a, text));
      if (a === null || a === undefined) return blank;
      if (typeof a === 'object') return ERR.VALUE;
      if (sameKind) return typeof a === 'boolean' && numeric && holdsFor(held, numberOrder(a ? 1 : 0, number));
      return holdsFor(held, scalarOrder(a, text, number));
    };
  }

  function isAscii(text) {
    for (let i = 0; i < text.length; i++) if (text.charCodeAt(i) >= 128) return false;
    return true;
  }

  parts.coercions = Object.freeze({ textOf, plainNumber, toNumber, truthy, numbersEqual, caselessOrder, compareScalars, comparerWith });
})(typeof globalThis !== 'undefined' ? globalThis : this);
