// Workbook model: rewriting every formula of the workbook in one pass.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;

  // Rewrites every cell formula and defined-name formula; `rewrite` gets the
  // formula and the name of the sheet it stands on (a name's anchor sheet, or
  // `fallbackSheetName` when that is gone). Cells of `skippedSheet` are left
  // to the caller. Changed records are replaced, never edited where a caller
  // may hold them.
  function rewriteAllFormulas(model, rewrite, fallbackSheetName = null, skippedSheet = null) {
    for (const sheet of model.sheets) {
      if (sheet === skippedSheet) continue;
      for (const [cellKey, record] of sheet.cells) {
        if (typeof record.f !== 'string') continue;
        const formula = rewrite(record.f, sheet.name);
        if (formula !== record.f) sheet.cells.set(cellKey, { ...record, f: formula });
      }
    }
    model.namedRanges = model.namedRanges.map((name) => {
      if (!g.isObject(name) || typeof name.formula !== 'string') return name;
      const anchor = model.sheetById(name.sheetId);
      const formula = rewrite(name.formula, anchor ? anchor.name : fallbackSheetName);
      return formula === name.formula ? name : { ...name, formula };
    });
  }

  parts.workbookFormulas = Object.freeze({ rewriteAllFormulas });
})(typeof globalThis !== 'undefined' ? globalThis : this);
