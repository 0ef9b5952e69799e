// The package layer: composes its part files (loaded before it on the page)
// into one frozen object.
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports) {
    const parts = root.VemraKovenaPackageBrowserParts || {};
    if (!parts.evidence) require('./vemra-creation-evidence.js');
    if (!parts.build) require('./vemra-package-build.js');
  }
  const api = factory(root);
  root.VemraKovenaPackageBrowser = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const { evidence, build, limits } = root.VemraKovenaPackageBrowserParts;

  return Object.freeze({
    VERSION: '0.19.0-WIP',
    // The limits an opened workbook is held to, for workbooks that arrive by other ways.
    checkOpenable: limits.checkOpenable,
    sha256: evidence.sha256,
    createRecord: evidence.createRecord,
    appendEvent: evidence.appendEvent,
    seal: evidence.seal,
    verify: evidence.verify,
    inspect: evidence.inspect,
    build: build.build,
  });
});
