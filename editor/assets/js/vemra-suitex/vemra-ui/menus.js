// UI runtime part: keyboard behaviour of context menus, option lists and
// grid galleries.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { isHidden, isDisabled, oncePer, windowOf } = parts.dom;

  const MENU_DISMISS_EVENT = 'vemra-ui-menu-dismiss';
  const TYPE_AHEAD_RESET_MS = 700;
  const OPTION_ITEMS = '[role="option"], [role="gridcell"], button.vemra-ui-option';

  const isActivation = (key) => key === 'Enter' || key === ' ' || key === 'Spacebar';

  function usableMenuItems(menu) {
    return Array.from(menu.querySelectorAll('button, [role="menuitem"]')).filter((item) => !isDisabled(item) && !isHidden(item, menu));
  }

  function prepareMenuButtons(menu) {
    for (const button of menu.querySelectorAll('button')) {
      button.setAttribute('role', 'menuitem');
      button.type = 'button';
      if (button.disabled) {
        button.setAttribute('aria-disabled', 'true');
        button.tabIndex = -1;
      }
    }
  }

  function setRovingStop(items, current) {
    const stop = items.includes(current) ? current : items[0];
    for (const item of items) item.tabIndex = item === stop ? 0 : -1;
  }

  const wrapIndex = (index, count) => ((index % count) + count) % count;

  const bindContextMenu = oncePer((menu) => {
    menu.classList.add('vemra-ui-context-menu');
    if (!menu.getAttribute('role')) menu.setAttribute('role', 'menu');
    if (!menu.hasAttribute('tabindex')) menu.tabIndex = -1;
    prepareMenuButtons(menu);
    setRovingStop(usableMenuItems(menu), null);

    function onKeyDown(event) {
      prepareMenuButtons(menu);
      const items = usableMenuItems(menu);
      const doc = menu.ownerDocument;
      const index = items.indexOf(doc.activeElement);
      let target = null;
      if (event.key === 'ArrowDown') target = items.length ? items[index < 0 ? 0 : wrapIndex(index + 1, items.length)] : null;
      else if (event.key === 'ArrowUp') target = items.length ? items[index < 0 ? items.length - 1 : wrapIndex(index - 1, items.length)] : null;
      else if (event.key === 'Home') target = items[0] || null;
      else if (event.key === 'End') target = items[items.length - 1] || null;
      else if (isActivation(event.key)) {
        if (index < 0) return;
        event.preventDefault();
        items[index].click();
        return;
      } else if (event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        menu.dispatchEvent(new (windowOf(menu).CustomEvent)(MENU_DISMISS_EVENT, { bubbles: true }));
        if (menu.classList.contains('vemra-ui-popover')) parts.floating.closePopover(menu);
        else parts.floating.closeFloating(menu);
        return;
      } else {
        setRovingStop(items, doc.activeElement);
        return;
      }
      event.preventDefault();
      setRovingStop(items, target);
      if (target) target.focus();
    }

    menu.addEventListener('keydown', onKeyDown);
    return { destroy: () => menu.removeEventListener('keydown', onKeyDown) };
  });

  function optionLabel(item) {
    const label = (item.dataset && item.dataset.typeahead) || item.getAttribute('aria-label') || item.textContent || '';
    return label.trim().toLocaleLowerCase();
  }

  const bindOptionList = oncePer((list, options, forget) => {
    const { onEscape, onFocus } = options;
    const columns = Math.max(1, Math.floor(Number(options.columns) || 1));
    let typed = '';
    let typedTimer = 0;

    const items = () => Array.from(list.querySelectorAll(OPTION_ITEMS)).filter((item) => !isDisabled(item) && !isHidden(item, list));

    function currentOf(found, given) {
      if (given && found.includes(given)) return given;
      return found.find((item) => item.getAttribute('aria-selected') === 'true') || found.find((item) => item.tabIndex === 0) || found[0] || null;
    }

    function sync(given) {
      const found = items();
      const current = currentOf(found, given);
      for (const item of found) item.tabIndex = item === current ? 0 : -1;
      return current;
    }

    function focus(given) {
      const current = sync(given);
      if (!current) return null;
      current.focus({ preventScroll: true });
      if (typeof current.scrollIntoView === 'function') current.scrollIntoView({ block: 'nearest' });
      if (typeof onFocus === 'function') onFocus(current);
      return current;
    }

    function typeAhead(found, from, key) {
      clearTimeout(typedTimer);
      typed += key.toLocaleLowerCase();
      typedTimer = setTimeout(() => {
        typed = '';
      }, TYPE_AHEAD_RESET_MS);
      const order = found.slice(from + 1).concat(found.slice(0, from + 1));
      return order.find((item) => optionLabel(item).startsWith(typed)) || order.find((item) => optionLabel(item).startsWith(key.toLocaleLowerCase())) || null;
    }

    function onKeyDown(event) {
      const found = items();
      if (!found.length) return;
      const index = Math.max(0, found.indexOf(list.ownerDocument.activeElement));
      const steps = { ArrowDown: columns, ArrowUp: -columns, ArrowRight: 1, ArrowLeft: -1 };
      let target = null;
      if (event.key in steps) target = found[wrapIndex(index + steps[event.key], found.length)];
      else if (event.key === 'Home') target = found[0];
      else if (event.key === 'End') target = found[found.length - 1];
      else if (isActivation(event.key)) {
        event.preventDefault();
        found[index].click();
        return;
      } else if (event.key === 'Escape') {
        if (typeof onEscape === 'function') {
          event.preventDefault();
          event.stopPropagation();
          onEscape(event);
        }
        return;
      } else if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey) {
        target = typeAhead(found, index, event.key);
        if (!target) return;
      } else {
        return;
      }
      event.preventDefault();
      focus(target);
    }

    list.addEventListener('keydown', onKeyDown);
    sync();
    return {
      sync,
      focus,
      destroy() {
        clearTimeout(typedTimer);
        list.removeEventListener('keydown', onKeyDown);
        forget();
      },
    };
  });

  function bindGridGallery(grid, { selector = 'button', columns = 1, onEscape } = {}) {
    const count = Math.max(1, Math.floor(Number(columns) || 1));
    grid.setAttribute('role', 'grid');
    const cells = Array.from(grid.querySelectorAll(selector)).filter((cell) => !isDisabled(cell) && !isHidden(cell, grid));
    cells.forEach((cell, index) => {
      const row = Math.floor(index / count);
      const col = index % count;
      cell.setAttribute('role', 'gridcell');
      cell.dataset.row = String(row);
      cell.dataset.col = String(col);
      cell.setAttribute('aria-rowindex', String(row + 1));
      cell.setAttribute('aria-colindex', String(col + 1));
    });
    const a11y = root.VemraAccessibility;
    if (a11y && typeof a11y.bindGridNavigation === 'function') return a11y.bindGridNavigation(grid, { selector, columns: count, onEscape });
    return bindOptionList(grid, { columns: count, onEscape });
  }

  parts.menus = Object.freeze({ bindContextMenu, bindOptionList, bindGridGallery, usableMenuItems });
})(typeof globalThis !== 'undefined' ? globalThis : this);
