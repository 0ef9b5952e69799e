// Connectors on the sheet: inserting a drawn one with its ends glued to the
// objects under them, keeping glued ends on their objects at every redraw and
// move, and dragging an end to reconnect it (Shift places it freely).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const ENDS = Object.freeze(['start', 'end']);

  parts.push(function installConnectorGlue(app) {
    const state = app.state;
    const doc = app.document;
    const graphics = () => app.root.VemraGraphics;
    const sheetObjects = () => state.workbook.activeSheet().objects || [];
    const glueContext = () => ({ objects: sheetObjects(), zoom: state.zoom, boxOf: app.sheetObjectBox, origin: app.sheetObjectOrigin });

    // The cell under a view point, and the point in unzoomed sheet pixels.
    function sheetPlace(point) {
      const row = app.rowAtViewportY(point.y);
      const col = app.colAtViewportX(point.x);
      const corner = app.sheetObjectOrigin({ row, col });
      return { row, col, x: corner.x + (point.x - app.displayXForCol(col)) / state.zoom, y: corner.y + (point.y - app.displayYForRow(row)) / state.zoom };
    }

    // `ends` in view pixels: the connector runs between them, each end glued to the object there.
    app.insertConnector = function (ends, record) {
      const start = sheetPlace(ends.start);
      const end = sheetPlace(ends.end);
      const corner = sheetPlace({ x: Math.min(ends.start.x, ends.end.x), y: Math.min(ends.start.y, ends.end.y) });
      const connector = { ...record, anchor: { row: corner.row, col: corner.col, offsetX: 0, offsetY: 0 } };
      graphics().applyConnectorEndpoints(connector, start, end, app.sheetObjectOrigin);
      for (const which of ENDS) graphics().attachConnectorEndpoint(connector, which, which === 'start' ? start : end, glueContext());
      return app.addSheetObject(connector);
    };

    app.syncSheetConnectors = function () {
      const context = glueContext();
      for (const object of context.objects) graphics().syncConnectorGeometry(object, context);
    };

    // A selected connector shows a handle on each end instead of the resize handles.
    app.registerOwnObjectHandles(function drawConnectorEnds(element, object) {
      if (!graphics().isConnector(object)) return false;
      let holder = element.querySelector(':scope > .sheet-object-own-handles');
      if (!holder) {
        holder = doc.createElement('div');
        holder.className = 'sheet-object-own-handles';
        for (const which of ENDS) {
          const handle = doc.createElement('span');
          handle.className = 'sheet-connector-end';
          handle.dataset.connectorEnd = which;
          holder.appendChild(handle);
        }
        element.appendChild(holder);
      }
      const ends = graphics().connectorAbsoluteEndpoints(object, { left: 0, top: 0, width: 100, height: 100 });
      for (const handle of holder.children) {
        const point = ends[handle.dataset.connectorEnd];
        const glued = Boolean(object.content && object.content[handle.dataset.connectorEnd === 'start' ? 'fromId' : 'toId']);
        Object.assign(handle.style, { left: `${point.x}%`, top: `${point.y}%` });
        handle.classList.toggle('glued', glued);
      }
      return true;
    });

    function onPress(event) {
      const handle = event.button === 0 && event.target.closest('[data-connector-end]');
      if (!handle) return;
      event.preventDefault();
      event.stopPropagation();
      const object = app.sheetObjectById(handle.closest('.sheet-object').dataset.objectId);
      if (!object || object.locked === true || !app.canEditFloatingObjects()) return;
      const { id } = object;
      const which = handle.dataset.connectorEnd;
      const pointer = { x: event.clientX, y: event.clientY };
      const from = graphics().connectorAbsoluteEndpoints(object, app.sheetObjectBox(object))[which];
      const before = state.workbook.captureDocument();
      app.followPointerDrag(event, {
        onMove(next) {
          const connector = app.sheetObjectById(id);
          if (!connector) return;
          const point = { x: from.x + (next.clientX - pointer.x) / state.zoom, y: from.y + (next.clientY - pointer.y) / state.zoom };
          graphics().attachConnectorEndpoint(connector, which, point, { ...glueContext(), detach: next.shiftKey });
          state.workbook.touch();
          app.scheduleRender();
        },
        onEnd() {
          const after = state.workbook.captureDocument();
          if (!after.sameText(before)) app.pushHistory(app.workbookStep('Reconnect connector', before, after));
          else before.release();
          app.scheduleRender();
        },
      });
    }

    app.bindConnectorGlue = function () {
      const layer = doc.getElementById('objectLayer');
      if (!layer) return;
      layer.addEventListener('pointerdown', onPress, true);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
