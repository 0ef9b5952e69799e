// UI runtime part: the gradient fill's normal form, arithmetic on its colour
// stops and the CSS that previews it.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});

  const MAX_STOPS = 10;
  const INNER_GAP = 0.1;
  const NEAR_STOP = 0.5;
  const ZERO_WIDTH = 0.0001;
  const OPAQUE = 0.999;
  const TRANSPARENT = 'transparent';

  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));
  const numberOr = (value, fallback) => (typeof value === 'number' && Number.isFinite(value) ? value : typeof value === 'string' && value.trim() !== '' && Number.isFinite(Number(value)) ? Number(value) : fallback);
  const oneDecimal = (value) => Math.round(value * 10) / 10;
  // Offsets built by adding the minimum gap stay exact to the thousandth.
  const exact = (value) => Math.round(value * 1000) / 1000;
  const colors = () => root.VemraColors;

  const isTransparent = (value) => typeof value === 'string' && value.replace(/\s+/g, '').toLowerCase() === TRANSPARENT;

  // "transparent", a six-digit lower-case colour, or `fallback`.
  function normalizeHex(value, fallback = null) {
    if (isTransparent(value)) return TRANSPARENT;
    return colors().normalizeHex(value, fallback);
  }

  function rgba(value) {
    const rgb = colors().hexToRgb(value);
    return rgb ? { ...rgb, a: 1 } : { r: 0, g: 0, b: 0, a: 1 };
  }

  function mixColor(a, b, t = 0.5) {
    const clearA = isTransparent(a);
    const clearB = isTransparent(b);
    if (!clearA && !clearB) return colors().mix(a, b, t);
    if (clearA && clearB) return TRANSPARENT;
    const weight = clamp(numberOr(t, 0.5), 0, 1);
    const from = clearA ? { ...rgba(b), a: 0 } : rgba(a);
    const to = clearB ? { ...rgba(a), a: 0 } : rgba(b);
    const blend = (x, y) => x + (y - x) * weight;
    const [r, g, bl, alpha] = [blend(from.r, to.r), blend(from.g, to.g), blend(from.b, to.b), blend(from.a, to.a)];
    if (alpha >= OPAQUE) return colors().rgbToHex(r, g, bl);
    return `rgba(${Math.round(r)}, ${Math.round(g)}, ${Math.round(bl)}, ${Math.round(alpha * 1000) / 1000})`;
  }

  function normalizeStops(stops, fallback1 = '#ffffff', fallback2 = '#000000') {
    const first = normalizeHex(fallback1, '#ffffff');
    const second = normalizeHex(fallback2, '#000000');
    const entries = (Array.isArray(stops) ? stops : []).map((stop, index) => {
      const entry = stop && typeof stop === 'object' ? stop : {};
      return {
        color: normalizeHex(entry.color, index === 0 ? first : second),
        offset: clamp(numberOr(entry.offset, index === 0 ? 0 : 100), 0, 100),
      };
    });
    // A stable sort, then at most ten; the last kept stop closes the ramp at 100.
    const sorted = entries
      .map((entry, index) => ({ entry, index }))
      .sort((a, b) => a.entry.offset - b.entry.offset || a.index - b.index)
      .map(({ entry }) => entry)
      .slice(0, MAX_STOPS);
    if (sorted.length < 2) return [{ color: first, offset: 0 }, { color: second, offset: 100 }];
    sorted[0].offset = 0;
    sorted[sorted.length - 1].offset = 100;
    for (let index = 1; index < sorted.length - 1; index += 1) {
      sorted[index].offset = exact(clamp(sorted[index].offset, sorted[index - 1].offset + INNER_GAP, 100 - INNER_GAP));
    }
    return sorted;
  }

  const stopsCss = (stops, f1, f2) => normalizeStops(stops, f1, f2).map((stop) => `${stop.color} ${oneDecimal(stop.offset)}%`).join(', ');

  function colorAt(stops, offset) {
    const list = normalizeStops(stops);
    const at = clamp(numberOr(offset, 0), 0, 100);
    if (at <= list[0].offset) return list[0].color;
    const last = list[list.length - 1];
    if (at >= last.offset) return last.color;
    const right = list.findIndex((stop) => stop.offset >= at);
    const a = list[right - 1];
    const b = list[right];
    return mixColor(a.color, b.color, (at - a.offset) / Math.max(ZERO_WIDTH, b.offset - a.offset));
  }

  function type(value, allowed) {
    const list = Array.isArray(allowed) && allowed.length > 0 ? allowed : ['linear'];
    return list.includes(value) ? value : list[0];
  }

  function ensureStyle(style, fallback = '#ffffff', { types = ['linear', 'radial'] } = {}) {
    const source = style && typeof style === 'object' ? style : {};
    const gradientType = type(source.gradientType, types);
    const firstColor = [source.fillColor1, source.gradientColor1, source.fill, source.color, fallback].map((value) => normalizeHex(value)).find(Boolean) || '#ffffff';
    const lastColor = [source.fillColor2, source.gradientColor2].map((value) => normalizeHex(value)).find(Boolean) || firstColor;
    const stops = normalizeStops(source.gradientStops, firstColor, lastColor);
    const radiusX = clamp(numberOr(source.gradientRadiusX, 70), 2, 300);
    return {
      ...source,
      fillType: 'gradient',
      gradientType,
      gradientShape: source.gradientShape === 'ellipse' ? 'ellipse' : 'circle',
      gradientAngle: numberOr(source.gradientAngle, gradientType === 'linear' ? 90 : 0),
      gradientCenterX: clamp(numberOr(source.gradientCenterX, 50), 0, 100),
      gradientCenterY: clamp(numberOr(source.gradientCenterY, 50), 0, 100),
      gradientRadiusX: radiusX,
      gradientRadiusY: clamp(numberOr(source.gradientRadiusY, radiusX), 2, 300),
      gradientStops: stops,
      gradientColor1: stops[0].color,
      fillColor1: stops[0].color,
      gradientColor2: stops[stops.length - 1].color,
      fillColor2: stops[stops.length - 1].color,
    };
  }

  function previewCss(style, fallback = '#ffffff', options = {}) {
    const s = ensureStyle(style, fallback, options);
    const list = stopsCss(s.gradientStops);
    const centre = `${s.gradientCenterX}% ${s.gradientCenterY}%`;
    if (s.gradientType === 'radial') {
      // CSS takes no percentage radius for a circle: both radii name the per cent.
      const radiusY = s.gradientShape === 'ellipse' ? s.gradientRadiusY : s.gradientRadiusX;
      const shape = `ellipse ${s.gradientRadiusX}% ${radiusY}%`;
      return `radial-gradient(${shape} at ${centre}, ${list})`;
    }
    if (s.gradientType === 'diamond') return `conic-gradient(from ${s.gradientAngle}deg at ${centre}, ${list}, ${s.gradientStops[0].color})`;
    return `linear-gradient(${s.gradientAngle}deg, ${list})`;
  }

  const reverseStops = (stops) => normalizeStops(stops).map((stop) => ({ color: stop.color, offset: exact(100 - stop.offset) })).reverse();

  function addStop(stops, offset, { maxStops = MAX_STOPS, color } = {}) {
    const list = normalizeStops(stops);
    if (list.length >= maxStops) return { stops: list, index: -1, added: false };
    const at = clamp(oneDecimal(numberOr(offset, 50)), 1, 99);
    const near = list.findIndex((stop) => Math.abs(stop.offset - at) <= NEAR_STOP);
    if (near >= 0) return { stops: list, index: near, added: false };
    const index = list.findIndex((stop) => stop.offset >= at);
    const wanted = color !== undefined && color !== null ? color : colorAt(list, at);
    const stop = { color: normalizeHex(wanted) || list[index - 1].color, offset: at };
    return { stops: [...list.slice(0, index), stop, ...list.slice(index)], index, added: true };
  }

  function removeStop(stops, index) {
    const list = normalizeStops(stops);
    if (list.length <= 2 || index <= 0 || index >= list.length - 1) return { stops: list, index, removed: false };
    return { stops: list.filter((_, at) => at !== index), index: index - 1, removed: true };
  }

  // An inner stop moves at most to 1 from either neighbour; when they are
  // closer than that it stays halfway between them.
  function moveStop(stops, index, offset) {
    const list = normalizeStops(stops);
    if (index <= 0 || index >= list.length - 1) return list;
    const previous = list[index - 1].offset;
    const next = list[index + 1].offset;
    const low = previous + 1;
    const high = next - 1;
    const at = low <= high ? clamp(numberOr(offset, list[index].offset), low, high) : (previous + next) / 2;
    return list.map((stop, position) => (position === index ? { color: stop.color, offset: exact(at) } : stop));
  }

  function bestGap(stops) {
    const list = Array.isArray(stops) ? normalizeStops(stops) : [];
    let best = null;
    for (let index = 1; index < list.length; index += 1) {
      const width = list[index].offset - list[index - 1].offset;
      if (!best || width > best.width) best = { width, middle: (list[index].offset + list[index - 1].offset) / 2 };
    }
    return best && best.width > 0 ? exact(best.middle) : 50;
  }

  parts.gradient = Object.freeze({
    normalizeHex,
    mixColor,
    normalizeStops,
    stopsCss,
    colorAt,
    type,
    ensureStyle,
    previewCss,
    reverseStops,
    addStop,
    removeStop,
    moveStop,
    bestGap,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
