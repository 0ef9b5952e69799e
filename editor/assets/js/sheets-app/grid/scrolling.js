// Moving the scrolled pane: one visible row or column at a time (wheel notches,
// the arrow buttons), to bring a cell into view, and back to remembered offsets.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Within this much of a cell's edge the pane counts as aligned to it.
  const ALIGN_TOLERANCE = 0.5;
  // How far past the viewport's far edge a forward step near the end of the track grows the reach.
  const GROWTH = Object.freeze({ row: 12, col: 8 });
  const NEAR_END_MIN_PX = 4;
  const NEAR_END_CELLS = 3;

  const round2 = (value) => Math.round(value * 100) / 100;

  // The start offset of the entry a one-cell step leads to, from the unzoomed
  // offset at the pane's first pixel. Frozen entries are never a target.
  function stepTarget(offsets, count, frozen, offset, direction, indexAtOffset) {
    let index = Math.max(frozen, indexAtOffset(offsets, offset, count));
    if (direction > 0) {
      while (index < count - 1 && offsets[index + 1] <= offset + ALIGN_TOLERANCE) index += 1;
      return offsets[Math.min(index + 1, count - 1)];
    }
    if (Math.abs(offset - offsets[index]) > ALIGN_TOLERANCE) return offsets[index];
    index = Math.max(frozen, index - 1);
    while (index > frozen && offsets[index + 1] - offsets[index] <= 0) index -= 1;
    return offsets[index];
  }

  parts.push(function installScrolling(app) {
    const state = app.state;

    // Sets a position within the track; true when it moved.
    app.setScrollPosition = function (axis, position) {
      const area = app.scrollAreaElement();
      if (!area) return false;
      const next = Math.min(Math.max(0, round2(position)), app.scrollRange(axis));
      const before = app.scrollPosition(axis);
      app.moveTrack(axis, next);
      return Math.abs(app.scrollPosition(axis) - before) > 0.001;
    };

    // A forward step near the end of the track first lets the track grow.
    function growNearEnd(axis) {
      const zoom = state.zoom;
      const { defaultSize } = app.axisTable(axis);
      const margin = Math.max(NEAR_END_MIN_PX, NEAR_END_CELLS * defaultSize * zoom);
      if (app.scrollPosition(axis) < app.scrollRange(axis) - margin) return;
      const viewport = app.worksheetViewportSize();
      const farEdge = app.indexAtViewport(axis, axis === 'col' ? viewport.width : viewport.height);
      app.ensureAdaptiveScrollReach(axis, farEdge + GROWTH[axis]);
    }

    app.scrollByCell = function (axis, direction) {
      const forward = direction > 0;
      if (forward) growNearEnd(axis);
      const { offsets, count } = app.axisTable(axis);
      const frozen = app.frozenCount(axis);
      const target = stepTarget(offsets, count, frozen, app.scrolledOffset(axis), forward ? 1 : -1, app.indexAtOffset);
      return app.setScrollPosition(axis, app.positionForAbsoluteOffset(axis, target));
    };

    function revealOnAxis(axis, index) {
      const frozen = app.frozenCount(axis);
      if (index < frozen) return false;
      const viewport = app.worksheetViewportSize();
      const frozenSize = axis === 'col' ? app.frozenWidth() : app.frozenHeight();
      const scrolled = (axis === 'col' ? viewport.width : viewport.height) - frozenSize;
      if (scrolled <= 0) return false;
      app.ensureAdaptiveScrollReach(axis, index + 2);
      const { offsets } = app.axisTable(axis);
      const base = offsets[frozen];
      const start = (offsets[index] - base) * state.zoom;
      const end = (offsets[index + 1] - base) * state.zoom;
      const position = app.scrollPosition(axis);
      if (start < position || end - start > scrolled) return app.setScrollPosition(axis, Math.floor(start));
      if (end > position + scrolled) return app.setScrollPosition(axis, Math.min(Math.floor(start), Math.ceil(end - scrolled)));
      return false;
    }

    // True when either axis moved.
    app.scrollCellIntoView = function (row, col) {
      const rowMoved = revealOnAxis('row', Math.trunc(Number(row)) || 0);
      const colMoved = revealOnAxis('col', Math.trunc(Number(col)) || 0);
      if (rowMoved || colMoved) app.scheduleRender();
      return rowMoved || colMoved;
    };

    // Scrolls to absolute unzoomed offsets, first growing the track so they can be reached.
    app.restoreScroll = function (left, top, reach) {
      const viewport = app.worksheetViewportSize();
      const offsets = { col: Number(left) || 0, row: Number(top) || 0 };
      for (const axis of ['col', 'row']) {
        const remembered = reach && Number.isFinite(Number(reach[axis])) ? Number(reach[axis]) : 0;
        let wanted = remembered;
        if (offsets[axis] > app.frozenBase(axis)) {
          const { offsets: table, count } = app.axisTable(axis);
          const frozenSize = axis === 'col' ? app.frozenWidth() : app.frozenHeight();
          const span = ((axis === 'col' ? viewport.width : viewport.height) - frozenSize) / state.zoom;
          wanted = Math.max(wanted, app.indexAtOffset(table, offsets[axis] + span, count) + 1);
        }
        app.raiseScrollReach(axis, wanted);
      }
      app.updateVirtualExtent();
      app.setScrollPosition('col', app.positionForAbsoluteOffset('col', offsets.col));
      app.setScrollPosition('row', app.positionForAbsoluteOffset('row', offsets.row));
      app.scheduleRender();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
