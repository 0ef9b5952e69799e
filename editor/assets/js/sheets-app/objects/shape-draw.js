// Drawing a shape or text frame onto the grid: the Shape menu and the Text
// Frame button enter a one-shot draw mode, a drag shows the box, and the
// release inserts the object anchored at the cell under its top-left corner.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EDIT_ACTION = 'editObjects';
  const LINE_KINDS = new Set(['line', 'arrow', 'connector']);

  parts.push(function installShapeDraw(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const graphics = () => app.root.VemraGraphics;
    let preview = null;

    function showMode(active) {
      const shell = byId('gridShell');
      if (shell) shell.classList.toggle('drawing-object', active);
    }

    app.cancelSheetObjectDraw = function () {
      if (!state.objectDrawMode) return false;
      state.objectDrawMode = null;
      if (preview) preview.remove();
      preview = null;
      showMode(false);
      return true;
    };

    function startDraw(mode) {
      if (!app.ensureEditable(EDIT_ACTION)) return false;
      app.cancelSheetObjectDraw();
      app.optional('finishSheetTextFrameEdit', true);
      app.hideMenus();
      state.objectDrawMode = { ...mode, session: null };
      showMode(true);
      return true;
    }

    app.startSheetShapeDraw = (type) => startDraw({ kind: 'shape', shape: graphics().normalizeShapeType(type) });
    app.startSheetPrimitiveDraw = function (kind) {
      if (kind === 'text') return startDraw({ kind: 'text', shape: '' });
      return LINE_KINDS.has(kind) ? startDraw({ kind: 'line', shape: kind }) : false;
    };
    app.insertLine = (kind) => app.startSheetPrimitiveDraw(kind);

    function placePreview(box) {
      const layer = byId('objectLayer');
      if (!layer) return;
      if (!preview) {
        preview = doc.createElement('div');
        preview.className = 'sheet-object-draw-preview';
        layer.appendChild(preview);
      }
      Object.assign(preview.style, { left: `${box.left}px`, top: `${box.top}px`, width: `${box.width}px`, height: `${box.height}px`, transform: box.rotation ? `rotate(${box.rotation}deg)` : '' });
    }

    function finishDraw(event) {
      const mode = state.objectDrawMode;
      if (!mode || !mode.session || event.pointerId !== mode.pointerId) return;
      graphics().updatePrimitiveDrawSession(mode.session, app.gridPointOf(event), { shift: event.shiftKey });
      const drawn = graphics().primitiveObjectPatch(mode.session);
      app.cancelSheetObjectDraw();
      if (!drawn) return;
      if (drawn.ends) {
        app.insertConnector(drawn.ends, drawn.record);
        return;
      }
      const fields = drawn.record.type === 'text' ? { text: app.t('textFrameDefault') } : {};
      app.addSheetObject({ ...drawn.record, ...fields, anchor: app.sheetAnchorAt(drawn.origin) });
    }

    function followPointer(event) {
      const mode = state.objectDrawMode;
      if (!mode || !mode.session || event.pointerId !== mode.pointerId) return;
      placePreview(graphics().updatePrimitiveDrawSession(mode.session, app.gridPointOf(event), { shift: event.shiftKey }));
    }

    // Called first by the grid's press: in draw mode the press starts the box.
    app.drawingToolPress = function (event) {
      const mode = state.objectDrawMode;
      if (!mode) return false;
      event.preventDefault();
      mode.pointerId = event.pointerId;
      mode.session = graphics().createPrimitiveDrawSession({ kind: mode.kind, shape: mode.shape, start: app.gridPointOf(event), zoom: state.zoom });
      placePreview(mode.session.box);
      return true;
    };

    app.bindShapeDraw = function () {
      const shapeMenu = byId('shapeMenu');
      graphics().hydrateShapeMenu(shapeMenu);
      app.wireControl('insertShapeButton', 'click', (event, button) => app.toggleSimplePopup(button, shapeMenu), { needs: 'startSheetShapeDraw' });
      if (shapeMenu) {
        for (const item of shapeMenu.querySelectorAll('[data-shape-type]')) {
          item.setAttribute('aria-label', item.title);
          app.wireControl(item, 'click', () => app.startSheetShapeDraw(item.dataset.shapeType));
        }
      }
      const lineMenu = byId('lineMenu');
      app.wireControl('insertLineButton', 'click', (event, button) => app.toggleSimplePopup(button, lineMenu), { needs: 'insertLine' });
      for (const item of lineMenu ? lineMenu.querySelectorAll('[data-line-type]') : []) app.wireControl(item, 'click', () => app.insertLine(item.dataset.lineType));
      app.wireControl('insertTextFrameButton', 'click', () => app.startSheetPrimitiveDraw('text'), { needs: 'startSheetPrimitiveDraw' });
      // In draw mode a press on an object starts the drawing too (a connector begins on a shape).
      const layer = byId('objectLayer');
      if (layer) {
        layer.addEventListener(
          'pointerdown',
          (event) => {
            if (event.button === 0 && app.drawingToolPress(event)) event.stopPropagation();
          },
          true,
        );
      }
      app.root.addEventListener('pointermove', followPointer);
      app.root.addEventListener('pointerup', finishDraw);
      app.root.addEventListener('pointercancel', () => app.cancelSheetObjectDraw());
      doc.addEventListener(
        'keydown',
        (event) => {
          if (event.key !== 'Escape' || !app.cancelSheetObjectDraw()) return;
          event.preventDefault();
          event.stopPropagation();
        },
        true,
      );
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
