// Graphics runtime: compressing a picture: scaled down so that its longer
// side is at most 1,920 pixels and encoded as WebP (JPEG for a picture without
// transparency where the web view cannot write WebP), kept only when shorter.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});

  const MAX_SIDE = 1920;
  const QUALITY = 0.86;
  const COMPRESSIBLE = /^data:image\/(png|jpeg|webp);base64,/;
  const WEBP = /^data:image\/webp;base64,/;
  const JPEG = /^data:image\/jpeg;base64,/;

  const isCompressiblePicture = (dataUrl) => typeof dataUrl === 'string' && COMPRESSIBLE.test(dataUrl);

  // Scaled down to fit 1,920 on the longer side, never up; whole pixels.
  function compressedPictureSize(width, height) {
    const scale = Math.min(1, MAX_SIDE / Math.max(width, height));
    return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
  }

  // `decode(dataUrl)` gives {width, height, source} (throws when it cannot);
  // `encode(source, size, type, quality)` gives a data address; `isOpaque(source,
  // size)` tells whether the scaled picture has no transparent pixel. Where the
  // web view cannot write WebP it answers PNG, which stores photos poorly: a
  // picture without transparency is then written as JPEG too. The shortest
  // address wins; the answer is the new address, or null when the picture stays as it is.
  async function compressPictureDataUrl(dataUrl, { decode, encode, isOpaque }) {
    if (!isCompressiblePicture(dataUrl)) return null;
    let decoded;
    try {
      decoded = await decode(dataUrl);
    } catch {
      return null;
    }
    const size = compressedPictureSize(decoded.width, decoded.height);
    const written = [await encode(decoded.source, size, 'image/webp', QUALITY)];
    if (!WEBP.test(written[0])) {
      const opaque = JPEG.test(dataUrl) || (typeof isOpaque === 'function' && (await isOpaque(decoded.source, size)));
      if (opaque) written.push(await encode(decoded.source, size, 'image/jpeg', QUALITY));
    }
    const shortest = written.filter((address) => typeof address === 'string' && parts.pictures.isStoredPicture(address)).sort((a, b) => a.length - b.length)[0];
    return shortest && shortest.length < dataUrl.length ? shortest : null;
  }

  parts.pictureCompression = Object.freeze({ isCompressiblePicture, compressedPictureSize, compressPictureDataUrl });
})(typeof globalThis !== 'undefined' ? globalThis : this);
