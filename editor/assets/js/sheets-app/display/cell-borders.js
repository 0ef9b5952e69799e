// A cell's four borders and the marker of an open comment.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DEFAULT_BORDER_COLOR = '#69756f';
  const COMMENT_MARKER_COLOR = '#d64b45';
  const EDGES = ['borderTop', 'borderRight', 'borderBottom', 'borderLeft'];
  const STYLES = new Set(['solid', 'dashed', 'dotted', 'double']);

  // A BorderSpec or a bare colour as {color, width, style}; null for no border.
  function borderOf(value, safeColor) {
    if (typeof value === 'string') {
      const color = safeColor(value);
      return color ? { color, width: 1, widthGiven: false, style: 'solid' } : null;
    }
    if (!value || typeof value !== 'object') return null;
    const width = Number(value.width);
    return {
      color: safeColor(value.color) || DEFAULT_BORDER_COLOR,
      width: Number.isFinite(width) && width > 0 ? width : 1,
      widthGiven: Number.isFinite(width) && width > 0,
      style: STYLES.has(value.style) ? value.style : 'solid',
    };
  }

  // The two ends of an edge of the rectangle and the direction its offsets move in.
  function edgeLine(edge, rect) {
    const right = rect.x + rect.width;
    const bottom = rect.y + rect.height;
    if (edge === 'borderTop') return { horizontal: true, at: rect.y, from: rect.x, to: right };
    if (edge === 'borderBottom') return { horizontal: true, at: bottom, from: rect.x, to: right };
    if (edge === 'borderLeft') return { horizontal: false, at: rect.x, from: rect.y, to: bottom };
    return { horizontal: false, at: right, from: rect.y, to: bottom };
  }

  function strokeLine(ctx, line, at) {
    ctx.beginPath();
    if (line.horizontal) {
      ctx.moveTo(line.from, at);
      ctx.lineTo(line.to, at);
    } else {
      ctx.moveTo(at, line.from);
      ctx.lineTo(at, line.to);
    }
    ctx.stroke();
  }

  function drawCellBorders(ctx, style, rect, zoom, safeColor) {
    // Most cells have none: named reads are cheaper than the loop's computed ones.
    if (!style.borderTop && !style.borderRight && !style.borderBottom && !style.borderLeft) return;
    for (const edge of EDGES) {
      const border = borderOf(style[edge], safeColor);
      if (!border) continue;
      const line = edgeLine(edge, rect);
      const width = Math.max(1, border.width) * zoom;
      ctx.save();
      ctx.strokeStyle = border.color;
      if (border.style === 'double') {
        const spacing = Math.min(3, Math.max(1, border.widthGiven ? border.width : 2));
        ctx.lineWidth = Math.max(1, Math.min(width / 3, 2 * zoom));
        // Each line on a pixel's centre, so both stay sharp.
        strokeLine(ctx, line, Math.round(line.at - (spacing * zoom) / 2) - 0.5);
        strokeLine(ctx, line, Math.round(line.at + (spacing * zoom) / 2) + 0.5);
      } else {
        ctx.lineWidth = width;
        if (border.style === 'dashed') ctx.setLineDash([5 * zoom, 3 * zoom]);
        if (border.style === 'dotted') ctx.setLineDash([1 * zoom, 2 * zoom]);
        strokeLine(ctx, line, Math.round(line.at) + 0.5);
      }
      ctx.restore();
    }
  }

  // The open-comment marker's side: a third of the cell's height, within 6 to 10 pixels.
  const commentMarkerSize = (height) => Math.max(6, Math.min(10, 0.35 * height));

  function drawCommentMarker(ctx, rect) {
    const side = commentMarkerSize(rect.height);
    const right = rect.x + rect.width;
    ctx.save();
    ctx.fillStyle = COMMENT_MARKER_COLOR;
    ctx.beginPath();
    ctx.moveTo(right - side, rect.y + 1);
    ctx.lineTo(right - 1, rect.y + 1);
    ctx.lineTo(right - 1, rect.y + side);
    ctx.closePath();
    ctx.fill();
    ctx.restore();
  }

  parts.push(function installCellBorders(app) {
    app.drawCellBorders = (ctx, style, rect, zoom) => drawCellBorders(ctx, style, rect, zoom, app.safeCanvasColor);
    app.drawCommentMarker = drawCommentMarker;
    app.commentMarkerSize = commentMarkerSize;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
