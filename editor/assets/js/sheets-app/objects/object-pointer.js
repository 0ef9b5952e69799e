// Pressing floating objects: selecting them (with their group, or toggling one
// with Ctrl, Cmd or Shift), and dragging to move, resize or rotate one object
// or a multiple selection, recorded as one step on release when it changed.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LABELS = Object.freeze({ move: 'Move object', resize: 'Resize object', rotate: 'Rotate object' });
  const KEEP_ASPECT_TYPES = new Set(['qr', 'barcode']);

  parts.push(function installObjectPointer(app) {
    const state = app.state;
    const doc = app.document;
    const graphics = () => app.root.VemraGraphics;
    const focusGrid = () => {
      const canvas = doc.getElementById('gridCanvas');
      if (canvas) canvas.focus({ preventScroll: true });
    };

    const centreOf = (element) => {
      const box = element.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    };

    function pressObject(event, object) {
      const toggle = event.ctrlKey || event.metaKey || event.shiftKey;
      const selected = state.selectedObjectIds;
      if (toggle) {
        const ids = selected.has(object.id) ? [...selected].filter((id) => id !== object.id) : [...selected, object.id];
        app.selectObjects(ids, object.id);
        return false;
      }
      if (!selected.has(object.id)) {
        const members = graphics().groupMembers(state.workbook.activeSheet().objects, object);
        app.selectObjects(members.map((entry) => entry.id), object.id);
      } else app.selectObjects([...selected], object.id);
      return true;
    }

    function sessionFor(mode, handle, event, items, centreElement) {
      return graphics().createTransformSession({
        mode,
        handle,
        pointer: { x: event.clientX, y: event.clientY },
        centre: centreElement ? centreOf(centreElement) : null,
        zoom: state.zoom,
        keepAspect: items.length === 1 && (items[0].object.lockAspectRatio === true || KEEP_ASPECT_TYPES.has(items[0].object.type)),
        items: items.map(({ object }) => ({ id: object.id, box: app.sheetObjectBox(object), rotation: object.rotation })),
      });
    }

    function startDrag(event, mode, handle, objects, centreElement) {
      const session = sessionFor(mode, handle, event, objects.map((object) => ({ object })), centreElement);
      state.objectDragState = { session, before: state.workbook.captureDocument(), pointerId: event.pointerId, target: event.target };
      try {
        event.target.setPointerCapture(event.pointerId);
      } catch {
        // A synthetic press has no pointer to capture; the layer still follows it.
      }
    }

    // Each mode writes only what it changes: moving leaves size and rotation alone.
    function applyBoxes(mode, boxes) {
      for (const box of boxes) {
        const object = app.sheetObjectById(box.id);
        if (!object) continue;
        const origin = app.sheetObjectOrigin(object.anchor);
        object.anchor = { ...object.anchor, offsetX: box.left - origin.x, offsetY: box.top - origin.y };
        if (mode === 'resize') Object.assign(object, { width: box.width, height: box.height });
        if (mode === 'rotate') object.rotation = box.rotation;
      }
      app.optional('syncSheetConnectors');
      state.workbook.touch();
      app.scheduleRender();
    }

    function onMove(event) {
      const drag = state.objectDragState;
      if (!drag || event.pointerId !== drag.pointerId) return;
      applyBoxes(drag.session.mode, graphics().updateTransformSession(drag.session, { x: event.clientX, y: event.clientY }, { shift: event.shiftKey }));
    }

    function onRelease(event) {
      const drag = state.objectDragState;
      if (!drag || event.pointerId !== drag.pointerId) return;
      state.objectDragState = null;
      const after = state.workbook.captureDocument();
      if (!after.sameText(drag.before)) {
        app.pushHistory(app.workbookStep(LABELS[drag.session.mode], drag.before, after));
      } else drag.before.release();
      app.scheduleRender();
    }

    function onPress(event) {
      if (event.button !== 0 || event.target.closest('.vemra-ui-object-toolbar')) return;
      const handle = event.target.closest('[data-handle]');
      const multiBox = event.target.closest('.sheet-object-selection-box');
      const element = event.target.closest('.sheet-object');
      if (!handle && !element) return;
      event.preventDefault();
      event.stopPropagation();
      if (state.editing) app.finishEdit(true);
      app.hideMenus();
      focusGrid();
      const canEdit = app.canEditFloatingObjects();
      const name = handle ? handle.dataset.handle : '';
      const mode = name === 'rotate' ? 'rotate' : 'resize';
      if (multiBox) {
        const selected = app.selectedSheetObjects();
        if (canEdit && selected.every((object) => object.locked !== true)) startDrag(event, mode, name, selected, multiBox);
        return;
      }
      const object = app.sheetObjectById(element.dataset.objectId);
      if (!object) return;
      if (handle && canEdit && object.locked !== true) {
        startDrag(event, mode, name, [object], element);
        return;
      }
      if (!pressObject(event, object) || !canEdit || object.locked === true) return;
      const moving = app.selectedSheetObjects().filter((entry) => entry.locked !== true);
      startDrag(event, 'move', '', moving, null);
    }

    function onContextMenu(event) {
      const element = event.target.closest('.sheet-object');
      const object = element && app.sheetObjectById(element.dataset.objectId);
      if (object) app.openObjectContextMenu(event, object);
    }

    app.bindObjectPointer = function () {
      const layer = doc.getElementById('objectLayer');
      if (!layer) return;
      layer.addEventListener('pointerdown', onPress);
      layer.addEventListener('pointermove', onMove);
      layer.addEventListener('pointerup', onRelease);
      layer.addEventListener('pointercancel', onRelease);
      layer.addEventListener('contextmenu', onContextMenu);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
