// Chart runtime: the 48 chart styles, each a rotation and variant of a base palette.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const { constants, isColor, color, clamp } = parts.values;

  const PALETTE_SIZE = 8;
  const STYLE_COUNT = 48;
  const DEFAULT_STYLE_ID = 10;
  const WHITE = '#ffffff';
  const BLACK = '#000000';

  function styleIdOf(value) {
    const number = value === null || value === undefined || value === '' ? NaN : Number(value);
    if (!Number.isFinite(number)) return DEFAULT_STYLE_ID;
    return clamp(Math.round(number), 1, STYLE_COUNT);
  }

  const channels = (hex) => [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));

  function mix(a, b, t) {
    if (!isColor(a) || !isColor(b)) return isColor(a) ? a : isColor(b) ? b : constants.FALLBACK_COLOR;
    const from = channels(a);
    const to = channels(b);
    return '#' + from.map((value, i) => Math.floor(value + (to[i] - value) * t + 0.5).toString(16).padStart(2, '0')).join('');
  }

  function basePalette(palette) {
    const source = Array.isArray(palette) ? palette : constants.DEFAULT_PALETTE;
    return Array.from({ length: PALETTE_SIZE }, (_, i) => color(source[i], constants.FALLBACK_COLOR));
  }

  const VARIANTS = [
    (colors) => colors,
    (colors) => colors.map((c) => mix(c, WHITE, 0.2)),
    (colors) => colors.map((c) => mix(c, BLACK, 0.18)),
    (colors) => colors.map((_, i) => mix(colors[0], WHITE, Math.min(0.72, 0.11 * i))),
    (colors) => colors.map((c, i) => (i % 2 === 1 ? mix(c, WHITE, 0.14) : mix(c, BLACK, 0.08))),
    (colors) => colors.slice().reverse(),
  ];

  function chartStylePalette(styleId = DEFAULT_STYLE_ID, palette = constants.DEFAULT_PALETTE) {
    const id = styleIdOf(styleId);
    const rotation = (id - 1) % PALETTE_SIZE;
    const variant = Math.floor((id - 1) / PALETTE_SIZE) % VARIANTS.length;
    const base = basePalette(palette);
    const rotated = base.map((_, i) => base[(i + rotation) % PALETTE_SIZE]);
    return VARIANTS[variant](rotated);
  }

  function normalizedSeriesColors(chart, count, palette) {
    const source = chart && typeof chart === 'object' ? chart : {};
    const total = Math.max(1, Math.floor(Number(count)) || 0);
    const style = chartStylePalette(source.chartStyleId, palette);
    const stored = Array.isArray(source.seriesColors) ? source.seriesColors : [];
    return Array.from({ length: total }, (_, i) =>
      color(stored[i], style[i % style.length] || constants.FALLBACK_COLOR)
    );
  }

  parts.palettes = Object.freeze({ styleIdOf, mix, chartStylePalette, normalizedSeriesColors, DEFAULT_STYLE_ID });
})(typeof globalThis !== 'undefined' ? globalThis : this);
