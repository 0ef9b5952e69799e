// ODS writer: one sheet as a table:table, visiting only the used rows and
// cells and folding runs of equal columns and empty rows into repeats.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { MAX_ROW_INDEX, MAX_COL_INDEX, xmlText, rangeAddress, isWholeIndex, hasWholeBounds, isObject, listOf } = parts.xml;
  const { cellXml } = parts.cells;

  const MAX_CELL_ENTRIES = 250000;
  const MAX_COVERED_CELLS = 250000;
  const MAX_HEADER_END = 10000;
  const DEFAULT_COLUMN_WIDTH = 96;
  // Cell entries collected, and rows written, between two yields.
  const STEP_CELLS = 2048;
  const STEP_ROWS = 64;
  const MESSAGES = Object.freeze({
    tooManyMerged: 'ODS export: too many merged cells.',
    tooLarge: 'ODS export: workbook exceeds the supported export size.',
  });

  const inRows = (row) => isWholeIndex(row) && row <= MAX_ROW_INDEX;
  const inCols = (col) => isWholeIndex(col) && col <= MAX_COL_INDEX;

  // Rows map to columns map to the place record of each written position.
  function placeAt(grid, row, col) {
    let line = grid.get(row);
    if (!line) grid.set(row, (line = new Map()));
    let place = line.get(col);
    if (!place) line.set(col, (place = { record: null, rowSpan: 1, colSpan: 1, comment: null, covered: false, validation: '', drawings: '' }));
    return place;
  }

  function* collectCells(sheet, grid) {
    let count = 0;
    const entries = listOf(sheet.cells);
    for (let at = 0; at < entries.length; at++) {
      if (at % STEP_CELLS === STEP_CELLS - 1) yield null;
      const entry = entries[at];
      if (!Array.isArray(entry)) continue;
      const [row, col, record] = entry;
      if (!inRows(row) || !inCols(col) || !isObject(record)) continue;
      count++;
      if (count > MAX_CELL_ENTRIES) throw new Error(MESSAGES.tooLarge);
      placeAt(grid, row, col).record = record;
    }
    return count;
  }

  function collectComments(sheet, grid) {
    for (const comment of listOf(sheet.comments)) {
      if (!isObject(comment) || comment.resolved === true || !inRows(comment.row) || !inCols(comment.col)) continue;
      const place = placeAt(grid, comment.row, comment.col);
      if (!place.comment) place.comment = comment;
    }
  }

  function normalizedMerge(merge) {
    if (!isObject(merge)) return null;
    const whole = (value) => Math.trunc(Number(value));
    const minRow = Math.max(0, whole(merge.minRow));
    const minCol = Math.max(0, whole(merge.minCol));
    const range = { minRow, minCol, maxRow: Math.max(minRow, whole(merge.maxRow)), maxCol: Math.max(minCol, whole(merge.maxCol)) };
    return Object.values(range).every(Number.isFinite) ? range : null;
  }

  // The merges a table is written with, in order, each { range, rows, cols },
  // or null when they cover too many cells. A merge overlapping one already
  // taken is left out, so no cell is both covered and an anchor.
  function writtenMerges(sheet) {
    const taken = new Set();
    const merges = [];
    let covered = 0;
    for (const merge of listOf(sheet.merges)) {
      const range = normalizedMerge(merge);
      if (!range || range.maxRow > MAX_ROW_INDEX || range.maxCol > MAX_COL_INDEX) continue;
      const rows = range.maxRow - range.minRow + 1;
      const cols = range.maxCol - range.minCol + 1;
      if (rows * cols < 2) continue;
      if (covered + rows * cols - 1 > MAX_COVERED_CELLS) return null;
      let free = true;
      for (let r = range.minRow; r <= range.maxRow && free; r++) {
        for (let c = range.minCol; c <= range.maxCol && free; c++) free = !taken.has(`${r}:${c}`);
      }
      if (!free) continue;
      for (let r = range.minRow; r <= range.maxRow; r++) {
        for (let c = range.minCol; c <= range.maxCol; c++) taken.add(`${r}:${c}`);
      }
      merges.push({ range, rows, cols });
      covered += rows * cols - 1;
    }
    return merges;
  }

  function collectMerges(sheet, grid) {
    const merges = writtenMerges(sheet);
    if (!merges) throw new Error(MESSAGES.tooManyMerged);
    for (const { range, rows, cols } of merges) {
      for (let r = range.minRow; r <= range.maxRow; r++) {
        for (let c = range.minCol; c <= range.maxCol; c++) {
          const place = placeAt(grid, r, c);
          if (r === range.minRow && c === range.minCol) {
            place.rowSpan = rows;
            place.colSpan = cols;
          } else place.covered = true;
        }
      }
    }
  }

  // The message refusing `document` before any work is done for it, or null:
  // a sheet holds more cells, or more merged cells, than a table is written with.
  function limitFailure(document) {
    for (const sheet of listOf(isObject(document) ? document.sheets : null)) {
      if (!isObject(sheet)) continue;
      if (listOf(sheet.cells).length > MAX_CELL_ENTRIES) return MESSAGES.tooLarge;
      if (!writtenMerges(sheet)) return MESSAGES.tooManyMerged;
    }
    return null;
  }

  // Validation areas name their cells, in order, so a later area wins.
  function collectValidations(areas, grid) {
    for (const { range, name } of listOf(areas)) {
      const maxRow = Math.min(range.maxRow, MAX_ROW_INDEX);
      const maxCol = Math.min(range.maxCol, MAX_COL_INDEX);
      for (let row = range.minRow; row <= maxRow; row++) {
        for (let col = range.minCol; col <= maxCol; col++) placeAt(grid, row, col).validation = name;
      }
    }
  }

  // Drawings of each anchor cell (a Map of "row:col" to their XML).
  function collectDrawings(drawings, grid) {
    for (const [key, xml] of drawings || []) {
      const [row, col] = key.split(':').map(Number);
      if (inRows(row) && inCols(col)) placeAt(grid, row, col).drawings = xml;
    }
  }

  function headerCount(repeat) {
    if (!isObject(repeat) || repeat.start !== 0 || !Number.isInteger(repeat.end) || repeat.end < 0) return 0;
    return repeat.end < MAX_HEADER_END ? repeat.end + 1 : 0;
  }

  function dimensionMap(list, fits) {
    const map = new Map();
    for (const entry of listOf(list)) {
      if (Array.isArray(entry) && fits(entry[0]) && Number.isFinite(entry[1])) map.set(entry[0], entry[1]);
    }
    return map;
  }

  const indexSet = (list, fits) => new Set(listOf(list).filter(fits));

  const breakSet = (list, last) => new Set(listOf(list).filter((index) => Number.isInteger(index) && index >= 1 && index <= last));

  // Runs of equal columns; a run never crosses the end of the header columns.
  function columnsXml(layout, registry) {
    const { maxCol, widths, hiddenCols, colBreaks, headerCols } = layout;
    let xml = '';
    let col = 0;
    while (col <= maxCol) {
      const width = widths.has(col) ? widths.get(col) : DEFAULT_COLUMN_WIDTH;
      const hidden = hiddenCols.has(col);
      const pageBreak = colBreaks.has(col);
      const stop = col < headerCols ? headerCols - 1 : maxCol;
      let end = col;
      while (
        end < stop &&
        (widths.has(end + 1) ? widths.get(end + 1) : DEFAULT_COLUMN_WIDTH) === width &&
        hiddenCols.has(end + 1) === hidden &&
        colBreaks.has(end + 1) === pageBreak
      ) {
        end++;
      }
      const count = end - col + 1;
      let attrs = ` table:style-name="${registry.columnStyleName(width, pageBreak)}"`;
      if (count > 1) attrs += ` table:number-columns-repeated="${count}"`;
      if (hidden) attrs += ' table:visibility="collapse"';
      const element = `<table:table-column${attrs}/>`;
      if (col === 0 && headerCols > 0) xml += `<table:table-header-columns>${element}`;
      else xml += element;
      if (headerCols > 0 && end === headerCols - 1) xml += '</table:table-header-columns>';
      col = end + 1;
    }
    return xml;
  }

  const emptyRows = (count) =>
    count > 1 ? `<table:table-row table:number-rows-repeated="${count}"><table:table-cell/></table:table-row>` : '<table:table-row><table:table-cell/></table:table-row>';

  function rowXml(row, line, layout, registry) {
    const { heights, rowBreaks, hiddenRows } = layout;
    let attrs = '';
    if (heights.has(row) || rowBreaks.has(row)) attrs += ` table:style-name="${registry.rowStyleName(heights.get(row), rowBreaks.has(row))}"`;
    if (hiddenRows.has(row)) attrs += ' table:visibility="collapse"';
    let cells = '';
    if (line) {
      let next = 0;
      for (const col of [...line.keys()].sort((a, b) => a - b)) {
        const gap = col - next;
        if (gap > 0) cells += gap > 1 ? `<table:table-cell table:number-columns-repeated="${gap}"/>` : '<table:table-cell/>';
        cells += cellXml(line.get(col), registry);
        next = col + 1;
      }
    }
    return `<table:table-row${attrs}>${cells || '<table:table-cell/>'}</table:table-row>`;
  }

  // Used rows in order, as pieces of a few rows; a gap of empty rows is one
  // repeated row, split where the header rows end.
  function* rowsPieces(grid, usedRows, layout, registry) {
    const { headerRows } = layout;
    let xml = '';
    let next = 0;
    let rows = 0;
    const inHeader = (row) => row < headerRows;
    const open = (row) => {
      if (row === 0 && headerRows > 0) xml += '<table:table-header-rows>';
    };
    const close = (row) => {
      if (headerRows > 0 && row === headerRows - 1) xml += '</table:table-header-rows>';
    };
    for (const row of usedRows) {
      while (next < row) {
        const stop = inHeader(next) ? Math.min(row, headerRows) : row;
        open(next);
        xml += emptyRows(stop - next);
        close(stop - 1);
        next = stop;
      }
      open(row);
      xml += rowXml(row, grid.get(row), layout, registry);
      close(row);
      next = row + 1;
      if (++rows % STEP_ROWS === 0) {
        yield xml;
        xml = '';
      }
    }
    yield rows === 0 ? emptyRows(1) : xml;
  }

  function printRanges(sheetName, pageLayout) {
    const areas = Array.isArray(pageLayout.printAreas) ? pageLayout.printAreas : pageLayout.printArea ? [pageLayout.printArea] : [];
    return areas.filter(hasWholeBounds).map((area) => rangeAddress(sheetName, area)).join(' ');
  }

  // Steps that write one sheet: they yield its XML in pieces (texts) between
  // bare steps (null) and return its count of cell entries. `extras`: {
  // validations (areas of { range, name }), drawings (XML by "row:col"),
  // afterRowsXml written after the rows }.
  function* tablePieces(sheet, position, registry, extras) {
    const more = isObject(extras) ? extras : {};
    const source = isObject(sheet) ? sheet : {};
    const name = typeof source.name === 'string' && source.name ? source.name : 'Sheet1';
    const pageLayout = isObject(source.pageLayout) ? source.pageLayout : {};
    const grid = new Map();
    const cellCount = yield* collectCells(source, grid);
    collectComments(source, grid);
    collectMerges(source, grid);
    collectValidations(more.validations, grid);
    collectDrawings(more.drawings, grid);
    const layout = {
      widths: dimensionMap(source.colWidths, (col) => isWholeIndex(col) && col <= MAX_COL_INDEX),
      heights: dimensionMap(source.rowHeights, inRows),
      hiddenCols: indexSet(source.hiddenCols, inCols),
      hiddenRows: new Set([...indexSet(source.hiddenRows, inRows), ...indexSet(source.filteredRows, inRows)]),
      rowBreaks: breakSet(pageLayout.rowBreaks, MAX_ROW_INDEX),
      colBreaks: breakSet(pageLayout.colBreaks, MAX_COL_INDEX),
      headerRows: headerCount(pageLayout.repeatRows),
      headerCols: headerCount(pageLayout.repeatCols),
    };
    const usedRows = new Set(grid.keys());
    for (const row of [...layout.heights.keys(), ...layout.hiddenRows, ...layout.rowBreaks]) usedRows.add(row);
    if (layout.headerRows) usedRows.add(layout.headerRows - 1);
    let maxCol = layout.headerCols - 1;
    for (const line of grid.values()) for (const col of line.keys()) if (col > maxCol) maxCol = col;
    for (const col of [...layout.widths.keys(), ...layout.hiddenCols, ...layout.colBreaks]) if (col > maxCol) maxCol = col;
    layout.maxCol = Math.max(0, maxCol);
    const sorted = [...usedRows].sort((a, b) => a - b);
    let attrs = ` table:name="${xmlText(name)}" table:style-name="ta${position + 1}"`;
    if (source.hidden === true) attrs += ' table:visibility="collapse"';
    const ranges = printRanges(name, pageLayout);
    if (ranges) attrs += ` table:print-ranges="${xmlText(ranges)}"`;
    yield `<table:table${attrs}>${columnsXml(layout, registry)}`;
    yield* rowsPieces(grid, sorted, layout, registry);
    yield `${more.afterRowsXml || ''}</table:table>`;
    return cellCount;
  }

  parts.table = Object.freeze({ tablePieces, limitFailure, MESSAGES, MAX_CELL_ENTRIES });
})(typeof globalThis !== 'undefined' ? globalThis : this);
