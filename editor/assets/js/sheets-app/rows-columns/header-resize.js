// Sizing columns and rows by dragging a header boundary, and AutoFit by
// double-clicking one; a press on an outline box goes to the outline groups
// first. Runs before the header's own selection handling.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EDGE_TOLERANCE = 5;
  const SIZE_LIMITS = Object.freeze({ col: { min: 28, max: 480 }, row: { min: 16, max: 546 } });
  const SIZE_EPSILON = 0.5;
  const CURSORS = Object.freeze({ col: 'col-resize', row: 'row-resize' });
  const CANVASES = Object.freeze([['columnHeaderCanvas', 'col'], ['rowHeaderCanvas', 'row']]);

  const clamp = (value, limits) => Math.min(limits.max, Math.max(limits.min, value));

  parts.push(function installHeaderResize(app) {
    const state = app.state;
    const doc = app.document;
    const setter = (kind) => (kind === 'col' ? 'setColumnWidth' : 'setRowHeight');
    const along = (kind, x, y) => (kind === 'col' ? x : y);

    // The nearest column (row) before `index` that is shown, or null.
    function shownBefore(kind, index) {
      for (let before = index - 1; before >= 0; before -= 1) if (app.entrySize(kind, before) > 0) return before;
      return null;
    }

    // The column (row) whose far edge lies within the tolerance of the pointer, or null.
    app.headerResizeTarget = function (kind, x, y) {
      const axis = kind === 'row' ? 'row' : 'col';
      const at = Number(along(axis, x, y));
      if (!Number.isFinite(at) || at < 0) return null;
      const index = app.indexAtViewport(axis, at);
      const start = app.displayPosition(axis, index);
      const end = start + app.entrySize(axis, index);
      if (Math.abs(end - at) <= EDGE_TOLERANCE) return index;
      if (index > 0 && Math.abs(at - start) <= EDGE_TOLERANCE) return shownBefore(axis, index);
      return null;
    };

    function finishResize(event) {
      const resize = state.resizeState;
      if (!resize || (event && event.pointerId !== resize.pointerId)) return;
      state.resizeState = null;
      doc.body.classList.remove(`resizing-${resize.kind}`);
      if (resize.canvas.hasPointerCapture && resize.canvas.hasPointerCapture(resize.pointerId)) resize.canvas.releasePointerCapture(resize.pointerId);
      const sheet = state.workbook.activeSheet();
      const final = app.headerSize(sheet, resize.kind, resize.target);
      if (Math.abs(final - resize.startSize) < SIZE_EPSILON) {
        for (const [index, size] of resize.noted) state.workbook[setter(resize.kind)](sheet, index, size);
        app.rebuildOffsets();
      } else {
        app.mutateDimensions(resize.kind, resize.indices, resize.noted, null);
      }
      app.scheduleRender();
    }

    function moveResize(event) {
      const resize = state.resizeState;
      if (!resize || event.pointerId !== resize.pointerId) return;
      event.preventDefault();
      const travel = along(resize.kind, event.clientX, event.clientY) - resize.origin;
      const size = clamp(resize.startSize + travel / state.zoom, SIZE_LIMITS[resize.kind]);
      const sheet = state.workbook.activeSheet();
      for (const index of resize.indices) state.workbook[setter(resize.kind)](sheet, index, size);
      app.rebuildOffsets();
      app.scheduleRender();
    }

    // Starts a drag of the target's boundary: the selected whole columns (rows)
    // when the target is among them, else the target alone.
    app.beginHeaderResize = function (kind, target, event, canvas) {
      const axis = kind === 'row' ? 'row' : 'col';
      if (!app.ensureEditable(axis === 'col' ? 'formatColumns' : 'formatRows')) return false;
      const whole = app.selectedHeaderIndices(axis);
      const indices = whole.includes(target) ? whole : [target];
      const sheet = state.workbook.activeSheet();
      state.resizeState = {
        kind: axis,
        target,
        indices,
        noted: new Map(indices.map((index) => [index, app.headerSize(sheet, axis, index)])),
        startSize: app.headerSize(sheet, axis, target),
        origin: along(axis, event.clientX, event.clientY),
        pointerId: event.pointerId,
        canvas,
      };
      if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
      doc.body.classList.add(`resizing-${axis}`);
      return true;
    };

    // The AutoFit plan of a double-clicked boundary: every whole column (row) of the
    // selection when the boundary's is among them, else the boundary's alone.
    function autoFitBoundary(kind, target) {
      const whole = app.selectedHeaderIndices(kind);
      const indices = whole.includes(target) ? whole : [target];
      if (kind === 'col') app.autoFitColumns(indices);
      else app.autoFitRows(indices);
    }

    function localPoint(canvas, event) {
      const box = canvas.getBoundingClientRect();
      return { x: event.clientX - box.left, y: event.clientY - box.top };
    }

    function bindCanvas(canvas, kind) {
      const targetAt = (event) => {
        const point = localPoint(canvas, event);
        return app.headerResizeTarget(kind, point.x, point.y);
      };
      // Capture: a press on an outline box or a boundary never reaches the header's selection.
      canvas.addEventListener('pointerdown', (event) => {
        if (event.button !== 0 || state.resizeState) return;
        if (app.optional('outlineButtonPress', kind, localPoint(canvas, event)) === true) {
          event.preventDefault();
          event.stopImmediatePropagation();
          return;
        }
        const target = targetAt(event);
        if (target === null) return;
        event.preventDefault();
        event.stopImmediatePropagation();
        app.beginHeaderResize(kind, target, event, canvas);
      }, true);
      canvas.addEventListener('pointermove', (event) => {
        if (state.resizeState) {
          moveResize(event);
          return;
        }
        canvas.style.cursor = targetAt(event) === null ? 'default' : CURSORS[kind];
      });
      canvas.addEventListener('pointerup', finishResize);
      canvas.addEventListener('pointercancel', finishResize);
      canvas.addEventListener('lostpointercapture', finishResize);
      canvas.addEventListener('dblclick', (event) => {
        const target = targetAt(event);
        if (target === null) return;
        event.preventDefault();
        event.stopImmediatePropagation();
        autoFitBoundary(kind, target);
      }, true);
    }

    app.bindHeaderResize = function () {
      for (const [id, kind] of CANVASES) {
        const canvas = doc.getElementById(id);
        if (canvas) bindCanvas(canvas, kind);
      }
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
