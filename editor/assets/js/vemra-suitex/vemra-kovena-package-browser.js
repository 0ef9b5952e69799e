// The package layer: composes its part files (loaded before it on the page)
// into one frozen object.
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports && !(root.VemraKovenaPackageBrowserParts || {}).evidence) {
    require('./vemra-creation-evidence.js');
  }
  const api = factory(root);
  root.VemraKovenaPackageBrowser = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const evidence = root.VemraKovenaPackageBrowserParts.evidence;

  return Object.freeze({
    VERSION: '0.19.0-WIP',
    sha256: evidence.sha256,
    createRecord: evidence.createRecord,
    appendEvent: evidence.appendEvent,
    seal: evidence.seal,
    verify: evidence.verify,
    inspect: evidence.inspect,
  });
});
