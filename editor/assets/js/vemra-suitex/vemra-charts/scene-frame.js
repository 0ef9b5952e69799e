// Chart runtime: the frame of a chart scene (margins, title, plot), the legend
// and the value axes with their ticks, gridlines and labels.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const { clamp } = parts.values;
  const scale = parts.axisScale;
  const { textWidth, TITLE_WIDTHS } = parts.labelTexts;

  const CANONICAL_CHART_VISUALS = Object.freeze({
    background: '#ffffff',
    text: '#17202a',
    muted: '#64748b',
    grid: '#d9dee5',
    axis: '#64748b',
    fontStack: 'Inter, Segoe UI, Arial, sans-serif',
    pointRadius: 2.7,
    titleTop: 34,
    titleTopWithoutTitle: 10,
    titleMiddle: 18,
    marginLeft: 52,
    marginLeftBar: 74,
    marginRight: 14,
    marginBottom: 52,
    marginBottomBar: 30,
    titleGap: 8,
    minPlot: 40,
    pieWidthFactor: 0.34,
    pieHeightFactor: 0.42,
    pieMinRadius: 25,
    pieLabelRadius: 0.68,
    doughnutLabelRadius: 0.78,
    doughnutHole: 0.52,
    barFill: 0.72,
    barInset: 0.14,
    lineWidth: 2,
    lineLabelOffset: 9,
    columnLabelOffset: 7,
    categoryLabelOffset: 15,
    axisTitleBand: 18,
  });

  const SWATCH = 9;
  const SWATCH_GAP = 4;
  const ITEM_GAP = 8;
  const INNER_INSET = 6;
  const MAX_LEGEND_ITEMS = 64;
  const LABEL_CHARS = 24;
  const hasText = (value) => typeof value === 'string' && value.trim() !== '';

  // Padding, margins and title of a chart at a size.
  function sceneMargins(chart, width, height, metrics) {
    const m = metrics;
    const p = Math.min(chart.chartPadding, Math.max(2, Math.floor(Math.min(width, height) * 0.08)));
    const bar = chart.chartType === 'bar';
    const hasTitle = chart.showTitle !== false && hasText(chart.title);
    let bottom = bar ? m.marginBottomBar : m.marginBottom;
    if (height < 240) bottom = Math.min(bottom, Math.max(28, Math.floor(0.19 * height)));
    const margins = {
      p,
      titleTop: (hasTitle ? m.titleTop : m.titleTopWithoutTitle) + p,
      titleMiddle: m.titleMiddle + p,
      left: (bar ? m.marginLeftBar : m.marginLeft) + p,
      right: m.marginRight + p,
      bottom: bottom + p,
      outerInset: clamp(8 + p, 2, Math.max(2, Math.min(width, height) / 4)),
    };
    let title = null;
    if (hasTitle) {
      const align = chart.titleAlign;
      const x = align === 'left' ? p + 10 : align === 'right' ? width - p - 10 : width / 2;
      title = { text: chart.title, x, y: margins.titleMiddle, anchor: align === 'left' ? 'start' : align === 'right' ? 'end' : 'middle' };
    }
    return { margins, title };
  }

  const labelWidth = (label, fontSize) => Math.max(4, 0.56 * fontSize) * Math.min(LABEL_CHARS, Array.from(label).length);

  // Rows of items packed greedily into a width.
  function greedyRows(widths, available) {
    const rows = [];
    let row = null;
    widths.forEach((width, index) => {
      if (!row || row.width + ITEM_GAP + width > available) {
        row = { items: [], width: -ITEM_GAP };
        rows.push(row);
      }
      row.items.push({ index, width });
      row.width += ITEM_GAP + width;
    });
    return rows;
  }

  function noLegend(position) {
    return { position, rows: [], columns: [], items: [], leftBand: 0, rightBand: 0, topBand: 0, bottomBand: 0, band: null };
  }

  // Where the legend goes and how its items fall into rows or columns.
  function legendLayout(chart, entries, size, options = {}) {
    const position = chart.legendPosition || 'right';
    const limit = options.maxItems || MAX_LEGEND_ITEMS;
    const items = (Array.isArray(entries) ? entries : []).slice(0, limit);
    if (chart.showLegend === false || !items.length) return noLegend(position);
    const { width: w, height: h, outerInset: outer } = size;
    const fontSize = Math.max(8, chart.legendFontSize);
    const lineHeight = Math.max(11, fontSize + 5);
    const natural = items.map((item) => Math.max(28, SWATCH + SWATCH_GAP + labelWidth(item.label, fontSize) + 4));
    const base = { position, items, fontSize, lineHeight, rows: [], columns: [], leftBand: 0, rightBand: 0, topBand: 0, bottomBand: 0 };

    if (position === 'top' || position === 'bottom') {
      const available = Math.max(20, w - 2 * outer);
      // The legend never takes the title's band nor the smallest plot.
      const heightAvailable = h - outer - size.topStart - CANONICAL_CHART_VISUALS.minPlot;
      const rowsFit = Math.max(1, Math.floor((heightAvailable - 12 + 2) / (lineHeight + 2)));
      let rows = greedyRows(natural, available);
      if (rows.length > rowsFit) {
        const minimumCell = SWATCH + SWATCH_GAP + Math.max(4, 0.56 * fontSize) + 1;
        const perRow = Math.max(1, Math.min(Math.ceil(items.length / rowsFit), Math.floor((available + ITEM_GAP) / (minimumCell + ITEM_GAP))));
        const cell = (available - ITEM_GAP * (perRow - 1)) / perRow;
        rows = [];
        natural.forEach((width, index) => {
          if (index % perRow === 0) rows.push({ items: [], width: -ITEM_GAP });
          const row = rows[rows.length - 1];
          row.items.push({ index, width: Math.min(width, cell) });
          row.width += ITEM_GAP + Math.min(width, cell);
        });
      }
      const bandHeight = clamp(rows.length * lineHeight + (rows.length - 1) + 12, lineHeight + 12, Math.max(lineHeight + 12, Math.min(h - 2 * outer, heightAvailable)));
      // Rows that would fall outside the band are not drawn over the plot.
      const shownRows = rows.slice(0, Math.max(1, Math.floor((bandHeight - 12 + 2) / (lineHeight + 2))));
      const bandTop = position === 'top' ? size.topStart : h - outer - bandHeight;
      return Object.assign(base, {
        rows: shownRows,
        available,
        band: { x: outer, y: bandTop, w: available, h: bandHeight },
        topBand: position === 'top' ? bandHeight : 0,
        bottomBand: position === 'bottom' ? bandHeight : 0,
      });
    }

    const availableHeight = Math.max(lineHeight, h - 2 * outer);
    const perColumn = Math.max(1, Math.floor(availableHeight / lineHeight));
    const sideMax = w - 2 * outer - Math.min(72, Math.max(32, 0.25 * w));
    const columnCount = Math.ceil(items.length / perColumn);
    const share = Math.max(SWATCH + SWATCH_GAP + 8, (sideMax - 12 - ITEM_GAP * (columnCount - 1)) / columnCount);
    const columns = [];
    for (let c = 0; c < columnCount; c += 1) {
      const indices = items.map((_, i) => i).slice(c * perColumn, (c + 1) * perColumn);
      const widest = Math.max(...indices.map((i) => natural[i]));
      columns.push({ items: indices.map((index) => ({ index, width: Math.min(share, widest) })), width: Math.min(share, Math.max(28, widest)) });
    }
    const bandWidth = columns.reduce((sum, column) => sum + column.width, 0) + ITEM_GAP * (columnCount - 1) + 12;
    const bandHeight = Math.min(perColumn, items.length) * lineHeight;
    const bandTop = Math.max(outer, (h - bandHeight) / 2);
    const bandLeft = position === 'left' ? outer : w - outer - bandWidth;
    return Object.assign(base, {
      columns,
      band: { x: bandLeft, y: bandTop, w: bandWidth, h: bandHeight },
      leftBand: position === 'left' ? bandWidth : 0,
      rightBand: position === 'right' ? bandWidth : 0,
    });
  }

  function fittedLabel(label, cellWidth, fontSize) {
    const fits = Math.min(LABEL_CHARS, Math.max(1, Math.floor((cellWidth - 17) / Math.max(4, 0.56 * fontSize))));
    const glyphs = Array.from(label);
    return glyphs.length > fits ? glyphs.slice(0, Math.max(0, fits - 1)).join('') + '…' : label;
  }

  function legendItem(layout, entry, x, y, cellWidth) {
    const item = layout.items[entry.index];
    return {
      index: entry.index,
      label: fittedLabel(String(item.label), cellWidth, layout.fontSize),
      color: item.color,
      swatch: { x, y: y - SWATCH / 2, w: SWATCH, h: SWATCH },
      text: { x: x + SWATCH + SWATCH_GAP, y, anchor: 'start' },
    };
  }

  // The legend's items placed: rows centred (or from the left inset), columns from the band's left.
  function legendScene(layout, options = {}) {
    if (!layout.band) return [];
    const { band, lineHeight } = layout;
    const items = [];
    if (layout.rows.length) {
      layout.rows.forEach((row, r) => {
        let x = options.centered === false ? band.x : band.x + Math.max(0, (layout.available - row.width) / 2);
        const y = band.y + INNER_INSET + lineHeight * (r + 0.5) + 2 * r;
        for (const entry of row.items) {
          items.push(legendItem(layout, entry, x, y, entry.width));
          x += entry.width + ITEM_GAP;
        }
      });
      return items;
    }
    let x = band.x + INNER_INSET;
    for (const column of layout.columns) {
      column.items.forEach((entry, r) => items.push(legendItem(layout, entry, x, band.y + lineHeight * (r + 0.5), column.width)));
      x += column.width + ITEM_GAP;
    }
    return items;
  }

  // The plot inside the margins, legend bands and axis-title bands.
  function frameLayout(chart, size, margins, legend, extra = {}) {
    const band = CANONICAL_CHART_VISUALS.axisTitleBand;
    const axes = !['pie', 'doughnut'].includes(chart.chartType);
    const left = margins.left + legend.leftBand + (axes && hasText(chart.yAxisTitle) ? band : 0) + (extra.left || 0);
    const right = margins.right + legend.rightBand + (extra.secondaryTitle ? band : 0) + (extra.right || 0);
    const top = margins.titleTop + CANONICAL_CHART_VISUALS.titleGap + legend.topBand;
    const bottom = margins.bottom + legend.bottomBand + (axes && hasText(chart.xAxisTitle) ? band : 0);
    const x = clamp(left, 0, Math.max(0, size.width - 1));
    const y = clamp(top, 0, Math.max(0, size.height - 1));
    return {
      plot: { x, y, w: Math.max(1, size.width - x - right), h: Math.max(1, size.height - y - bottom) },
      legend,
      titleTop: margins.titleTop,
      margins: { left, right, top, bottom },
    };
  }

  // Value to pixel along a span of pixels: x grows rightward, y upward.
  function valueMapper(axis, from, to) {
    const span = axis.span || 1;
    return (value) => from + ((value - axis.min) / span) * (to - from);
  }

  function axisScene(axis, plot, options = {}) {
    const orientation = options.orientation === 'x' ? 'x' : 'y';
    const side = orientation === 'x' ? 'bottom' : options.side === 'right' ? 'right' : 'left';
    const [from, to] = orientation === 'x' ? [plot.x, plot.x + plot.w] : [plot.y + plot.h, plot.y];
    const map = valueMapper(axis, from, to);
    const length = Number.isFinite(options.tickLength) ? options.tickLength : 4;
    const format = typeof options.format === 'function' ? options.format : (value) => scale.formatNumber(value, options.locale);
    const edge = side === 'bottom' ? plot.y + plot.h : side === 'right' ? plot.x + plot.w : plot.x;
    const outward = side === 'left' ? -1 : 1;

    function tick(value, major) {
      const position = map(value);
      const mark = major ? length : length / 2;
      const reach = options.tickPosition === 'cross' ? [-mark, mark] : [0, mark];
      const across = (a, b) => (orientation === 'x' ? { x1: position, y1: a, x2: position, y2: b } : { x1: a, y1: position, x2: b, y2: position });
      const entry = {
        value,
        position,
        label: major ? format(value) : '',
        gridLine: null,
        tickLine: mark ? across(edge + outward * reach[0], edge + outward * reach[1]) : null,
        labelPoint: null,
      };
      if (major && options.gridlines !== false) {
        entry.gridLine = orientation === 'x' ? across(plot.y, plot.y + plot.h) : across(plot.x, plot.x + plot.w);
      }
      if (major) {
        entry.labelPoint =
          side === 'bottom'
            ? { x: position, y: edge + 16, anchor: 'middle' }
            : { x: edge + outward * 7, y: position, anchor: side === 'left' ? 'end' : 'start' };
      }
      return entry;
    }

    const majorValues = scale.tickValues(axis, options.majorUnit);
    return {
      orientation,
      side,
      bound: axis,
      from,
      to,
      major: majorValues.map((value) => tick(value, true)),
      minor: scale.minorTickValues(axis, options.minorUnit, majorValues).map((value) => tick(value, false)),
      zero: map(clamp(0, axis.min, axis.max)),
    };
  }

  const axisMapper = (axisScene) => valueMapper(axisScene.bound, axisScene.from, axisScene.to);

  // The widest tick label of an axis, estimated before the plot is known.
  function widestTickLabel(axis, majorUnit, format, fontSize) {
    return Math.max(0, ...scale.tickValues(axis, majorUnit).map((value) => textWidth(format(value), fontSize, TITLE_WIDTHS)));
  }

  // A series drawn through points (line, area, scatter, a combo line).
  const pointSeriesItem = (kind, series, seriesIndex, points, extra) =>
    Object.assign({ kind, seriesIndex, color: series.color, lineWidth: series.lineWidth, lineStyle: series.lineStyle, marker: series.marker, points }, extra);

  // A data label centred above a point.
  const pointLabel = (text, point, offset, seriesIndex) => ({ text, x: point.x, y: point.y - offset, anchor: 'middle', seriesIndex, categoryIndex: point.index });

  parts.sceneFrame = Object.freeze({
    pointSeriesItem,
    pointLabel,
    CANONICAL_CHART_VISUALS,
    sceneMargins,
    legendLayout,
    legendScene,
    frameLayout,
    valueMapper,
    axisScene,
    axisMapper,
    widestTickLabel,
    hasText,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
