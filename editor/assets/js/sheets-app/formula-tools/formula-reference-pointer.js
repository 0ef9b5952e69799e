// References written with the pointer while a formula is being edited: a
// press on the grid inserts the pressed cell (dragging widens it to a range),
// and a coloured outline can be grabbed to move the reference or, by a corner,
// to resize it.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const GROW = 6;
  const CORNER_REACH = 7;
  const EDGE_REACH = 6;
  const EDGE_DISTANCE = 100;
  const DRAG_CLASS = 'formula-reference-dragging';
  const CURSORS = Object.freeze({ resize: 'nwse-resize', move: 'grabbing', hover: 'grab' });
  // What the text after the caret may begin with, and the text before it end with.
  const AFTER_CARET = new Set([')', ',', ';', ':', '+', '-', '*', '/', '^', '&', '=', '<', '>']);
  const BEFORE_CARET = new Set(['=', '(', ',', ';', ':', '+', '-', '*', '/', '^', '&', '<', '>', '!']);

  parts.push(function installFormulaReferencePointer(app) {
    const state = app.state;
    const doc = app.document;
    const canvas = () => doc.getElementById('gridCanvas');
    const references = () => app.root.VemraFormulaReferences;

    const cellAt = (point) => ({ row: app.rowAtViewportY(point.y), col: app.colAtViewportX(point.x) });
    const clampRow = (row) => Math.min(app.LAST_ROW, Math.max(0, row));
    const clampCol = (col) => Math.min(app.LAST_COL, Math.max(0, col));
    const sheetSize = () => [app.LAST_ROW + 1, app.LAST_COL + 1];

    app.formulaCanAcceptPointerReference = function (input) {
      if (!input || !app.isFormulaText(input.value) || input.selectionStart !== input.selectionEnd) return false;
      const text = input.value;
      const caret = input.selectionStart;
      const assist = app.root.VemraFormulaAssist;
      if (assist && assist.isInsideString(text, caret)) return false;
      const after = text.slice(caret).trimStart();
      const before = text.slice(0, caret).trimEnd();
      return (after === '' || AFTER_CARET.has(after[0])) && before.length > 0 && BEFORE_CARET.has(before[before.length - 1]);
    };

    // The nearest grab on a coloured reference: a corner (by its distance) beats an edge.
    app.coloredFormulaBorderHit = function (point) {
      let best = null;
      for (const { token, range } of app.formulaFieldReferences()) {
        const rect = app.rangeRect(range);
        const right = rect.x + rect.width;
        const bottom = rect.y + rect.height;
        if (point.x < rect.x - GROW || point.x > right + GROW || point.y < rect.y - GROW || point.y > bottom + GROW) continue;
        const corners = { nw: [rect.x, rect.y], ne: [right, rect.y], sw: [rect.x, bottom], se: [right, bottom] };
        for (const [corner, [x, y]] of Object.entries(corners)) {
          const distance = Math.max(Math.abs(point.x - x), Math.abs(point.y - y));
          if (distance <= CORNER_REACH && (!best || distance < best.distance)) best = { token, range, mode: 'resize', corner, distance };
        }
        const nearEdge = [point.x - rect.x, right - point.x, point.y - rect.y, bottom - point.y].some((gap) => Math.abs(gap) <= EDGE_REACH);
        if (nearEdge && (!best || EDGE_DISTANCE < best.distance)) best = { token, range, mode: 'move', corner: '', distance: EDGE_DISTANCE };
      }
      return best;
    };

    function setCursor(cursor) {
      const grid = canvas();
      if (grid && grid.style.cursor !== cursor) grid.style.cursor = cursor;
    }

    function startDrag(event, drag) {
      state.formulaReferenceDrag = { ...drag, pointerId: event.pointerId };
      if (doc.body) doc.body.classList.add(DRAG_CLASS);
      const grid = canvas();
      if (grid && grid.setPointerCapture && event.pointerId !== undefined) {
        try {
          grid.setPointerCapture(event.pointerId);
        } catch {
          // A pointer already gone cannot be captured; the window still sees its release.
        }
      }
      const input = drag.input;
      app.root.requestAnimationFrame(() => input.focus({ preventScroll: true }));
    }

    // The field's text changed by a drag step: caret, list, colours and grid follow.
    function showStep(input, text, caret) {
      input.value = text;
      input.setSelectionRange(caret, caret);
      app.renderFormulaAutocomplete(input);
      app.refreshFormulaReferenceVisuals();
      app.scheduleRender();
    }

    app.beginColoredFormulaMove = function (event, input, point) {
      const hit = app.coloredFormulaBorderHit(point);
      if (!hit) return false;
      event.preventDefault();
      const start = cellAt(point);
      startDrag(event, { input, mode: hit.mode, corner: hit.corner, original: input.value, token: hit.token, range: hit.range, start, end: start });
      state.formulaReferencePreview = hit.range;
      setCursor(CURSORS[hit.mode]);
      app.scheduleRender();
      return true;
    };

    app.beginFormulaReferenceDrag = function (event, input, point) {
      event.preventDefault();
      const text = input.value;
      const equals = text.indexOf('=');
      const caret = input.selectionStart <= equals ? text.length : input.selectionStart;
      const start = cellAt(point);
      startDrag(event, { input, mode: 'insert', before: text.slice(0, caret), after: text.slice(caret), start, end: start });
      insertRange(state.formulaReferenceDrag, start);
      return true;
    };

    // A reference pointed on another sheet than the formula's is written with
    // that sheet's name, unless the student has just typed one.
    function pointedSheetPart(before) {
      if (!app.formulaPointsAway() || before.trimEnd().endsWith('!')) return '';
      return `${app.engines.model.sheetNameInFormula(state.workbook.activeSheet().name)}!`;
    }

    function insertRange(drag, end) {
      drag.end = end;
      const range = app.engines.model.normalizeRange({ minRow: drag.start.row, maxRow: end.row, minCol: drag.start.col, maxCol: end.col });
      const address = pointedSheetPart(drag.before) + app.rangeAddressText(range);
      state.formulaReferencePreview = range;
      showStep(drag.input, drag.before + address + drag.after, drag.before.length + address.length);
    }

    function moveReference(drag, cell) {
      const { range, token } = drag;
      const deltaRow = Math.min(app.LAST_ROW - range.maxRow, Math.max(-range.minRow, cell.row - drag.start.row));
      const deltaCol = Math.min(app.LAST_COL - range.maxCol, Math.max(-range.minCol, cell.col - drag.start.col));
      const text = references().translateToken(drag.original, token, deltaRow, deltaCol, ...sheetSize());
      if (text === null) return;
      state.formulaReferencePreview = { minRow: range.minRow + deltaRow, maxRow: range.maxRow + deltaRow, minCol: range.minCol + deltaCol, maxCol: range.maxCol + deltaCol };
      showStep(drag.input, text, token.end + text.length - drag.original.length);
    }

    function resizeReference(drag, cell) {
      const { token } = drag;
      const text = references().resizeToken(drag.original, token, drag.corner, clampRow(cell.row), clampCol(cell.col), ...sheetSize());
      if (text === null) return;
      const resized = references().scan(text).find((found) => found.start === token.start);
      if (!resized) return;
      state.formulaReferencePreview = app.formulaTokenRange(resized);
      showStep(drag.input, text, resized.end);
    }

    app.moveFormulaReferenceDrag = function (event) {
      const drag = state.formulaReferenceDrag;
      if (!drag) return false;
      const cell = cellAt(app.gridPointOf(event, true));
      if (drag.end && cell.row === drag.end.row && cell.col === drag.end.col) return true;
      if (drag.mode === 'insert') insertRange(drag, cell);
      else {
        drag.end = cell;
        if (drag.mode === 'move') moveReference(drag, cell);
        else resizeReference(drag, cell);
      }
      return true;
    };

    app.clearFormulaReferenceState = function () {
      const had = state.formulaReferenceDrag || state.formulaReferencePreview;
      state.formulaReferenceDrag = null;
      state.formulaReferencePreview = null;
      if (doc.body) doc.body.classList.remove(DRAG_CLASS);
      if (had) {
        setCursor('cell');
        app.scheduleRender();
      }
    };

    // Release ends the drag; a cancelled move or resize puts the text back as it was.
    app.endFormulaReferenceDrag = function (event, cancelled = false) {
      const drag = state.formulaReferenceDrag;
      if (!drag) return false;
      if (cancelled && drag.mode !== 'insert') drag.input.value = drag.original;
      app.clearFormulaReferenceState();
      const input = drag.input;
      input.focus({ preventScroll: true });
      app.renderFormulaAutocomplete(input);
      app.refreshFormulaReferenceVisuals();
      return true;
    };

    // The grid's pointer handlers ask here first; true means the gesture is ours.
    app.formulaPointerPress = function (event) {
      const input = app.formulaField();
      if (!input) return false;
      const point = app.gridPointOf(event, true);
      if (app.beginColoredFormulaMove(event, input, point)) return true;
      if (app.formulaCanAcceptPointerReference(input)) return app.beginFormulaReferenceDrag(event, input, point);
      // On another sheet than the formula's, a press that cannot point leaves the formula open and says how to finish it.
      if (!app.formulaPointsAway()) return false;
      event.preventDefault();
      app.tellFormulaStillOpen();
      return true;
    };

    app.formulaPointerMove = function (event) {
      const drag = state.formulaReferenceDrag;
      if (!drag || (drag.pointerId !== undefined && event.pointerId !== drag.pointerId)) return false;
      if (event.buttons === 0) return app.endFormulaReferenceDrag(event);
      return app.moveFormulaReferenceDrag(event);
    };

    app.formulaPointerRelease = function (event) {
      const drag = state.formulaReferenceDrag;
      if (!drag || (drag.pointerId !== undefined && event.pointerId !== undefined && event.pointerId !== drag.pointerId)) return false;
      return app.endFormulaReferenceDrag(event, event.type === 'pointercancel');
    };

    app.formulaReferenceCursor = function (point) {
      if (!app.formulaField()) return '';
      const hit = app.coloredFormulaBorderHit(point);
      if (!hit) return '';
      return hit.mode === 'resize' ? CURSORS.resize : CURSORS.hover;
    };

    app.defineSmokeMembers({
      formulaCanAcceptPointerReference: () => app.formulaCanAcceptPointerReference(app.formulaEditingField()),
      formulaReferenceState: () =>
        app.smokeCopy({
          dragging: state.formulaReferenceDrag ? state.formulaReferenceDrag.mode : '',
          preview: state.formulaReferencePreview,
          references: app.formulaFieldReferences().map(({ token, range }) => ({ text: token.text, color: token.color, range })),
        }),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
