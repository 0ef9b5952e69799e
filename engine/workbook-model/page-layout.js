// Workbook model: a sheet's page setup, always held in normalised form.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;

  const PAPER_SIZES = ['A3', 'A4', 'A5', 'Letter', 'Legal'];
  const DEFAULT_MARGINS = Object.freeze({ left: 0.7, right: 0.7, top: 0.75, bottom: 0.75, header: 0.3, footer: 0.3 });
  const MAX_MARGIN = 10;
  const MAX_PRINT_AREAS = 32;
  const MAX_PAGE_BREAKS = 1000;
  const HEADER_PART_MAX = 255;
  const HEADER_PARTS = ['left', 'center', 'right'];

  function defaultPageLayout() {
    return normalizePageLayout({});
  }

  // null and the empty text read as 0; anything else that is not a finite number takes the default.
  function margin(value, fallback) {
    if (value === null || value === '') return 0;
    const number = g.numberOf(value);
    return Number.isFinite(number) ? g.clamp(number, 0, MAX_MARGIN) : fallback;
  }

  function roundedInRange(value, fallback, min, max) {
    const number = g.numberOf(value);
    return Number.isFinite(number) ? Math.round(g.clamp(number, min, max)) : fallback;
  }

  function printAreas(layout) {
    let source = [];
    if (Array.isArray(layout.printAreas)) source = layout.printAreas;
    else if (g.isObject(layout.printArea)) source = [layout.printArea];
    const areas = [];
    const seen = new Set();
    for (const entry of source) {
      if (areas.length >= MAX_PRINT_AREAS) break;
      if (!g.hasFourBounds(entry)) continue;
      const range = g.normalizeRange(entry);
      const signature = `${range.minRow},${range.maxRow},${range.minCol},${range.maxCol}`;
      if (seen.has(signature)) continue;
      seen.add(signature);
      areas.push(range);
    }
    return areas;
  }

  function repeated(value, last) {
    if (!g.isObject(value)) return null;
    const start = g.gridIndex(value.start, last);
    const end = Math.trunc(g.numberOf(value.end));
    return { start, end: Number.isFinite(end) ? g.clamp(end, start, last) : start };
  }

  function headerFooter(value) {
    const source = g.isObject(value) ? value : {};
    const result = {};
    for (const name of HEADER_PARTS) result[name] = g.text(source[name], HEADER_PART_MAX);
    return result;
  }

  function pageBreaks(value, count) {
    if (!Array.isArray(value)) return [];
    const kept = value.filter((index) => Number.isInteger(index) && index > 0 && index < count);
    return [...new Set(kept)].sort((a, b) => a - b).slice(0, MAX_PAGE_BREAKS);
  }

  function normalizePageLayout(value) {
    const layout = g.isObject(value) ? value : {};
    const margins = g.isObject(layout.margins) ? layout.margins : {};
    const areas = printAreas(layout);
    return {
      orientation: layout.orientation === 'landscape' ? 'landscape' : 'portrait',
      paperSize: PAPER_SIZES.includes(layout.paperSize) ? layout.paperSize : 'A4',
      margins: Object.fromEntries(
        Object.entries(DEFAULT_MARGINS).map(([name, fallback]) => [name, margin(margins[name], fallback)])
      ),
      scale: roundedInRange(layout.scale, 100, 10, 400),
      fitToPage: layout.fitToPage === true,
      fitToWidth: roundedInRange(layout.fitToWidth, 1, 0, 100),
      fitToHeight: roundedInRange(layout.fitToHeight, 0, 0, 100),
      printAreas: areas,
      printArea: areas.length ? { ...areas[0] } : null,
      repeatRows: repeated(layout.repeatRows, g.LAST_ROW),
      repeatCols: repeated(layout.repeatCols, g.LAST_COL),
      printGridlines: layout.printGridlines === true,
      printHeadings: layout.printHeadings === true,
      centerHorizontal: layout.centerHorizontal === true,
      centerVertical: layout.centerVertical === true,
      pageOrder: layout.pageOrder === 'overThenDown' ? 'overThenDown' : 'downThenOver',
      header: headerFooter(layout.header),
      footer: headerFooter(layout.footer),
      rowBreaks: pageBreaks(layout.rowBreaks, g.MAX_ROWS),
      colBreaks: pageBreaks(layout.colBreaks, g.MAX_COLS),
    };
  }

  // The patch overlays the layout; margins, header and footer merge key by key.
  // A lone print area in the patch replaces the list, since the list would otherwise win.
  function patchPageLayout(current, patch) {
    const base = g.isObject(current) ? current : defaultPageLayout();
    const changes = g.isObject(patch) ? patch : {};
    const merged = { ...base, ...changes };
    for (const name of ['margins', 'header', 'footer']) {
      merged[name] = { ...(g.isObject(base[name]) ? base[name] : {}), ...(g.isObject(changes[name]) ? changes[name] : {}) };
    }
    if ('printArea' in changes && !('printAreas' in changes)) {
      merged.printAreas = g.isObject(changes.printArea) ? [changes.printArea] : [];
    }
    return normalizePageLayout(merged);
  }

  parts.pageLayout = Object.freeze({ defaultPageLayout, normalizePageLayout, patchPageLayout });
})(typeof globalThis !== 'undefined' ? globalThis : this);
