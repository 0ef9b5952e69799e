// The editor's workbook loader: a workbook document becomes the open workbook
// only once its model is built; the host adopts the file after that, so a
// refused load leaves both the editor and the host's current file as they were.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const INVALID_DATA = 'Workbook data is invalid.';
  const LOAD_FAILED = 'Could not load workbook.';
  // Side surfaces that show something of the old workbook.
  const WORKBOOK_SURFACES = Object.freeze([
    'closeTableDialog',
    'closeChartFormatPanel',
    'closeChartStyleMenu',
    'closeGradientPanel',
    'closePivotDialog',
    'hideValidationNotice',
    'closeCommentEditor',
    'closeCommentsPanel',
    'hideCommentHover',
    'closeProtectionDialog',
  ]);

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

  parts.push(function installWorkbookLoader(app) {
    const state = app.state;

    function forgetWorkbookView() {
      state.activeChartId = null;
      state.chartQuickMenuId = null;
      state.activeObjectId = null;
      state.selectedObjectIds = new Set();
      state.watchedCells = [];
      state.selectedWatchKey = '';
      state.lastCopy = null;
    }

    function refreshFilters() {
      for (const sheet of state.workbook.sheets) app.optional('refreshAutoFilter', sheet);
    }

    function tellHelp() {
      if (app.help && typeof app.help.workbookChanged === 'function') app.help.workbookChanged();
    }

    // `handedOver`: the model may take `data` without copying it (see the
    // model's readDocument).
    app.loadWorkbookData = function (data, path, formatState, adopt, handedOver) {
      try {
        if (!isObject(data) || !Array.isArray(data.sheets)) throw new Error(INVALID_DATA);
        const model = new app.engines.model.WorkbookModel(data, handedOver === true);
        if (typeof adopt === 'function') adopt();
        for (const name of WORKBOOK_SURFACES) app.optional(name);
        app.optional('hideMenus');
        state.workbookFormatState = formatState || null;
        state.filePath = typeof path === 'string' ? path : '';
        forgetWorkbookView();
        app.optional('holdTitleUntilRepaint');
        // Resets selection, sheet views (zoom, scrolling), print scope, tabs and the history (clean).
        app.installWorkbook(model);
        refreshFilters();
        app.optional('clearCalcCache');
        app.optional('applyZoom', state.zoom);
        app.optional('updateDocumentState', { recovered: false });
        tellHelp();
        app.scheduleRender();
        return true;
      } catch (error) {
        app.showToast(error && error.message ? error.message : LOAD_FAILED, 'error');
        return false;
      }
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
