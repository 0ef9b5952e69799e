// Cropping a picture: the picture's box is the part it keeps. Crop mode shows
// the whole picture faintly around it and a handle on each edge; dragging an
// edge moves that inset and the box's edge with it, and each release is one
// step. Escape or Enter leaves crop mode.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EDIT_ACTION = 'editObjects';
  const EDGES = Object.freeze(['top', 'right', 'bottom', 'left']);
  const LEAVE_KEYS = new Set(['Escape', 'Enter']);

  parts.push(function installPictureCrop(app) {
    const state = app.state;
    const doc = app.document;
    const graphics = () => app.root.VemraGraphics;

    const croppedPicture = () => {
      const object = state.pictureCropEditId ? app.sheetObjectById(state.pictureCropEditId) : null;
      return object && object.type === 'image' ? object : null;
    };

    function syncCropButton() {
      const button = doc.getElementById('contextPictureCropButton');
      if (button) button.setAttribute('aria-pressed', String(Boolean(state.pictureCropEditId)));
    }

    app.endPictureCrop = function () {
      if (!state.pictureCropEditId) return false;
      state.pictureCropEditId = null;
      syncCropButton();
      app.scheduleRender();
      return true;
    };

    // Toggles crop mode for the one selected, unlocked picture.
    app.beginSelectedPictureCrop = function () {
      const selected = app.selectedSheetObjects();
      const picture = selected.length === 1 && selected[0].type === 'image' ? selected[0] : null;
      if (!picture) return false;
      if (state.pictureCropEditId === picture.id) return app.endPictureCrop();
      if (!app.ensureEditable(EDIT_ACTION)) return false;
      if (picture.locked === true) {
        app.showToast(app.t('objectLocked'), 'error');
        return false;
      }
      state.pictureCropEditId = picture.id;
      syncCropButton();
      app.scheduleRender();
      return true;
    };

    function buildCropHandles(element, object) {
      const holder = doc.createElement('div');
      holder.className = 'sheet-object-own-handles sheet-picture-crop';
      const ghost = doc.createElement('img');
      ghost.className = 'sheet-picture-crop-ghost';
      ghost.alt = '';
      ghost.draggable = false;
      const frame = doc.createElement('div');
      frame.className = 'sheet-picture-crop-frame';
      holder.append(ghost, frame);
      for (const edge of EDGES) {
        const handle = doc.createElement('span');
        handle.className = `sheet-picture-crop-handle sheet-picture-crop-${edge}`;
        handle.dataset.cropEdge = edge;
        frame.appendChild(handle);
      }
      // Behind the picture itself, so that only the cropped-away part shows faintly.
      element.insertBefore(holder, element.firstChild);
      return holder;
    }

    // The whole picture shows faintly around the box, which is the kept part; the handles sit on the box's edges.
    app.registerOwnObjectHandles(function drawCropHandles(element, object) {
      if (object.id !== state.pictureCropEditId || object.type !== 'image') return false;
      const holder = element.querySelector(':scope > .sheet-picture-crop') || buildCropHandles(element, object);
      const ghost = holder.querySelector('.sheet-picture-crop-ghost');
      const shown = graphics().isShownPicture(object.dataUrl) ? object.dataUrl : '';
      if (ghost.getAttribute('src') !== shown) ghost.src = shown;
      Object.assign(ghost.style, app.wholePictureStyle(graphics().normalizeCropInsets(object.crop)));
      return true;
    });

    // Moves a picture's box to the kept part of its whole frame (sheet pixels), with the insets kept.
    function placeKept(picture, kept) {
      const corner = app.sheetObjectOrigin(picture.anchor || { row: 0, col: 0 });
      const offset = (value) => Math.round(value * 100) / 100;
      return { anchor: { ...picture.anchor, offsetX: offset(kept.box.left - corner.x), offsetY: offset(kept.box.top - corner.y) }, width: kept.box.width, height: kept.box.height, crop: kept.crop };
    }

    // Pictures cropped the earlier way (the box the whole picture) get the kept part as their box.
    app.keepCroppedPictureParts = function (workbook) {
      for (const sheet of workbook.sheets || []) {
        for (const object of sheet.objects || []) {
          const patch = graphics().keptCropPatch(object);
          if (!patch) continue;
          const { offsetX, offsetY, ...size } = patch;
          Object.assign(object, size, { anchor: { ...object.anchor, offsetX, offsetY } });
        }
      }
    };

    function onPress(event) {
      const handle = event.button === 0 && event.target.closest('[data-crop-edge]');
      if (!handle) return;
      event.preventDefault();
      event.stopPropagation();
      const picture = croppedPicture();
      if (!picture || picture.locked === true || !app.canEditFloatingObjects()) return;
      const { id } = picture;
      const original = { anchor: picture.anchor, width: picture.width, height: picture.height, crop: picture.crop };
      // The whole picture stays where it is while its kept part changes.
      const frame = graphics().wholePictureFrame(app.sheetObjectBox(picture), picture.crop, picture.rotation);
      const controller = graphics().createCropInteractionController({
        crop: picture.crop,
        edge: handle.dataset.cropEdge,
        pointer: { x: event.clientX, y: event.clientY },
        width: frame.width,
        height: frame.height,
        rotation: picture.rotation,
        zoom: state.zoom,
      });
      app.followPointerDrag(event, {
        onMove(next) {
          const current = app.sheetObjectById(id);
          if (!current) return;
          // Shown at once; the release records the step.
          Object.assign(current, placeKept(current, graphics().keptPictureBox(frame, controller.move({ x: next.clientX, y: next.clientY }))));
          app.scheduleRender();
        },
        onEnd() {
          const current = app.sheetObjectById(id);
          if (!current) return;
          const crop = controller.end();
          const patch = crop ? placeKept(current, graphics().keptPictureBox(frame, crop)) : null;
          Object.assign(current, original);
          if (original.crop === undefined) delete current.crop;
          if (patch) app.applySheetObjectPatch([current], patch, 'Crop picture');
          app.scheduleRender();
        },
      });
    }

    function onKey(event) {
      if (!state.pictureCropEditId || !LEAVE_KEYS.has(event.key) || state.editing || app.keyboardOwner(event) !== 'grid') return;
      event.preventDefault();
      event.stopPropagation();
      app.endPictureCrop();
    }

    app.bindPictureCrop = function () {
      const layer = doc.getElementById('objectLayer');
      if (layer) layer.addEventListener('pointerdown', onPress, true);
      doc.addEventListener('keydown', onKey, true);
      app.wireControl('contextPictureCropButton', 'click', () => app.beginSelectedPictureCrop(), { needs: 'beginSelectedPictureCrop' });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
