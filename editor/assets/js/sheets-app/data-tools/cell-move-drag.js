// Moving a range by dragging its border: the cells, and the merges, tables,
// chart sources, names, scenario inputs, comments, AutoFilter and rules of it, go
// to the target on the same sheet; every formula that pointed at them follows.
// The clipboard is left alone.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MOVE_CELL_LIMIT = 100000;
  const areaOf = (range) => (range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1);
  const inside = (inner, outer) =>
    inner.minRow >= outer.minRow && inner.maxRow <= outer.maxRow && inner.minCol >= outer.minCol && inner.maxCol <= outer.maxCol;

  parts.push(function installCellMoveDrag(app) {
    const state = app.state;
    const model = app.engines.model;
    const overlaps = (a, b) => model.rangesOverlap(a, b);

    // The refusal's name for records that the source cuts or the target meets, or ''.
    function moveRefusal(sheet, source, target) {
      const lists = [
        [sheet.merges.map((merge) => merge), 'movePartialMerge', 'moveOntoMerge'],
        [(sheet.tables || []).map((table) => table && table.range), 'movePartialTable', 'moveOntoTable'],
        [(sheet.charts || []).map((chart) => chart && chart.sourceRange), 'movePartialChart', 'chartDestination'],
      ];
      for (const [ranges, partial] of lists) {
        if (ranges.some((range) => range && overlaps(model.normalizeRange(range), source) && !inside(model.normalizeRange(range), source))) return partial;
      }
      if (app.moveSplitsFilteredColumn(sheet, source)) return 'movePartialFilter';
      for (const [ranges, , meets] of lists) {
        if (ranges.some((range) => range && !inside(model.normalizeRange(range), source) && overlaps(model.normalizeRange(range), target))) return meets;
      }
      return '';
    }

    function shiftInside(range, source, rows, cols) {
      const area = model.normalizeRange(range);
      if (!inside(area, source)) return range;
      return { minRow: area.minRow + rows, maxRow: area.maxRow + rows, minCol: area.minCol + cols, maxCol: area.maxCol + cols };
    }

    app.moveSelectionRange = function (sourceRange, targetRange) {
      if (!app.ensureEditable('editCells')) return false;
      const source = model.normalizeRange(sourceRange);
      const target = model.normalizeRange(targetRange);
      const rows = target.minRow - source.minRow;
      const cols = target.minCol - source.minCol;
      if (rows === 0 && cols === 0) return false;
      if (areaOf(source) > MOVE_CELL_LIMIT) return app.clipboardRefuse('moveLimitMessage');
      const sheet = state.workbook.activeSheet();
      const refusal = moveRefusal(sheet, source, target);
      if (refusal) return app.clipboardRefuse(refusal);
      const done = app.guardedPaste('Move cells', () => {
        const workbook = state.workbook;
        const taken = [];
        app.visitStoredCells(sheet, source, (cellKey, row, col, cell) => taken.push([row, col, cell]));
        app.moveCutRecords({ range: source, ...app.recordsInsideRange(sheet, source) }, sheet, sheet, { row: target.minRow, col: target.minCol }, false);
        workbook.clearRange(sheet, source, { all: true });
        workbook.clearRange(sheet, target, { all: true });
        for (const [row, col, cell] of taken) workbook.setCellObject(sheet, row + rows, col + cols, cell);
        sheet.merges = sheet.merges.map((merge) => shiftInside(merge, source, rows, cols));
        app.rewriteFormulasForMove(source, rows, cols, sheet, sheet);
      });
      if (done) app.selectStructureArea(target);
      return done;
    };

    // The border drag of the grid calls the move by this name.
    app.moveCells = app.moveSelectionRange;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
