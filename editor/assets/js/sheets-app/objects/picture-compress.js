// Compress Pictures: every picture and picture fill on the sheets that allow
// editing objects is scaled down and written as WebP where that is shorter;
// all replacements together are one step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EDIT_ACTION = 'editObjects';

  parts.push(function installPictureCompress(app) {
    const state = app.state;
    const graphics = () => app.root.VemraGraphics;

    const allowsObjects = (sheet) => !sheet.protected || Boolean(sheet.protection && sheet.protection.allow && sheet.protection.allow[EDIT_ACTION] === true);

    // {sheet, id, key, dataUrl} for each picture address of the workbook.
    function candidates(workbook) {
      const found = [];
      for (const sheet of workbook.sheets || []) {
        if (!allowsObjects(sheet)) continue;
        for (const object of sheet.objects || []) {
          if (object.type === 'image' && typeof object.dataUrl === 'string') found.push({ sheet, id: object.id, key: 'dataUrl', dataUrl: object.dataUrl });
          if (object.fillType === 'image' && typeof object.fillImageDataUrl === 'string') found.push({ sheet, id: object.id, key: 'fillImageDataUrl', dataUrl: object.fillImageDataUrl });
        }
      }
      return found;
    }

    async function decode(dataUrl) {
      const image = new app.root.Image();
      image.src = dataUrl;
      await image.decode();
      return { width: image.naturalWidth, height: image.naturalHeight, source: image };
    }

    function drawn(source, size) {
      const canvas = app.document.createElement('canvas');
      canvas.width = size.width;
      canvas.height = size.height;
      const context = canvas.getContext('2d');
      context.imageSmoothingQuality = 'high';
      context.drawImage(source, 0, 0, size.width, size.height);
      return canvas;
    }

    const encode = (source, size, type, quality) => drawn(source, size).toDataURL(type, quality);

    function isOpaque(source, size) {
      const pixels = drawn(source, size).getContext('2d').getImageData(0, 0, size.width, size.height).data;
      for (let alpha = 3; alpha < pixels.length; alpha += 4) if (pixels[alpha] !== 255) return false;
      return true;
    }

    // Applies a replacement only where the object is still on its sheet with the same picture.
    function stillApplies(workbook, entry) {
      if (!workbook.sheets.includes(entry.sheet) || !allowsObjects(entry.sheet)) return null;
      const object = (entry.sheet.objects || []).find((candidate) => candidate.id === entry.id);
      return object && object[entry.key] === entry.dataUrl ? object : null;
    }

    app.compressWorkbookPictures = async function () {
      const workbook = state.workbook;
      const list = candidates(workbook);
      if (list.length === 0) {
        app.showToast(app.t('noPicturesToCompress'), 'info');
        return 0;
      }
      const replacements = [];
      for (const entry of list) {
        const smaller = await graphics().compressPictureDataUrl(entry.dataUrl, { decode, encode, isOpaque });
        if (state.workbook !== workbook) return 0;
        if (smaller) replacements.push({ ...entry, smaller });
      }
      const applicable = replacements.map((entry) => ({ entry, object: stillApplies(workbook, entry) })).filter(({ object }) => object);
      if (applicable.length > 0) {
        app.mutateWorkbook('Compress pictures', () => {
          for (const { entry, object } of applicable) object[entry.key] = entry.smaller;
        });
      }
      app.showToast(applicable.length > 0 ? `${applicable.length} ${app.t('picturesCompressed')}` : app.t('noPicturesCompressed'), 'info');
      return applicable.length;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
