// Workbook model: what a workbook must keep to within to be saved and opened
// again, the same for every path that makes one (typing, sheet commands,
// imports, packages): how many sheets, how long a formula, which sheet names,
// and how many records each list of a sheet holds.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { renameManySheetReferences } = parts.sheetReferences;
  const { columnLetters } = parts.formulaScanner;

  const MAX_SHEETS = 128;
  const MAX_FORMULA_LENGTH = 8192;
  const MAX_SHEET_NAME = 31;
  const MAX_TEXT_LENGTH = g.MAX_TEXT_LENGTH;
  // Stored cells of the whole workbook.
  const MAX_CELLS = 250000;
  // A rewrite (rows inserted, a sheet renamed) makes a reference at most this
  // many times longer ("1:1" becomes "1048576:1048576", "a!A1" "'…31 characters…'!A1"),
  // so only formulas longer than the limit divided by it can pass the limit.
  const MAX_REWRITE_GROWTH = 9;

  // The most records of each list of a sheet that a document keeps (what
  // loading keeps of a longer list).
  const SHEET_LIST_LIMITS = Object.freeze({
    conditionalFormats: parts.ruleRecords.MAX_RULES,
    dataValidations: parts.ruleRecords.MAX_RULES,
    tables: parts.tableRecords.MAX_TABLES,
    charts: parts.chartRecords.MAX_CHARTS,
    sparklines: parts.sparklineRecords.MAX_GROUPS,
    pivots: parts.pivotRecords.MAX_PIVOTS,
    pivotControls: parts.pivotRecords.MAX_CONTROLS,
    objects: parts.itemRecords.MAX_OBJECTS,
    comments: parts.itemRecords.MAX_COMMENTS,
    rowGroups: parts.itemRecords.MAX_GROUPS,
    colGroups: parts.itemRecords.MAX_GROUPS,
    scenarios: parts.whatIfRecords.MAX_SCENARIOS,
  });
  const LIST_WORDS = Object.freeze({
    conditionalFormats: 'conditional formats',
    dataValidations: 'data validation rules',
    tables: 'tables',
    charts: 'charts',
    sparklines: 'sparkline groups',
    pivots: 'pivot tables',
    pivotControls: 'slicers and timelines',
    objects: 'objects',
    comments: 'comments',
    rowGroups: 'row groups',
    colGroups: 'column groups',
    scenarios: 'scenarios',
  });

  // Sheet names are quoted at most this long in a message.
  const QUOTED_NAME = 40;

  const quoted = (name) => (name.length > QUOTED_NAME ? name.slice(0, QUOTED_NAME) + '…' : name);

  const MESSAGES = Object.freeze({
    sheets: 'The workbook must have between 1 and 128 worksheets.',
    longFormula: (sheetName, row, col) =>
      `The formula in cell ${columnLetters(col)}${row + 1} of the sheet "${quoted(sheetName)}" is longer than 8,192 characters.`,
    longText: (sheetName, row, col) =>
      `The text in cell ${columnLetters(col)}${row + 1} of the sheet "${quoted(sheetName)}" is longer than 32,767 characters.`,
    cells: 'The workbook exceeds the 250,000-cell limit of this build.',
    emptySheetName: 'A sheet of the workbook has no name.',
    longSheetName: (name, longest = MAX_SHEET_NAME) =>
      `The sheet name "${quoted(name)}" is longer than ${longest.toLocaleString('en-US')} characters.`,
    repeatedSheetName: (name) => `The sheet name "${quoted(name)}" is used by more than one sheet.`,
    longList: (sheetName, list) =>
      `The sheet "${quoted(sheetName)}" holds more than ${SHEET_LIST_LIMITS[list]} ${LIST_WORDS[list]}.`,
  });

  // A formula's length as the readers of saved files count it, without its leading "=".
  function formulaLength(formula) {
    const text = String(formula);
    return text.length - (text.charAt(0) === '=' ? 1 : 0);
  }

  const formulaTooLong = (formula) => formulaLength(formula) > MAX_FORMULA_LENGTH;

  // Why a saved workbook could not hold the cell record, naming the cell, or ''.
  function cellRecordRefusal(sheetName, row, col, record) {
    if (!g.isObject(record)) return '';
    if (typeof record.f === 'string' && formulaTooLong(record.f)) return MESSAGES.longFormula(sheetName, row, col);
    if (typeof record.v === 'string' && record.v.length > MAX_TEXT_LENGTH) return MESSAGES.longText(sheetName, row, col);
    return '';
  }

  // Throws the refusal of the first formula of the workbook that `rewrite`
  // (as rewriteAllFormulas calls it) would make too long; changes nothing.
  function checkRewrittenFormulas(model, rewrite) {
    const shortest = MAX_FORMULA_LENGTH / MAX_REWRITE_GROWTH;
    for (const sheet of model.sheets) {
      for (const [cellKey, record] of sheet.cells) {
        if (typeof record.f !== 'string' || record.f.length <= shortest) continue;
        if (!formulaTooLong(rewrite(record.f, sheet.name, sheet, cellKey))) continue;
        const [row, col] = g.parseKey(cellKey);
        throw new Error(MESSAGES.longFormula(sheet.name, row, col));
      }
    }
  }

  // Throws when `added` more stored cells would take the workbook past its limit.
  function checkCellRoom(model, added) {
    let cells = added;
    for (const sheet of model.sheets) cells += sheet.cells.size;
    if (cells > MAX_CELLS) throw new Error(MESSAGES.cells);
  }

  // The first of `base` (trimmed and cut, "Sheet" when that leaves nothing),
  // then `base 2`, `base 3`, … that `taken` (lower-case names) does not hold;
  // never longer than a sheet name may be.
  function uniqueName(base, taken) {
    const stem = g.text(base).trim().slice(0, MAX_SHEET_NAME) || 'Sheet';
    if (!taken.has(stem.toLowerCase())) return stem;
    for (let number = 2; ; number += 1) {
      const suffix = ` ${number}`;
      const candidate = stem.slice(0, MAX_SHEET_NAME - suffix.length) + suffix;
      if (!taken.has(candidate.toLowerCase())) return candidate;
    }
  }

  // What the Rename refuses besides an empty or repeated name: these
  // characters anywhere, and an apostrophe at either end of the trimmed name.
  // Other programs' files cannot hold such a name either.
  const FORBIDDEN_SHEET_NAME_CHARACTERS = /[\\/?*[\]:]/;

  function sheetNameHasForbiddenText(name) {
    const text = g.text(name).trim();
    return FORBIDDEN_SHEET_NAME_CHARACTERS.test(text) || text.startsWith("'") || text.endsWith("'");
  }

  // What a name that must change starts from: trimmed and cut, each forbidden
  // character and an apostrophe at either end made "_".
  function keptSheetNameText(name) {
    const text = g.text(name).trim().slice(0, MAX_SHEET_NAME).trim();
    return text.replace(new RegExp(FORBIDDEN_SHEET_NAME_CHARACTERS.source, 'g'), '_').replace(/^'|'$/g, '_');
  }

  // What is wrong with each of a workbook's sheet names, in order: '' for a
  // name the model keeps, else 'empty' (nothing but blanks), 'long' (more
  // than `longest` characters) or 'repeated' (a name an earlier sheet bears,
  // ignoring case).
  function sheetNameFaults(names, longest = MAX_SHEET_NAME) {
    const seen = new Set();
    return names.map((value) => {
      const name = g.text(value);
      if (name.trim() === '') return 'empty';
      if (name.length > longest) return 'long';
      const lower = name.toLowerCase();
      if (seen.has(lower)) return 'repeated';
      seen.add(lower);
      return '';
    });
  }

  // The refusal of a workbook whose sheet names the model would not keep, or ''.
  // Packages pass a larger `longest`: earlier builds saved imported names uncut,
  // and those files must still open as they were signed.
  function sheetNameRefusal(names, longest = MAX_SHEET_NAME) {
    const faults = sheetNameFaults(names, longest);
    const at = faults.findIndex((fault) => fault !== '');
    if (at < 0) return '';
    const name = g.text(names[at]);
    if (faults[at] === 'empty') return MESSAGES.emptySheetName;
    return faults[at] === 'long' ? MESSAGES.longSheetName(name, longest) : MESSAGES.repeatedSheetName(name);
  }

  // Gives each sheet of a document that another program wrote a name the
  // model keeps. A long name is cut and one the Rename refuses is made valid,
  // and the document's formulas and names follow them, as they follow a name
  // of blanks only to its new one; an empty or repeated name gets a new name,
  // and references to a repeated one stay with the sheet that bore it first.
  // Changes the document; answers how many sheets were renamed.
  function conformSheetNames(document) {
    const sheets = g.isObject(document) && Array.isArray(document.sheets) ? document.sheets.filter(g.isObject) : [];
    const faults = sheetNameFaults(sheets.map((sheet) => sheet.name)).map((fault, at) =>
      fault !== 'empty' && sheetNameHasForbiddenText(sheets[at].name) ? 'invalid' : fault
    );
    const taken = new Set();
    sheets.forEach((sheet, at) => {
      if (faults[at] === '') taken.add(g.text(sheet.name).toLowerCase());
    });
    // Old name in lower case → new name; the first sheet of a name keeps its references.
    const renames = new Map();
    sheets.forEach((sheet, at) => {
      const fault = faults[at];
      if (fault === '') return;
      const old = g.text(sheet.name);
      const name = uniqueName(fault === 'empty' ? `Sheet${at + 1}` : keptSheetNameText(old), taken);
      taken.add(name.toLowerCase());
      sheet.name = name;
      if (fault !== 'repeated' && old !== '' && !renames.has(old.toLowerCase())) renames.set(old.toLowerCase(), name);
    });
    // One pass over each formula, however many sheets were renamed.
    const follow = (formula) => renameManySheetReferences(formula, renames);
    for (const sheet of sheets) {
      for (const cell of Array.isArray(sheet.cells) ? sheet.cells : []) {
        const record = Array.isArray(cell) ? cell[2] : null;
        if (!g.isObject(record) || typeof record.f !== 'string') continue;
        const renamed = follow(record.f);
        if (renamed !== record.f) record.f = renamed;
      }
    }
    for (const item of Array.isArray(document && document.namedRanges) ? document.namedRanges : []) {
      if (g.isObject(item) && typeof item.formula === 'string') item.formula = follow(item.formula);
    }
    return faults.filter((fault) => fault !== '').length;
  }

  parts.workbookLimits = Object.freeze({
    MAX_SHEETS,
    MAX_FORMULA_LENGTH,
    MAX_SHEET_NAME,
    MAX_TEXT_LENGTH,
    MAX_CELLS,
    SHEET_LIST_LIMITS,
    MESSAGES,
    formulaLength,
    formulaTooLong,
    cellRecordRefusal,
    checkRewrittenFormulas,
    checkCellRoom,
    uniqueName,
    sheetNameFaults,
    sheetNameRefusal,
    sheetNameHasForbiddenText,
    conformSheetNames,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
