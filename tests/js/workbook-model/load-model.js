'use strict';
// The workbook model as the page loads it: the chart runtime, the plain-data
// helpers, the model's part scripts, then its main file, all in one page context.
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');
const { CHART_SCRIPTS } = require('../charts-record/load-charts.js');

const MODEL_SCRIPTS = pageScripts('editor/assets/js/vemra-suitex/vemra-plain-data.js', 'engine/workbook-model');

// `globals` are the page's own (`{ VemraFreezeCellRecords: false }` loads the model as it ships).
function loadModelInPage({ withCharts = true, globals } = {}) {
  return loadScripts([...(withCharts ? CHART_SCRIPTS : []), ...MODEL_SCRIPTS], globals);
}

const plain = (value) => JSON.parse(JSON.stringify(value));

module.exports = { MODEL_SCRIPTS, loadModelInPage, plain };
