// The editor's parts read the engines as they load: without them the editor
// stops here, with one message, before any part runs or any control is wired.
(function (root) {
  'use strict';
  const ENGINE_GLOBALS = ['VemraFormulaEngine', 'VemraWorkbookModel', 'VemraCalculationEngine', 'VemraAnalysisEngine', 'VemraCharts'];
  const ENGINE_MISSING_MESSAGE = 'Vemra Tallomy engine/shared charts failed to load.';

  if (ENGINE_GLOBALS.some((name) => !root[name] || typeof root[name] !== 'object')) {
    throw new Error(ENGINE_MISSING_MESSAGE);
  }
})(typeof globalThis !== 'undefined' ? globalThis : this);
