// Accessibility layer: arrow-key movement inside toolbars, lists and grids,
// with one item in the tab order (a roving tab index).
(function (root) {
  'use strict';
  const parts = root.VemraAccessibilityParts;
  const { isHidden, isDisabled, activeElementOf, oncePer } = parts.dom;

  const isActivation = (key) => key === 'Enter' || key === ' ' || key === 'Spacebar';

  function itemsOf(container, selector) {
    return Array.from(container.querySelectorAll(selector)).filter(
      (item) => !isDisabled(item) && !isHidden(item, container),
    );
  }

  // The item the event came from: the target itself or the item holding it.
  function itemOfEvent(items, event) {
    return items.find((item) => item === event.target || item.contains(event.target)) || null;
  }

  function setTabStop(items, chosen) {
    for (const item of items) item.setAttribute('tabindex', item === chosen ? '0' : '-1');
  }

  function currentTabStop(container, items) {
    const active = activeElementOf(container);
    return items.find((item) => item === active) || items.find((item) => item.getAttribute('tabindex') === '0') || items[0];
  }

  function bindRovingTabindex(container, { selector = 'button', orientation = 'horizontal', loop = true, onActivate } = {}) {
    const vertical = orientation === 'vertical';
    const nextKey = vertical ? 'ArrowDown' : 'ArrowRight';
    const previousKey = vertical ? 'ArrowUp' : 'ArrowLeft';

    function sync(given) {
      const items = itemsOf(container, selector);
      const chosen = given && items.includes(given) ? given : currentTabStop(container, items);
      setTabStop(items, chosen);
      return chosen || null;
    }

    function moveTo(items, item, event) {
      event.preventDefault();
      setTabStop(items, item);
      item.focus();
    }

    function onKeyDown(event) {
      const items = itemsOf(container, selector);
      const item = itemOfEvent(items, event);
      if (!item) return;
      const index = items.indexOf(item);
      const last = items.length - 1;
      if (event.key === nextKey) {
        if (index < last) moveTo(items, items[index + 1], event);
        else if (loop) moveTo(items, items[0], event);
      } else if (event.key === previousKey) {
        if (index > 0) moveTo(items, items[index - 1], event);
        else if (loop) moveTo(items, items[last], event);
      } else if (event.key === 'Home') {
        moveTo(items, items[0], event);
      } else if (event.key === 'End') {
        moveTo(items, items[last], event);
      } else if (isActivation(event.key) && typeof onActivate === 'function') {
        event.preventDefault();
        onActivate(item, event);
      }
    }

    container.addEventListener('keydown', onKeyDown);
    sync();
    return { sync, destroy: () => container.removeEventListener('keydown', onKeyDown) };
  }

  const TOOLBAR_ITEMS = 'button, [role="menuitem"]';

  const bindToolbarNavigation = oncePer((container, options, forget) => {
    if (!container.getAttribute('role')) container.setAttribute('role', 'toolbar');
    const roving = bindRovingTabindex(container, {
      selector: TOOLBAR_ITEMS,
      orientation: options.orientation,
      loop: options.loop,
      onActivate: (item) => item.click(),
    });
    return {
      sync: roving.sync,
      destroy() {
        roving.destroy();
        forget();
      },
    };
  });

  function gridPosition(item, index, columns) {
    const row = Number.parseInt(item.dataset && item.dataset.row, 10);
    const col = Number.parseInt(item.dataset && item.dataset.col, 10);
    if (Number.isFinite(row) && Number.isFinite(col)) return { row, col };
    return { row: Math.floor(index / columns), col: index % columns };
  }

  // The nearest item beyond `from` along one axis of the same line, else (with
  // loop) the farthest item on the other side of that line.
  function gridStep(cells, from, axis, direction, loop) {
    const line = axis === 'col' ? 'row' : 'col';
    const peers = cells.filter((cell) => cell[line] === from[line] && cell !== from);
    const ahead = peers.filter((cell) => (cell[axis] - from[axis]) * direction > 0);
    const byDistance = (a, b) => Math.abs(a[axis] - from[axis]) - Math.abs(b[axis] - from[axis]);
    if (ahead.length) return ahead.sort(byDistance)[0];
    if (!loop) return null;
    const behind = peers.filter((cell) => (cell[axis] - from[axis]) * direction < 0);
    return behind.length ? behind.sort(byDistance)[behind.length - 1] : null;
  }

  const GRID_MOVES = {
    ArrowRight: ['col', 1],
    ArrowLeft: ['col', -1],
    ArrowDown: ['row', 1],
    ArrowUp: ['row', -1],
  };

  const bindGridNavigation = oncePer((container, options, forget) => {
    const { selector = 'button', loop = true, onActivate, onEscape } = options;
    const columns = Math.max(1, Math.floor(Number(options.columns) || 1));
    if (!container.getAttribute('role')) container.setAttribute('role', 'grid');

    function items() {
      const found = itemsOf(container, selector);
      for (const item of found) item.setAttribute('role', 'gridcell');
      return found;
    }

    function sync(given) {
      const found = items();
      const chosen = given && found.includes(given) ? given : currentTabStop(container, found);
      setTabStop(found, chosen);
      return chosen || null;
    }

    function onKeyDown(event) {
      const found = items();
      const item = itemOfEvent(found, event);
      if (!item) return;
      let target = null;
      if (GRID_MOVES[event.key]) {
        const cells = found.map((element, index) => ({ element, ...gridPosition(element, index, columns) }));
        const [axis, direction] = GRID_MOVES[event.key];
        const next = gridStep(cells, cells[found.indexOf(item)], axis, direction, loop);
        target = next && next.element;
        event.preventDefault();
      } else if (event.key === 'Home') {
        target = found[0];
      } else if (event.key === 'End') {
        target = found[found.length - 1];
      } else if (isActivation(event.key)) {
        event.preventDefault();
        if (typeof onActivate === 'function') onActivate(item, event);
        else item.click();
        return;
      } else if (event.key === 'Escape') {
        if (typeof onEscape === 'function') onEscape(event);
        return;
      } else {
        return;
      }
      if (!target) return;
      event.preventDefault();
      setTabStop(found, target);
      target.focus();
    }

    container.addEventListener('keydown', onKeyDown);
    sync();
    return {
      sync,
      items,
      destroy() {
        container.removeEventListener('keydown', onKeyDown);
        forget();
      },
    };
  });

  parts.keyboardNavigation = Object.freeze({ bindRovingTabindex, bindToolbarNavigation, bindGridNavigation });
})(typeof globalThis !== 'undefined' ? globalThis : this);
