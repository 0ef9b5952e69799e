// VALUE and NUMBERVALUE: reading numbers written as text, with percent
// signs, currency symbols and thousands separators.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  // Grouped numbers never start with 0, so 0.125 and 0,125 stay fractions.
  // Commas group with an optional point and decimals (1,234,567.89); points
  // group only where they cannot be a decimal point: two or more of them
  // (1.234.567) or one followed by a decimal comma (1.234,5). A lone point
  // is always the decimal point (1.234 is one and a quarter thousandth).
  const COMMA_GROUPED = /^[+-]?[1-9]\d{0,2}(?:,\d{3})+(?:\.\d*)?$/;
  const POINT_GROUPED = /^[+-]?[1-9]\d{0,2}(?:(?:\.\d{3}){2,}(?:,\d*)?|\.\d{3},\d*)$/;
  const SIMPLE_DECIMAL = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)$/;

  parts.defineFunctions('text-numbers', function (lib) {
    const { ERR, isError, textOf, plainNumber } = lib;

    function readValueText(raw) {
      let t = raw.trim();
      if (t === '') return ERR.VALUE;
      let sign = 1;
      if (t.length >= 2 && t[0] === '(' && t[t.length - 1] === ')') {
        sign = -1;
        t = t.slice(1, -1).trim();
      }
      let divisor = 1;
      if (t.endsWith('%')) {
        divisor = 100;
        t = t.slice(0, -1);
      }
      t = t.replace(/\s+/g, '').replace(/\p{Sc}+$/u, '').replace(/^([+-]?)\p{Sc}+/u, '$1');
      if (COMMA_GROUPED.test(t)) t = t.replace(/,/g, '');
      else if (POINT_GROUPED.test(t)) t = t.replace(/\./g, '').replace(',', '.');
      else if (t.includes(',') && !t.includes('.')) t = t.replace(',', '.');
      const n = plainNumber(t);
      if (!Number.isFinite(n)) return ERR.VALUE;
      const value = (sign * n) / divisor;
      return value === 0 ? 0 : value;
    }

    // A number reads back as itself, every digit kept.
    const sourceText = (v) => (typeof v === 'number' ? String(v) : textOf(v));

    function separator(ev, arg, fallback) {
      if (arg === undefined) return fallback;
      const v = ev.scalar(arg);
      return isError(v) ? v : textOf(v).slice(0, 1);
    }

    return [
      { name: 'VALUE', minArgs: 1, maxArgs: 1, call: (args, ev) => readValueText(sourceText(ev.scalar(args[0]))) },
      {
        name: 'NUMBERVALUE',
        minArgs: 1,
        maxArgs: 3,
        call(args, ev) {
          const v = ev.scalar(args[0]);
          if (isError(v)) return v;
          const decimal = separator(ev, args[1], '.');
          if (isError(decimal)) return decimal;
          const group = separator(ev, args[2], ',');
          if (isError(group)) return group;
          if (decimal === '' || group === '' || decimal === group) return ERR.VALUE;
          let t = sourceText(v).replace(/\s+/g, '');
          const percents = t.split('%').length - 1;
          t = t.split('%').join('').split(group).join('').replace(decimal, '.');
          if (!SIMPLE_DECIMAL.test(t)) return ERR.VALUE;
          const n = Number(t) / Math.pow(100, percents);
          return Number.isFinite(n) ? n : ERR.VALUE;
        },
      },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
