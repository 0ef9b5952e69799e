// Chart runtime: the scenes with their own axes: scatter (two value axes),
// combo (columns and lines over a primary and a secondary axis) and radar.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const scale = parts.axisScale;
  const frame = parts.sceneFrame;
  const texts = parts.labelTexts;
  const { placedTrendline } = parts.trendlines;
  const { categoryLabels } = parts.sceneCategory;
  const { chartStylePalette } = parts.palettes;

  const OWN_SCENE_LEGEND_ITEMS = 32;
  const MAX_RINGS = 12;
  const isFiniteNumber = scale.isFiniteNumber;

  function legendFor(chart, entries, context) {
    const size = { width: context.width, height: context.height, outerInset: context.margins.outerInset, topStart: context.margins.titleTop };
    return { size, layout: frame.legendLayout(chart, entries, size, { maxItems: OWN_SCENE_LEGEND_ITEMS }) };
  }

  function baseScene(chart, context) {
    return { type: chart.chartType, width: context.width, height: context.height, title: context.title, dataLabelMode: chart.dataLabelMode };
  }

  function scatterScene(chart, context) {
    const kept = chart.series
      .map((series, seriesIndex) => ({ series, seriesIndex }))
      .filter(({ series }) => (series.xValues || []).some(isFiniteNumber) && series.values.some(isFiniteNumber));
    const { size, layout } = legendFor(chart, kept.map(({ series }) => ({ label: series.name, color: series.color })), context);
    const format = (value) => scale.formatNumber(value, context.locale);
    const xBound = scale.axisBounds(kept.flatMap(({ series }) => series.xValues), false, chart.xAxisMinimum, chart.xAxisMaximum);
    const yBound = scale.axisBounds(kept.flatMap(({ series }) => series.values), false, chart.yAxisMinimum, chart.yAxisMaximum);
    const scene = baseScene(chart, context);
    scene.frame = frame.frameLayout(chart, size, context.margins, layout, {
      left: context.valueRoom({ bound: yBound, majorUnit: chart.yAxisMajorUnit, format }, chart.axisLabelFontSize),
    });
    scene.legend = frame.legendScene(layout, { centered: false });
    const plot = scene.frame.plot;
    const common = { tickLength: scale.tickLength(chart), tickPosition: chart.axisTickPosition, gridlines: chart.showGridlines !== false, format };
    scene.xAxis = frame.axisScene(xBound, plot, Object.assign({ orientation: 'x', majorUnit: chart.xAxisMajorUnit, minorUnit: chart.xAxisMinorUnit }, common));
    scene.yAxis = frame.axisScene(yBound, plot, Object.assign({ orientation: 'y', majorUnit: chart.yAxisMajorUnit, minorUnit: chart.yAxisMinorUnit }, common));
    const mapX = frame.axisMapper(scene.xAxis);
    const mapY = frame.axisMapper(scene.yAxis);
    const place = (x, y) => ({ x: mapX(x), y: mapY(y) });
    scene.series = kept.map(({ series, seriesIndex }) => {
      const points = [];
      const labels = [];
      series.values.forEach((value, index) => {
        const xValue = series.xValues[index];
        if (!isFiniteNumber(value) || !isFiniteNumber(xValue)) return;
        const point = Object.assign({ index, value, xValue }, place(xValue, value));
        points.push(point);
        const text = texts.worksheetDataLabelText(chart, { value, category: scale.plainNumberText(xValue), xValue, seriesValues: series.values });
        if (text) labels.push(frame.pointLabel(text, point, context.visuals.lineLabelOffset, seriesIndex));
      });
      return frame.pointSeriesItem('scatter', series, seriesIndex, points, {
        trendline: placedTrendline(chart, seriesIndex, series.xValues, series.values, place),
        labels,
      });
    });
    return scene;
  }

  const seriesTypeOf = parts.worksheetChart.comboSeriesType;

  // The right-hand axis labels and title need room between the plot and a right legend.
  function secondaryRoom(chart, context, layout, bound, format, withTitle) {
    const { margins } = context;
    const widest = frame.widestTickLabel(bound, chart.secondaryAxisMajorUnit, format, chart.axisLabelFontSize);
    const need = 11 + widest + (withTitle ? chart.axisTitleFontSize + 8 : 0);
    const free = (layout.rightBand > 0 ? margins.right - margins.outerInset : margins.right) + (withTitle ? context.visuals.axisTitleBand : 0);
    return Math.max(0, need - free);
  }

  function comboScene(chart, context) {
    const { visuals } = context;
    const secondary = (index) => chart.secondaryAxisSeries.includes(index);
    const primaryValues = chart.series.filter((_, i) => !secondary(i)).flatMap((series) => series.values);
    const secondaryValues = chart.series.filter((_, i) => secondary(i)).flatMap((series) => series.values);
    const hasSecondary = chart.series.some((_, i) => secondary(i));
    const hasPrimary = chart.series.some((_, i) => !secondary(i));
    const format = (value) => scale.formatNumber(value, context.locale);
    const primaryBound = scale.axisBounds(hasPrimary ? primaryValues : secondaryValues, true, chart.yAxisMinimum, chart.yAxisMaximum);
    const secondaryBound = hasSecondary
      ? scale.axisBounds(secondaryValues, true, chart.secondaryAxisMinimum, chart.secondaryAxisMaximum)
      : null;
    const { size, layout } = legendFor(chart, chart.series.map((series) => ({ label: series.name, color: series.color })), context);
    const scene = baseScene(chart, context);
    const secondaryTitle = hasSecondary && frame.hasText(chart.secondaryYAxisTitle);
    scene.frame = frame.frameLayout(chart, size, context.margins, layout, {
      left: context.valueRoom({ bound: primaryBound, majorUnit: chart.yAxisMajorUnit, format }, chart.axisLabelFontSize),
      right: hasSecondary ? secondaryRoom(chart, context, layout, secondaryBound, format, secondaryTitle) : 0,
      secondaryTitle,
    });
    scene.legend = frame.legendScene(layout, { centered: false });
    const plot = scene.frame.plot;
    const common = { tickLength: scale.tickLength(chart), tickPosition: chart.axisTickPosition, format };
    scene.primaryAxis = frame.axisScene(primaryBound, plot, Object.assign({ orientation: 'y', majorUnit: chart.yAxisMajorUnit, minorUnit: chart.yAxisMinorUnit, gridlines: chart.showGridlines !== false }, common));
    scene.secondaryAxis = hasSecondary
      ? frame.axisScene(secondaryBound, plot, Object.assign({ orientation: 'y', side: 'right', majorUnit: chart.secondaryAxisMajorUnit, minorUnit: chart.secondaryAxisMinorUnit, gridlines: false }, common))
      : null;
    scene.hasSecondary = hasSecondary;
    const count = Math.max(1, chart.categories.length);
    const bandSize = plot.w / count;
    scene.categories = categoryLabels(chart, plot, bandSize, false, visuals);
    const columnSeries = chart.series.map((_, i) => i).filter((i) => seriesTypeOf(chart, i) === 'column');
    const columnWidth = Math.max(2, Math.min(28, (0.68 * bandSize) / Math.max(1, columnSeries.length)));
    const centre = (position) => plot.x + bandSize * (position + 0.5);
    const allValues = chart.series.flatMap((series) => series.values);
    scene.series = chart.series.map((series, seriesIndex) => {
      const axis = secondary(seriesIndex) ? scene.secondaryAxis : scene.primaryAxis;
      const map = frame.axisMapper(axis);
      const kind = seriesTypeOf(chart, seriesIndex);
      const labelText = (value, index) =>
        texts.worksheetDataLabelText(chart, { value, category: chart.categories[index], seriesValues: series.values, allValues });
      const item = { kind, seriesIndex, color: series.color, axis: secondary(seriesIndex) ? 'secondary' : 'primary', labels: [] };
      const place = (x, y) => ({ x: centre(x), y: map(y) });
      item.trendline = placedTrendline(chart, seriesIndex, series.values.map((_, i) => i), series.values, place);
      if (kind === 'column') {
        const slot = columnSeries.indexOf(seriesIndex);
        item.bars = [];
        series.values.forEach((value, index) => {
          if (!isFiniteNumber(value)) return;
          const left = centre(index) - (columnWidth * columnSeries.length) / 2 + slot * columnWidth + 1;
          const top = Math.min(map(0), map(value));
          const bar = { categoryIndex: index, value, x: left, y: top, w: Math.max(1, columnWidth - 2), h: Math.abs(map(value) - map(0)) };
          item.bars.push(bar);
          const text = labelText(value, index);
          if (text) {
            const y = value >= 0 ? bar.y - visuals.columnLabelOffset : bar.y + bar.h + visuals.columnLabelOffset;
            item.labels.push({ text, x: bar.x + bar.w / 2, y, anchor: 'middle', seriesIndex, categoryIndex: index });
          }
        });
        return item;
      }
      const points = [];
      series.values.forEach((value, index) => {
        if (!isFiniteNumber(value)) return;
        const point = Object.assign({ index, value }, place(index, value));
        points.push(point);
        const text = labelText(value, index);
        if (text) item.labels.push(frame.pointLabel(text, point, visuals.lineLabelOffset, seriesIndex));
      });
      return Object.assign(frame.pointSeriesItem('line', series, seriesIndex, points), item);
    });
    return scene;
  }

  function spokeAnchor(angle) {
    const cos = Math.cos(angle);
    return cos > 0.1 ? 'start' : cos < -0.1 ? 'end' : 'middle';
  }

  function radarScene(chart, context) {
    const { width, height, margins } = context;
    const palette = chartStylePalette(chart.chartStyleId);
    const { size, layout } = legendFor(chart, chart.series.map((series) => ({ label: series.name, color: series.color })), context);
    const scene = baseScene(chart, context);
    scene.palette = palette;
    const p = margins.p;
    const radarMargins = Object.assign({}, margins, { left: 18 + p, right: 18 + p, bottom: 24 + p });
    scene.frame = frame.frameLayout(Object.assign({}, chart, { xAxisTitle: '', yAxisTitle: '' }), size, radarMargins, layout);
    scene.legend = frame.legendScene(layout, { centered: false });
    const count = chart.categories.length;
    if (count < 3) {
      scene.radar = null;
      return scene;
    }
    const plot = scene.frame.plot;
    const radius = Math.max(30, Math.min(0.34 * plot.w, 0.38 * plot.h));
    const cx = plot.x + plot.w / 2;
    const cy = plot.y + plot.h / 2;
    const bound = scale.axisBounds(chart.series.flatMap((series) => series.values), true, chart.yAxisMinimum, chart.yAxisMaximum);
    let ringValues = scale.tickValues(bound, chart.yAxisMajorUnit).filter((value) => value > bound.min).slice(0, MAX_RINGS);
    if (!ringValues.length) ringValues = [0.25, 0.5, 0.75, 1].map((f) => bound.min + bound.span * f);
    const angleOf = (i) => -Math.PI / 2 + (i * Math.PI * 2) / count;
    const at = (i, distance) => ({ x: cx + Math.cos(angleOf(i)) * distance, y: cy + Math.sin(angleOf(i)) * distance });
    const ratioOf = (value) => Math.min(1, Math.max(0, (value - bound.min) / (bound.span || 1)));
    scene.radar = {
      cx,
      cy,
      radius,
      bound,
      rings: ringValues.map((value) => ({
        value,
        ratio: ratioOf(value),
        points: chart.categories.map((_, i) => at(i, ratioOf(value) * radius)),
      })),
      spokes: chart.categories.map((label, i) => {
        const end = at(i, radius);
        const labelPoint = at(i, radius + 14);
        return { index: i, angle: angleOf(i), x: end.x, y: end.y, label, labelX: labelPoint.x, labelY: labelPoint.y, anchor: spokeAnchor(angleOf(i)) };
      }),
      series: chart.series.map((series, seriesIndex) => ({
        seriesIndex,
        color: series.color,
        lineWidth: series.lineWidth,
        points: series.values
          .map((value, i) => (isFiniteNumber(value) ? Object.assign({ index: i, value }, at(i, ratioOf(value) * radius)) : null))
          .filter(Boolean),
      })),
    };
    return scene;
  }

  parts.sceneXy = Object.freeze({ scatterScene, comboScene, radarScene });
})(typeof globalThis !== 'undefined' ? globalThis : this);
