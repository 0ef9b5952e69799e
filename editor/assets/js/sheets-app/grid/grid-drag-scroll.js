// Scrolling while a selection is dragged: near the far edges of the canvas the
// view moves forward, just past the frozen strips it moves back, one cell per
// step at most every 85 ms, for as long as the drag lasts.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const FORWARD_ZONE = 64;
  const BACKWARD_ZONE = 24;
  const STEP_INTERVAL_MS = 85;

  // -1, 0 or 1 along one axis for a pointer coordinate over a canvas of `size`
  // whose first `frozen` pixels hold frozen cells.
  function edgeDirection(position, size, frozen) {
    const unfrozen = size - frozen;
    const forward = Math.min(FORWARD_ZONE, unfrozen / 3);
    const backward = Math.min(BACKWARD_ZONE, unfrozen / 3);
    if (unfrozen <= forward + backward) return 0;
    if (position >= size - forward) return 1;
    const overFrozen = position >= 0 && position < frozen;
    if (!overFrozen && position < frozen + backward) return -1;
    return 0;
  }

  // {row, col} directions for a pointer at viewport coordinates {x, y}.
  function rangeDragEdgeDirections(pointer, size, frozen) {
    return { col: edgeDirection(pointer.x, size.width, frozen.width), row: edgeDirection(pointer.y, size.height, frozen.height) };
  }

  parts.push(function installGridDragScroll(app) {
    const state = app.state;

    app.rangeDragEdgeDirections = rangeDragEdgeDirections;

    function tick(time) {
      if (!state.dragSelecting) {
        state.rangeDragScrollFrame = 0;
        return;
      }
      const canvas = app.document.getElementById('gridCanvas');
      const pointer = state.rangeDragPointer;
      if (canvas && pointer && time - state.rangeDragScrollLast >= STEP_INTERVAL_MS) {
        const size = { width: canvas.clientWidth, height: canvas.clientHeight };
        const directions = rangeDragEdgeDirections(pointer, size, { width: app.frozenWidth(), height: app.frozenHeight() });
        let moved = false;
        for (const axis of ['row', 'col']) {
          if (directions[axis] !== 0 && app.scrollByCell(axis, directions[axis])) moved = true;
        }
        if (directions.row !== 0 || directions.col !== 0) state.rangeDragScrollLast = time;
        if (moved) app.updateDragSelection();
      }
      state.rangeDragScrollFrame = app.root.requestAnimationFrame(tick);
    }

    app.startRangeDragScroll = function () {
      state.rangeDragScrollLast = 0;
      if (!state.rangeDragScrollFrame) state.rangeDragScrollFrame = app.root.requestAnimationFrame(tick);
    };

    app.stopRangeDragScroll = function () {
      if (state.rangeDragScrollFrame) app.root.cancelAnimationFrame(state.rangeDragScrollFrame);
      state.rangeDragScrollFrame = 0;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
