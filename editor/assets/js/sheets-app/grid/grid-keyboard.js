// The grid's keys: a window listener that reads the page's situation, asks the
// key table for the action and runs it. Features that arrive later (clipboard,
// find, objects, charts, pivot controls, help) are reached through app.optional.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Fields and controls that handle their own keys: the grid leaves them alone.
  const OWN_KEYS = 'input, select, textarea, button, a[href], [role="menu"], [role="menuitem"], [role="dialog"], .ribbon, .context-menu, .file-popup, .vemra-ui-popover, .modal';
  const RICH_TEXT = '[contenteditable=""], [contenteditable="true"]';
  const BLOCKING_DIALOGS = ['protectionModal', 'commentEditorModal', 'commentsModal', 'dataTableModal', 'scenarioModal'];
  const EVIDENCE_DIALOG = '.vemra-kovena-evidence-modal:not(.hidden)';

  parts.push(function installGridKeyboard(app) {
    const state = app.state;
    const doc = app.document;

    const isOpen = (id) => {
      const element = doc.getElementById(id);
      return Boolean(element) && !element.classList.contains('hidden');
    };
    const closest = (target, selector) => Boolean(target && typeof target.closest === 'function' && target.closest(selector));

    function keyContext(event) {
      const target = event.target;
      return {
        helpInstalled: typeof app.openHelp === 'function',
        blockingDialog: BLOCKING_DIALOGS.some(isOpen) || Boolean(doc.querySelector(EVIDENCE_DIALOG)),
        textEntry: state.editing || (closest(target, OWN_KEYS) && !closest(target, RICH_TEXT)),
        richText: closest(target, RICH_TEXT),
        pivotSelected: Boolean(state.activePivotControlId),
        objectsSelected: state.selectedObjectIds.size > 0,
        cropping: Boolean(state.pictureCropEditId),
        chartSelected: Boolean(state.activeChartId),
        listValidation: app.optional('validationListAt', state.activeCell.row, state.activeCell.col) === true,
      };
    }

    // The active cell moved by whole rows and columns; with `extend` the primary
    // range runs from its anchor to the moved active cell.
    app.moveActiveCell = function (rows, cols, extend = false) {
      app.setSelection(state.activeCell.row + rows, state.activeCell.col + cols, { extend });
    };

    function pageStep(direction, extend) {
      const area = app.scrollAreaElement();
      const rows = app.pageRows(area ? area.clientHeight : 0, state.zoom);
      app.moveActiveCell(direction * rows, 0, extend);
    }

    function goLastCell() {
      const used = state.workbook.usedRange(state.workbook.activeSheet());
      app.setSelection(used.maxRow, used.maxCol);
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
      goFirstCell: () => app.setSelection(0, 0),
      goLastCell,
      move: (action) => app.moveActiveCell(action.rows, action.cols, action.extend),
      tab: (action) => app.advanceTabNavigation(action.back),
      page: (action) => pageStep(action.direction, action.extend),
      type: (action) => app.startEdit(action.text),
    };

    // A key the desktop's file shortcuts or another handler took first is not handled again.
    app.handleKeydown = function (event) {
      if (event.defaultPrevented || event.isComposing) return;
      const action = app.gridKeyAction(event, keyContext(event));
      if (!action || typeof ACTIONS[action.name] !== 'function') return;
      event.preventDefault();
      ACTIONS[action.name](action);
    };

    // Tab and Shift+Tab; a table's last data cell may first grow the table.
    app.advanceTabNavigation = function (back = false) {
      if (!back && app.optional('expandTableOnTab') === true) return;
      app.setSelection(state.activeCell.row, state.activeCell.col + (back ? -1 : 1));
    };

    let bound = false;
    app.bindGridKeyboard = function () {
      if (bound) return;
      bound = true;
      app.root.addEventListener('keydown', app.handleKeydown);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
