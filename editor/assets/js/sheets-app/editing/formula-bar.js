// The formula bar: the active cell's raw text while it is not being typed
// into; Enter or leaving it commits, Escape puts the noted text back. A
// formula written here may point at cells of other sheets: its own cell's
// sheet is shown again before it is entered or dropped.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LABEL = 'Formula bar edit';

  parts.push(function installFormulaBar(app) {
    const state = app.state;
    const doc = app.document;
    const input = () => doc.getElementById('formulaInput');
    // The cell being written: {row, col, sheetId, workbook}, and for an edit
    // begun in the cell `fromCell`: Enter and Tab then end it as they end one there.
    let target = null;

    app.formulaBarTarget = () => target;

    // A spill child shows the value it receives; any other cell its raw text.
    app.formulaBarText = function () {
      const sheet = state.workbook.activeSheet();
      const { row, col } = state.activeCell;
      const spill = app.spillChildAt(sheet, row, col);
      if (spill) return app.displayTextOf(spill.value, null);
      return app.rawCellValue(state.workbook.getCell(sheet, row, col));
    };

    app.syncFormulaBar = function () {
      const field = input();
      if (!field) return;
      if (doc.activeElement !== field) {
        const text = app.formulaBarText();
        if (field.value !== text) field.value = text;
      }
      app.optional('updateFormulaErrorHelp');
      app.optional('refreshFormulaReferenceVisuals');
    };

    // Shows the sheet of the cell being written; false when that sheet is gone.
    function showTargetSheet() {
      const sheet = target.workbook === state.workbook ? state.workbook.sheetById(target.sheetId) : null;
      if (!sheet) return false;
      if (sheet !== state.workbook.activeSheet()) app.switchSheet(sheet.id);
      return true;
    }

    // False when the text was refused: it stays in the field, to be shortened.
    function commitFormulaBar(field) {
      if (!target) return true;
      if (!showTargetSheet()) {
        target = null;
        return true;
      }
      const grouped = app.selectedGroupSheets().length > 1;
      const changed = field.value !== state.formulaBarOriginal || grouped;
      if (changed && !app.mayCommitText(target.row, target.col, field.value)) return false;
      if (changed) app.commitCellRaw(target.row, target.col, field.value, target.fromCell ? 'Edit cell' : LABEL);
      state.formulaBarOriginal = field.value;
      return true;
    }

    function focusGrid() {
      const grid = doc.getElementById('gridCanvas');
      if (grid) grid.focus({ preventScroll: true });
    }

    function onFocus(event) {
      // Focus coming back after a reference was picked on the grid continues the same edit.
      if (target) return;
      state.formulaBarOriginal = event.currentTarget.value;
      target = { row: state.activeCell.row, col: state.activeCell.col, sheetId: state.workbook.activeSheet().id, workbook: state.workbook };
    }

    // Goes on with an edit begun in the cell: its text and caret, and the cell's text before it.
    app.continueEditInFormulaBar = function ({ row, col, sheetId, text, caret, original }) {
      const field = input();
      if (!field) return false;
      target = { row, col, sheetId, workbook: state.workbook, fromCell: true };
      state.formulaBarOriginal = original;
      field.value = text;
      field.focus({ preventScroll: true });
      field.setSelectionRange(caret, caret);
      app.optional('refreshFormulaReferenceVisuals');
      return true;
    };

    function onKeyDown(event) {
      const field = event.currentTarget;
      if (event.isComposing) return;
      const fromCell = Boolean(target && target.fromCell);
      const tab = fromCell && app.isTabKey(event);
      if ((event.key === 'Enter' && !event.shiftKey) || tab) {
        event.preventDefault();
        const ended = target;
        if (!commitFormulaBar(field)) return;
        target = null;
        focusGrid();
        if (tab) app.advanceTabNavigation(event.shiftKey);
        else if (fromCell) app.moveFromCell(ended, 1, 0);
      } else if (event.key === 'Escape') {
        event.preventDefault();
        field.value = state.formulaBarOriginal;
        showTargetSheet();
        target = null;
        focusGrid();
      }
    }

    function onBlur(event) {
      if (event.relatedTarget && event.relatedTarget.id === 'cellEditor') return;
      if (state.formulaReferenceDrag) return;
      // Another window taking the focus leaves a formula pointed on another sheet open; it gets the focus back.
      if (!doc.hasFocus() && target && target.sheetId !== state.workbook.activeSheet().id) return;
      commitFormulaBar(event.currentTarget);
      target = null;
      app.scheduleRender();
    }

    let bound = false;
    app.bindFormulaBar = function () {
      const field = input();
      if (bound || !field) return;
      bound = true;
      field.addEventListener('focus', onFocus);
      field.addEventListener('keydown', onKeyDown);
      field.addEventListener('blur', onBlur);
    };

    app.defineSmokeMembers({
      formulaText: () => {
        const field = input();
        return field ? field.value : '';
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
