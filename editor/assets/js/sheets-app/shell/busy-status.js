// The status bar's "Calculating…" and the busy pointer before a repaint that
// will calculate for long: the page cannot paint while it calculates, so a
// repaint expected to take long first shows the busy state for one frame and
// runs in the next, then the status bar shows what it showed before.
// Expected long: something changed since the last repaint (values dropped, all
// of them, or another sheet shown) while many formulas have no current value.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Formulas without a current value from which a repaint counts as long:
  // about half a second of calculation in the web view.
  const BUSY_FORMULAS = 20000;
  const BUSY_CLASS = 'calculating';

  // The workbook's formulas; a sheet whose cells keep no count counts each cell.
  function formulaCount(workbook) {
    let count = 0;
    for (const sheet of workbook.sheets) {
      const cells = sheet.cells;
      if (!cells) continue;
      count += typeof cells.formulaCount === 'number' ? cells.formulaCount : cells.size;
    }
    return count;
  }

  parts.push(function installBusyStatus(app) {
    const state = app.state;
    let seen = null;
    let shown = null;

    // What the last repaint saw: the engine's drop counts and the sheet shown.
    function mark() {
      const engine = state.calcEngine;
      return { engine, invalidations: engine.stats.invalidations, resets: engine.stats.fullResets, sheetId: state.workbook.activeSheetId };
    }

    function changedSince(before, now) {
      return before === null || before.engine !== now.engine || before.invalidations !== now.invalidations || before.resets !== now.resets || before.sheetId !== now.sheetId;
    }

    function expectsLongCalculation(now) {
      if (!changedSince(seen, now)) return false;
      return formulaCount(state.workbook) - now.engine.cache.size >= BUSY_FORMULAS;
    }

    // Called first by a repaint: true when it showed the busy state instead
    // and put the repaint off to the next frame.
    app.showBusyBeforeRender = function () {
      if (shown !== null || !state.calcEngine || !state.workbook) return false;
      const now = mark();
      if (!expectsLongCalculation(now)) return false;
      const status = app.document.getElementById('readyStatus');
      shown = { status, text: status ? status.textContent : '' };
      if (status) status.textContent = app.t('calculatingStatus');
      app.document.body.classList.add(BUSY_CLASS);
      app.scheduleRender();
      return true;
    };

    // Called last by a repaint: what it saw, and the status bar as before.
    app.endBusyRender = function () {
      if (state.calcEngine && state.workbook) seen = mark();
      if (shown === null) return;
      if (shown.status && shown.status.textContent === app.t('calculatingStatus')) shown.status.textContent = shown.text;
      app.document.body.classList.remove(BUSY_CLASS);
      shown = null;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
