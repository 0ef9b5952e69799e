// What travels with pasted cells besides their contents: the merges of a
// copy, and after a cut the tables, chart sources, named ranges and scenario
// inputs inside the cut range. Each step throws its refusal, so the paste's
// guard puts the workbook back as it was.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;
  const LAST_COL = root.VemraWorkbookModel.MAX_COLS - 1;
  const sameRange = (a, b) => a.minRow === b.minRow && a.maxRow === b.maxRow && a.minCol === b.minCol && a.maxCol === b.maxCol;
  const inside = (inner, outer) =>
    inner.minRow >= outer.minRow && inner.maxRow <= outer.maxRow && inner.minCol >= outer.minCol && inner.maxCol <= outer.maxCol;

  parts.push(function installPasteMovedRecords(app) {
    const state = app.state;
    const model = app.engines.model;
    const overlaps = (a, b) => model.rangesOverlap(a, b);
    const fail = (name) => new Error(app.clipboardText(name));

    // Where a range of the copied block lands: shifted with it, or transposed; null off the grid.
    app.placedRange = function (range, block, origin, transpose) {
      const area = model.normalizeRange(range);
      if (transpose) return model.transposeRangeForMove(area, block, origin);
      const placed = {
        minRow: area.minRow + origin.row - block.minRow,
        maxRow: area.maxRow + origin.row - block.minRow,
        minCol: area.minCol + origin.col - block.minCol,
        maxCol: area.maxCol + origin.col - block.minCol,
      };
      return placed.minRow >= 0 && placed.minCol >= 0 && placed.maxRow <= LAST_ROW && placed.maxCol <= LAST_COL ? placed : null;
    };

    // The copied merges at their new place; `moving` takes them off the source sheet.
    app.placeCopiedMerges = function (copy, sourceSheet, destination, origin, transpose, moving) {
      const placed = copy.merges.map((merge) => {
        const target = inside(merge, copy.range) ? app.placedRange(merge, copy.range, origin, transpose) : null;
        if (!target) throw fail('pasteMergeOverlap');
        return target;
      });
      const leaving = (merge) => moving && sourceSheet === destination && copy.merges.some((moved) => sameRange(moved, model.normalizeRange(merge)));
      for (const merge of destination.merges) {
        if (!leaving(merge) && placed.some((target) => overlaps(target, model.normalizeRange(merge)))) throw fail('pasteMergeOverlap');
      }
      if (moving) sourceSheet.merges = sourceSheet.merges.filter((merge) => !copy.merges.some((moved) => sameRange(moved, model.normalizeRange(merge))));
      destination.merges = [...destination.merges.filter((merge) => !placed.some((target) => sameRange(target, model.normalizeRange(merge)))), ...placed];
    };

    function moveTables(copy, sourceSheet, destination, origin, transpose) {
      const workbook = state.workbook;
      if (transpose && !copy.tables.every((table) => workbook.canTransposeTable(sourceSheet, table.id))) throw fail('tableNotTransposable');
      const moved = new Set(copy.tables.map((table) => table.id));
      const targets = copy.tables.map((table) => {
        const target = app.placedRange(table.range, copy.range, origin, transpose);
        const blocked = (other) => other && other.range && !(sourceSheet === destination && moved.has(other.id)) && overlaps(model.normalizeRange(other.range), target);
        if (!target || destination.tables.some(blocked)) throw fail('tableDestination');
        return target;
      });
      copy.tables.forEach((table, index) => {
        const move = transpose ? workbook.transposeTableBetweenSheets : workbook.moveTableBetweenSheets;
        if (!move.call(workbook, sourceSheet, destination, table.id, targets[index])) throw fail('tableMoveFailed');
      });
    }

    function moveCharts(copy, sourceSheet, destination, origin, transpose) {
      const moved = new Set(copy.charts.map((chart) => chart.id));
      const targets = copy.charts.map((chart) => {
        const target = app.placedRange(chart.sourceRange, copy.range, origin, transpose);
        const blocked = (other) => other && other.sourceRange && !moved.has(other.id) && overlaps(model.normalizeRange(other.sourceRange), target);
        if (!target || destination.charts.some(blocked)) throw fail('chartDestination');
        return target;
      });
      copy.charts.forEach((chart, index) => {
        if (!state.workbook.moveChartBetweenSheets(sourceSheet, destination, chart.id, targets[index])) throw fail('chartMoveFailed');
      });
    }

    function moveNames(copy, destination, origin, transpose) {
      for (const entry of copy.namedRanges) {
        const record = state.workbook.namedRanges.find((name) => name.id === entry.id);
        if (!record) continue;
        const target = app.placedRange(entry.range, copy.range, origin, transpose);
        if (!target) throw fail('nameNotTransposable');
        record.range = target;
        record.sheetId = destination.id;
      }
    }

    // A cut pasted as a move: its tables, chart sources, names and scenario
    // inputs follow, and the cut range is emptied on its sheet.
    app.moveCutRecords = function (copy, sourceSheet, destination, origin, transpose) {
      moveTables(copy, sourceSheet, destination, origin, transpose);
      moveCharts(copy, sourceSheet, destination, origin, transpose);
      moveNames(copy, destination, origin, transpose);
      state.workbook.moveScenarioInputs(sourceSheet, copy.range, destination, origin, transpose);
    };

    // Every formula of the workbook, and every defined name's, rewritten for a
    // block moved by (rows, cols); `skip(sheet, row, col)` leaves cells alone.
    app.rewriteFormulasForMove = function (range, rows, cols, sourceSheet, destination, skip = () => false) {
      const workbook = state.workbook;
      const rewrite = (formula, formulaSheetName) =>
        model.adjustFormulaForMove(formula, range, rows, cols, { formulaSheetName, sourceSheetName: sourceSheet.name, destinationSheetName: destination.name });
      for (const sheet of workbook.sheets) {
        const changed = [];
        for (const [cellKey, cell] of sheet.cells) {
          if (typeof cell.f !== 'string' || cell.f.charAt(0) !== '=') continue;
          const [row, col] = cellKey.split(':').map(Number);
          if (skip(sheet, row, col)) continue;
          const formula = rewrite(cell.f, sheet.name);
          if (formula !== cell.f) changed.push([row, col, { ...cell, f: formula }]);
        }
        for (const [row, col, cell] of changed) workbook.setCellObject(sheet, row, col, cell);
      }
      for (const name of workbook.namedRanges) {
        if (typeof name.formula !== 'string') continue;
        const owner = workbook.sheetById(name.scopeSheetId || name.sheetId);
        name.formula = rewrite(name.formula, owner ? owner.name : '');
      }
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
