// Pointing a formula at other sheets: while a formula is being written, a
// click on another sheet's tab shows that sheet and keeps the formula open
// in the formula bar. Cells pressed there go into it with the sheet's name;
// Enter enters it in its own cell, on its own sheet, and Escape drops it there.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installFormulaSheetPointing(app) {
    const state = app.state;

    // A text of the string tables with the open formula's cell (Sheet!A1) in it.
    function withCell(key) {
      const target = app.formulaBarTarget();
      const sheet = target ? state.workbook.sheetById(target.sheetId) : null;
      const cell = sheet ? `${sheet.name}!${app.cellAddress(target.row, target.col)}` : app.cellAddress(state.activeCell.row, state.activeCell.col);
      return app.t(key).replace('{cell}', () => cell);
    }

    app.tellFormulaStillOpen = () => app.showToast(withCell('formulaStillOpen'), 'info');

    // A sheet tab clicked while a formula is open: the formula stays open and
    // the sheet is shown to point at. A click that would group sheets only
    // says how to finish. True when the click was taken here.
    app.pointFormulaOnSheet = function (sheetId, event = {}) {
      const field = app.formulaField();
      if (!field) return false;
      if (event.shiftKey || event.ctrlKey || event.metaKey) {
        app.tellFormulaStillOpen();
        return true;
      }
      const sheet = state.workbook.sheetById(sheetId);
      if (sheet && !sheet.hidden && sheet !== state.workbook.activeSheet()) {
        if (state.editing) app.moveEditToFormulaBar();
        app.switchSheet(sheet.id);
        if (app.formulaPointsAway()) app.showToast(withCell('formulaPointOnSheet'), 'info');
      }
      const open = app.formulaEditingField();
      if (open) open.focus({ preventScroll: true });
      app.refreshFormulaReferenceVisuals();
      app.scheduleRender();
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
