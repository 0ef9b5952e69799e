// Graphics runtime: compressing a picture: scaled down so that its longer
// side is at most 1,920 pixels and encoded as WebP, kept only when shorter.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});

  const MAX_SIDE = 1920;
  const WEBP_QUALITY = 0.86;
  const COMPRESSIBLE = /^data:image\/(png|jpeg|webp);base64,/;

  const isCompressiblePicture = (dataUrl) => typeof dataUrl === 'string' && COMPRESSIBLE.test(dataUrl);

  // Scaled down to fit 1,920 on the longer side, never up; whole pixels.
  function compressedPictureSize(width, height) {
    const scale = Math.min(1, MAX_SIDE / Math.max(width, height));
    return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
  }

  // `decode(dataUrl)` gives {width, height, source} (throws when it cannot);
  // `encode(source, size, type, quality)` gives a data address. Where the web
  // view cannot write WebP it answers PNG: whichever address is shorter wins.
  // The answer is the new address, or null when the picture stays as it is.
  async function compressPictureDataUrl(dataUrl, { decode, encode }) {
    if (!isCompressiblePicture(dataUrl)) return null;
    let decoded;
    try {
      decoded = await decode(dataUrl);
    } catch {
      return null;
    }
    const encoded = await encode(decoded.source, compressedPictureSize(decoded.width, decoded.height), 'image/webp', WEBP_QUALITY);
    return typeof encoded === 'string' && encoded.length < dataUrl.length && parts.pictures.isStoredPicture(encoded) ? encoded : null;
  }

  parts.pictureCompression = Object.freeze({ isCompressiblePicture, compressedPictureSize, compressPictureDataUrl });
})(typeof globalThis !== 'undefined' ? globalThis : this);
