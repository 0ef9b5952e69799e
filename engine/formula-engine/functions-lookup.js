// Lookup and reference functions: VLOOKUP, HLOOKUP, LOOKUP, MATCH, INDEX,
// CHOOSE, ROWS, COLUMNS and ADDRESS. None assumes sorted data: approximate
// matches scan every key.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  const SHEET_IDENTIFIER = /^[A-Za-z_][A-Za-z0-9_.]*$/;

  parts.defineFunctions('lookup', function (lib) {
    const { ERR, isError, compareScalars } = lib;
    const { lookupEqual } = parts.lookupMatching;
    const { contextTextOrder } = parts.textCollation;
    const { exactPosition, firstError } = parts.lookupIndex;

    function firstErrorIn(rows) {
      for (const row of rows) {
        const error = lib.firstError(row);
        if (error) return error;
      }
      return null;
    }

    // The index of the first key equal to the value, else with `approximate`
    // the last key at most the value, texts in `textOrder`; -1 when none.
    // `exact` is the first equal key's index when already known.
    function findKey(keys, value, approximate, textOrder, exact = keys.findIndex((key) => lookupEqual(key, value) === true)) {
      if (exact >= 0 || !approximate) return exact;
      let found = -1;
      keys.forEach((key, i) => {
        if (compareScalars(key, value, '<=', textOrder) === true) found = i;
      });
      return found;
    }

    // VLOOKUP over rows; HLOOKUP reads the table turned on its side.
    function tableLookup(name, byColumns) {
      return {
        name,
        minArgs: 3,
        maxArgs: 4,
        call(args, ev) {
          const value = args[0] === undefined ? '' : ev.scalar(args[0]);
          if (isError(value)) return value;
          const table = ev.tableValues(args[1]);
          if (typeof table === 'string') return table;
          const { list, rows, cols } = table;
          const error = firstError(list, rows * cols);
          if (error) return error;
          const index = lib.wholeArg(ev, args[2], 1);
          if (typeof index !== 'number') return index;
          const approximate = lib.logicalArg(ev, args[3], true);
          if (isError(approximate)) return approximate;
          // Entries run down the rows (across the columns for HLOOKUP).
          const empty = rows * cols === 0;
          const entries = empty ? 0 : byColumns ? cols : rows;
          const width = empty ? 0 : byColumns ? rows : cols;
          if (index < 1 || index > width) return ERR.REF;
          const at = (entry, offset) => {
            const v = byColumns ? list[offset * cols + entry] : list[entry * cols + offset];
            return v === undefined ? '' : v;
          };
          let found = exactPosition(list, 0, byColumns ? 1 : cols, entries, value);
          if (found === undefined || (found < 0 && approximate)) {
            const keys = new Array(entries);
            for (let k = 0; k < entries; k++) keys[k] = at(k, 0);
            found = findKey(keys, value, approximate, contextTextOrder(ev.context), found);
          }
          if (found < 0) return ERR.NA;
          const result = at(found, index - 1);
          return result === undefined || result === null ? '' : result;
        },
      };
    }

    function lookupVector(args, ev) {
      const value = ev.scalar(args[0]);
      if (isError(value)) return value;
      const keys = ev.denseValues(args[1]);
      if (typeof keys === 'string') return keys;
      const results = args[2] === undefined ? keys : ev.denseValues(args[2]);
      if (typeof results === 'string') return results;
      if (keys.length === 0 || keys.length !== results.length) return ERR.NA;
      const textOrder = contextTextOrder(ev.context);
      let found = -1;
      keys.forEach((key, i) => {
        if (!isError(key) && compareScalars(key, value, '<=', textOrder) === true) found = i;
      });
      return found < 0 ? ERR.NA : results[found];
    }

    function match(args, ev) {
      const value = args[0] === undefined ? '' : ev.scalar(args[0]);
      if (isError(value)) return value;
      const type = lib.wholeArg(ev, args[2], 1);
      if (typeof type !== 'number') return type;
      const list = ev.denseValues(args[1]);
      if (typeof list === 'string') return list;
      const error = firstError(list, list.length);
      if (error) return error;
      if (list.length === 0) return ERR.NA;
      if (type !== -1 && type !== 0 && type !== 1) return ERR.VALUE;
      let found = -1;
      if (type === 0) {
        found = exactPosition(list, 0, 1, list.length, value);
        if (found === undefined) found = list.findIndex((v) => lookupEqual(v, value) === true);
      } else {
        const op = type === 1 ? '<=' : '>=';
        const textOrder = contextTextOrder(ev.context);
        list.forEach((v, i) => {
          if (compareScalars(v, value, op, textOrder) === true) found = i;
        });
      }
      return found < 0 ? ERR.NA : found + 1;
    }

    function index(args, ev) {
      const matrix = ev.matrix(args[0]);
      if (typeof matrix === 'string') return matrix;
      const error = firstErrorIn(matrix);
      if (error) return error;
      const row = lib.wholeArg(ev, args[1], 1);
      if (typeof row !== 'number') return row;
      const col = lib.wholeArg(ev, args[2], 1);
      if (typeof col !== 'number') return col;
      if (row < 1 || row > matrix.length || col < 1 || col > matrix[0].length) return ERR.REF;
      const v = matrix[row - 1][col - 1];
      return v === undefined || v === null ? '' : v;
    }

    function address(args, ev) {
      const numbers = [lib.wholeArg(ev, args[0]), lib.wholeArg(ev, args[1]), lib.wholeArg(ev, args[2], 1)];
      const error = numbers.find((n) => typeof n !== 'number');
      if (error !== undefined) return error;
      const a1 = lib.logicalArg(ev, args[3], true);
      if (isError(a1)) return a1;
      const sheet = lib.textArg(ev, args[4], '');
      if (isError(sheet)) return sheet;
      const [row, col, abs] = numbers;
      if (row < 1 || row > lib.MAX_ROWS || col < 1 || col > lib.MAX_COLS || abs < 1 || abs > 4) return ERR.VALUE;
      const absoluteRow = abs === 1 || abs === 2;
      const absoluteCol = abs === 1 || abs === 3;
      const cell = a1
        ? (absoluteCol ? '$' : '') + lib.indexToColLetters(col - 1) + (absoluteRow ? '$' : '') + row
        : (absoluteRow ? 'R' + row : 'R[' + row + ']') + (absoluteCol ? 'C' + col : 'C[' + col + ']');
      if (sheet === '') return cell;
      return (SHEET_IDENTIFIER.test(sheet) ? sheet : "'" + sheet.replace(/'/g, "''") + "'") + '!' + cell;
    }

    return [
      tableLookup('VLOOKUP', false),
      tableLookup('HLOOKUP', true),
      { name: 'LOOKUP', minArgs: 2, maxArgs: 3, call: lookupVector },
      { name: 'MATCH', minArgs: 2, maxArgs: 3, call: match },
      { name: 'INDEX', minArgs: 1, maxArgs: 3, call: index },
      {
        name: 'CHOOSE',
        minArgs: 2,
        call(args, ev) {
          const n = lib.wholeArg(ev, args[0], 0);
          if (typeof n !== 'number') return n;
          return n < 1 || n >= args.length ? ERR.VALUE : ev.scalar(args[n]);
        },
      },
      // A cell given by reference arrives as a one-cell range, so a cell
      // holding an error is one row; an error value itself is the result.
      { name: 'ROWS', args: 'references', minArgs: 1, maxArgs: 1, call: (args, ev) => (isError(args[0]) ? args[0] : ev.rangeShape(args[0]).rows) },
      { name: 'COLUMNS', args: 'references', minArgs: 1, maxArgs: 1, call: (args, ev) => (isError(args[0]) ? args[0] : ev.rangeShape(args[0]).cols) },
      { name: 'ADDRESS', minArgs: 2, maxArgs: 5, call: address },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
