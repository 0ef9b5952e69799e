// Writing a paste's cells: one writer serves the validation trial on a copy
// of the workbook and the real paste. A plan says where the cells come from
// and land:
//   { mode, external, transpose, moveFormulas, matrix, valueMatrix, cells,
//     sourceRange, sourceSheetName, origin: {row, col}, rows, cols }
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SPECIAL_MODES = new Set(['values', 'formulas', 'formatting', 'valuesFormats', 'formulasFormats']);
  const hasFormula = (cell) => Boolean(cell) && typeof cell.f === 'string' && cell.f.charAt(0) === '=';
  const longestRow = (matrix) => matrix.reduce((widest, row) => Math.max(widest, row.length), 0);

  parts.push(function installPasteWriter(app) {
    const model = app.engines.model;

    // The destination's size: rows by the longest row, swapped when transposed.
    app.pasteShape = function (matrix, transpose) {
      const rows = matrix.length;
      const cols = longestRow(matrix);
      return transpose ? { rows: cols, cols: rows } : { rows, cols };
    };

    app.pasteArea = (plan) => ({
      minRow: plan.origin.row,
      maxRow: plan.origin.row + plan.rows - 1,
      minCol: plan.origin.col,
      maxCol: plan.origin.col + plan.cols - 1,
    });

    // The formula a copied cell gets at the destination.
    function movedFormula(plan, formula, row, col, sourceRow, sourceCol, destinationName) {
      if (!plan.moveFormulas) return model.shiftFormulaForCopy(formula, row - sourceRow, col - sourceCol);
      if (plan.sourceSheetName === destinationName) return formula;
      const { minRow, minCol } = plan.sourceRange;
      return model.adjustMovedFormulaAcrossSheets(formula, plan.sourceRange, plan.origin.row - minRow, plan.origin.col - minCol, plan.sourceSheetName, destinationName);
    }

    function copiedCell(plan, source, row, col, sourceRow, sourceCol, destinationName) {
      if (!source) return null;
      let cell = plan.mode === 'noBorders' ? app.pasteCellWithoutBorders(source) : source;
      if (hasFormula(cell)) cell = { ...cell, f: movedFormula(plan, cell.f, row, col, sourceRow, sourceCol, destinationName) };
      return cell;
    }

    // Writes the plan's cells into `sheet` of `workbook` (the open one or a trial copy).
    // A cell a saved workbook could not hold stops the paste, which puts
    // back what it wrote (app.guardedPaste) and shows why, naming the cell.
    function refuseOverLimit(refusal) {
      if (refusal) throw new Error(refusal);
    }

    app.writePastedCells = function (workbook, sheet, plan) {
      const { matrix, valueMatrix, cells, transpose } = plan;
      const base = plan.sourceRange || { minRow: 0, minCol: 0 };
      for (let r = 0; r < plan.rows; r += 1) {
        for (let c = 0; c < plan.cols; c += 1) {
          const [sr, sc] = transpose ? [c, r] : [r, c];
          const row = plan.origin.row + r;
          const col = plan.origin.col + c;
          const text = matrix[sr] ? matrix[sr][sc] : undefined;
          if (plan.external) {
            if (text === undefined) continue;
            refuseOverLimit(workbook.rawLimitRefusal(sheet, row, col, text));
            workbook.setRaw(sheet, row, col, text);
            continue;
          }
          const source = cells && cells[sr] ? cells[sr][sc] : null;
          const sourceRow = base.minRow + sr;
          const sourceCol = base.minCol + sc;
          if (SPECIAL_MODES.has(plan.mode)) {
            if (!source && app.pasteSkipsEmptySource(plan.mode)) continue;
            const value = valueMatrix && valueMatrix[sr] ? valueMatrix[sr][sc] : '';
            const next = app.pasteClipboardCell(plan.mode, workbook.getCell(sheet, row, col), source, value, row - sourceRow, col - sourceCol);
            refuseOverLimit(workbook.cellLimitRefusal(sheet, row, col, next));
            workbook.setCellObject(sheet, row, col, next);
            continue;
          }
          const copied = copiedCell(plan, source, row, col, sourceRow, sourceCol, sheet.name);
          refuseOverLimit(workbook.cellLimitRefusal(sheet, row, col, copied));
          workbook.setCellObject(sheet, row, col, copied);
        }
      }
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
