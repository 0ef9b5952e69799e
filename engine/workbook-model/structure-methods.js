// Workbook model: inserting and deleting rows and columns, with every record
// of the workbook that holds a position, a range or a formula following.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { axisEdit, runsDeletion, shiftIndex } = parts.axisShift;
  const { rewriteAllFormulas } = parts.workbookFormulas;
  const { editRewriter } = parts.formulaRewriters;
  const { checkRewrittenFormulas } = parts.workbookLimits;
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

  // Cells, their formulas and every other formula of the workbook, sizes and
  // hidden marks: one pass, also for a many-run deletion. A formula the
  // rewrite would make too long to save refuses the edit before anything moves.
  function moveSheetCells(model, sheet, edit) {
    const rewrite = editRewriter(edit, sheet.name);
    checkRewrittenFormulas(model, rewrite);
    sheetRecords.moveCells(sheet, edit, rewrite);
    rewriteAllFormulas(model, rewrite, sheet.name, sheet);
    sheetRecords.moveDimensions(sheet, edit);
  }

  // The sheet's other records and the records elsewhere that point into it,
  // for one single edit.
  function shiftSheetRecords(model, sheet, edit) {
    sheetRecords.shiftMerges(sheet, edit);
    sheetRecords.shiftAutoFilter(sheet, edit);
    sheetRecords.shiftRules(model, sheet, edit);
    sheetRecords.shiftTables(model, sheet, edit);
    linked.shiftCharts(model, sheet, edit);
    linked.shiftSparklines(model, sheet, edit);
    linked.shiftPivots(model, sheet, edit);
    linked.shiftComments(sheet, edit);
    linked.moveFloatingItems(sheet, edit);
    linked.shiftGroups(sheet, edit);
    linked.shiftSolverModel(sheet, edit);
    linked.shiftScenarios(sheet, edit);
    linked.shiftPageLayout(sheet, edit);
    linked.shiftRangeNames(model, sheet, edit);
  }

  // Table cells written from their tables' formulas and totals, and charts
  // bound to a table, once the records stand where they end.
  function syncTableRecords(model, sheet) {
    for (const table of sheet.tables) {
      model.syncCalculatedColumns(sheet, table);
      model.applyTableTotals(sheet, table);
    }
    linked.syncBoundCharts(model, sheet);
  }

  // [first, count] runs as given, whole numbers of at least one.
  const validRuns = (runs) =>
    Array.isArray(runs) && runs.length > 0 && runs.every((run) => Array.isArray(run) && g.numberOf(run[1]) >= 1);

  parts.structureMethods = Object.freeze({
    // Throws with the user's message when an insertion would push content off the grid.
    shiftCells(sheet, axis, index, count, deleting = false) {
      if (!sheet || !(g.numberOf(count) >= 1)) return false;
      const edit = axisEdit(axis, index, count, deleting);
      checkNothingPushedOff(sheet, edit);
      moveSheetCells(this, sheet, edit);
      shiftSheetRecords(this, sheet, edit);
      syncTableRecords(this, sheet);
      this.touch();
      return true;
    },

    // Deletes separate runs of rows ([first, count] pairs that do not overlap)
    // with the result of deleting them one by one from the last, but moving
    // the cells and rewriting each formula only once.
    deleteRowRuns(sheet, runs) {
      if (!sheet || !validRuns(runs)) return false;
      moveSheetCells(this, sheet, runsDeletion('row', runs));
      const bottomFirst = runs.map(([first, count]) => axisEdit('row', first, count, true)).sort((a, b) => b.index - a.index);
      for (const edit of bottomFirst) shiftSheetRecords(this, sheet, edit);
      syncTableRecords(this, sheet);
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
