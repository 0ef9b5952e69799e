// Frozen panes and the gridlines switch of the View tab; neither consults
// sheet protection.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installFreezePanes(app) {
    const state = app.state;

    // True when frozen parts of these counts leave room to scroll at the current zoom.
    app.freezeLeavesRoom = function (rows, cols) {
      const viewport = app.worksheetViewportSize();
      const width = app.axisTable('col').offsets[cols] * state.zoom;
      const height = app.axisTable('row').offsets[rows] * state.zoom;
      return width < viewport.width && height < viewport.height;
    };

    app.setFreeze = function (rows, cols, label) {
      const sheet = state.workbook.activeSheet();
      if (sheet.freeze.rows === rows && sheet.freeze.cols === cols) return false;
      if ((rows > 0 || cols > 0) && !app.freezeLeavesRoom(rows, cols)) {
        app.showToast(app.t('freezeNoRoomMessage', 'Choose a cell that leaves room to scroll the sheet.'), 'info');
        return false;
      }
      app.mutateWorkbook(label, () => state.workbook.setFreeze(state.workbook.activeSheet(), rows, cols));
      app.syncViewControls();
      return true;
    };

    app.freezePanes = () => app.setFreeze(state.activeCell.row, state.activeCell.col, 'Freeze panes');
    app.freezeTopRow = () => app.setFreeze(1, 0, 'Freeze top row');
    app.freezeFirstColumn = () => app.setFreeze(0, 1, 'Freeze first column');
    app.unfreezePanes = () => app.setFreeze(0, 0, 'Unfreeze panes');

    app.setSheetGridlines = function (visible) {
      const sheet = state.workbook.activeSheet();
      if ((sheet.showGridlines !== false) === Boolean(visible)) return false;
      app.mutateWorkbook('Toggle gridlines', () => {
        state.workbook.activeSheet().showGridlines = Boolean(visible);
        state.workbook.touch();
      });
      app.syncViewControls();
      return true;
    };

    app.bindFreezePanes = function () {
      app.wireControl('freezePanesButton', 'click', () => app.freezePanes());
      app.wireControl('freezeTopRowButton', 'click', () => app.freezeTopRow());
      app.wireControl('freezeFirstColumnButton', 'click', () => app.freezeFirstColumn());
      app.wireControl('unfreezePanesButton', 'click', () => app.unfreezePanes());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
