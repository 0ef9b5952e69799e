// Which part of a chart lies under the pointer, from the chart's scene laid
// out at its shown size: a point {series, category}, the legend, the title,
// the axes, or nothing.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const RING_SLACK = 5;
  const BAR_SLACK = 4;
  const POINT_REACH = 11;
  const TITLE_BAND = 45;
  const AXIS_REACH = 25;
  const TURN = Math.PI * 2;

  function pieSlice(pie, x, y) {
    const distance = Math.hypot(x - pie.cx, y - pie.cy);
    if (distance > pie.radius + RING_SLACK || distance < pie.innerRadius - RING_SLACK) return null;
    const angle = Math.atan2(y - pie.cy, x - pie.cx);
    const slice = pie.slices.find((entry) => [angle, angle + TURN, angle - TURN].some((a) => a >= entry.startAngle && a <= entry.endAngle));
    return slice ? { kind: 'point', series: 0, category: slice.index } : null;
  }

  const nearRect = (rect, x, y) => x >= rect.x - BAR_SLACK && x <= rect.x + rect.w + BAR_SLACK && y >= rect.y - BAR_SLACK && y <= rect.y + rect.h + BAR_SLACK;

  function seriesPoint(series, x, y) {
    for (let i = series.length - 1; i >= 0; i -= 1) {
      const item = series[i];
      if (Number.isFinite(item.w) && nearRect(item, x, y)) return { kind: 'point', series: item.seriesIndex, category: item.categoryIndex };
      const bar = (item.bars || []).find((entry) => nearRect(entry, x, y));
      if (bar) return { kind: 'point', series: item.seriesIndex, category: bar.categoryIndex };
      const point = (item.points || []).find((entry) => Math.hypot(entry.x - x, entry.y - y) <= POINT_REACH);
      if (point) return { kind: 'point', series: item.seriesIndex, category: point.index };
    }
    return null;
  }

  const onLegend = (legend, x, y) =>
    (legend || []).some((item) => {
      const right = Math.max(item.swatch.x + 110, item.text.x + 75);
      return x >= item.swatch.x - 6 && x <= right && y >= item.swatch.y - 5 && y <= item.swatch.y + 22;
    });

  // The element at (x, y) in the scene's pixels, checked in order.
  function pickChartElement(scene, x, y) {
    if (scene.pie) return pieSlice(scene.pie, x, y) || (onLegend(scene.legend, x, y) ? { kind: 'legend' } : titleOrNothing(scene, x, y));
    const point = seriesPoint(scene.series || [], x, y);
    if (point) return point;
    if (onLegend(scene.legend, x, y)) return { kind: 'legend' };
    const title = titleOrNothing(scene, x, y);
    if (title) return title;
    const plot = scene.frame && scene.frame.plot;
    if (plot && (Math.abs(x - plot.x) <= AXIS_REACH || Math.abs(y - (plot.y + plot.h)) <= AXIS_REACH)) return { kind: 'axes' };
    return null;
  }

  function titleOrNothing(scene, x, y) {
    return scene.title && y < TITLE_BAND && x >= 0.15 * scene.width && x <= 0.85 * scene.width ? { kind: 'title' } : null;
  }

  parts.push(function installChartElementPicking(app) {
    const state = app.state;
    app.pickChartElement = pickChartElement;

    // x and y are in CSS pixels from the chart element's top-left corner.
    app.chartElementAtPointer = function (chartId, x, y) {
      const sheet = state.workbook.activeSheet();
      const chart = state.workbook.chartById(sheet, String(chartId));
      if (!chart) return null;
      const runtime = app.root.VemraCharts;
      const data = runtime.chartTypeOf(chart) === 'scatter' ? app.scatterChartData(chart, sheet) : app.chartData(chart, sheet);
      const embedded = runtime.canonicalEmbeddedFromWorksheet(chart, data);
      const scene = runtime.placedChartScene(embedded, chart.width * state.zoom, chart.height * state.zoom, { locale: app.localeTag() });
      return pickChartElement(scene, x, y);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
