// The column and row headers: a cell per visible column or row, marked when
// the selection meets it, with its letters or number, and the frozen divider.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const HEADER_FONT_SIZE = 10;
  const HEADER_FONT = `${HEADER_FONT_SIZE}px Inter, Segoe UI, Arial, sans-serif`;
  // A row number stands as tall as the font; a letter label needs its width and a pixel each side.
  const LABEL_HEIGHT = 10;
  const LABEL_SIDE_ROOM = 2;
  const ROW_LABEL_RIGHT = 7;
  const DIVIDER = 2;

  parts.push(function installGridHeaders(app) {
    // One axis of headers. `axis` maps the header's length direction to x or y;
    // `pictures`, the grid's kept text pictures, may copy a label instead of drawing it.
    function drawHeaders(ctx, view, colors, ranges, axis, pictures) {
      const kept = pictures && pictures.sameTransform(ctx) ? pictures : null;
      const isCol = axis === 'col';
      const entries = isCol ? view.columns : view.rows;
      const frozen = isCol ? view.frozenCols : view.frozenRows;
      const frozenSize = isCol ? view.frozenWidth : view.frozenHeight;
      const length = isCol ? view.width : view.height;
      const depth = isCol ? view.columnHeaderHeight : view.rowHeaderWidth;
      const box = (start, size) => (isCol ? { x: start, y: 0, width: size, height: depth } : { x: 0, y: start, width: depth, height: size });
      const selected = (index) => ranges.some((range) => (isCol ? index >= range.minCol && index <= range.maxCol : index >= range.minRow && index <= range.maxRow));

      ctx.fillStyle = colors.header;
      ctx.fillRect(0, 0, isCol ? length : depth, isCol ? depth : length);
      ctx.font = HEADER_FONT;
      ctx.textBaseline = 'middle';
      for (const entry of entries) {
        const paneStart = entry.index < frozen ? 0 : frozenSize;
        const paneEnd = entry.index < frozen ? frozenSize : length;
        const start = Math.max(entry.position, paneStart);
        const end = Math.min(entry.position + entry.size, paneEnd);
        if (end <= start) continue;
        const on = selected(entry.index);
        const cell = box(entry.position, entry.size);
        // Only a header that reaches past its pane's inner edges (its frame included) needs the clip.
        const clipped = (paneStart > 0 && entry.position - 1 < paneStart) || (paneEnd < length && entry.position + entry.size + 1 > paneEnd);
        if (clipped) {
          ctx.save();
          ctx.beginPath();
          const clip = box(paneStart, paneEnd - paneStart);
          ctx.rect(clip.x, clip.y, clip.width, clip.height);
          ctx.clip();
        }
        ctx.fillStyle = on ? colors.headerActive : colors.header;
        ctx.fillRect(cell.x, cell.y, cell.width, cell.height);
        ctx.strokeStyle = colors.lineStrong;
        ctx.lineWidth = 1;
        ctx.strokeRect(Math.round(cell.x) + 0.5, Math.round(cell.y) + 0.5, Math.max(1, Math.round(cell.width) - 1), Math.max(1, Math.round(cell.height) - 1));
        const label = isCol ? app.engines.formula.indexToColLetters(entry.index) : String(entry.index + 1);
        const labelWidth = app.measureTextWidth(ctx, HEADER_FONT, label);
        if (end - start >= (isCol ? labelWidth + LABEL_SIDE_ROOM : LABEL_HEIGHT)) {
          const color = on ? colors.selection : colors.text;
          const align = isCol ? 'center' : 'right';
          ctx.font = HEADER_FONT;
          ctx.fillStyle = color;
          ctx.textAlign = align;
          // A seven-digit number gives up part of its inset rather than leave the header.
          const x = isCol ? (start + end) / 2 : depth - Math.min(ROW_LABEL_RIGHT, Math.max(0, (depth - labelWidth) / 2));
          const y = isCol ? depth / 2 : (start + end) / 2;
          if (!kept || !kept.draw(ctx, { font: HEADER_FONT, size: HEADER_FONT_SIZE, align, x }, { text: label, y, width: labelWidth }, color)) ctx.fillText(label, x, y);
        }
        if (clipped) ctx.restore();
      }
      app.optional('paintOutlineButtons', ctx, axis, view, colors);
      if (frozen > 0) {
        ctx.fillStyle = colors.lineStrong;
        const divider = box(Math.round(frozenSize) - 1, DIVIDER);
        ctx.fillRect(divider.x, divider.y, divider.width, divider.height);
      }
    }

    app.drawColumnHeaders = (ctx, view, colors, ranges, pictures = null) => drawHeaders(ctx, view, colors, ranges, 'col', pictures);
    app.drawRowHeaders = (ctx, view, colors, ranges, pictures = null) => drawHeaders(ctx, view, colors, ranges, 'row', pictures);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
