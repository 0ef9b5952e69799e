// Precedents first: before a put-off cell is evaluated from the top, the
// formulas it reads through plain arithmetic of cells (=A1+1, =B2*C2) that
// hold no current value are listed deepest first, so each is evaluated with
// its own reads already current and a long chain is walked once, without
// abandoned evaluations. The walk uses its own stack, and gives up (the put-off
// read then goes as before) on anything whose reads depend on evaluation: a
// formula that is not plain arithmetic, a cell in progress, a loop, an empty
// cell that a spill may cover or whose sheet's spills are not yet installed.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { hasFormula } = parts.keys;

  const VISITING = 1;
  const DONE = 2;
  const NOTHING_FIRST = Object.freeze([]);

  function isPlainConstant(record) {
    const kind = typeof record.v;
    return (kind === 'number' || kind === 'boolean' || kind === 'string') && record.v !== '';
  }

  // The walk's marks by position: a byte per row in each column met. A long
  // chain marks a hundred thousand cells, which a keyed map holds far slower.
  class CellMarks {
    constructor() {
      this.byCol = new Map();
    }

    get(row, col) {
      const marks = this.byCol.get(col);
      return marks !== undefined && row < marks.length ? marks[row] : 0;
    }

    set(row, col, mark) {
      let marks = this.byCol.get(col);
      if (marks === undefined || row >= marks.length) {
        let size = marks === undefined ? 1024 : marks.length;
        while (size <= row) size *= 2;
        const grown = new Uint8Array(size);
        if (marks !== undefined) grown.set(marks);
        this.byCol.set(col, (marks = grown));
      }
      marks[row] = mark;
    }
  }

  parts.precedentOrderMethods = Object.freeze({
    // [row, col, ...] of the formulas to evaluate before the cell, in that
    // order, on the cell's sheet; empty when there are none or it gave up.
    plainPrecedentOrder(sheet, row, col) {
      if (!this.fastPaths || this.run.cycle !== null) return NOTHING_FIRST;
      const record = this.storedRecord(sheet, row, col);
      const rootReads = record && hasFormula(record) ? this.formulaEngine.plainCellReferences(record.f) : null;
      if (rootReads === null || rootReads.length === 0) return NOTHING_FIRST;
      const marks = new CellMarks();
      marks.set(row, col, VISITING);
      const order = [];
      // The stack's frames side by side: a formula's position, and where its
      // reads are in `reads` and which is next; a frame's reads end the list.
      const rows = [row];
      const cols = [col];
      const next = [0];
      const reads = rootReads.slice();
      const firstRead = [0];
      while (rows.length > 0) {
        const top = rows.length - 1;
        if (next[top] >= reads.length) {
          const r = rows.pop();
          const c = cols.pop();
          next.pop();
          reads.length = firstRead.pop();
          if (rows.length > 0) {
            marks.set(r, c, DONE);
            order.push(r, c);
          }
          continue;
        }
        const r = reads[next[top]];
        const c = reads[next[top] + 1];
        next[top] += 2;
        const seen = marks.get(r, c);
        if (seen === DONE) continue;
        if (seen === VISITING) return NOTHING_FIRST;
        const read = this.storedRecord(sheet, r, c);
        if (read && hasFormula(read)) {
          const cellKey = this.cellKeys.of(sheet.id, r, c);
          if (this.hasCurrentValue(cellKey)) {
            marks.set(r, c, DONE);
            continue;
          }
          const its = this.isInProgress(cellKey) ? null : this.formulaEngine.plainCellReferences(read.f);
          if (its === null) return NOTHING_FIRST;
          marks.set(r, c, VISITING);
          rows.push(r);
          cols.push(c);
          next.push(reads.length);
          firstRead.push(reads.length);
          for (let i = 0; i < its.length; i++) reads.push(its[i]);
        } else if ((read && isPlainConstant(read)) || this.isPlainEmpty(sheet, r, c)) {
          marks.set(r, c, DONE);
        } else {
          return NOTHING_FIRST;
        }
      }
      return order;
    },

    // An empty cell whose read evaluates nothing: its sheet's spills are in
    // place and no array spills to or claims it.
    isPlainEmpty(sheet, row, col) {
      if (!this.dynamicScannedSheets.has(sheet.id)) return false;
      const cellKey = this.cellKeys.of(sheet.id, row, col);
      return !this.spillCells.has(cellKey) && !this.spillClaims.byCell.has(cellKey) && !this.circularAreas.byCell.has(cellKey);
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
