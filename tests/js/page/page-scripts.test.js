'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { repoRoot, pageScriptOrder, loadScripts } = require('../helpers/page-scripts.js');

function scriptsUnder(folder) {
  const found = [];
  for (const entry of fs.readdirSync(path.join(repoRoot, folder), { withFileTypes: true })) {
    const relative = folder + '/' + entry.name;
    if (entry.isDirectory()) found.push(...scriptsUnder(relative));
    else if (entry.name.endsWith('.js')) found.push(relative);
  }
  return found;
}

test('the page loads every page script exactly once', () => {
  const order = pageScriptOrder();
  assert.equal(new Set(order).size, order.length, 'a script is listed twice');
  const expected = scriptsUnder('engine').concat(scriptsUnder('editor/assets/js')).sort();
  assert.deepEqual([...order].sort(), expected);
});

test('loaded in page order, the modules install the same APIs that require returns', () => {
  const page = loadScripts(pageScriptOrder().filter((file) => !file.includes('/sheets-app')), {
    crypto: globalThis.crypto,
    DecompressionStream: globalThis.DecompressionStream,
    Blob: globalThis.Blob,
  });
  const modules = {
    VemraIcons: 'editor/assets/js/icons.js',
    VemraSuitexI18n: 'editor/assets/js/vemra-suitex/vemra-i18n.js',
    VemraAccessibility: 'editor/assets/js/vemra-suitex/vemra-accessibility.js',
    VemraColors: 'editor/assets/js/vemra-suitex/vemra-colors.js',
    VemraFonts: 'editor/assets/js/vemra-suitex/vemra-fonts.js',
    VemraPlainData: 'editor/assets/js/vemra-suitex/vemra-plain-data.js',
    VemraCharts: 'editor/assets/js/vemra-suitex/vemra-charts.js',
    VemraFormulaEngine: 'engine/formula-engine.js',
    VemraWorkbookModel: 'engine/workbook-model.js',
    VemraCalculationEngine: 'engine/calculation-engine.js',
    VemraAnalysisEngine: 'engine/analysis-engine.js',
    VemraKovenaSchema: 'editor/assets/js/vemra-suitex/vemra-kovena-schema.js',
    VemraPackageCore: 'editor/assets/js/vemra-suitex/vemra-package-core.js',
    VemraKovenaPackageBrowser: 'editor/assets/js/vemra-suitex/vemra-kovena-package-browser.js',
    VemraSuitexPlatform: 'editor/assets/js/vemra-suitex/vemra-platform.js',
    VemraSuitexSuiteServices: 'editor/assets/js/vemra-suitex/vemra-suite-services.js',
    VemraCurrency: 'editor/assets/js/vemra-suitex/vemra-currency.js',
    VemraSuitexSettings: 'editor/assets/js/vemra-suitex/vemra-settings.js',
  };
  for (const [global, file] of Object.entries(modules)) {
    const installed = page[global];
    assert.ok(installed && Object.isFrozen(installed), `${global} is installed and frozen`);
    assert.deepEqual(Object.keys(installed).sort(), Object.keys(require(path.join(repoRoot, file))).sort(), global);
  }
  const engine = page.VemraFormulaEngine;
  for (const [formula, value] of [
    ['=SUM(1,2)*2', 6],
    ['=TEXT(0.5,"0%")', '50%'],
    ['=NORM.S.DIST(0,TRUE)', 0.5],
    ['=DATE(2024,2,29)', 45351],
    ['=XLOOKUP(2,SEQUENCE(3),SEQUENCE(3)*10)', 20],
    ['=NO.SUCH.FUNCTION()', '#NAME?'],
  ]) {
    assert.deepEqual(engine.evaluateFormula(formula, {}), value, formula);
  }
});
