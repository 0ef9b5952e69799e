// What the range tools and the table dialog ask of a sheet before they move
// cells: whether a cell has content, where arrays spill, and whether a range
// meets a structure (a merge, a table or a pivot table's output).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const cellCount = (area) => (area.maxRow - area.minRow + 1) * (area.maxCol - area.minCol + 1);

  parts.push(function installRangeOccupancy(app) {
    const state = app.state;
    const model = app.engines.model;
    const meets = (a, b) => model.rangesOverlap(a, b);

    // A formula or a value other than blank; a style alone is no content.
    app.cellHasContent = model.cellHasContent;
    app.rangeCellCount = cellCount;

    // The areas the sheet's arrays spill into, the dynamic ones placed first.
    app.sheetSpillAreas = function (sheet) {
      const engine = state.calcEngine;
      if (typeof engine.ensureDynamicSpills === 'function') engine.ensureDynamicSpills(sheet);
      const areas = [];
      for (const spill of (engine.spills || new Map()).values()) {
        if (spill.sheetId !== sheet.id) continue;
        areas.push({ minRow: spill.row, maxRow: spill.row + spill.rows - 1, minCol: spill.col, maxCol: spill.col + spill.cols - 1 });
      }
      return areas;
    };

    app.pivotOutputRanges = (sheet) => (sheet.pivots || []).filter((pivot) => pivot && pivot.outputRange).map((pivot) => model.normalizeRange(pivot.outputRange));

    // Whether the area meets a merge, a table's range or a pivot table's output.
    app.rangeIsStructured = function (sheet, area) {
      if ((sheet.merges || []).some((merge) => meets(model.normalizeRange(merge), area))) return true;
      if ((sheet.tables || []).some((table) => table && meets(model.normalizeRange(table.range), area))) return true;
      return app.pivotOutputRanges(sheet).some((output) => meets(output, area));
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
