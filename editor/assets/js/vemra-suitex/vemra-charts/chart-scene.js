// Chart runtime: a chart laid out for a target size, whichever its type.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const { constants: c } = parts.values;
  const frame = parts.sceneFrame;
  const { textWidth, TITLE_WIDTHS } = parts.labelTexts;
  const { normalizeEmbeddedChart } = parts.embeddedChart;

  const MAX_CATEGORIES = 1000;
  const MAX_SERIES = 32;
  const BAR_LABEL_SHARE = 0.3;

  // Extra left room so that axis labels and the Y title never overlap.
  function roomMakers(chart, margins, width) {
    const titleRoom = frame.hasText(chart.yAxisTitle) ? chart.axisTitleFontSize + 6 : 0;
    const have = margins.left + (titleRoom ? frame.CANONICAL_CHART_VISUALS.axisTitleBand : 0);
    const fontSize = chart.axisLabelFontSize;
    return {
      valueRoom(axis) {
        const widest = frame.widestTickLabel(axis.bound, axis.majorUnit, axis.format, fontSize);
        return Math.max(0, margins.p + widest + 11 + titleRoom - have);
      },
      categoryRoom(categories) {
        const widest = Math.max(0, ...categories.map((label) => textWidth(label, fontSize, TITLE_WIDTHS)));
        return Math.max(0, margins.p + 15 + Math.min(widest, BAR_LABEL_SHARE * width) + titleRoom - have);
      },
    };
  }

  function canonicalEmbeddedChartScene(raw, width, height, options = {}) {
    const settings = options && typeof options === 'object' ? options : {};
    const chart = normalizeEmbeddedChart(raw, {
      allowedTypes: c.CHART_TYPES,
      maxCategories: MAX_CATEGORIES,
      maxSeries: MAX_SERIES,
      defaultSeries: [],
      defaultTitle: '',
      legendPosition: 'right',
    });
    const w = Math.max(1, Number(width) || 1);
    const h = Math.max(1, Number(height) || 1);
    const visuals = Object.assign({}, frame.CANONICAL_CHART_VISUALS, settings.metrics || {});
    const { margins, title } = frame.sceneMargins(chart, w, h, visuals);
    chart.chartPadding = margins.p;
    const context = Object.assign({ width: w, height: h, margins, title, visuals, locale: settings.locale }, roomMakers(chart, margins, w));
    const type = chart.chartType;
    let scene;
    if (type === 'scatter') scene = parts.sceneXy.scatterScene(chart, context);
    else if (type === 'combo') scene = parts.sceneXy.comboScene(chart, context);
    else if (type === 'radar') scene = parts.sceneXy.radarScene(chart, context);
    else scene = parts.sceneCategory.embeddedChartScene(chart, context);
    scene.chart = chart;
    return scene;
  }

  parts.chartScene = Object.freeze({ canonicalEmbeddedChartScene });
})(typeof globalThis !== 'undefined' ? globalThis : this);
