// Graphics runtime: pictures on a sheet: the size a new picture is inserted
// at, crop insets and their edge drags, and the checked picture addresses that may be shown.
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

  const RADIANS = Math.PI / 180;
  const OPPOSITE = Object.freeze({ left: 'right', right: 'left', top: 'bottom', bottom: 'top' });

  // The insets after dragging `edge` by (dx, dy) view pixels: the travel is
  // unzoomed and turned into the picture's own frame; left and top grow with
  // rightward and downward travel, right and bottom shrink; a pair stays within 95.
  function cropInsetsFromEdgeDrag(start, edge, dx, dy, { width, height, rotation = 0, zoom = 1 }) {
    const insets = normalizeCropInsets(start);
    if (!OPPOSITE[edge]) return insets;
    const turn = (Number(rotation) || 0) * RADIANS;
    const x = dx / (zoom > 0 ? zoom : 1);
    const y = dy / (zoom > 0 ? zoom : 1);
    const along = x * Math.cos(turn) + y * Math.sin(turn);
    const across = -x * Math.sin(turn) + y * Math.cos(turn);
    const horizontal = edge === 'left' || edge === 'right';
    const travel = horizontal ? along : across;
    const size = horizontal ? width : height;
    const sign = edge === 'left' || edge === 'top' ? 1 : -1;
    const wanted = insets[edge] + (size > 0 ? (sign * travel * 100) / size : 0);
    insets[edge] = round2(Math.min(MAX_CROP_PAIR - insets[OPPOSITE[edge]], Math.max(0, wanted)));
    return insets;
  }

  // One edge drag of crop mode: `move` gives the insets for the pointer, `end` the final ones or null when unchanged.
  function createCropInteractionController({ crop, edge, pointer, width, height, rotation = 0, zoom = 1 }) {
    const start = normalizeCropInsets(crop);
    let current = start;
    return Object.freeze({
      edge,
      move(point) {
        current = cropInsetsFromEdgeDrag(start, edge, point.x - pointer.x, point.y - pointer.y, { width, height, rotation, zoom });
        return current;
      },
      end: () => (CROP_SIDES.some((side) => current[side] !== start[side]) ? current : null),
    });
  }

  const isStoredPicture = (value) => typeof value === 'string' && STORED_PICTURE.test(value);
  const isShownPicture = (value) => typeof value === 'string' && SHOWN_PICTURE.test(value);

  // A stored picture as a CSS url() value, its text escaped; `none` for anything else.
  const pictureCssUrl = (value) => (isStoredPicture(value) ? `url("${value.replace(/[\\"\n\r\f]/g, (char) => `\\${char.charCodeAt(0).toString(16)} `)}")` : 'none');

  parts.pictures = Object.freeze({ fitImageSize, normalizeCropInsets, cropInsetsFromEdgeDrag, createCropInteractionController, isStoredPicture, isShownPicture, pictureCssUrl });
})(typeof globalThis !== 'undefined' ? globalThis : this);
