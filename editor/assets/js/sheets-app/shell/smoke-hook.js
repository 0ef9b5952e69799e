// The automation hook: a frozen object of functions over the editor that an
// automated driver uses. Installed only when the page is opened with one of its
// switches; parts add their members before start-up installs it.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const HOOK_NAME = '__vemraFoliumSmoke';

  // Records handed out are copies made through JSON text, so the caller never holds model objects.
  function plainCopy(value) {
    return value === undefined ? null : JSON.parse(JSON.stringify(value));
  }

  function index(value) {
    const number = Number(value);
    return Number.isFinite(number) ? Math.trunc(number) : 0;
  }

  function hookRequested(win) {
    try {
      if (win.__VEMRA_SMOKE__) return true;
      if (new URLSearchParams(win.location.search).has('smoke')) return true;
      return String(win.location.hash || '').includes('smoke=1');
    } catch {
      return false;
    }
  }

  parts.push(function installSmokeHook(app) {
    const state = app.state;
    const members = Object.create(null);

    // Parts call this while they install; the hook freezes what has been defined.
    app.defineSmokeMembers = function (definitions) {
      for (const [name, member] of Object.entries(definitions)) {
        if (typeof member === 'function') members[name] = member;
      }
    };

    app.smokeCopy = plainCopy;
    app.smokeIndex = index;

    app.installSmokeHookWhenAsked = function () {
      if (!hookRequested(app.root)) return;
      try {
        const hook = Object.freeze(Object.assign(Object.create(null), members));
        Object.defineProperty(app.root, HOOK_NAME, { value: hook, configurable: false, enumerable: false, writable: false });
      } catch (error) {
        // A hook that could not be installed stays absent.
        console.error('[Vemra Tallomy] automation hook not installed', error);
      }
    };

    function sheetNamed(name) {
      const wanted = String(name === undefined || name === null ? '' : name).toLowerCase();
      const found = state.workbook.sheets.find((sheet) => sheet.name.toLowerCase() === wanted);
      return found || state.workbook.activeSheet();
    }

    app.defineSmokeMembers({
      loadWorkbook(data) {
        const model = new app.engines.model.WorkbookModel(plainCopy(data));
        app.installWorkbook(model);
        return true;
      },
      workbook: () => plainCopy(state.workbook.toJSON()),
      evaluateCell(sheetName, row, col) {
        return plainCopy(state.calcEngine.evaluateCell(sheetNamed(sheetName), index(row), index(col)));
      },
      cellObject(row, col) {
        return plainCopy(state.workbook.getCell(state.workbook.activeSheet(), index(row), index(col)));
      },
      setCellStyle(row, col, style) {
        const sheet = state.workbook.activeSheet();
        const at = [index(row), index(col)];
        const cell = state.workbook.getCell(sheet, ...at) || {};
        const merged = Object.assign({}, cell.s || {}, plainCopy(style) || {});
        state.workbook.setCellObject(sheet, ...at, Object.assign({}, cell, { s: merged }));
        app.scheduleRender();
        return plainCopy(merged);
      },
      setRangeValues(matrix, row, col) {
        const sheet = state.workbook.activeSheet();
        const top = index(row);
        const left = index(col);
        const rows = Array.isArray(matrix) ? matrix : [];
        rows.forEach((values, r) => {
          (Array.isArray(values) ? values : []).forEach((raw, c) => {
            state.workbook.setRaw(sheet, top + r, left + c, raw);
            state.calcEngine.invalidateCell(sheet, top + r, left + c);
          });
        });
        app.scheduleRender();
        return true;
      },
      activeSheetName: () => state.workbook.activeSheet().name,
      hiddenRowCount: () => state.workbook.activeSheet().hiddenRows.size,
      calculationStats: () => plainCopy(state.calcEngine.getStats()),
      resetCalculationStats() {
        state.calcEngine.resetStats();
        return true;
      },
      hasRuntimeGrid: () => app.hasRuntimeGrid(),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
