'use strict';
// The accessibility layer as the page loads it, after the string catalog,
// with animation frames the test runs by hand.
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');
const { createFrames } = require('../helpers/fake-dom.js');

function loadAccessibility() {
  const frames = createFrames();
  const page = loadScripts(
    pageScripts('editor/assets/js/vemra-suitex/vemra-i18n.js', 'editor/assets/js/vemra-suitex/vemra-accessibility'),
    { requestAnimationFrame: frames.requestAnimationFrame, cancelAnimationFrame: frames.cancelAnimationFrame },
  );
  return { page, a11y: page.VemraAccessibility, frames };
}

// Values from a vm context carry that context's prototypes; compare as plain data.
const plain = (value) => JSON.parse(JSON.stringify(value));

module.exports = { loadAccessibility, plain };
