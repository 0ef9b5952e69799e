// Waits the user should see: while any runs, the status bar names the latest
// ("Calculating…", "Saving…", "Opening…") and the page shows the busy pointer.
// A repaint expected to calculate for long first shows the busy state and runs
// once a frame has painted it, since the page cannot paint while it calculates.
// Expected long: something changed since the last repaint (values dropped, all
// of them, or another sheet shown) while the work left is large: many
// formulas without a current value, or a few on the sheet shown that read
// large ranges (totals over whole columns of another sheet).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Formulas without a current value from which a repaint counts as long:
  // about half a second of calculation in the web view.
  const BUSY_FORMULAS = 20000;
  // Cells of the ranges such formulas on the sheet shown read that count as
  // long alone: about half a second too.
  const BUSY_RANGE_CELLS = 100000;
  const BUSY_CLASS = 'busy';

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
    // The waits running, oldest first: each { textKey }.
    const waits = [];

    app.busyStatusText = () => (waits.length ? app.t(waits[waits.length - 1].textKey) : '');

    function showWaits() {
      const status = app.document.getElementById('readyStatus');
      const text = app.busyStatusText() || app.optional('readyStatusText') || '';
      if (status && status.textContent !== text) status.textContent = text;
      if (app.document.body) app.document.body.classList.toggle(BUSY_CLASS, waits.length > 0);
    }

    // Shows the wait at once; answers the function that ends it (once).
    app.beginBusy = function (textKey) {
      const wait = { textKey };
      waits.push(wait);
      showWaits();
      return function endBusy() {
        const index = waits.indexOf(wait);
        if (index < 0) return;
        waits.splice(index, 1);
        showWaits();
      };
    };

    let seen = null;
    let endCalculation = null;
    // Whether the busy state of this wait has been painted before a repaint,
    // and the ranges the shown sheet reads computed.
    let painted = false;
    let readRangesComputed = false;

    // What the last repaint saw: the engine's drop counts and the sheet shown.
    function mark() {
      const engine = state.calcEngine;
      return { engine, invalidations: engine.stats.invalidations, resets: engine.stats.fullResets, sheetId: state.workbook.activeSheetId };
    }

    function changedSince(before, now) {
      return before === null || before.engine !== now.engine || before.invalidations !== now.invalidations || before.resets !== now.resets || before.sheetId !== now.sheetId;
    }

    // Each stale formula and each range cell weighs its share of the wait.
    function expectsLongCalculation(now) {
      if (!changedSince(seen, now)) return false;
      const staleFormulas = formulaCount(state.workbook) - now.engine.cache.size;
      if (staleFormulas >= BUSY_FORMULAS) return true;
      const cellsLeft = Math.ceil((1 - staleFormulas / BUSY_FORMULAS) * BUSY_RANGE_CELLS);
      return now.engine.staleRangeCells(now.sheetId, cellsLeft) >= cellsLeft;
    }

    // The formulas of the large ranges the shown sheet's stale formulas read,
    // computed in slices once a frame has painted the busy state; the repaint
    // waits for them, then finds little left to compute. Another workbook or
    // engine ends the slices, and so does a step that fails (with its
    // message); the repaint computes what is left itself.
    let computing = false;

    function computeReadRanges(ranges) {
      computing = true;
      const bySheet = new Map();
      for (const { sheetId, area } of ranges) bySheet.set(sheetId, [...(bySheet.get(sheetId) || []), area]);
      app.afterNextPaint(async () => {
        try {
          for (const [sheetId, areas] of bySheet) {
            const sheet = state.workbook.sheetById(sheetId);
            if (sheet && !(await app.computeFormulasInSlices({ sheet, ranges: areas }))) break;
          }
        } catch (error) {
          app.showToast(app.workFailureText('calculationFailed', error), 'error');
        } finally {
          computing = false;
          app.scheduleRenderAfterPaint();
        }
      });
    }

    // Called first by a repaint: true when it showed the busy state instead
    // and put the repaint off until that has been painted (and the ranges the
    // shown sheet reads computed).
    app.showBusyBeforeRender = function () {
      if (computing) return true;
      if (!state.calcEngine || !state.workbook) return false;
      if (endCalculation === null) {
        if (!expectsLongCalculation(mark())) return false;
        endCalculation = app.beginBusy('calculatingStatus');
      }
      const ranges = readRangesComputed ? [] : state.calcEngine.staleRanges(state.workbook.activeSheetId);
      if (ranges.length > 0) computeReadRanges(ranges);
      else if (!painted) app.scheduleRenderAfterPaint();
      else return false;
      // Once: what a change made meanwhile left, the repaint computes itself.
      readRangesComputed = true;
      painted = true;
      return true;
    };

    // Called last by a repaint: what it saw, and the calculation's wait ended.
    app.endBusyRender = function () {
      if (state.calcEngine && state.workbook) seen = mark();
      if (endCalculation === null) return;
      endCalculation();
      endCalculation = null;
      painted = false;
      readRangesComputed = false;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
