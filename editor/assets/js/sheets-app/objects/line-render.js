// How lines, arrows and connectors look on the sheet: a stroke across the box
// (a connector from its start to its end point, straight or in right angles),
// arrows and connectors ending in an open arrowhead.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Without a stored colour a line takes the theme's line colour (dark on light sheets).
  const THEME = Object.freeze({ line: 'var(--sheet-line-default, #33413b)' });
  const DASHES = Object.freeze({ dash: [8, 5], dot: [2, 4] });
  let markerCount = 0;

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
    app.lineStroke = (object, zoom) => app.root.VemraGraphics.lineStroke(object, zoom);

    function lineContent(object, zoom) {
      const { w, h, width: s, points } = app.lineStroke(object, zoom);
      const look = app.root.VemraGraphics.objectLook(object, THEME);
      const color = look.lineColor;
      const svg = svgElement('svg', { class: 'sheet-line-svg', width: w, height: h, viewBox: `0 0 ${w} ${h}`, 'aria-hidden': 'true' });
      const stroke = svgElement('polyline', {
        points: points.map((point) => `${point.x},${point.y}`).join(' '),
        fill: 'none',
        'stroke-width': s,
        'stroke-linecap': 'round',
        'stroke-linejoin': 'round',
      });
      stroke.style.stroke = color;
      if (DASHES[look.lineStyle]) stroke.setAttribute('stroke-dasharray', DASHES[look.lineStyle].map((part) => part * zoom).join(' '));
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
