// Whether a dialog's fields can be reached inside the window: each control,
// scrolled into view as a user scrolls to it, must lie inside the card and the
// window, and nothing inside the card may need sideways scrolling. A classic
// script: the browser tests add it to the page, the end-to-end driver loads it
// into the real window. `zoom` is the card's magnification where the engine
// gives boxes in the card's own pixels (WebKit), else 1.
(function (root) {
  'use strict';

  const shown = (node) => node.getClientRects().length > 0 && root.getComputedStyle(node).visibility !== 'hidden';
  const within = (inner, outer) => inner.top >= outer.top - 1 && inner.bottom <= outer.bottom + 1 && inner.left >= outer.left - 1 && inner.right <= outer.right + 1;

  function dialogReach(card, zoom = 1) {
    const bounds = { top: 0, left: 0, bottom: root.innerHeight / zoom, right: root.innerWidth / zoom };
    const outside = [];
    for (const control of card.querySelectorAll('input:not([type="hidden"]), select, textarea, button')) {
      if (!shown(control)) continue;
      control.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const box = control.getBoundingClientRect();
      if (!within(box, card.getBoundingClientRect()) || !within(box, bounds)) outside.push(control.id || control.textContent.trim().slice(0, 24) || control.outerHTML.slice(0, 60));
    }
    const sideways = [card, ...card.querySelectorAll('*')]
      .filter((node) => ['auto', 'scroll'].includes(root.getComputedStyle(node).overflowX) && node.scrollWidth > node.clientWidth + 1)
      .map((node) => node.className || node.id);
    return { card: within(card.getBoundingClientRect(), bounds), outside, sideways };
  }

  root.VemraTestDialogReach = dialogReach;
})(typeof globalThis !== 'undefined' ? globalThis : this);
