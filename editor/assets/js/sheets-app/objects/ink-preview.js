// The stroke being drawn, shown over the grid as a vector line: each pointer
// move adds one point to it, which costs the page next to nothing, so it is
// free for the next move at once (a canvas the size of the grid took the page
// hundreds of milliseconds to make and show the first time, and the moves of
// a fast first stroke arriving meanwhile were lost).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SVG = 'http://www.w3.org/2000/svg';

  parts.push(function installInkPreview(app) {
    const doc = app.document;

    // A preview over `grid` in the stroke's style {colour, width, opacity}
    // (grid pixels); `draw(points)` shows the points, `add(point)` one more.
    app.createInkPreview = function (grid, style) {
      const layer = doc.createElementNS(SVG, 'svg');
      layer.setAttribute('class', 'ink-preview');
      layer.setAttribute('width', String(grid.clientWidth));
      layer.setAttribute('height', String(grid.clientHeight));
      Object.assign(layer.style, { left: `${grid.offsetLeft}px`, top: `${grid.offsetTop}px`, width: `${grid.clientWidth}px`, height: `${grid.clientHeight}px` });
      // One path stroked at the stroke's opacity, as the saved picture is painted: crossings are not darker.
      const line = doc.createElementNS(SVG, 'polyline');
      const dot = doc.createElementNS(SVG, 'circle');
      for (const [name, value] of [['fill', 'none'], ['stroke', style.colour], ['stroke-width', style.width], ['stroke-linecap', 'round'], ['stroke-linejoin', 'round'], ['opacity', style.opacity]]) line.setAttribute(name, String(value));
      for (const [name, value] of [['fill', style.colour], ['r', style.width / 2], ['opacity', style.opacity]]) dot.setAttribute(name, String(value));
      layer.append(line, dot);
      grid.parentNode.appendChild(layer);
      const pointOf = ({ x, y }) => {
        const point = layer.createSVGPoint();
        point.x = x;
        point.y = y;
        return point;
      };
      // A stroke of one point is a dot of the stroke's width.
      const showDot = (points) => {
        dot.style.display = points.length === 1 ? '' : 'none';
        if (points.length === 1) {
          dot.setAttribute('cx', String(points[0].x));
          dot.setAttribute('cy', String(points[0].y));
        }
      };
      return {
        element: layer,
        draw(points) {
          line.points.clear();
          for (const point of points) line.points.appendItem(pointOf(point));
          showDot(points);
        },
        add(point, points) {
          line.points.appendItem(pointOf(point));
          showDot(points);
        },
        remove: () => layer.remove(),
      };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
