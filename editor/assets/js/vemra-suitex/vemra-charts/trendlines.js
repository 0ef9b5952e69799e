// Chart runtime: trendlines fitted to a series and sampled for drawing.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const { clamp } = parts.values;

  const SAMPLES = 60;
  const SINGULAR = 1e-12;
  const isFiniteNumber = (value) => typeof value === 'number' && Number.isFinite(value);

  function pairsOf(xValues, yValues) {
    const xs = Array.isArray(xValues) ? xValues : [];
    const ys = Array.isArray(yValues) ? yValues : [];
    const pairs = [];
    for (let i = 0; i < Math.min(xs.length, ys.length); i += 1) {
      if (isFiniteNumber(xs[i]) && isFiniteNumber(ys[i])) pairs.push({ x: xs[i], y: ys[i] });
    }
    return pairs;
  }

  function movingAverage(pairs, period) {
    const p = clamp(Math.round(Number(period)) || 2, 2, 100);
    const points = [];
    let sum = 0;
    pairs.forEach((pair, i) => {
      sum += pair.y;
      if (i >= p) sum -= pairs[i - p].y;
      if (i >= p - 1) points.push({ x: pair.x, y: sum / p });
    });
    return points;
  }

  // Least squares over (u, v); null when the x spread is too small to fit.
  function straightLine(points) {
    const n = points.length;
    if (n < 2) return null;
    let sx = 0;
    let sy = 0;
    let sxx = 0;
    let sxy = 0;
    for (const { u, v } of points) {
      sx += u;
      sy += v;
      sxx += u * u;
      sxy += u * v;
    }
    const d = n * sxx - sx * sx;
    if (Math.abs(d) < SINGULAR) return null;
    const b = (n * sxy - sx * sy) / d;
    return { a: (sy - b * sx) / n, b };
  }

  // Gauss-Jordan with partial pivoting; null on a pivot too small to trust.
  function solve(matrix, rhs) {
    const size = rhs.length;
    const rows = matrix.map((row, i) => row.concat(rhs[i]));
    for (let col = 0; col < size; col += 1) {
      let pivot = col;
      for (let r = col + 1; r < size; r += 1) if (Math.abs(rows[r][col]) > Math.abs(rows[pivot][col])) pivot = r;
      if (Math.abs(rows[pivot][col]) < SINGULAR) return null;
      [rows[col], rows[pivot]] = [rows[pivot], rows[col]];
      const lead = rows[col][col];
      for (let c = col; c <= size; c += 1) rows[col][c] /= lead;
      for (let r = 0; r < size; r += 1) {
        if (r === col) continue;
        const factor = rows[r][col];
        if (factor !== 0) for (let c = col; c <= size; c += 1) rows[r][c] -= factor * rows[col][c];
      }
    }
    return rows.map((row) => row[size]);
  }

  function polynomial(pairs, order) {
    const degree = clamp(Math.round(Number(order)) || 2, 2, 6);
    if (pairs.length < degree + 1) return null;
    const power = (x, k) => x ** k;
    const matrix = [];
    const rhs = [];
    for (let r = 0; r <= degree; r += 1) {
      matrix.push(Array.from({ length: degree + 1 }, (_, c) => pairs.reduce((sum, { x }) => sum + power(x, r + c), 0)));
      rhs.push(pairs.reduce((sum, { x, y }) => sum + y * power(x, r), 0));
    }
    const coefficients = solve(matrix, rhs);
    return coefficients && ((x) => coefficients.reduce((sum, coefficient, k) => sum + coefficient * power(x, k), 0));
  }

  function fitted(pairs, type, order) {
    if (type === 'polynomial') return polynomial(pairs, order);
    if (type === 'exponential') {
      const line = straightLine(pairs.filter(({ y }) => y > 0).map(({ x, y }) => ({ u: x, v: Math.log(y) })));
      return line && ((x) => Math.exp(line.a + line.b * x));
    }
    if (type === 'logarithmic') {
      const line = straightLine(pairs.filter(({ x }) => x > 0).map(({ x, y }) => ({ u: Math.log(x), v: y })));
      return line && ((x) => (x > 0 ? line.a + line.b * Math.log(x) : NaN));
    }
    if (type === 'linear') {
      const line = straightLine(pairs.map(({ x, y }) => ({ u: x, v: y })));
      return line && ((x) => line.a + line.b * x);
    }
    return null;
  }

  function trendlinePoints(xValues, yValues, type, order, period) {
    const pairs = pairsOf(xValues, yValues);
    if (pairs.length < 2 || !type || type === 'none') return [];
    if (type === 'movingAverage') return movingAverage(pairs, period);
    const curve = fitted(pairs, type, order);
    if (!curve) return [];
    const low = Math.min(...pairs.map(({ x }) => x));
    const high = Math.max(...pairs.map(({ x }) => x));
    const points = [];
    for (let i = 0; i < SAMPLES; i += 1) {
      const x = low + ((high - low) * i) / (SAMPLES - 1);
      const y = curve(x);
      if (Number.isFinite(y)) points.push({ x, y });
    }
    return points;
  }

  // A series' trendline of its chart's type, placed in pixels; null when it has none.
  function placedTrendline(chart, seriesIndex, xValues, yValues, place) {
    const type = chart.trendlineTypes[seriesIndex];
    if (!type || type === 'none') return null;
    const points = trendlinePoints(xValues, yValues, type, chart.trendlineOrder, chart.trendlinePeriod);
    return points.length ? points.map((point) => place(point.x, point.y)) : null;
  }

  parts.trendlines = Object.freeze({ trendlinePoints, placedTrendline });
})(typeof globalThis !== 'undefined' ? globalThis : this);
