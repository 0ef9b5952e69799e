// Commands that take a new picture from the host's image picker: Replace
// Picture (the selected picture's image changes, its crop and size stay) and
// Picture fill of the selected shapes and text frames.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EDIT_ACTION = 'editObjects';
  const NO_FILL = 'transparent';
  // The shapes' own fill colour, kept under a picture fill.
  const DEFAULT_FILL = '#e7f4ee';

  parts.push(function installPictureCommands(app) {
    const graphics = () => app.root.VemraGraphics;

    function refuseLocked(objects) {
      if (!objects.some((object) => object.locked === true)) return false;
      app.showToast(app.t('objectLocked'), 'error');
      return true;
    }

    app.replaceSelectedPicture = async function () {
      const selected = app.selectedSheetObjects();
      const picture = selected.length === 1 && selected[0].type === 'image' ? selected[0] : null;
      if (!picture || !app.ensureEditable(EDIT_ACTION) || refuseLocked([picture])) return false;
      const { id, dataUrl: before } = picture;
      const picked = await app.pickPictureFromHost();
      if (!picked) return false;
      const current = app.sheetObjectById(id);
      // Changed or gone while the dialog was open: the pick no longer applies.
      if (!current || current.dataUrl !== before) return false;
      if (!graphics().isShownPicture(picked.dataUrl)) {
        app.showToast(app.t('pictureNotSupported'), 'error');
        return false;
      }
      return app.applySheetObjectPatch([current], { dataUrl: picked.dataUrl, name: picked.name || current.name || '' }, 'Replace picture');
    };

    app.applySheetPictureFill = async function () {
      const targets = app.selectedFilledObjects();
      if (targets.length === 0 || !app.ensureEditable(EDIT_ACTION) || refuseLocked(targets)) return false;
      const picked = await app.pickPictureFromHost();
      if (!picked) return false;
      // A fill is drawn as a CSS background: raster pictures only.
      if (!graphics().isStoredPicture(picked.dataUrl)) {
        app.showToast(app.t('pictureNotSupported'), 'error');
        return false;
      }
      const current = targets.map((object) => app.sheetObjectById(object.id)).filter(Boolean);
      return app.applySheetObjectPatch(
        current,
        (object) => ({
          fillType: 'image',
          fillImageDataUrl: picked.dataUrl,
          fillImageFileName: picked.name,
          fillImageFit: object.fillImageFit === 'contain' ? 'contain' : 'cover',
          // "transparent" means no fill whatever the fill type: a picture fill replaces it.
          ...(object.fillColor === NO_FILL ? { fillColor: DEFAULT_FILL } : {}),
        }),
        'Picture fill',
      );
    };

    app.bindPictureCommands = function () {
      app.wireControl('contextPictureReplaceButton', 'click', () => app.replaceSelectedPicture(), { needs: 'replaceSelectedPicture' });
      app.wireControl('compressPicturesButton', 'click', () => app.compressWorkbookPictures(), { needs: 'compressWorkbookPictures' });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
