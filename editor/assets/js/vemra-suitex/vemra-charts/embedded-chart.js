// Chart runtime: the self-contained embedded chart that carries its own data,
// and the conversion of a worksheet chart with its data set into that form.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const v = parts.values;
  const { constants: c } = v;
  const { chartStylePalette, normalizedSeriesColors } = parts.palettes;
  const ws = parts.worksheetChart;

  const DEFAULT_MAX_CATEGORIES = 50;
  const DEFAULT_MAX_SERIES = 12;
  const MAX_SERIES_LIMIT = 256;
  const WORKSHEET_MAX_CATEGORIES = 1000;
  const SINGLE_SERIES_TYPES = ['pie', 'doughnut'];
  const DEFAULT_CATEGORIES = Object.freeze(['Category 1', 'Category 2', 'Category 3', 'Category 4']);

  const options = (value) => (v.isObject(value) ? value : {});
  const seriesName = (value, index) => v.text(value, Infinity) || `Series ${index + 1}`;

  // Missing, empty and non-numeric values plot as 0.
  function plotValue(value) {
    const number = v.finiteOrNull(typeof value === 'string' && value.trim() === '' ? null : value);
    return number === null ? 0 : number;
  }

  const perCategory = (values, count) =>
    Array.from({ length: count }, (_, i) => plotValue(Array.isArray(values) ? values[i] : undefined));

  function seriesLimit(value) {
    const number = Math.floor(Number(value));
    return Number.isFinite(number) ? v.clamp(number, 1, MAX_SERIES_LIMIT) : DEFAULT_MAX_SERIES;
  }

  function paletteOf(value) {
    const source = Array.isArray(value) && value.length ? value : c.DEFAULT_PALETTE;
    return source.map((entry) => v.color(entry, c.FALLBACK_COLOR));
  }

  function normalizeSeries(rawSeries, categories, opts) {
    const settings = options(opts);
    const count = Array.isArray(categories) ? categories.length : 0;
    const source = Array.isArray(rawSeries) && rawSeries.length ? rawSeries : settings.defaultSeries;
    const palette = paletteOf(settings.palette);
    const entries = Array.isArray(source) ? source.slice(0, seriesLimit(settings.maxSeries)) : [];
    return entries.map((raw, index) => {
      const entry = v.isObject(raw) ? raw : {};
      const series = {
        name: seriesName(entry.name, index),
        values: perCategory(entry.values, count),
        color: v.color(entry.color, palette[index % palette.length]),
      };
      if (v.isObject(entry.colorRef)) series.colorRef = v.deepCopy(entry.colorRef);
      series.lineWidth = v.bounded(entry.lineWidth, 2, 1, 12);
      series.lineStyle = v.oneOf(entry.lineStyle, c.SERIES_LINE_STYLES, 'solid');
      series.marker = v.oneOf(entry.marker, c.MARKERS, 'circle');
      if (Array.isArray(entry.pointColors)) {
        series.pointColors = entry.pointColors.filter(v.isColor).slice(0, count).map((hex) => hex.toLowerCase());
      }
      if (Array.isArray(entry.xValues)) series.xValues = perCategory(entry.xValues, count);
      return series;
    });
  }

  function normalizeCategories(raw, settings) {
    let source = raw;
    if (!Array.isArray(source)) source = Array.isArray(settings.defaultCategories) ? settings.defaultCategories : DEFAULT_CATEGORIES;
    let categories = source.map((entry) => v.text(entry, Infinity));
    if (settings.dropEmptyCategories === true) categories = categories.filter((entry) => entry.trim() !== '');
    if (!categories.length) categories = ['Category 1'];
    const limit = Math.floor(Number(settings.maxCategories));
    return categories.slice(0, Number.isFinite(limit) && limit >= 1 ? limit : DEFAULT_MAX_CATEGORIES);
  }

  function allowedTypesOf(value) {
    const allowed = Array.isArray(value) ? value.filter((type) => c.CHART_TYPES.includes(type)) : [];
    return allowed.length ? allowed : c.CHART_TYPES;
  }

  function normalizeEmbeddedChart(raw, opts) {
    const source = v.isObject(raw) ? raw : {};
    const settings = options(opts);
    const allowed = allowedTypesOf(settings.allowedTypes);
    const fallbackType = allowed.includes('column') ? 'column' : allowed[0];
    const defaultTitle = typeof settings.defaultTitle === 'string' ? settings.defaultTitle : 'Chart';
    const defaultLegend = v.oneOf(settings.legendPosition, c.LEGEND_POSITIONS, 'bottom');
    const valueAxis = {
      valueAxisMin: v.finiteOrNull(source.valueAxisMin),
      valueAxisMax: v.finiteOrNull(source.valueAxisMax),
      valueAxisMajor: v.finiteOrNull(source.valueAxisMajor, true),
      valueAxisMinor: v.finiteOrNull(source.valueAxisMinor, true),
    };
    const axisFallback = (key, fallbackKey, positive) => (rawChart) =>
      v.isMissing(rawChart[key]) ? valueAxis[fallbackKey] : v.finiteOrNull(rawChart[key], positive);

    const chart = { chartType: ws.typeRule(source.chartType, source.type, allowed, fallbackType) };
    ws.readFields(source, {
      embedded: true,
      into: chart,
      overrides: {
        title: (rawChart) => (v.isMissing(rawChart.title) ? defaultTitle : v.text(rawChart.title, 160)),
        legendPosition: (rawChart) => v.oneOf(rawChart.legendPosition, c.LEGEND_POSITIONS, defaultLegend),
        dataLabelMode: (rawChart) => v.oneOf(rawChart.dataLabelMode, c.DATA_LABEL_MODES, 'none'),
        stackMode: (rawChart, out) => ws.stackModeFor(rawChart.stackMode, out.chartType),
        yAxisMinimum: axisFallback('yAxisMinimum', 'valueAxisMin'),
        yAxisMaximum: axisFallback('yAxisMaximum', 'valueAxisMax'),
        yAxisMajorUnit: axisFallback('yAxisMajorUnit', 'valueAxisMajor', true),
        yAxisMinorUnit: axisFallback('yAxisMinorUnit', 'valueAxisMinor', true),
      },
    });
    Object.assign(chart, valueAxis);
    chart.categories = normalizeCategories(source.categories, settings);
    let series = normalizeSeries(source.series, chart.categories, {
      palette: chartStylePalette(chart.chartStyleId, settings.palette),
      maxSeries: settings.maxSeries,
      defaultSeries: settings.defaultSeries,
    });
    if (chart.chartType !== 'scatter') series.forEach((entry) => delete entry.xValues);
    if (SINGLE_SERIES_TYPES.includes(chart.chartType)) series = series.slice(0, 1);
    chart.series = series;
    return chart;
  }

  // Keys of a worksheet chart handed on to the embedded form as they are.
  const PASSED_KEYS = [
    'title',
    'showLegend',
    'showGridlines',
    'showXAxis',
    'showYAxis',
    'xAxisTitle',
    'yAxisTitle',
    'secondaryYAxisTitle',
    'axisTickPosition',
    'seriesLineStyle',
    'seriesTypes',
    'secondaryAxisSeries',
    'trendlineTypes',
    'trendlineOrder',
    'trendlinePeriod',
    'pointLabelOverrides',
    'xAxisMinimum',
    'xAxisMaximum',
    'xAxisMajorUnit',
    'xAxisMinorUnit',
    'yAxisMinimum',
    'yAxisMaximum',
    'yAxisMajorUnit',
    'yAxisMinorUnit',
    'secondaryAxisMinimum',
    'secondaryAxisMaximum',
    'secondaryAxisMajorUnit',
    'secondaryAxisMinorUnit',
    'axisLabelFontFamily',
    'axisTitleFontFamily',
    'axisTitleFontSize',
    'axisTitleColor',
    'axisLabelFontSize',
    'axisLabelColor',
    'titleFontFamily',
    'titleFontSize',
    'titleFontStyle',
    'titleUnderline',
    'titleColor',
    'titleAlign',
    'labelFontFamily',
    'labelFontSize',
    'labelColor',
    'legendFontFamily',
    'legendFontSize',
    'legendColor',
    'chartBackground',
    'chartBorderColor',
    'chartBorderWidth',
    'chartBorderRadius',
    'chartPadding',
  ];

  const listEntry = (list, index) => (Array.isArray(list) ? list[index] : undefined);

  function embeddedSeries(chart, type, entry, index, palette) {
    const own = v.isObject(entry) ? entry : {};
    const lineWidth = [listEntry(chart.seriesLineWidths, index), own.lineWidth, chart.seriesLineWidth, 2].find(
      (value) => !v.isMissing(value) && value !== ''
    );
    const lineStyle = [listEntry(chart.seriesLineStyles, index), own.lineStyle, chart.seriesLineStyle].find(
      (value) => !v.isMissing(value)
    );
    const series = {
      name: seriesName(own.name, index),
      values: (Array.isArray(own.values) ? own.values : []).map((value) => v.finiteOrNull(value)),
      color: [own.color, listEntry(chart.seriesColors, index)].find(v.isColor) || palette[index % palette.length],
      marker: v.isMissing(own.marker) ? 'circle' : own.marker,
      lineWidth: v.bounded(lineWidth, 2, 1, 6),
      lineStyle: v.oneOf(lineStyle, c.SERIES_LINE_STYLES, 'solid'),
    };
    if (type === 'scatter' && Array.isArray(own.xValues)) series.xValues = own.xValues;
    return series;
  }

  function canonicalEmbeddedFromWorksheet(chart, data) {
    const record = v.isObject(chart) ? chart : {};
    const dataSet = v.isObject(data) ? data : {};
    const type = ws.typeRule(record.type, record.chartType);
    const palette = chartStylePalette(record.chartStyleId);
    const categories = Array.isArray(dataSet.categories) ? dataSet.categories : [];
    const series = (Array.isArray(dataSet.series) ? dataSet.series : []).map((entry, index) =>
      embeddedSeries(record, type, entry, index, palette)
    );
    if (SINGLE_SERIES_TYPES.includes(type) && series.length) {
      series[0].pointColors = normalizedSeriesColors(record, Math.max(1, categories.length));
    }
    const valueAxisPrefix = type === 'bar' ? 'xAxis' : 'yAxis';
    const raw = { chartType: type };
    for (const name of PASSED_KEYS) if (name in record) raw[name] = record[name];
    Object.assign(raw, {
      showTitle: record.showTitle !== false && v.text(record.title, Infinity) !== '',
      legendPosition: record.legendPosition || 'right',
      dataLabelMode: ws.worksheetDataLabelMode(record),
      stackMode: record.stackMode || 'none',
      chartStyleId: v.isMissing(record.chartStyleId) ? 10 : record.chartStyleId,
      valueAxisMin: record[`${valueAxisPrefix}Minimum`],
      valueAxisMax: record[`${valueAxisPrefix}Maximum`],
      valueAxisMajor: record[`${valueAxisPrefix}MajorUnit`],
      valueAxisMinor: record[`${valueAxisPrefix}MinorUnit`],
      categories,
      series,
    });
    return normalizeEmbeddedChart(raw, {
      allowedTypes: c.CHART_TYPES,
      maxCategories: WORKSHEET_MAX_CATEGORIES,
      maxSeries: ws.MAX_SERIES_ENTRIES,
      defaultSeries: [],
      legendPosition: 'right',
      defaultTitle: '',
    });
  }

  parts.embeddedChart = Object.freeze({ normalizeSeries, normalizeEmbeddedChart, canonicalEmbeddedFromWorksheet });
})(typeof globalThis !== 'undefined' ? globalThis : this);
