// AGGREGATE: nineteen aggregations that can skip error values, hidden rows
// and cells holding nested SUBTOTAL or AGGREGATE formulas.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('aggregate', function (lib) {
    const { ERR, isError } = lib;
    const { smallest, largest, product, median, mode } = parts.listAggregates;
    const { stableDispersion, percentileInclusive, percentileExclusive } = parts.statisticsRoutines;

    const NESTED_AGGREGATE = /\b(?:SUBTOTAL|AGGREGATE)\s*\(/i;
    const SKIPS_NESTED = new Set([0, 1, 2, 3]);
    const SKIPS_HIDDEN = new Set([1, 3, 5, 7]);
    const SKIPS_ERRORS = new Set([2, 3, 6, 7]);

    function dispersion(sample, pick) {
      return (numbers) => {
        const d = stableDispersion(numbers, sample);
        return typeof d === 'string' ? d : d[pick];
      };
    }

    const LIST_FORMS = {
      1: lib.stableMean,
      2: (numbers) => numbers.length,
      4: largest,
      5: smallest,
      6: product,
      7: dispersion(true, 'deviation'),
      8: dispersion(false, 'deviation'),
      9: lib.compensatedSum,
      10: dispersion(true, 'variance'),
      11: dispersion(false, 'variance'),
      12: (numbers) => (numbers.length === 0 ? ERR.NUM : median(numbers, (a, b) => lib.stableMean([a, b]))),
      13: (numbers) => {
        const most = mode(numbers, true);
        return most === null ? ERR.NA : most;
      },
    };

    function kth(numbers, k, descending) {
      const index = Math.trunc(k);
      if (index < 1 || index > numbers.length) return ERR.NUM;
      const sorted = numbers.slice().sort((a, b) => (descending ? b - a : a - b));
      return sorted[index - 1];
    }

    function quartile(numbers, k, low, high, percentile) {
      return Number.isInteger(k) && k >= low && k <= high ? percentile(numbers, k / 4) : ERR.NUM;
    }

    const ARRAY_FORMS = {
      14: (numbers, k) => kth(numbers, k, true),
      15: (numbers, k) => kth(numbers, k, false),
      16: percentileInclusive,
      17: (numbers, k) => quartile(numbers, k, 0, 4, percentileInclusive),
      18: percentileExclusive,
      19: (numbers, k) => quartile(numbers, k, 1, 3, percentileExclusive),
    };

    function callsNestedAggregate(context, row, col, sheetName) {
      if (typeof context.getCellRaw !== 'function') return false;
      const raw = context.getCellRaw(row, col, sheetName);
      return raw !== null && typeof raw === 'object' && typeof raw.f === 'string' && NESTED_AGGREGATE.test(raw.f);
    }

    function hiddenRow(context, row, sheetName) {
      if (typeof context.getRowVisibility !== 'function') return false;
      const visibility = context.getRowVisibility(row, sheetName);
      return !!(visibility && (visibility.hidden || visibility.filtered));
    }

    // The values of one data argument that the options keep, appended to `kept`.
    function collect(ev, arg, options, kept) {
      const skipErrors = SKIPS_ERRORS.has(options);
      const keep = (v) => !(skipErrors && isError(v));
      if (!lib.isRange(arg)) {
        const list = lib.denseList(ev, arg);
        if (typeof list === 'string') return list;
        for (const v of list) if (keep(v)) kept.push(v);
        return null;
      }
      const { start, end } = arg;
      if (parts.isSpan(start)) return ERR.VALUE;
      const { rows, cols } = ev.rangeShape(arg);
      if (rows * cols > lib.RANGE_READ_LIMIT) return ERR.VALUE;
      const list = lib.denseList(ev, arg);
      if (typeof list === 'string') return list;
      const top = Math.min(start.row, end.row);
      const left = Math.min(start.col, end.col);
      const sheetName = start.sheetName === undefined ? null : start.sheetName;
      const context = ev.context;
      for (let r = 0; r < rows; r++) {
        if (SKIPS_HIDDEN.has(options) && hiddenRow(context, top + r, sheetName)) continue;
        for (let c = 0; c < cols; c++) {
          const v = list[r * cols + c];
          if (!keep(v)) continue;
          if (SKIPS_NESTED.has(options) && callsNestedAggregate(context, top + r, left + c, sheetName)) continue;
          kept.push(v);
        }
      }
      return null;
    }

    function integerArg(ev, value, low, high) {
      const n = lib.numberArg(ev, value);
      if (typeof n !== 'number') return n;
      return Number.isInteger(n) && n >= low && n <= high ? n : ERR.VALUE;
    }

    function aggregate(args, ev) {
      const fn = integerArg(ev, args[0], 1, 19);
      if (typeof fn !== 'number') return fn;
      const options = integerArg(ev, args[1], 0, 7);
      if (typeof options !== 'number') return options;
      const arrayForm = fn >= 14;
      if (arrayForm ? args.length !== 4 : args.length > 255) return ERR.VALUE;
      const data = arrayForm ? [args[2]] : args.slice(2);
      const kept = [];
      for (const arg of data) {
        const failure = collect(ev, arg, options, kept);
        if (failure) return failure;
      }
      const error = lib.firstError(kept);
      if (error) return error;
      const numbers = kept.filter((v) => typeof v === 'number');
      if (fn === 3) return kept.filter((v) => v !== '' && v !== null && v !== undefined).length;
      if (!arrayForm) return LIST_FORMS[fn](numbers);
      if (numbers.length === 0) return ERR.NUM;
      const k = lib.numberArg(ev, args[3]);
      return typeof k === 'number' ? ARRAY_FORMS[fn](numbers, k) : k;
    }

    return [{ name: 'AGGREGATE', minArgs: 3, call: aggregate }];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
