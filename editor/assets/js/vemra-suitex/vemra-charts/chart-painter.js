// Chart runtime: a chart scene painted on a 2D canvas. Every text is canvas
// text; colours reach the canvas only after the normalisers checked them.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const { clamp } = parts.values;
  const frame = parts.sceneFrame;
  const texts = parts.labelTexts;
  const { canonicalEmbeddedChartScene } = parts.chartScene;
  const { applyPointLabelOverrides, layoutChartDataLabels } = parts.labelLayout;

  const V = frame.CANONICAL_CHART_VISUALS;
  const EMPTY_BOX = Object.freeze({ width: 560, height: 315 });
  const DASHES = Object.freeze({ solid: [], dash: [7, 4], dot: [2, 3] });
  const TRENDLINE_DASH = [6, 4];
  const ALIGN = Object.freeze({ start: 'left', end: 'right', middle: 'center' });
  const AXIS_TITLE_WEIGHT = 600;

  // The scene as painted: laid out, custom labels applied and labels placed.
  function placedChartScene(chart, width, height, options = {}) {
    const scene = canonicalEmbeddedChartScene(chart, width, height, options);
    applyPointLabelOverrides(scene, scene.chart);
    return layoutChartDataLabels(scene, { fontSize: scene.chart.labelFontSize });
  }

  // Family names keep letters, digits, blanks and hyphens; the stack follows.
  function font(family, size, weight = 400, italic = false) {
    const name = String(family || '').replace(/[^\p{L}\p{N} \-]/gu, '').trim();
    const stack = name ? `"${name}", ${V.fontStack}` : V.fontStack;
    return `${italic ? 'italic ' : ''}${weight} ${size}px ${stack}`;
  }

  function drawText(ctx, text, x, y, anchor, style) {
    if (!text) return;
    ctx.font = style.font;
    ctx.fillStyle = style.color;
    ctx.textAlign = ALIGN[anchor] || 'left';
    ctx.textBaseline = 'middle';
    ctx.fillText(text, x, y);
  }

  function roundedRect(ctx, x, y, w, h, radius) {
    const r = Math.max(0, Math.min(radius, w / 2, h / 2));
    ctx.beginPath();
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  }

  function line(ctx, x1, y1, x2, y2, color, width) {
    ctx.strokeStyle = color;
    ctx.lineWidth = width;
    ctx.beginPath();
    ctx.moveTo(x1, y1);
    ctx.lineTo(x2, y2);
    ctx.stroke();
  }

  // One-pixel lines on whole pixels stay crisp.
  const crisp = (value) => Math.round(value) + 0.5;

  function paintBackground(ctx, chart, w, h) {
    const border = chart.chartBorderWidth;
    const inset = border / 2;
    roundedRect(ctx, inset, inset, w - border, h - border, chart.chartBorderRadius);
    if (chart.chartBackground !== 'transparent') {
      ctx.fillStyle = chart.chartBackground;
      ctx.fill();
    }
    if (border > 0) {
      ctx.strokeStyle = chart.chartBorderColor;
      ctx.lineWidth = border;
      ctx.stroke();
    }
  }

  function paintTitle(ctx, scene, chart) {
    const title = scene.title;
    if (!title) return;
    const style = chart.titleFontStyle;
    const size = chart.titleFontSize;
    const weight = style === 'bold' || style === 'boldItalic' ? 600 : 400;
    const styleText = { font: font(chart.titleFontFamily, size, weight, style === 'italic' || style === 'boldItalic'), color: chart.titleColor };
    drawText(ctx, title.text, title.x, title.y, title.anchor, styleText);
    if (!chart.titleUnderline) return;
    const width = ctx.measureText(title.text).width;
    const left = title.anchor === 'start' ? title.x : title.anchor === 'end' ? title.x - width : title.x - width / 2;
    const thickness = Math.max(1, size / 15);
    ctx.fillStyle = chart.titleColor;
    ctx.fillRect(left, title.y + 0.4 * size - thickness / 2, width, thickness);
  }

  function withClip(ctx, rect, grow, draw) {
    ctx.save();
    ctx.beginPath();
    ctx.rect(rect.x - grow, rect.y - grow, rect.w + 2 * grow, rect.h + 2 * grow);
    ctx.clip();
    draw();
    ctx.restore();
  }

  const styles = (chart) => ({
    axisLabel: { font: font(chart.axisLabelFontFamily, chart.axisLabelFontSize), color: chart.axisLabelColor },
    axisTitle: { font: font(chart.axisTitleFontFamily, chart.axisTitleFontSize, AXIS_TITLE_WEIGHT), color: chart.axisTitleColor },
    label: { font: font(chart.labelFontFamily, chart.labelFontSize), color: chart.labelColor, halo: chart.chartBackground === 'transparent' ? null : chart.chartBackground },
    pieLabel: { font: font(chart.labelFontFamily, chart.labelFontSize, 700), color: '#ffffff' },
    legend: { font: font(chart.legendFontFamily, chart.legendFontSize), color: chart.legendColor },
  });

  function paintAxisGrid(ctx, axis) {
    if (!axis) return;
    for (const tick of axis.major) {
      const g = tick.gridLine;
      if (!g) continue;
      if (axis.orientation === 'x') line(ctx, crisp(g.x1), g.y1, crisp(g.x2), g.y2, V.grid, 1);
      else line(ctx, g.x1, crisp(g.y1), g.x2, crisp(g.y2), V.grid, 1);
    }
  }

  function paintAxisTicks(ctx, axis, style) {
    if (!axis) return;
    for (const tick of axis.minor) {
      const t = tick.tickLine;
      if (t) line(ctx, t.x1, t.y1, t.x2, t.y2, V.axis, 0.7);
    }
    for (const tick of axis.major) {
      const t = tick.tickLine;
      if (t) {
        if (axis.orientation === 'x') line(ctx, crisp(t.x1), t.y1, crisp(t.x2), t.y2, V.axis, 1);
        else line(ctx, t.x1, crisp(t.y1), t.x2, crisp(t.y2), V.axis, 1);
      }
      if (tick.labelPoint) drawText(ctx, tick.label, tick.labelPoint.x, tick.labelPoint.y, tick.labelPoint.anchor, style);
    }
  }

  function paintPlotEdges(ctx, scene, chart) {
    const plot = scene.frame.plot;
    if (chart.showYAxis !== false) line(ctx, crisp(plot.x), plot.y, crisp(plot.x), plot.y + plot.h, V.axis, 1);
    if (chart.showXAxis !== false) line(ctx, plot.x, crisp(plot.y + plot.h), plot.x + plot.w, crisp(plot.y + plot.h), V.axis, 1);
  }

  // Category labels shortened to the room each visible one has.
  function paintCategories(ctx, scene, chart, style) {
    const categories = (scene.categories || []).filter((category) => category.visible);
    if (!categories.length) return;
    const plot = scene.frame.plot;
    const horizontal = categories[0].anchor === 'end';
    const all = scene.categories.length;
    const every = Math.ceil(all / 8) || 1;
    const legend = scene.frame.legend;
    const leftEdge = (legend.leftBand > 0 ? legend.band.x + legend.band.w : 0) + chart.chartPadding;
    const room = horizontal ? categories[0].x - leftEdge : (plot.w / Math.max(1, all)) * every - 6;
    for (const category of categories) {
      const text = texts.shortenToWidth(category.label, room, chart.axisLabelFontSize);
      if (text) drawText(ctx, text, category.x, category.y, category.anchor, style);
    }
  }

  function pathThrough(ctx, points) {
    ctx.beginPath();
    points.forEach((point, i) => (i ? ctx.lineTo(point.x, point.y) : ctx.moveTo(point.x, point.y)));
  }

  function paintMarkers(ctx, item) {
    if (item.marker === 'none') return;
    ctx.fillStyle = item.color;
    for (const point of item.points) {
      ctx.beginPath();
      if (item.marker === 'square') ctx.rect(point.x - 2.5, point.y - 2.5, 5, 5);
      else ctx.arc(point.x, point.y, V.pointRadius, 0, Math.PI * 2);
      ctx.fill();
    }
  }

  function paintSeriesLine(ctx, item) {
    if (item.points.length < 2) return;
    ctx.save();
    ctx.setLineDash(DASHES[item.lineStyle] || []);
    ctx.strokeStyle = item.color;
    ctx.lineWidth = item.lineWidth;
    ctx.lineJoin = 'round';
    pathThrough(ctx, item.points);
    ctx.stroke();
    ctx.restore();
  }

  function paintArea(ctx, item) {
    if (!item.points.length) return;
    ctx.save();
    ctx.globalAlpha = 0.22;
    ctx.fillStyle = item.color;
    pathThrough(ctx, item.points);
    for (let i = item.base.length - 1; i >= 0; i -= 1) ctx.lineTo(item.base[i].x, item.base[i].y);
    ctx.closePath();
    ctx.fill();
    ctx.restore();
  }

  function paintTrendline(ctx, points, color, width) {
    if (!points || points.length < 2) return;
    ctx.save();
    ctx.globalAlpha = 0.8;
    ctx.setLineDash(TRENDLINE_DASH);
    ctx.strokeStyle = color;
    ctx.lineWidth = clamp(width || 1, 1, 2);
    pathThrough(ctx, points);
    ctx.stroke();
    ctx.restore();
  }

  // Labels over the plot keep a rim of the background around their glyphs,
  // so they stay legible where they cross a line, a bar or a gridline.
  const LABEL_HALO = 2;

  function paintLabel(ctx, label, style, insideStyle) {
    if (!label || label.hidden || !label.text) return;
    const shown = label.inside ? insideStyle : style;
    if (shown.halo) {
      ctx.font = shown.font;
      ctx.textAlign = ALIGN[label.anchor] || 'left';
      ctx.textBaseline = 'middle';
      ctx.lineJoin = 'round';
      ctx.lineWidth = LABEL_HALO;
      ctx.strokeStyle = shown.halo;
      ctx.strokeText(label.text, label.x, label.y);
    }
    drawText(ctx, label.text, label.x, label.y, label.anchor, shown);
  }

  function paintCategoryBody(ctx, scene, chart, s) {
    const plot = scene.frame.plot;
    const inside = { font: s.label.font, color: '#ffffff' };
    withClip(ctx, plot, 0, () => {
      for (const item of scene.series) {
        if (item.kind === 'area') paintArea(ctx, item);
        if (item.kind !== 'bar' && item.kind !== 'column') continue;
        ctx.fillStyle = item.color;
        ctx.fillRect(item.x, item.y, item.w, item.h);
      }
    });
    withClip(ctx, plot, 4, () => {
      for (const item of scene.series) {
        if (item.kind !== 'line' && item.kind !== 'area') continue;
        paintSeriesLine(ctx, item);
        paintMarkers(ctx, item);
        paintTrendline(ctx, item.trendline, item.color, item.lineWidth);
      }
      for (const trend of scene.trendlines || []) paintTrendline(ctx, trend.points, trend.color, trend.lineWidth);
    });
    for (const item of scene.series) {
      paintLabel(ctx, item.label, s.label, inside);
      for (const label of item.labels || []) paintLabel(ctx, label, s.label, inside);
    }
  }

  function paintScatterBody(ctx, scene, s) {
    withClip(ctx, scene.frame.plot, 4, () => {
      for (const item of scene.series) {
        paintSeriesLine(ctx, item);
        paintMarkers(ctx, item);
        paintTrendline(ctx, item.trendline, item.color, item.lineWidth);
      }
    });
    for (const item of scene.series) for (const label of item.labels) paintLabel(ctx, label, s.label, s.label);
  }

  function paintComboBody(ctx, scene, s) {
    const plot = scene.frame.plot;
    withClip(ctx, plot, 0, () => {
      for (const item of scene.series) {
        if (item.kind !== 'column') continue;
        ctx.fillStyle = item.color;
        for (const bar of item.bars) ctx.fillRect(bar.x, bar.y, bar.w, bar.h);
      }
    });
    withClip(ctx, plot, 4, () => {
      for (const item of scene.series) {
        if (item.kind === 'line') {
          paintSeriesLine(ctx, item);
          paintMarkers(ctx, item);
        }
        paintTrendline(ctx, item.trendline, item.color, item.lineWidth || 2);
      }
    });
    for (const item of scene.series) for (const label of item.labels) paintLabel(ctx, label, s.label, s.label);
  }

  // The separators between slices and around them as one stroke: a stroke
  // per slice costs more than the fills.
  function paintSliceSeparators(ctx, pie, drawn, color) {
    ctx.beginPath();
    for (const slice of drawn) {
      ctx.moveTo(pie.cx, pie.cy);
      ctx.lineTo(pie.cx + pie.radius * Math.cos(slice.startAngle), pie.cy + pie.radius * Math.sin(slice.startAngle));
    }
    ctx.moveTo(pie.cx + pie.radius, pie.cy);
    ctx.arc(pie.cx, pie.cy, pie.radius, 0, Math.PI * 2);
    ctx.strokeStyle = color;
    ctx.lineWidth = 1;
    ctx.stroke();
  }

  function paintPie(ctx, scene, chart, s) {
    const pie = scene.pie;
    const separator = chart.chartBackground === 'transparent' ? '#ffffff' : chart.chartBackground;
    const drawn = pie.slices.filter((slice) => slice.endAngle > slice.startAngle);
    for (const slice of drawn) {
      ctx.beginPath();
      if (slice.ratio < 1) ctx.moveTo(pie.cx, pie.cy);
      ctx.arc(pie.cx, pie.cy, pie.radius, slice.startAngle, slice.endAngle);
      ctx.closePath();
      ctx.fillStyle = slice.color;
      ctx.fill();
    }
    if (drawn.length > 1) paintSliceSeparators(ctx, pie, drawn, separator);
    if (pie.innerRadius > 0 && pie.slices.length) {
      ctx.save();
      if (chart.chartBackground === 'transparent') ctx.globalCompositeOperation = 'destination-out';
      ctx.fillStyle = chart.chartBackground === 'transparent' ? '#000000' : chart.chartBackground;
      ctx.beginPath();
      ctx.arc(pie.cx, pie.cy, pie.innerRadius, 0, Math.PI * 2);
      ctx.fill();
      ctx.restore();
    }
    for (const slice of pie.slices) paintLabel(ctx, slice.label, s.pieLabel, s.pieLabel);
  }

  function paintRadar(ctx, scene, chart) {
    const radar = scene.radar;
    if (!radar) return;
    for (const ring of radar.rings) {
      pathThrough(ctx, ring.points);
      ctx.closePath();
      ctx.strokeStyle = V.grid;
      ctx.lineWidth = 1;
      ctx.stroke();
    }
    const spokeStyle = { font: font(chart.labelFontFamily, chart.labelFontSize), color: chart.labelColor };
    ctx.beginPath();
    for (const spoke of radar.spokes) {
      ctx.moveTo(radar.cx, radar.cy);
      ctx.lineTo(spoke.x, spoke.y);
    }
    ctx.strokeStyle = V.grid;
    ctx.lineWidth = 1;
    ctx.stroke();
    for (const spoke of radar.spokes) drawText(ctx, spoke.label, spoke.labelX, spoke.labelY, spoke.anchor, spokeStyle);
    for (const series of radar.series) {
      if (!series.points.length) continue;
      pathThrough(ctx, series.points);
      ctx.closePath();
      ctx.save();
      ctx.globalAlpha = 0.18;
      ctx.fillStyle = series.color;
      ctx.fill();
      ctx.restore();
      ctx.strokeStyle = series.color;
      ctx.lineWidth = 2;
      ctx.stroke();
    }
  }

  const widestLabel = (axis, size) =>
    axis ? Math.max(0, ...axis.major.map((tick) => texts.textWidth(tick.label, size, texts.TITLE_WIDTHS))) : 0;

  function rotatedTitle(ctx, text, x, y, angle, room, chart, style) {
    const shown = texts.shortenToWidth(text, room, chart.axisTitleFontSize);
    if (!shown) return;
    ctx.save();
    ctx.translate(x, y);
    ctx.rotate(angle);
    drawText(ctx, shown, 0, 0, 'middle', style);
    ctx.restore();
  }

  function paintAxisTitles(ctx, scene, chart, style) {
    const { plot, legend } = scene.frame;
    const size = chart.axisTitleFontSize;
    const w = scene.width;
    const h = scene.height;
    if (frame.hasText(chart.xAxisTitle)) {
      const y = Math.max(plot.y + plot.h + 12, Math.min(plot.y + plot.h + 32, h - legend.bottomBand - 12));
      const shown = texts.shortenToWidth(chart.xAxisTitle, plot.w - 12, size);
      if (shown) drawText(ctx, shown, plot.x + plot.w / 2, y, 'middle', style);
    }
    const leftAxis = scene.valueAxis && scene.valueAxis.orientation === 'y' ? scene.valueAxis : scene.yAxis || scene.primaryAxis;
    if (frame.hasText(chart.yAxisTitle)) {
      const clearOfLabels = plot.x - 11 - widestLabel(leftAxis, chart.axisLabelFontSize) - 0.6 * size;
      const x = Math.min(plot.x - 14, Math.max(legend.leftBand + 13, plot.x - 36), clearOfLabels);
      rotatedTitle(ctx, chart.yAxisTitle, x, plot.y + plot.h / 2, -Math.PI / 2, plot.h - 12, chart, style);
    }
    if (scene.type === 'combo' && scene.hasSecondary && frame.hasText(chart.secondaryYAxisTitle)) {
      const clearOfLabels = plot.x + plot.w + 11 + widestLabel(scene.secondaryAxis, chart.axisLabelFontSize) + 0.6 * size;
      const x = Math.max(plot.x + plot.w + 14, Math.min(w - legend.rightBand - 13, plot.x + plot.w + 36), clearOfLabels);
      rotatedTitle(ctx, chart.secondaryYAxisTitle, x, plot.y + plot.h / 2, Math.PI / 2, plot.h - 12, chart, style);
    }
  }

  function paintLegend(ctx, scene, style) {
    for (const item of scene.legend || []) {
      ctx.fillStyle = item.color;
      roundedRect(ctx, item.swatch.x, item.swatch.y, item.swatch.w, item.swatch.h, 2);
      ctx.fill();
      drawText(ctx, item.label, item.text.x, item.text.y, item.text.anchor, style);
    }
  }

  function paintScene(ctx, scene) {
    const chart = scene.chart;
    const s = styles(chart);
    paintBackground(ctx, chart, scene.width, scene.height);
    paintTitle(ctx, scene, chart);
    const type = scene.type;
    if (type === 'pie' || type === 'doughnut') paintPie(ctx, scene, chart, s);
    else if (type === 'radar') paintRadar(ctx, scene, chart);
    else {
      const axes = type === 'scatter' ? [scene.xAxis, scene.yAxis] : type === 'combo' ? [scene.primaryAxis, scene.secondaryAxis] : [scene.valueAxis];
      axes.forEach((axis) => paintAxisGrid(ctx, axis));
      if (type !== 'scatter') paintPlotEdges(ctx, scene, chart);
      axes.forEach((axis) => paintAxisTicks(ctx, axis, s.axisLabel));
      paintCategories(ctx, scene, chart, s.axisLabel);
      if (type === 'scatter') paintScatterBody(ctx, scene, s);
      else if (type === 'combo') paintComboBody(ctx, scene, s);
      else paintCategoryBody(ctx, scene, chart, s);
    }
    if (type !== 'pie' && type !== 'doughnut') paintAxisTitles(ctx, scene, chart, s.axisTitle);
    paintLegend(ctx, scene, s.legend);
  }

  // The canvas at its backing size with a fresh drawing state. Setting the
  // size anew would throw the backing store away even when it stays the same.
  function sizedContext(canvas, width, height) {
    const unchanged = canvas.width === width && canvas.height === height;
    const kept = unchanged ? canvas.getContext('2d') : null;
    if (kept && typeof kept.reset === 'function') {
      kept.reset();
      return kept;
    }
    canvas.width = width;
    canvas.height = height;
    return canvas.getContext('2d');
  }

  function paintEmbeddedChartCanvas(canvas, chart, options = {}) {
    if (!canvas || typeof canvas.getContext !== 'function') return false;
    const settings = options && typeof options === 'object' ? options : {};
    let width = canvas.clientWidth || 0;
    let height = canvas.clientHeight || 0;
    if (!width || !height) ({ width, height } = EMPTY_BOX);
    const ratio = clamp(Number(settings.pixelRatio || root.devicePixelRatio) || 1, 1, 2);
    const ctx = sizedContext(canvas, Math.round(width * ratio), Math.round(height * ratio));
    if (!ctx) return false;
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.clearRect(0, 0, width, height);
    paintScene(ctx, placedChartScene(chart, width, height, settings));
    return true;
  }

  parts.chartPainter = Object.freeze({ placedChartScene, paintEmbeddedChartCanvas });
})(typeof globalThis !== 'undefined' ? globalThis : this);
