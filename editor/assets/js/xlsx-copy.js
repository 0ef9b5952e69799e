// The workbook document an XLSX file is written from. The file holds no
// tables, so every structured reference becomes the range it denotes; a
// defined name's formula names its own sheet in every reference, since a
// reader of the file has no sheet to read a bare reference on.
(function (root) {
  'use strict';

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const isFormula = (text) => typeof text === 'string' && text[0] === '=';

  // The formula at (row, col) of `sheet` with its structured references as
  // ranges (qualified when on another sheet), or as the error they give.
  function plainRanges(formula, sheet, row, col, engine) {
    return root.VemraWorkbookModel.replaceStructuredReferences(formula, (table, spec) => {
      const found = engine.structuredReferenceArea(sheet, row, col, table, spec);
      if (typeof found === 'string') return found;
      return { sheetName: found.sheet === sheet ? '' : found.sheet.name, area: found.area };
    });
  }

  // A copy of `model`'s document with each formula's computed result beside
  // it (`cached`), structured references as ranges and name formulas anchored.
  function prepare(model, engine) {
    const document = root.VemraFormulaResults.withResults(model.toJSON(), model, engine);
    for (const sheet of document.sheets) {
      const modelSheet = model.sheetById(sheet.id);
      if (!modelSheet) continue;
      for (const [row, col, record] of sheet.cells) {
        if (isObject(record) && isFormula(record.f)) record.f = plainRanges(record.f, modelSheet, row, col, engine);
      }
    }
    for (const name of Array.isArray(document.namedRanges) ? document.namedRanges : []) {
      const anchor = isObject(name) && isFormula(name.formula) ? model.sheetById(name.sheetId) : null;
      if (!anchor) continue;
      // A name is read from no cell: only references naming their table denote anything.
      name.formula = root.VemraWorkbookModel.anchorReferences(plainRanges(name.formula, anchor, -1, -1, engine), anchor.name);
    }
    return document;
  }

  root.VemraXlsxCopy = Object.freeze({ prepare });
})(typeof globalThis !== 'undefined' ? globalThis : this);
