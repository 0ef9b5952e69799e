// The editor: one shared scope over the editor's state, composed from part files.
//
// How the editor is put together: every file under sheets-app/ is a classic script
// that the page loads before this one (sheets-app/README.md). Each pushes one
// installer onto VemraSheetsAppParts; this script creates the editor object
// `app` with its state (`app.state`), runs the installers in page order, and then
// starts `initialize`. An installer adds its functions to `app`, named; a part
// reads and changes `app.state` directly and calls other parts only through
// `app`, looking up at call time what a later part or script provides
// (`if (typeof app.paintGrid === 'function')`), so the editor starts with
// whatever exists. A new concern gets its own part file, listed in the editor's
// bundle in editor/page-bundles.txt before this script.
(function (root) {
  'use strict';
  const installers = root.VemraSheetsAppParts || [];
  delete root.VemraSheetsAppParts;

  const app = {
    root,
    document: root.document,
    engines: Object.freeze({
      formula: root.VemraFormulaEngine,
      model: root.VemraWorkbookModel,
      calculation: root.VemraCalculationEngine,
      analysis: root.VemraAnalysisEngine,
      charts: root.VemraCharts,
    }),
    // The page's host object; every host call is optional.
    host: root.vemraFolium && typeof root.vemraFolium === 'object' ? root.vemraFolium : {},
    state: {},
    // Calls a member that a later part or script may provide; undefined when absent.
    optional(name, ...args) {
      return typeof app[name] === 'function' ? app[name](...args) : undefined;
    },
  };
  for (const install of installers) install(app);

  app.initialize().catch((error) => {
    console.error('[Vemra Tallomy] initialization failed', error);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
