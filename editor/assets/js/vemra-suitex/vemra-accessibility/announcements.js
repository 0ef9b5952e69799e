// Accessibility layer: the ARIA wiring of pop-up triggers and the polite live
// region that speaks short status texts.
(function (root) {
  'use strict';
  const parts = root.VemraAccessibilityParts;
  const { randomSuffix, hideVisually } = parts.dom;

  const TRIGGER_ATTRIBUTES = ['aria-haspopup', 'aria-controls', 'aria-expanded', 'aria-activedescendant'];

  function bindPopupTrigger(trigger, popup, { popupRole = 'listbox', expanded = true } = {}) {
    if (!popup.id) popup.id = 'vemra-popup-' + randomSuffix();
    const id = popup.id;
    trigger.setAttribute('aria-haspopup', popupRole);
    trigger.setAttribute('aria-controls', id);
    trigger.setAttribute('aria-expanded', expanded ? 'true' : 'false');
    return {
      id,
      open: () => trigger.setAttribute('aria-expanded', 'true'),
      close() {
        trigger.setAttribute('aria-expanded', 'false');
        trigger.removeAttribute('aria-activedescendant');
      },
      destroy() {
        for (const name of TRIGGER_ATTRIBUTES) trigger.removeAttribute(name);
      },
    };
  }

  function ensureLiveRegion(page, { id = 'vemra-a11y-live-region', politeness = 'polite' } = {}) {
    const doc = page || root.document;
    let region = doc.getElementById(id);
    if (!region) {
      region = doc.createElement('div');
      region.id = id;
      hideVisually(region);
      doc.body.appendChild(region);
    }
    region.setAttribute('role', 'status');
    region.setAttribute('aria-live', politeness);
    region.setAttribute('aria-atomic', 'true');
    return region;
  }

  parts.announcements = Object.freeze({ bindPopupTrigger, ensureLiveRegion });
})(typeof globalThis !== 'undefined' ? globalThis : this);
