'use strict';
// The ODS writer as the page loads it (ZIP layer, part files, main file), and
// a reader of the stored entries it writes.
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const ODS_SCRIPTS = pageScripts(
  'engine/formula-engine',
  'editor/assets/js/vemra-suitex/vemra-graphics',
  'editor/assets/js/vemra-suitex/vemra-charts',
  'editor/assets/js/vemra-suitex/vemra-package-core.js',
  'editor/assets/js/vemra-suitex/vemra-platform/file-types.js',
  'editor/assets/js/sheets-app/shell/work-steps.js',
  'editor/assets/js/file-formats/formula-results.js',
  'editor/assets/js/file-formats/workbook-features.js',
  'editor/assets/js/file-formats/header-footer-codes.js',
  'editor/assets/js/file-formats/ods-export',
  'editor/assets/js/file-formats/ods-chart.js',
);

function loadOdsInPage() {
  const page = loadScripts(ODS_SCRIPTS, { atob });
  return { ods: page.VemraOdsExport, zip: page.VemraPackageCore, chart: page.VemraOdsChart };
}

// Entry names in archive order and their texts, read with the ZIP layer.
async function readArchive(zip, bytes) {
  const session = await zip.open(bytes);
  const names = session.list();
  const texts = {};
  for (const name of names) texts[name] = await session.text(name);
  return { names, texts };
}

const sheet = (fields) => ({ id: 'sheet-1', name: 'Sheet1', cells: [], ...fields });
const workbook = (...sheets) => ({ title: 'Book', sheets: sheets.length ? sheets : [sheet()] });

module.exports = { ODS_SCRIPTS, loadOdsInPage, readArchive, sheet, workbook };
