// Range snapshots: the stored cells and row heights of one range, taken
// before and after an edit confined to it, and written back on undo. A stored
// record is never changed in place (a change replaces it), so a snapshot holds
// the records themselves; writing one back stores copies.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Rows a snapshot taken in steps reads between two yields.
  const CAPTURE_STEP_ROWS = 64;

  // Cells and snapshots are plain JSON data: copied and compared by walking
  // them, which costs a fraction of a JSON round trip per cell. Keys whose
  // value is undefined count as absent, as they would in JSON.
  function copyPlain(value) {
    if (value === null || typeof value !== 'object') return value;
    if (Array.isArray(value)) return value.map(copyPlain);
    const copy = {};
    for (const key of Object.keys(value)) {
      if (value[key] !== undefined) copy[key] = copyPlain(value[key]);
    }
    return copy;
  }

  // Ranges up to this many cells keep values by position in an array; a
  // keyed map of that many numbers costs several times as much to fill.
  const DENSE_TABLE_CELLS = 1 << 20;

  // Values by position inside `range` (a normalised range).
  function positionTable(range, maxCols) {
    const width = range.maxCol - range.minCol + 1;
    const size = (range.maxRow - range.minRow + 1) * width;
    if (size <= DENSE_TABLE_CELLS) {
      // Filled, so that the engine keeps a plain array whatever order it is written in.
      const slots = new Array(size).fill(undefined);
      const at = (row, col) => (row - range.minRow) * width + (col - range.minCol);
      return { get: (row, col) => slots[at(row, col)], set: (row, col, value) => (slots[at(row, col)] = value) };
    }
    const byKey = new Map();
    return { get: (row, col) => byKey.get(row * maxCols + col), set: (row, col, value) => byKey.set(row * maxCols + col, value) };
  }

  function definedKeys(object) {
    return Object.keys(object).filter((key) => object[key] !== undefined);
  }

  function samePlain(a, b) {
    if (a === b) return true;
    if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object') return false;
    if (Array.isArray(a) !== Array.isArray(b)) return false;
    if (Array.isArray(a)) return a.length === b.length && a.every((item, index) => samePlain(item, b[index]));
    const keys = definedKeys(a);
    return keys.length === definedKeys(b).length && keys.every((key) => samePlain(a[key], b[key]));
  }

  parts.push(function installRangeSnapshots(app) {
    const model = app.engines.model;
    app.copyPlain = copyPlain;
    app.samePlain = samePlain;

    // Calls visitor(key, row, col, cell) for every stored cell of the range,
    // walking whichever is smaller: the range or the sheet's cell map.
    app.visitStoredCells = function (sheet, range, visitor) {
      const area = model.normalizeRange(range);
      const rows = area.maxRow - area.minRow + 1;
      const cols = area.maxCol - area.minCol + 1;
      if (rows * cols < sheet.cells.size) {
        for (let row = area.minRow; row <= area.maxRow; row += 1) {
          for (let col = area.minCol; col <= area.maxCol; col += 1) {
            const cellKey = model.key(row, col);
            const cell = sheet.cells.get(cellKey);
            if (cell) visitor(cellKey, row, col, cell);
          }
        }
        return;
      }
      if (typeof sheet.cells.forEachCell === 'function') {
        // By position: only the cells inside get a key.
        sheet.cells.forEachCell((row, col, cell) => {
          if (row >= area.minRow && row <= area.maxRow && col >= area.minCol && col <= area.maxCol) visitor(model.key(row, col), row, col, cell);
        });
        return;
      }
      for (const [cellKey, cell] of sheet.cells) {
        const colon = cellKey.indexOf(':');
        const row = Number(cellKey.slice(0, colon));
        const col = Number(cellKey.slice(colon + 1));
        if (row >= area.minRow && row <= area.maxRow && col >= area.minCol && col <= area.maxCol) visitor(cellKey, row, col, cell);
      }
    };

    app.snapshotRangeCells = function (sheet, range) {
      const area = model.normalizeRange(range);
      const cells = [];
      app.visitStoredCells(sheet, area, (cellKey, row, col, cell) => cells.push([row, col, cell]));
      return { range: area, cells };
    };

    function rowHeightsOf(sheet, area) {
      const heights = [];
      if (sheet.rowHeights.size < area.maxRow - area.minRow + 1) {
        for (const [row, height] of sheet.rowHeights) if (row >= area.minRow && row <= area.maxRow) heights.push([row, height]);
        heights.sort((a, b) => a[0] - b[0]);
      } else {
        for (let row = area.minRow; row <= area.maxRow; row += 1) {
          if (sheet.rowHeights.has(row)) heights.push([row, sheet.rowHeights.get(row)]);
        }
      }
      return heights;
    }

    // A test of a position (row, col) of the snapshot's range: whether the
    // formula text `sheet` holds there now differs from the snapshot's (a
    // formula added or gone too). The snapshot's texts are laid out at the
    // first question: an edit whose range holds no formula asks none.
    app.formulaTextChanged = function (snapshot, sheet) {
      let was = null;
      return (row, col) => {
        if (was === null) {
          was = positionTable(snapshot.range, model.MAX_COLS);
          for (const [at, atCol, cell] of snapshot.cells) if (typeof cell.f === 'string') was.set(at, atCol, cell.f);
        }
        const cell = sheet.cells.getAt(row, col);
        return was.get(row, col) !== (cell !== undefined ? cell.f : undefined);
      };
    };

    app.captureRange = function (sheet, range) {
      const snapshot = app.snapshotRangeCells(sheet, range);
      snapshot.rowHeights = rowHeightsOf(sheet, snapshot.range);
      return snapshot;
    };

    // The same snapshot in steps (a generator yielding every few rows), row by row.
    app.captureRangeSteps = function* (sheet, range) {
      const area = model.normalizeRange(range);
      const cells = [];
      for (let row = area.minRow; row <= area.maxRow; row += 1) {
        for (let col = area.minCol; col <= area.maxCol; col += 1) {
          const cell = sheet.cells.getAt(row, col);
          if (cell !== undefined) cells.push([row, col, cell]);
        }
        if ((row - area.minRow) % CAPTURE_STEP_ROWS === CAPTURE_STEP_ROWS - 1) yield null;
      }
      return { range: area, cells, rowHeights: rowHeightsOf(sheet, area) };
    };

    // Replaces the stored cells of the snapshot's range with the snapshot's:
    // a cell stored in both keeps its place and takes the snapshot's record.
    app.writeRangeCells = function (sheet, snapshot) {
      const written = positionTable(snapshot.range, model.MAX_COLS);
      for (const [row, col, cell] of snapshot.cells) {
        sheet.cells.setAt(row, col, copyPlain(cell));
        written.set(row, col, true);
      }
      const doomed = [];
      app.visitStoredCells(sheet, snapshot.range, (cellKey, row, col) => {
        if (written.get(row, col) !== true) doomed.push(cellKey);
      });
      for (const cellKey of doomed) sheet.cells.delete(cellKey);
    };

    // Cells and the explicit heights of the range's rows, as in the snapshot.
    app.restoreRange = function (sheet, snapshot) {
      app.writeRangeCells(sheet, snapshot);
      for (const [row] of rowHeightsOf(sheet, snapshot.range)) sheet.rowHeights.delete(row);
      for (const [row, height] of snapshot.rowHeights || []) sheet.rowHeights.set(row, height);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
