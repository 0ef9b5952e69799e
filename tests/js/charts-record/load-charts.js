'use strict';
// The chart runtime as the page loads it: its part scripts, then the main file.
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const CHART_SCRIPTS = pageScripts('editor/assets/js/vemra-suitex/vemra-charts');

function loadChartsInPage() {
  return loadScripts(CHART_SCRIPTS).VemraCharts;
}

// Values from a vm context carry that context's prototypes; compare as plain data.
const plain = (value) => JSON.parse(JSON.stringify(value));

module.exports = { CHART_SCRIPTS, loadChartsInPage, plain };
