'use strict';
// The package layer's browser API without its host parts, loaded into a page
// context that already holds the editor: enough for the workbook limits an
// opened file is held to (VemraKovenaPackageBrowser.boundWorkbook).
const { loadScripts, pageScripts } = require('./page-scripts.js');

const PACKAGE_LAYER = pageScripts(
  'editor/assets/js/vemra-suitex/vemra-json-print.js',
  'editor/assets/js/vemra-suitex/vemra-json-read.js',
  'editor/assets/js/vemra-suitex/vemra-package-limits.js',
  'editor/assets/js/vemra-suitex/vemra-creation-evidence.js',
  'editor/assets/js/vemra-suitex/vemra-package-build.js',
  'editor/assets/js/vemra-suitex/vemra-kovena-package-browser.js',
);

function loadPackageLayer(page) {
  loadScripts(PACKAGE_LAYER, undefined, page);
  return page.VemraKovenaPackageBrowser;
}

module.exports = { loadPackageLayer };
