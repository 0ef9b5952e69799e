// Aggregations over argument lists: SUM, AVERAGE, COUNT and COUNTA (which tell
// a referenced cell from a typed value), the number-list aggregations, the
// products of lists and SUBTOTAL.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('aggregation', function (lib) {
    const { ERR, isError } = lib;
    const { smallest, largest, product, median } = parts.listAggregates;

    const MAX_EXACT_INTEGER = 9007199254740991;

    function finiteOrNum(value) {
      return Number.isFinite(value) ? value : ERR.NUM;
    }

    // Folds of one range's values, in reading order, for the single-range forms
    // of SUM, AVERAGE, COUNT, COUNTA, MIN and MAX: the same steps as the list
    // forms below, so a host that keeps a fold's state after each row
    // (FormulaContext getRangeAggregate) answers with the very same number.
    function counting(key, counts) {
      return {
        key,
        preserveEmptyText: true,
        start: () => ({ count: 0, error: null }),
        add(state, v) {
          if (state.error !== null) return;
          if (v === ERR.CYCLE) state.error = v;
          else if (counts(v)) state.count++;
        },
        copy: (state) => ({ count: state.count, error: state.error }),
        finish: (state) => (state.error !== null ? state.error : state.count),
      };
    }

    function extreme(key, better) {
      return {
        key,
        preserveEmptyText: false,
        start: () => ({ best: 0, count: 0, error: null }),
        add(state, v) {
          if (state.error !== null) return;
          const n = lib.listNumber(v);
          if (n === null) return;
          if (typeof n === 'string') state.error = n;
          else if (state.count++ === 0 || better(n, state.best)) state.best = n;
        },
        copy: (state) => ({ best: state.best, count: state.count, error: state.error }),
        finish: (state) => (state.error !== null ? state.error : finiteOrNum(state.best)),
      };
    }

    // Sums keep the first number as `anchor` for AVERAGE, which sums relative to it.
    function summing(key, relative, finish) {
      return {
        key,
        preserveEmptyText: true,
        start: () => ({ total: 0, correction: 0, anchor: 0, count: 0, shiftedFinite: true, error: null }),
        add(state, v) {
          if (state.error !== null) return;
          if (typeof v === 'number') {
            if (state.count++ === 0 && relative) state.anchor = v;
            // Only an average sums relative to its first number and reads
            // whether those terms stayed finite. Done for every sum too, the
            // web view's engine left its optimized code again and again over
            // a column holding both whole numbers and fractions.
            const term = relative ? v - state.anchor : v;
            if (relative && !Number.isFinite(term)) state.shiftedFinite = false;
            lib.addCompensated(state, term);
          } else if (isError(v)) {
            state.error = v;
          }
        },
        copy: (state) => ({
          total: state.total,
          correction: state.correction,
          anchor: state.anchor,
          count: state.count,
          shiftedFinite: state.shiftedFinite,
          error: state.error,
        }),
        finish: (state) => (state.error !== null ? state.error : finish(state)),
      };
    }

    const RANGE_FOLDS = Object.freeze({
      sum: summing('sum', false, (state) => finiteOrNum(state.total + state.correction)),
      // Relative sums that overflow are declined: the list form redoes them another way.
      average: summing('average', true, (state) => {
        if (state.count === 0) return ERR.DIV0;
        return state.shiftedFinite ? lib.meanFromShifted(state.anchor, state.total + state.correction, state.count) : undefined;
      }),
      count: counting('count', (v) => typeof v === 'number'),
      counta: counting('counta', (v) => v !== null && v !== undefined),
      min: extreme('min', (n, best) => n < best),
      max: extreme('max', (n, best) => n > best),
    });

    // The fold's answer for a call whose only argument is a range, when the context gives one.
    function foldedSingleRange(ev, args, fold) {
      return args.length === 1 && lib.isRange(args[0]) ? ev.aggregateRange(args[0], fold) : undefined;
    }

    // The values of one argument of SUM and its kin, and whether it was typed
    // directly (a typed value is read more leniently than a referenced one).
    function directValues(ev, arg) {
      if (lib.isRange(arg)) return { list: ev.readRange(arg, false, { preserveEmptyText: true }), typed: false };
      if (lib.isArrayResult(arg)) return { list: arg.values, typed: false };
      return { list: [arg], typed: true };
    }

    // A typed value that is not a number: its number, null to pass over it, or
    // the error that ends the function.
    function typedNumber(value, kind) {
      if (value === null || value === undefined) return null;
      if (typeof value === 'boolean' && kind === 'average') return null;
      const blank = typeof value === 'string' && value.trim() === '';
      const n = blank ? ERR.VALUE : lib.toNumber(value);
      if (typeof n === 'number') return n;
      return kind === 'count' ? null : n;
    }

    // kind: 'sum', 'average', 'count' or 'counta'.
    function directAggregate(ev, args, kind) {
      const folded = foldedSingleRange(ev, args, RANGE_FOLDS[kind]);
      if (folded !== undefined) return folded;
      const numbers = [];
      let count = 0;
      for (const arg of args) {
        if (arg === undefined) continue;
        const { list, typed } = directValues(ev, arg);
        if (typeof list === 'string') return list;
        for (const v of list) {
          if (v === ERR.CYCLE) return v;
          if (kind === 'counta') {
            if (v !== null && v !== undefined) count++;
          } else if (typeof v === 'number') {
            count++;
            numbers.push(v);
          } else if (isError(v)) {
            if (kind !== 'count') return v;
          } else if (typed) {
            const n = typedNumber(v, kind);
            if (typeof n === 'string') return n;
            if (n !== null) {
              count++;
              numbers.push(n);
            }
          }
        }
      }
      if (kind === 'count' || kind === 'counta') return count;
      if (kind === 'sum') return finiteOrNum(lib.compensatedSum(numbers));
      return lib.stableMean(numbers);
    }

    function directRow(name, kind) {
      return { name, args: 'references', call: (args, ev) => directAggregate(ev, args, kind) };
    }

    function numberListRow(name, compute, fold) {
      return {
        name,
        call(args, ev) {
          const folded = fold ? foldedSingleRange(ev, args, fold) : undefined;
          if (folded !== undefined) return folded;
          const numbers = lib.numberList(ev, args);
          if (typeof numbers === 'string') return numbers;
          const result = compute(numbers);
          return typeof result === 'number' ? finiteOrNum(result) : result;
        },
      };
    }

    function gcdOfTwo(a, b) {
      let x = a;
      let y = b;
      while (y !== 0) [x, y] = [y, x % y];
      return x;
    }

    function wholeNonNegative(numbers) {
      const values = numbers.map(Math.trunc);
      return values.some((v) => v < 0) ? ERR.NUM : values;
    }

    function gcd(numbers) {
      const values = wholeNonNegative(numbers);
      return typeof values === 'string' ? values : values.reduce(gcdOfTwo, 0);
    }

    function lcm(numbers) {
      const values = wholeNonNegative(numbers);
      if (typeof values === 'string') return values;
      if (values.length === 0) return 0;
      let result = values[0];
      for (let i = 1; i < values.length; i++) {
        const divisor = gcdOfTwo(result, values[i]);
        result = divisor === 0 ? 0 : Math.abs((result / divisor) * values[i]);
        if (!Number.isFinite(result) || result > MAX_EXACT_INTEGER) return ERR.NUM;
      }
      return result;
    }

    function sumOfSquares(numbers) {
      let total = 0;
      for (const v of numbers) total += v * v;
      return total;
    }

    function sumProduct(args, ev) {
      const lists = [];
      for (const arg of args) {
        const list = lib.denseList(ev, arg);
        if (typeof list === 'string') return list;
        const error = lib.firstError(list);
        if (error) return error;
        lists.push(list);
      }
      if (lists.some((list) => list.length !== lists[0].length)) return ERR.VALUE;
      let total = 0;
      for (let i = 0; i < lists[0].length; i++) {
        let term = 1;
        for (const list of lists) {
          const n = lib.plainNumber(list[i]);
          term *= Number.isFinite(n) ? n : 0;
        }
        total += term;
      }
      return finiteOrNum(total);
    }

    function pairedSquares(name, term) {
      return {
        name,
        minArgs: 2,
        maxArgs: 2,
        call(args, ev) {
          if (args[0] === undefined || args[1] === undefined) return ERR.VALUE;
          const xs = lib.denseList(ev, args[0]);
          if (typeof xs === 'string') return xs;
          const ys = lib.denseList(ev, args[1]);
          if (typeof ys === 'string') return ys;
          if (xs.length !== ys.length) return ERR.NA;
          const terms = [];
          for (let i = 0; i < xs.length; i++) {
            if (isError(xs[i])) return xs[i];
            if (isError(ys[i])) return ys[i];
            if (typeof xs[i] === 'number' && typeof ys[i] === 'number') terms.push(term(xs[i], ys[i]));
          }
          return finiteOrNum(lib.compensatedSum(terms));
        },
      };
    }

    function plainMean(numbers) {
      return numbers.length === 0 ? ERR.DIV0 : numbers.reduce((s, v) => s + v, 0) / numbers.length;
    }

    const SUBTOTAL_CODES = {
      1: plainMean,
      2: (numbers) => numbers.length,
      4: largest,
      5: smallest,
      9: (numbers) => numbers.reduce((s, v) => s + v, 0),
    };

    // Codes 101-111 behave exactly like 1-11: hidden rows are not skipped.
    function subtotal(args, ev) {
      const read = lib.wholeArg(ev, args[0], 0);
      if (typeof read !== 'number') return read;
      const code = read > 100 && read <= 111 ? read - 100 : read;
      const values = ev.flatten(args.slice(1));
      if (typeof values === 'string') return values;
      const error = lib.firstError(values);
      if (error) return error;
      if (code === 3) return values.filter((v) => v !== '' && v !== null && v !== undefined).length;
      if (!SUBTOTAL_CODES[code]) return ERR.VALUE;
      const result = SUBTOTAL_CODES[code](values.filter((v) => typeof v === 'number'));
      return typeof result === 'number' ? finiteOrNum(result) : result;
    }

    return [
      directRow('SUM', 'sum'),
      directRow('AVERAGE', 'average'),
      directRow('AVG', 'average'),
      directRow('COUNT', 'count'),
      directRow('COUNTA', 'counta'),
      numberListRow('MIN', smallest, RANGE_FOLDS.min),
      numberListRow('MAX', largest, RANGE_FOLDS.max),
      numberListRow('PRODUCT', product),
      numberListRow('MEDIAN', (numbers) => (numbers.length === 0 ? 0 : median(numbers, (a, b) => (a + b) / 2))),
      numberListRow('SUMSQ', sumOfSquares),
      numberListRow('GCD', gcd),
      numberListRow('LCM', lcm),
      { name: 'SUMPRODUCT', minArgs: 1, call: sumProduct },
      pairedSquares('SUMX2MY2', (x, y) => (Math.abs(x) === Math.abs(y) ? 0 : (x - y) * (x + y))),
      pairedSquares('SUMX2PY2', (x, y) => x * x + y * y),
      pairedSquares('SUMXMY2', (x, y) => (x - y) * (x - y)),
      { name: 'SUBTOTAL', minArgs: 2, call: subtotal },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
