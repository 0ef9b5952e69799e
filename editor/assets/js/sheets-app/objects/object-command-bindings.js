// The object commands on screen: the Object tab's Arrange and Object groups,
// the object context menu and the quick toolbar under the selection, each
// enabled as the selection, its locks and the sheet protection allow.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TOOLBAR_GAP = 8;
  const ARRANGE = new Set(['front', 'forward', 'backward', 'back']);
  // What a chart does not take from the object commands.
  const CHART_CANNOT = Object.freeze({ enabled: false, hidden: false });

  parts.push(function installObjectCommandBindings(app) {
    const state = app.state;
    const doc = app.document;
    const graphics = () => app.root.VemraGraphics;

    const ACTIONS = {
      editText: () => app.optional('editSelectedSheetTextFrame'),
      crop: () => app.optional('beginSelectedPictureCrop'),
      duplicate: () => app.duplicateSelectedSheetObjects(),
      lock: () => app.toggleSelectedSheetObjectLock(),
      group: () => app.groupSelectedSheetObjects(),
      ungroup: () => app.ungroupSelectedSheetObjects(),
      delete: () => (chartSelection() ? app.deleteActiveChart() : app.deleteActiveObject()),
      'rotate-left': () => app.rotateSelectedSheetObjects(-90),
      'rotate-right': () => app.rotateSelectedSheetObjects(90),
    };

    app.runObjectAction = function (action) {
      if (ARRANGE.has(action)) return app.arrangeSelectedSheetObjects(action);
      const run = ACTIONS[action];
      return run ? run() : false;
    };

    // The active chart when no object is selected: it is arranged and deleted like one.
    const chartSelection = () => (state.selectedObjectIds.size === 0 ? app.optional('activeChart') || null : null);

    // Each command's {enabled, hidden} for the current selection.
    app.objectCommandStates = function () {
      const chart = chartSelection();
      const selected = chart ? [chart] : app.selectedSheetObjects();
      const states = graphics().objectCommandState(selected, { canEdit: app.canEditFloatingObjects(), arrange: app.sheetArrangeAvailable() });
      const rotate = chart ? CHART_CANNOT : states.rotate;
      const chartOnly = chart ? { duplicate: CHART_CANNOT, lock: CHART_CANNOT, group: CHART_CANNOT, ungroup: CHART_CANNOT } : {};
      return { ...states, ...chartOnly, 'rotate-left': rotate, 'rotate-right': rotate };
    };

    function syncRibbon(states) {
      for (const button of doc.querySelectorAll('[data-context-object-action]')) {
        const found = states[button.dataset.contextObjectAction];
        if (found && !button.hasAttribute('data-pending-feature')) button.disabled = !found.enabled;
      }
    }

    function toolbarActions(states, selected) {
      const t = (key) => app.t(key);
      const lock = { id: 'lock', icon: states.locked ? 'lock-open' : 'lock', title: t(states.locked ? 'unlockObject' : 'lockObject'), disabled: !states.lock.enabled };
      const more = { id: 'more', icon: 'ellipsis', title: t('more') };
      const single = selected.length === 1 ? selected[0] : null;
      if (single && single.type === 'text') {
        return [{ id: 'editText', icon: 'type', title: t('editText'), disabled: !states.editText.enabled || typeof app.editSelectedSheetTextFrame !== 'function' }, { id: 'duplicate', icon: 'copy-plus', title: t('duplicate'), disabled: !states.duplicate.enabled }, lock, more];
      }
      return [
        { id: 'crop', icon: 'crop', title: t('crop'), hidden: states.crop.hidden, disabled: !states.crop.enabled || typeof app.beginSelectedPictureCrop !== 'function' },
        { id: 'front', icon: 'layers-arrow-up', title: t('bringToFront'), disabled: !states.front.enabled },
        { id: 'back', icon: 'layers-arrow-down', title: t('sendToBack'), disabled: !states.back.enabled },
        selected.length > 1
          ? { id: 'group', icon: 'group', title: t('objectGroup'), disabled: !states.group.enabled }
          : { id: 'ungroup', icon: 'ungroup', title: t('objectUngroup'), disabled: !states.ungroup.enabled },
        { id: 'duplicate', icon: 'copy-plus', title: t('duplicate'), disabled: !states.duplicate.enabled },
        lock,
        { id: 'delete', icon: 'trash-2', title: t('delete'), disabled: !states.delete.enabled },
        more,
      ];
    }

    // With no object selected the object controls rest disabled: they are
    // synced when the selection empties (or what the states allow changes),
    // not again at every repaint.
    let restingStates = '';

    // Called by the object layer at every repaint with the selection's view box.
    app.renderObjectQuickToolbar = function (layer, box) {
      const states = app.objectCommandStates();
      const selected = app.selectedSheetObjects();
      const resting = selected.length === 0 && !app.sheetObjectById(state.activeObjectId) ? JSON.stringify(states) : '';
      if (!resting || resting !== restingStates) {
        syncRibbon(states);
        app.syncObjectFormattingControls();
      }
      restingStates = resting;
      const old = layer.querySelector(':scope > .vemra-ui-object-toolbar');
      if (!box || state.objectDragState) {
        if (old) old.remove();
        return;
      }
      app.root.VemraUI.renderObjectQuickToolbar({
        container: layer,
        className: 'sheet-object-toolbar',
        actions: toolbarActions(states, selected),
        left: box.left,
        top: box.top + box.height + TOOLBAR_GAP,
        ariaLabel: app.t('objectTools'),
        onAction: (action, button) => {
          if (action === 'more') {
            const place = button.getBoundingClientRect();
            openObjectMenu(place.left, place.bottom);
          } else app.runObjectAction(action);
        },
      });
    };

    function openObjectMenu(x, y) {
      const menu = doc.getElementById('objectContextMenu');
      if (!menu) return;
      const states = app.objectCommandStates();
      for (const item of menu.querySelectorAll('[data-object-action]')) {
        const found = states[item.dataset.objectAction];
        if (!found) continue;
        item.classList.toggle('hidden', found.hidden);
        item.disabled = !found.enabled || (item.dataset.objectAction === 'editText' && typeof app.editSelectedSheetTextFrame !== 'function');
      }
      const lock = menu.querySelector('[data-object-action="lock"] [data-i18n]');
      if (lock) {
        lock.dataset.i18n = states.locked ? 'unlockObject' : 'lockObject';
        lock.textContent = app.t(lock.dataset.i18n);
      }
      app.showContext(menu, x, y);
    }

    // The context menu on a chart: the chart is active, the object menu acts on it.
    app.openChartContextMenu = function (event) {
      event.preventDefault();
      openObjectMenu(event.clientX, event.clientY);
    };

    // The context menu on an object selects it (with its group) first.
    app.openObjectContextMenu = function (event, object) {
      event.preventDefault();
      if (!state.selectedObjectIds.has(object.id)) {
        const members = graphics().groupMembers(state.workbook.activeSheet().objects, object);
        app.selectObjects(members.map((entry) => entry.id), object.id);
      }
      openObjectMenu(event.clientX, event.clientY);
    };

    app.bindObjectCommands = function () {
      for (const button of doc.querySelectorAll('[data-context-object-action]')) {
        app.wireControl(button, 'click', () => app.runObjectAction(button.dataset.contextObjectAction));
      }
      const menu = doc.getElementById('objectContextMenu');
      if (!menu) return;
      menu.addEventListener('click', (event) => {
        const item = event.target.closest('[data-object-action]');
        if (!item || item.disabled) return;
        app.hideMenus();
        app.runObjectAction(item.dataset.objectAction);
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
