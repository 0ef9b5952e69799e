// Graphics runtime: one pointer drag on a selection (move, resize or rotate,
// of one object or of a multiple selection), as sheet boxes per pointer position.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});
  const geo = parts.geometry;

  const SNAP_DEGREES = 15;

  // `items`: [{id, box, rotation}] in sheet pixels; `pointer` and `centre` in
  // screen pixels; `keepAspect` holds for corners whatever Shift says.
  function createTransformSession({ mode = 'move', handle = '', pointer, centre, zoom = 1, items = [], keepAspect = false } = {}) {
    const list = items.map((item) => ({ id: item.id, box: geo.rect(item.box.left, item.box.top, item.box.width, item.box.height), rotation: geo.finite(item.rotation) }));
    return Object.freeze({
      mode,
      handle,
      pointer: { x: pointer.x, y: pointer.y },
      centre: centre ? { x: centre.x, y: centre.y } : null,
      zoom: geo.finite(zoom, 1) > 0 ? geo.finite(zoom, 1) : 1,
      items: list,
      multiple: list.length > 1,
      keepAspect: Boolean(keepAspect),
      snapshot: geo.selectionTransformSnapshot(list),
    });
  }

  const boxOf = (item) => ({ id: item.id, left: item.box.left, top: item.box.top, width: item.box.width, height: item.box.height, rotation: item.rotation });

  // The items' new boxes ({id, left, top, width, height, rotation}) for the pointer at `pointer`.
  function updateTransformSession(session, pointer, { shift = false } = {}) {
    const dx = (pointer.x - session.pointer.x) / session.zoom;
    const dy = (pointer.y - session.pointer.y) / session.zoom;
    if (session.mode === 'move') return session.items.map((item) => ({ ...boxOf(item), left: item.box.left + dx, top: item.box.top + dy }));
    if (session.mode === 'resize') {
      if (session.multiple) {
        const box = geo.multiResizeBounds(session.snapshot.box, session.handle, dx, dy, { keepAspect: shift });
        return geo.applySelectionTransformSnapshot(session.snapshot, box);
      }
      const item = session.items[0];
      const box = geo.resizeObjectBounds({ ...item.box, rotation: item.rotation }, session.handle, dx, dy, { keepAspect: shift || session.keepAspect });
      return [{ id: item.id, left: box.left, top: box.top, width: box.width, height: box.height, rotation: item.rotation }];
    }
    const delta = geo.rotationDelta(session.centre, session.pointer, pointer);
    if (session.multiple) {
      const turned = shift ? Math.round(delta / SNAP_DEGREES) * SNAP_DEGREES : delta;
      return geo.applySelectionRotationSnapshot(session.snapshot, turned);
    }
    const item = session.items[0];
    return [{ ...boxOf(item), rotation: geo.rotatedAngle(item.rotation, delta, shift) }];
  }

  parts.transformSession = Object.freeze({ createTransformSession, updateTransformSession });
})(typeof globalThis !== 'undefined' ? globalThis : this);
