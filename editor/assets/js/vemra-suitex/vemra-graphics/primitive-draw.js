// Graphics runtime: drawing a shape, text frame, line or arrow by dragging:
// the box from the press to the pointer (square with Shift, or a line's end
// snapped to 45°) and the record it becomes.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});

  const MIN_DRAG = 4;
  const MIN_SIZE = 20;
  const SNAP = Math.PI / 4;
  const NEW_LINE_WIDTH = 3;

  // With Shift a line's end turns to the nearest multiple of 45° about the start, keeping its length.
  function snappedEndpoint(start, end) {
    const length = Math.hypot(end.x - start.x, end.y - start.y);
    const angle = Math.round(Math.atan2(end.y - start.y, end.x - start.x) / SNAP) * SNAP;
    return { x: start.x + Math.cos(angle) * length, y: start.y + Math.sin(angle) * length };
  }

  // A line's box in view pixels: its length by 20 (zoomed), centred on the segment, turned by its angle.
  function lineGeometryFromPoints(start, end, zoom = 1) {
    const length = Math.hypot(end.x - start.x, end.y - start.y);
    const width = Math.max(MIN_SIZE, length / zoom);
    const centre = { x: (start.x + end.x) / 2, y: (start.y + end.y) / 2 };
    const degrees = (Math.atan2(end.y - start.y, end.x - start.x) * 180) / Math.PI;
    return { length, width, height: MIN_SIZE, rotation: Math.round(((degrees + 360) % 360) * 100) / 100, left: centre.x - (width * zoom) / 2, top: centre.y - (MIN_SIZE * zoom) / 2 };
  }

  function createPrimitiveDrawSession({ kind, shape = '', start, zoom = 1 }) {
    return { kind, shape, start: { x: start.x, y: start.y }, zoom: zoom > 0 ? zoom : 1, box: { left: start.x, top: start.y, width: 0, height: 0 } };
  }

  // The box in view pixels from the press to `point`; Shift keeps it square.
  function updatePrimitiveDrawSession(session, point, { shift = false } = {}) {
    if (session.kind === 'line') {
      session.end = shift ? snappedEndpoint(session.start, point) : { x: point.x, y: point.y };
      const { left, top, width, height, rotation } = lineGeometryFromPoints(session.start, session.end, 1);
      const thin = Math.min(height, 4);
      session.box = { left, top: top + (height - thin) / 2, width, height: thin, rotation };
      return session.box;
    }
    let dx = point.x - session.start.x;
    let dy = point.y - session.start.y;
    if (shift) {
      const side = Math.max(Math.abs(dx), Math.abs(dy));
      dx = Math.sign(dx || 1) * side;
      dy = Math.sign(dy || 1) * side;
    }
    session.box = { left: Math.min(session.start.x, session.start.x + dx), top: Math.min(session.start.y, session.start.y + dy), width: Math.abs(dx), height: Math.abs(dy) };
    return session.box;
  }

  // The new object (`record`: type, size in sheet pixels…) and its top-left corner
  // in view pixels (`origin`; a connector gives its `ends` instead), or null for
  // a drag too short to mean anything.
  function primitiveObjectPatch(session) {
    const { box, zoom } = session;
    if (session.kind === 'line') {
      const line = lineGeometryFromPoints(session.start, session.end || session.start, zoom);
      if (line.length < MIN_DRAG) return null;
      // A connector's box is fitted to its two ends (in view pixels here) once they are glued.
      if (session.shape === 'connector') return { ends: { start: { ...session.start }, end: { ...session.end } }, record: { type: 'line', lineKind: 'connector', rotation: 0, lineWidth: NEW_LINE_WIDTH, content: { routing: 'straight' } } };
      return { origin: { x: line.left, y: line.top }, record: { type: 'line', lineKind: session.shape, width: line.width, height: line.height, rotation: line.rotation, lineWidth: NEW_LINE_WIDTH } };
    }
    if (Math.max(box.width, box.height) < MIN_DRAG) return null;
    const size = { width: Math.max(MIN_SIZE, box.width / zoom), height: Math.max(MIN_SIZE, box.height / zoom) };
    const record = session.kind === 'text' ? { type: 'text', ...size } : { type: 'shape', shape: session.shape, ...size };
    return { origin: { x: box.left, y: box.top }, record };
  }

  parts.primitiveDraw = Object.freeze({ snappedEndpoint, lineGeometryFromPoints, createPrimitiveDrawSession, updatePrimitiveDrawSession, primitiveObjectPatch });
})(typeof globalThis !== 'undefined' ? globalThis : this);
