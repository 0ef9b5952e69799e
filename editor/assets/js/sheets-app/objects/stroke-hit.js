// Lines, arrows, connectors and ink strokes take a press only on their stroke,
// with a few pixels to spare: the rest of their box lets it through to the
// cells and objects under it, so a connector or a loop of ink across a group's
// middle leaves the cells there in reach.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SLOP = 5;
  // A stroke of one point is a dot: a second point a hair away gives it its round caps.
  const DOT_LENGTH = 0.01;

  parts.push(function installStrokeHit(app) {
    const doc = app.document;
    const svgElement = (name, attributes) => app.root.VemraGraphics.svgElement(doc, name, attributes);

    app.STROKE_HIT_SLOP = SLOP;

    function strokeOf(object, zoom) {
      if (object.type === 'line') return app.lineStroke(object, zoom);
      if (object.type === 'image') return app.inkStrokeView(object, object.width * zoom, object.height * zoom, zoom);
      return null;
    }

    // The invisible, wider copy of an object's stroke that takes its presses,
    // or null for an object pressed anywhere in its box.
    app.objectStrokeHitArea = function (object, zoom) {
      const stroke = strokeOf(object, zoom);
      if (!stroke || stroke.points.length === 0) return null;
      const [first] = stroke.points;
      const points = stroke.points.length > 1 ? stroke.points : [first, { x: first.x + DOT_LENGTH, y: first.y }];
      const area = svgElement('svg', { class: 'sheet-object-stroke-hit', 'aria-hidden': 'true' });
      area.appendChild(
        svgElement('path', {
          d: points.map((point, index) => `${index === 0 ? 'M' : 'L'}${point.x} ${point.y}`).join(' '),
          'stroke-width': stroke.width + 2 * SLOP,
          'stroke-linecap': 'round',
          'stroke-linejoin': 'round',
        }),
      );
      return area;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
