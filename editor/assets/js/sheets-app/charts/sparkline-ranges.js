// Sparkline items from a data range and a location range, the default
// location of a new insert, and the checks a location must pass.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_SPARKLINE_LOCATIONS = 1000;

  const rowsOf = (range) => range.maxRow - range.minRow + 1;
  const colsOf = (range) => range.maxCol - range.minCol + 1;
  const line = (range) => rowsOf(range) === 1 || colsOf(range) === 1;

  // Items for data and location ranges (ordered), or null when they do not fit together.
  function sparklineItemsFromRanges(data, location, sheetId) {
    const rows = rowsOf(data);
    const cols = colsOf(data);
    const high = rowsOf(location);
    const wide = colsOf(location);
    const count = high * wide;
    if (count > MAX_SPARKLINE_LOCATIONS || (high > 1 && wide > 1)) return null;
    let layout = null;
    if (count === 1 && line(data)) layout = 'single';
    else if (count === rows && (count !== cols || wide === 1)) layout = 'rows';
    else if (count === cols) layout = 'columns';
    if (!layout) return null;
    const items = [];
    for (let i = 0; i < count; i += 1) {
      const sourceRange =
        layout === 'single'
          ? { ...data }
          : layout === 'rows'
            ? { minRow: data.minRow + i, maxRow: data.minRow + i, minCol: data.minCol, maxCol: data.maxCol }
            : { minRow: data.minRow, maxRow: data.maxRow, minCol: data.minCol + i, maxCol: data.minCol + i };
      items.push({ location: { row: location.minRow + Math.floor(i / wide), col: location.minCol + (i % wide) }, sourceSheetId: sheetId, sourceRange });
    }
    return items;
  }

  // The column right of the data; every data row when it has several columns, else its first.
  function defaultSparklineLocation(data, lastCol) {
    const col = data.maxCol + 1;
    if (col > lastCol) return null;
    return { minRow: data.minRow, maxRow: colsOf(data) > 1 ? data.maxRow : data.minRow, minCol: col, maxCol: col };
  }

  parts.push(function installSparklineRanges(app) {
    const state = app.state;
    const model = app.engines.model;
    const contains = (area, row, col) => row >= area.minRow && row <= area.maxRow && col >= area.minCol && col <= area.maxCol;

    app.sparklineItemsFromRanges = sparklineItemsFromRanges;
    app.defaultSparklineLocation = (data) => defaultSparklineLocation(data, model.MAX_COLS - 1);

    // Whether every location is free: no sparkline, no content, outside the data, merges, pivot output and spills.
    app.sparklineLocationsFree = function (sheet, items, data) {
      const merges = (sheet.merges || []).map((merge) => model.normalizeRange(merge));
      const pivots = app.pivotOutputRanges(sheet);
      const spills = app.sheetSpillAreas(sheet);
      const blocked = [data, ...merges, ...pivots, ...spills];
      return items.every(({ location: { row, col } }) => {
        if (state.workbook.sparklineAt(sheet, row, col)) return false;
        if (app.cellHasContent(state.workbook.getCell(sheet, row, col))) return false;
        return !blocked.some((area) => contains(area, row, col));
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
