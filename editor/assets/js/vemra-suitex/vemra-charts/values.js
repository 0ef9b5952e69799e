// Chart runtime: constant lists and the value rules every chart key is read by.
(function (root) {
  'use strict';
  const parts = (root.VemraChartsParts = root.VemraChartsParts || {});

  const list = (...values) => Object.freeze(values);

  const CHART_TYPES = list('column', 'bar', 'line', 'pie', 'area', 'doughnut', 'scatter', 'combo', 'radar');
  const constants = Object.freeze({
    CHART_TYPES,
    BASIC_CHART_TYPES: list('column', 'bar', 'line', 'pie'),
    LEGEND_POSITIONS: list('right', 'left', 'top', 'bottom'),
    DATA_LABEL_MODES: list('none', 'value', 'percentage', 'category'),
    STACK_MODES: list('none', 'stacked', 'percentage'),
    SERIES_LINE_STYLES: list('solid', 'dash', 'dot'),
    TRENDLINE_TYPES: list('none', 'linear', 'exponential', 'logarithmic', 'polynomial', 'movingAverage'),
    AXIS_TICK_POSITIONS: list('outside', 'inside', 'cross', 'none'),
    SERIES_TYPES: list('column', 'line'),
    CHART_STYLE_IDS: Object.freeze(Array.from({ length: 48 }, (_, i) => i + 1)),
    TITLE_FONT_STYLES: list('regular', 'bold', 'italic', 'boldItalic'),
    TITLE_ALIGNMENTS: list('left', 'center', 'right'),
    CHART_FONT_FAMILIES: list(
      'Inter',
      'Calibri',
      'Arial',
      'Aptos',
      'Cambria',
      'Georgia',
      'Times New Roman',
      'Verdana',
      'Trebuchet MS',
      'Courier New'
    ),
    MARKERS: list('circle', 'square', 'none'),
    DEFAULT_PALETTE: list('#13875a', '#3178b5', '#d98324', '#c64e5b', '#7c5cc4', '#2497a8', '#8b6f47', '#65758b'),
    DEFAULT_FONT_FAMILY: 'Inter',
    FALLBACK_COLOR: '#13875a',
  });

  const COLOR_PATTERN = /^#[0-9a-f]{6}$/i;
  const FONT_FAMILY_MAX = 120;

  const isColor = (value) => typeof value === 'string' && COLOR_PATTERN.test(value);
  const color = (value, fallback) => (isColor(value) ? value.toLowerCase() : fallback);
  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const isMissing = (value) => value === undefined || value === null;

  // The first of the named keys whose value is present; aliases of older records.
  function pick(raw, ...keys) {
    for (const name of keys) if (!isMissing(raw[name])) return raw[name];
    return undefined;
  }

  function clamp(value, min, max) {
    return Math.min(max, Math.max(min, value));
  }

  // A stored value that is present but not finite sits at the lower bound.
  function bounded(value, fallback, min, max) {
    const number = Number(isMissing(value) ? fallback : value);
    return Number.isFinite(number) ? clamp(number, min, max) : min;
  }

  function finiteOrNull(value, positive = false) {
    if (isMissing(value) || value === '') return null;
    if (typeof value !== 'number' && typeof value !== 'string') return null;
    const number = Number(value);
    if (!Number.isFinite(number)) return null;
    return positive && number <= 0 ? null : number;
  }

  const oneOf = (value, allowed, fallback) => (allowed.includes(value) ? value : fallback);
  const trueUnlessFalse = (value) => value !== false;
  const falseUnlessTrue = (value) => value === true;

  function text(value, max) {
    let result = '';
    if (typeof value === 'string') result = value;
    else if (typeof value === 'number' || typeof value === 'boolean') result = String(value);
    return result.length > max ? result.slice(0, max) : result;
  }

  function fontFamily(value) {
    const family = typeof value === 'string' ? value.trim().slice(0, FONT_FAMILY_MAX) : '';
    return family || constants.DEFAULT_FONT_FAMILY;
  }

  // Records are plain data, so a JSON round trip is a faithful copy.
  const deepCopy = (value) => (value === undefined ? undefined : JSON.parse(JSON.stringify(value)));

  parts.values = Object.freeze({
    constants,
    isColor,
    color,
    isObject,
    isMissing,
    pick,
    clamp,
    bounded,
    finiteOrNull,
    oneOf,
    trueUnlessFalse,
    falseUnlessTrue,
    text,
    fontFamily,
    deepCopy,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
