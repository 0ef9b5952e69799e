// Array shaping: TAKE, DROP, CHOOSECOLS, CHOOSEROWS, HSTACK, VSTACK, TOCOL,
// TOROW, EXPAND, WRAPROWS and WRAPCOLS.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  const MAX_ELEMENTS = 200000;

  parts.defineFunctions('array-shape', function (lib) {
    const { ERR, isError } = lib;
    const { fromRows, transpose } = parts.arrayShapes;

    // Reads the array and whole-number counts; gives { matrix, counts } or an error.
    function withCounts(args, ev, defaults) {
      const matrix = ev.matrix(args[0]);
      if (typeof matrix === 'string') return matrix;
      const counts = [];
      for (let i = 0; i < defaults.length; i++) {
        const n = args[i + 1] === undefined ? defaults[i] : lib.wholeArg(ev, args[i + 1]);
        if (isError(n)) return n;
        counts.push(n);
      }
      return { matrix, counts };
    }

    function takeFrom(list, n) {
      if (n === null) return list;
      return n > 0 ? list.slice(0, n) : list.slice(Math.max(0, list.length + n));
    }

    function dropFrom(list, n) {
      if (n === null) return list;
      return n > 0 ? list.slice(n) : list.slice(0, Math.max(0, list.length + n));
    }

    // TAKE and DROP: `cut` applied to the rows, then to each row's columns.
    function cutter(name, cut, refuseZero) {
      return {
        name,
        minArgs: 2,
        maxArgs: 3,
        call(args, ev) {
          const read = withCounts(args, ev, [null, null]);
          if (typeof read === 'string') return read;
          const [rows, cols] = read.counts;
          if (refuseZero && (rows === 0 || cols === 0)) return ERR.VALUE;
          const kept = cut(read.matrix, rows).map((row) => cut(row, cols));
          if (kept.length === 0 || kept[0].length === 0) return ERR.VALUE;
          return fromRows(kept);
        },
      };
    }

    function chooser(name, byCol) {
      return {
        name,
        minArgs: 2,
        call(args, ev) {
          const matrix = ev.matrix(args[0]);
          if (typeof matrix === 'string') return matrix;
          const source = byCol ? transpose(matrix) : matrix;
          const list = ev.flatten(args.slice(1));
          if (typeof list === 'string') return list;
          const chosen = [];
          for (const v of list) {
            const n = lib.toNumber(v);
            if (isError(n)) return n;
            const i = Math.trunc(n);
            if (i === 0 || Math.abs(i) > source.length) return ERR.VALUE;
            chosen.push(source[i > 0 ? i - 1 : source.length + i]);
          }
          return fromRows(byCol ? transpose(chosen) : chosen);
        },
      };
    }

    function stacker(name, sideBySide) {
      return {
        name,
        minArgs: 1,
        call(args, ev) {
          const blocks = [];
          for (const arg of args) {
            const m = ev.matrix(arg);
            if (typeof m === 'string') return m;
            blocks.push(sideBySide ? transpose(m) : m);
          }
          const width = blocks.reduce((w, b) => Math.max(w, b[0].length), 0);
          const rows = [];
          for (const block of blocks) {
            for (const row of block) rows.push(row.concat(new Array(width - row.length).fill(ERR.NA)));
          }
          return fromRows(sideBySide ? transpose(rows) : rows);
        },
      };
    }

    function flattener(name, asColumn) {
      return {
        name,
        minArgs: 1,
        maxArgs: 3,
        call(args, ev) {
          const read = withCounts(args, ev, [0]);
          if (typeof read === 'string') return read;
          const ignore = read.counts[0];
          if (ignore < 0 || ignore > 3) return ERR.VALUE;
          const values = [];
          for (const row of read.matrix) {
            for (const v of row) {
              if ((ignore & 1) && (v === '' || v === null || v === undefined)) continue;
              if ((ignore & 2) && isError(v)) continue;
              values.push(v);
            }
          }
          return asColumn ? lib.arrayResult(values, values.length, 1) : lib.arrayResult(values, 1, values.length);
        },
      };
    }

    function expand(args, ev) {
      const matrix = ev.matrix(args[0]);
      if (typeof matrix === 'string') return matrix;
      const rows = lib.wholeArg(ev, args[1], matrix.length);
      if (isError(rows)) return rows;
      const cols = lib.wholeArg(ev, args[2], matrix[0].length);
      if (isError(cols)) return cols;
      if (rows < matrix.length || cols < matrix[0].length || rows < 1 || cols < 1 || rows * cols > MAX_ELEMENTS) {
        return ERR.VALUE;
      }
      const pad = args[3] === undefined ? ERR.NA : ev.scalar(args[3]);
      const out = [];
      for (let r = 0; r < rows; r++) {
        const row = new Array(cols);
        for (let c = 0; c < cols; c++) row[c] = r < matrix.length && c < matrix[0].length ? matrix[r][c] : pad;
        out.push(row);
      }
      return fromRows(out);
    }

    function wrapper(name, intoColumns) {
      return {
        name,
        minArgs: 2,
        maxArgs: 3,
        call(args, ev) {
          const values = ev.denseValues(args[0]);
          if (typeof values === 'string') return values;
          const error = lib.firstError(values);
          if (error) return error;
          const count = lib.wholeArg(ev, args[1], 0);
          if (isError(count)) return count;
          if (count < 1) return ERR.NUM;
          if (values.length === 0) return ERR.CALC;
          const pad = args[2] === undefined ? ERR.NA : ev.scalar(args[2]);
          const lines = [];
          for (let i = 0; i < values.length; i += count) {
            const line = values.slice(i, i + count);
            while (line.length < count) line.push(pad);
            lines.push(line);
          }
          return fromRows(intoColumns ? transpose(lines) : lines);
        },
      };
    }

    return [
      cutter('TAKE', takeFrom, true),
      cutter('DROP', dropFrom, false),
      chooser('CHOOSECOLS', true),
      chooser('CHOOSEROWS', false),
      stacker('HSTACK', true),
      stacker('VSTACK', false),
      flattener('TOCOL', true),
      flattener('TOROW', false),
      { name: 'EXPAND', minArgs: 2, maxArgs: 4, call: expand },
      wrapper('WRAPROWS', false),
      wrapper('WRAPCOLS', true),
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
