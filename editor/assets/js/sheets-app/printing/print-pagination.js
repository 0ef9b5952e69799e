// Print pagination: paper metrics, the splitting of each print area's rows and
// columns into pages under breaks and repeated titles, the fit-to-pages scale,
// and the pages of one sheet or of every sheet in print scope.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const PX_PER_INCH = 96;
  // Portrait width and height in inches; any other size prints as A4.
  const PAPER_INCHES = Object.freeze({
    A4: [8.2677, 11.6929],
    A3: [11.6929, 16.5354],
    A5: [5.8268, 8.2677],
    Letter: [8.5, 11],
    Legal: [8.5, 14],
  });
  const HEADING_WIDTH = 38;
  const HEADING_HEIGHT = 22;
  const CAPACITY_TOLERANCE = 0.0000001;
  const MIN_SCALE = 0.1;
  const MAX_SCALE = 4;
  const SCALE_BISECTIONS = 22;
  const MAX_AREA_CELLS = 120000;
  const MAX_SHEET_PAGES = 200;
  const MAX_PRINT_PAGES = 500;

  function printPaperMetrics(layout) {
    const [width, height] = PAPER_INCHES[layout.paperSize] || PAPER_INCHES.A4;
    const [paperWidth, paperHeight] = layout.orientation === 'landscape' ? [height, width] : [width, height];
    const margins = layout.margins;
    const printableWidth = (paperWidth - margins.left - margins.right) * PX_PER_INCH;
    const printableHeight = (paperHeight - margins.top - margins.bottom) * PX_PER_INCH;
    if (printableWidth <= 0 || printableHeight <= 0) return { error: 'marginsNoRoom', field: printableWidth <= 0 ? 'left' : 'top' };
    return { paperWidth, paperHeight, printableWidth, printableHeight };
  }

  // axis: {first, last, sizes (by index - first), headingSize, repeat, repeatSize, fitCount, breaks (Set), available}.
  function partitionPrintAxis(axis, scale, limit) {
    const capacity = axis.available / scale + CAPACITY_TOLERANCE;
    const startLength = (start) => axis.headingSize + (axis.repeat && start > axis.repeat.end ? axis.repeatSize : 0);
    const pages = [];
    let overflow = false;
    let start = axis.first;
    let used = startLength(start);
    let holds = false;
    for (let index = axis.first; index <= axis.last; index += 1) {
      const size = axis.sizes[index - axis.first];
      if (holds && (axis.breaks.has(index) || (size > 0 && used + size > capacity))) {
        pages.push({ start, end: index - 1 });
        if (pages.length >= limit) return { pages, exceedsLimit: true, overflow };
        start = index;
        used = startLength(index);
        holds = false;
      }
      if (size === 0) continue;
      holds = true;
      used += size;
      if (used > capacity) overflow = true;
    }
    if (holds || pages.length === 0) pages.push({ start, end: axis.last });
    return { pages, exceedsLimit: false, overflow };
  }

  function fitPrintScale(axes, layoutScale) {
    const constrained = axes.filter((axis) => axis.fitCount > 0);
    if (!constrained.length) return layoutScale / 100;
    const fits = (scale) =>
      constrained.every((axis) => {
        const result = partitionPrintAxis(axis, scale, axis.fitCount);
        return !result.exceedsLimit && !result.overflow;
      });
    if (fits(MAX_SCALE)) return MAX_SCALE;
    if (!fits(MIN_SCALE)) return MIN_SCALE;
    let low = MIN_SCALE;
    let high = MAX_SCALE;
    for (let step = 0; step < SCALE_BISECTIONS; step += 1) {
      const middle = (low + high) / 2;
      if (fits(middle)) low = middle;
      else high = middle;
    }
    return low;
  }

  const cellCount = (range) => (range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1);

  parts.push(function installPrintPagination(app) {
    const state = app.state;
    const model = app.engines.model;

    const failure = (key, field) => app.printError(key, field);

    function columnSize(sheet, col) {
      if (sheet.hiddenCols.has(col)) return 0;
      return sheet.colWidths.has(col) ? sheet.colWidths.get(col) : model.DEFAULT_COL_WIDTH;
    }

    function rowSize(sheet, row) {
      if (sheet.hiddenRows.has(row) || sheet.filteredRows.has(row)) return 0;
      return sheet.rowHeights.has(row) ? sheet.rowHeights.get(row) : model.DEFAULT_ROW_HEIGHT;
    }

    app.printColumnSize = columnSize;
    app.printRowSize = rowSize;

    // The last index an item reaches from its anchor: its offset plus its length, walked index by index.
    function reach(from, length, last, sizeOf) {
      let remaining = length;
      let index = from;
      while (index < last) {
        const size = Math.max(1, sizeOf(index));
        if (remaining <= size) break;
        remaining -= size;
        index += 1;
      }
      return index;
    }

    // The used range grown over every chart, object and sparkline of the sheet.
    app.defaultPrintArea = function (sheet) {
      const area = { ...state.workbook.usedRange(sheet) };
      const cover = (row, col) => {
        area.minRow = Math.min(area.minRow, row);
        area.maxRow = Math.max(area.maxRow, row);
        area.minCol = Math.min(area.minCol, col);
        area.maxCol = Math.max(area.maxCol, col);
      };
      for (const item of [...(sheet.charts || []), ...(sheet.objects || [])]) {
        if (!item || !item.anchor) continue;
        const { row, col, offsetX, offsetY } = item.anchor;
        cover(row, col);
        cover(
          reach(row, Math.max(0, offsetY) + (Number(item.height) || 0), app.ROW_COUNT - 1, (index) => rowSize(sheet, index)),
          reach(col, Math.max(0, offsetX) + (Number(item.width) || 0), app.COLUMN_COUNT - 1, (index) => columnSize(sheet, index))
        );
      }
      for (const group of sheet.sparklines || []) {
        for (const item of (group && group.items) || []) if (item && item.location) cover(item.location.row, item.location.col);
      }
      return area;
    };

    function printAxis(sheet, layout, range, kind, available) {
      const columns = kind === 'col';
      const first = columns ? range.minCol : range.minRow;
      const last = columns ? range.maxCol : range.maxRow;
      const sizeOf = columns ? (index) => columnSize(sheet, index) : (index) => rowSize(sheet, index);
      const sizes = [];
      for (let index = first; index <= last; index += 1) sizes.push(sizeOf(index));
      const repeat = columns ? layout.repeatCols : layout.repeatRows;
      let repeatSize = 0;
      if (repeat) for (let index = Math.max(first, repeat.start); index <= Math.min(last, repeat.end); index += 1) repeatSize += sizes[index - first];
      const fitCount = layout.fitToPage ? (columns ? layout.fitToWidth : layout.fitToHeight) : 0;
      return {
        first,
        last,
        sizes,
        headingSize: layout.printHeadings ? (columns ? HEADING_WIDTH : HEADING_HEIGHT) : 0,
        repeat,
        repeatSize,
        fitCount,
        breaks: new Set(fitCount > 0 ? [] : columns ? layout.colBreaks : layout.rowBreaks),
        available,
      };
    }

    function orderedPages(layout, columnSlices, rowSlices) {
      const pages = [];
      if (layout.pageOrder === 'overThenDown') {
        for (const rows of rowSlices) for (const columns of columnSlices) pages.push({ rows, columns });
      } else {
        for (const columns of columnSlices) for (const rows of rowSlices) pages.push({ rows, columns });
      }
      return pages;
    }

    // The paper a layout prints on: its size by name (any other as A4) and orientation.
    app.printPaperOf = (layout) => ({ paperSize: PAPER_INCHES[layout.paperSize] ? layout.paperSize : 'A4', orientation: layout.orientation === 'landscape' ? 'landscape' : 'portrait' });

    // jobPaper: the paper of the whole print, when it is not the sheet's own.
    app.buildPrintPages = function (sheet = state.workbook.activeSheet(), jobPaper = null) {
      const ownLayout = model.normalizePageLayout(sheet.pageLayout);
      const layout = jobPaper ? { ...ownLayout, ...jobPaper } : ownLayout;
      const ranges = layout.printAreas.length ? layout.printAreas : [app.defaultPrintArea(sheet)];
      if (ranges.reduce((sum, range) => sum + cellCount(range), 0) > MAX_AREA_CELLS) throw failure('areaTooLarge');
      const metrics = printPaperMetrics(layout);
      if (metrics.error) throw failure(metrics.error, metrics.field);
      const axes = ranges.map((range) => ({
        columns: printAxis(sheet, layout, range, 'col', metrics.printableWidth),
        rows: printAxis(sheet, layout, range, 'row', metrics.printableHeight),
      }));
      const scale = fitPrintScale(axes.flatMap((pair) => [pair.columns, pair.rows]), layout.scale);
      const pages = [];
      ranges.forEach((range, areaIndex) => {
        const columns = partitionPrintAxis(axes[areaIndex].columns, scale, MAX_SHEET_PAGES);
        const rows = partitionPrintAxis(axes[areaIndex].rows, scale, MAX_SHEET_PAGES);
        const fittedOverflow = (axis, result) => axis.fitCount > 0 && result.overflow;
        if (fittedOverflow(axes[areaIndex].columns, columns) || fittedOverflow(axes[areaIndex].rows, rows)) throw failure('minimumScale');
        if (columns.exceedsLimit || rows.exceedsLimit || pages.length + columns.pages.length * rows.pages.length > MAX_SHEET_PAGES) {
          throw failure('sheetPages');
        }
        for (const page of orderedPages(layout, columns.pages, rows.pages)) pages.push({ ...page, range, areaIndex });
      });
      pages.forEach((page, position) => Object.assign(page, { index: position + 1, total: pages.length }));
      const ownPaper = app.printPaperOf(ownLayout);
      const paper = app.printPaperOf(layout);
      const onOtherPaper = ownPaper.paperSize !== paper.paperSize || ownPaper.orientation !== paper.orientation;
      return { sheet, layout, ranges, paper, onOtherPaper, paperWidth: metrics.paperWidth, paperHeight: metrics.paperHeight, metrics, scale, pages };
    };

    function sheetsInScope() {
      const visible = state.workbook.sheets.filter((sheet) => !sheet.hidden);
      if (state.printScope === 'workbook') return visible;
      if (state.printScope === 'selected') return visible.filter((sheet) => state.printSelectedSheetIds.has(sheet.id));
      const active = state.workbook.activeSheet();
      return active && !active.hidden ? [active] : visible.slice(0, 1);
    }

    // One print job has one paper (the web view prints every page of a job on
    // it): every sheet is laid out on the first sheet's paper.
    app.buildPrintWorkbookSpecs = function () {
      const sheets = sheetsInScope();
      if (!sheets.length) throw failure('noVisibleSheet');
      const specs = [];
      let total = 0;
      for (const sheet of sheets) {
        const spec = app.buildPrintPages(sheet, specs.length ? specs[0].paper : null);
        total += spec.pages.length;
        if (total > MAX_PRINT_PAGES) throw failure('printPages');
        specs.push(spec);
      }
      let number = 0;
      specs.forEach((spec, position) => {
        spec.pageName = `vemraSheet${position + 1}`;
        spec.multiSheet = specs.length > 1;
        for (const page of spec.pages) Object.assign(page, { index: (number += 1), total });
      });
      return specs;
    };

    // The rows or columns a page prints: repeated titles inside the area first, then its own visible indices.
    function pageIndices(repeat, slice, areaFirst, areaLast, sizeOf) {
      const indices = [];
      if (repeat && slice.start > repeat.end) {
        for (let index = Math.max(areaFirst, repeat.start); index <= Math.min(areaLast, repeat.end); index += 1) {
          if (sizeOf(index) > 0) indices.push(index);
        }
      }
      for (let index = slice.start; index <= slice.end; index += 1) if (sizeOf(index) > 0) indices.push(index);
      return indices;
    }

    app.printPageIndices = function (spec, page) {
      const { sheet, layout } = spec;
      const { range } = page;
      return {
        rows: pageIndices(layout.repeatRows, page.rows, range.minRow, range.maxRow, (index) => rowSize(sheet, index)),
        cols: pageIndices(layout.repeatCols, page.columns, range.minCol, range.maxCol, (index) => columnSize(sheet, index)),
      };
    };

    Object.assign(app, {
      printPaperMetrics,
      partitionPrintAxis,
      fitPrintScale,
      PRINT_PX_PER_INCH: PX_PER_INCH,
      PRINT_HEADING_WIDTH: HEADING_WIDTH,
      PRINT_HEADING_HEIGHT: HEADING_HEIGHT,
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
