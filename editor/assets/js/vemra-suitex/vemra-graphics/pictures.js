// Graphics runtime: pictures on a sheet: the size a new picture is inserted
// at, crop insets, and the checked picture addresses that may be shown.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});

  const FIT = Object.freeze({ width: 260, height: 180 });
  const MAX_CROP_PAIR = 95;
  const CROP_SIDES = Object.freeze(['top', 'right', 'bottom', 'left']);
  // Raster pictures are stored as data addresses of these kinds only; SVG is shown through <img>, where it runs nothing.
  const STORED_PICTURE = /^data:image\/(png|jpeg|gif|webp);base64,[A-Za-z0-9+/=]+$/;
  const SHOWN_PICTURE = /^data:image\/(png|jpeg|gif|webp|bmp|svg\+xml);base64,[A-Za-z0-9+/=]+$/;

  const round2 = (value) => Math.round(value * 100) / 100;

  // The inserted size: scaled by min(260 / width, 180 / height), up or down.
  function fitImageSize(width, height) {
    if (!(Number(width) > 0 && Number(height) > 0)) return { ...FIT };
    const scale = Math.min(FIT.width / width, FIT.height / height);
    return { width: round2(width * scale), height: round2(height * scale) };
  }

  const inset = (value) => Math.min(100, Math.max(0, Number.isFinite(Number(value)) ? Number(value) : 0));

  // Each inset 0 to 100; an opposite pair over 95 is scaled down together to 95.
  function normalizeCropInsets(crop) {
    const insets = Object.fromEntries(CROP_SIDES.map((side) => [side, inset(crop && crop[side])]));
    for (const [a, b] of [['left', 'right'], ['top', 'bottom']]) {
      const sum = insets[a] + insets[b];
      if (sum <= MAX_CROP_PAIR) continue;
      insets[a] = round2((insets[a] * MAX_CROP_PAIR) / sum);
      insets[b] = round2(MAX_CROP_PAIR - insets[a]);
    }
    return insets;
  }

  const isStoredPicture = (value) => typeof value === 'string' && STORED_PICTURE.test(value);
  const isShownPicture = (value) => typeof value === 'string' && SHOWN_PICTURE.test(value);

  parts.pictures = Object.freeze({ fitImageSize, normalizeCropInsets, isStoredPicture, isShownPicture });
})(typeof globalThis !== 'undefined' ? globalThis : this);
