// Accessibility layer: colour parsing with transparency, and the contrast
// ratio of text over its background.
(function (root) {
  'use strict';
  const parts = root.VemraAccessibilityParts || (root.VemraAccessibilityParts = {});

  const WHITE = Object.freeze({ r: 255, g: 255, b: 255, a: 1 });
  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));

  function parseHex(digits) {
    const full = digits.length <= 4 ? [...digits].map((digit) => digit + digit).join('') : digits;
    const channel = (at) => parseInt(full.slice(at, at + 2), 16);
    return { r: channel(0), g: channel(2), b: channel(4), a: full.length === 8 ? channel(6) / 255 : 1 };
  }

  function parseFunctional(body, withAlpha) {
    const values = body.split(',').map((part) => part.trim());
    if (values.length !== (withAlpha ? 4 : 3) || values.some((part) => !/^[+-]?(\d+\.?\d*|\.\d+)$/.test(part))) return null;
    const [r, g, b, a] = values.map(Number);
    return { r: clamp(r, 0, 255), g: clamp(g, 0, 255), b: clamp(b, 0, 255), a: withAlpha ? clamp(a, 0, 1) : 1 };
  }

  // {r, g, b, a} from "#rgb", "#rgba", "#rrggbb", "#rrggbbaa", rgb(...) or
  // rgba(...); null for "transparent" and anything else.
  function parseColor(value) {
    if (typeof value !== 'string') return null;
    const color = value.trim().toLowerCase();
    const hex = /^#([0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/.exec(color);
    if (hex) return parseHex(hex[1]);
    const functional = /^(rgba?)\(([^()]*)\)$/.exec(color);
    if (functional) return parseFunctional(functional[2], functional[1] === 'rgba');
    return null;
  }

  function over(top, bottom) {
    const blend = (channel) => top[channel] * top.a + bottom[channel] * (1 - top.a);
    return { r: blend('r'), g: blend('g'), b: blend('b'), a: 1 };
  }

  function luminance({ r, g, b }) {
    const linear = (channel) => {
      const c = channel / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
  }

  function contrastRatio(foreground, background) {
    const fg = parseColor(foreground);
    const bg = parseColor(background);
    if (!fg || !bg || fg.a === 0 || bg.a === 0) return null;
    const backdrop = over(bg, WHITE);
    const lighter = luminance(over(fg, backdrop));
    const darker = luminance(backdrop);
    return (Math.max(lighter, darker) + 0.05) / (Math.min(lighter, darker) + 0.05);
  }

  parts.contrast = Object.freeze({ parseColor, contrastRatio });
})(typeof globalThis !== 'undefined' ? globalThis : this);
