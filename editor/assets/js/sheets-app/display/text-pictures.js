// Cell texts kept as pictures for the screen grid: shaping and drawing a text
// is most of a repaint, copying its pixels is cheap. A text still shown two
// paints after it was first drawn is drawn once more into a shared picture
// page after the paint, at the same sub-pixel offset, and later paints copy it
// while its font, colour, alignment and offset stay the same (texts that only
// pass through the view while scrolling fast stay text). Pages are few and
// reused least recently used first, so scrolling through unique values keeps
// memory bounded. Output for printing or export never comes here: it draws its
// text as text.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const PAGE_SIZE = 2048;
  const PAGE_LIMIT = 2;
  const SEEN_LIMIT = 20000;
  // Paints between a text's first drawing and its picture, and pictures made after one paint.
  const SETTLE_PAINTS = 2;
  const MADE_PER_PAINT = 400;

  // `createSurface(width, height)` gives a canvas the pictures are drawn on.
  function createTextPictures(createSurface) {
    // Texts by what else decides their look (font, colour, alignment, offset),
    // as maps nested in that order, so that finding them builds no key: each
    // text's record holds the paint it was first drawn in and its picture.
    const groups = new Map();
    let last = null;
    let waitingRecords = 0;
    let pages = [];
    let current = null;
    let queue = [];
    let paint = 0;
    let scale = 0;
    let zoom = 0;
    let shift = { x: 0, y: 0 };
    let usable = false;
    // At scale 1 with a whole-pixel shift the grid's own transform copies pixel for pixel too.
    let plain = false;

    function clear() {
      for (const page of pages) page.surface.width = 0;
      pages = [];
      current = null;
      groups.clear();
      last = null;
      waitingRecords = 0;
      queue = [];
    }

    // The map under `key` in `map`, made when missing.
    function childOf(map, key) {
      let child = map.get(key);
      if (!child) map.set(key, (child = new Map()));
      return child;
    }

    // Forgets the texts of `map`'s groups (`depth` maps further down) still
    // waiting for a picture, keeping the pictures; maps left empty go too.
    function dropWaiting(map, depth) {
      for (const [key, child] of map) {
        if (depth > 0) dropWaiting(child, depth - 1);
        else for (const [text, record] of child.texts) if (!record.picture) child.texts.delete(text);
        if ((depth > 0 ? child.size : child.texts.size) === 0) map.delete(key);
      }
    }

    function forgetWaiting() {
      dropWaiting(groups, 4);
      last = null;
      waitingRecords = 0;
    }

    // The texts drawn like this line; consecutive cells mostly share them.
    function groupOf(font, color, align, offsetX, offsetY) {
      if (last && last.font === font && last.color === color && last.align === align && last.offsetX === offsetX && last.offsetY === offsetY) return last.texts;
      const byOffsetY = childOf(childOf(childOf(childOf(groups, font), color), align), offsetX);
      let group = byOffsetY.get(offsetY);
      if (!group) byOffsetY.set(offsetY, (group = { font, color, align, offsetX, offsetY, texts: new Map() }));
      last = group;
      return group.texts;
    }

    // Reads the context's transform: pictures are copied pixel for pixel, so
    // only a plain scale with a translation can use them.
    function beginPaint(ctx, viewZoom) {
      const matrix = typeof ctx.getTransform === 'function' ? ctx.getTransform() : null;
      usable = Boolean(matrix) && matrix.b === 0 && matrix.c === 0 && matrix.a > 0 && matrix.a === matrix.d;
      if (!usable) return;
      if (matrix.a !== scale || viewZoom !== zoom) clear();
      scale = matrix.a;
      zoom = viewZoom;
      shift = { x: matrix.e, y: matrix.f };
      plain = scale === 1 && Number.isInteger(shift.x) && Number.isInteger(shift.y);
      paint += 1;
    }

    function resetPage(page) {
      for (const [texts, text] of page.texts) texts.delete(text);
      page.texts = [];
      page.ctx.setTransform(1, 0, 0, 1, 0, 0);
      page.ctx.clearRect(0, 0, PAGE_SIZE, PAGE_SIZE);
      page.x = 0;
      page.y = 0;
      page.rowHeight = 0;
    }

    const fits = (page, width, height) => (page.x + width <= PAGE_SIZE ? page.y : page.y + page.rowHeight) + height <= PAGE_SIZE;

    // A page with room for the picture: the current one, a new one, or the least recently used one emptied.
    function pageFor(width, height) {
      if (current && fits(current, width, height)) return current;
      if (pages.length < PAGE_LIMIT) {
        const surface = createSurface(PAGE_SIZE, PAGE_SIZE);
        current = { surface, ctx: surface.getContext('2d'), texts: [], x: 0, y: 0, rowHeight: 0, used: paint };
        pages.push(current);
        return current;
      }
      const oldest = pages.reduce((least, page) => (page.used < least.used ? page : least));
      // Every page shows in this paint: the view needs more pictures than are kept.
      if (oldest.used === paint) return null;
      resetPage(oldest);
      oldest.used = paint;
      current = oldest;
      return current;
    }

    // The picture's size around the text's advance: room for overhanging glyphs and a line's height either side of the middle.
    function pictureSize(layout, line) {
      const margin = Math.ceil(layout.size * scale * 0.3) + 2;
      const half = Math.ceil(layout.size * scale) + 2;
      const inked = Math.ceil(line.width * scale);
      return { margin, half, inked, width: inked + 2 * margin + 1, height: 2 * half + 1 };
    }

    function makePicture(item) {
      const { texts, record, line, layout, color, offsetX, offsetY } = item;
      const { margin, half, inked, width, height } = item.size;
      const page = pageFor(width, height);
      if (!page) return false;
      if (page.x + width > PAGE_SIZE) {
        page.y += page.rowHeight;
        page.x = 0;
        page.rowHeight = 0;
      }
      const anchorX = margin + (layout.align === 'right' ? inked : layout.align === 'center' ? Math.ceil(inked / 2) : 0);
      const picture = { page, x: page.x, y: page.y, width, height, anchorX, anchorY: half };
      page.x += width;
      page.rowHeight = Math.max(page.rowHeight, height);
      const ctx = page.ctx;
      ctx.setTransform(scale, 0, 0, scale, picture.x + anchorX + offsetX, picture.y + half + offsetY);
      ctx.font = layout.font;
      ctx.fillStyle = color;
      ctx.textAlign = layout.align;
      ctx.textBaseline = 'middle';
      ctx.fillText(line.text, 0, 0);
      page.texts.push([texts, line.text]);
      record.picture = picture;
      waitingRecords -= 1;
      return true;
    }

    // Copies the line's picture into ctx (whose state drawCellText set) and
    // answers true; false when the line is to be drawn as text this time.
    function draw(ctx, layout, line, color) {
      if (!usable) return false;
      const deviceX = scale * layout.x + shift.x;
      const deviceY = scale * line.y + shift.y;
      const pixelX = Math.floor(deviceX);
      const pixelY = Math.floor(deviceY);
      const offsetX = deviceX - pixelX;
      const offsetY = deviceY - pixelY;
      const texts = groupOf(layout.font, color, layout.align, offsetX, offsetY);
      const record = texts.get(line.text);
      const picture = record && record.picture;
      if (!picture) {
        if (!record) {
          if (waitingRecords >= SEEN_LIMIT) forgetWaiting();
          groupOf(layout.font, color, layout.align, offsetX, offsetY).set(line.text, { first: paint, picture: null });
          waitingRecords += 1;
        } else if (paint - record.first >= SETTLE_PAINTS) {
          const size = pictureSize(layout, line);
          if (size.width <= PAGE_SIZE / 2 && size.height <= PAGE_SIZE / 8) queue.push({ texts, record, line, layout, color, offsetX, offsetY, size });
        }
        return false;
      }
      picture.page.used = paint;
      if (plain) {
        ctx.drawImage(picture.page.surface, picture.x, picture.y, picture.width, picture.height, pixelX - picture.anchorX - shift.x, pixelY - picture.anchorY - shift.y, picture.width, picture.height);
        return true;
      }
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(picture.page.surface, picture.x, picture.y, picture.width, picture.height, pixelX - picture.anchorX, pixelY - picture.anchorY, picture.width, picture.height);
      ctx.setTransform(scale, 0, 0, scale, shift.x, shift.y);
      return true;
    }

    // Whether copies into ctx land pixel for pixel as into the grid: it draws
    // under the transform the paint began with (another canvas of the same scale).
    function sameTransform(ctx) {
      if (!usable || typeof ctx.getTransform !== 'function') return false;
      const matrix = ctx.getTransform();
      return matrix.a === scale && matrix.d === scale && matrix.b === 0 && matrix.c === 0 && matrix.e === shift.x && matrix.f === shift.y;
    }

    // Draws the pictures this paint asked for, after its texts are on screen.
    function endPaint() {
      const waiting = queue;
      queue = [];
      let made = 0;
      for (const item of waiting) {
        if (item.record.picture || item.texts.get(item.line.text) !== item.record) continue;
        if (made === MADE_PER_PAINT || !makePicture(item)) break;
        made += 1;
      }
    }

    return Object.freeze({ beginPaint, draw, sameTransform, endPaint, clear });
  }

  parts.push(function installTextPictures(app) {
    const documentRef = app.document;
    const createSurface = (width, height) => {
      const canvas = documentRef.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      return canvas;
    };
    app.gridTextPictures = createTextPictures(createSurface);
    // A font that finishes loading changes the look of texts kept under its name.
    const fonts = documentRef && documentRef.fonts;
    if (fonts && typeof fonts.addEventListener === 'function') fonts.addEventListener('loadingdone', () => app.gridTextPictures.clear());
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
