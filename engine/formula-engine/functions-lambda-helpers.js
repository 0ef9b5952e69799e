// MAP, BYROW, BYCOL, REDUCE, SCAN and MAKEARRAY: calling a LAMBDA over arrays.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  const MAX_ELEMENTS = 200000;

  parts.defineFunctions('lambda-helpers', function (lib) {
    const { ERR, isError, isLambda, isArrayResult } = lib;
    const { fromRows, transpose } = parts.arrayShapes;

    const takes = (fn, count) => isLambda(fn) && fn.params.length === count;

    // A result that must be one value: a 1 x 1 array gives its element, a
    // larger array NOT_SINGLE.
    const NOT_SINGLE = {};
    function single(value) {
      if (!isArrayResult(value)) return value;
      return value.rows === 1 && value.cols === 1 ? value.values[0] : NOT_SINGLE;
    }

    // Elements as the LAMBDA sees them: values, blanks as the empty text.
    function elements(ev, arg) {
      const list = ev.denseValues(arg);
      if (typeof list === 'string') return list;
      return list.map((v) => (v === null || v === undefined ? '' : v));
    }

    function map(args, ev) {
      const fn = args[args.length - 1];
      const arrays = args.slice(0, -1);
      if (!takes(fn, arrays.length)) return ERR.VALUE;
      const shape = ev.rangeShape(arrays[0]);
      const lists = [];
      for (const arg of arrays) {
        const s = ev.rangeShape(arg);
        if (s.rows !== shape.rows || s.cols !== shape.cols) return ERR.VALUE;
        const list = elements(ev, arg);
        if (typeof list === 'string') return list;
        lists.push(list);
      }
      const out = new Array(shape.rows * shape.cols);
      for (let i = 0; i < out.length; i++) {
        const v = single(ev.invokeLambda(fn, lists.map((list) => list[i])));
        if (v === NOT_SINGLE) return ERR.CALC;
        out[i] = v;
      }
      return lib.arrayResult(out, shape.rows, shape.cols);
    }

    function byLine(name, byCol) {
      return {
        name,
        minArgs: 2,
        maxArgs: 2,
        call(args, ev) {
          if (!takes(args[1], 1)) return ERR.VALUE;
          const matrix = ev.matrix(args[0]);
          if (typeof matrix === 'string') return matrix;
          const lines = byCol ? transpose(matrix) : matrix;
          const results = [];
          for (const line of lines) {
            const arg = byCol ? lib.arrayResult(line, line.length, 1) : lib.arrayResult(line, 1, line.length);
            const v = single(ev.invokeLambda(args[1], [arg]));
            if (v === NOT_SINGLE) return ERR.CALC;
            results.push(v);
          }
          return byCol ? lib.arrayResult(results, 1, results.length) : lib.arrayResult(results, results.length, 1);
        },
      };
    }

    // REDUCE: the final accumulator, whatever its kind.
    function reduce(args, ev) {
      if (!takes(args[2], 2)) return ERR.VALUE;
      const list = elements(ev, args[1]);
      if (typeof list === 'string') return list;
      let accumulator = args[0] === undefined ? '' : args[0];
      for (const element of list) accumulator = ev.invokeLambda(args[2], [accumulator, element]);
      return accumulator;
    }

    // SCAN: every accumulator, each a single value, in the array's shape.
    function scan(args, ev) {
      if (!takes(args[2], 2)) return ERR.VALUE;
      const list = elements(ev, args[1]);
      if (typeof list === 'string') return list;
      const shape = ev.rangeShape(args[1]);
      const records = new Array(list.length);
      let accumulator = args[0] === undefined ? '' : args[0];
      for (let i = 0; i < list.length; i++) {
        accumulator = single(ev.invokeLambda(args[2], [accumulator, list[i]]));
        if (accumulator === NOT_SINGLE) return ERR.VALUE;
        records[i] = accumulator;
      }
      return lib.arrayResult(records, shape.rows, shape.cols);
    }

    function makeArray(args, ev) {
      const rows = lib.wholeArg(ev, args[0]);
      if (isError(rows)) return rows;
      const cols = lib.wholeArg(ev, args[1]);
      if (isError(cols)) return cols;
      if (rows < 1 || cols < 1 || rows * cols > MAX_ELEMENTS || !takes(args[2], 2)) return ERR.VALUE;
      const out = [];
      for (let r = 1; r <= rows; r++) {
        const row = new Array(cols);
        for (let c = 1; c <= cols; c++) {
          const v = single(ev.invokeLambda(args[2], [r, c]));
          if (v === NOT_SINGLE) return ERR.CALC;
          row[c - 1] = v;
        }
        out.push(row);
      }
      return fromRows(out);
    }

    return [
      { name: 'MAP', minArgs: 2, call: map },
      byLine('BYROW', false),
      byLine('BYCOL', true),
      { name: 'REDUCE', minArgs: 3, maxArgs: 3, call: reduce },
      { name: 'SCAN', minArgs: 3, maxArgs: 3, call: scan },
      { name: 'MAKEARRAY', minArgs: 3, maxArgs: 3, call: makeArray },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
