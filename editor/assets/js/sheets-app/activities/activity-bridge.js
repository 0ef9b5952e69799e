// The activity bridge: what activities and the Activity Author may read and do
// in the editor, as one frozen object, announced once it exists.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BRIDGE_NAME = 'VemraTallomyActivityBridge';
  const READY_EVENT = 'vemra:activity-bridge-ready';
  const ACTIVITY_PARAMETERS = ['activity', 'activityConfig', 'activityDraft'];

  const copy = (value) => (value === undefined ? null : JSON.parse(JSON.stringify(value)));
  const index = (value) => {
    const number = Number(value);
    return Number.isInteger(number) && number >= 0 ? number : -1;
  };

  function activityRequested(win) {
    try {
      const params = new URLSearchParams(win.location.search);
      return ACTIVITY_PARAMETERS.some((name) => params.has(name));
    } catch {
      return false;
    }
  }

  parts.push(function installActivityBridgePart(app) {
    const state = app.state;

    // Letter case ignored; an empty or unknown name means the active sheet.
    function sheetNamed(name) {
      const wanted = String(name ?? '').toLowerCase();
      const found = wanted ? state.workbook.sheets.find((sheet) => sheet.name.toLowerCase() === wanted) : null;
      return found || state.workbook.activeSheet();
    }

    function switchToNamed(name) {
      const wanted = String(name ?? '').toLowerCase();
      const sheet = state.workbook.sheets.find((candidate) => candidate.name.toLowerCase() === wanted);
      if (!sheet) return false;
      if (sheet !== state.workbook.activeSheet()) app.optional('switchSheet', sheet.id);
      return state.workbook.activeSheet() === sheet;
    }

    function cellAt(sheetName, row, col) {
      const at = [index(row), index(col)];
      if (at[0] < 0 || at[1] < 0) return null;
      return { sheet: sheetNamed(sheetName), row: at[0], col: at[1] };
    }

    function readWorkbook(data) {
      return typeof data === 'string' ? JSON.parse(data) : data;
    }

    // An activity's workbook is held to the limits of an opened file, with
    // its messages: past them it is refused (thrown), over-long texts are cut.
    function loadActivityWorkbook(data) {
      const document = copy(readWorkbook(data));
      const warnings = app.root.VemraKovenaPackageBrowser.checkOpenable(document).cut();
      const loaded = app.loadWorkbookData(document, '', null, null);
      if (loaded && warnings.length > 0) app.showToast(warnings.join(' '));
      return loaded;
    }

    // The selection as conditions read it; the practice book reads it too.
    app.conditionSelection = function () {
      const range = app.engines.model.normalizeRange(state.selection);
      return {
        range: { minRow: range.minRow, maxRow: range.maxRow, minCol: range.minCol, maxCol: range.maxCol },
        activeCell: { row: state.activeCell.row, col: state.activeCell.col },
        sheetName: state.workbook.activeSheet().name,
      };
    };

    app.installActivityBridge = function () {
      const author = app.document.getElementById('activityAuthorButton');
      if (!author && !activityRequested(app.root)) return null;
      if (app.root[BRIDGE_NAME]) return app.root[BRIDGE_NAME];
      const version = String(app.root.VemraFoliumBrowserVersion || '');
      const bridge = Object.freeze({
        version,
        coreVersion: version,
        workbook: () => copy(state.workbook.toJSON()),
        workbookJSON: () => JSON.stringify(state.workbook.toJSON()),
        loadWorkbook: loadActivityWorkbook,
        activeSheetName: () => state.workbook.activeSheet().name,
        activateSheet: (name) => switchToNamed(name),
        cell(sheetName, row, col) {
          const at = cellAt(sheetName, row, col);
          return at ? copy(state.workbook.getCell(at.sheet, at.row, at.col)) : null;
        },
        value(sheetName, row, col) {
          const at = cellAt(sheetName, row, col);
          if (!at) return null;
          const cell = state.workbook.getCell(at.sheet, at.row, at.col);
          return copy(app.displayedCellValue(at.sheet, at.row, at.col, cell));
        },
        selection: app.conditionSelection,
        selectCell(sheetName, row, col) {
          if (sheetName) switchToNamed(sheetName);
          app.setSelection(index(row), index(col));
          return true;
        },
        // The Author's preview reloads the page: ask first, keep the workbook, bring it back.
        prepareLeave: () => app.prepareActivityPreview(),
        restoreKeptWorkbook: () => app.restoreActivityWorkbook(),
        clearWorkbook() {
          state.filePath = '';
          app.installWorkbook(new app.engines.model.WorkbookModel());
          app.optional('clearCalcCache');
          app.optional('resetHistory');
          app.scheduleRender();
          return true;
        },
      });
      Object.defineProperty(app.root, BRIDGE_NAME, { value: bridge, configurable: false, enumerable: false, writable: false });
      app.dispatchPageEvent(READY_EVENT, { version });
      return bridge;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
