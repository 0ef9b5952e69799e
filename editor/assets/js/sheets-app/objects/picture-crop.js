// Cropping a picture: crop mode shows the whole picture faintly behind the
// kept part and a handle on each edge of it; dragging an edge moves that
// inset, and each release is one step. Escape or Enter leaves crop mode.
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

    app.registerOwnObjectHandles(function drawCropHandles(element, object) {
      if (object.id !== state.pictureCropEditId || object.type !== 'image') return false;
      const holder = element.querySelector(':scope > .sheet-picture-crop') || buildCropHandles(element, object);
      const ghost = holder.querySelector('.sheet-picture-crop-ghost');
      const shown = graphics().isShownPicture(object.dataUrl) ? object.dataUrl : '';
      if (ghost.getAttribute('src') !== shown) ghost.src = shown;
      const crop = graphics().normalizeCropInsets(object.crop);
      Object.assign(holder.querySelector('.sheet-picture-crop-frame').style, { left: `${crop.left}%`, top: `${crop.top}%`, right: `${crop.right}%`, bottom: `${crop.bottom}%` });
      return true;
    });

    function onPress(event) {
      const handle = event.button === 0 && event.target.closest('[data-crop-edge]');
      if (!handle) return;
      event.preventDefault();
      event.stopPropagation();
      const picture = croppedPicture();
      if (!picture || picture.locked === true || !app.canEditFloatingObjects()) return;
      const { id, crop: original } = picture;
      const controller = graphics().createCropInteractionController({
        crop: original,
        edge: handle.dataset.cropEdge,
        pointer: { x: event.clientX, y: event.clientY },
        width: picture.width,
        height: picture.height,
        rotation: picture.rotation,
        zoom: state.zoom,
      });
      app.followPointerDrag(event, {
        onMove(next) {
          const current = app.sheetObjectById(id);
          if (!current) return;
          // Shown at once; the release records the step.
          current.crop = controller.move({ x: next.clientX, y: next.clientY });
          app.scheduleRender();
        },
        onEnd() {
          const current = app.sheetObjectById(id);
          if (!current) return;
          const crop = controller.end();
          if (original === undefined) delete current.crop;
          else current.crop = original;
          if (crop) app.applySheetObjectPatch([current], { crop }, 'Crop picture');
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
