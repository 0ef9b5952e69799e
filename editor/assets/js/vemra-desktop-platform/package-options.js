// Desktop host object part: the package parameters of every package this
// host builds and opens.
(function (root) {
  'use strict';
  const parts = root.VemraDesktopPlatformParts || (root.VemraDesktopPlatformParts = {});

  parts.packageOptions = Object.freeze({
    schema: 'vemra.tallomy',
    version: 1,
    mime: 'application/vnd.vemra.tallomy+zip',
    app: 'Vemra Tallomy',
    kind: 'spreadsheet',
    contentPath: 'workbook.json',
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
