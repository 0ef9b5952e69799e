'use strict';
// The family files are classic scripts: loaded into one page context in the
// order Node requires them, they register the same functions.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { repoRoot, loadScripts } = require('../helpers/page-scripts.js');
require('./sheet-context.js');

test('date, financial and distribution functions work when loaded as page scripts', () => {
  const main = 'engine/formula-engine.js';
  // The main file enters the cache first but runs last, after its parts.
  const parts = Object.keys(require.cache)
    .filter((file) => file.startsWith(path.join(repoRoot, 'engine', 'formula-engine') + path.sep))
    .map((file) => path.relative(repoRoot, file).split(path.sep).join('/'));
  const page = loadScripts(parts.concat(main));
  const engine = page.VemraFormulaEngine;
  assert.equal(engine.evaluateFormula('=DATE(2024,3,0)', {}), 45351);
  assert.equal(engine.evaluateFormula('=PMT(0,12,1200)', {}), -100);
  assert.equal(engine.evaluateFormula('=NORM.S.DIST(0,TRUE)', {}), 0.5);
});
