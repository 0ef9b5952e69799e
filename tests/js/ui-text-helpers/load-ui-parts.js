'use strict';
// The UI runtime's part files as the page loads them.
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const parts = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-ui/')).VemraUIParts;

// Values from a vm context carry that context's prototypes; compare as plain data.
const plain = (value) => JSON.parse(JSON.stringify(value));

module.exports = { parts, plain };
