// Graphics runtime: the look a shape, text frame or line is drawn with (its
// fill, outline and text), its own settings completed by the defaults, and
// where a line's stroke runs in its box. The sheet draws from it, and so do
// files that carry the drawing, so what they show is what the student drew.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});
  const { SHAPE_DEFAULTS, objectFill } = parts.shapes;

  // The colours a theme gives what has none of its own, in the light
  // appearance (printed pages and files take it whatever the page shows).
  const LIGHT_THEME = Object.freeze({ panel: '#ffffff', lineStrong: '#b9c4bf', line: '#33413b', text: '#17202a' });
  const TEXT = Object.freeze({ fontFamily: 'Inter', fontSize: 12, onLight: '#17202a', onDark: '#f4f6f5' });
  // Above this brightness (0–255) a fill takes dark text.
  const LIGHT_FILL = 150;
  const KINDS = Object.freeze({
    shape: Object.freeze({ fill: () => SHAPE_DEFAULTS.fillColor, line: () => SHAPE_DEFAULTS.lineColor, lineWidth: SHAPE_DEFAULTS.lineWidth, maxLineWidth: 8, fontSizes: [6, 72] }),
    text: Object.freeze({ fill: (theme) => theme.panel, line: (theme) => theme.lineStrong, lineWidth: 1, maxLineWidth: 40, fontSizes: [6, 240] }),
    line: Object.freeze({ fill: () => '', line: (theme) => theme.line, lineWidth: 3, maxLineWidth: 8, fontSizes: [6, 72] }),
  });
  const HEX = /^#[0-9a-f]{6}$/i;

  const bounded = (value, fallback, min, max) => {
    const number = value === null || value === '' || value === undefined ? NaN : Number(value);
    return Math.min(max, Math.max(min, Number.isFinite(number) ? number : fallback));
  };
  const percent = (value, fallback) => bounded(value, fallback, 0, 100);

  const kindOf = (object) => (object.type === 'text' ? 'text' : object.type === 'line' ? 'line' : 'shape');

  // Without its own colour, text on a light fill stays dark in any theme.
  function defaultTextColor(fill, theme) {
    const colour = fill.kind === 'solid' ? fill.color : fill.kind === 'gradient' ? fill.stops[0].color : '';
    if (!HEX.test(colour)) return theme.text;
    const value = parseInt(colour.slice(1), 16);
    const brightness = 0.299 * ((value >> 16) & 255) + 0.587 * ((value >> 8) & 255) + 0.114 * (value & 255);
    return brightness > LIGHT_FILL ? TEXT.onLight : TEXT.onDark;
  }

  // {fill, lineColor, lineWidth (unzoomed pixels), lineStyle, textColor,
  // fontFamily, fontSize (pixels)} of a shape, text frame or line; `theme`
  // gives the page's colours for frames and lines (the light ones by default).
  function objectLook(object, theme = LIGHT_THEME) {
    const kind = KINDS[kindOf(object)];
    const colours = { ...LIGHT_THEME, ...theme };
    const fill = object.type === 'line' ? { kind: 'none' } : objectFill(object, kind.fill(colours));
    return {
      fill,
      lineColor: HEX.test(String(object.lineColor)) ? object.lineColor : kind.line(colours),
      lineWidth: bounded(object.lineWidth, kind.lineWidth, 0, kind.maxLineWidth),
      lineStyle: typeof object.lineStyle === 'string' ? object.lineStyle : 'solid',
      textColor: HEX.test(String(object.textColor)) ? object.textColor : defaultTextColor(fill, colours),
      fontFamily: String(object.fontFamily || TEXT.fontFamily).replace(/["'<>]/g, ''),
      fontSize: bounded(object.fontSize, TEXT.fontSize, ...kind.fontSizes),
    };
  }

  // The points of a line across its box of w × h (a connector from its start
  // to its end, straight or in right angles; any other line through the
  // middle, short of the box's ends for its caps and head).
  function linePoints(object, w, h) {
    if (object.lineKind !== 'connector') return [{ x: w * 0.02, y: h / 2 }, { x: w * 0.96, y: h / 2 }];
    const content = object.content || {};
    const start = { x: (percent(content.startX, 3) / 100) * w, y: (percent(content.startY, 50) / 100) * h };
    const end = { x: (percent(content.endX, 97) / 100) * w, y: (percent(content.endY, 50) / 100) * h };
    if (content.routing !== 'elbow') return [start, end];
    if (Math.abs(end.x - start.x) >= Math.abs(end.y - start.y)) {
      const middle = (start.x + end.x) / 2;
      return [start, { x: middle, y: start.y }, { x: middle, y: end.y }, end];
    }
    const middle = (start.y + end.y) / 2;
    return [start, { x: start.x, y: middle }, { x: end.x, y: middle }, end];
  }

  // A line's stroke at `zoom`: its box of w × h, its width and its points, in view pixels.
  function lineStroke(object, zoom = 1) {
    const w = Math.max(20, Number(object.width) || 20) * zoom;
    const h = Math.max(20, Number(object.height) || 20) * zoom;
    return { w, h, width: objectLook(object).lineWidth * zoom, points: linePoints(object, w, h) };
  }

  parts.objectLook = Object.freeze({ LIGHT_THEME, objectLook, lineStroke });
})(typeof globalThis !== 'undefined' ? globalThis : this);
