// Matrix functions: MMULT, MDETERM, MINVERSE and MUNIT over strictly numeric
// matrices, bounded so one formula cannot stall the page.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('matrix', function (lib) {
    const { ERR, isError } = lib;

    const MAX_ELEMENTS = 40000;
    const MAX_ORDER = 200;
    const NEGLIGIBLE_PIVOT = 1e-14;

    // The argument's matrix, or an error: the first error element, else #VALUE!
    // for any shape fault or any element that is not a number.
    function checkedNumericMatrix(ev, value) {
      const shape = ev.rangeShape(value);
      if (shape.rows * shape.cols > MAX_ELEMENTS) return ERR.VALUE;
      const rows = ev.matrix(value);
      if (typeof rows === 'string') return rows;
      if (rows.length === 0 || rows[0].length === 0) return ERR.VALUE;
      const cols = rows[0].length;
      if (rows.some((row) => row.length !== cols) || rows.length * cols > MAX_ELEMENTS) return ERR.VALUE;
      let numeric = true;
      for (const row of rows) {
        for (const v of row) {
          if (isError(v)) return v;
          if (typeof v !== 'number' || !Number.isFinite(v)) numeric = false;
        }
      }
      return numeric ? rows : ERR.VALUE;
    }

    function toArray(rows) {
      const values = [];
      for (const row of rows) for (const v of row) values.push(v);
      return lib.arrayResult(values, rows.length, rows[0].length);
    }

    function mmult(args, ev) {
      const a = checkedNumericMatrix(ev, args[0]);
      if (typeof a === 'string') return a;
      const b = checkedNumericMatrix(ev, args[1]);
      if (typeof b === 'string') return b;
      const inner = a[0].length;
      if (inner !== b.length || a.length * b[0].length > MAX_ELEMENTS) return ERR.VALUE;
      const product = a.map((row) =>
        b[0].map((_, c) => {
          const sum = lib.compensatedSum(row.map((v, k) => v * b[k][c]));
          return Number.isFinite(sum) ? sum : ERR.NUM;
        })
      );
      return toArray(product);
    }

    function squareMatrix(ev, value) {
      const m = checkedNumericMatrix(ev, value);
      if (typeof m === 'string') return m;
      if (m.length !== m[0].length) return ERR.VALUE;
      return m.length > MAX_ORDER ? ERR.NUM : m.map((row) => row.slice());
    }

    function rowScales(m) {
      return m.map((row) => row.reduce((largest, v) => Math.max(largest, Math.abs(v)), 0));
    }

    // Scaled partial pivoting: the row at or below `col` whose element is
    // largest relative to its row's scale; null when that ratio is negligible.
    function pivotRow(m, scales, col) {
      let best = col;
      let bestRatio = -1;
      for (let r = col; r < m.length; r++) {
        const ratio = Math.abs(m[r][col]) / scales[r];
        if (ratio > bestRatio) {
          best = r;
          bestRatio = ratio;
        }
      }
      return bestRatio > NEGLIGIBLE_PIVOT ? best : null;
    }

    function swap(list, i, j) {
      const t = list[i];
      list[i] = list[j];
      list[j] = t;
    }

    // The pivots' product is kept as mantissa * 2^exponent, rescaled by exact
    // powers of two: no overflow midway (as with a sum of logarithms), and no
    // rounding residue either (MDETERM of 2*I is 8, not 7.999999999999998).
    const RESCALE = 2 ** 500;

    function scaledProduct() {
      let mantissa = 1;
      let exponent = 0;
      return {
        multiply(v) {
          mantissa *= v;
          while (Math.abs(mantissa) > RESCALE) [mantissa, exponent] = [mantissa / RESCALE, exponent + 1];
          while (mantissa !== 0 && Math.abs(mantissa) < 1 / RESCALE) [mantissa, exponent] = [mantissa * RESCALE, exponent - 1];
        },
        value() {
          let result = mantissa;
          for (let i = 0; i < exponent && Number.isFinite(result); i++) result *= RESCALE;
          for (let i = 0; i > exponent && result !== 0; i--) result /= RESCALE;
          return result;
        },
      };
    }

    function determinant(m) {
      const n = m.length;
      if (n === 1) return m[0][0];
      const scales = rowScales(m);
      if (scales.includes(0)) return 0;
      let sign = 1;
      const pivots = scaledProduct();
      for (let col = 0; col < n; col++) {
        const p = pivotRow(m, scales, col);
        if (p === null) return 0;
        if (p !== col) {
          swap(m, p, col);
          swap(scales, p, col);
          sign = -sign;
        }
        const pivot = m[col][col];
        pivots.multiply(pivot);
        for (let r = col + 1; r < n; r++) {
          const factor = m[r][col] / pivot;
          for (let c = col; c < n; c++) m[r][c] -= factor * m[col][c];
        }
      }
      return sign * pivots.value();
    }

    function inverse(m) {
      const n = m.length;
      const scales = rowScales(m);
      if (scales.includes(0)) return ERR.NUM;
      const augmented = m.map((row, r) => row.concat(row.map((_, c) => (c === r ? 1 : 0))));
      for (let col = 0; col < n; col++) {
        const p = pivotRow(augmented, scales, col);
        if (p === null) return ERR.NUM;
        swap(augmented, p, col);
        swap(scales, p, col);
        const pivotRowValues = augmented[col];
        const pivot = pivotRowValues[col];
        for (let c = 0; c < 2 * n; c++) pivotRowValues[c] /= pivot;
        for (let r = 0; r < n; r++) {
          if (r === col) continue;
          const factor = augmented[r][col];
          if (factor === 0) continue;
          for (let c = 0; c < 2 * n; c++) augmented[r][c] -= factor * pivotRowValues[c];
        }
      }
      const result = augmented.map((row) => row.slice(n));
      return result.every((row) => row.every(Number.isFinite)) ? toArray(result) : ERR.NUM;
    }

    function munit(args, ev) {
      const n = lib.numberArg(ev, args[0]);
      if (typeof n !== 'number') return n;
      if (!Number.isInteger(n) || n < 1) return ERR.VALUE;
      if (n * n > MAX_ELEMENTS) return ERR.NUM;
      const values = [];
      for (let r = 0; r < n; r++) for (let c = 0; c < n; c++) values.push(r === c ? 1 : 0);
      return lib.arrayResult(values, n, n);
    }

    function squareRow(name, compute) {
      return {
        name,
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          const m = squareMatrix(ev, args[0]);
          return typeof m === 'string' ? m : compute(m);
        },
      };
    }

    return [
      { name: 'MMULT', minArgs: 2, maxArgs: 2, call: mmult },
      squareRow('MDETERM', determinant),
      squareRow('MINVERSE', inverse),
      { name: 'MUNIT', minArgs: 1, maxArgs: 1, call: munit },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
