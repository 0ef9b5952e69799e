// Graphics runtime: connectors, lines whose ends glue to other objects. All
// points and boxes are in unzoomed sheet pixels; `boxOf(object)` gives an
// object's unrotated box and `origin(anchor)` its anchor cell's corner.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});
  const { MIN_SIZE, finite, rect, visualObjectBounds } = parts.geometry;

  const GLUE_SCREEN_PIXELS = 14;
  const MIN_GLUE_ZOOM = 0.25;
  const MIN_GLUE = 4;
  const RADIANS = Math.PI / 180;
  const SIDES = new Set(['left', 'right', 'top', 'bottom']);
  const DEFAULT_ENDS = Object.freeze({ startX: 3, startY: 50, endX: 97, endY: 50 });
  // Which content keys hold each end's glue.
  const GLUE_KEYS = Object.freeze({ start: { id: 'fromId', anchor: 'fromAnchor' }, end: { id: 'toId', anchor: 'toAnchor' } });

  const round2 = (value) => Math.round(value * 100) / 100;
  const clampPercent = (value) => Math.min(100, Math.max(0, value));
  const isConnector = (object) => Boolean(object) && object.type === 'line' && object.lineKind === 'connector';

  // 14 screen pixels in sheet pixels, never below 4.
  const glueTolerance = (zoom = 1) => Math.max(MIN_GLUE, GLUE_SCREEN_PIXELS / Math.max(MIN_GLUE_ZOOM, finite(zoom, 1)));

  function normalizeConnectorAnchor(anchor) {
    if (!anchor || typeof anchor !== 'object' || !SIDES.has(anchor.side) || !Number.isFinite(Number(anchor.t))) return null;
    return { side: anchor.side, t: clampPercent(Number(anchor.t)) };
  }

  const visualBoundsOf = (object, boxOf) => visualObjectBounds(boxOf(object), object.rotation);

  // Distance from a point to a box, 0 inside it.
  function distanceToBounds(bounds, point) {
    const dx = Math.max(bounds.left - point.x, 0, point.x - bounds.right);
    const dy = Math.max(bounds.top - point.y, 0, point.y - bounds.bottom);
    return Math.hypot(dx, dy);
  }

  // The object an end at `point` glues to: containing ones first, then the nearest, then the front-most.
  function connectorSnapTargetAtPoint(objects, point, { zoom = 1, boxOf, excludeId = '' } = {}) {
    const tolerance = glueTolerance(zoom);
    const candidates = [];
    for (const object of objects || []) {
      if (!object || object.id === excludeId || isConnector(object) || object.hidden === true) continue;
      const bounds = visualBoundsOf(object, boxOf);
      const distance = distanceToBounds(bounds, point);
      if (distance <= tolerance) candidates.push({ object, bounds, distance });
    }
    candidates.sort((a, b) => Number(b.distance === 0) - Number(a.distance === 0) || a.distance - b.distance || finite(b.object.zIndex) - finite(a.object.zIndex));
    return candidates[0] || null;
  }

  // The side of `bounds` nearest to the point, and how far along it (percent from the left or top).
  function connectorAnchorFromPoint(bounds, point) {
    const distances = [
      ['left', Math.abs(point.x - bounds.left)],
      ['right', Math.abs(bounds.right - point.x)],
      ['top', Math.abs(point.y - bounds.top)],
      ['bottom', Math.abs(bounds.bottom - point.y)],
    ];
    const [side] = distances.reduce((best, entry) => (entry[1] < best[1] ? entry : best));
    return { side, t: alongSide(bounds, side, point) };
  }

  function alongSide(bounds, side, point) {
    const vertical = side === 'left' || side === 'right';
    const offset = vertical ? point.y - bounds.top : point.x - bounds.left;
    const length = vertical ? bounds.height : bounds.width;
    return round2(clampPercent(length > 0 ? (offset / length) * 100 : 50));
  }

  function connectorPointFromAnchor(bounds, anchor) {
    const t = anchor.t / 100;
    if (anchor.side === 'left') return { x: bounds.left, y: bounds.top + t * bounds.height };
    if (anchor.side === 'right') return { x: bounds.right, y: bounds.top + t * bounds.height };
    if (anchor.side === 'top') return { x: bounds.left + t * bounds.width, y: bounds.top };
    return { x: bounds.left + t * bounds.width, y: bounds.bottom };
  }

  // `point` turned by `degrees` clockwise about the centre of `box`.
  function turnedAbout(point, box, degrees) {
    const turn = finite(degrees) * RADIANS;
    const cx = box.left + box.width / 2;
    const cy = box.top + box.height / 2;
    const dx = point.x - cx;
    const dy = point.y - cy;
    return { x: cx + dx * Math.cos(turn) - dy * Math.sin(turn), y: cy + dx * Math.sin(turn) + dy * Math.cos(turn) };
  }

  // Glue lies on an object's own outline: anchors are taken in its unrotated
  // box and their points turned with it.
  const glueAnchorAt = (object, point, boxOf) => connectorAnchorFromPoint(boxOf(object), turnedAbout(point, boxOf(object), -finite(object.rotation)));
  const gluePointOf = (object, anchor, boxOf) => turnedAbout(connectorPointFromAnchor(boxOf(object), anchor), boxOf(object), finite(object.rotation));

  // The side facing `other`: left or right when it lies more across than above or below.
  function connectorDefaultAnchor(bounds, other) {
    const dx = other.x - (bounds.left + bounds.width / 2);
    const dy = other.y - (bounds.top + bounds.height / 2);
    const side = Math.abs(dx) >= Math.abs(dy) ? (dx >= 0 ? 'right' : 'left') : dy >= 0 ? 'bottom' : 'top';
    return { side, t: alongSide(bounds, side, other) };
  }

  // The two ends in sheet pixels, from the box and the stored percentages (turned with the box, if it was).
  function connectorAbsoluteEndpoints(connector, box) {
    const content = (connector && connector.content) || {};
    const at = (key, size, offset) => offset + (clampPercent(finite(content[key], DEFAULT_ENDS[key])) / 100) * size;
    const turn = finite(connector && connector.rotation) * RADIANS;
    const centre = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    const turned = (x, y) => ({
      x: centre.x + (x - centre.x) * Math.cos(turn) - (y - centre.y) * Math.sin(turn),
      y: centre.y + (x - centre.x) * Math.sin(turn) + (y - centre.y) * Math.cos(turn),
    });
    return { start: turned(at('startX', box.width, box.left), at('startY', box.height, box.top)), end: turned(at('endX', box.width, box.left), at('endY', box.height, box.top)) };
  }

  // The box spanning two points (a side under 20 grows about their middle) and the ends as percentages of it.
  function connectorGeometryFromEndpoints(start, end) {
    const span = (a, b) => {
      const size = Math.max(MIN_SIZE, Math.abs(b - a));
      return { from: (a + b) / 2 - size / 2, size };
    };
    const x = span(start.x, end.x);
    const y = span(start.y, end.y);
    const percent = (value, axis) => round2(((value - axis.from) / axis.size) * 100);
    return { box: rect(x.from, y.from, x.size, y.size), startX: percent(start.x, x), startY: percent(start.y, y), endX: percent(end.x, x), endY: percent(end.y, y) };
  }

  // Fits the connector's box to the two points and places it there (its anchor cell stays).
  function applyConnectorEndpoints(connector, start, end, origin) {
    const geometry = connectorGeometryFromEndpoints(start, end);
    const anchor = connector.anchor || { row: 0, col: 0 };
    const corner = origin(anchor);
    connector.anchor = { ...anchor, offsetX: round2(geometry.box.left - corner.x), offsetY: round2(geometry.box.top - corner.y) };
    connector.width = geometry.box.width;
    connector.height = geometry.box.height;
    connector.rotation = 0;
    const { startX, startY, endX, endY } = geometry;
    connector.content = { routing: 'straight', ...(connector.content || {}), startX, startY, endX, endY };
    return connector;
  }

  // Moves one end (`which`: start or end) to `point` and glues it to the object there, or clears its glue.
  function attachConnectorEndpoint(connector, which, point, { objects, zoom = 1, boxOf, origin, detach = false }) {
    const keys = GLUE_KEYS[which];
    const ends = connectorAbsoluteEndpoints(connector, boxOf(connector));
    const target = detach ? null : connectorSnapTargetAtPoint(objects, point, { zoom, boxOf, excludeId: connector.id });
    const content = { ...(connector.content || {}) };
    let placed = { x: point.x, y: point.y };
    if (target) {
      const anchor = glueAnchorAt(target.object, point, boxOf);
      placed = gluePointOf(target.object, anchor, boxOf);
      content[keys.id] = target.object.id;
      content[keys.anchor] = anchor;
    } else {
      content[keys.id] = '';
      content[keys.anchor] = null;
    }
    connector.content = content;
    ends[which] = placed;
    applyConnectorEndpoints(connector, ends.start, ends.end, origin);
    return target ? target.object : null;
  }

  // Moves glued ends to their objects; true when the connector changed. A
  // connector stays unrotated: a turned one has its ends turned instead.
  function syncConnectorGeometry(connector, { objects, boxOf, origin }) {
    if (!isConnector(connector)) return false;
    const content = connector.content || {};
    const find = (id) => (typeof id === 'string' && id ? (objects || []).find((object) => object.id === id) || null : null);
    const glued = { start: find(content.fromId), end: find(content.toId) };
    const unglued = (!glued.start && !glued.end) || glued.start === glued.end || isConnector(glued.start) || isConnector(glued.end);
    if (unglued) {
      if (!finite(connector.rotation)) return false;
      const turned = connectorAbsoluteEndpoints(connector, boxOf(connector));
      applyConnectorEndpoints(connector, turned.start, turned.end, origin);
      return true;
    }
    const before = JSON.stringify([connector.anchor, connector.width, connector.height, connector.rotation, content]);
    const ends = connectorAbsoluteEndpoints(connector, boxOf(connector));
    const centre = (object) => {
      const box = boxOf(object);
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    };
    const next = { ...content };
    for (const [which, other] of [['start', 'end'], ['end', 'start']]) {
      const object = glued[which];
      if (!object) continue;
      const keys = GLUE_KEYS[which];
      let anchor = normalizeConnectorAnchor(content[keys.anchor]);
      if (!anchor) {
        // Facing the other end, seen from the object's own unrotated frame.
        const facing = glued[other] ? centre(glued[other]) : ends[other];
        anchor = connectorDefaultAnchor(boxOf(object), turnedAbout(facing, boxOf(object), -finite(object.rotation)));
        next[keys.anchor] = anchor;
      }
      ends[which] = gluePointOf(object, anchor, boxOf);
    }
    connector.content = next;
    applyConnectorEndpoints(connector, ends.start, ends.end, origin);
    return JSON.stringify([connector.anchor, connector.width, connector.height, connector.rotation, connector.content]) !== before;
  }

  parts.connectors = Object.freeze({
    glueTolerance,
    isConnector,
    normalizeConnectorAnchor,
    connectorSnapTargetAtPoint,
    connectorAnchorFromPoint,
    connectorPointFromAnchor,
    connectorDefaultAnchor,
    connectorAbsoluteEndpoints,
    connectorGeometryFromEndpoints,
    applyConnectorEndpoints,
    attachConnectorEndpoint,
    syncConnectorGeometry,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
