// Chart runtime, record half: chart constants, style palettes, the normalisers
// of worksheet and embedded charts, and draft validation. No dependencies.
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports && !(root.VemraChartsParts && root.VemraChartsParts.validation)) {
    for (const part of ['values', 'palettes', 'worksheet-chart', 'embedded-chart', 'validation']) {
      require(`./vemra-charts/${part}.js`);
    }
  }
  const api = factory(root);
  root.VemraCharts = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const { constants: c, finiteOrNull } = parts.values;
  const { chartStylePalette, normalizedSeriesColors } = parts.palettes;
  const { normalizeWorksheetChart, worksheetDataLabelMode, chartTypeOf } = parts.worksheetChart;
  const { normalizeSeries, normalizeEmbeddedChart, canonicalEmbeddedFromWorksheet } = parts.embeddedChart;
  const { validateWorksheetChart } = parts.validation;

  return Object.freeze({
    VERSION: '1.32.0',
    CHART_TYPES: c.CHART_TYPES,
    BASIC_CHART_TYPES: c.BASIC_CHART_TYPES,
    LEGEND_POSITIONS: c.LEGEND_POSITIONS,
    DATA_LABEL_MODES: c.DATA_LABEL_MODES,
    STACK_MODES: c.STACK_MODES,
    SERIES_LINE_STYLES: c.SERIES_LINE_STYLES,
    TRENDLINE_TYPES: c.TRENDLINE_TYPES,
    AXIS_TICK_POSITIONS: c.AXIS_TICK_POSITIONS,
    SERIES_TYPES: c.SERIES_TYPES,
    CHART_STYLE_IDS: c.CHART_STYLE_IDS,
    TITLE_FONT_STYLES: c.TITLE_FONT_STYLES,
    TITLE_ALIGNMENTS: c.TITLE_ALIGNMENTS,
    CHART_FONT_FAMILIES: c.CHART_FONT_FAMILIES,
    DEFAULT_PALETTE: c.DEFAULT_PALETTE,
    normalizeWorksheetChart,
    normalizeEmbeddedChart,
    normalizeSeries,
    chartStylePalette,
    normalizedSeriesColors,
    canonicalEmbeddedFromWorksheet,
    validateWorksheetChart,
    worksheetDataLabelMode,
    chartTypeOf,
    finiteOrNull,
  });
});
