'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');
const required = require('../../../engine/calculation-engine.js');

test('the page scripts install the same frozen engine, which calculates a page model', () => {
  const page = loadScripts(pageScripts('engine/formula-engine', 'editor/assets/js/vemra-suitex/vemra-plain-data.js', 'editor/assets/js/vemra-suitex/vemra-charts',
    'engine/workbook-model', 'engine/calculation-engine'));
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
  assert.throws(() => loadScripts(pageScripts('engine/calculation-engine')), {
    message: 'Vemra Formula Engine is required.',
  });
});
