// Sparklines in the grid kept as images in device pixels: a repaint with the
// same series, scale, cell size and pixel phase copies each image instead of
// drawing every point again. Images unused for a whole paint are let go.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installSparklineImages(app) {
    const direct = app.paintSparkline;
    let images = new WeakMap();
    let earlierImages = new WeakMap();
    let painting = false;

    function startPaint() {
      if (painting) return;
      painting = true;
      earlierImages = images;
      images = new WeakMap();
      queueMicrotask(() => (painting = false));
    }

    function imageOf(item, kept, phase, draw) {
      const found = images.get(item) || earlierImages.get(item);
      const was = found && found.phase;
      const same = Boolean(found) && found.kept === kept && was.scale === phase.scale && was.zoom === phase.zoom &&
        was.width === phase.width && was.height === phase.height && was.x === phase.x && was.y === phase.y;
      const image = same ? found : { kept, phase, canvas: draw() };
      images.set(item, image);
      return image.canvas;
    }

    // Under the grid's plain scale the image starts at a whole device pixel
    // with the cell's own fraction inside it, so copying it gives the pixels
    // drawing in place would.
    function paintFromImage(ctx, found, rect, zoom) {
      const { group, item } = found;
      const matrix = ctx.getTransform();
      const scale = matrix.a;
      if (matrix.b !== 0 || matrix.c !== 0 || matrix.d !== scale || !(scale > 0)) return app.drawSparkline(ctx, rect, group, item, zoom);
      const left = matrix.e + scale * rect.x;
      const top = matrix.f + scale * rect.y;
      const pixelX = Math.floor(left);
      const pixelY = Math.floor(top);
      const phase = { scale, zoom, width: rect.width, height: rect.height, x: left - pixelX, y: top - pixelY };
      const canvas = imageOf(item, app.keptSparkline(item, group), phase, () => {
        const image = new root.OffscreenCanvas(Math.max(1, Math.ceil(phase.x + scale * rect.width)), Math.max(1, Math.ceil(phase.y + scale * rect.height)));
        const imageCtx = image.getContext('2d');
        imageCtx.setTransform(scale, 0, 0, scale, phase.x - scale * rect.x, phase.y - scale * rect.y);
        return app.drawSparkline(imageCtx, rect, group, item, zoom) ? image : null;
      });
      if (!canvas) return false;
      // The copy maps pixel to pixel; smoothing would blur it at fractional scales.
      const smoothing = ctx.imageSmoothingEnabled;
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(canvas, (pixelX - matrix.e) / scale, (pixelY - matrix.f) / scale, canvas.width / scale, canvas.height / scale);
      ctx.imageSmoothingEnabled = smoothing;
      return true;
    }

    app.paintSparkline = function (ctx, found, rect, view) {
      if (typeof root.OffscreenCanvas !== 'function' || typeof ctx.getTransform !== 'function') return direct(ctx, found, rect, view);
      startPaint();
      return paintFromImage(ctx, found, rect, view.zoom || 1);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
