// Each formula's computed result beside its formula (`cached`), for the
// files other programs may show without calculating them again.
(function (root) {
  'use strict';

  const hasFormula = (record) => record !== null && typeof record === 'object' && typeof record.f === 'string' && record.f[0] === '=';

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

  // `document` (a copy of `model`'s document, changed in place) with every
  // formula cell's result from `engine` as its `cached`.
  function withResults(document, model, engine) {
    for (const sheet of document.sheets) {
      const modelSheet = model.sheetById(sheet.id);
      if (!modelSheet) continue;
      for (const [row, col, record] of sheet.cells) {
        if (!hasFormula(record)) continue;
        const value = resultOf(engine, modelSheet, row, col);
        if (value !== undefined) record.cached = value;
      }
    }
    return document;
  }

  root.VemraFormulaResults = Object.freeze({ resultOf, withResults });
})(typeof globalThis !== 'undefined' ? globalThis : this);
