// The colour model of the shared runtime: the standard and theme palettes and
// the conversions the colour pickers use. Colours are "#rrggbb" in lower case.
(function (root, factory) {
  'use strict';
  const api = factory();
  root.VemraColors = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory() {
  'use strict';

  const VERSION = '1.8.0';
  const ACCENT_FALLBACK = '#f59e0b';
  const ACCENT_SLOT = 4;
  const WHITE = '#ffffff';
  const BLACK = '#000000';

  const STANDARD = Object.freeze([
    '#000000', '#ffffff', '#d9d9d9', '#bfbfbf', '#a6a6a6', '#808080', '#595959', '#404040', '#262626', '#0d0d0d',
    '#ff0000', '#c00000', '#7030a0', '#ff6600', '#ffff00', '#92d050', '#00b050', '#00b0f0', '#0070c0', '#002060',
  ]);

  const DEFAULT_THEME = Object.freeze([
    '#ffffff', '#000000', '#7f7f7f', '#d9e2f3', ACCENT_FALLBACK, '#4472c4', '#70ad47', '#ffc000', '#ed7d31', '#5b9bd5',
  ]);

  // The tints and shades under the first two theme columns are fixed greys.
  const FIRST_COLUMN_GREYS = Object.freeze(['#f2f2f2', '#d9d9d9', '#bfbfbf', '#a6a6a6', '#7f7f7f']);
  const SECOND_COLUMN_GREYS = Object.freeze(['#262626', '#404040', '#595959', '#7f7f7f', '#a6a6a6']);
  const TINTS = Object.freeze([0.82, 0.62, 0.38]);
  const SHADES = Object.freeze([0.22, 0.42]);

  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));

  function normalizeHex(value, fallback = null) {
    if (typeof value !== 'string') return fallback;
    const digits = value.trim().replace(/^#/, '');
    if (/^[0-9a-f]{6}$/i.test(digits)) return '#' + digits.toLowerCase();
    if (/^[0-9a-f]{3}$/i.test(digits)) return '#' + [...digits.toLowerCase()].map((digit) => digit + digit).join('');
    return fallback;
  }

  function hexToRgb(value) {
    const hex = normalizeHex(value);
    if (!hex) return null;
    return { r: parseInt(hex.slice(1, 3), 16), g: parseInt(hex.slice(3, 5), 16), b: parseInt(hex.slice(5, 7), 16) };
  }

  function channelHex(value) {
    const number = typeof value === 'number' && Number.isFinite(value) ? value : 0;
    return Math.round(clamp(number, 0, 255)).toString(16).padStart(2, '0');
  }

  function rgbToHex(r, g, b) {
    return '#' + channelHex(r) + channelHex(g) + channelHex(b);
  }

  function rgbToHsv(r, g, b) {
    const red = r / 255;
    const green = g / 255;
    const blue = b / 255;
    const max = Math.max(red, green, blue);
    const delta = max - Math.min(red, green, blue);
    let h = 0;
    if (delta > 0) {
      if (max === red) h = 60 * (((green - blue) / delta) % 6);
      else if (max === green) h = 60 * ((blue - red) / delta + 2);
      else h = 60 * ((red - green) / delta + 4);
    }
    if (h < 0) h += 360;
    return { h, s: max === 0 ? 0 : (delta / max) * 100, v: max * 100 };
  }

  function hsvToRgb(h, s, v) {
    const hue = ((Number(h) % 360) + 360) % 360 || 0;
    const value = clamp(Number(v) || 0, 0, 100) / 100;
    const chroma = value * (clamp(Number(s) || 0, 0, 100) / 100);
    const x = chroma * (1 - Math.abs(((hue / 60) % 2) - 1));
    const sector = Math.floor(hue / 60);
    const [r, g, b] = [
      [chroma, x, 0], [x, chroma, 0], [0, chroma, x], [0, x, chroma], [x, 0, chroma], [chroma, 0, x],
    ][sector];
    const m = value - chroma;
    return { r: (r + m) * 255, g: (g + m) * 255, b: (b + m) * 255 };
  }

  function hexToHsv01(value, fallback = ACCENT_FALLBACK) {
    const rgb = hexToRgb(value) || hexToRgb(fallback) || hexToRgb(ACCENT_FALLBACK);
    const hsv = rgbToHsv(rgb.r, rgb.g, rgb.b);
    return { h: hsv.h, s: hsv.s / 100, v: hsv.v / 100 };
  }

  function hsv01ToHex(h, s, v) {
    const rgb = hsvToRgb(h, Number(s) * 100, Number(v) * 100);
    return rgbToHex(rgb.r, rgb.g, rgb.b);
  }

  function mix(a, b, t = 0.5) {
    const from = hexToRgb(a);
    const to = hexToRgb(b);
    if (!from || !to) return normalizeHex(a) || normalizeHex(b) || BLACK;
    const weight = clamp(typeof t === 'number' && Number.isFinite(t) ? t : 0.5, 0, 1);
    const blend = (x, y) => x + (y - x) * weight;
    return rgbToHex(blend(from.r, to.r), blend(from.g, to.g), blend(from.b, to.b));
  }

  function themeBases(accentOrBases) {
    if (Array.isArray(accentOrBases)) {
      return DEFAULT_THEME.map((color, index) => normalizeHex(accentOrBases[index], color));
    }
    const bases = DEFAULT_THEME.slice();
    bases[ACCENT_SLOT] = normalizeHex(accentOrBases, ACCENT_FALLBACK);
    return bases;
  }

  function themeColumns(accentOrBases) {
    return themeBases(accentOrBases).map((base, index) => {
      if (index === 0) return [base, ...FIRST_COLUMN_GREYS];
      if (index === 1) return [base, ...SECOND_COLUMN_GREYS];
      return [...TINTS.map((t) => mix(base, WHITE, t)), base, ...SHADES.map((t) => mix(base, BLACK, t))];
    });
  }

  return Object.freeze({
    VERSION,
    STANDARD,
    DEFAULT_THEME,
    normalizeHex,
    hexToRgb,
    rgbToHex,
    rgbToHsv,
    hsvToRgb,
    hexToHsv01,
    hsv01ToHex,
    mix,
    themeColumns,
  });
});
