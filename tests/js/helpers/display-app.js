'use strict';
// The editor's display parts over the real engines in a vm context, without a
// page: the state, the cell display, conditional formats and the painters.
const { loadScripts, pageScripts } = require('./page-scripts.js');
const { createRecordingCanvas } = require('./recording-context.js');

const DISPLAY_PARTS = [
  'display/number-display',
  'display/cell-display',
  'display/conditional-rules',
  'display/conditional-visuals',
  'display/effective-style',
  'grid/selection-ranges',
  'grid/status-bar',
  'grid/canvas-colors',
  'display/cell-text',
  'display/text-pictures',
  'display/cell-borders',
  'grid/grid-layers',
  'grid/grid-headers',
].map((name) => `editor/assets/js/sheets-app/${name}.js`);

// Returns the app; `options.locale` sets the display locale (default en-GB).
function createDisplayApp(options = {}) {
  const page = loadScripts(
    pageScripts('engine/', 'editor/assets/js/vemra-suitex/vemra-plain-data.js', 'editor/assets/js/vemra-suitex/vemra-charts', 'editor/assets/js/sheets-app/shell/editor-state.js', ...DISPLAY_PARTS),
    options.globals
  );
  const smoke = {};
  const app = {
    root: page,
    document: {
      documentElement: { getAttribute: (name) => (name === 'data-theme' ? options.theme || 'light' : null) },
      createElement: () => createRecordingCanvas(),
      fonts: new EventTarget(),
    },
    engines: {
      formula: page.VemraFormulaEngine,
      model: page.VemraWorkbookModel,
      calculation: page.VemraCalculationEngine,
    },
    state: {},
    smoke,
    optional(name, ...args) {
      return typeof app[name] === 'function' ? app[name](...args) : undefined;
    },
    scheduleRender() {},
    localeTag: () => options.locale || 'en-GB',
    t: (key) => ({ ready: 'Ready', statusCount: 'Count', statusSum: 'Sum' })[key] || key,
    defineSmokeMembers: (members) => Object.assign(smoke, members),
    smokeCopy: (value) => (value === undefined ? null : JSON.parse(JSON.stringify(value))),
    smokeIndex: (value) => Math.trunc(Number(value)) || 0,
  };
  for (const install of page.VemraSheetsAppParts) install(app);
  return app;
}

// Fills the active sheet from a map of A1 address -> raw input.
function fillCells(app, entries) {
  const { workbook } = app.state;
  const sheet = workbook.activeSheet();
  for (const [address, raw] of Object.entries(entries)) {
    const ref = app.engines.formula.parseCellRef(address);
    workbook.setRaw(sheet, ref.row, ref.col, raw);
  }
  app.state.calcEngine.invalidateAll();
  return sheet;
}

const TEST_COLORS = Object.freeze({
  panel: '#fefefe',
  text: '#101010',
  muted: '#707070',
  grid: '#d0d0d0',
  header: '#f0f0f0',
  headerActive: '#ccf0e0',
  selection: '#007060',
  selectionFill: 'rgba(0,112,96,0.12)',
  lineStrong: '#a0a0a0',
});

// A view of the active sheet from its top-left corner (plus `scrollX` px of the
// scrolling columns), with 96 x 22 px cells unless `colWidths` says otherwise;
// the app's geometry members follow it, and its theme colours are TEST_COLORS.
function attachView(app, options = {}) {
  const { width = 480, height = 220, zoom = 1, colWidths = {}, rowHeights = {}, frozenRows = 0, frozenCols = 0, scrollX = 0 } = options;
  const axis = (count, size, explicit) => {
    const offsets = [0];
    for (let i = 0; i < count; i += 1) offsets.push(offsets[i] + (explicit[i] !== undefined ? explicit[i] : size));
    return offsets;
  };
  const cols = axis(200, 96, colWidths);
  const rows = axis(400, 22, rowHeights);
  const place = (offsets, frozen, scroll) => (index) =>
    index < frozen ? offsets[index] * zoom : offsets[frozen] * zoom + (offsets[index] - offsets[frozen]) * zoom - scroll;
  const colX = place(cols, frozenCols, scrollX);
  const rowY = place(rows, frozenRows, 0);
  const colWidth = (col) => (cols[col + 1] - cols[col]) * zoom;
  const rowHeight = (row) => (rows[row + 1] - rows[row]) * zoom;
  const entries = (count, frozen, at, size, extent, frozenSize) => {
    const list = [];
    for (let index = frozen; index < count; index += 1) {
      const position = at(index);
      if (position >= extent) break;
      if (size(index) > 0 && position + size(index) > frozenSize) list.push({ index, position, size: size(index) });
    }
    for (let index = 0; index < frozen; index += 1) if (size(index) > 0) list.push({ index, position: at(index), size: size(index) });
    return list;
  };
  const frozenWidth = cols[frozenCols] * zoom;
  const frozenHeight = rows[frozenRows] * zoom;
  const view = {
    width,
    height,
    zoom,
    columns: entries(199, frozenCols, colX, colWidth, width, frozenWidth),
    rows: entries(399, frozenRows, rowY, rowHeight, height, frozenHeight),
    frozenRows,
    frozenCols,
    frozenWidth,
    frozenHeight,
    colX,
    rowY,
    colWidth,
    rowHeight,
    columnHeaderHeight: 24,
    rowHeaderWidth: 48,
  };
  app.state.zoom = zoom;
  Object.assign(app, {
    cellRect: (row, col) => ({ x: colX(col), y: rowY(row), width: colWidth(col), height: rowHeight(row) }),
    freezeRows: () => frozenRows,
    freezeCols: () => frozenCols,
    frozenWidth: () => frozenWidth,
    frozenHeight: () => frozenHeight,
    canvasColors: () => TEST_COLORS,
  });
  return view;
}

module.exports = { createDisplayApp, fillCells, attachView, TEST_COLORS };
