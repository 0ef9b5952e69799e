// The package parameters the host object passes to every package build and
// inspection. A classic script: the package tests require it in Node, and the
// end-to-end driver loads it into the real window before the package scenario.
(function (root) {
  'use strict';
  const options = Object.freeze({
    schema: 'vemra.tallomy',
    version: 1,
    mime: 'application/vnd.vemra.tallomy+zip',
    app: 'Vemra Tallomy',
    kind: 'spreadsheet',
    contentPath: 'workbook.json',
  });
  if (typeof module === 'object' && module.exports) module.exports = options;
  else root.VemraTestPackageOptions = options;
})(typeof globalThis !== 'undefined' ? globalThis : this);
