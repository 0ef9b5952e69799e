// The limits a package's JSON is read under, the same as an imported
// workbook's: nesting, numbers that a print cannot keep, and a workbook's
// sheets, cells, list lengths and texts. Counts are checked before anything
// is walked, so a hostile file is refused before it costs much. A part of
// the package layer; vemra-kovena-package-browser.js composes and freezes it.
(function (root, factory) {
  'use strict';
  const parts = (root.VemraKovenaPackageBrowserParts = root.VemraKovenaPackageBrowserParts || {});
  parts.limits = factory();
  if (typeof module === 'object' && module.exports) module.exports = parts.limits;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory() {
  'use strict';

  // Deeper than any document this program writes, far below the engine's stack.
  const MAX_DEPTH = 64;
  const MAX_SHEETS = 128;
  const MAX_CELLS = 250000;
  const MAX_TEXT = 32767;
  const MAX_ROWS = 1048576;
  const MAX_COLS = 16384;
  const MAX_FORMULA = 8192;
  // Names as the workbook model keeps them (titles and sheet names as long
  // as a cell's text); ids far longer than any this program makes (a kind
  // word and a UUID).
  const MAX_DEFINED_NAME = 80;
  const MAX_TABLE_NAME = 80;
  const MAX_ID = 128;
  // A sheet's lists of rows or columns and the grid's bound for them.
  const ROW_LISTS = ['rowHeights', 'hiddenRows', 'filteredRows'];
  const COLUMN_LISTS = ['colWidths', 'hiddenCols'];

  const MESSAGES = Object.freeze({
    tooDeep: 'Vemra Tallomy project data is nested too deeply.',
    badNumber: 'Vemra Tallomy project data holds a number that cannot be stored.',
    sheets: 'The workbook must have between 1 and 128 worksheets.',
    cells: 'The workbook exceeds the 250,000-cell limit of this build.',
    tooLarge: 'The workbook is too large to open.',
    cutText: 'Some cell texts were longer than 32,767 characters and were cut to that length.',
  });
  const longFormulaMessage = (sheetName, row, col) =>
    `The formula in cell ${columnLetters(col)}${row + 1} of the sheet "${sheetName}" is longer than 8,192 characters.`;

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const listOf = (value) => (Array.isArray(value) ? value : []);
  // A formula's length as an import counts it, without its leading "=".
  const formulaLength = (formula) => formula.length - (formula[0] === '=' ? 1 : 0);

  function columnLetters(col) {
    let letters = '';
    for (let n = col + 1; n > 0; n = Math.floor((n - 1) / 26)) letters = String.fromCharCode(65 + ((n - 1) % 26)) + letters;
    return letters;
  }

  // Counts the cells a reader makes, refusing the first past the limit, so
  // a reading stops there instead of after the whole entry.
  function cellCounter() {
    let taken = 0;
    return {
      take() {
        taken += 1;
        if (taken > MAX_CELLS) throw new Error(MESSAGES.cells);
      },
      get taken() {
        return taken;
      },
    };
  }

  // Refuses nesting past MAX_DEPTH, non-finite numbers and -0 (which the
  // print would store as something else) and overlong ids, walking without
  // recursion.
  function checkValue(value) {
    const stack = [value];
    const depths = [0];
    while (stack.length > 0) {
      const item = stack.pop();
      const depth = depths.pop();
      if (typeof item === 'number') {
        if (!Number.isFinite(item) || Object.is(item, -0)) throw new Error(MESSAGES.badNumber);
        continue;
      }
      if (item === null || typeof item !== 'object') continue;
      if (depth >= MAX_DEPTH) throw new Error(MESSAGES.tooDeep);
      if (typeof item.id === 'string' && item.id.length > MAX_ID) throw new Error(MESSAGES.tooLarge);
      for (const child of Array.isArray(item) ? item : Object.values(item)) {
        if (typeof child === 'number' || (child !== null && typeof child === 'object')) {
          stack.push(child);
          depths.push(depth + 1);
        }
      }
    }
    return value;
  }

  function checkCounts(sheets) {
    if (sheets.length > MAX_SHEETS) throw new Error(MESSAGES.sheets);
    let cells = 0;
    for (const sheet of sheets) {
      if (!isObject(sheet)) continue;
      cells += listOf(sheet.cells).length;
      if (cells > MAX_CELLS) throw new Error(MESSAGES.cells);
      const tooLong = (names, bound) => names.some((name) => listOf(sheet[name]).length > bound);
      if (tooLong(ROW_LISTS, MAX_ROWS) || tooLong(COLUMN_LISTS, MAX_COLS)) throw new Error(MESSAGES.tooLarge);
    }
  }

  // The cell records whose text is over the limit; a formula over its
  // limit refuses the workbook, as an import does.
  function longTexts(sheets) {
    const found = [];
    for (const sheet of sheets) {
      for (const cell of isObject(sheet) ? listOf(sheet.cells) : []) {
        const record = Array.isArray(cell) ? cell[2] : null;
        if (!isObject(record)) continue;
        if (typeof record.f === 'string' && formulaLength(record.f) > MAX_FORMULA) {
          throw new Error(longFormulaMessage(cutText(String(sheet.name)), cell[0], cell[1]));
        }
        if (typeof record.v === 'string' && record.v.length > MAX_TEXT) found.push(record);
      }
    }
    return found;
  }

  // The names longer than the model keeps, as [record, field, bound]: the
  // title, sheet names, defined names and every sheet's tables.
  function longNames(document, sheets) {
    const named = [[document, 'title', MAX_TEXT]];
    for (const record of listOf(document.namedRanges)) named.push([record, 'name', MAX_DEFINED_NAME]);
    for (const sheet of sheets.filter(isObject)) {
      named.push([sheet, 'name', MAX_TEXT]);
      for (const table of listOf(sheet.tables)) named.push([table, 'name', MAX_TABLE_NAME]);
    }
    return named.filter(([record, field, bound]) => isObject(record) && typeof record[field] === 'string' && record[field].length > bound);
  }

  // The text's first `max` units, less a pair's first half left alone.
  function cutText(text, max = MAX_TEXT) {
    const last = text.charCodeAt(max - 1);
    return text.slice(0, last >= 0xd800 && last <= 0xdbff ? max - 1 : max);
  }

  // Checks a workbook document read from a package and answers how to bring
  // it within the limits once its bytes are verified: `cut()` shortens the
  // long texts and names (the document is the caller's) and answers the
  // warnings.
  function boundWorkbook(document) {
    const sheets = isObject(document) ? listOf(document.sheets) : [];
    checkCounts(sheets);
    checkValue(document);
    const long = longTexts(sheets);
    const names = isObject(document) ? longNames(document, sheets) : [];
    return Object.freeze({
      cut() {
        for (const record of long) record.v = cutText(record.v);
        for (const [record, field, bound] of names) record[field] = cutText(record[field], bound);
        return long.length > 0 ? [MESSAGES.cutText] : [];
      },
    });
  }

  return Object.freeze({ MAX_DEPTH, MESSAGES, checkValue, cellCounter, boundWorkbook });
});
