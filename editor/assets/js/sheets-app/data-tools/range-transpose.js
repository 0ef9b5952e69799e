// Transpose in place: the selection's rows become columns from its top-left
// cell, formulas rewritten as if copied to their new cells.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TRANSPOSE_CELL_LIMIT = 100000;
  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;
  const LAST_COL = root.VemraWorkbookModel.MAX_COLS - 1;

  parts.push(function installRangeTranspose(app) {
    const state = app.state;
    const model = app.engines.model;
    const inAny = (areas, row, col) => areas.some((area) => row >= area.minRow && row <= area.maxRow && col >= area.minCol && col <= area.maxCol);
    const refuse = (key) => {
      app.showToast(app.t(key), 'error');
      return false;
    };

    // Whether any source cell or its target lies in a spill, or a target outside the source has content.
    function overwrites(sheet, source) {
      const spills = app.sheetSpillAreas(sheet);
      for (let row = source.minRow; row <= source.maxRow; row += 1) {
        for (let col = source.minCol; col <= source.maxCol; col += 1) {
          const targetRow = source.minRow + (col - source.minCol);
          const targetCol = source.minCol + (row - source.minRow);
          if (spills.length && (inAny(spills, row, col) || inAny(spills, targetRow, targetCol))) return true;
          if (inAny([source], targetRow, targetCol)) continue;
          if (app.cellHasContent(state.workbook.getCell(sheet, targetRow, targetCol))) return true;
        }
      }
      return false;
    }

    app.transposeSelection = function () {
      if (!app.ensureEditable('editCells')) return false;
      const sheet = state.workbook.activeSheet();
      const source = app.normalizeSelection();
      if (app.rangeCellCount(source) > TRANSPOSE_CELL_LIMIT) return refuse('transposeLimitMessage');
      const rows = source.maxRow - source.minRow + 1;
      const cols = source.maxCol - source.minCol + 1;
      const destination = { minRow: source.minRow, minCol: source.minCol, maxRow: source.minRow + cols - 1, maxCol: source.minCol + rows - 1 };
      if (destination.maxRow > LAST_ROW || destination.maxCol > LAST_COL) return refuse('transposeTooWide');
      if (app.rangeIsStructured(sheet, source) || app.rangeIsStructured(sheet, destination) || overwrites(sheet, source)) return refuse('transposeOccupied');
      app.mutateWorkbook('Transpose', () => {
        const workbook = state.workbook;
        const moved = [];
        app.visitStoredCells(sheet, source, (key, row, col, cell) => moved.push([row - source.minRow, col - source.minCol, cell]));
        const targetStyle = new Map();
        for (const [r, c] of moved) {
          const target = workbook.getCell(sheet, source.minRow + c, source.minCol + r);
          if (target && target.s) targetStyle.set(`${c}:${r}`, target.s);
        }
        for (const [r, c] of moved) workbook.setCellObject(sheet, source.minRow + r, source.minCol + c, null);
        for (const [r, c, cell] of moved) {
          const record = { ...cell };
          if (typeof cell.f === 'string') record.f = model.shiftFormulaForCopy(cell.f, c - r, r - c);
          if (!record.s && targetStyle.has(`${c}:${r}`)) record.s = targetStyle.get(`${c}:${r}`);
          workbook.setCellObject(sheet, source.minRow + c, source.minCol + r, record);
        }
        workbook.moveScenarioInputs(sheet, source, sheet, { row: source.minRow, col: source.minCol }, true);
      });
      app.selectStructureArea(destination);
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
