// Workbook model: column widths, row heights, hidden rows and columns, freeze
// panes, tab colour, page setup and merged ranges.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const sd = parts.sheetDocument;
  const { patchPageLayout } = parts.pageLayout;

  function setDimension(model, map, index, count, value, limits) {
    if (!map || !g.isIndex(index, count)) return false;
    const size = sd.dimension(value, limits);
    if (sd.isDefaultDimension(size, limits)) map.delete(index);
    else map.set(index, size);
    model.touch();
    return true;
  }

  function setHidden(model, set, start, end, hidden, last) {
    if (!set) return false;
    const from = Math.max(0, Math.trunc(g.numberOf(start)));
    const to = Math.min(last, Math.trunc(g.numberOf(end)));
    for (let index = from; index <= to; index += 1) {
      if (hidden) set.add(index);
      else set.delete(index);
    }
    model.touch();
    return true;
  }

  parts.viewMethods = Object.freeze({
    setColumnWidth(sheet, col, width) {
      return setDimension(this, sheet && sheet.colWidths, col, g.MAX_COLS, width, sd.COL_WIDTH_LIMITS);
    },

    setRowHeight(sheet, row, height) {
      return setDimension(this, sheet && sheet.rowHeights, row, g.MAX_ROWS, height, sd.ROW_HEIGHT_LIMITS);
    },

    setRowsHidden(sheet, start, end, hidden = true) {
      return setHidden(this, sheet && sheet.hiddenRows, start, end, hidden, g.LAST_ROW);
    },

    setColsHidden(sheet, start, end, hidden = true) {
      return setHidden(this, sheet && sheet.hiddenCols, start, end, hidden, g.LAST_COL);
    },

    unhideAllRows(sheet) {
      if (!sheet) return false;
      sheet.hiddenRows.clear();
      this.touch();
      return true;
    },

    unhideAllCols(sheet) {
      if (!sheet) return false;
      sheet.hiddenCols.clear();
      this.touch();
      return true;
    },

    setFreeze(sheet, rows = 0, cols = 0) {
      if (!sheet) return false;
      sheet.freeze = sd.freezeOf({ rows, cols });
      this.touch();
      return true;
    },

    setSheetTabColor(sheet, color) {
      if (!sheet) return false;
      sheet.tabColor = sd.tabColor(color);
      this.touch();
      return true;
    },

    setPageLayout(sheet, patch = {}) {
      if (!sheet) return false;
      sheet.pageLayout = patchPageLayout(sheet.pageLayout, patch);
      this.touch();
      return true;
    },

    mergedRangeAt(sheet, row, col) {
      if (!sheet) return null;
      return sheet.merges.find((merge) => g.rangeContains(g.orderedRange(merge), row, col)) || null;
    },

    mergeRange(sheet, range) {
      if (!sheet) return false;
      const area = g.orderedRange(range);
      if (area.minRow === area.maxRow && area.minCol === area.maxCol) return false;
      sheet.merges = sheet.merges.filter((merge) => !g.rangesOverlap(merge, area));
      const topLeft = g.key(area.minRow, area.minCol);
      for (const cellKey of [...sheet.cells.keys()]) {
        const [row, col] = g.parseKey(cellKey);
        if (cellKey !== topLeft && g.rangeContains(area, row, col)) sheet.cells.delete(cellKey);
      }
      sheet.merges.push(area);
      this.touch();
      return true;
    },

    unmergeRange(sheet, range) {
      if (!sheet) return false;
      const kept = sheet.merges.filter((merge) => !g.rangesOverlap(merge, range));
      if (kept.length === sheet.merges.length) return false;
      sheet.merges = kept;
      this.touch();
      return true;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
