'use strict';
// The package layer's browser API without its host parts, loaded into a page
// context (with the workbook model, which owns some of the limits, when the
// context lacks it): enough for the workbook limits an opened file is held to
// (VemraKovenaPackageBrowser.checkOpenable).
const { loadScripts, pageScripts } = require('./page-scripts.js');
const { CHART_SCRIPTS } = require('../charts-record/load-charts.js');
const { MODEL_SCRIPTS } = require('../workbook-model/load-model.js');

const PACKAGE_LAYER = pageScripts(
  'editor/assets/js/vemra-suitex/vemra-json-print.js',
  'editor/assets/js/vemra-suitex/vemra-json-read.js',
  'editor/assets/js/vemra-suitex/vemra-package-limits.js',
  'editor/assets/js/vemra-suitex/vemra-creation-evidence.js',
  'editor/assets/js/vemra-suitex/vemra-package-build.js',
  'editor/assets/js/vemra-suitex/vemra-kovena-package-browser.js',
);

function loadPackageLayer(page) {
  if (!page.VemraWorkbookModel) loadScripts([...CHART_SCRIPTS, ...MODEL_SCRIPTS], undefined, page);
  loadScripts(PACKAGE_LAYER, undefined, page);
  return page.VemraKovenaPackageBrowser;
}

module.exports = { PACKAGE_LAYER, loadPackageLayer };
