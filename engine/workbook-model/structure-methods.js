// Workbook model: inserting and deleting rows and columns, with every record
// of the workbook that holds a position, a range or a formula following.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { axisEdit, shiftIndex } = parts.axisShift;
  const { rewriteAllFormulas } = parts.workbookFormulas;
  const sheetRecords = parts.shiftSheetRecords;
  const linked = parts.shiftLinkedRecords;

  const OFF_GRID_MESSAGES = Object.freeze({
    row: 'Rows cannot be inserted here: cells with content would be pushed past the last row of the sheet.',
    col: 'Columns cannot be inserted here: cells with content would be pushed past the last column of the sheet.',
  });

  const { hasContent } = parts.tableCells;
  parts.offGridMessages = OFF_GRID_MESSAGES;

  // An insertion never drops content silently: it is refused instead.
  function checkNothingPushedOff(sheet, edit) {
    if (edit.deleting) return;
    const byRow = edit.axis.key === 'row';
    sheet.cells.forEachCell((row, col, record) => {
      const index = byRow ? row : col;
      if (index >= edit.index && shiftIndex(index, edit) === null && hasContent(record)) {
        throw new Error(OFF_GRID_MESSAGES[edit.axis.key]);
      }
    });
  }

  parts.structureMethods = Object.freeze({
    // Throws with the user's message when an insertion would push content off the grid.
    shiftCells(sheet, axis, index, count, deleting = false) {
      if (!sheet || !(g.numberOf(count) >= 1)) return false;
      const edit = axisEdit(axis, index, count, deleting);
      checkNothingPushedOff(sheet, edit);
      const rewrite = sheetRecords.structuralRewrite(edit, sheet.name);
      sheetRecords.moveCells(sheet, edit, rewrite);
      rewriteAllFormulas(this, rewrite, sheet.name, sheet);
      sheetRecords.moveDimensions(sheet, edit);
      sheetRecords.shiftMerges(sheet, edit);
      sheetRecords.shiftAutoFilter(sheet, edit);
      sheetRecords.shiftRules(this, sheet, edit);
      sheetRecords.shiftTables(this, sheet, edit);
      for (const table of sheet.tables) {
        this.syncCalculatedColumns(sheet, table);
        this.applyTableTotals(sheet, table);
      }
      linked.shiftCharts(this, sheet, edit);
      linked.shiftSparklines(this, sheet, edit);
      linked.shiftPivots(this, sheet, edit);
      linked.shiftComments(sheet, edit);
      linked.moveFloatingItems(sheet, edit);
      linked.shiftGroups(sheet, edit);
      linked.shiftSolverModel(sheet, edit);
      linked.shiftScenarios(sheet, edit);
      linked.shiftPageLayout(sheet, edit);
      linked.syncBoundCharts(this, sheet);
      linked.shiftRangeNames(this, sheet, edit);
      this.touch();
      return true;
    },

    insertRows(sheet, index, count = 1) {
      return this.shiftCells(sheet, 'row', index, count, false);
    },

    deleteRows(sheet, index, count = 1) {
      return this.shiftCells(sheet, 'row', index, count, true);
    },

    insertCols(sheet, index, count = 1) {
      return this.shiftCells(sheet, 'col', index, count, false);
    },

    deleteCols(sheet, index, count = 1) {
      return this.shiftCells(sheet, 'col', index, count, true);
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
