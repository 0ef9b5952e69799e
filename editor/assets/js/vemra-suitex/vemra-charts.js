// Chart runtime: chart constants, style palettes, the normalisers of worksheet
// and embedded charts, draft validation, data sets, value axes, trendlines,
// layout scenes and the canvas painter. No dependencies.
(function (root, factory) {
  'use strict';
  const PART_FILES = [
    'values',
    'palettes',
    'worksheet-chart',
    'embedded-chart',
    'validation',
    'chart-data',
    'axis-scale',
    'trendlines',
    'label-texts',
    'scene-frame',
    'scene-category',
    'scene-xy',
    'chart-scene',
    'label-layout',
    'chart-painter',
  ];
  if (typeof module === 'object' && module.exports && !(root.VemraChartsParts && root.VemraChartsParts.chartPainter)) {
    for (const part of PART_FILES) {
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
  const { normalizeWorksheetChart, worksheetDataLabelMode, chartTypeOf, comboSeriesType } = parts.worksheetChart;
  const { normalizeSeries, normalizeEmbeddedChart, canonicalEmbeddedFromWorksheet } = parts.embeddedChart;
  const { validateWorksheetChart } = parts.validation;
  const data = parts.chartData;
  const axes = parts.axisScale;
  const frame = parts.sceneFrame;
  const xy = parts.sceneXy;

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
    comboSeriesType,
    finiteOrNull,
    CANONICAL_CHART_VISUALS: frame.CANONICAL_CHART_VISUALS,
    createRangeDataSourceAdapter: data.createRangeDataSourceAdapter,
    datasetFromRange: data.datasetFromRange,
    scatterDatasetFromRange: data.scatterDatasetFromRange,
    datasetFromSeriesRefs: data.datasetFromSeriesRefs,
    numericReading: data.numericReading,
    niceAxisStep: axes.niceAxisStep,
    numericBounds: axes.numericBounds,
    axisBounds: axes.axisBounds,
    tickValues: axes.tickValues,
    minorTickValues: axes.minorTickValues,
    tickLength: axes.tickLength,
    formatNumber: axes.formatNumber,
    trendlinePoints: parts.trendlines.trendlinePoints,
    worksheetDataLabelText: parts.labelTexts.worksheetDataLabelText,
    frameLayout: frame.frameLayout,
    legendLayout: frame.legendLayout,
    legendScene: frame.legendScene,
    valueMapper: frame.valueMapper,
    axisScene: frame.axisScene,
    categoryScene: parts.sceneCategory.categoryScene,
    embeddedChartScene: parts.sceneCategory.embeddedChartScene,
    pieScene: parts.sceneCategory.pieScene,
    scatterScene: xy.scatterScene,
    comboScene: xy.comboScene,
    radarScene: xy.radarScene,
    canonicalEmbeddedChartScene: parts.chartScene.canonicalEmbeddedChartScene,
    applyPointLabelOverrides: parts.labelLayout.applyPointLabelOverrides,
    layoutChartDataLabels: parts.labelLayout.layoutChartDataLabels,
    placedChartScene: parts.chartPainter.placedChartScene,
    paintEmbeddedChartCanvas: parts.chartPainter.paintEmbeddedChartCanvas,
  });
});
