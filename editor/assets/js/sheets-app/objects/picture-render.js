// How pictures, QR codes and bar codes look on the sheet: the picture fills
// the box (a photo covers it, a code fits inside), clipped by the crop insets.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const FITS = Object.freeze({ image: 'cover', qr: 'contain', barcode: 'contain' });

  parts.push(function installPictureRender(app) {
    const doc = app.document;
    const graphics = () => app.root.VemraGraphics;

    function pictureContent(object) {
      const image = doc.createElement('img');
      image.className = 'sheet-object-picture';
      image.alt = object.name || object.type;
      image.draggable = false;
      if (graphics().isShownPicture(object.dataUrl)) image.src = object.dataUrl;
      image.style.objectFit = FITS[object.type];
      const crop = graphics().normalizeCropInsets(object.crop);
      if (Object.values(crop).some((value) => value > 0)) image.style.clipPath = `inset(${crop.top}% ${crop.right}% ${crop.bottom}% ${crop.left}%)`;
      return image;
    }

    app.registerObjectContent(Object.keys(FITS), pictureContent);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
