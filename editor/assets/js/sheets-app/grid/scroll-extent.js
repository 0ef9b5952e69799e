// The virtual extent: the empty block inside the scroll area whose size gives
// the native scrollbars their range. It covers the used area plus a margin and
// grows on demand (the adaptive reach), never from scroll positions, so a
// dragged thumb does not jump and the scrollbar never spans a million rows.
// Web engines stop laying out near 2^25 px, which a full sheet passes at
// 200 % zoom: past MAX_NATIVE_EXTENT the native track is a scaled copy of the
// sheet's (logical) one, and positions are converted on the way in and out.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const USED_ROW_MARGIN = 30;
  const USED_COL_MARGIN = 10;
  const ANCHORED_ROW_MARGIN = 12;
  const ANCHORED_COL_MARGIN = 5;
  const SPARKLINE_ROW_MARGIN = 8;
  const SPARKLINE_COL_MARGIN = 4;
  // Repaints rescan the used range at most this often; cell edits change it.
  const EXTENT_REFRESH_MS = 450;
  const MAX_NATIVE_EXTENT = 16000000;

  const list = (value) => (Array.isArray(value) ? value : []);

  // The furthest row and column the scroll range must include for a sheet's content.
  function contentReach(workbook, sheet) {
    const reach = { row: 0, col: 0 };
    if (sheet.cells.size > 0) {
      const used = workbook.usedRange(sheet);
      reach.row = used.maxRow + USED_ROW_MARGIN;
      reach.col = used.maxCol + USED_COL_MARGIN;
    }
    const raise = (row, col) => {
      if (Number.isFinite(row)) reach.row = Math.max(reach.row, row);
      if (Number.isFinite(col)) reach.col = Math.max(reach.col, col);
    };
    for (const item of [...list(sheet.objects), ...list(sheet.charts), ...list(sheet.pivotControls)]) {
      if (item && item.anchor) raise(item.anchor.row + ANCHORED_ROW_MARGIN, item.anchor.col + ANCHORED_COL_MARGIN);
    }
    for (const group of list(sheet.sparklines)) {
      for (const item of list(group && group.items)) {
        if (item && item.location) raise(item.location.row + SPARKLINE_ROW_MARGIN, item.location.col + SPARKLINE_COL_MARGIN);
      }
    }
    return reach;
  }

  parts.push(function installScrollExtent(app) {
    const state = app.state;
    Object.assign(state, {
      // The furthest row and column navigation or scrolling has asked for, per active sheet.
      scrollReach: { sheetId: '', row: 0, col: 0 },
      extentSize: { width: 1, height: 1 },
      extentUpdatedAt: 0,
      // Logical positions per native pixel, and the last position written per axis:
      // a scaled native position cannot hold every logical one exactly.
      trackScale: { col: 1, row: 1 },
      trackWritten: { col: null, row: null },
    });

    const nativeProperty = (axis) => (axis === 'col' ? 'scrollLeft' : 'scrollTop');

    // The logical position of an axis: zoomed pixels past the frozen part.
    app.trackPosition = function (axis) {
      const area = app.scrollAreaElement();
      if (!area) return 0;
      const native = area[nativeProperty(axis)] || 0;
      const written = state.trackWritten[axis];
      if (written && Math.abs(written.native - native) < 0.5) return written.logical;
      return native * state.trackScale[axis];
    };

    // Moves the native track to stand for a logical position.
    app.moveTrack = function (axis, logical) {
      const area = app.scrollAreaElement();
      if (!area) return;
      const property = nativeProperty(axis);
      area[property] = logical / state.trackScale[axis];
      state.trackWritten[axis] = { native: area[property] || 0, logical };
    };

    function nativeSize(logical) {
      return Math.min(logical, MAX_NATIVE_EXTENT);
    }

    function trackScaleFor(logical, native, client) {
      const nativeRange = native - client;
      return nativeRange > 0 && logical > native ? (logical - client) / nativeRange : 1;
    }

    const lastIndex = (axis) => (axis === 'col' ? app.COLUMN_COUNT : app.ROW_COUNT) - 1;
    const clampIndex = (axis, index) => Math.min(Math.max(0, Math.trunc(Number(index)) || 0), lastIndex(axis));

    // Extent size along one axis for the furthest index it must show.
    function axisExtent(axis, last, viewport, client, previous, position) {
      const { offsets } = app.axisTable(axis);
      const wanted = Math.max(viewport, offsets[last + 1] * state.zoom) + (client - viewport);
      const size = Math.max(1, wanted);
      // While scrolled, a shrinking used range must not pull the view back.
      return position > 0 ? Math.max(size, previous) : size;
    }

    app.updateVirtualExtent = function () {
      const sheet = state.workbook.activeSheet();
      const area = app.scrollAreaElement();
      if (state.scrollReach.sheetId !== sheet.id) {
        state.scrollReach = { sheetId: sheet.id, row: 0, col: 0 };
        app.moveTrack('col', 0);
        app.moveTrack('row', 0);
      }
      const content = contentReach(state.workbook, sheet);
      const lastRow = clampIndex('row', Math.max(content.row, state.scrollReach.row, app.freezeRows() + 1));
      const lastCol = clampIndex('col', Math.max(content.col, state.scrollReach.col, app.freezeCols() + 1));
      const viewport = app.worksheetViewportSize();
      const client = area ? { width: area.clientWidth, height: area.clientHeight } : viewport;
      const width = axisExtent('col', lastCol, viewport.width, client.width, state.extentSize.width, app.scrollPosition('col'));
      const height = axisExtent('row', lastRow, viewport.height, client.height, state.extentSize.height, app.scrollPosition('row'));
      const before = { col: app.scrollPosition('col'), row: app.scrollPosition('row') };
      const scale = {
        col: trackScaleFor(width, nativeSize(width), client.width),
        row: trackScaleFor(height, nativeSize(height), client.height),
      };
      state.extentSize = { width, height };
      state.extentUpdatedAt = Date.now();
      const extent = app.document.getElementById('virtualExtent');
      if (extent) {
        extent.style.width = nativeSize(width) + 'px';
        extent.style.height = nativeSize(height) + 'px';
      }
      for (const axis of ['col', 'row']) {
        if (scale[axis] === state.trackScale[axis]) continue;
        state.trackScale[axis] = scale[axis];
        app.moveTrack(axis, Math.min(before[axis], app.scrollRange(axis)));
      }
      return state.extentSize;
    };

    // Called by every repaint; the used-range scan runs only when the last one is old.
    app.refreshStaleVirtualExtent = function () {
      if (Date.now() - state.extentUpdatedAt > EXTENT_REFRESH_MS) app.updateVirtualExtent();
    };

    // Raises the reach of an axis to an index without touching the extent; true when it grew.
    app.raiseScrollReach = function (axis, index) {
      const sheet = state.workbook.activeSheet();
      if (state.scrollReach.sheetId !== sheet.id) state.scrollReach = { sheetId: sheet.id, row: 0, col: 0 };
      const wanted = clampIndex(axis, index);
      if (wanted <= state.scrollReach[axis]) return false;
      state.scrollReach[axis] = wanted;
      return true;
    };

    // Raises the reach and recomputes the extent; true when it grew.
    app.ensureAdaptiveScrollReach = function (axis, index) {
      if (!app.raiseScrollReach(axis, index)) return false;
      app.updateVirtualExtent();
      return true;
    };

    app.resetAdaptiveScrollReach = function () {
      state.scrollReach = { sheetId: state.workbook.activeSheet().id, row: 0, col: 0 };
    };

    // The largest native scroll position of an axis for the current extent.
    app.scrollRange = function (axis) {
      const area = app.scrollAreaElement();
      if (!area) return 0;
      return axis === 'col'
        ? Math.max(0, state.extentSize.width - area.clientWidth)
        : Math.max(0, state.extentSize.height - area.clientHeight);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
