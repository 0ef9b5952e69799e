// Sparklines in cells: reading an item's values (and dates), its vertical
// scale, where each point sits across the cell, and drawing it in place of the
// cell's text. Printing reads the same series and scale.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const AXIS_COLOR = '#7f8d86';
  const MS_PER_DAY = 86400000;
  const UNIX_EPOCH_SERIAL = 25569;
  const ISO_DATE = /^\d{4}-\d{2}-\d{2}(?:[T ][\d:.]+Z?)?$/;

  const hasFormula = (cell) => typeof cell.f === 'string' && cell.f.charAt(0) === '=';
  const finite = (value) => typeof value === 'number' && Number.isFinite(value);
  const ordered = (range) => ({
    minRow: Math.min(range.minRow, range.maxRow),
    maxRow: Math.max(range.minRow, range.maxRow),
    minCol: Math.min(range.minCol, range.maxCol),
    maxCol: Math.max(range.minCol, range.maxCol),
  });

  // A value as a sparkline number: numbers, logical values and numeric texts.
  function numberOf(value) {
    if (value === null || value === undefined || value === '') return null;
    if (typeof value === 'boolean') return value ? 1 : 0;
    if (typeof value === 'number') return Number.isFinite(value) ? value : null;
    const text = String(value).trim();
    if (text === '') return null;
    const number = Number(text);
    return Number.isFinite(number) ? number : null;
  }

  // A date cell as a serial day number: serials as they are, ISO date texts converted.
  function dateOf(value) {
    if (typeof value === 'number') return Number.isFinite(value) ? value : null;
    const text = typeof value === 'string' ? value.trim() : '';
    if (!ISO_DATE.test(text)) return null;
    const time = Date.parse(text.length === 10 ? `${text}T00:00:00Z` : text);
    return Number.isFinite(time) ? time / MS_PER_DAY + UNIX_EPOCH_SERIAL : null;
  }

  // The cells of a one-row or one-column range in order, as {row, col}.
  function rangeCells(range) {
    const area = ordered(range);
    const cells = [];
    if (area.minRow === area.maxRow) for (let col = area.minCol; col <= area.maxCol; col += 1) cells.push({ row: area.minRow, col });
    else for (let row = area.minRow; row <= area.maxRow; row += 1) cells.push({ row, col: area.minCol });
    return cells;
  }

  // Empty cells shown as zero count as zero for the scale too, so their points stay inside the cell.
  const shownValues = (group, values) => (group.emptyCells === 'zero' ? values.map((value) => (value === null ? 0 : value)) : values);

  // The vertical scale from an item's own values and, when needed, the group's.
  function scaleOf(group, own, all) {
    const ownFinite = shownValues(group, own).filter(finite);
    const allFinite = shownValues(group, all).filter(finite);
    const fallback = ownFinite.length ? ownFinite : allFinite;
    if (!fallback.length && !allFinite.length) return null;
    const end = (type, manual, pick) => {
      if (type === 'custom' && finite(manual)) return manual;
      const values = type === 'group' && allFinite.length ? allFinite : fallback;
      return values.length ? pick(...values) : null;
    };
    let min = end(group.minAxisType, group.manualMin, Math.min);
    let max = end(group.maxAxisType, group.manualMax, Math.max);
    if (min === null || max === null) return null;
    if (min === max) {
      min -= 1;
      max += 1;
    }
    if (min > max) [min, max] = [max, min];
    return { min, max };
  }

  // Ratios 0..1 across the cell for n points.
  function xRatios(count, group, dates) {
    const usable = group.dateAxis && Array.isArray(dates) && dates.length === count && count >= 2 && dates.every(finite);
    const first = usable ? dates[0] : 0;
    const last = usable ? dates[count - 1] : 0;
    const byDate = usable && last !== first;
    const ratios = [];
    for (let i = 0; i < count; i += 1) {
      let ratio = byDate ? (dates[i] - first) / (last - first) : count === 1 ? 0.5 : i / (count - 1);
      if (group.rightToLeft) ratio = 1 - ratio;
      ratios.push(Math.min(1, Math.max(0, ratio)));
    }
    return ratios;
  }

  function innerBox(rect) {
    const pad = Math.max(2, Math.min(5, 0.16 * rect.height));
    return { x: rect.x + pad, y: rect.y + pad, width: Math.max(0, rect.width - 2 * pad), height: Math.max(0, rect.height - 2 * pad) };
  }

  function drawBars(ctx, group, values, xs, box, yOf, scale) {
    const width = Math.max(1, Math.min(10, (0.62 * box.width) / values.length));
    const middle = box.y + box.height / 2;
    const spansZero = scale.min < 0 && scale.max > 0;
    const base = spansZero ? yOf(0) : scale.min >= 0 ? box.y + box.height : box.y;
    values.forEach((value, i) => {
      if (!finite(value)) return;
      ctx.fillStyle = value < 0 && group.showNegative !== false ? group.negativeColor : group.seriesColor;
      const left = xs[i] - width / 2;
      if (group.type === 'winLoss') {
        const height = Math.max(2, 0.38 * box.height);
        if (value > 0) ctx.fillRect(left, middle - height, width, height);
        else if (value < 0) ctx.fillRect(left, middle, width, height);
        else ctx.fillRect(left, middle - 1, width, 2);
        return;
      }
      const top = yOf(value);
      const height = Math.max(1, Math.abs(top - base));
      ctx.fillRect(left, top < base ? base - height : base, width, height);
    });
  }

  function drawLine(ctx, group, values, xs, yOf, zoom) {
    ctx.strokeStyle = group.seriesColor;
    ctx.lineWidth = Math.max(0.75, Number(group.lineWeight) || 1.5) * zoom;
    ctx.lineJoin = 'round';
    ctx.lineCap = 'round';
    ctx.beginPath();
    let open = false;
    values.forEach((value, i) => {
      if (!finite(value)) {
        if (group.emptyCells === 'gap') open = false;
        return;
      }
      if (open) ctx.lineTo(xs[i], yOf(value));
      else ctx.moveTo(xs[i], yOf(value));
      open = true;
    });
    ctx.stroke();
  }

  // The dot colour of each point, the last matching rule winning; null for no dot.
  function markerColors(group, values) {
    const kept = values.map((value, i) => (finite(value) ? i : -1)).filter((i) => i >= 0);
    const numbers = kept.map((i) => values[i]);
    const high = Math.max(...numbers);
    const low = Math.min(...numbers);
    return values.map((value, i) => {
      if (!finite(value)) return null;
      let color = group.showMarkers ? group.markerColor : null;
      if (value < 0 && group.showNegative !== false) color = group.negativeColor;
      if (group.showHigh && value === high) color = group.highColor;
      if (group.showLow && value === low) color = group.lowColor;
      if (group.showFirst && i === kept[0]) color = group.firstColor;
      if (group.showLast && i === kept[kept.length - 1]) color = group.lastColor;
      return color;
    });
  }

  // One path per colour: a sparkline's dots are filled in a few calls.
  function drawMarkers(ctx, group, values, xs, yOf, zoom) {
    const radius = Math.max(1.8, 2.2 * zoom);
    const byColor = new Map();
    markerColors(group, values).forEach((color, i) => {
      if (!color) return;
      if (byColor.has(color)) byColor.get(color).push(i);
      else byColor.set(color, [i]);
    });
    for (const [color, points] of byColor) {
      ctx.fillStyle = color;
      ctx.beginPath();
      for (const i of points) {
        const y = yOf(values[i]);
        ctx.moveTo(xs[i] + radius, y);
        ctx.arc(xs[i], y, radius, 0, Math.PI * 2);
      }
      ctx.fill();
    }
  }

  // Draws one sparkline from its values, dates and scale into rect (CSS pixels).
  function drawSparkline(ctx, rect, group, series, scale, zoom = 1) {
    const values = series.values.map((value) => (value === null && group.emptyCells === 'zero' ? 0 : value));
    const present = values.filter(finite);
    if (!present.length) return false;
    const ends = scale || { min: Math.min(...present), max: Math.max(...present) };
    const box = innerBox(rect);
    const span = ends.max - ends.min || 1;
    const yOf = (value) => box.y + box.height - ((value - ends.min) / span) * box.height;
    const xs = xRatios(values.length, group, series.dates).map((ratio) => box.x + ratio * box.width);
    ctx.save();
    ctx.beginPath();
    ctx.rect(rect.x + 1, rect.y + 1, Math.max(0, rect.width - 2), Math.max(0, rect.height - 2));
    ctx.clip();
    if (group.showAxis && ends.min < 0 && ends.max > 0) {
      ctx.fillStyle = AXIS_COLOR;
      ctx.fillRect(box.x, Math.round(yOf(0)), box.width, 1);
    }
    if (group.type === 'line') {
      drawLine(ctx, group, values, xs, yOf, zoom);
      drawMarkers(ctx, group, values, xs, yOf, zoom);
    } else {
      drawBars(ctx, group, values, xs, box, yOf, ends);
    }
    ctx.restore();
    return true;
  }

  parts.push(function installSparklineCells(app) {
    const state = app.state;

    const hiddenIn = (sheet) => {
      const rows = [sheet.hiddenRows, sheet.filteredRows].filter(Boolean);
      const cols = [sheet.hiddenCols].filter(Boolean);
      return (row, col) => rows.some((set) => set.has(row)) || cols.some((set) => set.has(col));
    };

    // `seen.calculated` turns true when a value comes from a formula or a
    // spilled array, or may come to (an empty cell on a sheet with formulas).
    function cellValue(sheet, row, col, seen) {
      const shown = app.displayCellObject(sheet, row, col);
      if (seen && (shown ? shown.spill || hasFormula(shown) : sheet.cells.formulaCount !== 0)) seen.calculated = true;
      return app.displayedCellValue(sheet, row, col, shown);
    }

    app.sparklineSeries = function (item, group, seen = null) {
      const workbook = state.workbook;
      const sheet = workbook.sheetById(item.sourceSheetId) || workbook.activeSheet();
      const hidden = group.displayHidden ? () => false : hiddenIn(sheet);
      const cells = rangeCells(item.sourceRange);
      const kept = [];
      cells.forEach((cell, index) => {
        if (!hidden(cell.row, cell.col)) kept.push({ index, value: numberOf(cellValue(sheet, cell.row, cell.col, seen)) });
      });
      const values = kept.map((entry) => entry.value);
      if (!group.dateAxis || !group.dateRange) return { values, dates: null };
      const dateSheet = workbook.sheetById(group.dateSheetId) || workbook.activeSheet();
      const dateCells = rangeCells(group.dateRange);
      if (dateCells.length !== cells.length) return { values, dates: null };
      const dates = kept.map((entry) => dateOf(cellValue(dateSheet, dateCells[entry.index].row, dateCells[entry.index].col, seen)));
      return { values, dates };
    };

    // One index per sheet, rebuilt when its groups change; keys are numbers, as
    // the grid asks for every cell it paints.
    const columns = app.engines.model.MAX_COLS;
    const cellKey = (row, col) => row * columns + col;
    const indexes = new WeakMap();
    function indexOf(sheet) {
      const groups = sheet.sparklines || [];
      const known = indexes.get(sheet);
      if (known && known.groups.length === groups.length && known.groups.every((group, i) => group === groups[i])) return known.cells;
      const cells = new Map();
      for (const group of groups) {
        for (const item of group.items) {
          const key = cellKey(item.location.row, item.location.col);
          if (!cells.has(key)) cells.set(key, { group, item });
        }
      }
      indexes.set(sheet, { groups: [...groups], cells });
      return cells;
    }

    app.sparklineAt = (sheet, row, col) => (sheet && (sheet.sparklines || []).length ? indexOf(sheet).get(cellKey(row, col)) || null : null);

    app.drawSparkline = function (ctx, rect, group, item, zoom = state.zoom) {
      const { series, scale } = app.keptSparkline(item, group);
      return drawSparkline(ctx, rect, group, series, scale, zoom);
    };

    app.paintSparkline = (ctx, found, rect, view) => app.drawSparkline(ctx, rect, found.group, found.item, view.zoom || 1);
    app.orderedRange = ordered;
    app.sparklineScaleOf = scaleOf;
    app.sparklineXRatios = xRatios;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
