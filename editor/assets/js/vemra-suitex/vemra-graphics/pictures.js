// Graphics runtime: pictures on a sheet: the size a new picture is inserted
// at, crop insets and their edge drags, and the checked picture addresses that may be shown.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});

  const { MIN_SIZE, rect } = parts.geometry;
  const FIT = Object.freeze({ width: 260, height: 180 });
  const MAX_CROP_PAIR = 95;
  // A cropped picture's box is the part it keeps (crop "box": "kept"); its insets are percent of the whole picture.
  const KEPT = 'kept';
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

  // The most an opposite pair of insets may add up to: 95, and less where the
  // kept part of a picture `size` pixels long would be shorter than an object may be.
  const mostCropped = (size) => Math.min(MAX_CROP_PAIR, size > MIN_SIZE ? 100 - (MIN_SIZE * 100) / size : 0);

  // The insets after dragging `edge` by (dx, dy) view pixels over a whole
  // picture of `width` × `height` sheet pixels: the travel is unzoomed and
  // turned into the picture's own frame; left and top grow with rightward and
  // downward travel, right and bottom shrink; a pair stays within 95 and keeps
  // the kept part at least an object's smallest size.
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
    insets[edge] = round2(Math.max(0, Math.min(mostCropped(size) - insets[OPPOSITE[edge]], wanted)));
    return insets;
  }

  const isKeptCrop = (crop) => Boolean(crop && crop.box === KEPT);

  // An offset (dx, dy) in a picture's own frame, turned with the picture.
  function turned(dx, dy, rotation) {
    const turn = (Number(rotation) || 0) * RADIANS;
    return { x: dx * Math.cos(turn) - dy * Math.sin(turn), y: dx * Math.sin(turn) + dy * Math.cos(turn) };
  }

  // The whole picture's frame around a kept box (unrotated, sheet pixels) and its centre.
  function wholePictureFrame(box, crop, rotation = 0) {
    const insets = normalizeCropInsets(crop);
    const width = (box.width * 100) / (100 - insets.left - insets.right);
    const height = (box.height * 100) / (100 - insets.top - insets.bottom);
    const shift = turned((width * (insets.left - insets.right)) / 200, (height * (insets.top - insets.bottom)) / 200, rotation);
    return { centreX: box.left + box.width / 2 - shift.x, centreY: box.top + box.height / 2 - shift.y, width, height, rotation: Number(rotation) || 0 };
  }

  // The kept part of a whole picture's frame: its unrotated box and the insets
  // it keeps (an opposite pair narrowed together where the part would be
  // shorter than an object may be).
  function keptPictureBox(frame, crop) {
    const insets = normalizeCropInsets(crop);
    for (const [a, b, size] of [['left', 'right', frame.width], ['top', 'bottom', frame.height]]) {
      const most = mostCropped(size);
      const sum = insets[a] + insets[b];
      if (sum <= most) continue;
      insets[a] = Math.floor((insets[a] * most * 100) / sum) / 100;
      insets[b] = Math.floor((most - insets[a]) * 100) / 100;
    }
    const width = (frame.width * (100 - insets.left - insets.right)) / 100;
    const height = (frame.height * (100 - insets.top - insets.bottom)) / 100;
    const shift = turned((frame.width * (insets.left - insets.right)) / 200, (frame.height * (insets.top - insets.bottom)) / 200, frame.rotation);
    // In hundredths of a pixel, as every stored size.
    const box = rect(round2(frame.centreX + shift.x - width / 2), round2(frame.centreY + shift.y - height / 2), round2(width), round2(height));
    return { box, crop: { ...insets, box: KEPT } };
  }

  // A picture cropped the earlier way (its box the whole picture, its insets
  // hiding parts of it) as one whose box is the kept part: {offsetX, offsetY,
  // width, height, crop} to set, the offsets moved by as much as the box; null
  // when there is nothing to change.
  function keptCropPatch(object) {
    if (!object || object.type !== 'image' || !object.crop || typeof object.crop !== 'object' || isKeptCrop(object.crop)) return null;
    const insets = normalizeCropInsets(object.crop);
    if (CROP_SIDES.every((side) => insets[side] === 0)) return null;
    const width = Number(object.width) || 0;
    const height = Number(object.height) || 0;
    const frame = { centreX: width / 2, centreY: height / 2, width, height, rotation: Number(object.rotation) || 0 };
    const kept = keptPictureBox(frame, insets);
    const anchor = object.anchor || {};
    return {
      offsetX: round2((Number(anchor.offsetX) || 0) + kept.box.left),
      offsetY: round2((Number(anchor.offsetY) || 0) + kept.box.top),
      width: kept.box.width,
      height: kept.box.height,
      crop: kept.crop,
    };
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

  parts.pictures = Object.freeze({
    fitImageSize,
    normalizeCropInsets,
    cropInsetsFromEdgeDrag,
    createCropInteractionController,
    isKeptCrop,
    wholePictureFrame,
    keptPictureBox,
    keptCropPatch,
    isStoredPicture,
    isShownPicture,
    pictureCssUrl,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
