// Graphics runtime: boxes of floating objects in sheet pixels, resizing in an
// object's own rotated frame, rotation angles, and scaling or rotating a
// multiple selection from a snapshot taken when the drag began.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});

  const MIN_SIZE = 20;
  const SNAP_DEGREES = 15;
  const RADIANS = Math.PI / 180;
  const CORNERS = new Set(['nw', 'ne', 'se', 'sw']);
  const HANDLES = Object.freeze(['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w']);

  const finite = (value, fallback = 0) => (Number.isFinite(Number(value)) && value !== null && value !== '' ? Number(value) : fallback);

  function rect(left, top, width, height) {
    const box = { left: finite(left), top: finite(top), width: Math.max(0, finite(width)), height: Math.max(0, finite(height)) };
    return Object.assign(box, { right: box.left + box.width, bottom: box.top + box.height });
  }

  // `origin(anchor)` gives the anchor cell's top-left corner in sheet pixels.
  function objectBounds(object, origin) {
    const anchor = (object && object.anchor) || {};
    const corner = origin(anchor);
    return rect(corner.x + finite(anchor.offsetX), corner.y + finite(anchor.offsetY), finite(object.width), finite(object.height));
  }

  // The axis-aligned box around a box turned by `rotation` degrees about its centre.
  function visualObjectBounds(box, rotation = 0) {
    const turn = finite(rotation) * RADIANS;
    const cos = Math.abs(Math.cos(turn));
    const sin = Math.abs(Math.sin(turn));
    const width = box.width * cos + box.height * sin;
    const height = box.width * sin + box.height * cos;
    return rect(box.left + box.width / 2 - width / 2, box.top + box.height / 2 - height / 2, width, height);
  }

  function selectionBounds(boxes) {
    const list = (boxes || []).filter(Boolean);
    if (list.length === 0) return null;
    const left = Math.min(...list.map((box) => box.left));
    const top = Math.min(...list.map((box) => box.top));
    return rect(left, top, Math.max(...list.map((box) => box.left + box.width)) - left, Math.max(...list.map((box) => box.top + box.height)) - top);
  }

  const normalizeAngle = (degrees) => ((finite(degrees) % 360) + 360) % 360;

  // The start angle turned by `delta`, snapped to 15° with `snap`, rounded to 0.1°.
  function rotatedAngle(start, delta, snap = false) {
    const angle = normalizeAngle(finite(start) + finite(delta));
    const rounded = snap ? Math.round(angle / SNAP_DEGREES) * SNAP_DEGREES : Math.round(angle * 10) / 10;
    return rounded >= 360 ? 0 : rounded;
  }

  // Degrees the pointer turned around `centre` from `from` to `to`, clockwise on screen.
  function rotationDelta(centre, from, to) {
    const a = Math.atan2(from.y - centre.y, from.x - centre.x);
    const b = Math.atan2(to.y - centre.y, to.x - centre.x);
    return (b - a) / RADIANS;
  }

  // The scale of the two that departs more from 1, used on both axes.
  function uniformScale(scaleX, scaleY) {
    return Math.abs(scaleX - 1) >= Math.abs(scaleY - 1) ? scaleX : scaleY;
  }

  // Resizes `start` ({left, top, width, height, rotation}) by the pointer travel
  // (dx, dy) on `handle`: in the box's own frame the dragged edges move and the
  // opposite ones stay; corners keep the aspect with `keepAspect`.
  function resizeObjectBounds(start, handle, dx, dy, { keepAspect = false, minSize = MIN_SIZE } = {}) {
    const turn = finite(start.rotation) * RADIANS;
    const cos = Math.cos(turn);
    const sin = Math.sin(turn);
    const along = dx * cos + dy * sin;
    const across = -dx * sin + dy * cos;
    const h = String(handle || '');
    const w0 = start.width;
    const h0 = start.height;
    let width = w0 + (h.includes('e') ? along : h.includes('w') ? -along : 0);
    let height = h0 + (h.includes('s') ? across : h.includes('n') ? -across : 0);
    if (keepAspect && CORNERS.has(h) && w0 > 0 && h0 > 0) {
      const scale = Math.max(uniformScale(width / w0, height / h0), minSize / w0, minSize / h0);
      width = w0 * scale;
      height = h0 * scale;
    }
    width = Math.max(minSize, width);
    height = Math.max(minSize, height);
    // The centre moves by half the growth towards the dragged edges, in the box's frame.
    const shiftX = (h.includes('e') ? 1 : h.includes('w') ? -1 : 0) * ((width - w0) / 2);
    const shiftY = (h.includes('s') ? 1 : h.includes('n') ? -1 : 0) * ((height - h0) / 2);
    const centreX = start.left + w0 / 2 + shiftX * cos - shiftY * sin;
    const centreY = start.top + h0 / 2 + shiftX * sin + shiftY * cos;
    return rect(centreX - width / 2, centreY - height / 2, width, height);
  }

  // The multiple selection's box resized like an unrotated object.
  function multiResizeBounds(box, handle, dx, dy, options = {}) {
    return resizeObjectBounds({ ...box, rotation: 0 }, handle, dx, dy, options);
  }

  // `items`: [{id, box, rotation}] → what a multiple-selection drag scales or turns.
  function selectionTransformSnapshot(items) {
    const list = (items || []).map((item) => ({ id: item.id, left: item.box.left, top: item.box.top, width: item.box.width, height: item.box.height, rotation: finite(item.rotation) }));
    return Object.freeze({ box: selectionBounds(list.map((item) => rect(item.left, item.top, item.width, item.height))), items: list });
  }

  // Every item's position and size scaled with the box from its top-left corner.
  function applySelectionTransformSnapshot(snapshot, box, { minSize = MIN_SIZE } = {}) {
    const from = snapshot.box;
    const scaleX = from.width > 0 ? box.width / from.width : 1;
    const scaleY = from.height > 0 ? box.height / from.height : 1;
    return snapshot.items.map((item) => ({
      id: item.id,
      left: box.left + (item.left - from.left) * scaleX,
      top: box.top + (item.top - from.top) * scaleY,
      width: Math.max(minSize, item.width * scaleX),
      height: Math.max(minSize, item.height * scaleY),
      rotation: item.rotation,
    }));
  }

  // Every item's centre turned around the box centre, and its rotation increased.
  function applySelectionRotationSnapshot(snapshot, delta) {
    const centre = { x: snapshot.box.left + snapshot.box.width / 2, y: snapshot.box.top + snapshot.box.height / 2 };
    const turn = delta * RADIANS;
    return snapshot.items.map((item) => {
      const x = item.left + item.width / 2 - centre.x;
      const y = item.top + item.height / 2 - centre.y;
      const cx = centre.x + x * Math.cos(turn) - y * Math.sin(turn);
      const cy = centre.y + x * Math.sin(turn) + y * Math.cos(turn);
      return { id: item.id, left: cx - item.width / 2, top: cy - item.height / 2, width: item.width, height: item.height, rotation: rotatedAngle(item.rotation, delta) };
    });
  }

  parts.geometry = Object.freeze({
    MIN_SIZE,
    HANDLES,
    finite,
    rect,
    objectBounds,
    visualObjectBounds,
    selectionBounds,
    normalizeAngle,
    rotatedAngle,
    rotationDelta,
    resizeObjectBounds,
    multiResizeBounds,
    selectionTransformSnapshot,
    applySelectionTransformSnapshot,
    applySelectionRotationSnapshot,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
