// AutoFit of columns and rows to their contents, and the growth of rows that
// hold wrapped text. Sizes are unzoomed pixels; text is measured at zoom 1.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const WIDTH = Object.freeze({ min: 28, max: 480 });
  const HEIGHT = Object.freeze({ min: 16, max: 546 });
  const TEXT_PADDING = 12;
  const FILTER_BUTTON_ROOM = 18;
  const WRAP_INSET = 10;
  const LINE_HEIGHT = 1.15;
  const HEIGHT_PADDING = 6;
  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;
  const LAST_COL = root.VemraWorkbookModel.MAX_COLS - 1;
  const COLUMN_LIMIT = 512;
  const ROW_LIMIT = 2048;
  const GROWTH_TOLERANCE = 0.5;

  const clamp = (value, limits) => Math.min(limits.max, Math.max(limits.min, value));
  const explicitLines = (text) => String(text).split(/\r\n|\n|\r/);
  const wraps = (style) => Boolean(style) && style.wrap === true;

  // Grows `sizes` so that they add up to min(need, cap per entry): the shortfall
  // shared in proportion to the sizes, each share rounded up, the last taking the rest.
  function shareShortfall(sizes, need, cap) {
    const total = sizes.reduce((sum, size) => sum + size, 0);
    const target = Math.min(need, cap * sizes.length);
    if (total >= target) return sizes.slice();
    const shortfall = target - total;
    let given = 0;
    return sizes.map((size, position) => {
      const weight = total > 0 ? size / total : 1 / sizes.length;
      const share = position === sizes.length - 1 ? shortfall - given : Math.ceil(shortfall * weight);
      const next = Math.min(cap, size + Math.max(0, share));
      given += next - size;
      return next;
    });
  }

  // Wrapped line count: each explicit line at least one, its words filling lines greedily.
  function wrappedLineCount(text, width, measure, wrapLines) {
    let count = 0;
    for (const line of explicitLines(text)) count += Math.max(1, wrapLines(line, width, measure).length);
    return Math.max(1, count);
  }

  const within = (range, row, col) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;

  parts.push(function installAutoFit(app) {
    const state = app.state;
    const model = app.engines.model;
    let measureContext = null;

    function measurer() {
      if (!measureContext && app.document && typeof app.document.createElement === 'function') {
        measureContext = app.document.createElement('canvas').getContext('2d');
      }
      return (font, text) => app.measureTextWidth(measureContext, font, text);
    }

    const mergesOf = (sheet) => sheet.merges.map(model.normalizeRange);
    const isHiddenRow = (sheet, row) => sheet.hiddenRows.has(row) || Boolean(sheet.filteredRows && sheet.filteredRows.has(row));
    const visibleCols = (sheet, range) => {
      const cols = [];
      for (let col = range.minCol; col <= range.maxCol; col += 1) if (!sheet.hiddenCols.has(col)) cols.push(col);
      return cols;
    };
    const visibleRows = (sheet, range) => {
      const rows = [];
      for (let row = range.minRow; row <= range.maxRow; row += 1) if (!isHiddenRow(sheet, row)) rows.push(row);
      return rows;
    };

    function isFilterHeader(sheet, row, col) {
      const filter = sheet.autoFilter && sheet.autoFilter.range ? model.normalizeRange(sheet.autoFilter.range) : null;
      if (filter && row === filter.minRow && within(filter, row, col)) return true;
      return (sheet.tables || []).some((table) => {
        if (!table || !table.range || table.showHeader === false || table.showFilter === false) return false;
        const range = model.normalizeRange(table.range);
        return row === range.minRow && within(range, row, col);
      });
    }

    // The style a cell shows with and its display text.
    function shownCell(sheet, row, col, cell) {
      const shown = app.effectiveCellForRender(sheet, row, col, cell);
      const text = app.displayValue(sheet, row, col, cell, undefined, state.showFormulas);
      return { style: (shown && shown.s) || {}, text };
    }

    function widthNeed(sheet, row, col, cell, measure) {
      const { style, text } = shownCell(sheet, row, col, cell);
      const { font } = app.cellFont(style, 1);
      let widest = 0;
      for (const line of explicitLines(text)) widest = Math.max(widest, measure(font, line));
      const need = widest + TEXT_PADDING + (isFilterHeader(sheet, row, col) ? FILTER_BUTTON_ROOM : 0);
      return Math.ceil(Math.max(WIDTH.min, need));
    }

    // Height for a text under a style in a cell `width` wide (its visible columns).
    function heightForText(text, style, width, measure) {
      const { font, size } = app.cellFont(style, 1);
      const lines = wraps(style)
        ? wrappedLineCount(text, width - WRAP_INSET, (line) => measure(font, line), app.wrapLines)
        : explicitLines(text).length;
      return Math.max(HEIGHT.min, Math.ceil(lines * LINE_HEIGHT * size + HEIGHT_PADDING));
    }

    const visibleWidth = (sheet, range) => visibleCols(sheet, range).reduce((sum, col) => sum + app.headerSize(sheet, 'col', col), 0);

    function heightNeed(sheet, row, col, cell, area, measure) {
      const { style, text } = shownCell(sheet, row, col, cell);
      return heightForText(text, style, visibleWidth(sheet, area), measure);
    }

    // Spreads the top-left cell's need over the visible entries of merges that span
    // several entries and touch a planned one; entries not yet planned keep their size.
    function planMerges(sheet, plan, axis, merges, measure) {
      const isCol = axis === 'col';
      for (const merge of merges) {
        const spansSeveral = isCol ? merge.maxCol > merge.minCol : merge.maxRow > merge.minRow;
        if (!spansSeveral) continue;
        const entries = isCol ? visibleCols(sheet, merge) : visibleRows(sheet, merge);
        if (!entries.some((index) => plan.has(index))) continue;
        if (!isCol && visibleCols(sheet, merge).length === 0) continue;
        const cell = state.workbook.getCell(sheet, merge.minRow, merge.minCol);
        if (!cell) continue;
        for (const index of entries) if (!plan.has(index)) plan.set(index, app.headerSize(sheet, axis, index));
        const need = isCol ? widthNeed(sheet, merge.minRow, merge.minCol, cell, measure) : heightNeed(sheet, merge.minRow, merge.minCol, cell, merge, measure);
        const grown = shareShortfall(entries.map((index) => plan.get(index)), need, isCol ? WIDTH.max : HEIGHT.max);
        entries.forEach((index, position) => plan.set(index, grown[position]));
      }
    }

    const distinctFirst = (indices, limit, skip) => [...new Set(indices)].filter((index) => Number.isInteger(index) && index >= 0 && !skip(index)).slice(0, limit);

    app.autoFitColumns = function (columns) {
      if (!app.ensureEditable('formatColumns')) return false;
      const sheet = state.workbook.activeSheet();
      const chosen = distinctFirst(columns || [], COLUMN_LIMIT, (col) => sheet.hiddenCols.has(col));
      if (chosen.length === 0) return false;
      const measure = measurer();
      const merges = mergesOf(sheet).filter((merge) => merge.maxCol > merge.minCol);
      const needs = new Map(chosen.map((col) => [col, model.DEFAULT_COL_WIDTH]));
      const columnsSpan = { minRow: 0, maxRow: LAST_ROW, minCol: Math.min(...chosen), maxCol: Math.max(...chosen) };
      app.visitStoredCells(sheet, columnsSpan, (cellKey, row, col, cell) => {
        if (!needs.has(col) || merges.some((merge) => within(merge, row, col))) return;
        needs.set(col, Math.max(needs.get(col), widthNeed(sheet, row, col, cell, measure)));
      });
      const plan = new Map([...needs].map(([col, need]) => [col, clamp(need, WIDTH)]));
      planMerges(sheet, plan, 'col', merges, measure);
      return app.applyHeaderSizes('col', [...plan.keys()], (col) => plan.get(col), 'AutoFit columns');
    };

    // The stored cells of the wanted rows, by row.
    function cellsByRow(sheet, rows) {
      const byRow = new Map(rows.map((row) => [row, []]));
      const rowsSpan = { minRow: Math.min(...rows), maxRow: Math.max(...rows), minCol: 0, maxCol: LAST_COL };
      app.visitStoredCells(sheet, rowsSpan, (cellKey, row, col, cell) => {
        const list = byRow.get(row);
        if (list) list.push([col, cell]);
      });
      return byRow;
    }

    function rowHeightOf(sheet, row, cells, merges, measure) {
      let height = model.DEFAULT_ROW_HEIGHT;
      for (const [col, cell] of cells) {
        const merge = merges.find((range) => within(range, row, col));
        const area = merge || { minRow: row, maxRow: row, minCol: col, maxCol: col };
        if (merge && (merge.minRow !== row || merge.minCol !== col || merge.maxRow > merge.minRow || visibleCols(sheet, merge).length === 0)) continue;
        height = Math.max(height, heightNeed(sheet, row, col, cell, area, measure));
      }
      return clamp(height, HEIGHT);
    }

    app.autoFitRowHeight = function (sheet, row) {
      return rowHeightOf(sheet, row, cellsByRow(sheet, [row]).get(row), mergesOf(sheet), measurer());
    };

    app.autoFitRows = function (rows) {
      if (!app.ensureEditable('formatRows')) return false;
      const sheet = state.workbook.activeSheet();
      const chosen = distinctFirst(rows || [], ROW_LIMIT, (row) => isHiddenRow(sheet, row));
      if (chosen.length === 0) return false;
      const measure = measurer();
      const merges = mergesOf(sheet);
      const byRow = cellsByRow(sheet, chosen);
      const plan = new Map(chosen.map((row) => [row, rowHeightOf(sheet, row, byRow.get(row), merges, measure)]));
      planMerges(sheet, plan, 'row', merges, measure);
      return app.applyHeaderSizes('row', [...plan.keys()], (row) => plan.get(row), 'AutoFit rows');
    };

    function growRow(sheet, row, height, rebuild) {
      if (!(height > app.headerSize(sheet, 'row', row) + GROWTH_TOLERANCE)) return false;
      state.workbook.setRowHeight(sheet, row, height);
      if (rebuild && sheet === state.workbook.activeSheet()) app.rebuildOffsets();
      return true;
    }

    // Grows the row of a wrapped cell to its stored content, or to `text` while it is typed.
    app.autoGrowWrappedRow = function (sheet, row, col, text, rebuild) {
      const cell = state.workbook.getCell(sheet, row, col);
      if (!cell || !wraps(cell.s)) return false;
      const merge = state.workbook.mergedRangeAt(sheet, row, col);
      const area = merge ? model.normalizeRange(merge) : { minRow: row, maxRow: row, minCol: col, maxCol: col };
      if (area.maxRow > area.minRow) return false;
      const measure = measurer();
      let need;
      if (typeof text === 'string') {
        const shown = app.effectiveCellForRender(sheet, row, col, cell);
        const style = (shown && shown.s) || {};
        if (!wraps(style)) return false;
        need = heightForText(text, style, visibleWidth(sheet, area), measure);
      } else {
        need = heightNeed(sheet, row, col, cell, area, measure);
      }
      return growRow(sheet, row, Math.min(need, HEIGHT.max), rebuild);
    };

    // Grows every row that holds a stored wrapped cell inside the ranges; true when one grew.
    app.autoGrowWrappedSelection = function (sheet, ranges) {
      const rows = new Set();
      for (const range of ranges || []) {
        app.visitStoredCells(sheet, range, (cellKey, row, col, cell) => {
          if (wraps(cell.s)) rows.add(row);
        });
      }
      let grew = false;
      for (const row of rows) grew = growRow(sheet, row, app.autoFitRowHeight(sheet, row), true) || grew;
      return grew;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
