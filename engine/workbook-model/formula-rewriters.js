// Workbook model: rewriting formula references when rows or columns are
// inserted or deleted, and when cells are copied or moved.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { REF_ERROR, sheetToken, writeCell, namesSheet } = parts.formulaScanner;
  const { rewriteFormula, scanByShape } = parts.formulaShapes;
  const { axisEdit, shiftPosition, shiftEnds } = parts.axisShift;

  const placed = (cell, row, col) => ({ row, col, rowAbs: cell.rowAbs, colAbs: cell.colAbs });
  // The cell with its row ("row") or column ("col") replaced.
  const movedAlong = (cell, key, position) => (key === 'row' ? placed(cell, position, cell.col) : placed(cell, cell.row, position));
  const cellText = (cell) => (cell.text !== undefined ? cell.text : writeCell(cell));
  const qualifierText = (qualifier) => (qualifier ? qualifier.text : '');

  // A rewritten reference as pieces: qualifier texts and its cells, each as
  // read (kept as written) or moved.
  const referencePieces = (sheetText, start, endSheetText, end) => (end ? [sheetText, start, `:${endSheetText}`, end] : [sheetText, start]);

  // The text of a token as a rewrite describes it: undefined (kept), a text, or pieces.
  function describedText(description) {
    if (description === undefined || typeof description === 'string') return description;
    let text = '';
    for (const piece of description) text += typeof piece === 'string' ? piece : cellText(piece);
    return text;
  }

  const writeReference = (sheetText, start, endSheetText, end) => describedText(referencePieces(sheetText, start, endSheetText, end));

  // Moves a cell by an offset; null when it leaves the grid.
  function offsetCell(cell, deltaRow, deltaCol) {
    const row = cell.row + deltaRow;
    const col = cell.col + deltaCol;
    return g.inGrid(row, col) ? placed(cell, row, col) : null;
  }

  const offsetOf = (value) => Math.trunc(g.numberOf(value)) || 0;

  // The sheet a reference end stands on: its own qualifier's, else the formula's; null for a 3-D span.
  function sheetNameOf(qualifier, formulaSheetName) {
    if (!qualifier) return typeof formulaSheetName === 'string' ? formulaSheetName : null;
    return qualifier.sheets.length === 1 ? qualifier.sheets[0] : null;
  }

  // The structural rewrite of one edit (or a many-run deletion) as a function
  // of a formula and the name of the sheet it stands on, built once for the
  // many formulas of a workbook.
  function editRewriter(edit, targetSheetName) {
    const target = g.text(targetSheetName);
    const { key, last } = edit.axis;
    let formulaSheet = null;
    const transformed = (qualifier) => {
      if (!target) return true;
      if (qualifier) return namesSheet(qualifier, target);
      return typeof formulaSheet === 'string' && g.sameName(formulaSheet, target);
    };
    const single = (cell) => {
      const position = shiftPosition(cell[key], edit);
      if (position === null || position > last) return null;
      return position === cell[key] ? cell : movedAlong(cell, key, position);
    };
    const describe = (token) => {
      if (token.kind !== 'reference') return undefined;
      const firstOn = transformed(token.sheet);
      if (!token.end) {
        if (!firstOn) return undefined;
        const cell = single(token.start);
        if (cell === token.start) return undefined;
        return cell ? referencePieces(qualifierText(token.sheet), cell) : REF_ERROR;
      }
      const secondOn = token.endSheet ? transformed(token.endSheet) : firstOn;
      const firstSheet = sheetNameOf(token.sheet, formulaSheet);
      const secondSheet = token.endSheet ? sheetNameOf(token.endSheet, formulaSheet) : firstSheet;
      const sameSheet = !token.endSheet || (firstSheet !== null && secondSheet !== null && g.sameName(firstSheet, secondSheet));
      let start = token.start;
      let end = token.end;
      if (firstOn && secondOn && sameSheet) {
        const ends = shiftEnds(start[key], end[key], edit);
        if (!ends || ends[0] > last || ends[1] > last) return REF_ERROR;
        if (ends[0] !== start[key]) start = movedAlong(start, key, ends[0]);
        if (ends[1] !== end[key]) end = movedAlong(end, key, ends[1]);
      } else {
        if (firstOn) start = single(start);
        if (secondOn) end = single(end);
        if (!start || !end) return REF_ERROR;
      }
      if (start === token.start && end === token.end) return undefined;
      return referencePieces(qualifierText(token.sheet), start, qualifierText(token.endSheet), end);
    };
    const visit = (token) => describedText(describe(token));
    // An insertion moves a row by the same rule all along either side of the
    // edit, so formulas of one shape whose rows fall on the same sides are
    // rewritten alike. A deletion shrinks ranges to the edit's rows instead.
    const plan = edit.deleting
      ? undefined
      : {
          describe,
          classOf: key === 'row' ? (row) => (row < edit.index ? 0 : row + edit.count > last ? 2 : 1) : () => 0,
          context: null,
        };
    return (formula, formulaSheetName) => {
      formulaSheet = formulaSheetName;
      if (plan !== undefined) plan.context = formulaSheetName;
      return rewriteFormula(formula, visit, plan);
    };
  }

  const structureRewriter = (axis, index, count, deleting, targetSheetName) =>
    editRewriter(axisEdit(axis, index, count, deleting), targetSheetName);

  function adjustFormulaForStructure(formula, axis, index, count, deleting, options = {}) {
    const settings = g.isObject(options) ? options : {};
    return structureRewriter(axis, index, count, deleting, settings.targetSheetName)(formula, settings.formulaSheetName);
  }

  // Copies read once: the text between a formula's references and the
  // references themselves, so a formula copied to many cells is scanned once.
  const MAX_COPY_READINGS = 256;
  const copyReadings = new Map();

  function copyReadingOf(formula) {
    const known = copyReadings.get(formula);
    if (known) return known;
    const literals = [];
    const references = [];
    let copied = 0;
    scanByShape(formula, (token, start, end) => {
      if (token.kind !== 'reference') return;
      literals.push(formula.slice(copied, start));
      references.push({ sheet: qualifierText(token.sheet), start: token.start, endSheet: qualifierText(token.endSheet), end: token.end });
      copied = end;
    });
    literals.push(formula.slice(copied));
    const reading = { literals, references };
    if (copyReadings.size >= MAX_COPY_READINGS) copyReadings.clear();
    copyReadings.set(formula, reading);
    return reading;
  }

  // Relative parts move by the offset, "$" parts stay; a reference that leaves the grid is "#REF!".
  function shiftFormulaForCopy(formula, deltaRow, deltaCol) {
    const rows = offsetOf(deltaRow);
    const cols = offsetOf(deltaCol);
    if (!rows && !cols) return formula;
    if (typeof formula !== 'string' || formula[0] !== '=') return formula;
    const shift = (cell) => offsetCell(cell, cell.rowAbs ? 0 : rows, cell.colAbs ? 0 : cols);
    const { literals, references } = copyReadingOf(formula);
    if (!references.length) return formula;
    const pieces = [literals[0]];
    references.forEach((reference, index) => {
      const start = shift(reference.start);
      const end = reference.end ? shift(reference.end) : null;
      pieces.push(!start || (reference.end && !end) ? REF_ERROR : writeReference(reference.sheet, start, reference.endSheet, end), literals[index + 1]);
    });
    // Joined into one flat text, as the formula is kept and read again.
    return pieces.join('');
  }

  // Moves the references that point into a moved block, "$" parts included.
  // Within one sheet each end of a range follows its cell; when the block goes
  // to another sheet a range follows only when it lies wholly inside the block.
  function adjustFormulaForMove(formula, source, deltaRow, deltaCol, options = {}) {
    const settings = g.isObject(options) ? options : {};
    const area = g.orderedRange(source);
    const rows = offsetOf(deltaRow);
    const cols = offsetOf(deltaCol);
    const sourceSheet = g.text(settings.sourceSheetName) || g.text(settings.targetSheetName);
    const destination = g.text(settings.destinationSheetName);
    const formulaSheet = settings.formulaSheetName;
    const crossSheet = Boolean(sourceSheet && destination && !g.sameName(sourceSheet, destination));
    const considered = (qualifier) => {
      if (!sourceSheet) return true;
      if (qualifier) return namesSheet(qualifier, sourceSheet);
      return typeof formulaSheet === 'string' && g.sameName(formulaSheet, sourceSheet);
    };
    const inside = (qualifier, cell) => considered(qualifier) && g.rangeContains(area, cell.row, cell.col);
    const movedQualifier = (qualifier) => (crossSheet ? `${sheetToken(destination)}!` : qualifierText(qualifier));
    return rewriteFormula(formula, (token) => {
      if (token.kind !== 'reference') return undefined;
      const firstIn = inside(token.sheet, token.start);
      if (!token.end) {
        if (!firstIn) return undefined;
        const cell = offsetCell(token.start, rows, cols);
        return cell ? writeReference(movedQualifier(token.sheet), cell) : REF_ERROR;
      }
      const secondIn = inside(token.endSheet || token.sheet, token.end);
      if (!firstIn && !secondIn) return undefined;
      if (crossSheet) {
        if (!firstIn || !secondIn) return undefined;
        const start = offsetCell(token.start, rows, cols);
        const end = offsetCell(token.end, rows, cols);
        if (!start || !end) return REF_ERROR;
        return writeReference(movedQualifier(token.sheet), start, token.endSheet ? movedQualifier(token.endSheet) : '', end);
      }
      const start = firstIn ? offsetCell(token.start, rows, cols) : token.start;
      const end = secondIn ? offsetCell(token.end, rows, cols) : token.end;
      if (!start || !end) return REF_ERROR;
      return writeReference(qualifierText(token.sheet), start, qualifierText(token.endSheet), end);
    });
  }

  // A formula that itself moves with its cells to another sheet: references
  // into the moved block follow it, all others keep meaning the source sheet.
  function adjustMovedFormulaAcrossSheets(formula, source, deltaRow, deltaCol, sourceSheetName, destinationSheetName) {
    const sourceSheet = g.text(sourceSheetName);
    const destination = g.text(destinationSheetName);
    if (!sourceSheet || !destination || g.sameName(sourceSheet, destination)) return formula;
    const area = g.orderedRange(source);
    const rows = offsetOf(deltaRow);
    const cols = offsetOf(deltaCol);
    const onSource = (qualifier) => !qualifier || namesSheet(qualifier, sourceSheet);
    const inside = (cell) => g.rangeContains(area, cell.row, cell.col);
    const destinationQualifier = (qualifier) => (qualifier ? `${sheetToken(destination)}!` : '');
    return rewriteFormula(formula, (token) => {
      if (token.kind !== 'reference' || !onSource(token.sheet)) return undefined;
      const secondOnSource = !token.end || onSource(token.endSheet || token.sheet);
      if (secondOnSource && inside(token.start) && (!token.end || inside(token.end))) {
        const start = offsetCell(token.start, rows, cols);
        const end = token.end ? offsetCell(token.end, rows, cols) : null;
        if (!start || (token.end && !end)) return REF_ERROR;
        return writeReference(destinationQualifier(token.sheet), start, destinationQualifier(token.endSheet), end);
      }
      return token.sheet ? undefined : `${sheetToken(sourceSheet)}!${token.text}`;
    });
  }

  // Where a range inside a moved block lands when the block is pasted
  // transposed at `destinationStart`; null when it is not wholly inside the
  // block or would leave the grid.
  function transposeRangeForMove(range, source, destinationStart) {
    const inner = g.orderedRange(range);
    const block = g.orderedRange(source);
    const inBlock =
      g.rangeContains(block, inner.minRow, inner.minCol) && g.rangeContains(block, inner.maxRow, inner.maxCol);
    if (!inBlock) return null;
    const start = g.isObject(destinationStart) ? destinationStart : {};
    const startRow = Math.max(0, Math.floor(g.numberOf(start.row)) || 0);
    const startCol = Math.max(0, Math.floor(g.numberOf(start.col)) || 0);
    const result = {
      minRow: startRow + (inner.minCol - block.minCol),
      maxRow: startRow + (inner.maxCol - block.minCol),
      minCol: startCol + (inner.minRow - block.minRow),
      maxCol: startCol + (inner.maxRow - block.minRow),
    };
    return g.inGrid(result.maxRow, result.maxCol) ? result : null;
  }

  parts.formulaRewriters = Object.freeze({
    editRewriter,
    structureRewriter,
    adjustFormulaForStructure,
    shiftFormulaForCopy,
    adjustFormulaForMove,
    adjustMovedFormulaAcrossSheets,
    transposeRangeForMove,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
