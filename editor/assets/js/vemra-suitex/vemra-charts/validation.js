// Chart runtime: checks a chart draft before it is inserted or edited.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const v = parts.values;
  const { normalizeWorksheetChart } = parts.worksheetChart;

  const DEFAULT_MAX_SOURCE_CELLS = 50000;
  const AXIS_ORDER_CHECKS = [
    ['x-axis-order', 'xAxisMinimum', 'xAxisMaximum'],
    ['y-axis-order', 'yAxisMinimum', 'yAxisMaximum'],
    ['secondary-axis-order', 'secondaryAxisMinimum', 'secondaryAxisMaximum'],
  ];

  // Rows and columns of a range, each at least 1; null when the bounds are not numbers.
  function rangeSize(range) {
    if (!v.isObject(range)) return null;
    const bounds = ['minRow', 'maxRow', 'minCol', 'maxCol'].map((name) => Number(range[name]));
    if (!bounds.every(Number.isFinite)) return null;
    const [minRow, maxRow, minCol, maxCol] = bounds;
    return {
      rows: Math.max(1, Math.abs(Math.trunc(maxRow) - Math.trunc(minRow)) + 1),
      cols: Math.max(1, Math.abs(Math.trunc(maxCol) - Math.trunc(minCol)) + 1),
    };
  }

  const countOf = (value) => {
    const number = Number(value);
    return Number.isFinite(number) ? number : 0;
  };

  function validateWorksheetChart(chart, context) {
    const normalized = normalizeWorksheetChart(chart);
    const settings = v.isObject(context) ? context : {};
    const issues = [];
    const add = (code, field) => issues.push({ code, field });
    const size = rangeSize(settings.sourceRange);
    if (size) {
      const limit = v.finiteOrNull(settings.maxSourceCells);
      if (size.rows * size.cols > (limit === null ? DEFAULT_MAX_SOURCE_CELLS : limit)) add('source-too-large', 'sourceRange');
      if (size.rows === 1 && size.cols === 1) add('source-too-small', 'sourceRange');
      if (normalized.type === 'scatter' && size.cols < 2) add('scatter-needs-xy', 'sourceRange');
      const categories = countOf(settings.categoryCount);
      if (normalized.type === 'radar' && (categories === 1 || categories === 2)) {
        add('radar-needs-three-categories', 'sourceRange');
      }
    }
    const seriesCount = countOf(settings.seriesCount);
    if (normalized.type === 'combo' && seriesCount >= 1 && normalized.secondaryAxisSeries.length >= seriesCount) {
      add('combo-all-secondary', 'secondaryAxisSeries');
    }
    for (const [code, minKey, maxKey] of AXIS_ORDER_CHECKS) {
      const min = normalized[minKey];
      const max = normalized[maxKey];
      if (min !== null && max !== null && !(max > min)) add(code, maxKey);
    }
    return issues;
  }

  parts.validation = Object.freeze({ validateWorksheetChart });
})(typeof globalThis !== 'undefined' ? globalThis : this);
