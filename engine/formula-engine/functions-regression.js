// Linear regression: the two-variable functions (CORREL ... FORECAST) and the
// least-squares fits LINEST and TREND.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('regression', function (lib) {
    const { ERR, isError } = lib;
    const { regressionStats } = parts.statisticsRoutines;
    const { leastSquaresFit } = parts.leastSquares;

    const MAX_TREND_CELLS = 200000;

    function isUsable(value) {
      return typeof value === 'number' && Number.isFinite(value);
    }

    // Pairs of two equally long dense lists where both elements are numbers;
    // the first error, position by position, ends the function.
    function numericPairs(ev, first, second, minimumLength) {
      const a = lib.denseList(ev, first);
      if (typeof a === 'string') return a;
      const b = lib.denseList(ev, second);
      if (typeof b === 'string') return b;
      if (a.length !== b.length || a.length < minimumLength) return ERR.NA;
      const xs = [];
      const ys = [];
      for (let i = 0; i < a.length; i++) {
        if (isError(a[i])) return a[i];
        if (isError(b[i])) return b[i];
        if (isUsable(a[i]) && isUsable(b[i])) {
          xs.push(a[i]);
          ys.push(b[i]);
        }
      }
      return { first: xs, second: ys };
    }

    // A row over exactly two lists, y first; `none` is the result when no
    // pair is usable; `compute` receives the regression.
    function pairRow(name, none, compute) {
      return {
        name,
        minArgs: 2,
        maxArgs: 2,
        call(args, ev) {
          const pairs = numericPairs(ev, args[0], args[1], 0);
          if (typeof pairs === 'string') return pairs;
          if (pairs.first.length === 0) return none;
          const stats = regressionStats(pairs.first, pairs.second);
          return typeof stats === 'string' ? stats : compute(stats);
        },
      };
    }

    function squared(value) {
      return typeof value === 'number' ? value * value : value;
    }

    function forecast(args, ev) {
      const x = lib.numberArg(ev, args[0]);
      if (typeof x !== 'number') return x;
      const pairs = numericPairs(ev, args[1], args[2], 2);
      if (typeof pairs === 'string') return pairs;
      if (pairs.first.length < 2) return ERR.NA;
      const stats = regressionStats(pairs.first, pairs.second);
      return typeof stats === 'string' ? stats : stats.predict(x);
    }

    // The observations of LINEST and TREND: y, the predictor rows, the shape of
    // known_y, and the predictor rows of every observation (dropped ones too).
    function observations(ev, knownY, knownX) {
      const shape = ev.rangeShape(knownY);
      const n = shape.rows * shape.cols;
      if (n < 2 || (shape.rows !== 1 && shape.cols !== 1)) return ERR.NA;
      const horizontal = shape.rows === 1;
      const ys = lib.denseList(ev, knownY);
      if (typeof ys === 'string') return ys;
      const yError = lib.firstError(ys);
      if (yError) return yError;
      let predictorRows;
      if (knownX === undefined) {
        predictorRows = ys.map((_, i) => [i + 1]);
      } else {
        predictorRows = predictorsOf(ev, knownX, n, horizontal);
        if (typeof predictorRows === 'string') return predictorRows;
      }
      const y = [];
      const rows = [];
      for (let i = 0; i < n; i++) {
        const candidate = [ys[i]].concat(predictorRows[i]);
        const error = lib.firstError(candidate);
        if (error) return error;
        if (candidate.every(isUsable)) {
          y.push(ys[i]);
          rows.push(predictorRows[i]);
        }
      }
      return { y, rows, shape, horizontal, allRows: predictorRows, predictors: predictorRows[0].length };
    }

    // One list of predictor values per observation.
    function predictorsOf(ev, knownX, n, horizontal) {
      const shape = ev.rangeShape(knownX);
      const m = ev.matrix(knownX);
      if (typeof m === 'string') return m;
      if (shape.rows * shape.cols === n) {
        const flat = [].concat(...m);
        return flat.map((v) => [v]);
      }
      if (horizontal && shape.cols === n) return m[0].map((_, c) => m.map((row) => row[c]));
      if (!horizontal && shape.rows === n) return m;
      return ERR.NA;
    }

    function fitFor(ev, args, constArg) {
      const data = observations(ev, args[0], args[1]);
      if (typeof data === 'string') return data;
      const intercept = lib.logicalArg(ev, constArg, true);
      if (typeof intercept !== 'boolean') return intercept;
      if (data.y.length < (intercept ? 2 : 1)) return ERR.NA;
      const fit = leastSquaresFit(data.y, data.rows, intercept);
      return typeof fit === 'string' ? fit : { data, fit, intercept };
    }

    function linest(args, ev) {
      const model = fitFor(ev, args, args[2]);
      if (typeof model === 'string') return model;
      const stats = lib.logicalArg(ev, args[3], false);
      if (typeof stats !== 'boolean') return stats;
      const { fit, intercept } = model;
      const width = fit.coefficients.length + 1;
      const reversed = (list) => list.slice().reverse();
      const rows = [reversed(fit.coefficients).concat([fit.intercept])];
      if (stats) {
        rows.push(reversed(fit.standardErrors).concat([intercept ? fit.interceptError : ERR.NA]));
        rows.push([fit.rSquared, fit.standardErrorY]);
        rows.push([fit.f, fit.degreesOfFreedom]);
        rows.push([fit.ssRegression, fit.ssResidual]);
      }
      const values = [];
      for (const row of rows) for (let c = 0; c < width; c++) values.push(c < row.length ? row[c] : ERR.NA);
      return lib.arrayResult(values, rows.length, width);
    }

    function prediction(fit, point) {
      const error = lib.firstError(point);
      if (error) return { error };
      if (!point.every(isUsable)) return { value: ERR.VALUE };
      let value = fit.intercept;
      for (let j = 0; j < point.length; j++) value += fit.coefficients[j] * point[j];
      return { value: Number.isFinite(value) ? value : ERR.NUM };
    }

    // The points of new_x and the shape of TREND's result, or an error.
    function newPoints(ev, newX, data) {
      const shape = ev.rangeShape(newX);
      const m = ev.matrix(newX);
      if (typeof m === 'string') return m;
      const p = data.predictors;
      if (p === 1) return { points: [].concat(...m).map((v) => [v]), rows: shape.rows, cols: shape.cols };
      if (data.horizontal && shape.rows === p) {
        return { points: m[0].map((_, c) => m.map((row) => row[c])), rows: 1, cols: shape.cols };
      }
      if (!data.horizontal && shape.cols === p) return { points: m, rows: shape.rows, cols: 1 };
      return ERR.NA;
    }

    function trend(args, ev) {
      const model = fitFor(ev, args, args[3]);
      if (typeof model === 'string') return model;
      const { data, fit } = model;
      const target =
        args[2] === undefined ? { points: data.allRows, rows: data.shape.rows, cols: data.shape.cols } : newPoints(ev, args[2], data);
      if (typeof target === 'string') return target;
      if (target.rows * target.cols > MAX_TREND_CELLS) return ERR.NUM;
      const values = [];
      for (const point of target.points) {
        const outcome = prediction(fit, point);
        if (outcome.error) return outcome.error;
        values.push(outcome.value);
      }
      return lib.arrayResult(values, target.rows, target.cols);
    }

    return [
      pairRow('CORREL', ERR.DIV0, (s) => s.correlation()),
      pairRow('PEARSON', ERR.NA, (s) => s.correlation()),
      pairRow('RSQ', ERR.NA, (s) => squared(s.correlation())),
      pairRow('SLOPE', ERR.NA, (s) => s.slope()),
      pairRow('INTERCEPT', ERR.NA, (s) => s.intercept()),
      pairRow('COVAR', ERR.DIV0, (s) => s.covariance(s.n)),
      pairRow('COVARIANCE.P', ERR.DIV0, (s) => s.covariance(s.n)),
      pairRow('COVARIANCE.S', ERR.DIV0, (s) => s.covariance(s.n - 1)),
      pairRow('STEYX', ERR.NA, (s) => s.standardError()),
      { name: 'FORECAST.LINEAR', minArgs: 3, maxArgs: 3, call: forecast },
      { name: 'FORECAST', minArgs: 3, maxArgs: 3, call: forecast },
      { name: 'LINEST', minArgs: 1, maxArgs: 4, call: linest },
      { name: 'TREND', minArgs: 1, maxArgs: 4, call: trend },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
