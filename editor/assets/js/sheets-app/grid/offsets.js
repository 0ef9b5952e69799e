// Offset tables of the active sheet: where every column and row starts, in
// unzoomed pixels, and the lookups over them. Hidden columns, and hidden or
// filtered-out rows, count 0.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const COLUMN_COUNT = root.VemraWorkbookModel.MAX_COLS;
  const ROW_COUNT = root.VemraWorkbookModel.MAX_ROWS;

  // The indices whose size differs from the default, sorted and distinct. Explicit
  // sizes are few even on big sheets, so the rebuild sorts only them (a header
  // drag rebuilds on every pointer move).
  function sizedIndices(explicit, zeroed, count) {
    let total = explicit.size;
    for (const set of zeroed) total += set.size;
    const indices = new Int32Array(total);
    let at = 0;
    const take = (index) => {
      if (Number.isInteger(index) && index >= 0 && index < count) indices[at++] = index;
    };
    for (const index of explicit.keys()) take(index);
    for (const set of zeroed) for (const index of set) take(index);
    const sorted = indices.subarray(0, at).sort();
    let distinct = 0;
    for (let k = 0; k < sorted.length; k += 1) if (k === 0 || sorted[k] !== sorted[k - 1]) sorted[distinct++] = sorted[k];
    return sorted.subarray(0, distinct);
  }

  // offsets[i] is the start of entry i, offsets[count] the total size. Each
  // start is computed from its index and the shift the sized entries before it
  // add, so no entry waits for the one before it.
  function fillOffsets(offsets, count, defaultSize, sized, sizeOf) {
    offsets[0] = 0;
    let shift = 0;
    let next = 0;
    for (let k = 0; k <= sized.length; k += 1) {
      const end = k < sized.length ? sized[k] : count;
      for (let i = next + 1; i <= end; i += 1) offsets[i] = i * defaultSize + shift;
      if (k === sized.length) break;
      shift += sizeOf(end) - defaultSize;
      offsets[end + 1] = (end + 1) * defaultSize + shift;
      next = end + 1;
    }
    return offsets;
  }

  // The size of an entry: 0 when hidden, else its explicit size or the default.
  function entrySizer(explicit, zeroed, defaultSize) {
    return (index) => {
      for (let k = 0; k < zeroed.length; k += 1) if (zeroed[k].has(index)) return 0;
      const size = explicit.get(index);
      return Number.isFinite(size) && size >= 0 ? size : defaultSize;
    };
  }

  function fillAxis(offsets, count, defaultSize, explicit, zeroed) {
    return fillOffsets(offsets, count, defaultSize, sizedIndices(explicit, zeroed, count), entrySizer(explicit, zeroed, defaultSize));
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

    // Both tables of the active sheet in full: sizes only, no layout.
    app.fillOffsetTables = function () {
      const sheet = state.workbook.activeSheet();
      fillAxis(state.colOffsets, COLUMN_COUNT, model.DEFAULT_COL_WIDTH, sheet.colWidths, [sheet.hiddenCols]);
      fillAxis(state.rowOffsets, ROW_COUNT, model.DEFAULT_ROW_HEIGHT, sheet.rowHeights, [sheet.hiddenRows, sheet.filteredRows || new Set()]);
    };

    // Both tables, then the scroll range; a line hidden now may hold the active cell.
    app.rebuildOffsets = function () {
      app.fillOffsetTables();
      app.optional('updateVirtualExtent');
      app.optional('keepActiveCellShownAfterChange');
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
