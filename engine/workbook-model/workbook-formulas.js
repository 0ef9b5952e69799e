// Workbook model: rewriting every formula of the workbook in one pass.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;

  // Rewrites every cell formula and defined-name formula; `rewrite` gets the
  // formula, the name of the sheet it stands on (a name's anchor sheet, or
  // `fallbackSheetName` when that is gone) and, for a cell, its sheet and key. Cells of `skippedSheet` are left
  // to the caller. Changed records are replaced, never edited where a caller
  // may hold them.
  function rewriteAllFormulas(model, rewrite, fallbackSheetName = null, skippedSheet = null) {
    for (const sheet of model.sheets) {
      if (sheet === skippedSheet) continue;
      for (const [cellKey, record] of sheet.cells) {
        if (typeof record.f !== 'string') continue;
        const formula = rewrite(record.f, sheet.name, sheet, cellKey);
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

  // Rewrites the calculated-column formulas of every table of the sheets;
  // `rewrite` gets the formula, its sheet's name and the table.
  function rewriteCalculatedColumnFormulas(sheets, rewrite) {
    for (const sheet of sheets) {
      for (const table of sheet.tables) {
        if (!g.isObject(table) || !g.isObject(table.calculatedColumns)) continue;
        for (const [offset, column] of Object.entries(table.calculatedColumns)) {
          if (!g.isObject(column) || typeof column.formula !== 'string') continue;
          const formula = rewrite(column.formula, sheet.name, table);
          if (formula !== column.formula) table.calculatedColumns[offset] = { ...column, formula };
        }
      }
    }
  }

  // Every formula a table name can appear in: cells, names and calculated columns.
  function rewriteTableFormulas(model, rewrite) {
    rewriteAllFormulas(model, rewrite);
    rewriteCalculatedColumnFormulas(model.sheets, rewrite);
  }

  parts.workbookFormulas = Object.freeze({ rewriteAllFormulas, rewriteCalculatedColumnFormulas, rewriteTableFormulas });
})(typeof globalThis !== 'undefined' ? globalThis : this);
