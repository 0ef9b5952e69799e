// UI runtime part: the keyboard and modal dialogs, whoever built them (page
// markup shown by a class, the runtime's own dialogs, native modal dialogs,
// cards marked modal over a backdrop of their own). While one is open it holds
// the keyboard; a press on its backdrop closes it as its own close button does.
// When it closes, in any way, the focus goes back to what opened it, else home.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { focusIfConnected, afterEvent } = parts.dom;

  const SURFACES = '.modal, .vemra-ui-dialog-layer, .vemra-kovena-evidence-modal, dialog, [aria-modal="true"]';
  const SHOWN = '.modal:not(.hidden), .vemra-ui-dialog-layer, .vemra-kovena-evidence-modal:not(.hidden), dialog[open], [aria-modal="true"]';
  const CARDS = 'dialog, [role="dialog"], [role="alertdialog"]';
  const FOCUSABLE = 'input:not([disabled]):not([type="hidden"]), select:not([disabled]), textarea:not([disabled]), button:not([disabled]), a[href], [tabindex]:not([tabindex="-1"])';
  const REMEMBERED = 12;
  // What closes a dialog without changes, most specific first: the runtime's
  // own dialogs, the × of a page dialog, the Cancel of a question.
  const DISMISSERS = ['[data-dialog-action="close"]', '[data-dialog-action="cancel"]', '.dialog-close', '[data-confirm="cancel"]'];

  const rendered = (element) => element.isConnected && element.getClientRects().length > 0;

  function isModal(surface) {
    if (surface.tagName !== 'DIALOG') return true;
    try {
      return surface.matches(':modal');
    } catch {
      return true;
    }
  }

  // The outermost element of the modal dialog that an element belongs to.
  function surfaceOf(element) {
    let surface = null;
    for (let at = element; at && at.nodeType === 1; at = at.parentElement) {
      if (at.matches(SURFACES)) surface = at;
    }
    return surface;
  }

  // The modal dialogs shown now, each by its outermost element, in page order.
  function modalSurfaces(doc = root.document) {
    const found = [];
    for (const candidate of doc.querySelectorAll(SHOWN)) {
      const surface = surfaceOf(candidate);
      if (surface && !found.includes(surface) && isModal(surface) && rendered(surface)) found.push(surface);
    }
    return found;
  }

  const modalOpen = (doc = root.document) => modalSurfaces(doc).length > 0;

  const cardOf = (surface) => (surface.matches(CARDS) ? surface : surface.querySelector(CARDS) || surface);

  function firstFocusable(surface) {
    const card = cardOf(surface);
    return [...card.querySelectorAll(FOCUSABLE)].find(rendered) || card;
  }

  // Whether a press landed around the dialog's card: on its veil, or on a
  // native dialog's backdrop (the dialog itself is the target there, so the
  // point must lie outside its box).
  function onBackdrop(event, surface) {
    const card = cardOf(surface);
    if (event.target !== card) return event.target.contains(card);
    if (card.tagName !== 'DIALOG') return false;
    const box = card.getBoundingClientRect();
    return event.clientX < box.left || event.clientX > box.right || event.clientY < box.top || event.clientY > box.bottom;
  }

  function dismisserOf(surface) {
    const card = cardOf(surface);
    for (const selector of DISMISSERS) {
      const control = [...card.querySelectorAll(selector)].find((candidate) => rendered(candidate) && !candidate.disabled);
      if (control) return control;
    }
    return null;
  }

  const watched = new WeakSet();

  // Once per page. home() answers the element that takes the focus when the
  // opener cannot; passOver selects the places the focus is never given back
  // to (controls that only run commands, menus), so that home takes it then.
  function watchModalFocus(doc, { home, passOver = '' } = {}) {
    if (!doc || !doc.body || watched.has(doc)) return false;
    watched.add(doc);
    const win = doc.defaultView || root;
    const recent = [];
    const openers = new Map();
    const passedOver = (element) => Boolean(passOver) && Boolean(element.closest(passOver));

    function noteFocus(event) {
      const target = event.target;
      if (!(target instanceof win.Element)) return;
      const at = recent.indexOf(target);
      if (at >= 0) recent.splice(at, 1);
      recent.push(target);
      if (recent.length > REMEMBERED) recent.shift();
    }

    // The last element focused outside the dialog before it showed.
    function openerOf(surface) {
      for (let at = recent.length - 1; at >= 0; at -= 1) {
        if (recent[at].isConnected && !surface.contains(recent[at])) return recent[at];
      }
      return null;
    }

    // Nobody can type where the focus is: on the page itself, on what no longer
    // shows, or on a control outside every dialog that only runs commands.
    function focusAdrift() {
      const active = doc.activeElement;
      if (!active || active === doc.body || active === doc.documentElement || !rendered(active)) return true;
      return passedOver(active) && !surfaceOf(active);
    }

    function giveBack(opener) {
      if (!focusAdrift()) return;
      const open = modalSurfaces(doc);
      const top = open[open.length - 1] || null;
      const fits = opener && rendered(opener) && !opener.disabled && !passedOver(opener) && (!top || top.contains(opener));
      if (fits) focusIfConnected(opener);
      else if (top) focusIfConnected(firstFocusable(top));
      else focusIfConnected(typeof home === 'function' ? home() : null);
    }

    function review() {
      const open = modalSurfaces(doc);
      for (const surface of open) if (!openers.has(surface)) openers.set(surface, openerOf(surface));
      for (const [surface, opener] of [...openers]) {
        if (open.includes(surface)) continue;
        openers.delete(surface);
        giveBack(opener);
      }
    }

    const concernsDialogs = (node) => node.nodeType === 1 && (node.matches(SURFACES) || Boolean(node.querySelector(SURFACES)));
    new win.MutationObserver((records) => {
      const relevant = records.some((record) =>
        record.type === 'attributes' ? record.target.matches(SURFACES) : [...record.addedNodes, ...record.removedNodes].some(concernsDialogs));
      if (relevant) review();
    }).observe(doc.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['class', 'open', 'hidden', 'aria-modal'] });

    // A primary press on the backdrop closes the dialog through its own close
    // control, whose handler knows what closing means; the focus then goes back
    // as for any close. The press itself moves no focus, and a dialog that
    // stays open (its apply still running, or no close control) keeps it.
    function onPress(event) {
      const surface = event.target instanceof win.Element ? surfaceOf(event.target) : null;
      if (!surface || !rendered(surface)) return;
      if (!onBackdrop(event, surface)) {
        // A press on the card's text or padding leaves the focus outside the
        // dialog, where Escape and Tab no longer reach it; a dialog the press
        // opened on top keeps the focus it took.
        afterEvent(() => {
          const open = modalSurfaces(doc);
          if (open[open.length - 1] === surface && !surface.contains(doc.activeElement)) focusIfConnected(firstFocusable(surface));
        });
        return;
      }
      event.preventDefault();
      if (event.button !== 0) return;
      const dismisser = dismisserOf(surface);
      if (dismisser) dismisser.click();
      if (rendered(surface) && !surface.contains(doc.activeElement)) focusIfConnected(firstFocusable(surface));
    }

    doc.addEventListener('focusin', noteFocus, true);
    doc.addEventListener('mousedown', onPress, true);
    review();
    return true;
  }

  parts.modalFocus = Object.freeze({ modalSurfaces, modalOpen, watchModalFocus });
})(typeof globalThis !== 'undefined' ? globalThis : this);
