'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { loadScripts, repoRoot } = require('../helpers/page-scripts.js');
const { MODEL_SCRIPTS } = require('../workbook-model/load-model.js');
const { CHART_SCRIPTS } = require('../charts-record/load-charts.js');
const required = require('../../../engine/calculation-engine.js');

const CORE = [
  'values', 'addresses', 'coercions', 'numeric', 'argument-rules', 'function-table', 'tokenizer', 'operators',
  'parser', 'references', 'dispatcher', 'lambda', 'lazy-functions', 'trace-ast', 'trace',
];
const CALCULATION_PARTS = [
  'keys', 'range-edge-index', 'range-read-cache', 'dependency-edges', 'cell-context', 'defined-names',
  'structured-references', 'spills', 'evaluation', 'invalidation', 'auditing',
].map((part) => `engine/calculation-engine/${part}.js`);

function formulaEngineScripts() {
  const dir = path.join(repoRoot, 'engine', 'formula-engine');
  const files = fs.readdirSync(dir).filter((file) => file.endsWith('.js')).sort();
  const isFamily = (file) => file.startsWith('functions-');
  const helpers = files.filter((file) => !isFamily(file) && !CORE.includes(file.slice(0, -3)));
  return CORE.map((name) => name + '.js').concat(helpers, files.filter(isFamily)).map((file) => 'engine/formula-engine/' + file).concat('engine/formula-engine.js');
}

test('the page scripts install the same frozen engine, which calculates a page model', () => {
  const page = loadScripts([...formulaEngineScripts(), ...CHART_SCRIPTS, ...MODEL_SCRIPTS, ...CALCULATION_PARTS, 'engine/calculation-engine.js']);
  const api = page.VemraCalculationEngine;
  assert.ok(Object.isFrozen(api) && Object.isFrozen(required));
  assert.deepEqual(Object.keys(api), ['CalculationEngine']);
  const model = new page.VemraWorkbookModel.WorkbookModel();
  const sheet = model.sheets[0];
  model.setRaw(sheet, 0, 0, '=SEQUENCE(2)*3');
  model.setRaw(sheet, 0, 1, '=SUM(A1:A2)');
  const engine = new api.CalculationEngine(model);
  assert.equal(engine.evaluateCell(sheet, 0, 1), 9);
});

test('without the formula engine the module refuses to start', () => {
  assert.throws(() => loadScripts([...CALCULATION_PARTS, 'engine/calculation-engine.js']), {
    message: 'Vemra Formula Engine is required.',
  });
});
