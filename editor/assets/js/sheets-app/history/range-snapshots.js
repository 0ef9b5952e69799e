// Range snapshots: the stored cells and row heights of one range, taken
// before and after an edit confined to it, and written back on undo. A stored
// record is never changed in place (a change replaces it), so a snapshot holds
// the records themselves; writing one back stores copies.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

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

    app.captureRange = function (sheet, range) {
      const snapshot = app.snapshotRangeCells(sheet, range);
      snapshot.rowHeights = rowHeightsOf(sheet, snapshot.range);
      return snapshot;
    };

    // Replaces the stored cells of the snapshot's range with the snapshot's.
    app.writeRangeCells = function (sheet, snapshot) {
      const doomed = [];
      app.visitStoredCells(sheet, snapshot.range, (cellKey) => doomed.push(cellKey));
      for (const cellKey of doomed) sheet.cells.delete(cellKey);
      for (const [row, col, cell] of snapshot.cells) sheet.cells.set(model.key(row, col), copyPlain(cell));
    };

    // Cells and the explicit heights of the range's rows, as in the snapshot.
    app.restoreRange = function (sheet, snapshot) {
      app.writeRangeCells(sheet, snapshot);
      for (const [row] of rowHeightsOf(sheet, snapshot.range)) sheet.rowHeights.delete(row);
      for (const [row, height] of snapshot.rowHeights || []) sheet.rowHeights.set(row, height);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
