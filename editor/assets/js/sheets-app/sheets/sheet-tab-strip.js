// Pointer and keys on the sheet strip: clicks select tabs, a double-click
// renames, a drag reorders, the wheel scrolls a long strip, and the tab menu
// opens on a right-click.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DRAG_THRESHOLD = 5;

  // Where a drop over a tab lands in workbook order (hidden sheets counted):
  // before the tab in its left half, after it otherwise.
  function dropInsertion(sheetIds, targetId, pointerX, rect) {
    const index = sheetIds.indexOf(targetId);
    return pointerX < rect.left + rect.width / 2 ? index : index + 1;
  }

  parts.push(function installSheetTabStrip(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    let drag = null;
    let suppressClick = false;

    app.dropInsertion = dropInsertion;

    const tabOf = (target) => (target && target.closest ? target.closest('.sheet-tab') : null);

    function clearDropMarks(strip, { dragging = true } = {}) {
      const marks = dragging ? ['drag-before', 'drag-after', 'dragging'] : ['drag-before', 'drag-after'];
      for (const tab of strip.querySelectorAll(marks.map((mark) => `.${mark}`).join(', '))) tab.classList.remove(...marks);
    }

    function tabUnder(strip, x, y) {
      const found = tabOf(doc.elementFromPoint(x, y));
      return found && strip.contains(found) ? found : null;
    }

    function onPointerDown(strip, event) {
      // A drag that ended where no click followed leaves nothing to swallow.
      suppressClick = false;
      const tab = tabOf(event.target);
      if (!tab || event.button !== 0 || strip.classList.contains('grouped')) return;
      drag = { id: tab.dataset.sheetId, x: event.clientX, moving: false, pointerId: event.pointerId };
    }

    function onPointerMove(strip, event) {
      if (!drag || event.pointerId !== drag.pointerId) return;
      if (!drag.moving) {
        if (Math.abs(event.clientX - drag.x) < DRAG_THRESHOLD) return;
        drag.moving = true;
        strip.setPointerCapture(event.pointerId);
        const source = app.sheetTabElement(drag.id);
        if (source) source.classList.add('dragging');
      }
      clearDropMarks(strip, { dragging: false });
      const over = tabUnder(strip, event.clientX, event.clientY);
      if (!over || over.dataset.sheetId === drag.id) return;
      const rect = over.getBoundingClientRect();
      over.classList.add(event.clientX < rect.left + rect.width / 2 ? 'drag-before' : 'drag-after');
    }

    function onPointerUp(strip, event) {
      const current = drag;
      drag = null;
      if (!current || !current.moving) return;
      suppressClick = true;
      clearDropMarks(strip);
      const over = tabUnder(strip, event.clientX, event.clientY);
      if (!over || over.dataset.sheetId === current.id) return;
      const ids = state.workbook.sheets.map((sheet) => sheet.id);
      app.moveSheetTab(current.id, dropInsertion(ids, over.dataset.sheetId, event.clientX, over.getBoundingClientRect()));
    }

    function onClick(event) {
      const tab = tabOf(event.target);
      if (suppressClick) {
        suppressClick = false;
        return;
      }
      if (!tab) return;
      if (app.pointFormulaOnSheet(tab.dataset.sheetId, event)) return;
      app.selectSheetTab(tab.dataset.sheetId, event);
      // A tab chosen by the pointer hands the keys to the grid; the keyboard stays on the strip.
      if (event.detail > 0) app.focusGrid();
    }

    function onContextMenu(event) {
      const tab = tabOf(event.target);
      if (!tab) return;
      event.preventDefault();
      app.openSheetTabMenu(tab.dataset.sheetId, event.clientX, event.clientY);
    }

    // Arrow keys and Home/End move between tabs; the context-menu key opens the menu.
    function onKeyDown(strip, event) {
      const tab = tabOf(event.target);
      if (!tab) return;
      const tabs = [...strip.querySelectorAll('.sheet-tab')];
      const at = tabs.indexOf(tab);
      const targets = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: tabs.length - 1 };
      if (event.key in targets) {
        event.preventDefault();
        const next = tabs[Math.max(0, Math.min(tabs.length - 1, targets[event.key]))];
        app.selectSheetTab(next.dataset.sheetId, {});
        const focused = app.sheetTabElement(next.dataset.sheetId);
        if (focused) focused.focus();
      } else if (event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10')) {
        event.preventDefault();
        const rect = tab.getBoundingClientRect();
        app.openSheetTabMenu(tab.dataset.sheetId, rect.left, rect.top, true);
      }
    }

    function onWheel(strip, event) {
      if (strip.scrollWidth <= strip.clientWidth) return;
      event.preventDefault();
      strip.scrollLeft += Math.abs(event.deltaX) > Math.abs(event.deltaY) ? event.deltaX : event.deltaY;
    }

    app.bindSheetStrip = function () {
      const strip = byId('sheetTabs');
      if (!strip) return;
      // A press on a tab leaves the focus in a formula being written, which the click then points on that sheet.
      strip.addEventListener('mousedown', (event) => {
        if (tabOf(event.target) && app.formulaField()) event.preventDefault();
      });
      strip.addEventListener('click', onClick);
      strip.addEventListener('dblclick', (event) => {
        const tab = tabOf(event.target);
        if (tab && !app.formulaField()) app.beginSheetTabRename(tab.dataset.sheetId);
      });
      strip.addEventListener('contextmenu', onContextMenu);
      strip.addEventListener('keydown', (event) => onKeyDown(strip, event));
      strip.addEventListener('pointerdown', (event) => onPointerDown(strip, event));
      strip.addEventListener('pointermove', (event) => onPointerMove(strip, event));
      strip.addEventListener('pointerup', (event) => onPointerUp(strip, event));
      strip.addEventListener('pointercancel', () => {
        drag = null;
        clearDropMarks(strip);
      });
      strip.addEventListener('wheel', (event) => onWheel(strip, event), { passive: false });
      app.wireControl('addSheetButton', 'click', () => app.addSheet());
      // Ribbon sheet buttons of layouts that carry them.
      app.wireControl('addSheetRibbonButton', 'click', () => app.addSheet());
      app.wireControl('duplicateSheetButton', 'click', () => app.duplicateSheet(state.workbook.activeSheet().id));
      app.wireControl('renameSheetButton', 'click', () => app.renameSheet());
      app.wireControl('firstSheetButton', 'click', () => app.showFirstSheet());
      const colorInput = byId('sheetTabColorInput');
      if (colorInput && app.sheetColorPicker) {
        colorInput.addEventListener('change', () => app.setSheetTabColor(state.sheetColorTargetId, app.sheetColorPicker.value(colorInput)));
      }
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
