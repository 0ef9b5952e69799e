// Each formula's computed result beside its formula (`cached`), for the
// files other programs may show without calculating them again.
(function (root) {
  'use strict';

  // The result of the formula cell as a file can keep it: a finite number, a
  // logical value or a text (error texts included); undefined otherwise.
  function resultOf(engine, sheet, row, col) {
    let value;
    try {
      value = engine.evaluateCell(sheet, row, col);
    } catch {
      return undefined;
    }
    if (typeof value === 'number') return Number.isFinite(value) ? value : undefined;
    return typeof value === 'string' || typeof value === 'boolean' ? value : undefined;
  }

  root.VemraFormulaResults = Object.freeze({ resultOf });
})(typeof globalThis !== 'undefined' ? globalThis : this);
