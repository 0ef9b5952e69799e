// The sort and filter commands of the ribbon: the Data tab's Filter and Sort
// menus and Home's Sort & Filter menu, the filter panel and both dialogs.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installSortFilterBindings(app) {
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);

    const COMMANDS = Object.freeze({
      asc: () => app.sortSelection(false),
      desc: () => app.sortSelection(true),
      advancedSort: () => app.showAdvancedSort(),
      filter: () => app.enableOrOpenFilter(),
      advancedFilter: () => app.showAdvancedFilter(),
      clear: () => app.clearFilter(),
      remove: () => app.removeFilter(),
    });
    const MENU_ENTRIES = Object.freeze({
      filterButton: 'filter',
      advancedFilterButton: 'advancedFilter',
      clearFilterButton: 'clear',
      removeFilterButton: 'remove',
      sortAscendingButton: 'asc',
      sortDescendingButton: 'desc',
      advancedSortButton: 'advancedSort',
    });

    // Each entry first closes the menus, then runs its command.
    const run = (name) => {
      app.hideMenus();
      for (const control of doc.querySelectorAll('[aria-expanded="true"]')) control.setAttribute('aria-expanded', 'false');
      COMMANDS[name]();
    };

    function bindMenuButton(buttonId, menuId) {
      const menu = byId(menuId);
      app.wireControl(buttonId, 'click', (event, button) => app.toggleRibbonPopup(menu, button));
    }

    let bound = false;
    app.bindSortAndFilter = function () {
      if (bound) return;
      bound = true;
      bindMenuButton('filterMenuButton', 'filterMenu');
      bindMenuButton('sortMenuButton', 'sortMenu');
      bindMenuButton('sortFilterHomeButton', 'sortFilterMenu');
      for (const [id, name] of Object.entries(MENU_ENTRIES)) app.wireControl(id, 'click', () => run(name));
      const menu = byId('sortFilterMenu');
      if (menu) {
        menu.addEventListener('click', (event) => {
          const item = event.target.closest('[data-sort-filter]');
          if (item && COMMANDS[item.dataset.sortFilter]) run(item.dataset.sortFilter);
        });
      }
      app.bindFilterPanel();
      app.bindCustomSort();
      app.bindAdvancedFilter();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
