// The formula bar: the active cell's raw text while it is not being typed
// into; Enter or leaving it commits, Escape puts the noted text back.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LABEL = 'Formula bar edit';

  parts.push(function installFormulaBar(app) {
    const state = app.state;
    const doc = app.document;
    const input = () => doc.getElementById('formulaInput');
    let target = null;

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

    // False when the text was refused: it stays in the field, to be shortened.
    function commitFormulaBar(field) {
      if (!target) return true;
      const grouped = app.selectedGroupSheets().length > 1;
      const changed = field.value !== state.formulaBarOriginal || grouped;
      if (changed && !app.mayCommitText(target.row, target.col, field.value)) return false;
      if (changed) app.commitCellRaw(target.row, target.col, field.value, LABEL);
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
      target = { row: state.activeCell.row, col: state.activeCell.col };
    }

    function onKeyDown(event) {
      const field = event.currentTarget;
      if (event.isComposing) return;
      if (event.key === 'Enter' && !event.shiftKey) {
        event.preventDefault();
        if (!commitFormulaBar(field)) return;
        target = null;
        focusGrid();
      } else if (event.key === 'Escape') {
        event.preventDefault();
        field.value = state.formulaBarOriginal;
        target = null;
        focusGrid();
      }
    }

    function onBlur(event) {
      if (event.relatedTarget && event.relatedTarget.id === 'cellEditor') return;
      if (state.formulaReferenceDrag) return;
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
