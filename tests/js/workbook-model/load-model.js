'use strict';
// The workbook model as the page loads it: the chart runtime, the model's
// part scripts, then its main file, all in one page context.
const { loadScripts } = require('../helpers/page-scripts.js');
const { CHART_SCRIPTS } = require('../charts-record/load-charts.js');

const MODEL_PARTS = [
  'grid',
  'raw-input',
  'page-layout',
  'sheet-references',
  'chart-records',
  'sheet-document',
  'workbook-document',
  'workbook-methods',
  'sheet-methods',
  'cell-methods',
  'view-methods',
  'duplicate-sheet',
].map((part) => `engine/workbook-model/${part}.js`);

const MODEL_SCRIPTS = [...MODEL_PARTS, 'engine/workbook-model.js'];

function loadModelInPage({ withCharts = true } = {}) {
  return loadScripts([...(withCharts ? CHART_SCRIPTS : []), ...MODEL_SCRIPTS]);
}

const plain = (value) => JSON.parse(JSON.stringify(value));

module.exports = { MODEL_SCRIPTS, loadModelInPage, plain };
