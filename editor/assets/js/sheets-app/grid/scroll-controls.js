// The grid's scrolling input: the wheel turned into whole-row and whole-column
// steps, the four arrow buttons, and the native scroll and window resize events.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Pixels per line and per page for wheel events that count lines or pages.
  const LINE_PIXELS = 20;
  const PAGE_PIXELS = 400;
  // An amount this large is one step at once (a mouse wheel notch).
  const WHOLE_STEP_PIXELS = 60;
  // Smaller amounts (trackpads) add up until they reach one step.
  const STEP_THRESHOLD = Object.freeze({ row: 18, col: 24 });
  const CTRL_WHEEL_ZOOM_STEP = 0.1;
  const BUTTONS = Object.freeze([
    ['scrollColPrev', 'col', -1],
    ['scrollColNext', 'col', 1],
    ['scrollRowPrev', 'row', -1],
    ['scrollRowNext', 'row', 1],
  ]);

  // One axis's wheel amount as at most one step: {step (-1, 0 or 1), accumulator}.
  function wheelStep(accumulator, amount, threshold) {
    if (Math.abs(amount) >= WHOLE_STEP_PIXELS) return { step: Math.sign(amount), accumulator: 0 };
    let total = Math.sign(accumulator) !== 0 && Math.sign(accumulator) !== Math.sign(amount) ? 0 : accumulator;
    total += amount;
    if (Math.abs(total) >= threshold) return { step: Math.sign(total), accumulator: total - Math.sign(total) * threshold };
    return { step: 0, accumulator: total };
  }

  // The horizontal and vertical pixel amounts of a wheel event; Shift turns vertical into horizontal.
  function wheelAmounts(event) {
    const factor = event.deltaMode === 1 ? LINE_PIXELS : event.deltaMode === 2 ? PAGE_PIXELS : 1;
    const x = (Number(event.deltaX) || 0) + (event.shiftKey ? Number(event.deltaY) || 0 : 0);
    const y = event.shiftKey ? 0 : Number(event.deltaY) || 0;
    return { col: x * factor, row: y * factor };
  }

  parts.push(function installScrollControls(app) {
    const state = app.state;
    state.wheelAccumulator = { row: 0, col: 0 };

    app.wheelStep = wheelStep;
    app.wheelAmounts = wheelAmounts;

    // Handles one wheel event on the grid; true when it was taken.
    app.gridDiscreteWheel = function (event) {
      if (event.ctrlKey || event.metaKey) {
        if (!event.deltaY) return false;
        event.preventDefault();
        app.zoomBy(event.deltaY < 0 ? CTRL_WHEEL_ZOOM_STEP : -CTRL_WHEEL_ZOOM_STEP);
        return true;
      }
      const amounts = wheelAmounts(event);
      if (amounts.col === 0 && amounts.row === 0) return false;
      event.preventDefault();
      let moved = false;
      for (const axis of ['row', 'col']) {
        if (amounts[axis] === 0) continue;
        const result = wheelStep(state.wheelAccumulator[axis], amounts[axis], STEP_THRESHOLD[axis]);
        state.wheelAccumulator[axis] = result.accumulator;
        if (result.step !== 0 && app.scrollByCell(axis, result.step)) moved = true;
      }
      if (moved) app.scheduleRender();
      return true;
    };

    function onNativeScroll() {
      app.optional('hideCommentHover');
      app.optional('positionValidationMessage');
      app.scheduleRender();
    }

    function onWindowResize() {
      app.updateVirtualExtent();
      app.scheduleRender();
    }

    let bound = false;
    app.bindViewportControls = function () {
      if (bound) return;
      bound = true;
      const byId = (id) => app.document.getElementById(id);
      const viewport = byId('gridViewport');
      if (viewport) viewport.addEventListener('wheel', app.gridDiscreteWheel, { passive: false, capture: true });
      for (const [id, axis, direction] of BUTTONS) {
        const button = byId(id);
        if (button) button.addEventListener('click', () => {
          if (app.scrollByCell(axis, direction)) app.scheduleRender();
        });
      }
      const area = app.scrollAreaElement();
      if (area) area.addEventListener('scroll', onNativeScroll, { passive: true });
      app.root.addEventListener('resize', onWindowResize);
      app.bindZoomControls();
      app.updateZoomControls();
    };

    app.defineSmokeMembers({
      cellRect: (row, col) => app.smokeCopy(app.cellRect(app.smokeIndex(row), app.smokeIndex(col))),
      // Native positions, the absolute offsets they stand for, the track and the panes.
      scrollState() {
        const viewport = app.worksheetViewportSize();
        const firstScrolling = (entries, frozen) => (entries.find((entry) => entry.index >= frozen) || { index: frozen }).index;
        return app.smokeCopy({
          left: app.scrollPosition('col'),
          top: app.scrollPosition('row'),
          offsetLeft: app.scrolledOffset('col'),
          offsetTop: app.scrolledOffset('row'),
          maxLeft: app.scrollRange('col'),
          maxTop: app.scrollRange('row'),
          firstRow: firstScrolling(app.visibleRows(viewport.height), app.freezeRows()),
          firstCol: firstScrolling(app.visibleColumns(viewport.width), app.freezeCols()),
          frozenRows: app.freezeRows(),
          frozenCols: app.freezeCols(),
          zoom: state.zoom,
          reach: { row: state.scrollReach.row, col: state.scrollReach.col },
          extent: state.extentSize,
          viewport,
        });
      },
      freeze(rows, cols) {
        state.workbook.setFreeze(state.workbook.activeSheet(), app.smokeIndex(rows), app.smokeIndex(cols));
        app.rebuildOffsets();
        app.restoreScroll(0, 0, null);
        return true;
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
