// How pictures, QR codes and bar codes look on the sheet: the picture fills
// the box (a photo covers it, a code fits inside); a cropped picture's box is
// the part it keeps, the whole picture drawn around it and clipped by the box.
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
      if (!Object.values(crop).some((value) => value > 0)) return image;
      // The box is the kept part: the whole picture is drawn around it, and the box clips it.
      if (graphics().isKeptCrop(object.crop)) Object.assign(image.style, app.wholePictureStyle(crop));
      else image.style.clipPath = `inset(${crop.top}% ${crop.right}% ${crop.bottom}% ${crop.left}%)`;
      return image;
    }

    // Where the whole picture lies around its kept part, in percent of the kept part.
    app.wholePictureStyle = function (crop) {
      const across = 100 - crop.left - crop.right;
      const down = 100 - crop.top - crop.bottom;
      const percent = (value) => `${Math.round(value * 1000) / 1000}%`;
      return { position: 'absolute', left: percent((-100 * crop.left) / across), top: percent((-100 * crop.top) / down), width: percent(10000 / across), height: percent(10000 / down), maxWidth: 'none' };
    };

    app.registerObjectContent(Object.keys(FITS), pictureContent);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
