// Graphics runtime: drawing a shape or text frame by dragging: the box from
// the press to the pointer (square with Shift) and the record it becomes.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});

  const MIN_DRAG = 4;
  const MIN_SIZE = 20;

  function createPrimitiveDrawSession({ kind, shape = '', start, zoom = 1 }) {
    return { kind, shape, start: { x: start.x, y: start.y }, zoom: zoom > 0 ? zoom : 1, box: { left: start.x, top: start.y, width: 0, height: 0 } };
  }

  // The box in view pixels from the press to `point`; Shift keeps it square.
  function updatePrimitiveDrawSession(session, point, { shift = false } = {}) {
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

  // The new object's type, shape and size in sheet pixels, or null for a drag too short to mean a box.
  function primitiveObjectPatch(session) {
    const { box, zoom } = session;
    if (Math.max(box.width, box.height) < MIN_DRAG) return null;
    const size = { width: Math.max(MIN_SIZE, box.width / zoom), height: Math.max(MIN_SIZE, box.height / zoom) };
    return session.kind === 'text' ? { type: 'text', ...size } : { type: 'shape', shape: session.shape, ...size };
  }

  parts.primitiveDraw = Object.freeze({ createPrimitiveDrawSession, updatePrimitiveDrawSession, primitiveObjectPatch });
})(typeof globalThis !== 'undefined' ? globalThis : this);
