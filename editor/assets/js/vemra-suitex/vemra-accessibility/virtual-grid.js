// Accessibility layer: the ARIA model of a grid painted on a canvas. One hidden
// proxy cell stands for the active cell; moves are announced politely.
(function (root) {
  'use strict';
  const parts = root.VemraAccessibilityParts;
  const { nextFrame, randomSuffix, hideVisually, activeElementOf, oncePer } = parts.dom;
  const { ensureLiveRegion } = parts.announcements;

  const text = (value) => (value === null || value === undefined ? '' : String(value));
  const index = (value) => Math.max(0, Math.floor(Number(value)) || 0);
  const count = (value) => String(Math.max(1, Math.floor(Number(value)) || 1));

  // Only changes are written: the grid is updated at every repaint, and even a
  // write of the same value makes the page lay out again.
  function setOrRemove(element, name, value) {
    if (value) {
      if (element.getAttribute(name) !== value) element.setAttribute(name, value);
    } else if (element.hasAttribute(name)) element.removeAttribute(name);
  }

  const CONTAINER_ATTRIBUTES = ['aria-rowcount', 'aria-colcount', 'aria-activedescendant', 'aria-readonly', 'aria-description'];

  const bindVirtualGridAccessibility = oncePer((container, options, forget) => {
    const { getCellLabel, getSelectionLabel } = options;
    const doc = container.ownerDocument;
    const liveRegion = options.liveRegion || ensureLiveRegion(doc);
    const state = {
      row: 0,
      col: 0,
      label: '',
      selection: '',
      editable: options.editable !== false,
      description: text(options.description),
      rowCount: 1,
      colCount: 1,
    };
    let lastAnnouncement = '';
    let cancelAnnouncement = () => {};

    const proxy = doc.createElement('div');
    proxy.id = (container.id || 'vemra-grid-' + randomSuffix()).replace(/[^A-Za-z0-9_-]/g, '-') + '-active-cell';
    proxy.setAttribute('role', 'gridcell');
    proxy.setAttribute('aria-selected', 'true');
    hideVisually(proxy);
    if (container.parentNode) container.parentNode.insertBefore(proxy, container.nextSibling);
    else doc.body.appendChild(proxy);

    container.setAttribute('role', 'grid');
    container.setAttribute('aria-activedescendant', proxy.id);

    function setDimensions(rowCount, colCount) {
      state.rowCount = Number(count(rowCount));
      state.colCount = Number(count(colCount));
      container.setAttribute('aria-rowcount', String(state.rowCount));
      container.setAttribute('aria-colcount', String(state.colCount));
    }

    function setEditable(editable) {
      state.editable = editable !== false;
      for (const element of [container, proxy]) setOrRemove(element, 'aria-readonly', state.editable ? '' : 'true');
    }

    function setDescription(description) {
      state.description = text(description);
      for (const element of [container, proxy]) setOrRemove(element, 'aria-description', state.description);
    }

    function announce(message) {
      const words = text(message);
      if (!words || words === lastAnnouncement) return false;
      lastAnnouncement = words;
      cancelAnnouncement();
      liveRegion.textContent = '';
      cancelAnnouncement = nextFrame(() => {
        liveRegion.textContent = words;
      });
      return true;
    }

    const hasFocus = () => {
      const active = activeElementOf(container);
      return active === container || (active !== null && container.contains(active));
    };

    function update(patch = {}) {
      state.row = index(patch.row !== undefined ? patch.row : state.row);
      state.col = index(patch.col !== undefined ? patch.col : state.col);
      state.label = text(patch.label !== undefined ? patch.label : getCellLabel ? getCellLabel(state.row, state.col) : '');
      state.selection = text(
        patch.selection !== undefined ? patch.selection : getSelectionLabel ? getSelectionLabel(state.row, state.col) : '',
      );
      setOrRemove(proxy, 'aria-rowindex', String(state.row + 1));
      setOrRemove(proxy, 'aria-colindex', String(state.col + 1));
      setOrRemove(proxy, 'aria-label', state.label);
      if (proxy.textContent !== state.label) proxy.textContent = state.label;
      setEditable(patch.editable !== undefined ? patch.editable : state.editable);
      setDescription(patch.description !== undefined ? patch.description : state.description);
      if (options.announce !== false && hasFocus()) announce(state.selection || state.label);
    }

    setDimensions(options.rowCount, options.colCount);
    setEditable(state.editable);
    setDescription(state.description);

    return {
      proxy,
      liveRegion,
      update,
      setDimensions,
      setEditable,
      setDescription,
      announce,
      focus: () => container.focus(),
      state: () => ({ ...state, lastAnnouncement }),
      destroy() {
        cancelAnnouncement();
        proxy.remove();
        for (const name of CONTAINER_ATTRIBUTES) container.removeAttribute(name);
        forget();
      },
    };
  });

  parts.virtualGrid = Object.freeze({ bindVirtualGridAccessibility });
})(typeof globalThis !== 'undefined' ? globalThis : this);
