// The zoom: one factor for every sheet of the open workbook, 50 % to 200 % in
// steps of 5 %, kept out of the workbook. Changing it keeps the centre of the
// scrolled pane on the same content.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MIN_ZOOM = 0.5;
  const MAX_ZOOM = 2;
  const ZOOM_GRAIN = 0.05;
  const ZOOM_STEP = 0.1;
  const ZOOM_OUT_IDS = ['zoomOutButton', 'zoomOutRibbon'];
  const ZOOM_IN_IDS = ['zoomInButton', 'zoomInRibbon'];

  // The zoom a requested factor gives; NaN when it is no number.
  function zoomScale(factor) {
    const number = typeof factor === 'number' ? factor : Number.NaN;
    if (!Number.isFinite(number)) return Number.NaN;
    const rounded = Math.round(number / ZOOM_GRAIN) * ZOOM_GRAIN;
    return Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, Math.round(rounded * 100) / 100));
  }

  // The absolute offset that keeps the pane's centre on the same content:
  // base is the frozen base, position the native position, client the scroll
  // area's size. A pane at its start stays at its first cell.
  function zoomedCentreOffset(base, position, client, oldZoom, newZoom) {
    if (position === 0) return base;
    const oldHalf = Math.max(0, client - base * oldZoom) / 2;
    const newHalf = Math.max(0, client - base * newZoom) / 2;
    return base + (position + oldHalf) / oldZoom - newHalf / newZoom;
  }

  parts.push(function installZoom(app) {
    const state = app.state;
    const byId = (id) => app.document.getElementById(id);

    app.zoomScale = zoomScale;
    app.zoomedCentreOffset = zoomedCentreOffset;
    app.ZOOM_STEP = ZOOM_STEP;

    app.updateZoomControls = function () {
      const percent = Math.round(state.zoom * 100);
      const slider = byId('zoomSlider');
      if (slider) slider.value = String(percent);
      const label = byId('zoomLabel');
      if (label) label.textContent = percent + '%';
      for (const id of ZOOM_OUT_IDS) if (byId(id)) byId(id).disabled = percent <= MIN_ZOOM * 100;
      for (const id of ZOOM_IN_IDS) if (byId(id)) byId(id).disabled = percent >= MAX_ZOOM * 100;
    };

    app.setZoom = function (factor) {
      const scale = zoomScale(factor);
      if (!Number.isFinite(scale) || scale === state.zoom) return false;
      const area = app.scrollAreaElement();
      const client = { col: area ? area.clientWidth : 0, row: area ? area.clientHeight : 0 };
      const offsets = {};
      for (const axis of ['col', 'row']) {
        offsets[axis] = zoomedCentreOffset(app.frozenBase(axis), app.scrollPosition(axis), client[axis], state.zoom, scale);
      }
      state.zoom = scale;
      app.updateZoomControls();
      app.restoreScroll(offsets.col, offsets.row, state.scrollReach);
      app.scheduleRender();
      return true;
    };

    // The zoom was set from elsewhere (settings, a workbook load): bring the page to it.
    app.applyZoom = function (zoom) {
      if (app.setZoom(zoom)) return;
      app.updateZoomControls();
      app.updateVirtualExtent();
      app.scheduleRender();
    };

    app.zoomBy = (delta) => app.setZoom(state.zoom + delta);

    function isZoomKey(event, keys) {
      return (event.ctrlKey || event.metaKey) && !event.altKey && keys.includes(event.key);
    }

    // Ctrl + plus / minus / 0, wherever the focus is, unless a modal dialog holds the keyboard.
    function onZoomKey(event) {
      if (event.defaultPrevented || app.keyboardOwner(event) === 'dialog') return;
      let handled = true;
      if (isZoomKey(event, ['+', '='])) app.zoomBy(ZOOM_STEP);
      else if (isZoomKey(event, ['-', '_'])) app.zoomBy(-ZOOM_STEP);
      else if (isZoomKey(event, ['0'])) app.setZoom(1);
      else handled = false;
      if (handled) event.preventDefault();
    }

    app.bindZoomControls = function () {
      const on = (id, type, handler) => {
        const element = byId(id);
        if (element) element.addEventListener(type, handler);
      };
      for (const id of ZOOM_OUT_IDS) on(id, 'click', () => app.zoomBy(-ZOOM_STEP));
      for (const id of ZOOM_IN_IDS) on(id, 'click', () => app.zoomBy(ZOOM_STEP));
      on('zoomResetRibbon', 'click', () => app.setZoom(1));
      on('zoomSlider', 'input', (event) => app.setZoom(Number(event.target.value) / 100));
      app.root.addEventListener('keydown', onZoomKey);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
