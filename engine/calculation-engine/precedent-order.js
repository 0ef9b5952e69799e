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

  parts.precedentOrderMethods = Object.freeze({
    // [row, col, ...] of the formulas to evaluate before the cell, in that
    // order, on the cell's sheet; empty when there are none or it gave up.
    plainPrecedentOrder(sheet, row, col) {
      const run = this.run;
      if (!this.fastPaths || run.cycle !== null) return NOTHING_FIRST;
      const record = this.storedRecord(sheet, row, col);
      const rootReads = record && hasFormula(record) ? this.formulaEngine.plainCellReferences(record.f) : null;
      if (rootReads === null || rootReads.length === 0) return NOTHING_FIRST;
      const state = new Map([[this.cellKeys.of(sheet.id, row, col), VISITING]]);
      const order = [];
      const stack = [{ row, col, reads: rootReads, next: 0 }];
      while (stack.length > 0) {
        const top = stack[stack.length - 1];
        if (top.next >= top.reads.length) {
          stack.pop();
          if (stack.length > 0) {
            state.set(this.cellKeys.of(sheet.id, top.row, top.col), DONE);
            order.push(top.row, top.col);
          }
          continue;
        }
        const r = top.reads[top.next];
        const c = top.reads[top.next + 1];
        top.next += 2;
        const cellKey = this.cellKeys.of(sheet.id, r, c);
        const seen = state.get(cellKey);
        if (seen === DONE) continue;
        if (seen === VISITING) return NOTHING_FIRST;
        const read = this.storedRecord(sheet, r, c);
        if (read && hasFormula(read)) {
          if (this.hasCurrentValue(cellKey)) {
            state.set(cellKey, DONE);
            continue;
          }
          const reads = this.isInProgress(cellKey) ? null : this.formulaEngine.plainCellReferences(read.f);
          if (reads === null) return NOTHING_FIRST;
          state.set(cellKey, VISITING);
          stack.push({ row: r, col: c, reads, next: 0 });
        } else if ((read && isPlainConstant(read)) || this.isPlainEmpty(sheet, cellKey)) {
          state.set(cellKey, DONE);
        } else {
          return NOTHING_FIRST;
        }
      }
      return order;
    },

    // An empty cell whose read evaluates nothing: its sheet's spills are in
    // place and no array spills to or claims it.
    isPlainEmpty(sheet, cellKey) {
      return this.dynamicScannedSheets.has(sheet.id) && !this.spillCells.has(cellKey) && !this.spillClaims.byCell.has(cellKey) && !this.circularAreas.byCell.has(cellKey);
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
