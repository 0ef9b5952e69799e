// The workbook document an XLSX file is written from. The file holds no
// tables, so every structured reference becomes the range it denotes; a
// defined name's formula names its own sheet in every reference, since a
// reader of the file has no sheet to read a bare reference on; chained
// powers are in the parentheses that keep their grouping; a spilling
// formula carries its area and its cells their values, and a formula
// reading several values where other programs read one is marked as an
// array formula over its own cell.
(function (root) {
  'use strict';

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const isFormula = (text) => typeof text === 'string' && text[0] === '=';
  // Cells looked at between two yields of the steps below.
  const STEP_CELLS = 256;

  // The formula at (row, col) of `sheet` as the file holds it: its
  // structured references as ranges (qualified when on another sheet), or as
  // the error they give, and its chained powers grouped as they are here.
  function plainRanges(formula, sheet, row, col, engine) {
    const ranges = root.VemraWorkbookModel.replaceStructuredReferences(formula, (table, spec) => {
      const found = engine.structuredReferenceArea(sheet, row, col, table, spec);
      if (typeof found === 'string') return found;
      return { sheetName: found.sheet === sheet ? '' : found.sheet.name, area: found.area };
    });
    return root.VemraFormulaEngine.explicitPowerGrouping(ranges);
  }

  // A new record for a formula cell: ranges for its structured references, its
  // computed result as `cached` and the cells its result spills over as
  // `spill`, unless the model's cell holds another formula by now (edited
  // while the save ran), whose result it would be.
  function formulaRecord(record, sheet, row, col, engine) {
    const copy = { ...record, f: plainRanges(record.f, sheet, row, col, engine) };
    const current = sheet.cells.getAt(row, col);
    if (!isObject(current) || current.f !== record.f) return copy;
    const { resultOf, spillOf } = root.VemraFormulaResults;
    const value = resultOf(engine, sheet, row, col);
    if (value !== undefined) copy.cached = value;
    const spill = spillOf(engine, sheet, row, col, value);
    if (spill) copy.spill = { rows: spill.rows, cols: spill.cols };
    return Object.assign(copy, root.VemraFormulaResults.arrayMarks(engine, sheet, row, col, spill));
  }

  // Every cell a spill covers holds the value it shows (the empty text for an
  // empty one), in its own record when it has one, so the file keeps each
  // cell's value beside the array formula.
  function addSpilledValues(cells, modelSheet, engine) {
    const anchors = cells.filter(([, , record]) => isObject(record) && isObject(record.spill));
    if (anchors.length === 0) return;
    const atPosition = new Map(cells.map((cell, at) => [`${cell[0]}:${cell[1]}`, at]));
    for (const [row, col, record] of anchors) {
      root.VemraFormulaResults.forEachSpilledCell(engine, modelSheet, row, col, record.spill, (r, c, value) => {
        const at = atPosition.get(`${r}:${c}`);
        if (at === undefined) cells.push([r, c, { v: value }]);
        else cells[at] = [r, c, { ...cells[at][2], v: value }];
      });
    }
  }

  function* sheetSteps(sheet, modelSheet, engine) {
    if (!modelSheet || !Array.isArray(sheet.cells)) return sheet;
    const cells = new Array(sheet.cells.length);
    for (let at = 0; at < cells.length; at += 1) {
      const cell = sheet.cells[at];
      const record = cell[2];
      cells[at] = isObject(record) && isFormula(record.f) ? [cell[0], cell[1], formulaRecord(record, modelSheet, cell[0], cell[1], engine)] : cell;
      if (at % STEP_CELLS === STEP_CELLS - 1) yield null;
    }
    addSpilledValues(cells, modelSheet, engine);
    return { ...sheet, cells };
  }

  function anchoredName(name, model, engine) {
    const anchor = isObject(name) && isFormula(name.formula) ? model.sheetById(name.sheetId) : null;
    if (!anchor) return name;
    // A name is read from no cell: only references naming their table denote anything.
    return { ...name, formula: root.VemraWorkbookModel.anchorReferences(plainRanges(name.formula, anchor, -1, -1, engine), anchor.name) };
  }

  // Steps (a generator, yielding every few cells) whose result is the XLSX
  // copy of `document`, the document of `model`: formula cells get new
  // records, everything else is shared, so `document` stays as it is.
  function* prepareSteps(document, model, engine) {
    const sheets = [];
    for (const sheet of document.sheets) sheets.push(yield* sheetSteps(sheet, model.sheetById(sheet.id), engine));
    const copy = { ...document, sheets };
    if (Array.isArray(document.namedRanges)) copy.namedRanges = document.namedRanges.map((name) => anchoredName(name, model, engine));
    return copy;
  }

  // The XLSX copy of `model`'s document, made at once.
  const prepare = (model, engine) => root.VemraWorkSteps.runNow(prepareSteps(model.toJSON(), model, engine));

  root.VemraXlsxCopy = Object.freeze({ prepare, prepareSteps });
})(typeof globalThis !== 'undefined' ? globalThis : this);
