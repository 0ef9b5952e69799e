'use strict';
// The workbook model as the page loads it: the chart runtime, the model's
// part scripts, then its main file, all in one page context.
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');
const { CHART_SCRIPTS } = require('../charts-record/load-charts.js');

const MODEL_SCRIPTS = pageScripts('engine/workbook-model');

function loadModelInPage({ withCharts = true } = {}) {
  return loadScripts([...(withCharts ? CHART_SCRIPTS : []), ...MODEL_SCRIPTS]);
}

const plain = (value) => JSON.parse(JSON.stringify(value));

module.exports = { MODEL_SCRIPTS, loadModelInPage, plain };
