// The package parameters the host object passes to every package build and
// inspection, from the host object's own part. A classic script: the package
// tests require it in Node, and the end-to-end driver loads it into the real
// window before the page's scripts, so there it is read when used.
(function (root) {
  'use strict';
  if (typeof module === 'object' && module.exports) {
    require('../../../editor/assets/js/vemra-desktop-platform/package-options.js');
    module.exports = root.VemraDesktopPlatformParts.packageOptions;
  } else {
    Object.defineProperty(root, 'VemraTestPackageOptions', { get: () => root.VemraDesktopPlatformParts.packageOptions });
  }
})(typeof globalThis !== 'undefined' ? globalThis : this);
