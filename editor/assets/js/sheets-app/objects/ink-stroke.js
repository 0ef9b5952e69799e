// Geometry of ink strokes: collecting the points of a stroke being drawn, the
// box and picture size a finished stroke is saved with, and whether a point on
// the grid lies on a saved stroke wherever it has been moved, sized or turned.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_POINTS = 2048;
  const MIN_STEP = 1;
  const MIN_SIZE = 20;
  // The model's bounds of an object's size in unzoomed pixels.
  const MAX_WIDTH = 1600;
  const MAX_HEIGHT = 1200;
  const MAX_PICTURE_SIDE = 2500;
  const MAX_PICTURE_SCALE = 2;
  const RADIANS = Math.PI / 180;

  // Adds `point` to a stroke's points unless it lies within a pixel of the last
  // one; a full stroke first drops every point at an odd position.
  function addInkPoint(points, point) {
    const last = points[points.length - 1];
    if (last && Math.hypot(point.x - last.x, point.y - last.y) < MIN_STEP) return false;
    if (points.length >= MAX_POINTS) {
      let kept = 0;
      for (let index = 0; index < points.length; index += 2) points[kept++] = points[index];
      points.length = kept;
    }
    points.push({ x: point.x, y: point.y });
    return true;
  }

  // Where a stroke of `points` (grid pixels), `width` screen pixels wide, is
  // saved at `zoom`: its box on the grid, its unzoomed size, the scale of its
  // picture and its points as fractions of the box.
  function inkStrokeLayout(points, width, zoom) {
    const pad = width / 2 + 2;
    const xs = points.map((point) => point.x);
    const ys = points.map((point) => point.y);
    const left = Math.min(...xs) - pad;
    const top = Math.min(...ys) - pad;
    const drawn = {
      width: Math.max(MIN_SIZE, (Math.max(...xs) + pad - left) / zoom),
      height: Math.max(MIN_SIZE, (Math.max(...ys) + pad - top) / zoom),
    };
    const scale = Math.min(MAX_PICTURE_SCALE, MAX_PICTURE_SIDE / Math.max(drawn.width, drawn.height));
    // A stroke larger than an object may be is kept whole, shrunk evenly.
    const fit = Math.min(1, MAX_WIDTH / drawn.width, MAX_HEIGHT / drawn.height);
    return {
      left,
      top,
      drawn,
      size: { width: drawn.width * fit, height: drawn.height * fit },
      scale,
      canvas: { width: Math.ceil(drawn.width * scale), height: Math.ceil(drawn.height * scale) },
      unzoomedPoints: points.map((point) => ({ x: (point.x - left) / zoom, y: (point.y - top) / zoom })),
      stroke: {
        width: width / zoom,
        points: points.map((point) => [(point.x - left) / zoom / drawn.width, (point.y - top) / zoom / drawn.height]),
      },
    };
  }

  function distanceToSegment(point, from, to) {
    const dx = to.x - from.x;
    const dy = to.y - from.y;
    const length = dx * dx + dy * dy;
    const along = length === 0 ? 0 : Math.min(1, Math.max(0, ((point.x - from.x) * dx + (point.y - from.y) * dy) / length));
    return Math.hypot(point.x - (from.x + along * dx), point.y - (from.y + along * dy));
  }

  // `point` turned back by the object's rotation about its centre, measured
  // from the box's top-left corner.
  function pointInObjectFrame(point, box, rotation) {
    const turn = -(Number(rotation) || 0) * RADIANS;
    const cx = box.left + box.width / 2;
    const cy = box.top + box.height / 2;
    const dx = point.x - cx;
    const dy = point.y - cy;
    return { x: cx + dx * Math.cos(turn) - dy * Math.sin(turn) - box.left, y: cy + dx * Math.sin(turn) + dy * Math.cos(turn) - box.top };
  }

  const strokePoints = (object) => (object && object.inkStroke && Array.isArray(object.inkStroke.points) ? object.inkStroke.points : null);

  parts.push(function installInkStroke(app) {
    const state = app.state;

    app.INK_MAX_POINTS = MAX_POINTS;
    app.addInkPoint = addInkPoint;
    app.inkStrokeLayout = inkStrokeLayout;

    // A saved stroke in a box of w × h view pixels at `zoom`: its points in
    // the box and its width, or null for an object that is no stroke.
    app.inkStrokeView = function (object, w, h, zoom) {
      const points = strokePoints(object);
      if (!points || points.length === 0) return null;
      const at = (pair) => ({ x: (Number(pair && pair[0]) || 0) * w, y: (Number(pair && pair[1]) || 0) * h });
      return { points: points.slice(0, MAX_POINTS + 1).map(at), width: (Number(object.inkStroke.width) || 0) * zoom };
    };

    // True when `point` (grid pixels) lies on an unlocked object's stroke.
    app.inkStrokeHit = function (object, point) {
      if (object.locked === true) return false;
      const box = app.sheetObjectScreenBox(object);
      const stroke = app.inkStrokeView(object, box.width, box.height, state.zoom);
      if (!stroke) return false;
      const local = pointInObjectFrame(point, box, object.rotation);
      const tolerance = app.STROKE_HIT_SLOP + stroke.width / 2;
      return stroke.points.some((current, index) => distanceToSegment(local, stroke.points[Math.max(0, index - 1)], current) <= tolerance);
    };

    // The front-most object of the active sheet whose stroke lies under `point`.
    app.inkObjectAt = function (point) {
      const layers = app.root.VemraGraphics.stackLayers([], state.workbook.activeSheet().objects || []);
      const hit = layers.reverse().find((layer) => app.inkStrokeHit(layer.record, point));
      return hit ? hit.record : null;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
