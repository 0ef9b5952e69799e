// What travels with pasted cells besides their contents: the merges of a
// copy, and with moved cells (a cut pasted, or a border drag) the tables,
// chart sources, named ranges, scenario inputs, comments and AutoFilter inside
// the moved range, and the rules over its cells (paste-moved-rules.js). Each step throws its refusal, so the paste's guard puts the
// workbook back as it was.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;
  const LAST_COL = root.VemraWorkbookModel.MAX_COLS - 1;
  const sameRange = (a, b) => a.minRow === b.minRow && a.maxRow === b.maxRow && a.minCol === b.minCol && a.maxCol === b.maxCol;
  const inside = (inner, outer) =>
    inner.minRow >= outer.minRow && inner.maxRow <= outer.maxRow && inner.minCol >= outer.minCol && inner.maxCol <= outer.maxCol;
  const cellArea = (row, col) => ({ minRow: row, maxRow: row, minCol: col, maxCol: col });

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

    // What a moved range carries by reference: the tables, named ranges and chart sources inside it.
    app.recordsInsideRange = function (sheet, area) {
      const within = (range) => Boolean(range) && inside(model.normalizeRange(range), area);
      return {
        tables: sheet.tables.filter((table) => table && within(table.range)).map((table) => ({ id: table.id, range: model.normalizeRange(table.range) })),
        namedRanges: state.workbook.namedRanges
          .filter((name) => name.sheetId === sheet.id && within(name.range))
          .map((name) => ({ id: name.id, range: model.normalizeRange(name.range) })),
        charts: sheet.charts
          .filter((chart) => chart && within(chart.sourceRange))
          .map((chart) => ({ id: chart.id, sourceRange: model.normalizeRange(chart.sourceRange) })),
      };
    };

    function moveTables(copy, sourceSheet, destination, origin, transpose) {
      const workbook = state.workbook;
      if (transpose && !copy.tables.every((table) => workbook.canTransposeTable(sourceSheet, table.id))) throw fail('tableNotTransposable');
      const sameSheet = sourceSheet === destination;
      const moved = new Set(copy.tables.map((table) => table.id));
      const pending = copy.tables.map((table) => {
        const target = app.placedRange(table.range, copy.range, origin, transpose);
        const blocked = (other) => other && other.range && !(sameSheet && moved.has(other.id)) && overlaps(model.normalizeRange(other.range), target);
        if (!target || destination.tables.some(blocked)) throw fail('tableDestination');
        return { id: table.id, range: table.range, target };
      });
      // On one sheet a table moves only once no table still waiting stands where it lands.
      const move = transpose ? workbook.transposeTableBetweenSheets : workbook.moveTableBetweenSheets;
      while (pending.length) {
        const free = (entry) => !sameSheet || pending.every((other) => other === entry || !overlaps(other.range, entry.target));
        const next = pending.findIndex(free);
        if (next < 0) throw fail('tableMoveFailed');
        const [entry] = pending.splice(next, 1);
        if (!move.call(workbook, sourceSheet, destination, entry.id, entry.target)) throw fail('tableMoveFailed');
      }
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

    // Whether moving `area` would take part of the AutoFilter's range with a
    // column that holds a criterion: the criterion would stay on the emptied
    // cells and hide every row. Such a move is refused, as for a table.
    app.moveSplitsFilteredColumn = function (sheet, area) {
      const filter = sheet.autoFilter;
      if (!filter || !filter.range) return false;
      const range = model.normalizeRange(filter.range);
      if (!overlaps(range, area) || inside(range, area)) return false;
      return Object.keys(filter.criteria || {}).some((key) => Number(key) >= area.minCol && Number(key) <= area.maxCol);
    };

    // The sheet's AutoFilter lying inside the moved range goes along with its
    // criteria. Transposed, its header row would become a column: refused.
    function moveAutoFilter(copy, sourceSheet, destination, origin, transpose) {
      const filter = sourceSheet.autoFilter;
      if (!filter || !filter.range || !inside(model.normalizeRange(filter.range), copy.range)) return;
      if (transpose) throw fail('filterNotTransposable');
      if (sourceSheet !== destination && destination.autoFilter) throw fail('filterDestination');
      sourceSheet.autoFilter = null;
      const criteria = model.moveCriteriaColumns(filter.criteria, origin.col - copy.range.minCol);
      destination.autoFilter = { ...filter, range: app.placedRange(filter.range, copy.range, origin, false), criteria };
    }

    // Comments go with their cells and replace those of the cells they land on.
    function moveComments(copy, sourceSheet, destination, origin, transpose) {
      const moving = (sourceSheet.comments || []).filter((comment) => comment && inside(cellArea(comment.row, comment.col), copy.range));
      const landed = moving.map((comment) => {
        const cell = app.placedRange(cellArea(comment.row, comment.col), copy.range, origin, transpose);
        return { ...comment, row: cell.minRow, col: cell.minCol };
      });
      const area = app.placedRange(copy.range, copy.range, origin, transpose);
      const covered = (comment) => comment && inside(cellArea(comment.row, comment.col), area);
      sourceSheet.comments = (sourceSheet.comments || []).filter((comment) => !moving.includes(comment));
      destination.comments = [...(destination.comments || []).filter((comment) => !covered(comment)), ...landed];
    }

    // Moved cells carry their tables, chart sources, names, scenario inputs,
    // comments, AutoFilter, conditional formats and validation rules; the
    // caller moves the cells themselves.
    app.moveCutRecords = function (copy, sourceSheet, destination, origin, transpose) {
      moveTables(copy, sourceSheet, destination, origin, transpose);
      moveCharts(copy, sourceSheet, destination, origin, transpose);
      moveNames(copy, destination, origin, transpose);
      state.workbook.moveScenarioInputs(sourceSheet, copy.range, destination, origin, transpose);
      moveAutoFilter(copy, sourceSheet, destination, origin, transpose);
      moveComments(copy, sourceSheet, destination, origin, transpose);
      app.moveCellRules(copy, sourceSheet, destination, origin, transpose);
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
