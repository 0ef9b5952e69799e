// Tooltips drawn by the page from the controls' titles. The web view's own
// tooltips (which the host turns off) stayed over open menus and modal
// dialogs, lingered after a click and could show empty; these show after a
// short hover, sit below menus and dialogs (a control inside a dialog or
// panel shows its tooltip just above that layer), hide as soon as anything
// is pressed, typed or scrolled, and never show without text.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SHOW_DELAY_MS = 600;
  const GAP_PX = 6;
  const EDGE_PX = 4;

  // Where a tooltip of the given size goes beside the element's box: below it,
  // above when there is no room below, always inside the viewport.
  function tooltipPlace(box, size, viewport) {
    const left = Math.min(Math.max(EDGE_PX, box.left + box.width / 2 - size.width / 2), Math.max(EDGE_PX, viewport.width - size.width - EDGE_PX));
    const below = box.bottom + GAP_PX;
    const top = below + size.height <= viewport.height - EDGE_PX ? below : Math.max(EDGE_PX, box.top - GAP_PX - size.height);
    return { left: Math.round(left), top: Math.round(top) };
  }

  parts.push(function installTooltips(app) {
    const doc = app.document;
    let tip = null;
    let owner = null;
    let timer = 0;
    // The element last pressed shows no tooltip again until the pointer leaves it.
    let pressed = null;

    function hide() {
      root.clearTimeout(timer);
      timer = 0;
      owner = null;
      if (tip) tip.classList.add('hidden');
    }

    // The stacking level of the layer the element sits in (a dialog, a panel):
    // its outermost ancestor with a z-index of its own, else 0.
    function layerOf(element) {
      let level = 0;
      for (let node = element; node && node !== doc.body; node = node.parentElement) {
        const own = Number.parseInt(root.getComputedStyle(node).zIndex, 10);
        if (Number.isFinite(own)) level = own;
      }
      return level;
    }

    function show(element) {
      const text = (element.getAttribute('title') || '').trim();
      if (!text || !element.isConnected) return;
      if (!tip) {
        tip = doc.createElement('div');
        tip.className = 'page-tooltip hidden';
        tip.setAttribute('role', 'tooltip');
        doc.body.appendChild(tip);
      }
      tip.textContent = text;
      // A control inside a dialog or panel shows its tooltip just above that layer.
      const level = layerOf(element);
      tip.style.zIndex = level > 0 ? String(level + 1) : '';
      tip.classList.remove('hidden');
      const place = tooltipPlace(element.getBoundingClientRect(), tip.getBoundingClientRect(), { width: root.innerWidth, height: root.innerHeight });
      tip.style.left = `${place.left}px`;
      tip.style.top = `${place.top}px`;
    }

    function onPointerOver(event) {
      const element = event.target instanceof root.Element ? event.target.closest('[title]') : null;
      if (element === owner) return;
      hide();
      if (!element || element === pressed) return;
      owner = element;
      timer = root.setTimeout(() => {
        if (owner === element) show(element);
      }, SHOW_DELAY_MS);
    }

    function onPointerOut(event) {
      if (pressed && !pressed.contains(event.relatedTarget)) pressed = null;
      if (owner && !owner.contains(event.relatedTarget)) hide();
    }

    function onPress(event) {
      pressed = event.target instanceof root.Element ? event.target.closest('[title]') : null;
      hide();
    }

    app.bindTooltips = function () {
      doc.addEventListener('pointerover', onPointerOver, true);
      doc.addEventListener('pointerout', onPointerOut, true);
      doc.addEventListener('pointerdown', onPress, true);
      for (const type of ['keydown', 'wheel', 'scroll']) doc.addEventListener(type, hide, true);
      root.addEventListener('blur', hide);
    };
    app.tooltipPlace = tooltipPlace;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
