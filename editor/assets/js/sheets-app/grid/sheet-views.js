// Each sheet's remembered view: selection and scroll position, kept while the
// workbook is open so that returning to a sheet shows it as it was left.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const copy = (value) => JSON.parse(JSON.stringify(value));
  const cellA1 = () => ({ row: 0, col: 0 });

  parts.push(function installSheetViews(app) {
    const state = app.state;
    state.sheetViews = new Map();

    // Stores and returns the active sheet's view.
    app.captureSheetView = function () {
      const view = {
        activeCell: copy(state.activeCell),
        selection: copy(state.selection),
        extraSelections: copy(state.extraSelections),
        left: app.scrolledOffset('col'),
        top: app.scrolledOffset('row'),
        reach: { row: state.scrollReach.row, col: state.scrollReach.col },
      };
      state.sheetViews.set(state.workbook.activeSheet().id, view);
      return view;
    };

    // Brings back a sheet's view (it must be the active sheet); A1 at the top-left without one.
    app.restoreSheetView = function (sheetId) {
      const view = state.sheetViews.get(sheetId);
      state.activeCell = view ? copy(view.activeCell) : cellA1();
      state.selection = view ? copy(view.selection) : { start: cellA1(), end: cellA1(), anchor: cellA1() };
      state.extraSelections = view ? copy(view.extraSelections) : [];
      app.resetAdaptiveScrollReach();
      if (view) app.restoreScroll(view.left, view.top, view.reach);
      else app.restoreScroll(0, 0, null);
    };

    // A new workbook: no views, the default zoom, the pane at the top-left.
    app.resetSheetViews = function () {
      state.sheetViews = new Map();
      state.zoom = state.defaultSheetZoom / 100;
      app.resetAdaptiveScrollReach();
      state.extentSize = { width: 1, height: 1 };
      app.moveTrack('col', 0);
      app.moveTrack('row', 0);
      app.updateZoomControls();
    };

    // After a whole-workbook change: a new active sheet gets its own view back;
    // a change of frozen panes on the same sheet keeps the noted offsets.
    app.syncViewAfterWorkbookChange = function (noted) {
      const sheet = state.workbook.activeSheet();
      if (sheet.id !== noted.sheetId) {
        for (const name of ['closeCommentEditor', 'closeCommentsPanel', 'hideCommentHover', 'closeProtectionDialog',
          'closeTableDialog', 'closeChartFormatPanel', 'closeChartStyleMenu', 'closeGradientPanel']) {
          app.optional(name);
        }
        state.sheetViews.set(noted.sheetId, noted.view);
        app.restoreSheetView(sheet.id);
        return;
      }
      if (sheet.freeze.rows !== noted.freeze.rows || sheet.freeze.cols !== noted.freeze.cols) {
        app.restoreScroll(noted.view.left, noted.view.top, noted.view.reach);
      }
    };

    // What a whole-workbook change notes before it runs.
    app.noteViewBeforeWorkbookChange = function () {
      const sheet = state.workbook.activeSheet();
      return { sheetId: sheet.id, freeze: { rows: sheet.freeze.rows, cols: sheet.freeze.cols }, view: app.captureSheetView() };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
