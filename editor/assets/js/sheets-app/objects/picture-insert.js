// Inserting a picture: picked through the host's image picker (or given as a
// data address), sized to fit 260 × 180 and placed at the cell that was
// active when the command started.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EDIT_ACTION = 'editObjects';
  const INSERT_OFFSET = 6;
  const MAX_PICTURE_BYTES = 20 * 1024 * 1024;

  parts.push(function installPictureInsert(app) {
    const state = app.state;
    const graphics = () => app.root.VemraGraphics;

    const insertionTarget = () => ({ workbook: state.workbook, sheet: state.workbook.activeSheet(), cell: { ...state.activeCell } });

    // The picture's natural size, or nothing when it cannot be read. The load
    // event needs only the picture's header: its pixels are decoded once, when shown.
    const naturalSize = (app.pictureNaturalSize = function (dataUrl) {
      const image = new app.root.Image();
      return new Promise((resolve) => {
        image.onload = () => resolve({ width: image.naturalWidth, height: image.naturalHeight });
        image.onerror = () => resolve({ width: 0, height: 0 });
        image.src = dataUrl;
      });
    });

    app.addImageDataUrl = async function (dataUrl, name, target = insertionTarget()) {
      if (!app.ensureEditable(EDIT_ACTION)) return null;
      if (!graphics().isShownPicture(dataUrl)) {
        app.showToast(app.t('pictureNotSupported'), 'error');
        return null;
      }
      const natural = await naturalSize(dataUrl);
      if (state.workbook !== target.workbook || state.workbook.activeSheet() !== target.sheet) {
        app.showToast(app.t('insertDestinationChanged'), 'error');
        return null;
      }
      const size = graphics().fitImageSize(natural.width, natural.height);
      return app.addSheetObject({
        type: 'image',
        dataUrl,
        name: typeof name === 'string' ? name : '',
        ...size,
        lockAspectRatio: true,
        anchor: { row: target.cell.row, col: target.cell.col, offsetX: INSERT_OFFSET, offsetY: INSERT_OFFSET },
      });
    };

    // The host's image picker: {name, dataUrl} of the chosen file, or null when
    // cancelled, failed (its message shown) or over 20 MB.
    app.pickPictureFromHost = async function () {
      const host = app.host;
      if (!host || typeof host.pickImage !== 'function') return null;
      let picked;
      try {
        picked = await host.pickImage();
      } catch (error) {
        app.showToast(error && error.message ? error.message : String(error), 'error');
        return null;
      }
      if (!picked || picked.canceled || typeof picked.dataUrl !== 'string') return null;
      if (Number(picked.size) > MAX_PICTURE_BYTES || picked.dataUrl.length > (MAX_PICTURE_BYTES * 4) / 3 + 64) {
        app.showToast(app.t('pictureTooLarge'), 'error');
        return null;
      }
      return { name: typeof picked.name === 'string' ? picked.name : '', dataUrl: picked.dataUrl };
    };

    app.insertImage = async function () {
      if (!app.ensureEditable(EDIT_ACTION)) return null;
      const target = insertionTarget();
      const picked = await app.pickPictureFromHost();
      return picked ? app.addImageDataUrl(picked.dataUrl, picked.name, target) : null;
    };

    app.bindPictureInsert = function () {
      app.wireControl('insertImageButton', 'click', () => app.insertImage(), { needs: 'insertImage' });
    };

    app.defineSmokeMembers({
      fitImageSize: (width, height) => app.smokeCopy(graphics().fitImageSize(width, height)),
      addImageFromDataUrl: async (dataUrl, name) => app.smokeCopy(await app.addImageDataUrl(dataUrl, name)),
      insertImage: async () => app.smokeCopy(await app.insertImage()),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
