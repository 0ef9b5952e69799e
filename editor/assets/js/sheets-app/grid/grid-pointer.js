// Pointer gestures on the grid: select, extend, add a range, drag-select, start
// a fill or move drag, follow a hyperlink, edit on double-click, and the cell
// menu. Drags end on a release anywhere, and also when a move arrives with no
// button held (the release happened where the page could not see it).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const HANDLE_REACH = 3;
  const OUTLINE_REACH = 5;
  const CLICK_SLOP = 5;
  const MOVE_EDGE = 20;
  const MOVE_STEP = Object.freeze({ row: 30, col: 50 });
  const DRAG_CLASSES = Object.freeze({ select: 'dragging-grid', fill: 'fill-dragging', move: 'move-dragging' });
  const LINK = /^(https?:\/\/|mailto:)/i;

  const sameRange = (a, b) => a.minRow === b.minRow && a.maxRow === b.maxRow && a.minCol === b.minCol && a.maxCol === b.maxCol;
  const inRect = (x, y, rect, reach) => x >= rect.x - reach && x <= rect.x + rect.width + reach && y >= rect.y - reach && y <= rect.y + rect.height + reach;

  parts.push(function installGridPointer(app) {
    const state = app.state;
    const doc = app.document;
    const canvas = () => doc.getElementById('gridCanvas');
    let press = null;
    // A link cell a click released over asks to open; the click event, whose
    // count of clicks pointer events lack, decides whether it does.
    let linkPress = null;
    // Whether the last single click opened its cell's link, so that the double
    // click it starts does not open it again, however slowly the page took the two.
    let linkOpenedByClick = false;
    let dragPointerId = null;
    let dragCell = null;

    // Viewport coordinates of a pointer event, optionally clamped to the canvas.
    function pointOf(event, clamp) {
      const box = canvas().getBoundingClientRect();
      const point = { x: event.clientX - box.left, y: event.clientY - box.top };
      if (!clamp) return point;
      return { x: Math.min(Math.max(0, point.x), Math.max(0, box.width - 1)), y: Math.min(Math.max(0, point.y), Math.max(0, box.height - 1)) };
    }

    app.gridPointOf = pointOf;

    const cellAt = (point) => ({ row: app.rowAtViewportY(point.y), col: app.colAtViewportX(point.x) });

    app.selectionBorderHit = function (x, y, range) {
      const rect = app.rangeRect(range);
      return inRect(x, y, rect, OUTLINE_REACH) && !inRect(x, y, rect, -OUTLINE_REACH);
    };

    app.dragPreviewRange = function () {
      const drag = state.fillDragState || state.moveDragState;
      return drag ? drag.preview : null;
    };

    function setDragClass(kind, on) {
      if (doc.body) doc.body.classList.toggle(DRAG_CLASSES[kind], on);
    }

    function linkAt(row, col) {
      const cell = state.workbook.getCell(state.workbook.activeSheet(), row, col);
      return cell && typeof cell.link === 'string' && cell.link ? cell.link : '';
    }

    app.updateDragSelection = function () {
      if (!state.dragSelecting || !state.rangeDragPointer) return;
      const box = canvas().getBoundingClientRect();
      const point = state.rangeDragPointer;
      const cell = cellAt({ x: Math.min(Math.max(0, point.x), Math.max(0, box.width - 1)), y: Math.min(Math.max(0, point.y), Math.max(0, box.height - 1)) });
      // Until the pointer reaches another cell the press's own selection (a whole merge) stays.
      if (dragCell && dragCell.row === cell.row && dragCell.col === cell.col) return;
      dragCell = cell;
      const anchor = state.dragAnchor;
      state.selection = { start: { ...anchor }, end: cell, anchor: { ...anchor } };
      state.activeCell = cell;
      app.scheduleRender();
    };

    function startDragSelection(event, anchor) {
      state.dragSelecting = true;
      state.dragAnchor = { ...anchor };
      state.rangeDragPointer = pointOf(event, false);
      dragCell = cellAt(pointOf(event, true));
      dragPointerId = event.pointerId;
      setDragClass('select', true);
      app.startRangeDragScroll();
    }

    function beginRangeDrag(kind, event, source) {
      const start = cellAt(pointOf(event, true));
      const drag = { source, preview: source, start };
      if (kind === 'fill') state.fillDragState = drag;
      else state.moveDragState = drag;
      dragPointerId = event.pointerId;
      setDragClass(kind, true);
    }

    function selectByPress(event, cell) {
      if (event.shiftKey) {
        app.setSelection(cell.row, cell.col, { extend: true, scroll: false });
        startDragSelection(event, state.selection.anchor);
        return;
      }
      if (event.ctrlKey || event.metaKey) app.addSelectionRange(cell, cell, cell, false);
      else app.setSelection(cell.row, cell.col, { scroll: false });
      startDragSelection(event, state.selection.anchor);
    }

    app.handleGridPointerDown = function (event) {
      if (event.button !== 0) return;
      if (app.optional('formulaPointerPress', event) === true) return;
      if (state.editing) app.finishEdit(true);
      app.hideMenus();
      app.optional('clearObjectSelection');
      app.optional('deselectChart');
      canvas().focus({ preventScroll: true });
      if (app.optional('drawingToolPress', event) === true) return;
      if (app.optional('filterButtonPress', event) === true) return;
      if (app.optional('validationDropdownPress', event) === true) return;
      const point = pointOf(event, true);
      const cell = cellAt(point);
      press = { x: event.clientX, y: event.clientY, command: event.ctrlKey || event.metaKey, wasActive: cell.row === state.activeCell.row && cell.col === state.activeCell.col, cell };
      const ranges = app.selectedRanges();
      if (ranges.length === 1 && !event.shiftKey && !(event.ctrlKey || event.metaKey)) {
        const handle = app.fillHandleRect(ranges[0]);
        if (handle && inRect(point.x, point.y, handle, HANDLE_REACH)) {
          beginRangeDrag('fill', event, ranges[0]);
          capture(event);
          return;
        }
        if (app.selectionBorderHit(point.x, point.y, ranges[0])) {
          beginRangeDrag('move', event, ranges[0]);
          capture(event);
          return;
        }
      }
      selectByPress(event, cell);
      capture(event);
    };

    function capture(event) {
      const target = canvas();
      if (target.setPointerCapture && event.pointerId !== undefined) {
        try {
          target.setPointerCapture(event.pointerId);
        } catch {
          // A pointer that is already gone cannot be captured; the window listeners still see it.
        }
      }
    }

    // The move preview follows the pointer, kept inside the grid; near the edges the view scrolls.
    function updateMovePreview(drag, point) {
      const box = canvas().getBoundingClientRect();
      if (point.y < MOVE_EDGE || point.y > box.height - MOVE_EDGE) app.setScrollPosition('row', app.scrollPosition('row') + (point.y < MOVE_EDGE ? -1 : 1) * MOVE_STEP.row);
      if (point.x < MOVE_EDGE || point.x > box.width - MOVE_EDGE) app.setScrollPosition('col', app.scrollPosition('col') + (point.x < MOVE_EDGE ? -1 : 1) * MOVE_STEP.col);
      const cell = cellAt(point);
      const height = drag.source.maxRow - drag.source.minRow;
      const width = drag.source.maxCol - drag.source.minCol;
      const top = Math.min(app.LAST_ROW - height, Math.max(0, drag.source.minRow + cell.row - drag.start.row));
      const left = Math.min(app.LAST_COL - width, Math.max(0, drag.source.minCol + cell.col - drag.start.col));
      drag.preview = { minRow: top, maxRow: top + height, minCol: left, maxCol: left + width };
    }

    function hoverCursor(point) {
      const ranges = app.selectedRanges();
      const cell = cellAt(point);
      const over = app.optional('formulaReferenceCursor', point);
      if (over) return over;
      if (ranges.length === 1 && app.selectionBorderHit(point.x, point.y, ranges[0])) return 'move';
      if (LINK.test(linkAt(cell.row, cell.col))) return 'pointer';
      return 'cell';
    }

    app.handleGridPointerMove = function (event) {
      const dragging = state.dragSelecting || state.fillDragState || state.moveDragState;
      if (dragging && event.pointerId !== dragPointerId) return;
      if (dragging && event.buttons === 0) {
        app.handleGridPointerUp(event);
        return;
      }
      const point = pointOf(event, true);
      app.optional('commentHoverAt', point);
      if (app.optional('formulaPointerMove', event) === true) return;
      if (state.fillDragState) {
        const cell = cellAt(point);
        const source = state.fillDragState.source;
        state.fillDragState.preview = {
          minRow: Math.min(source.minRow, cell.row), maxRow: Math.max(source.maxRow, cell.row),
          minCol: Math.min(source.minCol, cell.col), maxCol: Math.max(source.maxCol, cell.col),
        };
        app.scheduleRender();
      } else if (state.moveDragState) {
        updateMovePreview(state.moveDragState, point);
        app.scheduleRender();
      } else if (state.dragSelecting) {
        state.rangeDragPointer = pointOf(event, false);
        app.updateDragSelection();
      } else if (event.target === canvas()) {
        const cursor = hoverCursor(point);
        if (canvas().style.cursor !== cursor) canvas().style.cursor = cursor;
      }
    };

    function endDrags() {
      state.dragSelecting = false;
      state.dragAnchor = null;
      state.rangeDragPointer = null;
      state.fillDragState = null;
      state.moveDragState = null;
      dragPointerId = null;
      app.stopRangeDragScroll();
      for (const kind of Object.keys(DRAG_CLASSES)) setDragClass(kind, false);
      app.scheduleRender();
    }

    function followLink(event) {
      linkPress = null;
      if (!press) return;
      const moved = Math.hypot(event.clientX - press.x, event.clientY - press.y);
      if (moved > CLICK_SLOP || !(press.command || press.wasActive)) return;
      if (linkAt(press.cell.row, press.cell.col)) linkPress = press.cell;
    }

    function onClick(event) {
      const cell = linkPress;
      linkPress = null;
      if (event.detail > 1) return;
      linkOpenedByClick = cell ? app.optional('openCellHyperlink', cell) === true : false;
    }

    app.handleGridPointerUp = function (event) {
      const fill = state.fillDragState;
      const move = state.moveDragState;
      const selecting = state.dragSelecting;
      if (app.optional('formulaPointerRelease', event) === true) return;
      if (!fill && !move && !selecting) return;
      if (event.pointerId !== undefined && dragPointerId !== null && event.pointerId !== dragPointerId) return;
      if (selecting && event.clientX !== undefined) {
        state.rangeDragPointer = pointOf(event, false);
        app.updateDragSelection();
      }
      endDrags();
      if (fill && !sameRange(fill.preview, fill.source)) app.optional('applyFill', fill.source, fill.preview);
      if (move && !sameRange(move.preview, move.source)) app.optional('moveCells', move.source, move.preview);
      if (selecting) followLink(event);
      app.optional('applyFormatPainterAfterRelease');
    };

    function cancelDrags() {
      if (state.dragSelecting || state.fillDragState || state.moveDragState) endDrags();
    }

    function onDoubleClick(event) {
      // Its presses pointed at cells for a formula written for another sheet, which stays open.
      if (app.optional('formulaPointsAway') === true) return;
      const cell = cellAt(pointOf(event, true));
      if (linkAt(cell.row, cell.col)) {
        if (!linkOpenedByClick) app.optional('openCellHyperlink', cell);
        linkOpenedByClick = false;
        return;
      }
      app.startEdit();
    }

    // A right-click outside the selection first selects the cell under the pointer.
    app.prepareGridContextMenu = function (event) {
      if (state.editing) app.finishEdit(true);
      const cell = cellAt(pointOf(event, true));
      if (!app.inSelection(cell.row, cell.col)) app.setSelection(cell.row, cell.col, { scroll: false });
    };

    // Shift+F10 or the menu key: the cell menu at the active cell's corner.
    app.openGridContextMenuAtActiveCell = function () {
      const menu = doc.getElementById('gridContextMenu');
      const grid = canvas();
      if (!menu || !grid) return;
      app.scrollCellIntoView(state.activeCell.row, state.activeCell.col);
      const rect = app.cellRect(state.activeCell.row, state.activeCell.col);
      const box = grid.getBoundingClientRect();
      const x = box.left + Math.min(Math.max(0, rect.x + rect.width / 2), box.width);
      const y = box.top + Math.min(Math.max(0, rect.y + rect.height), box.height);
      app.showContext(menu, x, y, { focusFirst: true, returnFocus: grid });
    };

    function onHeaderPointerDown(kind, event) {
      // A press on a boundary was taken by the header resizing before it got here.
      if (event.button !== 0) return;
      if (app.optional('formulaPointsAway') === true) {
        event.preventDefault();
        app.tellFormulaStillOpen();
        return;
      }
      if (state.editing) app.finishEdit(true);
      const box = event.currentTarget.getBoundingClientRect();
      const index = kind === 'col' ? app.colAtViewportX(event.clientX - box.left) : app.rowAtViewportY(event.clientY - box.top);
      app.selectHeaderRange(kind, index, { extend: event.shiftKey, additive: !event.shiftKey && (event.ctrlKey || event.metaKey) });
      canvas().focus({ preventScroll: true });
    }

    let bound = false;
    app.bindGridPointer = function () {
      const grid = canvas();
      if (bound || !grid) return;
      bound = true;
      grid.addEventListener('pointerdown', app.handleGridPointerDown);
      grid.addEventListener('click', onClick);
      grid.addEventListener('dblclick', onDoubleClick);
      app.root.addEventListener('pointermove', app.handleGridPointerMove);
      app.root.addEventListener('pointerup', app.handleGridPointerUp);
      app.root.addEventListener('pointercancel', cancelDrags);
      app.root.addEventListener('blur', cancelDrags);
      for (const [id, kind] of [['columnHeaderCanvas', 'col'], ['rowHeaderCanvas', 'row']]) {
        const header = doc.getElementById(id);
        if (header) header.addEventListener('pointerdown', (event) => onHeaderPointerDown(kind, event));
      }
      const corner = doc.getElementById('selectAllCorner');
      if (corner) corner.addEventListener('click', () => {
        app.selectAllCells();
        grid.focus({ preventScroll: true });
      });
    };

    app.defineSmokeMembers({
      selectionDragState: () =>
        app.smokeCopy({
          dragSelecting: state.dragSelecting,
          fillDrag: state.fillDragState,
          moveDrag: state.moveDragState,
          scrolling: Boolean(state.rangeDragScrollFrame),
          bodyClasses: Object.values(DRAG_CLASSES).filter((name) => doc.body.classList.contains(name)),
        }),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
