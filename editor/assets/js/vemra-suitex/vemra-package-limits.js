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

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const listOf = (value) => (Array.isArray(value) ? value : []);

  // Refuses nesting past MAX_DEPTH, non-finite numbers and -0 (which the
  // print would store as something else), walking without recursion.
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

  // The cell records whose text is over the limit.
  function longTexts(sheets) {
    const found = [];
    for (const sheet of sheets) {
      for (const cell of isObject(sheet) ? listOf(sheet.cells) : []) {
        const record = Array.isArray(cell) ? cell[2] : null;
        if (isObject(record) && typeof record.v === 'string' && record.v.length > MAX_TEXT) found.push(record);
      }
    }
    return found;
  }

  // The text's first MAX_TEXT units, less a pair's first half left alone.
  function cutText(text) {
    const last = text.charCodeAt(MAX_TEXT - 1);
    return text.slice(0, last >= 0xd800 && last <= 0xdbff ? MAX_TEXT - 1 : MAX_TEXT);
  }

  // Checks a workbook document read from a package and answers how to bring
  // it within the limits once its bytes are verified: `cut()` shortens the
  // long texts (the document is the caller's) and answers the warnings.
  function boundWorkbook(document) {
    const sheets = isObject(document) ? listOf(document.sheets) : [];
    checkCounts(sheets);
    checkValue(document);
    const long = longTexts(sheets);
    return Object.freeze({
      cut() {
        for (const record of long) record.v = cutText(record.v);
        return long.length > 0 ? [MESSAGES.cutText] : [];
      },
    });
  }

  return Object.freeze({ MAX_DEPTH, MESSAGES, checkValue, boundWorkbook });
});
