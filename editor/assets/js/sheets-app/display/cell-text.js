// The text inside a cell: font, alignment, the "#" row of a number that does
// not fit, overflow into empty neighbours, wrapping, and the lines under or
// through it. Widths are measured once per font and text.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DEFAULT_FONT_SIZE = 11;
  const FONT_SIZE_LIMITS = [8, 72];
  const SCRIPT_SCALE = 0.75;
  const SCRIPT_SHIFT = 0.22;
  const LINE_HEIGHT = 1.15;
  const HASH_LIMITS = [3, 24];
  const MEASURE_CACHE_LIMIT = 20000;

  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));

  // Size in canvas pixels, the glyph size (smaller for sub- and superscript) and the canvas font.
  function cellFont(style, zoom, safeFontFamily) {
    const base = Number(style.fontSize);
    const size = clamp(Number.isFinite(base) && base > 0 ? base : DEFAULT_FONT_SIZE, FONT_SIZE_LIMITS[0], FONT_SIZE_LIMITS[1]) * zoom;
    const script = style.script === 'sub' || style.script === 'super' ? style.script : '';
    const glyphSize = script ? size * SCRIPT_SCALE : size;
    const font = `${style.italic ? 'italic ' : ''}${style.bold ? 700 : 400} ${glyphSize}px ${safeFontFamily(style.fontFamily)}`;
    return { size, script, font };
  }

  // Most cells name no font of their own: theirs is worked out once per zoom.
  const hasOwnFont = (style) => Boolean(style.fontSize || style.bold || style.italic || style.script || style.fontFamily);

  function horizontalAlign(style, numeric) {
    if (style.align === 'left' || style.align === 'center' || style.align === 'right') return style.align;
    return numeric ? 'right' : 'left';
  }

  // Greedy lines of words that fit the width; a word wider than the width keeps a line of its own.
  function wrapLines(text, width, measureLine) {
    const words = text.split(/\s+/).filter(Boolean);
    const lines = [];
    let line = '';
    for (const word of words) {
      const candidate = line ? `${line} ${word}` : word;
      if (line && measureLine(candidate) > width) {
        lines.push(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    if (line) lines.push(line);
    return lines.length ? lines : [''];
  }

  const LEFTWARDS = Object.freeze(['left']);
  const RIGHTWARDS = Object.freeze(['right']);
  const BOTH_WAYS = Object.freeze(['right', 'left']);

  // How far the text may run into neighbours: `neighbourWidth(side, step)` gives
  // the width of the step-th column on that side, or 0 where the text must stop.
  function overflowEdges(align, left, right, needed, neighbourWidth) {
    let from = left;
    let to = right;
    const open = { left: true, right: true };
    const steps = { left: 0, right: 0 };
    const sides = align === 'right' ? LEFTWARDS : align === 'center' ? BOTH_WAYS : RIGHTWARDS;
    let turn = 0;
    while (to - from < needed && sides.some((side) => open[side])) {
      const side = sides[turn % sides.length];
      turn += 1;
      if (!open[side]) continue;
      steps[side] += 1;
      const width = neighbourWidth(side, steps[side]);
      if (width <= 0) {
        open[side] = false;
        continue;
      }
      if (side === 'right') to += width;
      else from -= width;
    }
    return { from, to };
  }

  // Where and how a cell's text is drawn. `cell` describes the painted cell:
  // {text, style, numeric, rect, zoom, iconShift, merged, row, col, neighbourWidth(row, col, side, step)};
  // `measure(ctx, font, text)` gives widths and `fontOf(style, zoom)` the cell's font.
  // Each line keeps its width, for the lines under or through it.
  function layoutCellText(cell, ctx, measure, fontOf) {
    const style = cell.style || {};
    const { size, script, font } = fontOf(style, cell.zoom);
    const align = horizontalAlign(style, cell.numeric);
    const inset = Math.max(4, 5 * cell.zoom);
    const rect = cell.rect;
    const areaLeft = rect.x + (cell.iconShift ? Math.max(16, 18 * cell.zoom) : 0);
    const areaRight = rect.x + rect.width;
    const available = areaRight - areaLeft - 2 * inset;
    let text = cell.text;
    let width = measure(ctx, font, text);
    const wraps = style.wrap === true && width > available;
    if (cell.numeric && style.wrap !== true && width > available) {
      const hash = measure(ctx, font, '#');
      const count = hash > 0 ? clamp(Math.floor(Math.max(3 * hash, available) / hash), HASH_LIMITS[0], HASH_LIMITS[1]) : HASH_LIMITS[0];
      text = '#'.repeat(count);
      width = measure(ctx, font, text);
    }
    let from = areaLeft;
    let to = areaRight;
    const overflows = !cell.numeric && style.wrap !== true && !cell.merged && width + 2 * inset > areaRight - areaLeft && !text.includes('\n');
    if (overflows && cell.neighbourWidth) ({ from, to } = overflowEdges(align, areaLeft, areaRight, width + 2 * inset, (side, step) => cell.neighbourWidth(cell.row, cell.col, side, step)));
    const x = align === 'center' ? (areaLeft + areaRight) / 2 : align === 'right' ? areaRight - inset : areaLeft + inset;
    let lines;
    let widest = width;
    if (wraps) {
      const lineHeight = LINE_HEIGHT * size;
      const all = wrapLines(text, available, (line) => measure(ctx, font, line));
      const count = Math.max(1, Math.min(all.length, Math.floor((rect.height - 2) / lineHeight)));
      const first = rect.y + rect.height / 2 - ((count - 1) * lineHeight) / 2;
      lines = [];
      widest = 0;
      for (let index = 0; index < count; index += 1) {
        const lineWidth = all[index] === text ? width : measure(ctx, font, all[index]);
        widest = Math.max(widest, lineWidth);
        lines.push({ text: all[index], y: first + index * lineHeight, width: lineWidth });
      }
    } else {
      const edge = Math.min(rect.height / 2, 0.75 * size);
      let y = style.valign === 'top' ? rect.y + edge : style.valign === 'bottom' ? rect.y + rect.height - edge : rect.y + rect.height / 2;
      if (script === 'super') y -= SCRIPT_SHIFT * size;
      if (script === 'sub') y += SCRIPT_SHIFT * size;
      lines = [{ text, y, width }];
    }
    const start = align === 'center' ? x - widest / 2 : align === 'right' ? x - widest : x;
    const top = lines[0].y - size / 2;
    const bottom = lines[lines.length - 1].y + size / 2;
    return {
      font,
      size,
      align,
      x,
      lines,
      reachesNeighbours: overflows,
      needsClip: start < from + 1 || start + widest > to - 1 || top < rect.y + 1 || bottom > rect.y + rect.height - 1,
      clip: { x: from + 1, y: rect.y + 1, width: Math.max(0, to - from - 2), height: Math.max(0, rect.height - 2) },
    };
  }

  // Every other layer changes the context's font and colour too (icons, bars,
  // sparklines), so the text sets its own state each time; a clip is set only
  // for text that reaches past its area. `pictures` (the screen grid's kept
  // text pictures) may copy a line instead of drawing it.
  function drawCellText(ctx, layout, style, color, pictures) {
    const clipped = layout.needsClip;
    if (clipped) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(layout.clip.x, layout.clip.y, layout.clip.width, layout.clip.height);
      ctx.clip();
    }
    ctx.font = layout.font;
    ctx.fillStyle = color;
    ctx.textAlign = layout.align;
    ctx.textBaseline = 'middle';
    for (const line of layout.lines) {
      if (!pictures || !pictures.draw(ctx, layout, line, color)) ctx.fillText(line.text, layout.x, line.y);
      if (!style.underline && !style.strike) continue;
      const start = layout.align === 'center' ? layout.x - line.width / 2 : layout.align === 'right' ? layout.x - line.width : layout.x;
      if (style.underline) ctx.fillRect(start, Math.round(line.y + 0.55 * layout.size), line.width, 1);
      if (style.strike) ctx.fillRect(start, Math.round(line.y), line.width, 1);
    }
    if (clipped) ctx.restore();
  }

  parts.push(function installCellText(app) {
    const widths = new Map();
    let entries = 0;

    // A width from the cache, measured on the context the first time.
    app.measureTextWidth = function (ctx, font, text) {
      let byText = widths.get(font);
      if (!byText) widths.set(font, (byText = new Map()));
      let width = byText.get(text);
      if (width === undefined) {
        if (entries >= MEASURE_CACHE_LIMIT) {
          widths.clear();
          entries = 0;
          widths.set(font, (byText = new Map()));
        }
        ctx.font = font;
        width = ctx.measureText(text).width;
        byText.set(text, width);
        entries += 1;
      }
      return width;
    };

    let defaultFont = null;
    function fontOf(style, zoom) {
      if (hasOwnFont(style)) return cellFont(style, zoom, app.safeFontFamily);
      if (!defaultFont || defaultFont.zoom !== zoom) defaultFont = { zoom, font: cellFont({}, zoom, app.safeFontFamily) };
      return defaultFont.font;
    }

    app.layoutCellText = (ctx, cell) => layoutCellText(cell, ctx, app.measureTextWidth, fontOf);
    app.drawCellText = drawCellText;
    // The canvas font of a style at a zoom, and greedy word wrapping: AutoFit measures with them.
    app.cellFont = (style, zoom) => cellFont(style || {}, zoom, app.safeFontFamily);
    app.wrapLines = wrapLines;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
