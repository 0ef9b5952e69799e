// Sorting the rows of a range: the order of the keys, writing the rows to
// their new places, and the quick sort by the active column.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SORT_CELL_LIMIT = 100000;
  // Rows moved or read between two yields of a long sort.
  const STEP_ROWS = 64;
  const UNMERGE_FIRST = Object.freeze({
    en: 'Unmerge cells before sorting.',
    hr: 'Prije sortiranja razdvojite spojene ćelije.',
    sl: 'Pred razvrščanjem razdružite spojene celice.',
  });

  const isNumber = (value) => typeof value === 'number' && Number.isFinite(value);

  function keyText(value) {
    if (value === undefined || value === null) return '';
    if (typeof value === 'boolean') return value ? 'TRUE' : 'FALSE';
    return String(value);
  }

  // A level's keys read once, not at every comparison: each row's number (NaN
  // when it is none) and its text.
  function levelKeys(values) {
    const numbers = new Float64Array(values.length);
    const texts = new Array(values.length);
    values.forEach((value, position) => {
      numbers[position] = isNumber(value) ? value : NaN;
      texts[position] = keyText(value);
    });
    return { numbers, texts };
  }

  // The rows' positions in their new order: keys[level][position] compared level
  // by level, a descending level reversed; ties keep the order they had. Two
  // numbers compare as numbers, anything else as text in the collator's order.
  function sortedRowOrder(keys, descending, collator) {
    const count = keys.length ? keys[0].length : 0;
    const levels = keys.map(levelKeys);
    const compareTexts = collator.compare;
    const order = Array.from({ length: count }, (_, position) => position);
    order.sort((p, q) => {
      for (let level = 0; level < levels.length; level += 1) {
        const { numbers, texts } = levels[level];
        const a = numbers[p];
        const b = numbers[q];
        let result;
        if (!Number.isNaN(a) && !Number.isNaN(b)) result = a < b ? -1 : a > b ? 1 : 0;
        else result = texts[p] === texts[q] ? 0 : compareTexts(texts[p], texts[q]);
        if (result !== 0) return descending[level] ? -result : result;
      }
      return p - q;
    });
    return order;
  }

  // The table the rows of `area` belong to: the area widened left and right
  // while the column beside it holds data (`filled(row, col)`) on any of its
  // rows, up to column `lastCol`. Widening stops once the table passes
  // `limit` cells, which no sort takes.
  function sortBlockAround(area, filled, lastCol, limit) {
    const rows = area.maxRow - area.minRow + 1;
    const holdsData = (col) => {
      for (let row = area.minRow; row <= area.maxRow; row += 1) if (filled(row, col)) return true;
      return false;
    };
    const block = { ...area };
    while ((block.maxCol - block.minCol + 1) * rows <= limit) {
      if (block.minCol > 0 && holdsData(block.minCol - 1)) block.minCol -= 1;
      else if (block.maxCol < lastCol && holdsData(block.maxCol + 1)) block.maxCol += 1;
      else break;
    }
    return block;
  }

  parts.push(function installRowSort(app) {
    const state = app.state;
    const model = app.engines.model;
    const contains = (range, row, col) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;

    app.sortedRowOrder = sortedRowOrder;
    app.sortUnmergeText = () => UNMERGE_FIRST[state.language] || UNMERGE_FIRST.en;

    app.sortMergeBlocks = (sheet, area) => sheet.merges.some((merge) => model.rangesOverlap(model.normalizeRange(merge), area));

    // Records that move with the rows besides cells: comments in the range's columns
    // and the exception rows of calculated table columns.
    function movingRecords(sheet, area) {
      const comments = (sheet.comments || []).filter((comment) => contains(area, comment.row, comment.col));
      const columns = [];
      for (const table of sheet.tables || []) {
        const tableRange = model.normalizeRange(table.range);
        for (const [offset, column] of Object.entries(table.calculatedColumns || {})) {
          const col = tableRange.minCol + Number(offset);
          if (col >= area.minCol && col <= area.maxCol && column && Array.isArray(column.exceptions) && column.exceptions.some((row) => row >= area.minRow && row <= area.maxRow)) {
            columns.push(column);
          }
        }
      }
      return { comments, columns };
    }

    // Steps (every few rows) whose result holds each row's records at its new
    // place, row by row from the area's first: order[i] is the position (from
    // the area's first row) of the row that goes to position i. Stored records
    // are never changed in place, so they move as they are; only a formula
    // shifted by its move gets a new record.
    function* placedRowsSteps(sheet, area, order) {
      const first = area.minRow;
      const cells = sheet.cells;
      const width = area.maxCol - area.minCol + 1;
      const placed = new Array(order.length * width);
      for (let to = 0; to < order.length; to += 1) {
        const from = order[to];
        const shift = to - from;
        for (let offset = 0; offset < width; offset += 1) {
          const cell = cells.getAt(first + from, area.minCol + offset);
          const moves = cell !== undefined && shift !== 0 && typeof cell.f === 'string';
          const formula = moves ? model.shiftFormulaForCopy(cell.f, shift, 0) : undefined;
          placed[to * width + offset] = moves && formula !== cell.f ? { ...cell, f: formula } : cell;
        }
        if (to % STEP_ROWS === STEP_ROWS - 1) yield null;
      }
      return placed;
    }

    // The snapshot the area will have once `placed` is written: the same row
    // heights, since they stay with their rows' places.
    function placedSnapshot(area, placed, before) {
      const width = area.maxCol - area.minCol + 1;
      const cells = [];
      placed.forEach((cell, at) => {
        if (cell !== undefined) cells.push([area.minRow + Math.floor(at / width), area.minCol + (at % width), cell]);
      });
      return { range: area, cells, rowHeights: before.rowHeights };
    }

    // Writes the placed records, moves the comments and table exceptions with their rows.
    function writePlacedRows(sheet, area, order, placed) {
      const first = area.minRow;
      const cells = sheet.cells;
      const width = area.maxCol - area.minCol + 1;
      placed.forEach((cell, at) => {
        const row = first + Math.floor(at / width);
        const col = area.minCol + (at % width);
        if (cell !== undefined) cells.setAt(row, col, cell);
        else if (cells.getAt(row, col) !== undefined) cells.delete(model.key(row, col));
      });
      const newRowOf = new Map(order.map((from, to) => [first + from, first + to]));
      const records = movingRecords(sheet, area);
      for (const comment of records.comments) comment.row = newRowOf.get(comment.row);
      for (const column of records.columns) {
        column.exceptions = column.exceptions.map((row) => (newRowOf.has(row) ? newRowOf.get(row) : row)).sort((a, b) => a - b);
      }
      state.workbook.touch();
    }

    function rowOrder(sheet, area, levels) {
      const keys = levels.map(({ col }) => {
        const values = [];
        for (let row = area.minRow; row <= area.maxRow; row += 1) values.push(app.cellRuleValue(sheet, row, col));
        return values;
      });
      return sortedRowOrder(keys, levels.map((level) => level.descending === true), app.textCollator());
    }

    const isIdentity = (order) => order.every((from, to) => from === to);

    // Steps that sort the area's rows of `sheet` by the levels ({col,
    // descending}) as one step: the keys' formulas are computed, the rows'
    // new records and the area's snapshot made, a few rows a step; then the
    // rows are written in one. An edit made meanwhile (or another workbook)
    // starts it over, checked again, so nothing acts on a workbook half sorted.
    function* sortSteps(label, sheet, area, levels) {
      for (let first = true; ; first = false) {
        // The sheet asked on, however the view moved since; a removed sheet or another workbook ends it.
        if (state.workbook.sheetById(sheet.id) !== sheet) return false;
        if (!first && (!app.sheetsEditable([sheet], 'sort') || !app.sortAreaAllowed(area, sheet))) return false;
        const { workbook, calcEngine } = state;
        const checkpoint = app.beginSaveCheckpoint();
        const unchanged = () => state.workbook === workbook && state.calcEngine === calcEngine && app.workbookAtCheckpoint(checkpoint);
        const keyColumns = levels.map(({ col }) => ({ minRow: area.minRow, maxRow: area.maxRow, minCol: col, maxCol: col }));
        yield* app.formulaSteps({ sheet, ranges: keyColumns, stopWhen: () => !unchanged() });
        if (!unchanged()) continue;
        const order = rowOrder(sheet, area, levels);
        // Rows already in order change nothing.
        if (isIdentity(order)) return true;
        yield null;
        const placed = yield* placedRowsSteps(sheet, area, order);
        const before = yield* app.captureRangeSteps(sheet, area);
        if (!unchanged()) continue;
        const edit = () => writePlacedRows(sheet, area, order, placed);
        const records = movingRecords(sheet, area);
        // Comments and table exceptions live outside the range's cells: their sort is a workbook step.
        if (records.comments.length || records.columns.length) return app.mutateWorkbook(label, edit);
        return app.mutateRange(label, area, edit, 'sort', { sheet, before, after: placedSnapshot(area, placed, before) });
      }
    }

    // Sorts the area's rows of the sheet (the active one when the command is
    // asked) by the levels as one step; a large area after the sign, in
    // slices (then answers true at once). The sheet is taken here, not when
    // the slices start: a tab clicked meanwhile does not change what is sorted.
    app.sortRowsBy = function (label, area, levels, sheet = state.workbook.activeSheet()) {
      const steps = () => sortSteps(label, sheet, area, levels);
      const cells = (area.maxRow - area.minRow + 1) * (area.maxCol - area.minCol + 1);
      if (!app.isLongWork(cells) && !app.signedWorkWaiting()) return app.runStepsNow(steps());
      app.runWithSign('calculatingStatus', steps, 'sortFailed');
      return true;
    };

    // Refusals shared by every sort; true when the area of `sheet` (the active one by default) may be sorted.
    app.sortAreaAllowed = function (area, sheet = state.workbook.activeSheet()) {
      if (area.maxRow <= area.minRow) {
        app.showToast(app.t('sortRowsRequiredMessage'), 'error');
        return false;
      }
      if ((area.maxRow - area.minRow + 1) * (area.maxCol - area.minCol + 1) > SORT_CELL_LIMIT) {
        app.showToast(app.t('sortLimitMessage'), 'error');
        return false;
      }
      if (app.sortMergeBlocks(sheet, area)) {
        app.showToast(app.sortUnmergeText(), 'error');
        return false;
      }
      return true;
    };

    app.sortBlockAround = sortBlockAround;

    // The quick sort by the active column. A selection with data beside it on
    // the same rows is part of a larger table: sorting it alone would part its
    // rows from their neighbours, so the student chooses (the whole table
    // first) unless `askAboutTable` is false (the filter panel sorts its range).
    app.sortSelection = function (descending = false, { askAboutTable = true } = {}) {
      if (!app.ensureEditable('sort')) return false;
      const sheet = state.workbook.activeSheet();
      const area = app.normalizeSelection();
      if (!app.sortAreaAllowed(area)) return false;
      const active = state.activeCell;
      const col = active.col >= area.minCol && active.col <= area.maxCol ? active.col : area.minCol;
      const sort = (range) => app.sortRowsBy(descending ? 'Sort descending' : 'Sort ascending', range, [{ col, descending }], sheet);
      const filled = (row, column) => model.cellHasContent(sheet.cells.getAt(row, column));
      const table = askAboutTable ? sortBlockAround(area, filled, app.LAST_COL, SORT_CELL_LIMIT) : area;
      if (table.minCol === area.minCol && table.maxCol === area.maxCol) return sort(area);
      return app.askSortTable(area, table, (range) => app.sortAreaAllowed(range, sheet) && sort(range));
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
