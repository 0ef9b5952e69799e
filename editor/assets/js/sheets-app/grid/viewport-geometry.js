// Where cells are on screen: conversions between sheet offsets, the native
// scroll position and viewport coordinates (CSS pixels relative to the grid
// canvas), and the columns and rows a repaint draws. Frozen columns and rows
// stay at the top-left; the scroll position measures only the part after them.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Room the scrollbar arrows take on each axis, also with overlay scrollbars.
  const SCROLLBAR_RESERVE = 15;
  const MIN_CONVERSION_ZOOM = 0.1;

  parts.push(function installViewportGeometry(app) {
    const state = app.state;

    app.scrollAreaElement = () => app.document.getElementById('scrollArea');

    // The scroll position of an axis: zoomed pixels past the frozen part.
    app.scrollPosition = (axis) => app.trackPosition(axis);

    app.absoluteOffsetForPosition = function (axis, position) {
      return app.frozenBase(axis) + position / Math.max(MIN_CONVERSION_ZOOM, state.zoom);
    };

    app.positionForAbsoluteOffset = function (axis, absolute) {
      return Math.max(0, (absolute - app.frozenBase(axis)) * Math.max(MIN_CONVERSION_ZOOM, state.zoom));
    };

    // Unzoomed sheet offset at the scrolled pane's first pixel, frozen part included.
    app.scrolledOffset = (axis) => app.absoluteOffsetForPosition(axis, app.scrollPosition(axis));

    app.worksheetViewportSize = function () {
      const area = app.scrollAreaElement();
      if (!area) return { width: 0, height: 0 };
      return {
        width: Math.max(0, Math.min(area.clientWidth, area.offsetWidth - SCROLLBAR_RESERVE)),
        height: Math.max(0, Math.min(area.clientHeight, area.offsetHeight - SCROLLBAR_RESERVE)),
      };
    };

    // The sheet's content layer covers the viewport without the scrollbars.
    app.sizeSheetContent = function () {
      const content = app.document.getElementById('sheetContent');
      if (!content) return;
      const size = app.worksheetViewportSize();
      content.style.width = size.width + 'px';
      content.style.height = size.height + 'px';
    };

    // Viewport coordinate of the leading edge of a column or row.
    app.displayPosition = function (axis, index) {
      const { offsets } = app.axisTable(axis);
      const frozen = app.frozenCount(axis);
      if (index < frozen) return offsets[index] * state.zoom;
      return offsets[frozen] * state.zoom + (offsets[index] - offsets[frozen]) * state.zoom - app.scrollPosition(axis);
    };
    app.displayXForCol = (col) => app.displayPosition('col', col);
    app.displayYForRow = (row) => app.displayPosition('row', row);

    // Zoomed size of a column or row; 0 when hidden.
    app.entrySize = function (axis, index) {
      const { offsets } = app.axisTable(axis);
      return (offsets[index + 1] - offsets[index]) * state.zoom;
    };

    app.cellRect = function (row, col) {
      return { x: app.displayXForCol(col), y: app.displayYForRow(row), width: app.entrySize('col', col), height: app.entrySize('row', row) };
    };

    app.rangeRect = function (range) {
      const area = app.engines.model.normalizeRange(range);
      const x = app.displayXForCol(area.minCol);
      const y = app.displayYForRow(area.minRow);
      return {
        x,
        y,
        width: app.displayXForCol(area.maxCol) + app.entrySize('col', area.maxCol) - x,
        height: app.displayYForRow(area.maxRow) + app.entrySize('row', area.maxRow) - y,
      };
    };

    // The column or row under a viewport coordinate.
    app.indexAtViewport = function (axis, coordinate) {
      const { offsets, count } = app.axisTable(axis);
      const frozen = app.frozenCount(axis);
      const frozenSize = offsets[frozen] * state.zoom;
      const value = Number(coordinate) || 0;
      if (frozen > 0 && value < frozenSize) return Math.min(app.indexAtOffset(offsets, value / state.zoom, count), frozen - 1);
      const offset = offsets[frozen] + (app.scrollPosition(axis) + Math.max(0, value - frozenSize)) / state.zoom;
      return Math.max(frozen, app.indexAtOffset(offsets, offset, count));
    };
    app.colAtViewportX = (x) => app.indexAtViewport('col', x);
    app.rowAtViewportY = (y) => app.indexAtViewport('row', y);

    // The first index at or after `index` with a size, or `index` past a hidden run at the end.
    function skipHidden(offsets, index, count) {
      return Math.max(index, app.indexAtOffset(offsets, offsets[index], count));
    }

    // The entries to paint along an axis, each {index, position, size}: the
    // scrolling ones first, then the frozen ones, which are painted over them.
    app.visibleEntries = function (axis, extent) {
      const { offsets, count } = app.axisTable(axis);
      const zoom = state.zoom;
      const frozen = app.frozenCount(axis);
      const frozenSize = offsets[frozen] * zoom;
      const position = app.scrollPosition(axis);
      const entries = [];
      // From `from` to before `to`, while the entries start inside the extent.
      const walk = (from, to, positionOf, keep) => {
        let index = from;
        while (index < to) {
          const at = positionOf(index);
          if (at >= extent) break;
          const size = (offsets[index + 1] - offsets[index]) * zoom;
          if (size <= 0) {
            const next = skipHidden(offsets, index, count);
            index = next > index ? next : index + 1;
            continue;
          }
          if (keep(at, size)) entries.push({ index, position: at, size });
          index += 1;
        }
      };
      const first = Math.max(frozen, app.indexAtOffset(offsets, app.scrolledOffset(axis), count));
      walk(first, count, (index) => frozenSize + (offsets[index] - offsets[frozen]) * zoom - position, (at, size) => at + size > frozenSize);
      walk(0, frozen, (index) => offsets[index] * zoom, () => true);
      return entries;
    };
    app.visibleColumns = (width) => app.visibleEntries('col', width);
    app.visibleRows = (height) => app.visibleEntries('row', height);

    // The pane rectangles in viewport coordinates: the frozen corner, the frozen
    // top strip, the frozen left strip and the scrolling pane (empty when absent).
    app.paneRects = function () {
      const size = app.worksheetViewportSize();
      const left = Math.min(app.frozenWidth(), size.width);
      const top = Math.min(app.frozenHeight(), size.height);
      const rest = (total, used) => Math.max(0, total - used);
      return {
        corner: { x: 0, y: 0, width: left, height: top },
        top: { x: left, y: 0, width: rest(size.width, left), height: top },
        left: { x: 0, y: top, width: left, height: rest(size.height, top) },
        main: { x: left, y: top, width: rest(size.width, left), height: rest(size.height, top) },
      };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
