// The repaint of the grid and its headers: the view over the viewport's
// geometry, the canvases scaled to the device pixel ratio, and the status bar.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const COLUMN_HEADER_HEIGHT = 24;
  const ROW_HEADER_WIDTH = 48;

  parts.push(function installGridPaint(app) {
    const state = app.state;
    const byId = (id) => app.document.getElementById(id);

    // The visible columns and rows of the active sheet over a width and height, with the frozen panes.
    app.gridView = function (width, height) {
      return {
        width,
        height,
        zoom: state.zoom,
        columns: app.visibleColumns(width),
        rows: app.visibleRows(height),
        frozenRows: app.freezeRows(),
        frozenCols: app.freezeCols(),
        frozenWidth: app.frozenWidth(),
        frozenHeight: app.frozenHeight(),
        colX: app.displayXForCol,
        rowY: app.displayYForRow,
        colWidth: (col) => app.entrySize('col', col),
        rowHeight: (row) => app.entrySize('row', row),
        columnHeaderHeight: COLUMN_HEADER_HEIGHT,
        rowHeaderWidth: ROW_HEADER_WIDTH,
      };
    };

    // The canvas's context drawing in CSS pixels, or null while it has no surface.
    function scaledContext(canvas) {
      if (!canvas || !canvas.width || !canvas.height || !canvas.clientWidth) return null;
      const ctx = canvas.getContext('2d');
      const ratio = canvas.width / canvas.clientWidth;
      ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
      return ctx;
    }

    app.paintGrid = function () {
      if (typeof app.visibleColumns !== 'function') return;
      const canvas = byId('gridCanvas');
      const ctx = scaledContext(canvas);
      if (ctx) {
        const view = app.gridView(canvas.clientWidth, canvas.clientHeight);
        app.paintGridLayers(ctx, view, app.gridTextPictures);
        if (state.showHeadings) {
          const colors = app.canvasColors();
          const ranges = app.selectedRanges();
          const columnCanvas = byId('columnHeaderCanvas');
          const columnCtx = scaledContext(columnCanvas);
          if (columnCtx) app.drawColumnHeaders(columnCtx, Object.assign({}, view, { width: columnCanvas.clientWidth }), colors, ranges, app.gridTextPictures);
          const rowCanvas = byId('rowHeaderCanvas');
          const rowCtx = scaledContext(rowCanvas);
          if (rowCtx) app.drawRowHeaders(rowCtx, Object.assign({}, view, { height: rowCanvas.clientHeight }), colors, ranges, app.gridTextPictures);
        }
      }
      app.updateStatus();
    };

    const paintedAt = (row, col) => app.paintedTextAt(app.smokeIndex(row), app.smokeIndex(col));

    app.defineSmokeMembers({
      renderedCellText(row, col) {
        const painted = paintedAt(row, col);
        return painted ? painted.lines.map((line) => line.text).join('\n') : '';
      },
      textOverflowRect(row, col) {
        const painted = paintedAt(row, col);
        return painted ? app.smokeCopy(painted.clip) : null;
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
