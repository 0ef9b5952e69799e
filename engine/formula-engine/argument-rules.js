// How library functions read their arguments. Each reader takes the
// evaluation (`ev`, the parser that called the function) and an argument as it
// arrived (absent when the slot was empty or missing); it returns the reading
// or an error text, which the function returns as its result.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { isError } = parts.values;
  const { toNumber, truthy, textOf, plainNumber } = parts.coercions;

  function numberArg(ev, value, fallback = 0) {
    if (value === undefined) return fallback;
    return toNumber(ev.scalar(value));
  }

  function wholeArg(ev, value, fallback = 0) {
    const n = numberArg(ev, value, fallback);
    return typeof n === 'number' ? Math.trunc(n) : n;
  }

  function logicalArg(ev, value, fallback = false) {
    if (value === undefined) return fallback;
    return truthy(ev.scalar(value));
  }

  function textArg(ev, value, fallback = '') {
    if (value === undefined) return fallback;
    const scalar = ev.scalar(value);
    return isError(scalar) ? scalar : textOf(scalar);
  }

  // How the number-list collector reads one value: its number, an error text
  // that ends the list, or null to skip it (empties, logicals, other text).
  function listNumber(v) {
    if (typeof v === 'number') return v;
    if (typeof v !== 'string') return null;
    if (isError(v)) return v;
    const n = plainNumber(v);
    return Number.isFinite(n) ? n : null;
  }

  // Sparse collector: ranges give their stored cells, arrays their elements.
  function numberList(ev, args) {
    const numbers = [];
    for (let i = 0; i < args.length; i++) {
      const list = ev.values(args[i]);
      if (typeof list === 'string') return list;
      for (let j = 0; j < list.length; j++) {
        const n = listNumber(list[j]);
        if (typeof n === 'number') numbers.push(n);
        else if (n !== null) return n;
      }
    }
    return numbers;
  }

  // One value per cell (empty cells as ''), or the error of a failed read.
  function denseList(ev, value, options) {
    return ev.denseValues(value, options);
  }

  function firstError(args) {
    for (let i = 0; i < args.length; i++) if (isError(args[i])) return args[i];
    return null;
  }

  parts.argumentRules = Object.freeze({ numberArg, wholeArg, logicalArg, textArg, listNumber, numberList, denseList, firstError });
})(typeof globalThis !== 'undefined' ? globalThis : this);
