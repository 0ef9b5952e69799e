// Graphics runtime: the shape catalogue, each shape's outline in a 100 × 100
// box, fills, and the SVG element that draws a shape onto its object box.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});

  const SVG_NS = 'http://www.w3.org/2000/svg';
  const SHAPE_TYPES = Object.freeze([
    ['rectangle', 'Rectangle'],
    ['oval', 'Oval'],
    ['triangle', 'Triangle'],
    ['diamond', 'Diamond'],
    ['pentagon', 'Pentagon'],
    ['hexagon', 'Hexagon'],
    ['octagon', 'Octagon'],
    ['parallelogram', 'Parallelogram'],
    ['trapezoid', 'Trapezoid'],
    ['star', 'Star'],
    ['arrow-right', 'Right arrow'],
    ['arrow-left', 'Left arrow'],
    ['arrow-up', 'Up arrow'],
    ['arrow-down', 'Down arrow'],
    ['chevron', 'Chevron'],
    ['cross', 'Cross'],
    ['heart', 'Heart'],
  ].map(([type, caption]) => Object.freeze({ type, caption })));
  const SHAPE_POINTS = Object.freeze({
    triangle: '50,0 100,100 0,100',
    diamond: '50,0 100,50 50,100 0,50',
    pentagon: '50,0 98,38 80,100 20,100 2,38',
    hexagon: '25,0 75,0 100,50 75,100 25,100 0,50',
    octagon: '29,0 71,0 100,29 100,71 71,100 29,100 0,71 0,29',
    parallelogram: '20,0 100,0 80,100 0,100',
    trapezoid: '20,0 80,0 100,100 0,100',
    star: '50,0 61,35 98,35 68,57 79,94 50,72 21,94 32,57 2,35 39,35',
    'arrow-right': '0,20 62,20 62,0 100,50 62,100 62,80 0,80',
    'arrow-left': '100,20 38,20 38,0 0,50 38,100 38,80 100,80',
    'arrow-up': '20,100 20,38 0,38 50,0 100,38 80,38 80,100',
    'arrow-down': '20,0 20,62 0,62 50,100 100,62 80,62 80,0',
    chevron: '0,0 62,0 100,50 62,100 0,100 38,50',
    cross: '35,0 65,0 65,35 100,35 100,65 65,65 65,100 35,100 35,65 0,65 0,35 35,35',
  });
  const HEART_PATH =
    'M50 100 C41.6667 89.0244 0 63.4146 0 31.7073 C0 13.4146 13.0952 0 29.7619 0 C39.2857 0 46.4286 4.878 50 13.4146 C53.5714 4.878 60.7143 0 70.2381 0 C86.9048 0 100 13.4146 100 31.7073 C100 63.4146 58.3333 89.0244 50 100 Z';
  const KNOWN = new Set(SHAPE_TYPES.map((entry) => entry.type));
  // The menu's data attributes spell the arrows in camel case.
  const ALIASES = Object.freeze({ ellipse: 'oval', arrowright: 'arrow-right', arrowleft: 'arrow-left', arrowup: 'arrow-up', arrowdown: 'arrow-down' });
  const SHAPE_DEFAULTS = Object.freeze({ fillColor: '#e7f4ee', lineColor: '#13875a', lineWidth: 2, fontSize: 12, padding: 7 });
  const DASHES = Object.freeze({ dash: '6 4', dot: '1 3' });
  const HEX = /^#[0-9a-f]{6}$/i;
  const MAX_PADDING = 48;

  const finite = (value, fallback) => (value !== null && value !== '' && Number.isFinite(Number(value)) ? Number(value) : fallback);
  const bounded = (value, fallback, min, max) => Math.min(max, Math.max(min, finite(value, fallback)));

  function normalizeShapeType(value) {
    const key = String(value || '').trim().toLowerCase();
    const type = ALIASES[key.replace(/[-_\s]/g, '')] || key;
    return KNOWN.has(type) ? type : 'rectangle';
  }

  const objectPadding = (object) => bounded(object && object.padding, SHAPE_DEFAULTS.padding, 0, MAX_PADDING);

  // What fills the box: {kind: none | solid | gradient | image, ...}.
  function objectFill(object, fallback = SHAPE_DEFAULTS.fillColor) {
    const type = String(object.fillType || 'solid');
    if (type === 'none' || object.fillColor === 'transparent') return { kind: 'none' };
    if (type === 'image' && parts.pictures.isStoredPicture(object.fillImageDataUrl)) return { kind: 'image', dataUrl: object.fillImageDataUrl, fit: object.fillImageFit === 'contain' ? 'contain' : 'cover' };
    const color = HEX.test(String(object.fillColor)) ? String(object.fillColor) : fallback;
    if (type === 'gradient') return { kind: 'gradient', ...gradientOf(object, color) };
    return { kind: 'solid', color };
  }

  function gradientOf(object, firstColor) {
    const first = HEX.test(String(object.fillColor1)) ? object.fillColor1 : firstColor;
    const last = HEX.test(String(object.fillColor2)) ? object.fillColor2 : '#ffffff';
    const listed = Array.isArray(object.gradientStops) ? object.gradientStops.filter((stop) => stop && HEX.test(String(stop.color))) : [];
    const stops = (listed.length >= 2 ? listed : [{ color: first, offset: 0 }, { color: last, offset: 100 }]).map((stop) => ({ color: String(stop.color), offset: bounded(stop.offset, 0, 0, 100) }));
    return {
      gradientType: ['radial', 'diamond'].includes(object.gradientType) ? object.gradientType : 'linear',
      angle: finite(object.gradientAngle, 90),
      centerX: finite(object.gradientCenterX, 50),
      centerY: finite(object.gradientCenterY, 50),
      radius: Math.max(0.02, finite(object.gradientRadiusX, 70) / 100),
      stops,
    };
  }

  function svgElement(doc, name, attributes) {
    const element = doc.createElementNS(SVG_NS, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
    return element;
  }

  function outlineElement(doc, object, type) {
    if (type === 'rectangle') {
      const radius = Math.min(50, bounded(object.radius, 0, 0, 1000));
      return svgElement(doc, 'rect', { x: 1, y: 1, width: 98, height: 98, rx: radius, ry: radius });
    }
    if (type === 'oval') return svgElement(doc, 'ellipse', { cx: 50, cy: 50, rx: 49, ry: 49 });
    if (type === 'heart') return svgElement(doc, 'path', { d: HEART_PATH });
    return svgElement(doc, 'polygon', { points: SHAPE_POINTS[type] });
  }

  function paintDefinition(doc, fill, id) {
    if (fill.kind === 'gradient') {
      const linear = fill.gradientType === 'linear';
      const gradient = linear
        ? svgElement(doc, 'linearGradient', { id, x1: 0, y1: 0.5, x2: 1, y2: 0.5, gradientTransform: `rotate(${fill.angle - 90} 0.5 0.5)` })
        : svgElement(doc, 'radialGradient', { id, cx: fill.centerX / 100, cy: fill.centerY / 100, r: fill.radius });
      for (const stop of fill.stops) gradient.appendChild(svgElement(doc, 'stop', { offset: `${stop.offset}%`, 'stop-color': stop.color }));
      return gradient;
    }
    const pattern = svgElement(doc, 'pattern', { id, patternUnits: 'objectBoundingBox', patternContentUnits: 'objectBoundingBox', width: 1, height: 1 });
    const image = svgElement(doc, 'image', { x: 0, y: 0, width: 1, height: 1, preserveAspectRatio: fill.fit === 'contain' ? 'xMidYMid meet' : 'xMidYMid slice' });
    image.setAttribute('href', fill.dataUrl);
    pattern.appendChild(image);
    return pattern;
  }

  let paintCount = 0;

  // The shape drawn as an SVG stretched over its box; the outline keeps its
  // pixel width at any size.
  function shapeElementMarkup(doc, object, { zoom = 1 } = {}) {
    const type = normalizeShapeType(object.shape);
    const svg = svgElement(doc, 'svg', { viewBox: '0 0 100 100', preserveAspectRatio: 'none', class: 'sheet-shape-svg', 'aria-hidden': 'true' });
    const outline = outlineElement(doc, object, type);
    const look = parts.objectLook.objectLook(object);
    const fill = look.fill;
    let paint = 'none';
    if (fill.kind === 'solid') paint = fill.color;
    if (fill.kind === 'gradient' || fill.kind === 'image') {
      const id = `vemra-shape-paint-${(paintCount += 1)}`;
      const defs = svgElement(doc, 'defs', {});
      defs.appendChild(paintDefinition(doc, fill, id));
      svg.appendChild(defs);
      paint = `url(#${id})`;
    }
    const width = look.lineWidth;
    const attributes = { fill: paint, stroke: width > 0 ? look.lineColor : 'none', 'stroke-width': width * zoom, 'vector-effect': 'non-scaling-stroke', 'stroke-linejoin': 'round', 'stroke-linecap': 'round' };
    if (DASHES[object.lineStyle]) attributes['stroke-dasharray'] = DASHES[object.lineStyle].split(' ').map((part) => Number(part) * zoom).join(' ');
    for (const [key, value] of Object.entries(attributes)) outline.setAttribute(key, String(value));
    svg.appendChild(outline);
    return svg;
  }

  // The Shape menu's buttons get a drawn preview of their shape.
  function hydrateShapeMenu(menu) {
    if (!menu) return;
    for (const button of menu.querySelectorAll('[data-shape-type]')) {
      if (button.querySelector('.sheet-shape-svg')) continue;
      button.replaceChildren(shapeElementMarkup(button.ownerDocument, { shape: button.dataset.shapeType, fillColor: '#e7f4ee', lineColor: '#13875a', lineWidth: 1.5 }));
    }
  }

  parts.shapes = Object.freeze({
    SHAPE_TYPES,
    SHAPE_POINTS,
    SHAPE_DEFAULTS,
    normalizeShapeType,
    objectPadding,
    objectFill,
    svgElement,
    shapeElementMarkup,
    hydrateShapeMenu,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
