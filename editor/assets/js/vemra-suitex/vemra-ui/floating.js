// UI runtime part: floating nodes in window coordinates: placement under an
// anchor, context menus at a point, pop-overs at an anchor, and closing with
// the focus returned to where it was.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { afterEvent, windowOf, focusIfConnected } = parts.dom;

  const FLOATING = 'vemra-ui-floating';
  const POPOVER = 'vemra-ui-popover';
  const DISMISS_EVENT = 'vemra-ui-floating-dismiss';
  const UNMEASURED = { width: 240, height: 120 };
  const SMALLEST = { width: 120, height: 80 };

  // What the runtime remembers about an open node: the anchor, the focus to
  // return to, and whether a close of it is under way.
  const marks = new WeakMap();
  function markOf(node) {
    if (!marks.has(node)) marks.set(node, { anchor: null, returnFocus: null, closing: false });
    return marks.get(node);
  }

  const numeric = (value, fallback) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);

  function clampInto(value, size, extent, margin) {
    return Math.max(margin, Math.min(value, extent - size - margin));
  }

  function viewport(node) {
    const win = windowOf(node);
    return { width: win.innerWidth, height: win.innerHeight };
  }

  function positionFloating(node, anchor, { gap = 5, margin = 8 } = {}) {
    const view = viewport(node);
    const own = node.getBoundingClientRect();
    const width = Math.max(SMALLEST.width, Math.min(own.width || UNMEASURED.width, view.width - 2 * margin));
    const height = Math.max(SMALLEST.height, Math.min(own.height || UNMEASURED.height, view.height - 2 * margin));
    const at = anchor.getBoundingClientRect();
    const left = clampInto(at.left, width, view.width, margin);
    let top = at.bottom + gap;
    if (top + height > view.height - margin) top = Math.max(margin, at.top - height - gap);
    node.style.position = 'fixed';
    node.style.left = `${left}px`;
    node.style.top = `${top}px`;
    return { left, top, width, height };
  }

  // The ribbon layer draws and binds what a floating node holds; before it
  // exists, the icons are drawn and menus bound here.
  function hydrateFloating(node) {
    const ui = root.VemraUI;
    if (ui && typeof ui.hydrate === 'function') {
      ui.hydrate(node);
      return;
    }
    const icons = root.VemraIcons;
    if (icons && typeof icons.hydrate === 'function') icons.hydrate(node);
    if (node.classList.contains('context-menu')) parts.menus.bindContextMenu(node);
  }

  // Shown but invisible at the window's origin, so that it can be measured.
  function showForMeasuring(node) {
    node.classList.add(FLOATING);
    node.classList.remove('hidden');
    node.style.position = 'fixed';
    node.style.visibility = 'hidden';
    node.style.left = '0px';
    node.style.top = '0px';
    const rect = node.getBoundingClientRect();
    return { width: rect.width, height: rect.height };
  }

  function reveal(node, left, top) {
    node.style.left = `${left}px`;
    node.style.top = `${top}px`;
    node.style.visibility = 'visible';
    node.setAttribute('aria-hidden', 'false');
  }

  function focusFirstItem(node) {
    afterEvent(() => {
      const menus = parts.menus;
      const first = menus ? menus.usableMenuItems(node)[0] : null;
      focusIfConnected(first || node);
    });
  }

  function activeElement(node) {
    return node.ownerDocument ? node.ownerDocument.activeElement : null;
  }

  function openContextMenu(menu, { x, y, margin = 8, offsetX = 0, offsetY = 0, focusFirst, removeOnClose, returnFocus } = {}) {
    hydrateFloating(menu);
    parts.menus.bindContextMenu(menu);
    const mark = markOf(menu);
    menu.dataset.vemraUiRemove = removeOnClose ? '1' : '0';
    mark.returnFocus = returnFocus || activeElement(menu);
    const size = showForMeasuring(menu);
    const view = viewport(menu);
    const left = clampInto(numeric(x, margin) + numeric(offsetX, 0), size.width, view.width, margin);
    const top = clampInto(numeric(y, margin) + numeric(offsetY, 0), size.height, view.height, margin);
    reveal(menu, left, top);
    if (focusFirst) focusFirstItem(menu);
    return { left, top, width: size.width, height: size.height };
  }

  // The point where a node of the given size goes beside an anchor.
  function placeBeside(anchorRect, size, placement, gap) {
    const [side, align] = String(placement || 'bottom-start').split('-');
    const alignEnd = align === 'end';
    if (side === 'top' || side === 'bottom' || !['right', 'left'].includes(side)) {
      return {
        left: alignEnd ? anchorRect.right - size.width : anchorRect.left,
        top: side === 'top' ? anchorRect.top - size.height - gap : anchorRect.bottom + gap,
      };
    }
    return {
      left: side === 'right' ? anchorRect.right + gap : anchorRect.left - size.width - gap,
      top: alignEnd ? anchorRect.bottom - size.height : anchorRect.top,
    };
  }

  function magnificationOf(node) {
    const win = windowOf(node);
    const zoom = win.getComputedStyle ? Number.parseFloat(win.getComputedStyle(node).zoom) : 1;
    return Math.max(0.1, Number.isFinite(zoom) && zoom > 0 ? zoom : 1);
  }

  function openPopover(node, { anchor, x, y, placement = 'bottom-start', gap = 5, margin = 8, focusFirst, returnFocus } = {}) {
    const doc = node.ownerDocument;
    if (node.closest && node.closest('.ribbon-panel') && doc.body) doc.body.appendChild(node);
    hydrateFloating(node);
    node.classList.add(POPOVER);
    node.dataset.vemraUiRemove = '0';
    const mark = markOf(node);
    mark.anchor = anchor || null;
    mark.returnFocus = returnFocus || anchor || activeElement(node);
    const size = showForMeasuring(node);
    const view = viewport(node);
    const point = anchor ? placeBeside(anchor.getBoundingClientRect(), size, placement, gap) : { left: numeric(x, margin), top: numeric(y, margin) };
    const left = clampInto(point.left, size.width, view.width, margin);
    const top = clampInto(point.top, size.height, view.height, margin);
    const scale = magnificationOf(node);
    reveal(node, left / scale, top / scale);
    if (anchor) anchor.setAttribute('aria-expanded', 'true');
    if (focusFirst) focusFirstItem(node);
    return { left, top, width: size.width, height: size.height };
  }

  function closeFloating(node, { remove, restoreFocus = true, dispatch = true } = {}) {
    if (!node) return false;
    const mark = markOf(node);
    if (mark.anchor) {
      mark.anchor.setAttribute('aria-expanded', 'false');
      mark.anchor = null;
    }
    node.setAttribute('aria-hidden', 'true');
    node.style.visibility = '';
    node.classList.add('hidden');
    // Heard before the node leaves the page, so listeners on the document hear it too.
    if (dispatch && !mark.closing) {
      mark.closing = true;
      try {
        node.dispatchEvent(new (windowOf(node).CustomEvent)(DISMISS_EVENT, { bubbles: true }));
      } finally {
        mark.closing = false;
      }
    }
    const removing = remove === undefined ? node.dataset.vemraUiRemove === '1' : Boolean(remove);
    if (removing) node.remove();
    if (restoreFocus) {
      const target = mark.returnFocus;
      const page = node.ownerDocument;
      afterEvent(() => {
        // Focus that moved on meanwhile (into a dialog the menu opened) stays there.
        const active = page.activeElement;
        if (active && active !== page.body && !node.contains(active)) return;
        focusIfConnected(target);
      });
    }
    return true;
  }

  function closePopover(node, options) {
    if (!node) return false;
    const mark = markOf(node);
    if (mark.anchor) mark.anchor.setAttribute('aria-expanded', 'false');
    return closeFloating(node, options);
  }

  parts.floating = Object.freeze({ positionFloating, openContextMenu, openPopover, closePopover, closeFloating });
})(typeof globalThis !== 'undefined' ? globalThis : this);
