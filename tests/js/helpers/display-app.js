'use strict';
// The editor's display parts over the real engines in a vm context, without a
// page: the state, the cell display, conditional formats and the painters.
const { loadScripts, pageScripts } = require('./page-scripts.js');

const DISPLAY_PARTS = [
  'number-display',
  'cell-display',
  'conditional-rules',
  'conditional-visuals',
  'effective-style',
  'selection-ranges',
  'status-bar',
  'canvas-colors',
  'cell-text',
  'cell-borders',
  'grid-layers',
  'grid-headers',
].map((name) => `editor/assets/js/sheets-app/${name}.js`);

// Returns the app; `options.locale` sets the display locale (default en-GB).
function createDisplayApp(options = {}) {
  const page = loadScripts(
    pageScripts('engine/', 'editor/assets/js/vemra-suitex/vemra-charts', 'editor/assets/js/sheets-app/editor-state.js', ...DISPLAY_PARTS),
    options.globals
  );
  const smoke = {};
  const app = {
    root: page,
    document: null,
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
    t: (key) => (key === 'ready' ? 'Ready' : key),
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

module.exports = { createDisplayApp, fillCells };
