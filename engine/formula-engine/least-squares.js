// Multiple linear regression for LINEST and TREND: rank detection by repeated
// Gram-Schmidt, then Householder QR on the columns that carry information, so
// collinear predictors get coefficient 0 instead of wrecking the fit.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR, RANGE_READ_LIMIT } = parts.values;

  const MAX_PREDICTORS = 50;
  const DEPENDENT_COLUMN = 1e-11;
  const SINGULAR_PIVOT = 1e-12;
  const NEGLIGIBLE_RESIDUAL = 1e-24;

  // Accumulated as hypotenuses so that huge columns do not overflow.
  function norm(vector, from = 0) {
    let total = 0;
    for (let i = from; i < vector.length; i++) total = Math.hypot(total, vector[i]);
    return total;
  }

  function dot(a, b, from = 0) {
    let total = 0;
    for (let i = from; i < a.length; i++) total += a[i] * b[i];
    return total;
  }

  // Indexes of the candidate columns that are independent of those before them.
  function independentColumns(candidates) {
    const basis = [];
    const accepted = [];
    candidates.forEach((column, index) => {
      const sourceNorm = norm(column);
      if (sourceNorm === 0) return;
      const residual = column.slice();
      for (let pass = 0; pass < 2; pass++) {
        for (const q of basis) {
          const d = dot(q, residual);
          for (let i = 0; i < residual.length; i++) residual[i] -= d * q[i];
        }
      }
      const residualNorm = norm(residual);
      if (residualNorm <= DEPENDENT_COLUMN * sourceNorm) return;
      basis.push(residual.map((v) => v / residualNorm));
      accepted.push(index);
    });
    return accepted;
  }

  // Householder QR of `columns` (each of length n) applied to y as well; returns
  // the transformed columns (R in their upper part) and Q'y, or #NUM!.
  function householder(columns, y, fullNorms) {
    const r = columns.map((c) => c.slice());
    const qty = y.slice();
    for (let j = 0; j < r.length; j++) {
      const partNorm = norm(r[j], j);
      if (!(partNorm > SINGULAR_PIVOT * fullNorms[j])) return ERR.NUM;
      const alpha = r[j][j] >= 0 ? partNorm : -partNorm;
      const v = r[j].slice(j);
      v[0] += alpha;
      const vNorm = norm(v);
      for (let i = 0; i < v.length; i++) v[i] /= vNorm;
      for (const target of r.slice(j).concat([qty])) {
        let s = 0;
        for (let i = 0; i < v.length; i++) s += v[i] * target[j + i];
        for (let i = 0; i < v.length; i++) target[j + i] -= 2 * s * v[i];
      }
    }
    return { r, qty };
  }

  function backSubstitute(r, qty, fullNorms) {
    const k = r.length;
    const beta = new Array(k).fill(0);
    for (let j = k - 1; j >= 0; j--) {
      const diagonal = r[j][j];
      if (!(Math.abs(diagonal) > SINGULAR_PIVOT * fullNorms[j])) return ERR.NUM;
      let s = qty[j];
      for (let m = j + 1; m < k; m++) s -= r[m][j] * beta[m];
      beta[j] = s / diagonal;
      if (!Number.isFinite(beta[j])) return ERR.NUM;
    }
    return beta;
  }

  // Norm of column j of R^-T, by forward substitution on R^T z = e_j.
  function inverseTransposeColumnNorm(r, j) {
    const k = r.length;
    const z = new Array(k).fill(0);
    for (let i = 0; i < k; i++) {
      let s = i === j ? 1 : 0;
      for (let m = 0; m < i; m++) s -= r[i][m] * z[m];
      z[i] = s / r[i][i];
    }
    return norm(z);
  }

  function validDesign(y, rows, predictors) {
    const n = y.length;
    if (n === 0 || predictors === 0 || predictors > MAX_PREDICTORS || n * predictors > RANGE_READ_LIMIT) return false;
    if (rows.length !== n || !y.every(Number.isFinite)) return false;
    return rows.every((row) => row.length === predictors && row.every(Number.isFinite));
  }

  // y: n numbers; rows: n lists of p predictor values. Returns the fit with
  // per-predictor coefficients and standard errors, or an error text.
  function leastSquaresFit(y, rows, intercept) {
    const n = y.length;
    const p = rows.length > 0 ? rows[0].length : 0;
    if (!validDesign(y, rows, p)) return ERR.NUM;
    const predictorColumns = [];
    for (let j = 0; j < p; j++) predictorColumns.push(rows.map((row) => row[j]));
    const ones = new Array(n).fill(1);
    const candidates = intercept ? [ones].concat(predictorColumns) : predictorColumns;
    const accepted = independentColumns(candidates);
    if (accepted.length === 0 || (intercept && accepted[0] !== 0)) return ERR.NUM;
    // Predictor indexes in their given order, the intercept column last.
    const predictorsUsed = accepted.filter((i) => !intercept || i !== 0).map((i) => (intercept ? i - 1 : i));
    const columns = predictorsUsed.map((j) => predictorColumns[j]);
    if (intercept) columns.push(ones);
    const fullNorms = columns.map((c) => norm(c));
    const qr = householder(columns, y, fullNorms);
    if (typeof qr === 'string') return qr;
    const beta = backSubstitute(qr.r, qr.qty, fullNorms);
    if (typeof beta === 'string') return beta;

    const coefficients = new Array(p).fill(0);
    predictorsUsed.forEach((j, at) => (coefficients[j] = beta[at]));
    const constant = intercept ? beta[beta.length - 1] : 0;
    const fitted = rows.map((row) => constant + dot(coefficients, row));
    const centre = intercept ? y.reduce((s, v) => s + v, 0) / n : 0;
    let sse = 0;
    let ssReg = 0;
    let ssTotal = 0;
    let sumSquaresY = 0;
    for (let i = 0; i < n; i++) {
      sse += (y[i] - fitted[i]) ** 2;
      ssReg += (fitted[i] - centre) ** 2;
      ssTotal += (y[i] - centre) ** 2;
      sumSquaresY += y[i] * y[i];
    }
    if (sse <= NEGLIGIBLE_RESIDUAL * Math.max(1, sumSquaresY)) sse = 0;
    const df = n - columns.length;
    const errorY = df > 0 ? Math.sqrt(sse / df) : ERR.NA;
    const errorOf = (at) => (df > 0 ? errorY * inverseTransposeColumnNorm(qr.r, at) : ERR.NA);
    const standardErrors = new Array(p).fill(0);
    predictorsUsed.forEach((j, at) => (standardErrors[j] = errorOf(at)));
    let rSquared;
    if (ssTotal === 0) rSquared = sse === 0 ? 1 : 0;
    else rSquared = Math.min(1, Math.max(0, 1 - sse / ssTotal));
    let f;
    if (df <= 0 || predictorsUsed.length === 0) f = ERR.NA;
    else if (sse === 0) f = ERR.NUM;
    else f = ssReg / predictorsUsed.length / (sse / df);
    return {
      coefficients,
      intercept: constant,
      standardErrors,
      interceptError: intercept ? errorOf(columns.length - 1) : ERR.NA,
      rSquared,
      standardErrorY: errorY,
      f,
      degreesOfFreedom: df,
      ssRegression: ssReg,
      ssResidual: sse,
    };
  }

  parts.leastSquares = Object.freeze({ leastSquaresFit });
})(typeof globalThis !== 'undefined' ? globalThis : this);
