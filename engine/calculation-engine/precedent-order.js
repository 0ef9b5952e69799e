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
  const { key, hasFormula } = parts.keys;

  const VISITING = 1;
  const DONE = 2;
  const NOTHING_FIRST = Object.freeze([]);
  const FRAME_SIZE = 4;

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

  // A list of whole numbers kept in a typed array that grows by doubling.
  // The walk's lists reach hundreds of thousands of entries, and growing
  // plain arrays to that size costs far more than the walk itself.
  class IntList {
    constructor() {
      this.items = new Int32Array(1024);
      this.length = 0;
    }

    push(value) {
      if (this.length === this.items.length) {
        const grown = new Int32Array(this.items.length * 2);
        grown.set(this.items);
        this.items = grown;
      }
      this.items[this.length++] = value;
    }
  }

  // The walk runs nothing that walks again, so one set of lists serves every
  // walk: the stack's frames (a formula's position, where its reads start in
  // `reads` and which is next; a frame's reads end the list), and the order.
  const frames = new IntList();
  const reads = new IntList();
  const order = new IntList();

  function pushFrame(row, col, its) {
    frames.push(row);
    frames.push(col);
    frames.push(reads.length);
    frames.push(reads.length);
    for (let i = 0; i < its.length; i++) reads.push(its[i]);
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
      frames.length = 0;
      reads.length = 0;
      order.length = 0;
      pushFrame(row, col, rootReads);
      while (frames.length > 0) {
        const top = frames.length - FRAME_SIZE;
        const stack = frames.items;
        const nextRead = stack[top + 2];
        if (nextRead >= reads.length) {
          const r = stack[top];
          const c = stack[top + 1];
          reads.length = stack[top + 3];
          frames.length = top;
          if (frames.length > 0) {
            marks.set(r, c, DONE);
            order.push(r);
            order.push(c);
          }
          continue;
        }
        const r = reads.items[nextRead];
        const c = reads.items[nextRead + 1];
        stack[top + 2] = nextRead + 2;
        const seen = marks.get(r, c);
        if (seen === DONE) continue;
        if (seen === VISITING) return NOTHING_FIRST;
        const read = this.storedRecord(sheet, r, c);
        if (read && hasFormula(read)) {
          const cellKey = key(sheet.id, r, c);
          if (this.hasCurrentValue(cellKey)) {
            marks.set(r, c, DONE);
            continue;
          }
          const its = this.isInProgress(cellKey) ? null : this.formulaEngine.plainCellReferences(read.f);
          if (its === null) return NOTHING_FIRST;
          marks.set(r, c, VISITING);
          pushFrame(r, c, its);
        } else if ((read && isPlainConstant(read)) || this.isPlainEmpty(sheet, r, c)) {
          marks.set(r, c, DONE);
        } else {
          return NOTHING_FIRST;
        }
      }
      return order.length === 0 ? NOTHING_FIRST : order.items.slice(0, order.length);
    },

    // An empty cell whose read evaluates nothing: its sheet's spills are in
    // place and no array spills to or claims it.
    isPlainEmpty(sheet, row, col) {
      if (!this.dynamicScannedSheets.has(sheet.id)) return false;
      const cellKey = key(sheet.id, row, col);
      return !this.spillCells.has(cellKey) && !this.spillClaims.byCell.has(cellKey) && !this.circularAreas.byCell.has(cellKey);
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
