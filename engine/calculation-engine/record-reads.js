// Reads of a cell's stored record (whether it is blank or holds a formula,
// its formula text): the answer changes only when the cell is edited, never
// with the cell's value. So such a read is kept apart from the dependency
// edges: an edit of the cell reaches the reader, but no cycle, spill or area
// rule sees it, and a formula that only asks whether a circular cell is
// blank is on no cycle, whichever cell is read first.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { NO_KEYS, splitKey, hasKey, countKeys, addKey, withKey, removeKey, forEachKey, forEachKeyInArea } = parts.keys;

  parts.recordReadMethods = Object.freeze({
    // A cell whose record the formula of the reader read (a reader without
    // one records nothing, nor one reading its own cell).
    recordRecordRead(reader, cellKey, sheetId, row, col) {
      const formulaKey = reader.formulaKey;
      if (!formulaKey || formulaKey === cellKey) return;
      const deps = this.edgesOfReader(reader);
      if (hasKey(deps.records, cellKey)) return;
      deps.records = addKey(deps.records, cellKey);
      const readers = this.recordReaders.getAt(sheetId, row, col);
      this.recordReaders.setAt(sheetId, row, col, withKey(readers === undefined ? NO_KEYS : readers, formulaKey));
    },

    // Forgets the records an edge record's formula read, before it is
    // evaluated again or goes.
    forgetRecordReads(deps) {
      if (countKeys(deps.records) === 0) return;
      forEachKey(deps.records, (cellKey) => {
        const cell = splitKey(cellKey);
        const readers = cell === null ? undefined : this.recordReaders.getAt(cell.sheetId, cell.row, cell.col);
        if (readers === undefined) return;
        const left = removeKey(readers, deps.formulaKey);
        if (left === null) this.recordReaders.deleteAt(cell.sheetId, cell.row, cell.col);
        else this.recordReaders.setAt(cell.sheetId, cell.row, cell.col, left);
      });
      deps.records = NO_KEYS;
    },

    // Visits the formulas that read the record of a cell.
    forEachRecordReader(sheetId, row, col, visit) {
      const readers = this.recordReaders.getAt(sheetId, row, col);
      if (readers !== undefined) forEachKey(readers, visit);
    },

    // Visits the formulas that read the record of a cell of the area.
    forEachRecordReaderInArea(sheetId, area, visit) {
      forEachKeyInArea(this.recordReaders, sheetId, area, (cellKey, row, col) => this.forEachRecordReader(sheetId, row, col, visit));
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
