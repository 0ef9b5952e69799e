// Page Break Preview: the view mode, and the blue overlay the grid painter
// draws over the cells (print areas, pages with their numbers, manual breaks).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BLUE = '#2f6fed';
  const AREA_LINE = 2;
  const PAGE_LINE = 1.5;
  const PAGE_DASH = [6, 4];
  const BREAK_LINE = 3;
  const NUMBER_FONT = 'bold 24px Arial, sans-serif';
  const NUMBER_OPACITY = 0.18;
  const MODE_CLASS = 'page-break-preview-mode';

  // An outline on half-pixel positions of rounded coordinates, at least 1 px in size.
  function strokeOutline(ctx, rect) {
    ctx.strokeRect(Math.round(rect.x) + 0.5, Math.round(rect.y) + 0.5, Math.max(1, Math.round(rect.width) - 1), Math.max(1, Math.round(rect.height) - 1));
  }

  parts.push(function installPageBreakPreview(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);

    app.setPageBreakPreview = function (on) {
      state.pageBreakPreviewMode = Boolean(on);
      const shell = byId('gridShell');
      if (shell) shell.classList.toggle(MODE_CLASS, state.pageBreakPreviewMode);
      app.setRibbonPressedState(byId('normalViewButton'), !state.pageBreakPreviewMode);
      app.setRibbonPressedState(byId('pageBreakPreviewButton'), state.pageBreakPreviewMode);
      app.scheduleRender();
    };

    function outline(ctx, view, range, width, dash) {
      app.forEachRangePane(ctx, view, range, (part, rect) => {
        ctx.lineWidth = width;
        ctx.setLineDash(dash);
        strokeOutline(ctx, rect);
      });
    }

    function pageNumber(ctx, view, page) {
      const row = Math.floor((page.rows.start + page.rows.end) / 2);
      const col = Math.floor((page.columns.start + page.columns.end) / 2);
      app.withPaneClip(ctx, view, row, col, () => {
        ctx.save();
        ctx.globalAlpha = NUMBER_OPACITY;
        ctx.font = NUMBER_FONT;
        ctx.textAlign = 'center';
        ctx.textBaseline = 'middle';
        ctx.fillText(String(page.index), view.colX(col) + view.colWidth(col) / 2, view.rowY(row) + view.rowHeight(row) / 2);
        ctx.restore();
      });
    }

    function manualBreaks(ctx, view, spec, range) {
      const { layout } = spec;
      const lines = [];
      if (!(layout.fitToPage && layout.fitToHeight > 0)) {
        for (const row of layout.rowBreaks) if (row > range.minRow && row <= range.maxRow) lines.push({ minRow: row, maxRow: row, minCol: range.minCol, maxCol: range.maxCol, edge: 'top' });
      }
      if (!(layout.fitToPage && layout.fitToWidth > 0)) {
        for (const col of layout.colBreaks) if (col > range.minCol && col <= range.maxCol) lines.push({ minRow: range.minRow, maxRow: range.maxRow, minCol: col, maxCol: col, edge: 'left' });
      }
      for (const line of lines) {
        app.forEachRangePane(ctx, view, line, (part, rect) => {
          ctx.fillRect(Math.round(rect.x), Math.round(rect.y), line.edge === 'left' ? BREAK_LINE : Math.max(1, Math.round(rect.width)), line.edge === 'top' ? BREAK_LINE : Math.max(1, Math.round(rect.height)));
        });
      }
    }

    app.drawPageBreakPreviewOverlay = function (ctx, view) {
      let spec;
      try {
        spec = app.buildPrintPages(state.workbook.activeSheet());
      } catch {
        return;
      }
      ctx.save();
      ctx.strokeStyle = BLUE;
      ctx.fillStyle = BLUE;
      for (const range of spec.ranges) outline(ctx, view, range, AREA_LINE, []);
      for (const page of spec.pages) {
        outline(ctx, view, { minRow: page.rows.start, maxRow: page.rows.end, minCol: page.columns.start, maxCol: page.columns.end }, PAGE_LINE, PAGE_DASH);
        pageNumber(ctx, view, page);
      }
      ctx.setLineDash([]);
      for (const range of spec.ranges) manualBreaks(ctx, view, spec, range);
      ctx.restore();
    };

    // Called by the grid painter after the cells.
    app.paintPageBreakPreview = function (ctx, view) {
      if (state.pageBreakPreviewMode) app.drawPageBreakPreviewOverlay(ctx, view);
    };

    app.bindPageBreakPreview = function () {
      app.wireControl('normalViewButton', 'click', () => app.setPageBreakPreview(false));
      app.wireControl('pageBreakPreviewButton', 'click', () => app.setPageBreakPreview(true));
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
