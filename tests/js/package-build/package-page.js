'use strict';
// The workbook model, the schema check and the package layer loaded as the page
// loads them, over a fake host that signs with a given Ed25519 identity.
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');
const { CHART_SCRIPTS } = require('../charts-record/load-charts.js');
const { MODEL_SCRIPTS } = require('../workbook-model/load-model.js');
const { fakeBridge, identityFromSeed } = require('../evidence/fake-host.js');
const PACKAGE_OPTIONS = require('../helpers/package-options.js');
const { PACKAGE_LAYER } = require('../helpers/package-layer.js');

const PACKAGE_SCRIPTS = pageScripts(
  'editor/assets/js/vemra-suitex/vemra-kovena-schema.js',
  'editor/assets/js/vemra-suitex/vemra-package-core.js',
  'editor/assets/js/vemra-suitex/vemra-student-owner.js',
  'editor/assets/js/vemra-suitex/vemra-desktop-evidence.js',
).concat(PACKAGE_LAYER);

const MISSING_KEY = 'The original signing key is required to edit this .vtaly file. Save a copy as ODS or XLSX to continue.';

// `hostBridge` may be given in place of the fake one; null loads a page without a host.
// `archiveWriter(core)` may answer the archive layer the build then writes with.
function loadPackagePage({ identity = identityFromSeed(Buffer.alloc(32, 7)), hostBridge, archiveWriter } = {}) {
  const bridge = hostBridge === undefined ? fakeBridge(identity) : hostBridge;
  const globals = { crypto, DecompressionStream };
  if (bridge) globals.hostBridge = bridge;
  const scripts = [...CHART_SCRIPTS, ...MODEL_SCRIPTS, ...PACKAGE_SCRIPTS];
  const buildAt = scripts.findIndex((file) => file.endsWith('/vemra-package-build.js'));
  const page = loadScripts(scripts.slice(0, buildAt), globals);
  if (archiveWriter) page.VemraPackageCore = archiveWriter(page.VemraPackageCore);
  loadScripts(scripts.slice(buildAt), null, page);
  return {
    identity,
    hostBridge: bridge,
    api: page.VemraKovenaPackageBrowser,
    evidence: page.VemraKovenaPackageBrowserParts.evidence,
    schema: page.VemraKovenaSchema,
    zip: page.VemraPackageCore,
    Model: page.VemraWorkbookModel,
  };
}

const plain = (value) => JSON.parse(JSON.stringify(value));

module.exports = { PACKAGE_SCRIPTS, PACKAGE_OPTIONS, MISSING_KEY, loadPackagePage, identityFromSeed, plain };
