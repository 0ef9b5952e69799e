// Key moves of the active cell over shown rows and columns only: a hidden or
// filtered-out line has size 0 in the offset table, so the next shown one is
// found by searching the table, never by walking a hidden block line by line.
// The searches take plain values ({offsets, count} of an axis), so they are
// checked without a page. Whatever hides lines, the active cell then moves off
// them, as the keys would.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const isShown = (offsets, index) => offsets[index + 1] > offsets[index];

  // The first index in [0, count] whose start is above `value` (at or above it when `inclusive`).
  function firstStartAbove(offsets, count, value, inclusive) {
    let low = 0;
    let high = count + 1;
    while (low < high) {
      const middle = (low + high) >>> 1;
      if (inclusive ? offsets[middle] >= value : offsets[middle] > value) high = middle;
      else low = middle + 1;
    }
    return low;
  }

  // The nearest shown entry past `from` in `direction` (+1 or -1), or -1 when none is shown there.
  function nextShownIndex(table, from, direction) {
    const { offsets, count } = table;
    const start = direction > 0 ? Math.max(from + 1, 0) : Math.min(from - 1, count - 1);
    if (start < 0 || start >= count) return -1;
    if (isShown(offsets, start)) return start;
    // The entries from `start` on share one start offset up to the shown one that holds it.
    const found = firstStartAbove(offsets, count, offsets[start], direction < 0) - 1;
    return found >= 0 && found < count && isShown(offsets, found) ? found : -1;
  }

  // The entry `steps` shown entries past `from`, or the last shown one on the
  // way when fewer are shown; `from` when none is.
  function shownIndexAfter(table, from, direction, steps = 1) {
    let at = from;
    for (let taken = 0; taken < steps; taken += 1) {
      const next = nextShownIndex(table, at, direction);
      if (next < 0) break;
      at = next;
    }
    return at;
  }

  // `index` itself when shown, else the nearest shown entry `first` way (+1 or
  // -1), then the other way; -1 when none is shown.
  function nearestShownIndex(table, index, first = 1) {
    if (index >= 0 && index < table.count && isShown(table.offsets, index)) return index;
    const ahead = nextShownIndex(table, index, first);
    return ahead >= 0 ? ahead : nextShownIndex(table, index, -first);
  }

  parts.push(function installShownMoves(app) {
    const state = app.state;
    const model = app.engines.model;

    app.nextShownIndex = nextShownIndex;
    app.shownIndexAfter = shownIndexAfter;
    app.nearestShownIndex = nearestShownIndex;

    // The nearest shown cell to a cell (forward first, unless `first` says -1 on both axes).
    app.nearestShownCell = function (row, col, first = 1) {
      return { row: nearestShownIndex(app.axisTable('row'), row, first), col: nearestShownIndex(app.axisTable('col'), col, first) };
    };

    function mergeHolding(sheet, row, col) {
      for (const merge of sheet.merges) {
        const area = model.normalizeRange(merge);
        if (row >= area.minRow && row <= area.maxRow && col >= area.minCol && col <= area.maxCol) return area;
      }
      return null;
    }

    // The index on `axis` a move leaves from: a merge is left from its far side.
    function departure(sheet, cell, axis, direction, extend) {
      const index = axis === 'row' ? cell.row : cell.col;
      const merge = extend ? null : mergeHolding(sheet, cell.row, cell.col);
      if (!merge) return index;
      if (axis === 'row') return direction > 0 ? merge.maxRow : merge.minRow;
      return direction > 0 ? merge.maxCol : merge.minCol;
    }

    // Moves from `cell` one shown row or column (rows or cols is +1 or -1, the
    // other 0) or `steps` shown rows; with `extend` the primary range runs from
    // its anchor to the cell reached. Where nothing is shown that way the cell stays.
    app.moveFromCell = function (cell, rows, cols, { extend = false, steps = 1 } = {}) {
      const axis = rows !== 0 ? 'row' : 'col';
      const direction = Math.sign(axis === 'row' ? rows : cols);
      const sheet = state.workbook.activeSheet();
      const from = departure(sheet, cell, axis, direction, extend);
      const to = shownIndexAfter(app.axisTable(axis), from, direction, steps);
      if (axis === 'row') app.setSelection(to, cell.col, { extend });
      else app.setSelection(cell.row, to, { extend });
    };

    app.moveActiveCell = (rows, cols, options) => app.moveFromCell(state.activeCell, rows, cols, options);

    // Puts an active cell left on a hidden line on the nearest shown cell:
    // inside the selection it only moves there, else that cell is selected.
    app.keepActiveCellShown = function () {
      const { row, col } = state.activeCell;
      const shown = app.nearestShownCell(row, col);
      if (shown.row < 0 || shown.col < 0 || (shown.row === row && shown.col === col)) return false;
      const area = app.normalizeSelection();
      if (shown.row >= area.minRow && shown.row <= area.maxRow && shown.col >= area.minCol && shown.col <= area.maxCol) {
        state.activeCell = shown;
        app.scrollCellIntoView(shown.row, shown.col);
        app.scheduleRender();
      } else {
        app.setSelection(shown.row, shown.col);
      }
      return true;
    };

    // Lines change size inside commands that select afterwards (Hide selects
    // the cell after the range, a sheet switch restores its view): the check
    // waits for the end of the command, and runs before any later input.
    let checkQueued = false;
    app.keepActiveCellShownAfterChange = function () {
      if (checkQueued) return;
      checkQueued = true;
      Promise.resolve().then(() => {
        checkQueued = false;
        app.keepActiveCellShown();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
