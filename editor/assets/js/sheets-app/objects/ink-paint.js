// Painting an ink stroke onto a canvas: the stroke being drawn over the grid
// and the picture a finished stroke is saved as use the same painter.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // `points` [{x, y}], `style` {colour, width, opacity}, both in the units the
  // canvas is drawn in before `scale`; the canvas is cleared first.
  function paintInk(canvas, points, style, scale = 1) {
    const context = canvas.getContext('2d');
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, canvas.width, canvas.height);
    if (!points || points.length === 0) return;
    context.setTransform(scale, 0, 0, scale, 0, 0);
    context.globalAlpha = style.opacity;
    context.lineCap = 'round';
    context.lineJoin = 'round';
    context.lineWidth = style.width;
    context.strokeStyle = style.colour;
    context.fillStyle = style.colour;
    context.beginPath();
    if (points.length === 1) {
      context.arc(points[0].x, points[0].y, style.width / 2, 0, Math.PI * 2);
      context.fill();
      return;
    }
    context.moveTo(points[0].x, points[0].y);
    for (let index = 1; index < points.length; index += 1) context.lineTo(points[index].x, points[index].y);
    context.stroke();
  }

  parts.push(function installInkPaint(app) {
    app.paintInk = paintInk;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
