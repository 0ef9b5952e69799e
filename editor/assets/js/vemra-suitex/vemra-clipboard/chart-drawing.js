// Clipboard envelope part: a laid-out chart scene drawn as SVG elements for
// the drawing other programs read. Texts are escaped whole; colours pass only
// as plain hex values.
(function (root) {
  'use strict';
  const parts = root.VemraClipboardParts || (root.VemraClipboardParts = {});
  const { escapeHtml } = parts.envelope;

  const HEX_COLOR = /^#(?:[0-9a-f]{3}|[0-9a-f]{6})$/i;
  // Characters XML cannot hold at all, even escaped.
  const NOT_XML = /[\u0000-\u0008\u000b\u000c\u000e-\u001f\ufffe\uffff]/g;
  const MUTED = '#667085';
  const GRID = '#d9dee5';
  const AXIS = '#8a94a3';
  const FONT = 'Arial, sans-serif';
  const LABEL_SIZE = 10;
  const LEGEND_SIZE = 11;
  const LINE_DASHES = Object.freeze({ dash: '8 5', dot: '2 4' });
  const ANCHORS = new Set(['start', 'middle', 'end']);

  const safeColor = (value, fallback) => (typeof value === 'string' && HEX_COLOR.test(value.trim()) ? value.trim() : fallback);
  const num = (value) => (Number.isFinite(Number(value)) ? Math.round(Number(value) * 100) / 100 : 0);
  const escapeXml = (value) => escapeHtml(String(value).replace(NOT_XML, ''));

  function text(value, x, y, { size = LABEL_SIZE, color, anchor = 'start', weight = 0 }) {
    if (value === null || value === undefined || value === '') return '';
    const bold = weight ? ` font-weight="${weight}"` : '';
    const align = ANCHORS.has(anchor) ? anchor : 'start';
    return `<text x="${num(x)}" y="${num(y)}" text-anchor="${align}" dominant-baseline="middle" font-family="${FONT}" font-size="${size}"${bold} fill="${color}">${escapeXml(value)}</text>`;
  }

  const lineElement = (l, color, width) =>
    l ? `<line x1="${num(l.x1)}" y1="${num(l.y1)}" x2="${num(l.x2)}" y2="${num(l.y2)}" stroke="${color}" stroke-width="${width}"/>` : '';

  const pointsOf = (points) => points.map((p) => `${num(p.x)},${num(p.y)}`).join(' ');

  function label(entry, color) {
    return entry && !entry.hidden && entry.text ? text(entry.text, entry.x, entry.y, { color, anchor: entry.anchor }) : '';
  }

  function wedge(pie, slice, color) {
    const paint = `fill="${color}" stroke="#ffffff" stroke-width="1"`;
    if (slice.ratio >= 1) return `<circle cx="${num(pie.cx)}" cy="${num(pie.cy)}" r="${num(pie.radius)}" ${paint}/>`;
    const at = (angle) => `${num(pie.cx + pie.radius * Math.cos(angle))},${num(pie.cy + pie.radius * Math.sin(angle))}`;
    const large = slice.endAngle - slice.startAngle > Math.PI ? 1 : 0;
    return `<path d="M${num(pie.cx)},${num(pie.cy)} L${at(slice.startAngle)} A${num(pie.radius)},${num(pie.radius)} 0 ${large} 1 ${at(slice.endAngle)} Z" ${paint}/>`;
  }

  function pieElements(scene, textColor) {
    const pie = scene.pie;
    const shown = pie.slices.filter((slice) => slice.value > 0 && slice.endAngle > slice.startAngle);
    const wedges = shown.map((slice) => wedge(pie, slice, safeColor(slice.color, textColor)));
    const labels = shown.map((slice) => {
      if (!slice.label || slice.label.hidden || !slice.label.text) return '';
      const middle = (slice.startAngle + slice.endAngle) / 2;
      const reach = 0.65 * pie.radius;
      return text(slice.label.text, pie.cx + reach * Math.cos(middle), pie.cy + reach * Math.sin(middle), { color: textColor, anchor: 'middle' });
    });
    return wedges.join('') + labels.join('');
  }

  // The axes a chart type lays out, each with whether it is shown.
  function axesOf(scene) {
    const listed = scene.type === 'scatter' ? [scene.xAxis, scene.yAxis] : scene.type === 'combo' ? [scene.primaryAxis, scene.secondaryAxis] : [scene.valueAxis];
    const chart = scene.chart || {};
    return listed.filter((axis) => axis && (axis.orientation === 'x' ? chart.showXAxis !== false : chart.showYAxis !== false));
  }

  function axisElements(axis, chart) {
    const out = [];
    for (const tick of axis.major || []) {
      if (chart.showGridlines !== false) out.push(lineElement(tick.gridLine, GRID, 1));
      out.push(lineElement(tick.tickLine, AXIS, 1));
      if (tick.labelPoint) out.push(text(tick.label, tick.labelPoint.x, tick.labelPoint.y, { color: MUTED, anchor: tick.labelPoint.anchor }));
    }
    for (const tick of axis.minor || []) out.push(lineElement(tick.tickLine, AXIS, 0.7));
    return out.join('');
  }

  function categoryElements(scene) {
    const chart = scene.chart || {};
    const valueAxis = scene.valueAxis;
    const categoryShown = valueAxis && valueAxis.orientation === 'x' ? chart.showYAxis !== false : chart.showXAxis !== false;
    if (!categoryShown) return '';
    return (scene.categories || []).filter((category) => category.visible).map((category) => text(category.label, category.x, category.y, { color: MUTED, anchor: category.anchor })).join('');
  }

  function markers(item, color) {
    if (item.marker === 'none') return '';
    return item.points
      .map((p) => (item.marker === 'square' ? `<rect x="${num(p.x - 3)}" y="${num(p.y - 3)}" width="6" height="6" fill="${color}"/>` : `<circle cx="${num(p.x)}" cy="${num(p.y)}" r="3" fill="${color}"/>`))
      .join('');
  }

  function trendLine(points, color) {
    if (!Array.isArray(points) || points.length < 2) return '';
    return `<polyline points="${pointsOf(points)}" fill="none" stroke="${color}" stroke-width="1.5" stroke-dasharray="5 4"/>`;
  }

  function lineSeries(item, color, textColor) {
    const dash = LINE_DASHES[item.lineStyle] ? ` stroke-dasharray="${LINE_DASHES[item.lineStyle]}"` : '';
    const width = num(item.lineWidth) || 3;
    const path = item.points.length > 1 ? `<polyline points="${pointsOf(item.points)}" fill="none" stroke="${color}" stroke-width="${width}"${dash}/>` : '';
    return path + markers(item, color) + trendLine(item.trendline, color) + (item.labels || []).map((entry) => label(entry, textColor)).join('');
  }

  const rect = (box, color) => `<rect x="${num(box.x)}" y="${num(box.y)}" width="${num(Math.max(0, box.w))}" height="${num(Math.max(0, box.h))}" fill="${color}"/>`;

  function seriesElements(scene, textColor) {
    const out = [];
    for (const item of scene.series || []) {
      const color = safeColor(item.color, textColor);
      if (Array.isArray(item.points)) out.push(lineSeries(item, color, textColor));
      else if (Array.isArray(item.bars)) out.push(item.bars.map((bar) => rect(bar, color)).join(''), (item.labels || []).map((entry) => label(entry, textColor)).join(''), trendLine(item.trendline, color));
      else if (item.kind === 'bar' || item.kind === 'column') out.push(rect(item, color), label(item.label, textColor));
    }
    for (const trend of scene.trendlines || []) out.push(trendLine(trend.points, safeColor(trend.color, textColor)));
    return out.join('');
  }

  function legendElements(scene, textColor) {
    return (scene.legend || [])
      .map((item) => {
        const swatch = item.swatch || {};
        const box = `<rect x="${num(swatch.x)}" y="${num(swatch.y)}" width="${num(swatch.w) || 9}" height="${num(swatch.h) || 9}" fill="${safeColor(item.color, textColor)}"/>`;
        return box + text(item.label, item.text && item.text.x, item.text && item.text.y, { size: LEGEND_SIZE, color: textColor, anchor: item.text && item.text.anchor });
      })
      .join('');
  }

  // The elements after the frame: title, plot (pie or axes and series), legend.
  function chartSceneElements(scene, textColor) {
    const chart = scene.chart || {};
    const title = scene.title ? text(scene.title.text, scene.width / 2, scene.title.y, { size: 18, color: textColor, anchor: 'middle', weight: 600 }) : '';
    let plot = '';
    if (scene.pie) plot = pieElements(scene, textColor);
    else if (!scene.radar) plot = axesOf(scene).map((axis) => axisElements(axis, chart)).join('') + categoryElements(scene) + seriesElements(scene, textColor);
    return title + plot + legendElements(scene, textColor);
  }

  parts.chartDrawing = Object.freeze({ chartSceneElements, escapeXml });
})(typeof globalThis !== 'undefined' ? globalThis : this);
