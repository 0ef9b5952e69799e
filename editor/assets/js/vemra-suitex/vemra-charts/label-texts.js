// Chart runtime: data-label texts and the glyph-width estimates that size
// labels and shorten titles before anything is measured on a canvas.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const { worksheetDataLabelMode } = parts.worksheetChart;
  const { plainNumberText, isFiniteNumber } = parts.axisScale;

  const WIDE = new Set(['M', 'W', '@', '#', '%', '&']);
  const NARROW = new Set(['i', 'l', '.', ',', ':', ';', '!', ' ', '|']);
  const ELLIPSIS = '…';

  // Widths per glyph as fractions of the font size: data labels count digits apart.
  const LABEL_WIDTHS = Object.freeze({ wide: 0.85, narrow: 0.3, digit: 0.58, other: 0.62 });
  const TITLE_WIDTHS = Object.freeze({ wide: 0.85, narrow: 0.29, digit: 0.58, other: 0.58 });

  function glyphWidth(char, size, widths) {
    if (WIDE.has(char)) return widths.wide * size;
    if (NARROW.has(char)) return widths.narrow * size;
    if (char >= '0' && char <= '9') return widths.digit * size;
    return widths.other * size;
  }

  // Summed glyph by glyph, without a list of them: every data label of a large chart is measured.
  function textWidth(text, size, widths = LABEL_WIDTHS) {
    let width = 0;
    for (const char of String(text)) width += glyphWidth(char, size, widths);
    return width;
  }

  // A text cut to a width: the glyphs that fit in the width less 0.9 of the
  // size, then "…"; null when the width is too small to show anything.
  function shortenToWidth(text, width, size) {
    const fontSize = Math.max(8, size);
    if (width < 8) return null;
    const glyphs = Array.from(String(text));
    if (textWidth(text, fontSize, TITLE_WIDTHS) <= width) return String(text);
    const room = width - 0.9 * fontSize;
    if (room <= 0) return ELLIPSIS;
    let used = 0;
    let kept = '';
    for (const char of glyphs) {
      used += glyphWidth(char, fontSize, TITLE_WIDTHS);
      if (used > room) break;
      kept += char;
    }
    return kept.replace(/\s+$/, '') + ELLIPSIS;
  }

  const sumOf = (values, onlyPositive) =>
    (Array.isArray(values) ? values : []).reduce((sum, v) => (isFiniteNumber(v) && (!onlyPositive || v >= 0) ? sum + v : sum), 0);

  const percentText = (value, total) =>
    !isFiniteNumber(value) || !(total > 0) ? '0%' : `${Math.round((Math.max(0, value) / total) * 100)}%`;

  // The series-total rule of combo and scatter charts.
  function worksheetDataLabelText(chart, context) {
    const mode = worksheetDataLabelMode(chart);
    const ctx = context && typeof context === 'object' ? context : {};
    if (mode === 'category') {
      const category = ctx.category === null || ctx.category === undefined ? '' : String(ctx.category);
      return category !== '' ? category : isFiniteNumber(ctx.xValue) ? plainNumberText(ctx.xValue) : '';
    }
    if (mode === 'percentage') {
      let total = ctx.total;
      if (!isFiniteNumber(total)) total = Array.isArray(ctx.seriesValues) ? sumOf(ctx.seriesValues, true) : sumOf(ctx.allValues, false);
      return percentText(ctx.value, total);
    }
    if (mode === 'value') return plainNumberText(ctx.value);
    return '';
  }

  // The category scene's rule: a percentage is the share of the category total.
  function categoryLabelText(mode, value, category, total) {
    if (mode === 'category') return category;
    if (mode === 'percentage') return percentText(value, total);
    if (mode === 'value') return plainNumberText(value);
    return '';
  }

  parts.labelTexts = Object.freeze({
    LABEL_WIDTHS,
    TITLE_WIDTHS,
    ELLIPSIS,
    textWidth,
    shortenToWidth,
    worksheetDataLabelText,
    categoryLabelText,
    percentText,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
