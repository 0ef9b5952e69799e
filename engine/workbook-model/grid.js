// Workbook model: grid limits, cell keys, ranges, anchors, ids and plain-data helpers.
(function (root) {
  'use strict';
  const parts = (root.VemraWorkbookModelParts = root.VemraWorkbookModelParts || {});

  const MAX_ROWS = 1048576;
  const MAX_COLS = 16384;
  const LAST_ROW = MAX_ROWS - 1;
  const LAST_COL = MAX_COLS - 1;
  // The longest text a file may bring in one field (a name, a title).
  const MAX_TEXT_LENGTH = 32767;

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const isMissing = (value) => value === undefined || value === null;

  const { jsonCopy } = root.VemraPlainData;

  // Plain data only, so the JSON copy is a faithful one.
  const deepCopy = (value) => (value === undefined ? undefined : jsonCopy(value));

  const clamp = (value, min, max) => Math.min(max, Math.max(min, value));

  // Numbers and numeric text read as numbers; everything else is NaN.
  function numberOf(value) {
    if (typeof value === 'number') return value;
    if (typeof value === 'string' && value.trim() !== '') return Number(value);
    return NaN;
  }

  function gridIndex(value, last) {
    const number = Math.trunc(numberOf(value));
    return Number.isFinite(number) ? clamp(number, 0, last) : 0;
  }

  const isIndex = (value, count) => Number.isInteger(value) && value >= 0 && value < count;
  const inGrid = (row, col) => isIndex(row, MAX_ROWS) && isIndex(col, MAX_COLS);

  const key = (row, col) => `${row}:${col}`;

  function parseKey(text) {
    const colon = text.indexOf(':');
    return [Number(text.slice(0, colon)), Number(text.slice(colon + 1))];
  }

  // Texts as they are; numbers and logicals as their text; anything else empty.
  function text(value, max = Infinity) {
    let result = '';
    if (typeof value === 'string') result = value;
    else if (typeof value === 'number' || typeof value === 'boolean') result = String(value);
    return result.length > max ? result.slice(0, max) : result;
  }

  const BOUNDS = ['minRow', 'maxRow', 'minCol', 'maxCol'];
  const hasFourBounds = (value) => isObject(value) && BOUNDS.every((name) => Number.isFinite(numberOf(value[name])));

  function normalizeRange(value) {
    if (hasFourBounds(value)) {
      return {
        minRow: gridIndex(value.minRow, LAST_ROW),
        maxRow: gridIndex(value.maxRow, LAST_ROW),
        minCol: gridIndex(value.minCol, LAST_COL),
        maxCol: gridIndex(value.maxCol, LAST_COL),
      };
    }
    const source = isObject(value) ? value : {};
    const start = isObject(source.start) ? source.start : source;
    const end = isObject(source.end) ? source.end : start;
    const rows = [gridIndex(start.row, LAST_ROW), gridIndex(end.row, LAST_ROW)];
    const cols = [gridIndex(start.col, LAST_COL), gridIndex(end.col, LAST_COL)];
    return { minRow: Math.min(...rows), maxRow: Math.max(...rows), minCol: Math.min(...cols), maxCol: Math.max(...cols) };
  }

  // A normalised range with its bounds in increasing order, for walking it.
  function orderedRange(value) {
    const range = normalizeRange(value);
    return {
      minRow: Math.min(range.minRow, range.maxRow),
      maxRow: Math.max(range.minRow, range.maxRow),
      minCol: Math.min(range.minCol, range.maxCol),
      maxCol: Math.max(range.minCol, range.maxCol),
    };
  }

  function rangesOverlap(a, b) {
    const first = orderedRange(a);
    const second = orderedRange(b);
    return !(
      first.maxRow < second.minRow ||
      second.maxRow < first.minRow ||
      first.maxCol < second.minCol ||
      second.maxCol < first.minCol
    );
  }

  const rangeContains = (range, row, col) =>
    row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;

  function normalizeAnchor(value) {
    const source = isObject(value) ? value : {};
    const offset = (number) => (Number.isFinite(numberOf(number)) ? numberOf(number) : 0);
    return {
      row: gridIndex(source.row, LAST_ROW),
      col: gridIndex(source.col, LAST_COL),
      offsetX: offset(source.offsetX),
      offsetY: offset(source.offsetY),
    };
  }

  // Kind word, hyphen and a random UUID; without one, the time in base 36 and random letters.
  function newId(kind) {
    const crypto = root.crypto;
    if (crypto && typeof crypto.randomUUID === 'function') return `${kind}-${crypto.randomUUID()}`;
    let random = '';
    while (random.length < 8) random += Math.random().toString(36).slice(2);
    return `${kind}-${Date.now().toString(36)}-${random.slice(0, 8)}`;
  }

  // The time as ISO text, written once per millisecond: a bulk edit touches
  // the workbook for every cell it stores.
  let nowAt = NaN;
  let nowWritten = '';
  function nowText() {
    const at = Date.now();
    if (at !== nowAt) {
      nowAt = at;
      nowWritten = new Date(at).toISOString();
    }
    return nowWritten;
  }
  const sameName = (a, b) => a.toLowerCase() === b.toLowerCase();

  parts.grid = Object.freeze({
    MAX_ROWS,
    MAX_COLS,
    MAX_TEXT_LENGTH,
    LAST_ROW,
    LAST_COL,
    isObject,
    isMissing,
    deepCopy,
    jsonCopy,
    clamp,
    numberOf,
    gridIndex,
    isIndex,
    inGrid,
    key,
    parseKey,
    text,
    hasFourBounds,
    normalizeRange,
    orderedRange,
    rangesOverlap,
    rangeContains,
    normalizeAnchor,
    newId,
    nowText,
    sameName,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
