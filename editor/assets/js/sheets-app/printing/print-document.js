// The print document: one self-contained HTML text with a page box per printed
// page (header, cells, floating items, footer) and one named @page per sheet.
// The preview draws the same pages at a smaller unit.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const PX_PER_INCH = 96;
  const PRINT_PREVIEW_PX_PER_IN = 60;
  const MIN_HEADER_OFFSET = 3;
  // A printed page box stays this much inside its paper, so that the web
  // view's rounding of the paper to whole pixels never carries it onto a second page.
  const PAGE_SLACK = 1;
  const round = (value) => Math.round(value * 100) / 100;

  const PRINT_STYLES = [
    'html,body{margin:0;padding:0;background:#fff}',
    '.print-preview-page{position:relative;overflow:hidden;page-break-after:always;break-after:page;background:#fff;color:#111}',
    '.print-preview-page:last-of-type{page-break-after:auto;break-after:auto}',
    '.print-preview-page-inner{position:absolute;overflow:hidden}',
    '.print-sheet-content{position:absolute}',
    '.print-floating-layer{position:absolute;overflow:hidden;pointer-events:none}',
    '.print-floating-item{position:absolute;box-sizing:border-box}',
    '.print-preview-table{border-collapse:collapse;table-layout:fixed;font-family:Arial,sans-serif;color:#111}',
    '.print-preview-table td,.print-preview-table th{box-sizing:border-box;overflow:hidden;white-space:nowrap;padding:1px 3px;font-size:9px;line-height:1.2;position:relative;vertical-align:middle}',
    '.print-preview-table.with-gridlines td,.print-preview-table.with-gridlines th{border:.5px solid #aaa}',
    '.print-col-heading,.print-row-heading{background:#f1f1f1;font-weight:600;text-align:center;color:#555}',
    '.print-page-header,.print-page-footer{position:absolute;display:grid;grid-template-columns:1fr 1fr 1fr;font:8px Arial,sans-serif;color:#111}',
    '.print-page-header span:nth-child(2),.print-page-footer span:nth-child(2){text-align:center}',
    '.print-page-header span:nth-child(3),.print-page-footer span:nth-child(3){text-align:right}',
    '.print-cf-bar{position:absolute;top:3px;bottom:3px;opacity:.58;z-index:0}',
    '.print-cf-zero{position:absolute;top:0;bottom:0;width:1px;background:rgba(90,90,90,.55);z-index:0}',
    '.print-cell-text{position:relative;z-index:1}',
    '.print-cf-icon{position:absolute;left:2px;top:50%;transform:translateY(-50%);font-weight:700;z-index:2}',
    '.print-sparkline{position:absolute;left:2px;top:2px;width:calc(100% - 4px);height:calc(100% - 4px)}',
    '.print-cell-with-icon{padding-left:14px}',
  ].join('\n');
  // A preview page is its own small document, shown in a frame of the page's size.
  const PREVIEW_STYLES = '.print-preview-page{page-break-after:auto;break-after:auto}';

  parts.push(function installPrintDocument(app) {
    const state = app.state;
    const element = (name, attributes, content) => app.printElement(name, attributes, content);
    const letters = (col) => app.engines.formula.indexToColLetters(col);

    // Merged areas met on this page: anchor "row,col" -> spans, and the covered cells to leave out.
    function pageMerges(sheet, rows, cols) {
      const anchors = new Map();
      const covered = new Set();
      const model = app.engines.model;
      for (const merge of sheet.merges || []) {
        const area = model.normalizeRange(merge);
        const shownRows = rows.filter((row) => row >= area.minRow && row <= area.maxRow);
        const shownCols = cols.filter((col) => col >= area.minCol && col <= area.maxCol);
        if (!shownRows.length || !shownCols.length) continue;
        for (const row of shownRows) for (const col of shownCols) covered.add(`${row},${col}`);
        anchors.set(`${shownRows[0]},${shownCols[0]}`, { area, rowSpan: shownRows.length, colSpan: shownCols.length });
      }
      return { anchors, covered };
    }

    // Laid out at sheet size and scaled from its top left corner.
    function tableHtml(spec, rows, cols, sparklines, factor) {
      const { sheet, layout } = spec;
      const headings = layout.printHeadings;
      const widths = cols.map((col) => app.printColumnSize(sheet, col));
      const tableWidth = (headings ? app.PRINT_HEADING_WIDTH : 0) + widths.reduce((sum, width) => sum + width, 0);
      const merges = pageMerges(sheet, rows, cols);
      const column = (width) => element('col', { style: `width:${width}px` }, null);
      const heading = (text) => element('th', { class: 'print-col-heading' }, text);
      let html = element('colgroup', {}, `${headings ? column(app.PRINT_HEADING_WIDTH) : ''}${widths.map(column).join('')}`);
      if (headings) html += element('tr', { style: `height:${app.PRINT_HEADING_HEIGHT}px` }, `${heading('')}${cols.map((col) => heading(letters(col))).join('')}`);
      for (const row of rows) {
        let cells = headings ? element('th', { class: 'print-row-heading' }, String(row + 1)) : '';
        for (const col of cols) {
          const key = `${row},${col}`;
          const merge = merges.anchors.get(key);
          if (merge) cells += app.printCellHtml(sheet, merge.area.minRow, merge.area.minCol, { rowSpan: merge.rowSpan, colSpan: merge.colSpan, sparklines });
          else if (!merges.covered.has(key)) cells += app.printCellHtml(sheet, row, col, { sparklines });
        }
        html += element('tr', { style: `height:${app.printRowSize(sheet, row)}px` }, cells);
      }
      const classes = `print-preview-table${layout.printGridlines ? ' with-gridlines' : ''}`;
      const scale = `width:${tableWidth}px;transform:scale(${round(factor * 10000) / 10000});transform-origin:0 0`;
      return { html: element('table', { class: classes, style: scale }, html), width: tableWidth };
    }

    function headerFooterBox(kind, texts, offset, margins, unit, page, sheet) {
      const spans = ['left', 'center', 'right'].map((name) => element('span', {}, app.printHeaderFooterHtml(texts[name], page.index, page.total, sheet))).join('');
      const edge = kind === 'header' ? 'top' : 'bottom';
      const place = `left:${round(margins.left * unit)}px;right:${round(margins.right * unit)}px;${edge}:${round(Math.max(MIN_HEADER_OFFSET, offset * unit))}px`;
      return element('div', { class: `print-page-${kind}`, style: place }, spans);
    }

    // One page box; options: {unit (px per inch), preview, sparklines}.
    app.printPageHtml = function (spec, page, options) {
      const { sheet, layout } = spec;
      const unit = options.unit;
      const factor = spec.scale * (unit / PX_PER_INCH);
      const { rows, cols } = app.printPageIndices(spec, page);
      const headings = layout.printHeadings;
      const margins = layout.margins;
      const printableWidth = spec.metrics.printableWidth * (unit / PX_PER_INCH);
      const printableHeight = spec.metrics.printableHeight * (unit / PX_PER_INCH);
      const table = rows.length && cols.length ? tableHtml(spec, rows, cols, options.sparklines, factor) : { html: '', width: 0 };
      const tableHeight = (headings ? app.PRINT_HEADING_HEIGHT : 0) + rows.reduce((sum, row) => sum + app.printRowSize(sheet, row), 0);
      const width = table.width * factor;
      const height = (rows.length && cols.length ? tableHeight : 0) * factor;
      const shiftX = layout.centerHorizontal ? Math.max(0, (printableWidth - width) / 2) : 0;
      const shiftY = layout.centerVertical ? Math.max(0, (printableHeight - height) / 2) : 0;
      const before = (indices, slice, sizeOf, heading) => (headings ? heading : 0) + indices.filter((index) => index < slice.start).reduce((sum, index) => sum + sizeOf(index), 0);
      const floating = app.printFloatingHtml({
        sheet,
        page,
        factor,
        left: before(cols, page.columns, (col) => app.printColumnSize(sheet, col), app.PRINT_HEADING_WIDTH),
        top: before(rows, page.rows, (row) => app.printRowSize(sheet, row), app.PRINT_HEADING_HEIGHT),
      });
      const boxSize = (inches) => (options.preview ? round(inches * unit) : Math.floor(inches * unit) - PAGE_SLACK);
      const boxStyle = [`width:${boxSize(spec.paperWidth)}px`, `height:${boxSize(spec.paperHeight)}px`];
      if (!options.preview) boxStyle.push(`page:${spec.pageName}`);
      const inner = `left:${round(margins.left * unit)}px;top:${round(margins.top * unit)}px;width:${round(printableWidth)}px;height:${round(printableHeight)}px`;
      const content = `left:${round(shiftX)}px;top:${round(shiftY)}px;width:${round(width)}px;height:${round(height)}px`;
      const body = element('div', { class: 'print-preview-page-inner', style: inner }, element('div', { class: 'print-sheet-content', style: content }, `${table.html}${floating}`));
      return element(
        'section',
        { class: 'print-preview-page', 'data-sheet-id': sheet.id, style: boxStyle.join(';') },
        headerFooterBox('header', layout.header, margins.header, margins, unit, page, sheet) + body + headerFooterBox('footer', layout.footer, margins.footer, margins, unit, page, sheet)
      );
    };

    const documentOf = (styles, body) => `<!doctype html><html><head><meta charset="utf-8"><style>${styles}</style></head><body>${body}</body></html>`;

    // pixelsPerInch: how many CSS pixels the printing engine puts on an inch of paper (96 in CSS).
    app.buildPrintDocument = function (specs = app.buildPrintWorkbookSpecs(), { pixelsPerInch = PX_PER_INCH } = {}) {
      state.conditionalCellEffectCache.clear();
      const pageRules = specs.map((spec) => `@page ${spec.pageName}{size:${spec.paperWidth}in ${spec.paperHeight}in;margin:0}`).join('\n');
      let body = '';
      for (const spec of specs) {
        const sparklines = app.printSparklineMap(spec.sheet);
        for (const page of spec.pages) body += app.printPageHtml(spec, page, { unit: pixelsPerInch, sparklines });
      }
      return documentOf(`${pageRules}\n${PRINT_STYLES}\n${app.printObjectStyles()}`, body);
    };

    // One page of the preview as a document of its own; the preview builds a page only when it comes into view.
    const previewSparklines = new WeakMap();
    app.buildPrintPreviewPage = function (spec, page) {
      if (!previewSparklines.has(spec)) previewSparklines.set(spec, app.printSparklineMap(spec.sheet));
      const html = app.printPageHtml(spec, page, { unit: PRINT_PREVIEW_PX_PER_IN, preview: true, sparklines: previewSparklines.get(spec) });
      return documentOf(`${PRINT_STYLES}\n${app.printObjectStyles()}\n${PREVIEW_STYLES}`, html);
    };

    app.PRINT_PREVIEW_PX_PER_IN = PRINT_PREVIEW_PX_PER_IN;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
