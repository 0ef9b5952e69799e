// One repaint per animation frame: changes schedule it, the frame sizes the
// canvases to their boxes and lets every painting feature draw.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const CANVAS_IDS = ['gridCanvas', 'columnHeaderCanvas', 'rowHeaderCanvas'];

  // Backing stores stay at most twice their box, whatever the display's ratio.
  const MAX_PIXEL_RATIO = 2;
  // Floating items this far outside the visible grid are not built.
  const NEAR_VIEW = 40;

  // The backing size of a canvas for its box at the device pixel ratio.
  function backingSize(cssWidth, cssHeight, ratio) {
    const scale = Number.isFinite(ratio) ? Math.min(MAX_PIXEL_RATIO, Math.max(1, ratio)) : 1;
    return { width: Math.max(0, Math.floor(cssWidth * scale)), height: Math.max(0, Math.floor(cssHeight * scale)) };
  }

  parts.push(function installRenderLoop(app) {
    const state = app.state;
    const byId = (id) => app.document.getElementById(id);

    // The grid canvas's box as the frame measured it before anything was
    // written: the layers placing their items read this, so a repaint lays the
    // page out once instead of once per reader.
    let gridBox = null;
    // What waits for the grid's next paint.
    const afterGridPaint = [];

    app.resizeCanvases = function () {
      const ratio = app.root.devicePixelRatio || 1;
      for (const id of CANVAS_IDS) {
        const canvas = byId(id);
        if (!canvas) continue;
        const box = { width: canvas.clientWidth, height: canvas.clientHeight };
        if (id === 'gridCanvas') gridBox = box;
        const size = backingSize(box.width, box.height, ratio);
        if (canvas.width !== size.width) canvas.width = size.width;
        if (canvas.height !== size.height) canvas.height = size.height;
      }
    };

    app.gridViewBox = function () {
      if (gridBox) return gridBox;
      const canvas = byId('gridCanvas');
      return canvas ? { width: canvas.clientWidth, height: canvas.clientHeight } : { width: 0, height: 0 };
    };

    // Whether a floating item's view box is on or near the visible grid.
    app.nearGridView = function (box) {
      const { width, height } = app.gridViewBox();
      return box.left <= width + NEAR_VIEW && box.top <= height + NEAR_VIEW && box.left + box.width >= -NEAR_VIEW && box.top + box.height >= -NEAR_VIEW;
    };

    app.render = function () {
      state.renderScheduled = false;
      if (app.optional('showBusyBeforeRender')) return;
      // A painter that throws must not leave a wait shown for good.
      try {
        app.optional('refreshStaleVirtualExtent');
        app.optional('sizeSheetContent');
        app.resizeCanvases();
        app.optional('paintGrid');
        app.optional('renderCharts');
        app.optional('renderObjects');
        app.optional('renderPivotControls');
        app.optional('renderWatchWindow');
        app.optional('updateToolbarFromCell');
        app.optional('updateSelectionDisplays');
        app.optional('syncSheetsContextualTabs');
        app.optional('updateHelpLive');
      } finally {
        app.optional('endBusyRender');
        for (const then of afterGridPaint.splice(0)) then();
      }
    };

    // Runs `then` after the next repaint that paints the grid.
    app.whenGridPainted = function (then) {
      afterGridPaint.push(then);
      app.scheduleRender();
    };

    // A frame whose repaint was already done (by a resize or a press, below)
    // skips it, and so does one while the repaint waits for a paint (below).
    // `inFrame` tells a repaint run by a frame from one run between frames.
    let inFrame = false;
    let waitingForPaint = false;
    const renderDue = () => state.renderScheduled && !waitingForPaint;
    const renderIfScheduled = () => {
      inFrame = true;
      try {
        if (renderDue()) app.render();
      } finally {
        inFrame = false;
      }
    };

    // A key or a click is painted as soon as its handlers are done, not at the
    // next animation frame: WebKit shows a canvas drawn between frames at
    // once, up to a frame sooner. One such repaint per frame, so a burst of
    // presses still shares frames.
    const pressPaints = app.newTaskQueue();
    let pressPaintTaken = false;
    const paintPress = () => {
      if (!renderDue() || pressPaintTaken) return;
      pressPaintTaken = true;
      app.root.requestAnimationFrame(() => (pressPaintTaken = false));
      app.render();
    };
    for (const type of ['keydown', 'pointerdown']) app.root.addEventListener(type, () => pressPaints.post(paintPress), true);

    app.scheduleRender = function () {
      if (state.renderScheduled) return;
      state.renderScheduled = true;
      app.root.requestAnimationFrame(renderIfScheduled);
    };

    // A repaint put off until what the page shows now has been painted. A
    // frame paints after its callbacks, so one asked for inside a frame runs
    // in the next frame, and one asked for between frames (by a press) in the
    // frame after next: in the next, it would run before that frame's paint.
    // Until then no press repaints either, though the frame may come first.
    app.scheduleRenderAfterPaint = function () {
      state.renderScheduled = true;
      waitingForPaint = true;
      const afterPaint = () => {
        waitingForPaint = false;
        renderIfScheduled();
      };
      if (inFrame) app.root.requestAnimationFrame(afterPaint);
      else app.root.requestAnimationFrame(() => app.root.requestAnimationFrame(afterPaint));
    };

    // True once the grid canvas has a drawing surface of non-zero size.
    app.hasRuntimeGrid = function () {
      const canvas = byId('gridCanvas');
      return Boolean(canvas && canvas.width > 0 && canvas.height > 0 && canvas.clientWidth > 0 && canvas.clientHeight > 0);
    };

    // A grid whose box changed size (a side panel opened or closed, the window
    // was resized) is repainted in the frame that laid it out: the observer
    // runs after that layout, before the paint. Left to the next frame, the
    // old picture would show stretched to the new box for a frame, and the
    // page would be painted twice.
    app.observeViewportSize = function () {
      const viewport = byId('gridViewport');
      if (!viewport || typeof app.root.ResizeObserver !== 'function') return;
      new app.root.ResizeObserver(() => {
        const size = app.worksheetViewportSize();
        if (!gridBox || size.width !== gridBox.width || size.height !== gridBox.height) app.render();
      }).observe(viewport);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
