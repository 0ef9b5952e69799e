// The condition language of activities and practice courses: a small JSON
// language over the live workbook, evaluated without changing it and without
// ever throwing. The workbook is read only through a condition bridge, so the
// same condition works on the editor's workbook and on a practice sheet.
(function (root, factory) {
  'use strict';
  const api = factory();
  root.VemraActivityValidation = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory() {
  'use strict';

  const MAX_COLUMN = 16384;
  const MAX_ROW = 1048576;
  // A condition's cell list describes what it reads; whole-column ranges would
  // list billions, so a range lists at most this many (relevance uses its bounds).
  const MAX_LISTED_CELLS = 100000;
  const DEFAULT_FONT_SIZE = 11;

  const STYLE_ALIASES = Object.freeze({
    horizontalAlign: 'align',
    verticalAlign: 'valign',
    fill: 'fillColor',
    color: 'textColor',
    numberFormat: 'numFormat',
  });
  const FLAG_KEYS = new Set(['bold', 'italic', 'underline', 'strike', 'wrap']);
  const COLOUR_KEYS = new Set(['fillColor', 'textColor']);
  const BORDER_KEYS = new Set(['borderTop', 'borderRight', 'borderBottom', 'borderLeft']);

  const has = (object, key) => object !== null && typeof object === 'object' && Object.prototype.hasOwnProperty.call(object, key);
  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const result = (ok, actual, expected, reason) => ({ ok, actual, expected, reason: ok ? '' : reason || 'not_matched' });
  const sameName = (a, b) => String(a ?? '').toLocaleLowerCase() === String(b ?? '').toLocaleLowerCase();

  // ---- A1 notation -------------------------------------------------------

  function parseA1(text) {
    const match = /^\$?([A-Z]{1,3})\$?(\d+)$/.exec(String(text ?? '').trim().toUpperCase());
    if (!match) return null;
    let column = 0;
    for (const letter of match[1]) column = column * 26 + (letter.charCodeAt(0) - 64);
    const row = Number(match[2]);
    if (row === 0 || row > MAX_ROW || column > MAX_COLUMN) return null;
    return { row: row - 1, col: column - 1 };
  }

  function formatA1(row, col) {
    let letters = '';
    for (let number = col + 1; number > 0; number = Math.floor((number - 1) / 26)) {
      letters = String.fromCharCode(65 + ((number - 1) % 26)) + letters;
    }
    return letters + (row + 1);
  }

  function parseRange(text) {
    const parts = String(text ?? '').trim().split(':');
    const first = parseA1(parts[0]);
    const second = parts.length > 1 ? parseA1(parts[1]) : first;
    if (!first || !second) return null;
    return {
      minRow: Math.min(first.row, second.row),
      maxRow: Math.max(first.row, second.row),
      minCol: Math.min(first.col, second.col),
      maxCol: Math.max(first.col, second.col),
    };
  }

  // ---- Values ------------------------------------------------------------

  const DECIMAL = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$/;
  const PREFIXED = /^0(?:x[0-9a-f]+|o[0-7]+|b[01]+)$/i;

  function numberOf(value) {
    if (typeof value === 'number') return Number.isFinite(value) ? value : null;
    if (typeof value !== 'string' || value.trim() === '') return null;
    const text = value.replace(',', '.').trim();
    if (!DECIMAL.test(text) && !PREFIXED.test(text)) return null;
    const number = Number(text);
    return Number.isFinite(number) ? number : null;
  }

  function textOf(value, options) {
    let text = value === null || value === undefined ? '' : String(value);
    if (options.trim !== false) text = text.trim();
    if (options.caseSensitive !== true) text = text.toLocaleLowerCase();
    return text;
  }

  function equalValue(actual, expected, options = {}) {
    const left = numberOf(actual);
    const right = numberOf(expected);
    if (left !== null && right !== null) {
      const tolerance = Math.max(0, numberOf(options.tolerance) ?? 0);
      return Math.abs(left - right) <= tolerance;
    }
    return textOf(actual, options) === textOf(expected, options);
  }

  // ---- Formulas ----------------------------------------------------------

  function normalizeFormula(text, options = {}) {
    const ignoreAbsolute = options.ignoreAbsoluteMarkers === true;
    const separatorInsensitive = options.separatorInsensitive !== false;
    const source = String(text ?? '').trim();
    let out = '';
    let inLiteral = false;
    for (const character of source) {
      if (character === '"') {
        inLiteral = !inLiteral;
        out += character;
      } else if (inLiteral) {
        out += character;
      } else if (/\s/.test(character)) {
        continue;
      } else if (character === ';' && separatorInsensitive) {
        out += ',';
      } else if (character === '$' && ignoreAbsolute) {
        continue;
      } else {
        out += character.toUpperCase();
      }
    }
    return out;
  }

  // ---- Styles ------------------------------------------------------------

  const canonicalStyleKey = (key) => STYLE_ALIASES[key] || key;

  function colourOf(value) {
    if (value === null || value === undefined) return null;
    const text = String(value).trim().toLowerCase();
    return text === '' || text === 'transparent' ? null : text;
  }

  function borderOf(value) {
    if (!isObject(value)) return null;
    const width = Number(value.width);
    return {
      color: colourOf(value.color),
      width: Number.isFinite(width) && width !== 0 ? width : 1,
      style: value.style ? String(value.style).toLowerCase() : 'solid',
    };
  }

  function normalizedStyleValue(key, value) {
    if (FLAG_KEYS.has(key)) return value === true || value === 1 || (typeof value === 'string' && value.toLowerCase() === 'true');
    if (key === 'fontSize') return value === undefined || value === null ? DEFAULT_FONT_SIZE : Number(value);
    if (key === 'numFormat') {
      const text = value === undefined || value === null ? '' : String(value).trim().toLowerCase();
      return text || 'general';
    }
    if (key === 'decimals') return value === undefined || value === null ? null : Number(value);
    if (COLOUR_KEYS.has(key)) return colourOf(value);
    if (BORDER_KEYS.has(key)) return borderOf(value);
    if (value === undefined || value === null || value === '') return null;
    return typeof value === 'string' ? value.trim().toLowerCase() : value;
  }

  function canonicalStyleSpec(style) {
    const spec = {};
    if (!isObject(style)) return spec;
    for (const [key, value] of Object.entries(style)) {
      const canonical = canonicalStyleKey(key);
      spec[canonical] = normalizedStyleValue(canonical, value);
    }
    return spec;
  }

  function sameStyleValue(actual, expected) {
    if (expected === null || expected === undefined) return actual === null || actual === undefined;
    if (actual === null || actual === undefined) return false;
    if (typeof expected === 'number' || typeof actual === 'number') return Number(actual) === Number(expected);
    if (isObject(expected)) {
      if (!isObject(actual)) return false;
      const keys = Object.keys(expected);
      return keys.length === Object.keys(actual).length && keys.every((key) => sameStyleValue(actual[key], expected[key]));
    }
    return String(actual).toLowerCase() === String(expected).toLowerCase();
  }

  function styleMatch(cellStyle, expectedStyle) {
    const expected = canonicalStyleSpec(expectedStyle);
    const actual = canonicalStyleSpec(cellStyle);
    return Object.keys(expected).every((key) => {
      const value = has(actual, key) ? actual[key] : normalizedStyleValue(key, undefined);
      return sameStyleValue(value, expected[key]);
    });
  }

  // ---- The bridge --------------------------------------------------------

  function ask(bridge, member, ...args) {
    if (!bridge || typeof bridge[member] !== 'function') return undefined;
    try {
      return bridge[member](...args);
    } catch (error) {
      return undefined;
    }
  }

  function workbookOf(bridge) {
    const document = ask(bridge, 'workbook');
    return isObject(document) ? document : null;
  }

  function sheetsOf(document) {
    return document && Array.isArray(document.sheets) ? document.sheets.filter(isObject) : [];
  }

  function findSheet(document, name) {
    const sheets = sheetsOf(document);
    if (name) return sheets.find((sheet) => sameName(sheet.name, name)) || null;
    return sheets.find((sheet) => sheet.id === document.activeSheetId) || sheets[0] || null;
  }

  const storedCell = (bridge, sheet, position) => {
    const cell = ask(bridge, 'cell', sheet, position.row, position.col);
    return isObject(cell) ? cell : null;
  };
  const computedValue = (bridge, sheet, position) => ask(bridge, 'value', sheet, position.row, position.col);

  // ---- Condition types ---------------------------------------------------

  function combine(condition, bridge, every) {
    const children = Array.isArray(condition.conditions) ? condition.conditions : [];
    if (children.length === 0) return result(false, [], true, every ? 'empty_all_condition' : 'empty_any_condition');
    const results = children.map((child) => validateCondition(child, bridge));
    const ok = every ? results.every((child) => child.ok) : results.some((child) => child.ok);
    return result(ok, results, true, every ? 'all_failed' : 'any_failed');
  }

  function negate(condition, bridge) {
    if (!isObject(condition.condition) || !condition.condition.type) return result(false, null, false, 'missing_not_condition');
    const child = validateCondition(condition.condition, bridge);
    return result(!child.ok, child, false, 'not_failed');
  }

  function cellValue(condition, bridge) {
    if (!has(condition, 'equals')) return result(false, undefined, undefined, 'missing_expected_value');
    const position = parseA1(condition.cell);
    let actual;
    if (position && condition.evaluated === true) actual = computedValue(bridge, condition.sheet, position);
    else if (position) {
      const cell = storedCell(bridge, condition.sheet, position);
      actual = cell && has(cell, 'v') ? cell.v : '';
    }
    return result(Boolean(position) && equalValue(actual, condition.equals, condition), actual, condition.equals, 'value_mismatch');
  }

  function cellResult(condition, bridge) {
    const expectedKey = has(condition, 'equals') ? 'equals' : has(condition, 'expected') ? 'expected' : null;
    if (!expectedKey) return result(false, undefined, undefined, 'missing_expected_result');
    const expected = condition[expectedKey];
    const position = parseA1(condition.cell);
    const actual = position ? computedValue(bridge, condition.sheet, position) : undefined;
    return result(Boolean(position) && equalValue(actual, expected, condition), actual, expected, 'result_mismatch');
  }

  // Whether a ";" stands in the formula text outside its text literals: the
  // program separates arguments with ",", so it cannot read such a formula.
  function hasSemicolonSeparator(text) {
    let inLiteral = false;
    for (const character of String(text ?? '')) {
      if (character === '"') inLiteral = !inLiteral;
      else if (character === ';' && !inLiteral) return true;
    }
    return false;
  }

  // A formula the program cannot read never passes, however its text compares:
  // when it would pass with "," for its ";", that is the only fault, and the
  // reason says so.
  function cellFormula(condition, bridge) {
    const accepted = (Array.isArray(condition.accept) ? condition.accept : [has(condition, 'equals') ? condition.equals : condition.expected])
      .filter((text) => text !== null && text !== undefined);
    const options = { ignoreAbsoluteMarkers: condition.ignoreAbsoluteMarkers === true, separatorInsensitive: condition.separatorInsensitive !== false };
    const position = parseA1(condition.cell);
    const cell = position ? storedCell(bridge, condition.sheet, position) : null;
    const actual = cell && typeof cell.f === 'string' ? cell.f : '';
    const matches = (text, matchOptions) => accepted.some((expected) => normalizeFormula(expected, matchOptions) === normalizeFormula(text, matchOptions));
    if (!position) return result(false, actual, accepted, 'formula_mismatch');
    if (!hasSemicolonSeparator(actual)) return result(matches(actual, options), actual, accepted, 'formula_mismatch');
    const onlySeparator = matches(actual, { ...options, separatorInsensitive: true });
    return result(false, actual, accepted, onlySeparator ? 'formula_separator' : 'formula_mismatch');
  }

  // Whether a failed result, or one of the results it was made of (all,
  // any), failed for `reason`.
  function failedFor(outcome, reason, depth = 0) {
    if (!isObject(outcome) || outcome.ok || depth > 64) return false;
    if (outcome.reason === reason) return true;
    return Array.isArray(outcome.actual) && outcome.actual.some((child) => failedFor(child, reason, depth + 1));
  }

  // The expected entries as rows of the range's shape.
  function expectedMatrix(expected, range) {
    if (!Array.isArray(expected)) return [[expected]];
    if (expected.length > 0 && expected.every(Array.isArray)) return expected;
    return range.minCol === range.maxCol ? expected.map((value) => [value]) : [expected];
  }

  function rangeValues(condition, bridge) {
    const range = parseRange(condition.range);
    if (!range) return result(false, null, condition.expected, 'invalid_range');
    const expected = expectedMatrix(condition.expected, range);
    const rows = range.maxRow - range.minRow + 1;
    const columns = range.maxCol - range.minCol + 1;
    // A cell without an expected entry fails, so a range larger than the
    // expected matrix fails before any cell is read.
    const covered = expected.length >= rows && expected.slice(0, rows).every((row) => Array.isArray(row) && row.length >= columns);
    if (!covered) return result(false, null, expected, 'range_mismatch');
    const actual = [];
    let ok = true;
    for (let r = 0; r < rows; r++) {
      const line = [];
      for (let c = 0; c < columns; c++) {
        const position = { row: range.minRow + r, col: range.minCol + c };
        let value;
        if (condition.evaluated === false) {
          const cell = storedCell(bridge, condition.sheet, position);
          value = cell && has(cell, 'v') ? cell.v : '';
        } else {
          value = computedValue(bridge, condition.sheet, position);
        }
        line.push(value);
        if (!equalValue(value, expected[r][c], condition)) ok = false;
      }
      actual.push(line);
    }
    return result(ok, actual, expected, 'range_mismatch');
  }

  function cellStyle(condition, bridge) {
    const expected = isObject(condition.style) ? condition.style : isObject(condition.equals) ? condition.equals : null;
    if (!expected || Object.keys(expected).length === 0) return result(false, null, expected, 'empty_style_condition');
    const position = parseA1(condition.cell);
    const cell = position ? storedCell(bridge, condition.sheet, position) : null;
    const actual = cell && isObject(cell.s) ? cell.s : {};
    return result(Boolean(position) && styleMatch(actual, expected), actual, expected, 'style_mismatch');
  }

  function sheetExists(condition, bridge) {
    const name = condition.sheet || condition.name;
    if (!name) return result(false, null, undefined, 'missing_sheet_name');
    const wanted = condition.exists !== false;
    const found = Boolean(findSheet(workbookOf(bridge), name));
    return result(found === wanted, found, wanted, 'sheet_exists_mismatch');
  }

  function sheetCount(condition, bridge) {
    const expected = numberOf(has(condition, 'equals') ? condition.equals : condition.expected);
    if (expected === null || !Number.isInteger(expected) || expected < 0) return result(false, null, expected, 'invalid_sheet_count');
    const count = sheetsOf(workbookOf(bridge)).length;
    return result(count === expected, count, expected, 'sheet_count_mismatch');
  }

  function chartExists(condition, bridge) {
    const document = workbookOf(bridge);
    const sheet = document ? findSheet(document, condition.sheet) : null;
    const charts = sheet && Array.isArray(sheet.charts) ? sheet.charts.filter(isObject) : [];
    const chart = charts.find((candidate) => {
      const type = candidate.type ?? candidate.chartType;
      return (!condition.chartType || sameName(type, condition.chartType)) && (!has(condition, 'title') || equalValue(candidate.title, condition.title, condition));
    });
    const actual = chart ? { id: chart.id, type: chart.type ?? chart.chartType, title: chart.title } : null;
    return result(Boolean(chart), actual, { chartType: condition.chartType, title: condition.title }, 'chart_not_found');
  }

  function tableExists(condition, bridge) {
    const document = workbookOf(bridge);
    const sheet = document ? findSheet(document, condition.sheet) : null;
    const tables = sheet && Array.isArray(sheet.tables) ? sheet.tables.filter(isObject) : [];
    const table = tables.find((candidate) => !condition.name || equalValue(candidate.name, condition.name, condition));
    return result(Boolean(table), table ? { id: table.id, name: table.name } : null, { name: condition.name }, 'table_not_found');
  }

  function namedRangeExists(condition, bridge) {
    const document = workbookOf(bridge);
    const names = document && Array.isArray(document.definedNames) ? document.definedNames.filter(isObject) : [];
    const match = names.find((entry) => sameName(entry.name, condition.name));
    return result(Boolean(match), match ? { name: match.name } : null, { name: condition.name }, 'named_range_not_found');
  }

  function selection(condition, bridge) {
    const hasSheet = Boolean(condition.sheet);
    const hasCell = Boolean(condition.cell);
    const hasRange = Boolean(condition.range);
    if (!hasSheet && !hasCell && !hasRange) return result(false, null, condition, 'empty_selection_condition');
    const current = ask(bridge, 'selection');
    const range = hasRange ? parseRange(condition.range) : null;
    if (hasRange && !range) return result(false, current, condition, 'invalid_selection_range');
    const cell = hasCell ? parseA1(condition.cell) : null;
    if (hasCell && !cell) return result(false, current, condition, 'invalid_selection_cell');
    const active = isObject(current) && isObject(current.activeCell) ? current.activeCell : null;
    const bounds = isObject(current) && isObject(current.range) ? current.range : null;
    const ok = isObject(current)
      && (!hasSheet || sameName(current.sheetName, condition.sheet))
      && (!cell || (active !== null && active.row === cell.row && active.col === cell.col))
      && (!range || (bounds !== null && ['minRow', 'maxRow', 'minCol', 'maxCol'].every((key) => bounds[key] === range[key])));
    return result(ok, current, condition, 'selection_mismatch');
  }

  const EVALUATORS = new Map([
    ['all', (condition, bridge) => combine(condition, bridge, true)],
    ['any', (condition, bridge) => combine(condition, bridge, false)],
    ['not', negate],
    ['cellValue', cellValue], ['value', cellValue],
    ['cellResult', cellResult], ['result', cellResult], ['formulaResult', cellResult],
    ['cellFormula', cellFormula], ['formula', cellFormula],
    ['rangeValues', rangeValues],
    ['cellStyle', cellStyle], ['style', cellStyle],
    ['sheetExists', sheetExists],
    ['sheetCount', sheetCount],
    ['chartExists', chartExists],
    ['tableExists', tableExists],
    ['namedRangeExists', namedRangeExists],
    ['selection', selection],
  ]);
  const CELL_TYPES = new Set(['cellValue', 'value', 'cellResult', 'result', 'formulaResult', 'cellFormula', 'formula', 'cellStyle', 'style']);

  function validateCondition(condition, bridge) {
    if (!isObject(condition) || !condition.type) return result(false, null, null, 'missing_condition_type');
    const evaluate = EVALUATORS.get(condition.type);
    if (!evaluate) return result(false, null, null, 'unsupported_condition_type');
    try {
      return evaluate(condition, bridge);
    } catch (error) {
      return result(false, null, null, 'not_matched');
    }
  }

  // ---- What a condition reads --------------------------------------------

  // The rectangles a condition reads, each with its sheet ('' for any sheet).
  function conditionRegions(condition, depth = 0) {
    if (!isObject(condition) || depth > 64) return [];
    const sheet = condition.sheet ? String(condition.sheet) : '';
    if (condition.type === 'all' || condition.type === 'any') {
      return (Array.isArray(condition.conditions) ? condition.conditions : []).flatMap((child) => conditionRegions(child, depth + 1));
    }
    if (condition.type === 'not') return conditionRegions(condition.condition, depth + 1);
    if (CELL_TYPES.has(condition.type) || condition.type === 'selection') {
      const cell = parseA1(condition.cell);
      return cell ? [{ sheet, minRow: cell.row, maxRow: cell.row, minCol: cell.col, maxCol: cell.col }] : [];
    }
    if (condition.type === 'rangeValues') {
      const range = parseRange(condition.range);
      return range ? [{ sheet, ...range }] : [];
    }
    return [];
  }

  function conditionCells(condition) {
    const cells = [];
    for (const region of conditionRegions(condition)) {
      let listed = 0;
      for (let row = region.minRow; row <= region.maxRow && listed < MAX_LISTED_CELLS; row++) {
        for (let col = region.minCol; col <= region.maxCol && listed < MAX_LISTED_CELLS; col++, listed++) {
          cells.push({ sheet: region.sheet, row, col });
        }
      }
    }
    return cells;
  }

  function mutationRelevant(condition, detail) {
    const regions = conditionRegions(condition);
    if (regions.length === 0) return true;
    if (!isObject(detail)) return false;
    const range = isObject(detail.range) && ['minRow', 'maxRow', 'minCol', 'maxCol'].every((key) => Number.isFinite(detail.range[key])) ? detail.range : null;
    const active = isObject(detail.activeCell) ? detail.activeCell : null;
    const edited = range || (active ? { minRow: active.row, maxRow: active.row, minCol: active.col, maxCol: active.col } : null);
    if (!edited) return false;
    return regions.some((region) => (!region.sheet || sameName(region.sheet, detail.sheetName))
      && region.minRow <= edited.maxRow && edited.minRow <= region.maxRow
      && region.minCol <= edited.maxCol && edited.minCol <= region.maxCol);
  }

  return Object.freeze({
    validateCondition,
    conditionCells,
    mutationRelevant,
    parseA1,
    formatA1,
    parseRange,
    normalizeFormula,
    failedFor,
    equalValue,
    canonicalStyleKey,
    canonicalStyleSpec,
    styleMatch,
  });
});
