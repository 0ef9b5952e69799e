// The accessibility layer of the shared runtime: focus management for dialogs,
// toolbars and grids, pop-up trigger wiring, a polite live region, the ARIA
// model of the canvas grid, and the audit of objects with its report.
// Composes the part files under vemra-accessibility/ (loaded before this file
// by the page, required here in Node).
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports && !(root.VemraAccessibilityParts && root.VemraAccessibilityParts.reportDialog)) {
    for (const part of ['dom', 'focus', 'keyboard-navigation', 'announcements', 'virtual-grid', 'contrast', 'audit', 'report-dialog']) {
      require(`./vemra-accessibility/${part}.js`);
    }
  }
  const api = factory(root);
  root.VemraAccessibility = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  const parts = root.VemraAccessibilityParts;

  return Object.freeze({
    VERSION: '1.7.1',
    ...parts.focus,
    ...parts.keyboardNavigation,
    ...parts.announcements,
    ...parts.virtualGrid,
    ...parts.contrast,
    ...parts.audit,
    ...parts.reportDialog,
  });
});
