// Dynamic-array functions: FILTER, SORT, SORTBY, UNIQUE, SEQUENCE,
// TRANSPOSE, RANDBETWEEN and RANDARRAY.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  const MAX_ELEMENTS = 200000;

  parts.defineFunctions('array', function (lib) {
    const { ERR, isError } = lib;
    const { compareKeys, uniqueKey } = parts.lookupMatching;
    const { contextTextOrder } = parts.textCollation;
    const { fromRows, transpose } = parts.arrayShapes;

    // Rows of the matrix, or its columns when `byCol`; an error text passes.
    function lines(ev, arg, byCol) {
      const matrix = ev.matrix(arg);
      if (typeof matrix === 'string') return matrix;
      return byCol ? transpose(matrix) : matrix;
    }

    function fromLines(list, byCol, width) {
      if (list.length === 0) return byCol ? lib.arrayResult([], width, 0) : lib.arrayResult([], 0, width);
      return byCol ? fromRows(transpose(list)) : fromRows(list);
    }

    function filter(args, ev) {
      const matrix = ev.matrix(args[0]);
      if (typeof matrix === 'string') return matrix;
      const include = args[1] === undefined ? [false] : ev.denseValues(args[1]);
      if (typeof include === 'string') return include;
      const shape = ev.rangeShape(args[1]);
      const rows = matrix.length;
      const cols = matrix[0].length;
      let byCol;
      if ((shape.cols === 1 && shape.rows === rows) || (shape.rows === 1 && include.length === rows)) byCol = false;
      else if ((shape.rows === 1 && shape.cols === cols) || (shape.cols === 1 && include.length === cols)) byCol = true;
      else return ERR.VALUE;
      const keep = [];
      for (const v of include) {
        const t = lib.truthy(v);
        if (isError(t)) return t;
        keep.push(t);
      }
      const source = byCol ? transpose(matrix) : matrix;
      const kept = source.filter((_, i) => keep[i]);
      if (kept.length === 0) return args[2] === undefined ? ERR.NA : ev.scalar(args[2]);
      return fromLines(kept, byCol);
    }

    // Where a key goes in either order: 0 among the keys ordered by value, 1
    // after them (an error, for SORT), 2 at the end (a blank: rows without a
    // key follow those that have one, ascending or descending).
    function placeOf(v, errorsLast) {
      if (v === '' || v === null || v === undefined) return 2;
      return errorsLast && isError(v) ? 1 : 0;
    }

    function sortKeyOrder(a, b, order, textOrder, errorsLast) {
      const pa = placeOf(a, errorsLast);
      const pb = placeOf(b, errorsLast);
      if (pa !== 0 || pb !== 0) return pa - pb;
      return compareKeys(a, b, textOrder) * order;
    }

    function sort(args, ev) {
      const index = lib.wholeArg(ev, args[1], 1);
      if (typeof index !== 'number') return index;
      const order = lib.wholeArg(ev, args[2], 1);
      if (typeof order !== 'number') return order;
      const byCol = lib.logicalArg(ev, args[3], false);
      if (isError(byCol)) return byCol;
      if (order !== 1 && order !== -1) return ERR.VALUE;
      const list = lines(ev, args[0], byCol);
      if (typeof list === 'string') return list;
      if (index < 1 || index > list[0].length) return ERR.VALUE;
      const textOrder = contextTextOrder(ev.context);
      const sorted = list.slice().sort((a, b) => sortKeyOrder(a[index - 1], b[index - 1], order, textOrder, true));
      return fromLines(sorted, byCol);
    }

    function sortBy(args, ev) {
      const matrix = ev.matrix(args[0]);
      if (typeof matrix === 'string') return matrix;
      const keys = [];
      for (let i = 1; i < args.length; i += 2) {
        const order = lib.wholeArg(ev, args[i + 1], 1);
        if (typeof order !== 'number') return order;
        if (order !== 1 && order !== -1) return ERR.VALUE;
        const shape = ev.rangeShape(args[i]);
        const fits = (shape.cols === 1 && shape.rows === matrix.length) || (shape.rows === 1 && shape.cols === matrix.length);
        if (!fits) return ERR.VALUE;
        const values = ev.denseValues(args[i]);
        if (typeof values === 'string') return values;
        keys.push({ values, order });
      }
      const textOrder = contextTextOrder(ev.context);
      const positions = matrix.map((_, i) => i);
      positions.sort((a, b) => {
        for (const key of keys) {
          const c = sortKeyOrder(key.values[a], key.values[b], key.order, textOrder, false);
          if (c !== 0) return c;
        }
        return 0;
      });
      return fromRows(positions.map((i) => matrix[i]));
    }

    function unique(args, ev) {
      const byCol = lib.logicalArg(ev, args[1], false);
      if (isError(byCol)) return byCol;
      const exactlyOnce = lib.logicalArg(ev, args[2], false);
      if (isError(exactlyOnce)) return exactlyOnce;
      const list = lines(ev, args[0], byCol);
      if (typeof list === 'string') return list;
      const counts = new Map();
      const identities = list.map((line) => line.map(uniqueKey).join('\u0001'));
      identities.forEach((id) => counts.set(id, (counts.get(id) || 0) + 1));
      const seen = new Set();
      const kept = list.filter((_, i) => {
        const id = identities[i];
        if (exactlyOnce) return counts.get(id) === 1;
        if (seen.has(id)) return false;
        seen.add(id);
        return true;
      });
      return fromLines(kept, byCol, list[0].length);
    }

    function sequence(args, ev) {
      const numbers = [lib.wholeArg(ev, args[0], 1), lib.wholeArg(ev, args[1], 1), lib.numberArg(ev, args[2], 1),
        lib.numberArg(ev, args[3], 1)];
      const error = numbers.find((n) => typeof n !== 'number');
      if (error !== undefined) return error;
      const [rows, cols, start, step] = numbers;
      if (rows < 1 || cols < 1 || rows * cols > MAX_ELEMENTS) return ERR.NUM;
      const values = new Array(rows * cols);
      for (let i = 0; i < values.length; i++) values[i] = start + i * step;
      return lib.arrayResult(values, rows, cols);
    }

    function randBetween(args, ev) {
      const bottom = lib.numberArg(ev, args[0]);
      if (typeof bottom !== 'number') return bottom;
      const top = lib.numberArg(ev, args[1]);
      if (typeof top !== 'number') return top;
      const lo = Math.ceil(bottom);
      const hi = Math.floor(top);
      if (lo > hi) return ERR.NUM;
      return lo + Math.floor(Math.random() * (hi - lo + 1));
    }

    function randArray(args, ev) {
      const numbers = [lib.numberArg(ev, args[0], 1), lib.numberArg(ev, args[1], 1), lib.numberArg(ev, args[2], 0),
        lib.numberArg(ev, args[3], 1)];
      const error = numbers.find((n) => typeof n !== 'number');
      if (error !== undefined) return error;
      const whole = lib.logicalArg(ev, args[4], false);
      if (isError(whole)) return whole;
      const [rows, cols, min, max] = numbers;
      if (!Number.isInteger(rows) || !Number.isInteger(cols) || rows < 1 || cols < 1 || rows * cols > MAX_ELEMENTS) {
        return ERR.VALUE;
      }
      const lo = Math.ceil(min);
      const hi = Math.floor(max);
      if (min >= max || (whole && lo > hi)) return ERR.VALUE;
      const values = new Array(rows * cols);
      for (let i = 0; i < values.length; i++) {
        values[i] = whole ? lo + Math.floor(Math.random() * (hi - lo + 1)) : min + Math.random() * (max - min);
      }
      return lib.arrayResult(values, rows, cols);
    }

    return [
      { name: 'FILTER', minArgs: 2, maxArgs: 3, call: filter },
      { name: 'SORT', minArgs: 1, maxArgs: 4, call: sort },
      { name: 'SORTBY', minArgs: 2, call: sortBy },
      { name: 'UNIQUE', minArgs: 1, maxArgs: 3, call: unique },
      { name: 'SEQUENCE', minArgs: 1, maxArgs: 4, call: sequence },
      { name: 'TRANSPOSE', minArgs: 1, maxArgs: 1, call: (args, ev) => {
        const matrix = ev.matrix(args[0]);
        return typeof matrix === 'string' ? matrix : fromRows(transpose(matrix));
      } },
      { name: 'RANDBETWEEN', minArgs: 2, maxArgs: 2, volatile: true, call: randBetween },
      { name: 'RANDARRAY', maxArgs: 5, volatile: true, call: randArray },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
