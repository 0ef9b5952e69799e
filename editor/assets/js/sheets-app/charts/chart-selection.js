// Selecting, moving, resizing and deleting charts on the sheet: the active
// chart, its on-chart controls, and the pointer drag that records one step
// when the chart's place or size changed.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SIZE_BOUNDS = Object.freeze({ minWidth: 220, maxWidth: 1200, minHeight: 160, maxHeight: 800 });
  const clamp = (value, min, max) => Math.min(max, Math.max(min, value));

  // The chart's anchor offsets or size after a pointer travel of (dx, dy) view pixels.
  function draggedGeometry(drag, dx, dy, zoom) {
    const x = dx / zoom;
    const y = dy / zoom;
    if (drag.mode === 'move') return { offsetX: drag.offsetX + x, offsetY: drag.offsetY + y, width: drag.width, height: drag.height };
    return {
      offsetX: drag.offsetX,
      offsetY: drag.offsetY,
      width: clamp(drag.width + x, SIZE_BOUNDS.minWidth, SIZE_BOUNDS.maxWidth),
      height: clamp(drag.height + y, SIZE_BOUNDS.minHeight, SIZE_BOUNDS.maxHeight),
    };
  }

  parts.push(function installChartSelection(app) {
    const state = app.state;
    const doc = app.document;
    let drag = null;

    const activeSheet = () => state.workbook.activeSheet();
    const chartOf = (id) => (activeSheet().charts || []).find((chart) => chart.id === String(id)) || null;
    app.activeChart = () => (state.activeChartId ? chartOf(state.activeChartId) : null);
    app.draggedChartGeometry = draggedGeometry;

    app.selectChart = function (id) {
      if (!chartOf(id)) return false;
      state.activeChartId = String(id);
      app.optional('clearObjectSelection');
      app.syncSheetsContextualTabs({ activate: true });
      app.syncChartStyleGallery();
      app.scheduleRender();
      return true;
    };

    app.deselectChart = function () {
      if (!state.activeChartId) return false;
      state.activeChartId = null;
      app.syncSheetsContextualTabs();
      app.scheduleRender();
      return true;
    };

    app.deleteChart = function (id) {
      if (!chartOf(id) || !app.ensureEditable('editObjects')) return false;
      app.mutateWorkbook('Delete chart', () => state.workbook.removeChart(activeSheet(), String(id)));
      if (state.activeChartId === String(id)) {
        state.activeChartId = null;
        app.optional('closeChartFormatPanel');
        app.syncSheetsContextualTabs();
      }
      return true;
    };

    app.deleteActiveChart = () => (state.activeChartId ? app.deleteChart(state.activeChartId) : false);

    // Puts the geometry on the chart record in place (the drag's step is recorded on release).
    function place(chart, geometry) {
      chart.anchor = { ...chart.anchor, offsetX: geometry.offsetX, offsetY: geometry.offsetY };
      chart.width = geometry.width;
      chart.height = geometry.height;
    }

    // Without the permission to edit objects a press only selects the chart,
    // and its release opens the panel on what was clicked, to be looked at.
    function startDrag(event, chart, mode) {
      const editable = app.canEditFloatingObjects();
      app.selectChart(chart.id);
      const anchor = chart.anchor || {};
      const box = event.target.closest('.sheet-chart').getBoundingClientRect();
      drag = {
        localX: event.clientX - box.left,
        localY: event.clientY - box.top,
        id: chart.id,
        mode: editable ? mode : 'inspect',
        x: event.clientX,
        y: event.clientY,
        offsetX: Number(anchor.offsetX) || 0,
        offsetY: Number(anchor.offsetY) || 0,
        width: chart.width,
        height: chart.height,
        before: editable ? state.workbook.captureDocument() : null,
      };
      event.preventDefault();
      event.target.setPointerCapture?.(event.pointerId);
    }

    function moveDrag(event) {
      const chart = drag && drag.mode !== 'inspect' && chartOf(drag.id);
      if (!chart) return;
      place(chart, draggedGeometry(drag, event.clientX - drag.x, event.clientY - drag.y, state.zoom));
      // A moved chart keeps its picture; a resized one is laid out and painted at its new size.
      app.renderCharts(chart.id, { repaint: drag.mode === 'resize' });
    }

    function endDrag() {
      const chart = drag && chartOf(drag.id);
      const started = drag;
      drag = null;
      if (!chart) return;
      const anchor = chart.anchor || {};
      const changed = anchor.offsetX !== started.offsetX || anchor.offsetY !== started.offsetY || chart.width !== started.width || chart.height !== started.height;
      if (!changed) {
        if (started.mode !== 'resize') openOnElement(chart, started.localX, started.localY, false);
        return;
      }
      state.workbook.touch();
      const after = state.workbook.captureDocument();
      app.pushHistory(app.workbookStep(started.mode === 'move' ? 'Move chart' : 'Resize chart', started.before, after));
      app.scheduleRender();
    }

    // A click on the chart body opens the panel on the picked element; nothing picked
    // opens it on the series unless it is already open on this chart (a double click always does).
    // The keyboard stays with the sheet, as on a shape.
    function openOnElement(chart, x, y, double) {
      const picked = app.chartElementAtPointer(chart.id, x, y);
      const stay = { focus: false };
      if (picked && picked.kind === 'point') {
        const halo = double ? null : { x: x / (chart.width * state.zoom), y: y / (chart.height * state.zoom) };
        app.openChartFormatPanel(chart.id, 'point', { series: picked.series, category: picked.category, halo }, stay);
      } else if (picked) app.openChartFormatPanel(chart.id, picked.kind, {}, stay);
      else if (double || !app.chartFormatPanelOpenOn(chart.id)) app.openChartFormatPanel(chart.id, 'series', {}, stay);
    }

    function button(className, icon, labelKey, action) {
      const control = doc.createElement('button');
      control.type = 'button';
      control.className = `chart-action ${className}`;
      control.dataset.chartAction = action;
      control.setAttribute('aria-label', app.t(labelKey));
      control.title = app.t(labelKey);
      const mark = doc.createElement('span');
      mark.setAttribute('aria-hidden', 'true');
      mark.textContent = icon;
      control.appendChild(mark);
      return control;
    }

    // The active chart's buttons and resize handle, added once per element.
    app.decorateChartElement = function (element) {
      if (element.querySelector('.chart-actions')) return;
      const actions = doc.createElement('div');
      actions.className = 'chart-actions';
      actions.append(button('chart-elements-button', '+', 'chartElements', 'elements'), button('chart-edit-button', '✎', 'editChart', 'edit'), button('chart-delete-button', '×', 'delete', 'delete'));
      const handle = doc.createElement('div');
      handle.className = 'chart-resize-handle';
      handle.dataset.chartAction = 'resize';
      element.append(actions, handle);
    };

    function onPress(event) {
      const element = event.target.closest('.sheet-chart');
      if (!element || event.button !== 0) return;
      const chart = chartOf(element.dataset.chartId);
      if (!chart) return;
      const action = event.target.closest('[data-chart-action]')?.dataset.chartAction;
      event.stopPropagation();
      if (action === 'delete') app.deleteChart(chart.id);
      else if (action === 'edit') app.openChartFormatPanel(chart.id, 'chart');
      else if (action === 'elements') app.optional('toggleChartElementsMenu', chart.id);
      else {
        // A press on the chart gives the grid the keyboard, so Delete and Escape reach the chart.
        app.focusGrid();
        startDrag(event, chart, action === 'resize' ? 'resize' : 'move');
      }
    }

    app.bindChartSelection = function () {
      const layer = doc.getElementById('chartLayer');
      if (!layer) return;
      layer.addEventListener('pointerdown', onPress);
      layer.addEventListener('pointermove', (event) => drag && moveDrag(event));
      layer.addEventListener('pointerup', () => drag && endDrag());
      layer.addEventListener('pointercancel', () => drag && endDrag());
      layer.addEventListener('dblclick', (event) => {
        const element = event.target.closest('.sheet-chart');
        const chart = element && !event.target.closest('[data-chart-action]') ? chartOf(element.dataset.chartId) : null;
        if (!chart) return;
        const box = element.getBoundingClientRect();
        openOnElement(chart, event.clientX - box.left, event.clientY - box.top, true);
      });
      layer.addEventListener('contextmenu', (event) => {
        const element = event.target.closest('.sheet-chart');
        if (!element || !app.selectChart(element.dataset.chartId)) return;
        app.optional('openChartContextMenu', event);
      });
    };

    app.defineSmokeMembers({
      selectChart: (id) => app.selectChart(id),
      activeChartId: () => state.activeChartId,
      historyLabels: () => state.undoStack.map((step) => step.label),
      chartGeometry(id) {
        const chart = chartOf(id);
        return chart ? app.smokeCopy({ anchor: chart.anchor, width: chart.width, height: chart.height }) : null;
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
