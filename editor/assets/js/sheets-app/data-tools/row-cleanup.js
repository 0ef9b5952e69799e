// Delete Empty Rows and Remove Duplicates: whole sheet rows deleted in runs,
// the bottom run first, as one step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DUPLICATES_CELL_LIMIT = 100000;
  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;

  // Ascending rows as runs of consecutive rows, the bottom run first: [[first, count], ...].
  function rowRunsBottomFirst(rows) {
    const runs = [];
    for (const row of rows) {
      const last = runs[runs.length - 1];
      if (last && last[0] + last[1] === row) last[1] += 1;
      else runs.push([row, 1]);
    }
    return runs.reverse();
  }

  // A row's values as one key in which the type counts: the number 1 and the text "1" differ.
  const signatureOf = (values) => JSON.stringify(values.map((value) => [typeof value, value]));

  parts.push(function installRowCleanup(app) {
    const state = app.state;
    const model = app.engines.model;

    app.rowRunsBottomFirst = rowRunsBottomFirst;

    function deleteRuns(label, sheet, rows) {
      const runs = rowRunsBottomFirst(rows);
      app.mutateWorkbook(label, () => state.workbook.deleteRowRuns(sheet, runs));
    }

    function addRows(occupied, from, to) {
      for (let row = from; row <= to; row += 1) occupied.add(row);
    }

    // Rows with a comment or content anywhere, rows a spill covers, and within
    // the examined rows those of merges, tables and pivot outputs.
    function occupiedRows(sheet, area) {
      const occupied = new Set();
      for (const comment of sheet.comments || []) occupied.add(comment.row);
      sheet.cells.forEachCell((row, col, cell) => {
        if (app.cellHasContent(cell)) occupied.add(row);
      });
      for (const spill of app.sheetSpillAreas(sheet)) addRows(occupied, spill.minRow, spill.maxRow);
      const structures = [...(sheet.merges || []), ...(sheet.tables || []).map((table) => table.range)].map((range) => model.normalizeRange(range));
      for (const range of [...structures, ...app.pivotOutputRanges(sheet)]) {
        addRows(occupied, Math.max(range.minRow, area.minRow), Math.min(range.maxRow, area.maxRow));
      }
      return occupied;
    }

    // The rows Delete Empty Rows would delete, ascending; null when the whole columns hold nothing.
    app.emptyRowsOf = function (sheet, area) {
      const occupied = occupiedRows(sheet, area);
      let last = area.maxRow;
      if (area.maxRow >= LAST_ROW) {
        if (!occupied.size) return null;
        last = state.workbook.usedRange(sheet).maxRow;
        for (const row of occupied) if (row > last) last = row;
      }
      const rows = [];
      for (let row = area.minRow; row <= last; row += 1) if (!occupied.has(row)) rows.push(row);
      return rows;
    };

    app.deleteEmptyRows = function () {
      if (!app.ensureEditable('deleteRows')) return false;
      const sheet = state.workbook.activeSheet();
      const rows = app.emptyRowsOf(sheet, app.normalizeSelection());
      if (rows === null) return false;
      if (!rows.length) {
        app.showToast(app.t('noEmptyRows'), 'info');
        return false;
      }
      deleteRuns('Delete empty rows', sheet, rows);
      app.showToast(`${rows.length} ${app.t('emptyRowsDeleted')}`);
      return true;
    };

    // Rows whose values across the area's columns repeat an earlier row's, ascending.
    app.duplicateRowsOf = function (sheet, area) {
      const seen = new Set();
      const rows = [];
      for (let row = area.minRow; row <= area.maxRow; row += 1) {
        const values = [];
        for (let col = area.minCol; col <= area.maxCol; col += 1) values.push(app.cellRuleValue(sheet, row, col));
        const signature = signatureOf(values);
        if (seen.has(signature)) rows.push(row);
        else seen.add(signature);
      }
      return rows;
    };

    app.deleteDuplicateRows = function () {
      if (!app.ensureEditable('deleteRows')) return false;
      const sheet = state.workbook.activeSheet();
      const selection = app.normalizeSelection();
      // Rows under the used range are all empty: whole columns are compared as far as it reaches.
      const area = { ...selection, maxRow: Math.max(selection.minRow, Math.min(selection.maxRow, state.workbook.usedRange(sheet).maxRow)) };
      if (app.rangeCellCount(area) > DUPLICATES_CELL_LIMIT) {
        app.showToast(app.t('removeDuplicatesLimit'), 'error');
        return false;
      }
      const rows = app.duplicateRowsOf(sheet, area);
      if (!rows.length) {
        app.showToast(app.t('noDuplicateRows'), 'info');
        return false;
      }
      deleteRuns('Remove duplicates', sheet, rows);
      app.showToast(`${rows.length} ${app.t('duplicatesRemoved')}`);
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
