// The grid's keys: a window listener that reads the page's situation (who has
// the keyboard, what is selected), asks the key table for the action and runs
// it. Features that arrive later (clipboard, find, objects, charts, pivot
// controls, help) are reached through app.optional.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installGridKeyboard(app) {
    const state = app.state;

    // What the key table reads; who has the keyboard comes from the one rule.
    function keyContext(event) {
      const owner = app.keyboardOwner(event);
      return {
        helpInstalled: typeof app.openHelp === 'function',
        blockingDialog: owner === 'dialog',
        textEntry: state.editing || owner === 'elsewhere',
        richText: owner === 'textFrame',
        pivotSelected: Boolean(state.activePivotControlId),
        objectsSelected: state.selectedObjectIds.size > 0,
        cropping: Boolean(state.pictureCropEditId),
        chartSelected: Boolean(state.activeChartId),
        listValidation: app.optional('validationListAt', state.activeCell.row, state.activeCell.col) === true,
      };
    }

    function pageStep(direction, extend) {
      const area = app.scrollAreaElement();
      const rows = app.pageRows(area ? area.clientHeight : 0, state.zoom);
      app.moveActiveCell(direction, 0, { extend, steps: rows });
    }

    // Ctrl+Home and Ctrl+End land on shown cells: the first one, and the last
    // one of the used range (else the nearest after it).
    function selectShownNear(row, col, first) {
      const cell = app.nearestShownCell(row, col, first);
      app.setSelection(cell.row < 0 ? row : cell.row, cell.col < 0 ? col : cell.col);
    }

    function goLastCell() {
      const used = state.workbook.usedRange(state.workbook.activeSheet());
      selectShownNear(used.maxRow, used.maxCol, -1);
    }

    const ACTIONS = {
      help: () => app.openHelp(),
      endTextFrameEdit: () => app.optional('endTextFrameEdit'),
      deletePivotControl: () => app.optional('deleteActivePivotControl'),
      deselectPivotControl: () => app.optional('deselectPivotControl'),
      deleteActiveObject: () => app.optional('deleteActiveObject'),
      endCropping: () => app.optional('endPictureCrop'),
      deselectObjects: () => app.optional('clearObjectSelection'),
      deleteChart: () => app.optional('deleteActiveChart'),
      deselectChart: () => app.optional('deselectChart'),
      undo: () => app.undo(),
      redo: () => app.redo(),
      copy: () => app.optional('copySelection', false),
      cut: () => app.optional('copySelection', true),
      paste: () => app.optional('pasteSelection', 'all'),
      pasteSpecial: () => app.optional('showPasteSpecialMenu', null),
      selectAll: () => app.selectAllCells(),
      find: () => app.optional('showFind', false),
      replace: () => app.optional('showFind', true),
      printPreview: () => app.optional('showPrintPreview'),
      toggleStyle: (action) => app.toggleStyle(action.key),
      openValidationList: () => app.optional('openValidationList', state.activeCell.row, state.activeCell.col),
      contextMenu: () => app.openGridContextMenuAtActiveCell(),
      editCell: () => app.startEdit(),
      clearContents: () => app.clearContents(),
      goFirstCell: () => selectShownNear(0, 0, 1),
      goLastCell,
      move: (action) => app.moveActiveCell(action.rows, action.cols, { extend: action.extend }),
      tab: (action) => app.advanceTabNavigation(action.back),
      page: (action) => pageStep(action.direction, action.extend),
      type: (action) => app.startEdit(action.text),
      nothing: () => {},
    };

    app.runGridKeyAction = (action) => ACTIONS[action.name](action);

    // A key the desktop's file shortcuts or another handler took first is not
    // handled again. Whatever comes after a held key's folded repeats finds
    // their moves made.
    app.handleKeydown = function (event) {
      const action = event.defaultPrevented || event.isComposing ? null : app.gridKeyAction(event, keyContext(event));
      const known = Boolean(action) && typeof ACTIONS[action.name] === 'function';
      if (known && app.foldHeldKey(event, action)) {
        event.preventDefault();
        return;
      }
      app.applyFoldedKeys();
      if (!known) return;
      event.preventDefault();
      app.runGridKeyAction(action);
    };

    // Tab and Shift+Tab; a table's last data cell may first grow the table.
    app.advanceTabNavigation = function (back = false) {
      if (!back && app.optional('expandTableOnTab') === true) return;
      app.moveActiveCell(0, back ? -1 : 1);
    };

    let bound = false;
    app.bindGridKeyboard = function () {
      if (bound) return;
      bound = true;
      app.root.addEventListener('keydown', app.handleKeydown);
      for (const type of ['keyup', 'pointerdown']) app.root.addEventListener(type, () => app.applyFoldedKeys(), true);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
