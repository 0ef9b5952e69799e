// Chart runtime: the category scene of column, bar, line, area, pie and
// doughnut charts: equal bands per category over one value axis.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const scale = parts.axisScale;
  const frame = parts.sceneFrame;
  const texts = parts.labelTexts;
  const { placedTrendline } = parts.trendlines;
  const { chartStylePalette } = parts.palettes;

  const MAX_CATEGORY_LABELS = 8;
  const STACKABLE = ['column', 'bar', 'area'];
  const isFiniteNumber = scale.isFiniteNumber;
  const PERCENT_AXIS = Object.freeze({ min: 0, max: 100, span: 100, integerPreferred: true, autoMajorUnit: 20 });

  function categoryTotals(chart) {
    return chart.categories.map((_, i) =>
      chart.series.reduce((sum, series) => {
        const value = series.values[i];
        return isFiniteNumber(value) && value > 0 ? sum + value : sum;
      }, 0)
    );
  }

  function stackedExtremes(chart) {
    const sums = [];
    chart.categories.forEach((_, i) => {
      let positive = 0;
      let negative = 0;
      for (const series of chart.series) {
        const value = series.values[i];
        if (!isFiniteNumber(value)) continue;
        if (value >= 0) positive += value;
        else negative += value;
      }
      sums.push(positive, negative);
    });
    return sums;
  }

  const allValues = (chart) => chart.series.flatMap((series) => series.values);

  // Every n-th category label shows, so that at most eight do.
  function categoryLabels(chart, plot, bandSize, horizontal, visuals) {
    const every = Math.ceil(chart.categories.length / MAX_CATEGORY_LABELS) || 1;
    return chart.categories.map((label, index) => ({
      index,
      label,
      x: horizontal ? plot.x - visuals.categoryLabelOffset : plot.x + bandSize * (index + 0.5),
      y: horizontal ? plot.y + bandSize * (index + 0.5) : plot.y + plot.h + visuals.categoryLabelOffset,
      anchor: horizontal ? 'end' : 'middle',
      visible: index % every === 0,
    }));
  }

  function sliceColor(chart, palette, index) {
    const first = chart.series[0];
    const own = first && Array.isArray(first.pointColors) ? first.pointColors[index] : undefined;
    return own || palette[index % palette.length];
  }

  function pieScene(chart, plot, context) {
    const visuals = context.visuals;
    const doughnut = chart.chartType === 'doughnut';
    const radius = Math.max(visuals.pieMinRadius, Math.min(visuals.pieWidthFactor * plot.w, visuals.pieHeightFactor * plot.h));
    const pie = {
      cx: plot.x + plot.w / 2,
      cy: plot.y + plot.h / 2,
      radius,
      innerRadius: doughnut ? visuals.doughnutHole * radius : 0,
      sum: 0,
      slices: [],
    };
    const first = chart.series[0];
    if (!first) return pie;
    const values = chart.categories.map((_, i) => (isFiniteNumber(first.values[i]) && first.values[i] > 0 ? first.values[i] : 0));
    pie.sum = values.reduce((sum, value) => sum + value, 0);
    if (!(pie.sum > 0)) return pie;
    const labelRadius = radius * (doughnut ? visuals.doughnutLabelRadius : visuals.pieLabelRadius);
    let angle = -Math.PI / 2;
    pie.slices = values.map((value, index) => {
      const ratio = value / pie.sum;
      const startAngle = angle;
      angle += ratio * Math.PI * 2;
      const midAngle = (startAngle + angle) / 2;
      const labelX = pie.cx + Math.cos(midAngle) * labelRadius;
      const labelY = pie.cy + Math.sin(midAngle) * labelRadius;
      const mode = chart.dataLabelMode;
      let text = '';
      if (mode === 'percentage') text = `${Math.round(ratio * 100)}%`;
      else if (mode === 'category') text = chart.categories[index];
      else if (mode === 'value') text = scale.plainNumberText(value);
      return {
        index,
        value,
        startAngle,
        endAngle: angle,
        midAngle,
        ratio,
        labelX,
        labelY,
        color: sliceColor(chart, context.palette, index),
        label: text && value > 0 ? { text, x: labelX, y: labelY, anchor: 'middle', seriesIndex: 0, categoryIndex: index } : null,
      };
    });
    return pie;
  }

  // Where the bars of one category sit across its band, and the value mapping along the axis.
  function barGeometry(horizontal, plot, bandSize, map) {
    return (band, offset, thickness, from, to) => {
      const a = map(from);
      const b = map(to);
      const along = plot[horizontal ? 'y' : 'x'] + bandSize * band + offset;
      return horizontal
        ? { x: Math.min(a, b), y: along, w: Math.abs(b - a), h: thickness }
        : { x: along, y: Math.min(a, b), w: thickness, h: Math.abs(b - a) };
    };
  }

  function barItems(chart, plot, context, valueAxis, bandSize) {
    const horizontal = chart.chartType === 'bar';
    const { visuals, totals, stackable, percentage } = context;
    const map = frame.axisMapper(valueAxis);
    const rect = barGeometry(horizontal, plot, bandSize, map);
    const mode = chart.dataLabelMode;
    const items = [];
    const labelOf = (value, index, base) => {
      const text = texts.categoryLabelText(mode, value, chart.categories[index], totals[index]);
      return text ? Object.assign({ text }, base) : null;
    };
    chart.categories.forEach((_, index) => {
      let positive = 0;
      let negative = 0;
      const count = Math.max(1, chart.series.length);
      const clustered = Math.max(3, (visuals.barFill * bandSize) / count);
      chart.series.forEach((series, seriesIndex) => {
        const raw = series.values[index];
        if (!isFiniteNumber(raw)) return;
        const item = { kind: horizontal ? 'bar' : 'column', seriesIndex, categoryIndex: index, color: series.color, raw, value: raw, label: null };
        if (stackable) {
          const thickness = horizontal ? visuals.barFill * bandSize : Math.max(4, visuals.barFill * bandSize);
          let from;
          if (percentage) {
            item.value = totals[index] > 0 ? (Math.max(0, raw) / totals[index]) * 100 : 0;
            from = positive;
            positive += item.value;
          } else if (raw >= 0) {
            from = positive;
            positive += raw;
          } else {
            from = negative;
            negative += raw;
          }
          Object.assign(item, rect(index, visuals.barInset * bandSize, thickness, from, from + item.value));
          const roomy = horizontal ? item.w > 18 : item.h > 14;
          if (roomy) item.label = labelOf(raw, index, { x: item.x + item.w / 2, y: item.y + item.h / 2, anchor: 'middle', inside: true });
        } else {
          const offset = visuals.barInset * bandSize + clustered * seriesIndex + 1;
          Object.assign(item, rect(index, offset, Math.max(1, clustered - 2), 0, raw));
          const off = horizontal ? 4 : visuals.columnLabelOffset;
          let at;
          if (horizontal) at = raw >= 0 ? { x: item.x + item.w + off, y: item.y + item.h / 2, anchor: 'start' } : { x: item.x - off, y: item.y + item.h / 2, anchor: 'end' };
          else at = raw >= 0 ? { x: item.x + item.w / 2, y: item.y - off, anchor: 'middle' } : { x: item.x + item.w / 2, y: item.y + item.h + off, anchor: 'middle' };
          item.label = labelOf(raw, index, at);
        }
        if (item.label) Object.assign(item.label, { seriesIndex, categoryIndex: index });
        items.push(item);
      });
    });
    return items;
  }

  // A trendline over category positions, placed through the band centres.
  const categoryTrendline = (chart, series, seriesIndex, place) =>
    placedTrendline(chart, seriesIndex, series.values.map((_, i) => i), series.values, place);

  function lineItems(chart, plot, context, valueAxis, bandSize) {
    const { visuals, totals, stackable, percentage } = context;
    const map = frame.axisMapper(valueAxis);
    const area = chart.chartType === 'area';
    const centre = (position) => plot.x + bandSize * (position + 0.5);
    const stackTops = chart.categories.map(() => 0);
    return chart.series.map((series, seriesIndex) => {
      const points = [];
      const base = [];
      const labels = [];
      series.values.forEach((raw, index) => {
        if (!isFiniteNumber(raw)) return;
        let bottom = 0;
        let top = raw;
        if (stackable) {
          bottom = stackTops[index];
          top = bottom + (percentage ? (totals[index] > 0 ? (Math.max(0, raw) / totals[index]) * 100 : 0) : raw);
          stackTops[index] = top;
        }
        const point = { index, value: raw, x: centre(index), y: map(top) };
        points.push(point);
        base.push({ x: point.x, y: map(bottom) });
        const text = texts.categoryLabelText(chart.dataLabelMode, raw, chart.categories[index], totals[index]);
        if (text) labels.push(frame.pointLabel(text, point, visuals.lineLabelOffset, seriesIndex));
      });
      const item = frame.pointSeriesItem(area ? 'area' : 'line', series, seriesIndex, points, {
        trendline: stackable ? null : categoryTrendline(chart, series, seriesIndex, (x, y) => ({ x: centre(x), y: map(y) })),
        labels,
      });
      if (area) item.base = base;
      return item;
    });
  }

  // Dashed trendlines through the band centres of unstacked columns and bars.
  function barTrendlines(chart, plot, valueAxis, bandSize) {
    const map = frame.axisMapper(valueAxis);
    const horizontal = chart.chartType === 'bar';
    const centre = (position) => plot[horizontal ? 'y' : 'x'] + bandSize * (position + 0.5);
    const place = (x, y) => (horizontal ? { x: map(y), y: centre(x) } : { x: centre(x), y: map(y) });
    const lines = [];
    chart.series.forEach((series, seriesIndex) => {
      const points = categoryTrendline(chart, series, seriesIndex, place);
      if (points) lines.push({ seriesIndex, color: series.color, lineWidth: series.lineWidth, points });
    });
    return lines;
  }

  function valueAxisFor(chart, context) {
    if (context.percentage) {
      return { bound: PERCENT_AXIS, majorUnit: 20, minorUnit: null, format: (value) => `${Math.round(value)}%` };
    }
    const values = context.stackable ? stackedExtremes(chart) : allValues(chart);
    return {
      bound: scale.axisBounds(values, true, chart.valueAxisMin, chart.valueAxisMax),
      majorUnit: chart.valueAxisMajor,
      minorUnit: chart.valueAxisMinor,
      format: (value) => scale.formatNumber(value, context.locale),
    };
  }

  function embeddedChartScene(chart, context) {
    const { width, height, margins, visuals } = context;
    const type = chart.chartType;
    const isPie = type === 'pie' || type === 'doughnut';
    const palette = chartStylePalette(chart.chartStyleId);
    const stackable = STACKABLE.includes(type) && chart.stackMode !== 'none';
    const local = Object.assign({}, context, {
      palette,
      stackable,
      percentage: stackable && chart.stackMode === 'percentage',
      totals: categoryTotals(chart),
    });
    const entries = isPie
      ? chart.series.length
        ? chart.categories.map((label, i) => ({ label, color: sliceColor(chart, palette, i) }))
        : []
      : chart.series.map((series) => ({ label: series.name, color: series.color }));
    const size = { width, height, outerInset: margins.outerInset, topStart: margins.titleTop };
    const legend = frame.legendLayout(chart, entries, size);
    const scene = {
      type,
      width,
      height,
      title: context.title,
      stackable,
      percentage: local.percentage,
      totals: local.totals,
      dataLabelMode: chart.dataLabelMode,
    };
    if (isPie) {
      scene.frame = frame.frameLayout(chart, size, margins, legend);
      scene.legend = frame.legendScene(legend);
      scene.pie = pieScene(chart, scene.frame.plot, local);
      return scene;
    }
    const horizontal = type === 'bar';
    const axis = valueAxisFor(chart, local);
    const room = horizontal
      ? context.categoryRoom(chart.categories, width)
      : context.valueRoom(axis, chart.axisLabelFontSize);
    scene.frame = frame.frameLayout(chart, size, margins, legend, { left: room });
    scene.legend = frame.legendScene(legend);
    const plot = scene.frame.plot;
    scene.valueAxis = frame.axisScene(axis.bound, plot, {
      orientation: horizontal ? 'x' : 'y',
      majorUnit: axis.majorUnit,
      minorUnit: axis.minorUnit,
      tickLength: scale.tickLength(chart),
      tickPosition: chart.axisTickPosition,
      gridlines: chart.showGridlines !== false,
      format: axis.format,
    });
    const bandSize = (horizontal ? plot.h : plot.w) / Math.max(1, chart.categories.length);
    scene.categories = categoryLabels(chart, plot, bandSize, horizontal, visuals);
    if (type === 'line' || type === 'area') {
      scene.series = lineItems(chart, plot, local, scene.valueAxis, bandSize);
      scene.trendlines = [];
    } else {
      scene.series = barItems(chart, plot, local, scene.valueAxis, bandSize);
      scene.trendlines = stackable ? [] : barTrendlines(chart, plot, scene.valueAxis, bandSize);
    }
    return scene;
  }

  parts.sceneCategory = Object.freeze({ embeddedChartScene, pieScene, categoryScene: embeddedChartScene, categoryLabels });
})(typeof globalThis !== 'undefined' ? globalThis : this);
