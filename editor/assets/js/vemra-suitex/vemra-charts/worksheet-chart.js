// Chart runtime: the presentation keys of a worksheet chart, one reading rule per key.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const v = parts.values;
  const { constants: c } = v;
  const { styleIdOf } = parts.palettes;

  const MAX_SERIES_ENTRIES = 32;
  const MAX_SERIES_INDEX = 31;
  const MAX_CATEGORY_INDEX = 9999;
  const MAX_LABEL_OVERRIDES = 1000;
  const LABEL_OVERRIDE_MAX = 100;
  const OVERRIDE_KEY = /^(0|[1-9]\d*):(0|[1-9]\d*)$/;
  const STACKABLE_TYPES = ['column', 'bar', 'area'];

  // The first of the two values that names an allowed type wins.
  function typeRule(first, second, allowed = c.CHART_TYPES, fallback = 'column') {
    if (allowed.includes(first)) return first;
    if (allowed.includes(second)) return second;
    return fallback;
  }

  const chartTypeOf = (chart) => typeRule(chart && chart.chartType, chart && chart.type);

  // A combo series' type: its own entry, else column for the first series and line for the others.
  function comboSeriesType(chart, index) {
    const own = chart && Array.isArray(chart.seriesTypes) ? chart.seriesTypes[index] : null;
    return c.SERIES_TYPES.includes(own) ? own : index === 0 ? 'column' : 'line';
  }

  function worksheetDataLabelMode(chart) {
    const source = chart && typeof chart === 'object' ? chart : {};
    if (c.DATA_LABEL_MODES.includes(source.dataLabelMode)) return source.dataLabelMode;
    return source.showDataLabels === true ? 'value' : 'none';
  }

  const stackModeFor = (value, type) =>
    STACKABLE_TYPES.includes(type) ? v.oneOf(value, c.STACK_MODES, 'none') : 'none';

  const firstEntries = (value) => (Array.isArray(value) ? value.slice(0, MAX_SERIES_ENTRIES) : []);

  function pointLabelOverrides(value) {
    const result = {};
    if (!v.isObject(value)) return result;
    for (const name of Object.keys(value).slice(0, MAX_LABEL_OVERRIDES)) {
      const match = OVERRIDE_KEY.exec(name);
      if (!match || Number(match[1]) > MAX_SERIES_INDEX || Number(match[2]) > MAX_CATEGORY_INDEX) continue;
      if (typeof value[name] === 'string') result[name] = value[name].slice(0, LABEL_OVERRIDE_MAX);
    }
    return result;
  }

  function secondaryAxisSeries(value) {
    if (!Array.isArray(value)) return [];
    const kept = value.filter((index) => Number.isInteger(index) && index >= 0 && index <= MAX_SERIES_INDEX);
    return [...new Set(kept)].sort((a, b) => a - b);
  }

  function titleFontStyle(value) {
    return v.oneOf(value === 'bold-italic' ? 'boldItalic' : value, c.TITLE_FONT_STYLES, 'bold');
  }

  function chartBackground(value) {
    if (typeof value === 'string' && value.trim().toLowerCase() === 'transparent') return 'transparent';
    return v.color(value, '#ffffff');
  }

  const flagTrue = (key) => (raw) => v.trueUnlessFalse(raw[key]);
  const flagFalse = (key) => (raw) => v.falseUnlessTrue(raw[key]);
  const number = (key, fallback, min, max, ...aliases) => (raw) =>
    v.bounded(v.pick(raw, key, ...aliases), fallback, min, max);
  const colour = (key, fallback, ...aliases) => (raw) => v.color(v.pick(raw, key, ...aliases), fallback);
  const family = (key, ...aliases) => (raw) => v.fontFamily(v.pick(raw, key, ...aliases));
  const title = (key, max) => (raw) => v.text(raw[key], max);
  const optional = (key, positive) => (raw) => v.finiteOrNull(raw[key], positive);
  const choice = (key, allowed, fallback) => (raw) => v.oneOf(raw[key], allowed, fallback);

  // Every presentation key in record order. `read` sees the raw record and the
  // keys already read; `worksheetOnly` keys have no place in an embedded chart.
  const FIELDS = [
    { key: 'type', worksheetOnly: true, read: (raw) => typeRule(raw.type, raw.chartType) },
    { key: 'title', read: title('title', 160) },
    { key: 'showTitle', read: flagTrue('showTitle') },
    { key: 'dataOrientation', worksheetOnly: true, read: (raw) => (raw.dataOrientation === 'rows' ? 'rows' : 'columns') },
    { key: 'scatterSwapAxes', worksheetOnly: true, read: flagFalse('scatterSwapAxes') },
    { key: 'width', worksheetOnly: true, read: number('width', 440, 220, 1200) },
    { key: 'height', worksheetOnly: true, read: number('height', 280, 160, 800) },
    { key: 'firstRowHeaders', worksheetOnly: true, read: flagTrue('firstRowHeaders') },
    {
      key: 'firstColLabels',
      worksheetOnly: true,
      read: (raw, out) => out.type === 'scatter' || v.trueUnlessFalse(raw.firstColLabels),
    },
    { key: 'pointLabelOverrides', read: (raw) => pointLabelOverrides(raw.pointLabelOverrides) },
    { key: 'axisLabelFontFamily', read: family('axisLabelFontFamily', 'labelFontFamily') },
    { key: 'axisTitleFontFamily', read: family('axisTitleFontFamily', 'labelFontFamily') },
    { key: 'axisTitleFontSize', read: number('axisTitleFontSize', 11, 6, 32) },
    { key: 'axisTitleColor', read: colour('axisTitleColor', '#334155') },
    { key: 'axisLabelFontSize', read: number('axisLabelFontSize', 9, 6, 32) },
    { key: 'axisLabelColor', read: colour('axisLabelColor', '#64748b') },
    { key: 'showLegend', read: flagTrue('showLegend') },
    { key: 'legendPosition', read: choice('legendPosition', c.LEGEND_POSITIONS, 'right') },
    { key: 'xAxisTitle', read: title('xAxisTitle', 120) },
    { key: 'yAxisTitle', read: title('yAxisTitle', 120) },
    { key: 'secondaryYAxisTitle', read: title('secondaryYAxisTitle', 120) },
    { key: 'dataLabelMode', read: (raw) => worksheetDataLabelMode(raw) },
    { key: 'showDataLabels', worksheetOnly: true, read: (raw, out) => out.dataLabelMode !== 'none' },
    { key: 'showGridlines', read: flagTrue('showGridlines') },
    { key: 'showXAxis', read: flagTrue('showXAxis') },
    { key: 'showYAxis', read: flagTrue('showYAxis') },
    { key: 'stackMode', read: (raw, out) => stackModeFor(raw.stackMode, out.type) },
    { key: 'chartStyleId', read: (raw) => styleIdOf(raw.chartStyleId) },
    {
      key: 'seriesColors',
      worksheetOnly: true,
      read: (raw) => firstEntries(raw.seriesColors).map((entry) => v.color(entry, null)),
    },
    {
      key: 'seriesColorRefs',
      worksheetOnly: true,
      read: (raw) => firstEntries(raw.seriesColorRefs).map((entry) => (v.isObject(entry) ? v.deepCopy(entry) : null)),
    },
    { key: 'seriesLineWidth', worksheetOnly: true, read: number('seriesLineWidth', 2, 1, 6) },
    { key: 'seriesLineStyle', read: choice('seriesLineStyle', c.SERIES_LINE_STYLES, 'solid') },
    {
      key: 'seriesLineWidths',
      worksheetOnly: true,
      read: (raw) =>
        firstEntries(raw.seriesLineWidths).map((entry) =>
          v.isMissing(entry) || entry === '' ? null : v.bounded(entry, null, 1, 6)
        ),
    },
    {
      key: 'seriesLineStyles',
      worksheetOnly: true,
      read: (raw) => firstEntries(raw.seriesLineStyles).map((entry) => v.oneOf(entry, c.SERIES_LINE_STYLES, null)),
    },
    {
      key: 'seriesTypes',
      read: (raw) => firstEntries(raw.seriesTypes).map((entry) => v.oneOf(entry, c.SERIES_TYPES, 'column')),
    },
    { key: 'secondaryAxisSeries', read: (raw) => secondaryAxisSeries(raw.secondaryAxisSeries) },
    {
      key: 'trendlineTypes',
      read: (raw) => firstEntries(raw.trendlineTypes).map((entry) => v.oneOf(entry, c.TRENDLINE_TYPES, 'none')),
    },
    { key: 'trendlineOrder', read: number('trendlineOrder', 2, 2, 6) },
    { key: 'trendlinePeriod', read: number('trendlinePeriod', 2, 2, 100) },
    { key: 'xAxisMinimum', read: optional('xAxisMinimum') },
    { key: 'xAxisMaximum', read: optional('xAxisMaximum') },
    { key: 'yAxisMinimum', read: optional('yAxisMinimum') },
    { key: 'yAxisMaximum', read: optional('yAxisMaximum') },
    { key: 'secondaryAxisMinimum', read: optional('secondaryAxisMinimum') },
    { key: 'secondaryAxisMaximum', read: optional('secondaryAxisMaximum') },
    { key: 'xAxisMajorUnit', read: optional('xAxisMajorUnit', true) },
    { key: 'xAxisMinorUnit', read: optional('xAxisMinorUnit', true) },
    { key: 'yAxisMajorUnit', read: optional('yAxisMajorUnit', true) },
    { key: 'yAxisMinorUnit', read: optional('yAxisMinorUnit', true) },
    { key: 'secondaryAxisMajorUnit', read: optional('secondaryAxisMajorUnit', true) },
    { key: 'secondaryAxisMinorUnit', read: optional('secondaryAxisMinorUnit', true) },
    { key: 'axisTickPosition', read: choice('axisTickPosition', c.AXIS_TICK_POSITIONS, 'outside') },
    { key: 'titleFontFamily', read: family('titleFontFamily') },
    { key: 'titleFontSize', read: number('titleFontSize', 18, 8, 72) },
    { key: 'titleFontStyle', read: (raw) => titleFontStyle(raw.titleFontStyle) },
    { key: 'titleUnderline', read: flagFalse('titleUnderline') },
    { key: 'titleColor', read: colour('titleColor', '#17202a') },
    { key: 'titleAlign', read: choice('titleAlign', c.TITLE_ALIGNMENTS, 'center') },
    { key: 'labelFontFamily', read: family('labelFontFamily') },
    { key: 'labelFontSize', read: number('labelFontSize', 9, 6, 48) },
    { key: 'labelColor', read: colour('labelColor', '#17202a') },
    { key: 'legendFontFamily', read: family('legendFontFamily') },
    { key: 'legendFontSize', read: number('legendFontSize', 9, 6, 48) },
    { key: 'legendColor', read: colour('legendColor', '#17202a') },
    { key: 'chartBackground', read: (raw) => chartBackground(v.pick(raw, 'chartBackground', 'background')) },
    { key: 'chartBorderColor', read: colour('chartBorderColor', '#cfd8d3', 'borderColor') },
    { key: 'chartBorderWidth', read: number('chartBorderWidth', 1, 0, 12, 'borderWidth') },
    { key: 'chartBorderRadius', read: number('chartBorderRadius', 8, 0, 64, 'radius') },
    { key: 'chartPadding', read: number('chartPadding', 20, 0, 64) },
  ];

  // Reads the fields in order; `overrides` replace a field's rule by key.
  function readFields(raw, { embedded = false, overrides = {}, into = {} } = {}) {
    const out = into;
    for (const field of FIELDS) {
      if (embedded && field.worksheetOnly) continue;
      const read = overrides[field.key] || field.read;
      out[field.key] = read(raw, out);
    }
    return out;
  }

  // null and the empty text read as 0; text that is not a number leaves the key out.
  function stackingNumber(value) {
    const number = value === null || value === '' ? 0 : typeof value === 'string' || typeof value === 'number' ? Number(value) : NaN;
    return Number.isFinite(number) ? Math.max(0, Math.floor(number)) : null;
  }

  function normalizeWorksheetChart(raw) {
    const source = v.isObject(raw) ? raw : {};
    const out = readFields(source);
    if ('zIndex' in source) {
      const zIndex = stackingNumber(source.zIndex);
      if (zIndex !== null) out.zIndex = zIndex;
    }
    if (source.sourceTableId) out.sourceTableId = String(source.sourceTableId);
    if (source.sourcePivotId) out.sourcePivotId = String(source.sourcePivotId);
    return out;
  }

  parts.worksheetChart = Object.freeze({
    comboSeriesType,
    typeRule,
    chartTypeOf,
    worksheetDataLabelMode,
    stackModeFor,
    readFields,
    stackingNumber,
    normalizeWorksheetChart,
    MAX_SERIES_ENTRIES,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
