// How lines, arrows and connectors look on the sheet: a stroke across the box
// (a connector from its start to its end point, straight or in right angles),
// arrows and connectors ending in an open arrowhead.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Without a stored colour a line takes the theme's line colour (dark on light sheets).
  const LINE = Object.freeze({ color: 'var(--sheet-line-default, #33413b)', width: 3, maxWidth: 8 });
  const DASHES = Object.freeze({ dash: [8, 5], dot: [2, 4] });
  const HEX = /^#[0-9a-f]{6}$/i;
  let markerCount = 0;

  const percent = (value, fallback) => Math.min(100, Math.max(0, Number.isFinite(Number(value)) && value !== null && value !== '' ? Number(value) : fallback));

  // The points of a line in view pixels inside a box of w × h.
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

  parts.push(function installLineRender(app) {
    const doc = app.document;

    const svgElement = (name, attributes) => app.root.VemraGraphics.svgElement(doc, name, attributes);

    // An open arrowhead sized by the stroke width s.
    function arrowMarker(id, s, color) {
      const m = Math.max(8, 4 * s);
      const k = Math.max(0.45 * s, 0.14 * m);
      const tip = m - 0.45 * s;
      const marker = svgElement('marker', { id, markerUnits: 'userSpaceOnUse', markerWidth: m, markerHeight: m, refX: tip, refY: m / 2, orient: 'auto', overflow: 'visible' });
      const head = svgElement('path', { d: `M${k} ${k} L${tip} ${m / 2} L${k} ${m - k}`, fill: 'none', 'stroke-width': Math.max(0.5, s), 'stroke-linecap': 'round', 'stroke-linejoin': 'round' });
      head.style.stroke = color;
      marker.appendChild(head);
      return marker;
    }

    // A line's stroke at `zoom`: its points and width in view pixels inside its box of w × h.
    app.lineStroke = function (object, zoom) {
      const w = Math.max(20, Number(object.width) || 20) * zoom;
      const h = Math.max(20, Number(object.height) || 20) * zoom;
      const width = Math.min(LINE.maxWidth, Math.max(0, Number.isFinite(Number(object.lineWidth)) ? Number(object.lineWidth) : LINE.width)) * zoom;
      return { w, h, width, points: linePoints(object, w, h) };
    };

    function lineContent(object, zoom) {
      const { w, h, width: s, points } = app.lineStroke(object, zoom);
      const color = HEX.test(String(object.lineColor)) ? object.lineColor : LINE.color;
      const svg = svgElement('svg', { class: 'sheet-line-svg', width: w, height: h, viewBox: `0 0 ${w} ${h}`, 'aria-hidden': 'true' });
      const stroke = svgElement('polyline', {
        points: points.map((point) => `${point.x},${point.y}`).join(' '),
        fill: 'none',
        'stroke-width': s,
        'stroke-linecap': 'round',
        'stroke-linejoin': 'round',
      });
      stroke.style.stroke = color;
      if (DASHES[object.lineStyle]) stroke.setAttribute('stroke-dasharray', DASHES[object.lineStyle].map((part) => part * zoom).join(' '));
      if (object.lineKind === 'arrow' || object.lineKind === 'connector') {
        const id = `vemra-line-head-${(markerCount += 1)}`;
        const defs = svgElement('defs', {});
        defs.appendChild(arrowMarker(id, s, color));
        svg.appendChild(defs);
        stroke.setAttribute('marker-end', `url(#${id})`);
      }
      svg.appendChild(stroke);
      return svg;
    }

    app.registerObjectContent(['line'], lineContent);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
