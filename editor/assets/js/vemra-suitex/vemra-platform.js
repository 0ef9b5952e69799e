// The platform core: file types and configuration, the page-side file choosers,
// and the page-wide facade over the host object. Composes the part files under
// vemra-platform/ (loaded before this file by the page, required here in Node).
(function (root, factory) {
  'use strict';
  const PARTS = ['file-types', 'web-primitives', 'facade'];
  if (typeof module === 'object' && module.exports && !(root.VemraPlatformParts && root.VemraPlatformParts.facade)) {
    for (const part of PARTS) require(`./vemra-platform/${part}.js`);
  }
  const api = factory(root);
  root.VemraSuitexPlatform = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  const parts = root.VemraPlatformParts;
  return Object.freeze({
    VERSION: parts.VERSION,
    ...parts.fileTypes,
    ...parts.webPrimitives,
    ...parts.facade,
  });
});
