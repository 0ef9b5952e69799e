// The limits a package's JSON is read under, the same as an imported
// workbook's and the workbook model's: nesting, numbers that a print cannot
// keep, and a workbook's sheets, cells, record lists, names and texts. Counts
// are checked before anything is walked, so a hostile file is refused before
// it costs much. The build checks the same before it writes, so a saved
// package opens again as it was saved. A part of the package layer;
// vemra-kovena-package-browser.js composes and freezes it.
(function (root, factory) {
  'use strict';
  const parts = (root.VemraKovenaPackageBrowserParts = root.VemraKovenaPackageBrowserParts || {});
  parts.limits = factory(root);
  if (typeof module === 'object' && module.exports) module.exports = parts.limits;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const inNode = typeof module === 'object' && typeof require === 'function';
  // The workbook model owns the limits of sheets, formulas, names and lists;
  // it loads before the package layer.
  const model = () => root.VemraWorkbookModel || (inNode ? require('../../../../engine/workbook-model.js') : null);

  // Deeper than any document this program writes, far below the engine's stack.
  const MAX_DEPTH = 64;
  // The model's, for its cells and texts (see `model`).
  const maxCells = () => model().MAX_CELLS;
  const maxText = () => model().MAX_TEXT_LENGTH;
  const MAX_ROWS = 1048576;
  const MAX_COLS = 16384;
  // Table names as the workbook model keeps them (titles as long as a cell's
  // text); ids far longer than any this program makes (a kind word and a UUID).
  const MAX_TABLE_NAME = 80;
  const MAX_ID = 128;
  // A sheet's lists of rows or columns and the grid's bound for them.
  const ROW_LISTS = ['rowHeights', 'hiddenRows', 'filteredRows'];
  const COLUMN_LISTS = ['colWidths', 'hiddenCols'];

  const MESSAGES = Object.freeze({
    tooDeep: 'Vemra Tallomy project data is nested too deeply.',
    badNumber: 'Vemra Tallomy project data holds a number that cannot be stored.',
    sheets: 'The workbook must have between 1 and 128 worksheets.',
    cellOutside: 'A cell lies outside the supported sheet dimensions.',
    tooLarge: 'The workbook is too large to open.',
    cutText: 'Some cell texts were longer than 32,767 characters and were cut to that length.',
    repeatedCell: (sheetName, row, col) =>
      `Vemra Tallomy project data holds more than one record for cell ${model().columnLetters(col)}${row + 1} of the sheet "${sheetName.slice(0, 40)}".`,
  });
  // A text longer than the model keeps, named by its subject ("The workbook
  // title"): a save refuses it, an opening cuts it and says so.
  const LONG_FIELD_MESSAGES = Object.freeze({
    refusal: (subject, bound) => `${subject} is longer than ${count(bound)} characters.`,
    cut: (subject, bound) => `${subject} was longer than ${count(bound)} characters and was cut to that length.`,
    more: (others) => (others === 1 ? 'One more text was cut likewise.' : `${count(others)} more texts were cut likewise.`),
  });
  const manyNames = (bound) => `The workbook holds more than ${count(bound)} names.`;

  const count = (number) => number.toLocaleString('en-US');
  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const listOf = (value) => (Array.isArray(value) ? value : []);
  const inGrid = (index, count) => Number.isInteger(index) && index >= 0 && index < count;

  // The first refusal of a sheet's list past the model's limit for it, or ''.
  function longListRefusal(sheet) {
    const { SHEET_LIST_LIMITS, LIMIT_MESSAGES } = model();
    for (const list of Object.keys(SHEET_LIST_LIMITS)) {
      if (listOf(sheet[list]).length > SHEET_LIST_LIMITS[list]) return LIMIT_MESSAGES.longList(String(sheet.name), list);
    }
    return '';
  }

  // Counts the records a reader makes as it makes them, refusing the first
  // past a limit, so a reading stops there instead of after the whole entry:
  // the workbook's cells, and each sheet's record lists.
  function recordCounter() {
    let cells = 0;
    const { SHEET_LIST_LIMITS, LIMIT_MESSAGES } = model();
    return {
      // Whether a list of a sheet, by its key, is counted.
      counts: (list) => list === 'cells' || Object.prototype.hasOwnProperty.call(SHEET_LIST_LIMITS, list),
      // The item at `index` of the list `list` of `sheet` (as read so far).
      take(list, index, sheet) {
        if (list === 'cells') {
          cells += 1;
          if (cells > maxCells()) throw new Error(LIMIT_MESSAGES.cells);
        } else if (index >= SHEET_LIST_LIMITS[list]) {
          throw new Error(LIMIT_MESSAGES.longList(String(sheet.name), list));
        }
      },
      get cells() {
        return cells;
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
    if (sheets.length > model().MAX_SHEETS) throw new Error(MESSAGES.sheets);
    let cells = 0;
    for (const sheet of sheets) {
      if (!isObject(sheet)) continue;
      cells += listOf(sheet.cells).length;
      if (cells > maxCells()) throw new Error(model().LIMIT_MESSAGES.cells);
      const tooLong = (names, bound) => names.some((name) => listOf(sheet[name]).length > bound);
      if (tooLong(ROW_LISTS, MAX_ROWS) || tooLong(COLUMN_LISTS, MAX_COLS)) throw new Error(MESSAGES.tooLarge);
      const refusal = longListRefusal(sheet);
      if (refusal) throw new Error(refusal);
    }
  }

  // Why the model would not show the workbook as it is, as an import would
  // refuse it, or '': no sheet, a cell outside the grid or given more than
  // one record (the model would show only the last), a sheet name the model
  // does not keep, a formula too long.
  function contentRefusal(sheets) {
    if (sheets.length < 1) return MESSAGES.sheets;
    const { formulaTooLong, sheetNameRefusal, LIMIT_MESSAGES } = model();
    for (const sheet of sheets.filter(isObject)) {
      const seen = new Set();
      for (const cell of listOf(sheet.cells)) {
        if (!Array.isArray(cell)) continue;
        if (!(inGrid(cell[0], MAX_ROWS) && inGrid(cell[1], MAX_COLS))) return MESSAGES.cellOutside;
        const position = cell[0] * MAX_COLS + cell[1];
        if (seen.has(position)) return MESSAGES.repeatedCell(String(sheet.name), cell[0], cell[1]);
        seen.add(position);
      }
    }
    const names = sheetNameRefusal(sheets.map((sheet) => (isObject(sheet) ? sheet.name : '')), maxText());
    if (names) return names;
    for (const sheet of sheets.filter(isObject)) {
      for (const cell of listOf(sheet.cells)) {
        const record = Array.isArray(cell) ? cell[2] : null;
        if (isObject(record) && typeof record.f === 'string' && formulaTooLong(record.f)) {
          return LIMIT_MESSAGES.longFormula(String(sheet.name), cell[0], cell[1]);
        }
      }
    }
    return '';
  }

  // The cell records whose text is over the limit, as [record, sheet, row, col].
  function longTexts(sheets) {
    const found = [];
    for (const sheet of sheets.filter(isObject)) {
      for (const cell of listOf(sheet.cells)) {
        const record = Array.isArray(cell) ? cell[2] : null;
        if (isObject(record) && typeof record.v === 'string' && record.v.length > maxText()) found.push([record, sheet, cell[0], cell[1]]);
      }
    }
    return found;
  }

  // The texts longer than the model keeps, as [record, field, bound, the
  // subject of its messages]: the title, the workbook's properties, the
  // defined names (names, descriptions and formulas), and every sheet's
  // tables and comments.
  function longFields(document, sheets) {
    const { NAME_LIMITS, PROPERTY_LIMITS, MAX_COMMENT_TEXT, columnLetters } = model();
    const quoted = (name) => String(name).slice(0, 40);
    const named = [[document, 'title', maxText(), () => 'The workbook title']];
    for (const [field, bound] of Object.entries(PROPERTY_LIMITS)) {
      named.push([document.properties, field, bound, () => `The workbook's ${field}`]);
    }
    for (const record of listOf(document.namedRanges)) {
      named.push([record, 'name', NAME_LIMITS.name, () => `The name "${quoted(record.name)}…"`]);
      named.push([record, 'description', NAME_LIMITS.description, () => `The description of the name "${quoted(record.name)}"`]);
      named.push([record, 'formula', NAME_LIMITS.formula, () => `The formula of the name "${quoted(record.name)}"`]);
    }
    for (const sheet of sheets.filter(isObject)) {
      for (const table of listOf(sheet.tables)) named.push([table, 'name', MAX_TABLE_NAME, () => `The name "${quoted(table.name)}…"`]);
      for (const comment of listOf(sheet.comments)) {
        // The model drops a comment without a cell; only the others are kept.
        if (!isObject(comment) || !Number.isInteger(comment.row) || !Number.isInteger(comment.col)) continue;
        const cell = () => `${columnLetters(Math.max(0, comment.col))}${Math.max(0, comment.row) + 1}`;
        named.push([comment, 'text', MAX_COMMENT_TEXT, () => `The comment on cell ${cell()} of the sheet "${quoted(sheet.name)}"`]);
      }
    }
    return named.filter(([record, field, bound]) => isObject(record) && typeof record[field] === 'string' && record[field].length > bound);
  }

  // The text's first `max` units, less a pair's first half left alone.
  function cutText(text, max = maxText()) {
    const last = text.charCodeAt(max - 1);
    return text.slice(0, last >= 0xd800 && last <= 0xdbff ? max - 1 : max);
  }

  // Checks the counts and values of a workbook document read from a package
  // (what bounds the work on it) and answers what to check and do once its
  // bytes are verified: `refusal()` gives why the model would not show it as
  // it is, or ''; `cut()` shortens the long texts, names and comments (the
  // document is the caller's) and answers the warnings that say so; `cuts()`
  // gives the refusal of a save that would need a cut, or ''.
  function boundWorkbook(document) {
    const sheets = isObject(document) ? listOf(document.sheets) : [];
    checkCounts(sheets);
    checkValue(document);
    const long = longTexts(sheets);
    const fields = isObject(document) ? longFields(document, sheets) : [];
    return Object.freeze({
      refusal: () => contentRefusal(sheets),
      cut() {
        const warnings = long.length > 0 ? [MESSAGES.cutText] : [];
        if (fields.length > 0) warnings.push(LONG_FIELD_MESSAGES.cut(fields[0][3](), fields[0][2]));
        if (fields.length > 1) warnings.push(LONG_FIELD_MESSAGES.more(fields.length - 1));
        for (const [record] of long) record.v = cutText(record.v);
        for (const [record, field, bound] of fields) record[field] = cutText(record[field], bound);
        return warnings;
      },
      cuts() {
        if (long.length > 0) {
          const [, sheet, row, col] = long[0];
          return model().LIMIT_MESSAGES.longText(String(sheet.name), row, col);
        }
        if (fields.length > 0) return LONG_FIELD_MESSAGES.refusal(fields[0][3](), fields[0][2]);
        const { NAME_LIMITS } = model();
        const definedNames = isObject(document) ? listOf(document.namedRanges).length : 0;
        return definedNames > NAME_LIMITS.count ? manyNames(NAME_LIMITS.count) : '';
      },
    });
  }

  // Refuses a workbook document that arrives by another way than a file as
  // an opening would refuse it; answers its bounds, whose cut() brings its
  // texts within the limits.
  function checkOpenable(document) {
    const bounds = boundWorkbook(document);
    const refusal = bounds.refusal();
    if (refusal) throw new Error(refusal);
    return bounds;
  }

  // Refuses a workbook document that a package could not hold as it is:
  // what an opening would refuse, and what it would cut.
  function checkWritable(document) {
    const bounds = boundWorkbook(document);
    const refusal = bounds.refusal() || bounds.cuts();
    if (refusal) throw new Error(refusal);
    return document;
  }

  return Object.freeze({ MAX_DEPTH, MESSAGES, checkValue, recordCounter, boundWorkbook, checkOpenable, checkWritable });
});
