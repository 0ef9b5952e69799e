// The icon registry: named line drawings on a 24 by 24 grid, drawn as inline
// vector graphics in the current text colour. Composes the icon set's
// drawings (icons/set-drawings.js, generated) and our own (icons/own-drawings.js).
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports && !(root.VemraIconsParts && root.VemraIconsParts.ownDrawings)) {
    require('./icons/set-drawings.js');
    require('./icons/own-drawings.js');
  }
  const api = factory(root);
  root.VemraIcons = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  const parts = root.VemraIconsParts;
  const FALLBACK_NAME = 'square';
  const FALLBACK_MARK = 'data-lucide-fallback';

  // Names drawn as the first of these that the registry has.
  const ALIASES = {
    'bring-to-front': ['layers-arrow-up', 'layer-arrow-up', 'arrow-up'],
    'send-to-back': ['layers-arrow-down', 'layer-arrow-down', 'arrow-down'],
    paintbrush: ['brush', 'paint-roller', 'paint-bucket'],
    'filter-x': ['funnel-x'],
    'scan-barcode': ['scan-line'],
  };

  const drawings = Object.assign(Object.create(null), parts.setDrawings, parts.ownDrawings);
  for (const [name, candidates] of Object.entries(ALIASES)) {
    const found = candidates.find((candidate) => candidate in drawings);
    if (found) drawings[name] = drawings[found];
  }
  Object.freeze(drawings);

  const has = (name) => typeof name === 'string' && name in drawings;

  const escapeAttribute = (text) =>
    String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

  function svg(name, className) {
    const extra = className ? ' ' + escapeAttribute(className) : '';
    const drawing = has(name) ? drawings[name] : drawings[FALLBACK_NAME];
    return (
      `<svg class="lucide-icon${extra}" xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24"` +
      ' fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"' +
      ` aria-hidden="true" focusable="false">${drawing}</svg>`
    );
  }

  // Draws every marked element in the scope, or only those `accepts` takes.
  function hydrate(scope, accepts) {
    const container = scope || root.document;
    if (!container || typeof container.querySelectorAll !== 'function') return;
    for (const element of container.querySelectorAll('[data-lucide]')) {
      if (accepts && !accepts(element)) continue;
      const name = element.getAttribute('data-lucide') || FALLBACK_NAME;
      element.innerHTML = svg(name);
      element.classList.add('lucide-host');
      if (has(name)) element.removeAttribute(FALLBACK_MARK);
      else element.setAttribute(FALLBACK_MARK, 'true');
    }
  }

  return Object.freeze({ svg, hydrate, has });
});
