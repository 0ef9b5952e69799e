// The Draw tab's tools: choosing Select, Pen, Highlighter or Eraser, the sheet
// surface taking every press while a tool is active, and drawing a stroke with
// the pointer over a preview canvas until the release saves it.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SELECT = 'select';
  const TOOLS = new Set([SELECT, 'pen', 'marker', 'eraser']);
  const DRAWING_TOOLS = new Set(['pen', 'marker']);
  const DEFAULT_COLOUR = '#2563eb';
  const THICKNESSES = new Set([1, 2, 4, 6, 8]);
  const DEFAULT_THICKNESS = 2;
  const MARKER_WIDTH_FACTOR = 4;
  const OPACITY = Object.freeze({ pen: 1, marker: 0.32 });
  const COLOUR = /^#[0-9a-f]{6}$/i;

  parts.push(function installInkTool(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    state.inkTool = SELECT;
    state.inkStroke = null;

    // The style of a new stroke from the Stroke group, in screen pixels.
    function strokeStyle(tool) {
      const colourInput = byId('inkColorInput');
      const widthSelect = byId('inkWidthSelect');
      const colour = colourInput && COLOUR.test(colourInput.value) ? colourInput.value.toLowerCase() : DEFAULT_COLOUR;
      const chosen = widthSelect ? Number(widthSelect.value) : NaN;
      const thickness = THICKNESSES.has(chosen) ? chosen : DEFAULT_THICKNESS;
      const width = thickness * (tool === 'marker' ? MARKER_WIDTH_FACTOR : 1) * state.zoom;
      return { colour, width, opacity: OPACITY[tool] };
    }

    const pixelRatio = () => Number(app.root.devicePixelRatio) || 1;

    function previewCanvas() {
      const grid = byId('gridCanvas');
      const canvas = doc.createElement('canvas');
      canvas.className = 'ink-preview';
      const ratio = pixelRatio();
      Object.assign(canvas.style, { left: `${grid.offsetLeft}px`, top: `${grid.offsetTop}px`, width: `${grid.clientWidth}px`, height: `${grid.clientHeight}px` });
      canvas.width = Math.ceil(grid.clientWidth * ratio);
      canvas.height = Math.ceil(grid.clientHeight * ratio);
      grid.parentNode.appendChild(canvas);
      return canvas;
    }

    const repaint = (stroke) => app.paintInk(stroke.canvas, stroke.points, stroke.style, pixelRatio());

    app.cancelInkStroke = function () {
      const stroke = state.inkStroke;
      if (!stroke) return false;
      state.inkStroke = null;
      stroke.canvas.remove();
      return true;
    };

    function showTool(tool) {
      for (const button of doc.querySelectorAll('[data-ink-tool]')) {
        const pressed = button.dataset.inkTool === tool;
        button.classList.toggle('active', pressed);
        button.setAttribute('aria-pressed', String(pressed));
      }
      const surface = byId('sheetContent');
      if (surface) {
        surface.classList.toggle('ink-mode', tool !== SELECT);
        surface.dataset.inkMode = tool;
      }
    }

    app.setInkTool = function (tool) {
      if (!TOOLS.has(tool)) return false;
      app.cancelInkStroke();
      state.inkTool = tool;
      showTool(tool);
      if (DRAWING_TOOLS.has(tool)) {
        app.optional('cancelSheetObjectDraw');
        if (state.editing) app.finishEdit(true);
        app.optional('clearObjectSelection');
        const grid = byId('gridCanvas');
        if (grid) grid.focus({ preventScroll: true });
      }
      return true;
    };

    function startStroke(event) {
      if (state.inkStroke || !app.canEditFloatingObjects()) return;
      const tool = state.inkTool;
      const stroke = { sheet: state.workbook.activeSheet(), tool, style: strokeStyle(tool), pointerId: event.pointerId, points: [], canvas: previewCanvas() };
      app.addInkPoint(stroke.points, app.gridPointOf(event, true));
      state.inkStroke = stroke;
      stroke.canvas.addEventListener('lostpointercapture', () => {
        if (state.inkStroke === stroke) app.cancelInkStroke();
      });
      try {
        stroke.canvas.setPointerCapture(event.pointerId);
      } catch {
        // A synthetic press has no pointer to capture; the window still sees its moves.
      }
      repaint(stroke);
    }

    const ownStroke = (event) => state.inkStroke && event.pointerId === state.inkStroke.pointerId;

    function followPointer(event) {
      if (!ownStroke(event)) return;
      const stroke = state.inkStroke;
      if (app.addInkPoint(stroke.points, app.gridPointOf(event, true))) repaint(stroke);
    }

    function finishStroke(event) {
      if (!ownStroke(event)) return;
      const stroke = state.inkStroke;
      app.addInkPoint(stroke.points, app.gridPointOf(event, true));
      app.cancelInkStroke();
      if (state.workbook.activeSheet() === stroke.sheet && app.canEditFloatingObjects()) app.saveInkStroke(stroke);
    }

    function dropStroke(event) {
      if (ownStroke(event)) app.cancelInkStroke();
    }

    // While a tool is active the surface takes the press before the grid,
    // the objects and the charts under it.
    function onPress(event) {
      if (state.inkTool === SELECT || event.button !== 0) return;
      event.preventDefault();
      event.stopPropagation();
      if (DRAWING_TOOLS.has(state.inkTool)) startStroke(event);
      else app.eraseInkAt(app.gridPointOf(event, true));
    }

    function swallow(event) {
      if (state.inkTool === SELECT) return;
      event.preventDefault();
      event.stopPropagation();
    }

    function onKey(event) {
      // Escape belongs to the tool only while the grid has the keyboard.
      if (event.key !== 'Escape' || state.inkTool === SELECT || event.defaultPrevented || state.editing || app.keyboardOwner(event) !== 'grid') return;
      event.preventDefault();
      app.setInkTool(SELECT);
    }

    app.bindInk = function () {
      for (const button of doc.querySelectorAll('[data-ink-tool]')) {
        app.wireControl(button, 'click', () => app.setInkTool(button.dataset.inkTool), { needs: 'setInkTool' });
      }
      app.markControlsWired('inkColorInput', 'inkWidthSelect');
      const surface = byId('sheetContent');
      if (surface) {
        surface.addEventListener('pointerdown', onPress, true);
        for (const type of ['click', 'dblclick']) surface.addEventListener(type, swallow, true);
      }
      const scroller = app.scrollAreaElement();
      if (scroller) scroller.addEventListener('scroll', () => app.cancelInkStroke());
      app.root.addEventListener('pointermove', followPointer);
      app.root.addEventListener('pointerup', finishStroke);
      app.root.addEventListener('pointercancel', dropStroke);
      doc.addEventListener('keydown', onKey);
    };

    app.defineSmokeMembers({
      inkTool: () => state.inkTool,
      setInkTool: (tool) => app.setInkTool(tool),
      inkStrokeInProgress: () => (state.inkStroke ? app.smokeCopy({ tool: state.inkStroke.tool, style: state.inkStroke.style, points: state.inkStroke.points.length }) : null),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
