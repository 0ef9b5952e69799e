// Floating-graphics runtime: geometry of floating objects on a sheet, pointer
// transform sessions, the stacking order shared with charts, groups and the
// selection's handles. Composes the part files under vemra-graphics/ (loaded
// before this file by the page, required here in Node).
(function (root, factory) {
  'use strict';
  const PART_FILES = ['geometry', 'transform-session', 'stacking', 'selection', 'effects', 'shapes', 'object-look', 'markup-reader', 'rich-text', 'primitive-draw', 'pictures', 'picture-compression', 'connectors'];
  if (typeof module === 'object' && module.exports && !(root.VemraGraphicsParts && root.VemraGraphicsParts.effects)) {
    for (const part of PART_FILES) require(`./vemra-graphics/${part}.js`);
  }
  const api = factory(root);
  root.VemraGraphics = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  const parts = root.VemraGraphicsParts;
  const { finite, normalizeAngle, ...geometry } = parts.geometry;
  return Object.freeze({
    VERSION: '1.23.0',
    ...geometry,
    ...parts.transformSession,
    ...parts.stacking,
    ...parts.selection,
    ...parts.effects,
    ...parts.shapes,
    ...parts.objectLook,
    ...parts.markupReader,
    ...parts.richText,
    ...parts.primitiveDraw,
    ...parts.pictures,
    ...parts.pictureCompression,
    ...parts.connectors,
  });
});
