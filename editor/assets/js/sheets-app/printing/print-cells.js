// One printed cell: its displayed text, its style as inline CSS (colours and
// fonts checked first), conditional-format bars and icons, and sparklines
// drawn as a small SVG.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const FONT_SIZE_LIMITS = [6, 36];
  const BORDER_WIDTH_LIMITS = [1, 4];
  const DOUBLE_BORDER_MIN = 3;
  const BORDER_STYLES = new Set(['solid', 'dashed', 'dotted', 'double']);
  const BORDER_SIDES = [['borderTop', 'top'], ['borderRight', 'right'], ['borderBottom', 'bottom'], ['borderLeft', 'left']];
  const DEFAULT_BORDER_COLOR = '#69756f';
  const MIN_BAR_PERCENT = 0.5;
  const SCRIPT_SIZE = '75%';
  // Sparkline drawing units.
  const SPARK = Object.freeze({ width: 100, height: 28, padding: 3, barShare: 0.62, minBar: 1.5, minColumn: 1, marker: 1.8, axis: 0.8 });
  const SPARK_AXIS_COLOR = '#8d9892';
  const SPARK_SERIES_COLOR = '#13875a';
  const SPARK_LINE = Object.freeze({ min: 0.7, fallback: 1.25 });
  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));
  const round = (value) => Math.round(value * 100) / 100;

  function borderCss(value, safeColor) {
    const spec = typeof value === 'string' ? { color: value } : value && typeof value === 'object' ? value : null;
    if (!spec) return '';
    const style = BORDER_STYLES.has(spec.style) ? spec.style : 'solid';
    const given = Number(spec.width);
    let width = clamp(Number.isFinite(given) && given > 0 ? given : 1, BORDER_WIDTH_LIMITS[0], BORDER_WIDTH_LIMITS[1]);
    if (style === 'double') width = Math.max(DOUBLE_BORDER_MIN, width);
    const color = safeColor(spec.color) || (typeof value === 'string' ? '' : DEFAULT_BORDER_COLOR);
    return color ? `${width}px ${style} ${color}` : '';
  }

  // The style of a cell as CSS declarations; the fill may come from a colour scale,
  // and numbers without an alignment of their own sit at the right as on screen.
  function cellCss(style, visual, numeric, safeColor, fontFamily) {
    const rules = [];
    if (style.bold) rules.push('font-weight:700');
    if (style.italic) rules.push('font-style:italic');
    const lines = [style.underline ? 'underline' : '', style.strike ? 'line-through' : ''].filter(Boolean);
    if (lines.length) rules.push(`text-decoration:${lines.join(' ')}`);
    const family = fontFamily(style.fontFamily);
    if (family) rules.push(`font-family:${family}`);
    const size = Number(style.fontSize);
    if (Number.isFinite(size) && size > 0) rules.push(`font-size:${clamp(size, FONT_SIZE_LIMITS[0], FONT_SIZE_LIMITS[1])}px`);
    const text = safeColor(style.textColor);
    if (text) rules.push(`color:${text}`);
    const fill = safeColor(style.fillColor) || (visual && visual.type === 'colorScale' ? safeColor(visual.color) : null);
    if (fill) rules.push(`background:${fill}`);
    if (['left', 'center', 'right'].includes(style.align)) rules.push(`text-align:${style.align}`);
    else if (numeric) rules.push('text-align:right');
    if (style.valign === 'top' || style.valign === 'bottom') rules.push(`vertical-align:${style.valign}`);
    if (style.wrap === true) rules.push('white-space:normal', 'word-break:break-all');
    for (const [key, side] of BORDER_SIDES) {
      const border = borderCss(style[key], safeColor);
      if (border) rules.push(`border-${side}:${border}`);
    }
    return rules.join(';');
  }

  function dataBarHtml(visual, safeColor, element) {
    const zero = visual.rightToLeft ? 1 - visual.zero : visual.zero;
    const ratio = visual.rightToLeft ? 1 - visual.ratio : visual.ratio;
    const left = Math.min(zero, ratio) * 100;
    const width = Math.max(MIN_BAR_PERCENT, Math.abs(ratio - zero) * 100);
    const color = safeColor(visual.color) || '#638ec6';
    let html = element('span', { class: 'print-cf-bar', style: `left:${round(left)}%;width:${round(width)}%;background:${color}` }, '');
    if (zero > 0 && zero < 1) html += element('span', { class: 'print-cf-zero', style: `left:${round(zero * 100)}%` }, '');
    return html;
  }

  const finite = (value) => typeof value === 'number' && Number.isFinite(value);

  // The sparkline as SVG markup; '' when no value is numeric.
  function sparklineSvg(group, series, scale, safeColor, element) {
    const values = series.map((value) => (finite(value) ? value : group.emptyCells === 'zero' ? 0 : null));
    const numbers = values.filter(finite);
    if (!numbers.length) return '';
    const min = scale && finite(scale.min) ? scale.min : Math.min(...numbers);
    const max = scale && finite(scale.max) ? scale.max : Math.max(...numbers);
    const { width, height, padding } = SPARK;
    const inner = height - 2 * padding;
    const span = max - min || 1;
    const y = (value) => round(padding + inner - ((clamp(value, min, max) - min) / span) * inner);
    const slot = (width - 2 * padding) / values.length;
    const x = (index) => round(padding + slot * (index + 0.5));
    const color = (name, fallback) => safeColor(group[name]) || fallback;
    const series0 = color('seriesColor', SPARK_SERIES_COLOR);
    let body = '';
    if (group.showAxis && min < 0 && max > 0) {
      body += element('line', { x1: padding, x2: width - padding, y1: y(0), y2: y(0), stroke: SPARK_AXIS_COLOR, 'stroke-width': SPARK.axis }, null);
    }
    if (group.type === 'column' || group.type === 'winLoss') {
      const barWidth = Math.max(SPARK.minBar, slot * SPARK.barShare);
      values.forEach((value, index) => {
        if (!finite(value)) return;
        const negative = value < 0;
        const fill = negative && group.showNegative ? color('negativeColor', series0) : series0;
        let top;
        let bottom;
        if (group.type === 'winLoss') {
          if (value === 0) return;
          [top, bottom] = negative ? [height / 2, height - padding] : [padding, height / 2];
        } else {
          const base = y(clamp(0, min, max));
          const end = y(value);
          [top, bottom] = [Math.min(base, end), Math.max(base, end)];
          if (bottom - top < SPARK.minColumn) bottom = top + SPARK.minColumn;
        }
        body += element('rect', { x: round(x(index) - barWidth / 2), y: round(top), width: round(barWidth), height: round(bottom - top), fill }, null);
      });
    } else {
      let path = '';
      let open = false;
      values.forEach((value, index) => {
        if (!finite(value)) {
          if (group.emptyCells === 'gap') open = false;
          return;
        }
        path += `${open ? 'L' : 'M'}${x(index)} ${y(value)}`;
        open = true;
      });
      const weight = Math.max(SPARK_LINE.min, Number(group.lineWeight) || SPARK_LINE.fallback);
      body += element('path', { d: path, fill: 'none', stroke: series0, 'stroke-width': weight, 'stroke-linejoin': 'round' }, null);
      const first = values.findIndex(finite);
      const last = values.length - 1 - [...values].reverse().findIndex(finite);
      const high = Math.max(...numbers);
      const low = Math.min(...numbers);
      values.forEach((value, index) => {
        if (!finite(value)) return;
        let fill = group.showMarkers ? color('markerColor', series0) : '';
        if (group.showNegative && value < 0) fill = color('negativeColor', fill);
        if (group.showHigh && value === high) fill = color('highColor', fill);
        if (group.showLow && value === low) fill = color('lowColor', fill);
        if (group.showFirst && index === first) fill = color('firstColor', fill);
        if (group.showLast && index === last) fill = color('lastColor', fill);
        if (fill) body += element('circle', { cx: x(index), cy: y(value), r: SPARK.marker, fill }, null);
      });
    }
    return element('svg', { class: 'print-sparkline', viewBox: `0 0 ${width} ${height}`, preserveAspectRatio: 'none' }, body);
  }

  parts.push(function installPrintCells(app) {
    const state = app.state;
    const safeColor = (value) => app.safeCanvasColor(value);
    const escapeHtml = (text) => app.printEscapeHtml(text);
    const element = (name, attributes, content) => app.printElement(name, attributes, content);
    const fontFamily = (name) => app.printFontFamily(name);

    // Sparkline items of a sheet by "row,col".
    app.printSparklineMap = function (sheet) {
      const found = new Map();
      for (const group of sheet.sparklines || []) {
        for (const item of (group && group.items) || []) if (item && item.location) found.set(`${item.location.row},${item.location.col}`, { group, item });
      }
      return found;
    };

    function sparklineHtml(entry) {
      const series = app.optional('sparklineSeries', entry.item, entry.group);
      if (!series || !Array.isArray(series.values)) return '';
      return sparklineSvg(entry.group, series.values, app.optional('sparklineScale', entry.group, entry.item), safeColor, element);
    }

    // options: {rowSpan, colSpan, sparklines (from printSparklineMap)}.
    app.printCellHtml = function (sheet, row, col, options = {}) {
      const shown = app.displayCellObject(sheet, row, col);
      const cell = app.effectiveCellForRender(sheet, row, col, shown);
      const style = (cell && cell.s) || {};
      const visual = shown || (sheet.conditionalFormats || []).length ? app.conditionalEffectsForCell(sheet, row, col, shown).visual : null;
      const spark = options.sparklines ? options.sparklines.get(`${row},${col}`) : null;
      const classes = [];
      let inner = '';
      let hidesText = app.visualHidesText(visual);
      if (spark) {
        inner += sparklineHtml(spark);
        hidesText = true;
      } else if (visual && visual.type === 'dataBar') {
        inner += dataBarHtml(visual, safeColor, element);
      } else if (visual && visual.type === 'iconSet') {
        const icon = app.conditionalIconDisplay(visual);
        inner += element('span', { class: 'print-cf-icon', style: `color:${safeColor(icon.color) || '#555'}` }, escapeHtml(icon.glyph));
        classes.push('print-cell-with-icon');
      }
      const displayed = app.displayedCellText(sheet, row, col, shown, state.calcEngine, false);
      const text = hidesText ? '' : displayed.text;
      const script = style.script === 'sub' || style.script === 'super' ? `vertical-align:${style.script};font-size:${SCRIPT_SIZE}` : '';
      if (text) inner += element('span', { class: 'print-cell-text', style: script }, escapeHtml(text));
      return element(
        'td',
        {
          rowspan: options.rowSpan > 1 ? options.rowSpan : null,
          colspan: options.colSpan > 1 ? options.colSpan : null,
          class: classes.join(' '),
          style: cellCss(style, visual, typeof displayed.value === 'number', safeColor, fontFamily),
        },
        inner
      );
    };

    app.printSparklineSvg = (group, values, scale) => sparklineSvg(group, values, scale, safeColor, element);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
