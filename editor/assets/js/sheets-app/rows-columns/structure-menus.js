// The heading menu, the structure entries of the cell menu, and the ribbon's
// row, column and merge commands.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;
  const LAST_COL = root.VemraWorkbookModel.MAX_COLS - 1;

  // Heading-menu entries whose text names the menu's kind.
  const HEADER_ENTRY_KEYS = Object.freeze({
    col: { insert: 'insertColumns', delete: 'deleteColumns', hide: 'hideColumns', show: 'unhideColumns' },
    row: { insert: 'insertRows', delete: 'deleteRows', hide: 'hideRows', show: 'unhideRows' },
  });
  const SIZE_ENTRY_TEXTS = Object.freeze({ col: 'columnWidthEntry', row: 'rowHeightEntry' });
  const SIZE_ICONS = Object.freeze({ col: 'move-horizontal', row: 'arrow-up-down' });

  parts.push(function installStructureMenus(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const text = (key, fallback) => (typeof app.t === 'function' ? app.t(key, fallback) : fallback);

    // Commands of clipboard and clearing that the menus share with their own features.
    const SHARED_ACTIONS = Object.freeze({
      cut: () => app.optional('copySelection', true),
      copy: () => app.optional('copySelection', false),
      paste: () => app.optional('pasteSelection', 'all'),
      pasteSpecial: () => app.optional('showPasteSpecialMenu', null),
      clear: () => app.optional('clearContents'),
    });

    const HEADER_ACTIONS = Object.freeze({
      col: { insert: () => app.insertColumns(), delete: () => app.deleteColumns(), hide: () => app.hideColumns() },
      row: { insert: () => app.insertRows(), delete: () => app.deleteRows(), hide: () => app.hideRows() },
    });

    const GRID_ACTIONS = Object.freeze({
      insertRows: () => app.insertRows(),
      deleteRows: () => app.deleteRows(),
      insertColumns: () => app.insertColumns(),
      deleteColumns: () => app.deleteColumns(),
      merge: () => app.mergeSelection(),
      unmerge: () => app.unmergeSelection(),
    });

    const VISIBILITY_ACTIONS = Object.freeze({
      hideRows: () => app.hideRows(),
      showRows: () => app.unhideRows(),
      hideColumns: () => app.hideColumns(),
      showColumns: () => app.unhideColumns(),
    });

    // Selects the whole column (row) under the pointer unless it is already among
    // the selected whole ones; the active cell keeps its row (column).
    function selectHeaderUnderPointer(kind, index) {
      if (app.selectedHeaderIndices(kind).includes(index)) return;
      const active = state.activeCell;
      if (kind === 'col') app.selectStructureArea({ minRow: 0, maxRow: LAST_ROW, minCol: index, maxCol: index }, { row: active.row, col: index });
      else app.selectStructureArea({ minRow: index, maxRow: index, minCol: 0, maxCol: LAST_COL }, { row: index, col: active.col });
    }

    // Entry texts follow the kind; their keys stay on the elements so a change of language keeps them.
    function labelHeaderMenu(menu, kind) {
      for (const [action, key] of Object.entries(HEADER_ENTRY_KEYS[kind])) {
        const label = menu.querySelector(`[data-header-action="${action}"] [data-i18n]`);
        if (!label) continue;
        label.setAttribute('data-i18n', key);
        label.textContent = text(key);
      }
      // The size entry's text is the command's own, set each time the menu opens.
      const size = menu.querySelector('[data-header-action="size"] span:not([data-lucide])');
      if (size) {
        size.removeAttribute('data-i18n');
        size.textContent = app.structureText(SIZE_ENTRY_TEXTS[kind]);
      }
      const icon = menu.querySelector('[data-header-action="size"] [data-lucide]');
      if (icon && icon.getAttribute('data-lucide') !== SIZE_ICONS[kind]) {
        icon.setAttribute('data-lucide', SIZE_ICONS[kind]);
        icon.textContent = '';
        const icons = app.root.VemraIcons;
        if (icons && typeof icons.hydrate === 'function') icons.hydrate(menu);
      }
    }

    function headerIndexAt(kind, event) {
      const canvas = byId(kind === 'col' ? 'columnHeaderCanvas' : 'rowHeaderCanvas');
      const box = canvas.getBoundingClientRect();
      return app.indexAtViewport(kind, kind === 'col' ? event.clientX - box.left : event.clientY - box.top);
    }

    app.prepareHeaderContextMenu = function (kind, event) {
      selectHeaderUnderPointer(kind, headerIndexAt(kind, event));
      const menu = byId('headerContextMenu');
      if (menu) labelHeaderMenu(menu, kind);
    };

    app.showHeaderContext = function (kind, x, y, index) {
      const axis = kind === 'row' ? 'row' : 'col';
      const menu = byId('headerContextMenu');
      if (!menu) return null;
      state.headerContextKind = axis;
      selectHeaderUnderPointer(axis, index);
      labelHeaderMenu(menu, axis);
      return app.showContext(menu, x, y);
    };

    app.runHeaderContextAction = function (action, kind) {
      const axis = kind === 'row' ? 'row' : 'col';
      if (SHARED_ACTIONS[action]) return SHARED_ACTIONS[action]();
      if (action === 'show') return app.headerShowAdjacent(axis);
      if (action === 'size') return app.setSelectedHeaderSize(axis);
      const run = HEADER_ACTIONS[axis][action];
      return run ? run() : undefined;
    };

    app.runGridContextAction = function (action) {
      const run = GRID_ACTIONS[action] || SHARED_ACTIONS[action];
      return run ? run() : undefined;
    };

    // A menu of the Insert tab opened under its button; a second click closes it.
    function bindRibbonMenu(buttonId, menuId, attribute, actions) {
      const menu = byId(menuId);
      if (!menu) return;
      app.wireControl(buttonId, 'click', (event, button) => {
        const runtime = app.root.VemraUI;
        if (!runtime) return;
        if (!menu.classList.contains('hidden')) {
          runtime.closePopover(menu, { restoreFocus: false });
          return;
        }
        app.hideMenus();
        runtime.openPopover(menu, { anchor: button, placement: 'bottom-start', gap: 3, margin: 4, focusFirst: event.detail === 0 });
      });
      menu.addEventListener('click', (event) => {
        const item = event.target.closest(`[${attribute}]`);
        if (!item || !menu.contains(item)) return;
        app.hideMenus();
        const run = actions[item.getAttribute(attribute)];
        if (run) run();
      });
    }

    let bound = false;
    app.bindStructureCommands = function () {
      if (bound) return;
      bound = true;
      app.wireControl('mergeCellsButton', 'click', () => app.mergeSelection());
      app.wireControl('unmergeCellsButton', 'click', () => app.unmergeSelection());
      bindRibbonMenu('cellsRowsInsertButton', 'cellsRowsInsertMenu', 'data-cells-rows-insert', { rows: () => app.insertRows(), columns: () => app.insertColumns() });
      bindRibbonMenu('cellsRowsDeleteButton', 'cellsRowsDeleteMenu', 'data-cells-rows-delete', { rows: () => app.deleteRows(), columns: () => app.deleteColumns() });
      bindRibbonMenu('cellsRowsVisibilityButton', 'cellsRowsVisibilityMenu', 'data-cells-rows-visibility', VISIBILITY_ACTIONS);
      app.optional('bindHeaderResize');
    };

    app.defineSmokeMembers({
      structureCommand(name) {
        const run = GRID_ACTIONS[name] || VISIBILITY_ACTIONS[name];
        return run ? Boolean(run()) : false;
      },
      headerResizeTarget: (kind, x, y) => app.headerResizeTarget(kind, Number(x), Number(y)),
      autoFit(kind, indices) {
        const list = (Array.isArray(indices) ? indices : []).map(app.smokeIndex);
        return kind === 'row' ? app.autoFitRows(list) : app.autoFitColumns(list);
      },
      sheetGeometry() {
        const sheet = state.workbook.activeSheet();
        return app.smokeCopy({
          colWidths: [...sheet.colWidths],
          rowHeights: [...sheet.rowHeights],
          hiddenRows: [...sheet.hiddenRows],
          hiddenCols: [...sheet.hiddenCols],
          merges: sheet.merges,
        });
      },
      selectionState: () => app.smokeCopy({ ranges: app.selectedRanges(), active: state.activeCell }),
      undoLabels: () => state.undoStack.map((step) => step.label),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
