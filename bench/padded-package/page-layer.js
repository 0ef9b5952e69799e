'use strict';
// The page's package layer in a vm context, as the web view runs it, with a
// stand-in host for signing; `sources` replaces a script's text (by its
// repository path) with another, such as the same file at an earlier commit.
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { repoRoot, pageScripts } = require('../../tests/js/helpers/page-scripts.js');
const { CHART_SCRIPTS } = require('../../tests/js/charts-record/load-charts.js');
const { MODEL_SCRIPTS } = require('../../tests/js/workbook-model/load-model.js');
const { PACKAGE_LAYER } = require('../../tests/js/helpers/package-layer.js');
const { identityFromSeed, fakeBridge } = require('../../tests/js/evidence/fake-host.js');

const SCRIPTS = [...CHART_SCRIPTS, ...MODEL_SCRIPTS, ...pageScripts(
  'editor/assets/js/vemra-suitex/vemra-package-core.js',
  'editor/assets/js/vemra-suitex/vemra-student-owner.js',
  'editor/assets/js/vemra-suitex/vemra-desktop-evidence.js',
), ...PACKAGE_LAYER];
const identity = identityFromSeed(Buffer.alloc(32, 7));

function loadPackageLayer(sources = {}) {
  const sandbox = { console, setTimeout, clearTimeout, queueMicrotask, TextEncoder, TextDecoder, crypto, DecompressionStream, hostBridge: fakeBridge(identity) };
  sandbox.globalThis = sandbox;
  sandbox.window = sandbox;
  sandbox.self = sandbox;
  const context = vm.createContext(sandbox);
  for (const script of SCRIPTS) {
    const file = path.join(repoRoot, script);
    vm.runInContext(sources[script] ?? fs.readFileSync(file, 'utf8'), context, { filename: file });
  }
  return {
    api: context.VemraKovenaPackageBrowser,
    evidence: context.VemraKovenaPackageBrowserParts.evidence,
    zip: context.VemraPackageCore,
  };
}

module.exports = { loadPackageLayer };
