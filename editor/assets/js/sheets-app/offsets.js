// Offset tables of the active sheet: where every column and row starts, in
// unzoomed pixels, and the lookups over them. Hidden columns, and hidden or
// filtered-out rows, count 0.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const COLUMN_COUNT = 16384;
  const ROW_COUNT = 1048576;

  // The sizes that differ from the default, sorted by index. Explicit sizes are
  // few even on big sheets, so the rebuild fills the table in one pass without a
  // map lookup per entry (a header drag rebuilds on every pointer move).
  function sizedEntries(explicit, zeroed, count) {
    const special = new Map();
    for (const [index, size] of explicit) {
      if (Number.isInteger(index) && index >= 0 && index < count && Number.isFinite(size) && size >= 0) special.set(index, size);
    }
    for (const set of zeroed) {
      for (const index of set) if (Number.isInteger(index) && index >= 0 && index < count) special.set(index, 0);
    }
    return [...special].sort((a, b) => a[0] - b[0]);
  }

  // offsets[i] is the start of entry i, offsets[count] the total size.
  function fillOffsets(offsets, count, defaultSize, sized) {
    offsets[0] = 0;
    let next = 0;
    for (const [index, size] of sized) {
      for (let i = next; i < index; i += 1) offsets[i + 1] = offsets[i] + defaultSize;
      offsets[index + 1] = offsets[index] + size;
      next = index + 1;
    }
    for (let i = next; i < count; i += 1) offsets[i + 1] = offsets[i] + defaultSize;
    return offsets;
  }

  // The index i with offsets[i] <= value < offsets[i + 1]: the largest such start,
  // so a zero-size entry is never chosen over the entry after it that holds the value.
  function indexAtOffset(offsets, value, count) {
    const target = typeof value === 'number' && value > 0 ? value : 0;
    let low = 0;
    let high = count - 1;
    while (low < high) {
      const middle = (low + high + 1) >>> 1;
      if (offsets[middle] <= target) low = middle;
      else high = middle - 1;
    }
    return low;
  }

  parts.push(function installOffsets(app) {
    const state = app.state;
    const model = app.engines.model;

    app.COLUMN_COUNT = COLUMN_COUNT;
    app.ROW_COUNT = ROW_COUNT;
    app.indexAtOffset = indexAtOffset;

    // Offsets, count and default size of an axis ("col" or "row").
    app.axisTable = function (axis) {
      return axis === 'col'
        ? { offsets: state.colOffsets, count: COLUMN_COUNT, defaultSize: model.DEFAULT_COL_WIDTH }
        : { offsets: state.rowOffsets, count: ROW_COUNT, defaultSize: model.DEFAULT_ROW_HEIGHT };
    };

    // Both tables of the active sheet in full, then the scroll range.
    app.rebuildOffsets = function () {
      const sheet = state.workbook.activeSheet();
      fillOffsets(state.colOffsets, COLUMN_COUNT, model.DEFAULT_COL_WIDTH, sizedEntries(sheet.colWidths, [sheet.hiddenCols], COLUMN_COUNT));
      fillOffsets(
        state.rowOffsets,
        ROW_COUNT,
        model.DEFAULT_ROW_HEIGHT,
        sizedEntries(sheet.rowHeights, [sheet.hiddenRows, sheet.filteredRows || new Set()], ROW_COUNT)
      );
      app.optional('updateVirtualExtent');
    };
    app.recomputeOffsets = app.rebuildOffsets;

    function frozenCount(value, count) {
      const number = Math.trunc(Number(value));
      return Number.isFinite(number) ? Math.min(Math.max(number, 0), count - 1) : 0;
    }

    app.freezeRows = () => frozenCount(state.workbook.activeSheet().freeze.rows, ROW_COUNT);
    app.freezeCols = () => frozenCount(state.workbook.activeSheet().freeze.cols, COLUMN_COUNT);
    app.frozenCount = (axis) => (axis === 'col' ? app.freezeCols() : app.freezeRows());
    // The unzoomed offset where the scrolling part of an axis begins.
    app.frozenBase = (axis) => app.axisTable(axis).offsets[app.frozenCount(axis)];
    app.frozenWidth = () => app.frozenBase('col') * state.zoom;
    app.frozenHeight = () => app.frozenBase('row') * state.zoom;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
