// The filter buttons in the header cells of every filter: where they sit,
// painting them, and a press on one opening its column's panel.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BUTTON = Object.freeze({ min: 12, max: 18, inset: 4, fromRight: 2, reach: 2 });

  // The button's square inside a header cell's rectangle.
  function buttonRectIn(cell) {
    const size = Math.max(BUTTON.min, Math.min(BUTTON.max, cell.height - BUTTON.inset));
    return { x: cell.x + cell.width - BUTTON.fromRight - size, y: cell.y + (cell.height - size) / 2, width: size, height: size };
  }

  const windowRect = (box, rect) => ({ left: box.left + rect.x, top: box.top + rect.y, right: box.left + rect.x + rect.width, bottom: box.top + rect.y + rect.height });
  const inside = (x, y, rect, reach) => x >= rect.x - reach && x <= rect.x + rect.width + reach && y >= rect.y - reach && y <= rect.y + rect.height + reach;

  parts.push(function installFilterButtons(app) {
    const state = app.state;
    const doc = app.document;

    const hasCriterion = (source, col) => app.filterCriteriaEntries(source).some(([column]) => column === col);

    // In grid-canvas coordinates; null when the column or header row is hidden.
    app.filterButtonRectForCell = function (row, col, source) {
      const cell = app.cellRect(row, col);
      if (!source || cell.width <= 0 || cell.height <= 0) return null;
      return buttonRectIn(cell);
    };

    app.paintFilterButtons = function (ctx, view, colors) {
      const shownColumns = new Set(view.columns.map((entry) => entry.index));
      const shownRows = new Set(view.rows.map((entry) => entry.index));
      for (const source of app.filterSources()) {
        const row = source.range.minRow;
        if (!shownRows.has(row)) continue;
        for (let col = source.range.minCol; col <= source.range.maxCol; col += 1) {
          if (!shownColumns.has(col)) continue;
          const button = buttonRectIn({ x: view.colX(col), y: view.rowY(row), width: view.colWidth(col), height: view.rowHeight(row) });
          const active = hasCriterion(source, col);
          app.withPaneClip(ctx, view, row, col, () => {
            ctx.fillStyle = active ? colors.selection : colors.header;
            ctx.fillRect(button.x, button.y, button.width, button.height);
            ctx.strokeStyle = active ? colors.selection : colors.lineStrong;
            ctx.lineWidth = 1;
            ctx.strokeRect(Math.round(button.x) + 0.5, Math.round(button.y) + 0.5, Math.round(button.width) - 1, Math.round(button.height) - 1);
            app.drawDropTriangle(ctx, button, active ? colors.panel : colors.muted);
          });
        }
      }
    };

    // The filter button under a grid-canvas point: {source, column, rect}, or null.
    app.filterColumnAtPoint = function (x, y) {
      const sheet = state.workbook.activeSheet();
      const col = app.colAtViewportX(x);
      const row = app.rowAtViewportY(y);
      for (const candidate of [col, col + 1, col - 1]) {
        const source = app.filterSourceAtHeader(sheet, row, candidate);
        const rect = source && app.filterButtonRectForCell(row, candidate, source);
        if (rect && inside(x, y, rect, BUTTON.reach)) return { source, column: candidate, rect };
      }
      return null;
    };

    app.filterButtonPress = function (event) {
      const canvas = doc.getElementById('gridCanvas');
      if (!canvas) return false;
      const box = canvas.getBoundingClientRect();
      const hit = app.filterColumnAtPoint(event.clientX - box.left, event.clientY - box.top);
      if (!hit) return false;
      event.preventDefault();
      app.openFilterPanel(hit.column, windowRect(box, hit.rect), hit.source);
      return true;
    };

    // The window rectangle of a column's button, for a panel opened without a press.
    app.filterButtonWindowRect = function (source, col) {
      const canvas = doc.getElementById('gridCanvas');
      const rect = app.filterButtonRectForCell(source.range.minRow, col, source);
      if (!canvas || !rect) return null;
      return windowRect(canvas.getBoundingClientRect(), rect);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
