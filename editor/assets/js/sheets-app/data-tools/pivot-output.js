// Writing a pivot table's output into its destination sheet as plain styled
// values, after checking that it fits and overwrites nothing but its own cells.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Every other writing command stops at this many cells.
  const MAX_OUTPUT_CELLS = 100000;
  const OUTPUT_LIMIT_KEY = 'pivotOutputLimit';
  const STYLES = Object.freeze({
    header: { fillColor: '#13875a', textColor: '#ffffff', bold: true },
    total: { fillColor: '#edf8f3', bold: true },
    label: { bold: true },
    data: null,
  });
  const WIDTH = Object.freeze({ min: 72, max: 180, perChar: 7, padding: 22 });

  const overlaps = (a, b) => a.minRow <= b.maxRow && b.minRow <= a.maxRow && a.minCol <= b.maxCol && b.minCol <= a.maxCol;
  const contains = (area, row, col) => row >= area.minRow && row <= area.maxRow && col >= area.minCol && col <= area.maxCol;
  const hasContent = (cell) => (typeof cell.f === 'string' && cell.f !== '') || (cell.v !== undefined && cell.v !== null && cell.v !== '');

  parts.push(function installPivotOutput(app) {
    const state = app.state;
    const model = app.engines.model;
    // Why the last write was refused, when it was the size limit.
    let lastRefusal = '';

    // The refusal message of the last failed write, else the caller's own.
    app.pivotWriteRefusal = (fallback) => lastRefusal || fallback;

    function summaryOf(pivot) {
      const source = app.pivotSourceOf(pivot);
      if (!source || !pivot.values || !pivot.values.length) return null;
      const captions = app.pivotFieldCaptions(source.sheet, source.area);
      return { source, summary: app.summarizePivot(captions, app.pivotSourceRows(source.sheet, source.area), pivot) };
    }

    function blocked(sheet, pivot, range, previous, source) {
      if (range.maxRow >= app.ROW_COUNT || range.maxCol >= app.COLUMN_COUNT) return true;
      if (source.sheet === sheet && overlaps(range, source.area)) return true;
      const others = (sheet.pivots || []).filter((other) => other !== pivot && other.outputRange).map((other) => model.normalizeRange(other.outputRange));
      if (others.some((other) => overlaps(other, range) || (previous && overlaps(other, previous)))) return true;
      let occupied = false;
      app.visitStoredCells(sheet, range, (cellKey, row, col, cell) => {
        if (!occupied && hasContent(cell) && !(previous && contains(previous, row, col))) occupied = true;
      });
      return occupied;
    }

    const textOf = (value) => (typeof value === 'number' ? app.displayTextOf(value, null) : String(value));

    function widenColumns(sheet, grid, left) {
      for (let col = 0; col < grid[0].length; col += 1) {
        const longest = grid.reduce((size, row) => Math.max(size, textOf(row[col].value).length), 0);
        const wanted = Math.max(WIDTH.min, Math.min(WIDTH.max, WIDTH.perChar * longest + WIDTH.padding));
        const current = sheet.colWidths.has(left + col) ? sheet.colWidths.get(left + col) : model.DEFAULT_COL_WIDTH;
        if (wanted > current) state.workbook.setColumnWidth(sheet, left + col, wanted);
      }
    }

    function writeGrid(sheet, grid, top, left) {
      grid.forEach((cells, r) => cells.forEach((cell, c) => {
        const style = STYLES[cell.kind];
        const record = {};
        if (cell.value !== '') record.v = cell.value;
        if (style) record.s = { ...style };
        if (record.v !== undefined || record.s) sheet.cells.setAt(top + r, left + c, record);
      }));
    }

    // One workbook step; an error thrown inside restores the workbook and shows as its message.
    app.runPivotStep = function (label, fallback, edit) {
      try {
        app.mutateWorkbook(label, edit);
      } catch (error) {
        app.showToast(app.failureText(error, fallback), 'error');
        return false;
      }
      return true;
    };

    // Every stored cell of an output range goes, its styles too.
    app.removePivotOutputCells = function (sheet, range) {
      const doomed = [];
      app.visitStoredCells(sheet, range, (cellKey) => doomed.push(cellKey));
      for (const cellKey of doomed) sheet.cells.delete(cellKey);
    };

    // Returns false without changing anything when a check fails.
    app.materializePivot = function (destinationSheet, pivot, beforeWrite) {
      lastRefusal = '';
      const built = summaryOf(pivot);
      if (!built) return false;
      const { size } = built.summary;
      if (size.rows * size.cols > MAX_OUTPUT_CELLS) {
        lastRefusal = app.t(OUTPUT_LIMIT_KEY);
        return false;
      }
      const top = pivot.destination.row;
      const left = pivot.destination.col;
      const range = { minRow: top, minCol: left, maxRow: top + size.rows - 1, maxCol: left + size.cols - 1 };
      const previous = pivot.outputRange ? model.normalizeRange(pivot.outputRange) : null;
      if (blocked(destinationSheet, pivot, range, previous, built.source)) return false;
      if (typeof beforeWrite === 'function') beforeWrite(previous, range);
      if (previous) app.removePivotOutputCells(destinationSheet, previous);
      const grid = app.pivotGrid(built.summary);
      writeGrid(destinationSheet, grid, top, left);
      widenColumns(destinationSheet, grid, left);
      pivot.outputRange = model.normalizeRange(range);
      for (const chart of destinationSheet.charts || []) {
        if (chart.sourcePivotId === pivot.id) chart.sourceRange = model.normalizeRange(range);
      }
      state.workbook.touch();
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
