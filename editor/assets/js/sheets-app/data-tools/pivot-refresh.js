// Refresh: rewriting pivot outputs from their sources as one "pivot-refresh"
// undo step of range snapshots, output ranges, chart ranges and column widths.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const REFRESH_LABEL = 'Refresh Pivot Table';
  // Larger written ranges drop their cached values as one range, smaller ones cell by cell.
  const RANGE_INVALIDATION_CELLS = 256;

  const cellCount = (range) => (range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1);
  const sameRange = (a, b) => Boolean(a && b) && JSON.stringify(a) === JSON.stringify(b);

  parts.push(function installPivotRefresh(app) {
    const state = app.state;
    const model = app.engines.model;

    const boundCharts = (sheet, pivot) => (sheet.charts || []).filter((chart) => chart.sourcePivotId === pivot.id);

    // The cells of the old (when different) and new output ranges, the pivot's range and its charts' ranges.
    function sideOf(sheet, pivot, ranges) {
      return {
        cells: ranges.map((range) => app.snapshotRangeCells(sheet, range)),
        outputRange: pivot.outputRange ? model.normalizeRange(pivot.outputRange) : null,
        charts: boundCharts(sheet, pivot).map((chart) => ({ id: chart.id, sourceRange: model.normalizeRange(chart.sourceRange) })),
      };
    }

    const columnWidths = (sheet) => [...sheet.colWidths.entries()];

    function restoreWidths(sheet, widths) {
      sheet.colWidths.clear();
      for (const [col, width] of widths) sheet.colWidths.set(col, width);
    }

    function writeSide(sheet, pivotId, side, reverse) {
      const snapshots = reverse ? [...side.cells].reverse() : side.cells;
      for (const snapshot of snapshots) app.writeRangeCells(sheet, snapshot);
      const pivot = (sheet.pivots || []).find((entry) => entry.id === pivotId);
      if (pivot) pivot.outputRange = side.outputRange ? { ...side.outputRange } : null;
      for (const saved of side.charts) {
        const chart = (sheet.charts || []).find((entry) => entry.id === saved.id);
        if (chart) chart.sourceRange = { ...saved.sourceRange };
      }
    }

    // The values the written ranges held are dropped, then the filter follows.
    function cleanUp(sheet, ranges) {
      const hiddenRows = () => JSON.stringify([...(sheet.filteredRows || [])].sort((a, b) => a - b));
      const hiddenBefore = hiddenRows();
      for (const range of ranges) {
        if (cellCount(range) > RANGE_INVALIDATION_CELLS) state.calcEngine.invalidateRange(sheet, range, { formulaChanged: true });
        else {
          for (let row = range.minRow; row <= range.maxRow; row += 1) {
            for (let col = range.minCol; col <= range.maxCol; col += 1) state.calcEngine.invalidateRange(sheet, { minRow: row, maxRow: row, minCol: col, maxCol: col }, { formulaChanged: true });
          }
        }
      }
      app.clearConditionalFormatCaches();
      app.refreshFilteredRows(sheet);
      if (hiddenBefore !== hiddenRows()) app.clearCalcCache();
      if (sheet === state.workbook.activeSheet()) app.rebuildOffsets();
      app.scheduleRender();
    }

    const writtenRanges = (changes, side) => changes.flatMap((change) => change[side].cells.map((snapshot) => snapshot.range));

    // Writes each target's output; null after undoing what was written when one fails.
    function rewriteTargets(sheet, targets) {
      const changes = [];
      for (const pivot of targets) {
        let change = null;
        const written = app.materializePivot(sheet, pivot, (oldRange, newRange) => {
          const ranges = oldRange && !sameRange(oldRange, newRange) ? [oldRange, newRange] : [newRange];
          change = { pivotId: pivot.id, ranges, before: sideOf(sheet, pivot, ranges) };
        });
        if (!written) {
          for (const done of [...changes].reverse()) writeSide(sheet, done.pivotId, done.before, true);
          return null;
        }
        change.after = sideOf(sheet, pivot, change.ranges);
        delete change.ranges;
        changes.push(change);
      }
      return changes;
    }

    app.refreshPivotTables = function () {
      if (!app.ensureEditable('editCells')) return false;
      const sheet = state.workbook.activeSheet();
      const atCell = app.pivotAtCell(sheet, state.activeCell.row, state.activeCell.col);
      const targets = atCell ? [atCell] : [...(sheet.pivots || [])];
      if (!targets.length) {
        app.showToast(app.t('noPivotOnSheet'), 'error');
        return false;
      }
      const modifiedAt = state.workbook.modifiedAt;
      const widthsBefore = columnWidths(sheet);
      const changes = rewriteTargets(sheet, targets);
      if (!changes) {
        restoreWidths(sheet, widthsBefore);
        state.workbook.modifiedAt = modifiedAt;
        app.showToast(app.pivotWriteRefusal(app.t('pivotRefreshOverwrite')), 'error');
        return false;
      }
      cleanUp(sheet, writtenRanges(changes, 'after'));
      app.pushHistory({ type: 'pivot-refresh', label: REFRESH_LABEL, sheetId: sheet.id, changes, widthsBefore, widthsAfter: columnWidths(sheet) });
      app.showToast(app.t('pivotRefreshed'));
      return true;
    };

    // Undo writes the snapshots back in reverse order, redo in order.
    app.applyPivotRefreshStep = function (command, direction) {
      const sheet = state.workbook.sheetById(command.sheetId);
      if (!sheet) return;
      const undo = direction === 'undo';
      const changes = undo ? [...command.changes].reverse() : command.changes;
      for (const change of changes) writeSide(sheet, change.pivotId, undo ? change.before : change.after, undo);
      restoreWidths(sheet, undo ? command.widthsBefore : command.widthsAfter);
      state.workbook.touch();
      cleanUp(sheet, writtenRanges(command.changes, undo ? 'before' : 'after'));
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
