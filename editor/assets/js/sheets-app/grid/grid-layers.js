// The cell grid's layers, painted in order over a view: the visible columns and
// rows with their positions and the frozen panes (see paintGrid for the view).
// Features that arrive later (filters, sparklines, validation lists, formula
// references, auditing arrows, page breaks) paint through their hooks.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LAST_COL = root.VemraWorkbookModel.MAX_COLS - 1;
  const DASH = [5, 3];
  const PRIMARY_FRAME = 2;
  const EXTRA_FRAME = 1.5;
  const DIVIDER = 2;
  const DROPDOWN = Object.freeze({ width: 14, fromRight: 16, top: 3, minHeight: 14 });

  const NO_STYLE = Object.freeze({});

  const cellKey = (row, col) => row + ':' + col;
  const contains = (range, row, col) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;
  const overlaps = (a, b) => a.minRow <= b.maxRow && b.minRow <= a.maxRow && a.minCol <= b.maxCol && b.minCol <= a.maxCol;

  parts.push(function installGridLayers(app) {
    const state = app.state;
    const model = app.engines.model;

    // Rectangle of a range in the view, from its first cell to its last cell's far corner.
    function rangeRectIn(view, range) {
      const x = view.colX(range.minCol);
      const y = view.rowY(range.minRow);
      return { x, y, width: view.colX(range.maxCol) + view.colWidth(range.maxCol) - x, height: view.rowY(range.maxRow) + view.rowHeight(range.maxRow) - y };
    }

    // The pane a cell paints in: frozen cells only inside the frozen strips, scrolling cells only outside them.
    function paneClipOf(view, row, col) {
      const frozenCol = col < view.frozenCols;
      const frozenRow = row < view.frozenRows;
      return {
        x: frozenCol ? 0 : view.frozenWidth,
        y: frozenRow ? 0 : view.frozenHeight,
        width: frozenCol ? view.frozenWidth : Math.max(0, view.width - view.frozenWidth),
        height: frozenRow ? view.frozenHeight : Math.max(0, view.height - view.frozenHeight),
      };
    }

    app.withPaneClip = function (ctx, view, row, col, draw) {
      if (view.frozenRows === 0 && view.frozenCols === 0) {
        draw();
        return;
      }
      const clip = paneClipOf(view, row, col);
      ctx.save();
      ctx.beginPath();
      ctx.rect(clip.x, clip.y, clip.width, clip.height);
      ctx.clip();
      draw();
      ctx.restore();
    };

    // Calls draw(part, rect) for each pane part of the range, clipped to its pane.
    app.forEachRangePane = function (ctx, view, range, draw) {
      const rowParts = splitAxis(range.minRow, range.maxRow, view.frozenRows);
      const colParts = splitAxis(range.minCol, range.maxCol, view.frozenCols);
      for (const rows of rowParts) {
        for (const cols of colParts) {
          const part = { minRow: rows[0], maxRow: rows[1], minCol: cols[0], maxCol: cols[1] };
          app.withPaneClip(ctx, view, part.minRow, part.minCol, () => draw(part, rangeRectIn(view, part)));
        }
      }
    };

    function splitAxis(start, end, frozen) {
      if (frozen <= 0 || end < frozen || start >= frozen) return [[start, end]];
      return [[start, frozen - 1], [frozen, end]];
    }

    // What every visible cell shows, worked out once per paint for all layers.
    // The visible entries carry their positions: asking the geometry per cell
    // would read the scroll position from the page each time. The records of
    // the paint before last are filled again (the last paint's are still read
    // for kept layouts), so a repaint makes no new record per cell.
    function collectCells(paint, records) {
      const { view, sheet } = paint;
      const engine = state.calcEngine;
      let count = 0;
      for (const row of view.rows) {
        for (const column of view.columns) {
          const merge = paint.mergeAt(row.index, column.index);
          const stored = state.workbook.getCell(sheet, row.index, column.index);
          const shown = app.displayCellObject(sheet, row.index, column.index, stored, engine);
          const effect = app.conditionalEffectsForCell(sheet, row.index, column.index, shown);
          const effective = app.effectiveCellForRender(sheet, row.index, column.index, shown);
          const cell = count < records.length ? records[count] : newCellRecord(records);
          cell.index = count;
          cell.row = row.index;
          cell.col = column.index;
          cell.rowEntry = row;
          cell.colEntry = column;
          cell.merge = merge;
          cell.shown = shown;
          cell.effect = effect;
          cell.effective = effective;
          cell.style = (effective && effective.s) || null;
          cell.placed = false;
          cell.tinted = false;
          cell.layout = null;
          cell.textInput = null;
          count += 1;
        }
      }
      records.length = count;
      return records;
    }

    function newCellRecord(records) {
      const cell = { index: 0, row: 0, col: 0, rowEntry: null, colEntry: null, merge: null, shown: null, effect: null, effective: null, style: null, rect: { x: 0, y: 0, width: 0, height: 0 }, placed: false, tinted: false, layout: null, textInput: null };
      records.push(cell);
      return cell;
    }

    // A collected cell's rectangle (its merge's when merged), placed when a layer first needs it.
    function rectOf(view, cell) {
      const rect = cell.rect;
      if (!cell.placed) {
        const { rowEntry, colEntry } = cell;
        if (cell.merge) Object.assign(rect, rangeRectIn(view, cell.merge));
        else {
          rect.x = colEntry.position;
          rect.y = rowEntry.position;
          rect.width = colEntry.size;
          rect.height = rowEntry.size;
        }
        cell.placed = true;
      }
      return rect;
    }

    const isEditedCell = (row, col) => state.editing === true && state.activeCell.row === row && state.activeCell.col === col;

    function paintFill(ctx, paint, style, effect, rect, tinted) {
      const fill = style ? app.safeCanvasColor(style.fillColor) : null;
      if (fill) {
        ctx.fillStyle = fill;
        ctx.fillRect(rect.x, rect.y, rect.width, rect.height);
      }
      app.paintConditionalBackground(ctx, effect.visual, rect);
      if (tinted) {
        ctx.fillStyle = paint.colors.selectionFill;
        ctx.fillRect(rect.x, rect.y, rect.width, rect.height);
      }
    }

    const paintCellBackground = (ctx, paint, cell, rect) => paintFill(ctx, paint, cell.style, cell.effect, rect, cell.tinted);

    // Calls painter(ctx, paint, cell, rect) inside the cell's pane.
    function paintInPane(ctx, paint, cell, painter) {
      const rect = rectOf(paint.view, cell);
      if (paint.view.frozenRows === 0 && paint.view.frozenCols === 0) painter(ctx, paint, cell, rect);
      else app.withPaneClip(ctx, paint.view, cell.row, cell.col, () => painter(ctx, paint, cell, rect));
    }

    function paintBackgrounds(ctx, paint) {
      for (const cell of paint.cells) {
        if (cell.merge) continue;
        cell.tinted = !isEditedCell(cell.row, cell.col) && paint.inSelection(cell.row, cell.col);
        if (!cell.style && !cell.effect.visual && !cell.tinted) continue;
        paintInPane(ctx, paint, cell, paintCellBackground);
      }
    }

    function paintGridlines(ctx, paint) {
      const { view } = paint;
      if (paint.sheet.showGridlines === false) return;
      ctx.save();
      ctx.strokeStyle = paint.colors.grid;
      ctx.lineWidth = 1;
      ctx.beginPath();
      const drawn = new Set();
      for (const column of view.columns) {
        for (const edge of [column.position, column.position + column.size]) {
          const x = Math.round(edge) + 0.5;
          if (drawn.has(x) || (column.index >= view.frozenCols && edge < view.frozenWidth)) continue;
          drawn.add(x);
          ctx.moveTo(x, 0);
          ctx.lineTo(x, view.height);
        }
      }
      drawn.clear();
      for (const row of view.rows) {
        for (const edge of [row.position, row.position + row.size]) {
          const y = Math.round(edge) + 0.5;
          if (drawn.has(y) || (row.index >= view.frozenRows && edge < view.frozenHeight)) continue;
          drawn.add(y);
          ctx.moveTo(0, y);
          ctx.lineTo(view.width, y);
        }
      }
      ctx.stroke();
      ctx.restore();
    }

    function paintMerges(ctx, paint) {
      const { view, sheet } = paint;
      for (const merge of paint.merges) {
        const rect = rangeRectIn(view, merge);
        const stored = state.workbook.getCell(sheet, merge.minRow, merge.minCol);
        const shown = app.displayCellObject(sheet, merge.minRow, merge.minCol, stored);
        const effective = app.effectiveCellForRender(sheet, merge.minRow, merge.minCol, shown);
        const effect = app.conditionalEffectsForCell(sheet, merge.minRow, merge.minCol, shown);
        const style = (effective && effective.s) || null;
        const editedInside = state.editing === true && contains(merge, state.activeCell.row, state.activeCell.col);
        const tinted = !editedInside && paint.ranges.some((range) => overlaps(range, merge));
        app.withPaneClip(ctx, view, merge.minRow, merge.minCol, () => {
          const inside = { x: rect.x + 1, y: rect.y + 1, width: Math.max(0, rect.width - 2), height: Math.max(0, rect.height - 2) };
          ctx.fillStyle = (style && app.safeCanvasColor(style.fillColor)) || paint.colors.panel;
          ctx.fillRect(inside.x, inside.y, inside.width, inside.height);
          paintFill(ctx, paint, null, effect, inside, tinted);
          ctx.strokeStyle = paint.colors.grid;
          ctx.lineWidth = 1;
          ctx.strokeRect(Math.round(rect.x) + 0.5, Math.round(rect.y) + 0.5, Math.max(1, Math.round(rect.width) - 1), Math.max(1, Math.round(rect.height) - 1));
        });
      }
    }

    // The width text may take from a neighbour: inside the grid, shown, not merged and empty; else 0.
    function neighbourWidth(paint, row, col, side, step) {
      const target = side === 'right' ? col + step : col - step;
      if (target < 0 || target > LAST_COL) return 0;
      const width = paint.view.colWidth(target);
      if (width <= 0 || paint.mergeAt(row, target) || paint.sparklineAt(row, target)) return 0;
      const shown = app.displayCellObject(paint.sheet, row, target);
      if (shown && ((typeof shown.f === 'string' && shown.f) || (shown.v !== undefined && shown.v !== null && shown.v !== ''))) return 0;
      return width;
    }

    // What a cell's text layout depends on besides the text: its style's text
    // fields. Named one by one: a loop over the names reads each style by a
    // computed name, which is slow across the many shapes of style objects.
    const styleOfText = (style) => ({ fontSize: style.fontSize, bold: style.bold, italic: style.italic, script: style.script, fontFamily: style.fontFamily, align: style.align, valign: style.valign, wrap: style.wrap });
    const sameTextStyle = (kept, style) =>
      kept.fontSize === style.fontSize && kept.bold === style.bold && kept.italic === style.italic && kept.script === style.script && kept.fontFamily === style.fontFamily && kept.align === style.align && kept.valign === style.valign && kept.wrap === style.wrap;
    const sameRect = (a, b) => a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;

    // The layout the same cell had in the last paint when nothing it depends on
    // changed (a merge changes the rectangle); a text reaching into neighbours
    // depends on them, so it is laid out again.
    function keptLayoutOf(paint, cell, text, style, numeric, rect, iconShift) {
      const previous = paint.previousCells[cell.index];
      if (!previous || previous.row !== cell.row || previous.col !== cell.col || !previous.layout || previous.layout.reachesNeighbours) return null;
      const input = previous.textInput;
      if (input.text !== text || input.numeric !== numeric || input.iconShift !== iconShift || input.zoom !== paint.view.zoom) return null;
      if (!sameRect(input.rect, rect)) return null;
      return sameTextStyle(input.style, style) ? previous.layout : null;
    }

    function paintCellContent(ctx, paint, cell, rect) {
      const { sheet, view } = paint;
      const sparkline = paint.sparklineAt(cell.row, cell.col);
      const style = cell.style || NO_STYLE;
      if (sparkline) {
        app.optional('paintSparkline', ctx, sparkline, rect, view);
      } else if (cell.shown && !app.visualHidesText(cell.effect.visual)) {
        const { text, value } = app.displayedCellText(sheet, cell.row, cell.col, cell.shown, state.calcEngine, state.showFormulas);
        if (text !== '') {
          const numeric = typeof value === 'number' && !(state.showFormulas && cell.shown.f && !cell.shown.spill);
          const iconShift = Boolean(cell.effect.visual && cell.effect.visual.type === 'iconSet');
          const merged = Boolean(cell.merge);
          const kept = keptLayoutOf(paint, cell, text, style, numeric, rect, iconShift);
          const layout =
            kept ||
            app.layoutCellText(ctx, { text, style, numeric, rect, zoom: view.zoom, iconShift, merged, row: cell.row, col: cell.col, neighbourWidth: paint.neighbourWidth });
          cell.textInput = kept ? paint.previousCells[cell.index].textInput : { text, style: styleOfText(style), numeric, rect: { x: rect.x, y: rect.y, width: rect.width, height: rect.height }, zoom: view.zoom, iconShift };
          const visual = cell.effect.visual;
          const background = app.safeCanvasColor(style.fillColor) || (visual && visual.type === 'colorScale' ? visual.color : null);
          const color = app.safeCanvasColor(style.textColor) || app.automaticTextColor(background, paint.colors.text);
          app.drawCellText(ctx, layout, style, color, paint.pictures);
          cell.layout = layout;
        }
      }
      app.paintConditionalIcon(ctx, cell.effect.visual, rect);
      app.drawCellBorders(ctx, style, rect, view.zoom);
      if (paint.hasComment(cell.row, cell.col)) app.drawCommentMarker(ctx, rect);
    }

    function paintContents(ctx, paint) {
      for (const cell of paint.cells) {
        if (cell.merge && (cell.merge.minRow !== cell.row || cell.merge.minCol !== cell.col)) continue;
        if (!cell.shown && !cell.style && !cell.effect.visual && !paint.hasComment(cell.row, cell.col) && !paint.sparklineAt(cell.row, cell.col)) continue;
        paintInPane(ctx, paint, cell, paintCellContent);
      }
    }

    function strokeFrame(ctx, rect, width) {
      ctx.lineWidth = width;
      ctx.strokeRect(Math.round(rect.x) + 1, Math.round(rect.y) + 1, Math.max(1, Math.round(rect.width) - 2), Math.max(1, Math.round(rect.height) - 2));
    }

    function paintRangeFrame(ctx, paint, range, width, dashed) {
      app.forEachRangePane(ctx, paint.view, range, (part, rect) => {
        ctx.save();
        ctx.strokeStyle = paint.colors.selection;
        if (dashed) ctx.setLineDash(DASH);
        strokeFrame(ctx, rect, width);
        ctx.restore();
      });
    }

    function paintSelection(ctx, paint) {
      const preview = app.optional('dragPreviewRange');
      if (preview) {
        paintRangeFrame(ctx, paint, model.normalizeRange(preview), PRIMARY_FRAME, true);
        return;
      }
      paint.ranges.forEach((range, index) => paintRangeFrame(ctx, paint, range, index === 0 ? PRIMARY_FRAME : EXTRA_FRAME, false));
      const active = state.activeCell;
      const merge = paint.sheet.merges.find((entry) => contains(model.normalizeRange(entry), active.row, active.col));
      const activeRange = merge ? model.normalizeRange(merge) : { minRow: active.row, maxRow: active.row, minCol: active.col, maxCol: active.col };
      paintRangeFrame(ctx, paint, activeRange, PRIMARY_FRAME, false);
    }

    // The drop-down button at the right of a cell's rectangle.
    app.cellDropdownRect = (cell) => ({
      x: cell.x + cell.width - DROPDOWN.fromRight,
      y: cell.y + DROPDOWN.top,
      width: DROPDOWN.width,
      height: Math.max(DROPDOWN.minHeight, cell.height - 6),
    });

    function paintValidationDropdown(ctx, paint) {
      const active = state.activeCell;
      if (!app.optional('validationDropdownShown', paint.sheet, active.row, active.col)) return;
      const { view, colors } = paint;
      const button = app.cellDropdownRect({ x: view.colX(active.col), y: view.rowY(active.row), width: view.colWidth(active.col), height: view.rowHeight(active.row) });
      app.withPaneClip(ctx, view, active.row, active.col, () => {
        ctx.fillStyle = colors.header;
        ctx.fillRect(button.x, button.y, button.width, button.height);
        ctx.strokeStyle = colors.lineStrong;
        ctx.lineWidth = 1;
        ctx.strokeRect(Math.round(button.x) + 0.5, Math.round(button.y) + 0.5, button.width - 1, Math.round(button.height) - 1);
        app.drawDropTriangle(ctx, button, colors.muted);
      });
    }

    // A small downward triangle, 6 px wide and 4 px high, centred 1 px below the middle.
    app.drawDropTriangle = function (ctx, box, color) {
      const cx = box.x + box.width / 2;
      const cy = box.y + box.height / 2 + 1;
      ctx.fillStyle = color;
      ctx.beginPath();
      ctx.moveTo(cx - 3, cy - 2);
      ctx.lineTo(cx + 3, cy - 2);
      ctx.lineTo(cx, cy + 2);
      ctx.closePath();
      ctx.fill();
    };

    function paintFillHandle(ctx, paint) {
      if (app.optional('dragPreviewRange') || paint.ranges.length !== 1) return;
      const handle = app.fillHandleRect(paint.ranges[0]);
      if (!handle) return;
      ctx.fillStyle = paint.colors.selection;
      ctx.fillRect(handle.x, handle.y, handle.width, handle.height);
      ctx.strokeStyle = paint.colors.panel;
      ctx.lineWidth = 1;
      ctx.strokeRect(handle.x + 0.5, handle.y + 0.5, handle.width - 1, handle.height - 1);
    }

    function paintFrozenDividers(ctx, paint) {
      const { view } = paint;
      ctx.fillStyle = paint.colors.lineStrong;
      if (view.frozenCols > 0) ctx.fillRect(Math.round(view.frozenWidth) - 1, 0, DIVIDER, view.height);
      if (view.frozenRows > 0) ctx.fillRect(0, Math.round(view.frozenHeight) - 1, view.width, DIVIDER);
    }

    // The merges and comments of the sheet that the view can show, indexed for the paint.
    function paintContext(ctx, view) {
      const sheet = state.workbook.activeSheet();
      const first = (entries) => (entries.length ? entries.reduce((low, entry) => Math.min(low, entry.index), Infinity) : 0);
      const last = (entries) => entries.reduce((high, entry) => Math.max(high, entry.index), 0);
      const shown = { minRow: first(view.rows), maxRow: last(view.rows), minCol: first(view.columns), maxCol: last(view.columns) };
      const merges = sheet.merges.map(model.normalizeRange).filter((merge) => overlaps(merge, shown));
      const byCell = new Map();
      for (const merge of merges) {
        for (let row = Math.max(merge.minRow, shown.minRow); row <= Math.min(merge.maxRow, shown.maxRow); row += 1) {
          for (let col = Math.max(merge.minCol, shown.minCol); col <= Math.min(merge.maxCol, shown.maxCol); col += 1) byCell.set(cellKey(row, col), merge);
        }
      }
      const comments = new Set((sheet.comments || []).filter((comment) => comment && comment.resolved !== true).map((comment) => cellKey(comment.row, comment.col)));
      const ranges = app.selectedRanges();
      const paint = {
        ctx,
        view,
        sheet,
        colors: app.canvasColors(),
        merges,
        comments,
        ranges,
        mergeAt: (row, col) => (merges.length ? byCell.get(cellKey(row, col)) || (!contains(shown, row, col) && merges.find((merge) => contains(merge, row, col))) || null : null),
        inSelection: (row, col) => {
          for (const range of ranges) if (contains(range, row, col)) return true;
          return false;
        },
        hasComment: (row, col) => comments.size > 0 && comments.has(cellKey(row, col)),
        sparklineAt: typeof app.sparklineAt === 'function' ? (row, col) => app.sparklineAt(sheet, row, col) : () => null,
      };
      paint.neighbourWidth = (row, col, side, step) => neighbourWidth(paint, row, col, side, step);
      paint.cells = collectCells(paint, spareCells);
      paint.previousCells = lastPaint.sheet === sheet ? lastPaint.cells : [];
      return paint;
    }

    let lastPaint = { cells: [], layouts: null, sheet: null };
    let spareCells = [];

    // Paints every layer of the grid into ctx (already scaled to CSS pixels);
    // `pictures`, for the screen only, keeps cell texts as pictures between paints.
    app.paintGridLayers = function (ctx, view, pictures = null) {
      state.conditionalCellEffectCache.clear();
      if (pictures) pictures.beginPaint(ctx, view.zoom);
      const paint = paintContext(ctx, view);
      paint.pictures = pictures;
      ctx.fillStyle = paint.colors.panel;
      ctx.fillRect(0, 0, view.width, view.height);
      paintBackgrounds(ctx, paint);
      paintGridlines(ctx, paint);
      paintMerges(ctx, paint);
      paintContents(ctx, paint);
      app.optional('paintFilterButtons', ctx, view, paint.colors);
      paintSelection(ctx, paint);
      paintValidationDropdown(ctx, paint);
      paintFillHandle(ctx, paint);
      app.optional('drawFormulaReferenceOverlay', ctx, view);
      app.optional('drawFormulaAuditOverlay', ctx, view);
      app.optional('paintPageBreakPreview', ctx, view);
      paintFrozenDividers(ctx, paint);
      if (pictures) pictures.endPaint();
      spareCells = lastPaint.cells;
      lastPaint = { cells: paint.cells, layouts: null, sheet: paint.sheet };
      return paint;
    };

    // The text layout a cell was painted with in the last paint, or null; indexed when first asked.
    app.paintedTextAt = function (row, col) {
      if (!lastPaint.layouts) {
        lastPaint.layouts = new Map();
        for (const cell of lastPaint.cells) if (cell.layout) lastPaint.layouts.set(cellKey(cell.row, cell.col), cell.layout);
      }
      return lastPaint.layouts.get(cellKey(row, col)) || null;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
