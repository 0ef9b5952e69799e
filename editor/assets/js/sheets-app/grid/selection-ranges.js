// The selection of the active sheet as ranges: the primary range first, then
// the extra ones, their labels, and the fill handle at the primary range's corner.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;
  const LAST_COL = root.VemraWorkbookModel.MAX_COLS - 1;
  const HANDLE_SIZE = 6;
  const HANDLE_ZOOM_CAP = 1.25;

  const sameBounds = (a, b) => a.minRow === b.minRow && a.maxRow === b.maxRow && a.minCol === b.minCol && a.maxCol === b.maxCol;

  // "All cells", A:C, 1:3, A1 or A1:B2.
  function rangeLabel(range, columnLetters) {
    const wholeRows = range.minCol === 0 && range.maxCol === LAST_COL;
    const wholeCols = range.minRow === 0 && range.maxRow === LAST_ROW;
    if (wholeRows && wholeCols) return 'All cells';
    if (wholeCols) return `${columnLetters(range.minCol)}:${columnLetters(range.maxCol)}`;
    if (wholeRows) return `${range.minRow + 1}:${range.maxRow + 1}`;
    const first = columnLetters(range.minCol) + (range.minRow + 1);
    if (range.minRow === range.maxRow && range.minCol === range.maxCol) return first;
    return `${first}:${columnLetters(range.maxCol)}${range.maxRow + 1}`;
  }

  parts.push(function installSelectionRanges(app) {
    const state = app.state;
    const model = app.engines.model;

    app.normalizeSelection = () => model.normalizeRange(state.selection);

    app.selectedRanges = function () {
      const ranges = [];
      for (const selection of [state.selection, ...(state.extraSelections || [])]) {
        const range = model.normalizeRange(selection);
        if (!ranges.some((kept) => sameBounds(kept, range))) ranges.push(range);
      }
      return ranges;
    };

    app.hasMultiSelection = () => app.selectedRanges().length > 1;

    app.inSelection = (row, col) =>
      app.selectedRanges().some((range) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol);

    app.smartRangeLabel = (range) => rangeLabel(model.normalizeRange(range), app.engines.formula.indexToColLetters);

    // The handle square centred on the range's bottom-right corner, or null where
    // there is none: at the grid's edge, on a hidden corner, or under a strip the corner is not in.
    app.fillHandleRect = function (range) {
      const area = model.normalizeRange(range);
      if (area.maxRow >= LAST_ROW || area.maxCol >= LAST_COL) return null;
      const corner = app.cellRect(area.maxRow, area.maxCol);
      if (corner.width <= 0 || corner.height <= 0) return null;
      const x = corner.x + corner.width;
      const y = corner.y + corner.height;
      if (area.maxCol >= app.freezeCols() && x < app.frozenWidth()) return null;
      if (area.maxRow >= app.freezeRows() && y < app.frozenHeight()) return null;
      const size = Math.max(HANDLE_SIZE, HANDLE_SIZE * Math.min(HANDLE_ZOOM_CAP, state.zoom));
      return { x: x - size / 2, y: y - size / 2, width: size, height: size };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
