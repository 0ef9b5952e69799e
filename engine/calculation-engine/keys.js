// Calculation keys, rectangles and sheet lookups shared by the engine's parts.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});

  const MAX_ROWS = 1048576;
  const MAX_COLS = 16384;
  // Range reads beyond this many cells (times sheets) fail instead of stalling the page.
  const RANGE_READ_LIMIT = 200000;
  const EMPTY_SET = Object.freeze(new Set());
  // The small key collection that holds nothing (see addKey), shared. Never
  // written: a list is copied when it changes. Not frozen: the web view's
  // engine keeps a frozen array's storage apart, and code that met both it
  // and the other lists left its optimized code again and again.
  const NO_KEYS = [];

  // A cell's calculation key is one number: (sheet number x MAX_ROWS + row) x
  // MAX_COLS + col, exact below 2^53. Numbers are built without allocating
  // text, compared by value, and hashed without reading characters. Sheet
  // numbers start at 1, so no key is 0 (read as "no key"), and are handed out
  // once per sheet id for the whole page, so every engine agrees on them.
  const MAX_SHEET_NUMBER = 2 ** 53 / (MAX_ROWS * MAX_COLS) - 1;
  const sheetNumbers = new Map();
  const sheetIdsByNumber = [null];
  let lastSheetId = null;
  let lastSheetNumber = 0;

  function sheetNumber(sheetId) {
    if (sheetId === lastSheetId) return lastSheetNumber;
    let number = sheetNumbers.get(sheetId);
    if (number === undefined) {
      if (sheetIdsByNumber.length > MAX_SHEET_NUMBER) throw new RangeError('Too many sheets for calculation keys');
      number = sheetIdsByNumber.length;
      sheetIdsByNumber.push(sheetId);
      sheetNumbers.set(sheetId, number);
    }
    lastSheetId = sheetId;
    lastSheetNumber = number;
    return number;
  }

  // The key of a cell, by its sheet or sheet id; NaN (no cell, equal to no
  // key) for a position outside the grid.
  function key(sheet, row, col) {
    if (!(row >= 0 && row < MAX_ROWS && col >= 0 && col < MAX_COLS && (row | 0) === row && (col | 0) === col)) return NaN;
    const number = sheetNumber(sheet !== null && typeof sheet === 'object' ? sheet.id : sheet);
    return (number * MAX_ROWS + row) * MAX_COLS + col;
  }

  // Items by cell position on one sheet: by column, then in blocks of rows, so
  // a tall column costs a few arrays instead of one per row, and a lookup is
  // three array reads without hashing.
  const ROW_BLOCK_SHIFT = 8;
  const ROW_BLOCK_SIZE = 1 << ROW_BLOCK_SHIFT;
  const ROW_BLOCK_MASK = ROW_BLOCK_SIZE - 1;

  class PositionTable {
    constructor() {
      this.cols = [];
    }

    get(row, col) {
      const blocks = this.cols[col];
      if (blocks === undefined) return undefined;
      const block = blocks[row >> ROW_BLOCK_SHIFT];
      return block === undefined ? undefined : block[row & ROW_BLOCK_MASK];
    }

    set(row, col, item) {
      let blocks = this.cols[col];
      if (blocks === undefined) {
        while (this.cols.length < col) this.cols.push(undefined);
        this.cols[col] = blocks = [];
      }
      const at = row >> ROW_BLOCK_SHIFT;
      let block = blocks[at];
      if (block === undefined) {
        while (blocks.length < at) blocks.push(undefined);
        blocks[at] = block = new Array(ROW_BLOCK_SIZE).fill(undefined);
      }
      block[row & ROW_BLOCK_MASK] = item;
    }

    // Empties a position that holds an item.
    unset(row, col) {
      const blocks = this.cols[col];
      const block = blocks === undefined ? undefined : blocks[row >> ROW_BLOCK_SHIFT];
      if (block !== undefined) block[row & ROW_BLOCK_MASK] = undefined;
    }

    // Visits the items inside `area` as (row, col, item), column by column,
    // passing over blocks that hold none.
    forEachInArea(area, visit) {
      const lastCol = Math.min(area.maxCol, this.cols.length - 1);
      for (let col = area.minCol; col <= lastCol; col++) {
        const blocks = this.cols[col];
        if (blocks === undefined) continue;
        const lastBlock = Math.min(area.maxRow >> ROW_BLOCK_SHIFT, blocks.length - 1);
        for (let at = area.minRow >> ROW_BLOCK_SHIFT; at <= lastBlock; at++) {
          const block = blocks[at];
          if (block === undefined) continue;
          const first = Math.max(area.minRow, at << ROW_BLOCK_SHIFT);
          const last = Math.min(area.maxRow, (at << ROW_BLOCK_SHIFT) + ROW_BLOCK_MASK);
          for (let row = first; row <= last; row++) {
            const item = block[row & ROW_BLOCK_MASK];
            if (item !== undefined) visit(row, col, item);
          }
        }
      }
    }

    // Whether test(row, col, item) holds for an item, stopping at the first.
    some(test) {
      const cols = this.cols;
      for (let col = 0; col < cols.length; col++) {
        const blocks = cols[col];
        if (blocks === undefined) continue;
        for (let at = 0; at < blocks.length; at++) {
          const block = blocks[at];
          if (block === undefined) continue;
          for (let i = 0; i < ROW_BLOCK_SIZE; i++) if (block[i] !== undefined && test((at << ROW_BLOCK_SHIFT) + i, col, block[i])) return true;
        }
      }
      return false;
    }

    // Visits every item as (row, col, item), column by column.
    forEach(visit) {
      this.cols.forEach((blocks, col) => {
        if (blocks === undefined) return;
        blocks.forEach((block, at) => {
          if (block === undefined) return;
          for (let i = 0; i < ROW_BLOCK_SIZE; i++) if (block[i] !== undefined) visit((at << ROW_BLOCK_SHIFT) + i, col, block[i]);
        });
      });
    }
  }

  // The workbook model's "row:col" keys of stored cells, one text per
  // position handed out again on every read (for a cell store that is not
  // kept by position). Any equal text works, so the table is only a memo and
  // starts afresh when it holds too many.
  const MAX_INTERNED_KEYS = 2000000;

  class StoredKeyTable {
    constructor() {
      this.storedKeys = new PositionTable();
      this.count = 0;
    }

    stored(row, col) {
      let storedKey = this.storedKeys.get(row, col);
      if (storedKey === undefined) {
        if (++this.count > MAX_INTERNED_KEYS) this.clear();
        storedKey = row + ':' + col;
        this.storedKeys.set(row, col, storedKey);
      }
      return storedKey;
    }

    clear() {
      this.storedKeys = new PositionTable();
      this.count = 0;
    }
  }

  // The sheet id and indexes of a key, without checking that the sheet
  // exists; null for anything that is not a key. The parts come out as small
  // integers ("| 0"): worked out in floating point they stay doubles, which
  // every map and cell lookup after them hashes and compares more slowly.
  function splitKey(value) {
    return splitKeyInto(value, { sheetId: null, row: 0, col: 0 });
  }

  // splitKey written into `cell`: a walk parses a key for every cell it
  // meets and keeps none of them.
  function splitKeyInto(value, cell) {
    if (typeof value !== 'number' || !(value >= MAX_ROWS * MAX_COLS) || !Number.isSafeInteger(value)) return null;
    // Both sizes are powers of two: the divisions are exact, and cheaper than %.
    const rest = Math.floor(value / MAX_COLS);
    const number = Math.floor(rest / MAX_ROWS) | 0;
    if (number >= sheetIdsByNumber.length) return null;
    cell.sheetId = sheetIdsByNumber[number];
    cell.row = (rest - number * MAX_ROWS) | 0;
    cell.col = (value - rest * MAX_COLS) | 0;
    return cell;
  }

  function rect(minRow, minCol, maxRow, maxCol) {
    return { minRow, maxRow, minCol, maxCol };
  }

  // The rectangle of two corners, in either order.
  function cornersRect(start, end) {
    return rect(
      Math.min(start.row, end.row),
      Math.min(start.col, end.col),
      Math.max(start.row, end.row),
      Math.max(start.col, end.col)
    );
  }

  // A CellRange, or a start and end corner pair, as an ordered rectangle inside the grid.
  function toRect(range, end) {
    if (end !== undefined && range && end) return clampRect(cornersRect(range, end));
    if (!range || typeof range !== 'object') return null;
    if (range.start && range.end) return clampRect(cornersRect(range.start, range.end));
    const bounds = [range.minRow, range.minCol, range.maxRow, range.maxCol].map(Number);
    if (!bounds.every(Number.isFinite)) return null;
    return clampRect(rect(Math.min(bounds[0], bounds[2]), Math.min(bounds[1], bounds[3]), Math.max(bounds[0], bounds[2]), Math.max(bounds[1], bounds[3])));
  }

  function clampRect(area) {
    const row = (n) => Math.min(MAX_ROWS - 1, Math.max(0, Math.trunc(n)));
    const col = (n) => Math.min(MAX_COLS - 1, Math.max(0, Math.trunc(n)));
    return rect(row(area.minRow), col(area.minCol), row(area.maxRow), col(area.maxCol));
  }

  function rectContains(area, row, col) {
    return row >= area.minRow && row <= area.maxRow && col >= area.minCol && col <= area.maxCol;
  }

  // The index of the first of the sorted numbers at or after `value` (their length when none is).
  function firstAtOrAfter(sorted, value) {
    let lo = 0;
    let hi = sorted.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (sorted[mid] < value) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  }

  function rectContainsRect(outer, inner) {
    return rectContains(outer, inner.minRow, inner.minCol) && rectContains(outer, inner.maxRow, inner.maxCol);
  }

  function rectsMeet(a, b) {
    return a.minRow <= b.maxRow && b.minRow <= a.maxRow && a.minCol <= b.maxCol && b.minCol <= a.maxCol;
  }

  function rectCells(area) {
    return (area.maxRow - area.minRow + 1) * (area.maxCol - area.minCol + 1);
  }

  function sameRect(a, b) {
    return a.minRow === b.minRow && a.maxRow === b.maxRow && a.minCol === b.minCol && a.maxCol === b.maxCol;
  }

  // A sheet by name: an exact match first, then one ignoring case.
  function sheetByName(workbook, name) {
    const sheets = workbook ? workbook.sheets : null;
    if (!Array.isArray(sheets)) return null;
    // Loops: a search with a closure makes one on every cross-sheet read.
    for (let i = 0; i < sheets.length; i++) if (sheets[i].name === name) return sheets[i];
    const lower = String(name).toLowerCase();
    for (let i = 0; i < sheets.length; i++) if (String(sheets[i].name).toLowerCase() === lower) return sheets[i];
    return null;
  }

  // The one sheet a reference names: the current sheet, or a sheet by name;
  // null for an unknown sheet or a First:Last span. Makes no list.
  function referencedSheet(workbook, current, sheetName) {
    if (sheetName === null || sheetName === undefined) return current || null;
    const name = String(sheetName);
    return name.includes(':') ? null : sheetByName(workbook, name);
  }

  // The last sheet found by its exact name, as a one-sheet list, while the
  // workbook's sheets stand as they were: copies of a formula read the same
  // sheet by name on every row, and the search costs the web view's engine
  // several times what it costs V8. The list is never changed by its readers.
  // Each engine keeps its own, so a workbook let go is not held by the last
  // sheet found in it.
  function namedSheetMemo() {
    return { workbook: null, name: '', sheets: null, count: 0, at: -1, sheet: null, list: null };
  }

  function lastNamedSheet(memo, workbook, name) {
    const sheets = memo.sheets;
    if (memo.list === null || memo.name !== name || memo.workbook !== workbook || workbook.sheets !== sheets || sheets.length !== memo.count) return null;
    return sheets[memo.at] === memo.sheet && memo.sheet.name === name ? memo.list : null;
  }

  function namedSheetList(memo, workbook, name) {
    const sheets = workbook ? workbook.sheets : null;
    const sheet = sheetByName(workbook, name);
    if (!sheet) return null;
    const list = [sheet];
    if (sheet.name === name) Object.assign(memo, { workbook, name, sheets, count: sheets.length, at: sheets.indexOf(sheet), sheet, list });
    return list;
  }

  // The sheets a reference names: the current sheet, one sheet, or a First:Last span
  // in tab order (either direction). Null for an unknown sheet or a bad span.
  // `memo` (namedSheetMemo) keeps the last sheet found by name.
  function referencedSheets(workbook, current, sheetName, memo) {
    if (sheetName === null || sheetName === undefined) return current ? [current] : null;
    const kept = lastNamedSheet(memo, workbook, sheetName);
    if (kept !== null) return kept;
    const name = String(sheetName);
    // Nearly every name is one sheet's: split only a span.
    if (!name.includes(':')) return namedSheetList(memo, workbook, name);
    const sides = name.split(':');
    if (sides.length !== 2 || !sides[0] || !sides[1]) return null;
    const first = sheetByName(workbook, sides[0]);
    const last = sheetByName(workbook, sides[1]);
    if (!first || !last) return null;
    const a = workbook.sheets.indexOf(first);
    const b = workbook.sheets.indexOf(last);
    return workbook.sheets.slice(Math.min(a, b), Math.max(a, b) + 1);
  }

  // Visits the keys of `map` (calculation keys) that lie in `area` on one sheet:
  // by position in a map kept by position, else probing positions or scanning
  // the map, whichever is less work.
  function forEachKeyInArea(map, sheetId, area, visit) {
    if (map.size === 0) return;
    const keyAt = (row, col) => key(sheetId, row, col);
    if (typeof map.forEachInArea === 'function') {
      map.forEachInArea(sheetId, area, (row, col) => visit(keyAt(row, col), row, col));
      return;
    }
    if (rectCells(area) <= map.size) {
      for (let row = area.minRow; row <= area.maxRow; row++) {
        for (let col = area.minCol; col <= area.maxCol; col++) {
          const cellKey = keyAt(row, col);
          if (map.has(cellKey)) visit(cellKey, row, col);
        }
      }
      return;
    }
    for (const cellKey of map.keys()) {
      const cell = splitKey(cellKey);
      if (cell && cell.sheetId === sheetId && rectContains(area, cell.row, cell.col)) visit(cellKey, cell.row, cell.col);
    }
  }

  // Visits every stored cell of a sheet as (row, col, record), in storage order.
  function forEachCellOf(sheet, visit) {
    const cells = sheet.cells;
    if (!cells) return;
    if (typeof cells.forEachCell === 'function') {
      cells.forEachCell(visit);
      return;
    }
    for (const [cellKey, record] of cells) {
      const colon = cellKey.indexOf(':');
      visit(Number(cellKey.slice(0, colon)), Number(cellKey.slice(colon + 1)), record);
    }
  }

  // Visits the stored cells of a sheet inside `area` as (row, col, record).
  function forEachStoredCell(sheet, area, visit) {
    const cells = sheet.cells;
    if (!cells || cells.size === 0) return;
    if (rectCells(area) <= cells.size) {
      // By position where the store allows it, without building keys.
      const byPosition = typeof cells.getAt === 'function';
      for (let row = area.minRow; row <= area.maxRow; row++) {
        for (let col = area.minCol; col <= area.maxCol; col++) {
          const record = byPosition ? cells.getAt(row, col) : cells.get(row + ':' + col);
          if (record) visit(row, col, record);
        }
      }
      return;
    }
    forEachCellOf(sheet, (row, col, record) => {
      if (rectContains(area, row, col)) visit(row, col, record);
    });
  }

  // Small collections of keys (the cells a formula read, the formulas that
  // read a cell or a rectangle), most of which hold one or two: a list of up
  // to SMALL_KEYS keys, copied to its exact length when it changes; a set beyond.
  const SMALL_KEYS = 8;

  function hasKey(keys, key) {
    return Array.isArray(keys) ? keys.includes(key) : keys.has(key);
  }

  function countKeys(keys) {
    return Array.isArray(keys) ? keys.length : keys.size;
  }

  // Visits each key of a collection. A counted loop over a list: a walk
  // visits the readers of every cell it meets, and an iterator per visit is
  // garbage by the hundred thousand.
  function forEachKey(keys, visit) {
    if (!Array.isArray(keys)) {
      for (const key of keys) visit(key);
      return;
    }
    for (let i = 0; i < keys.length; i++) visit(keys[i]);
  }

  // Adds a key that is not there; gives the collection that holds it. A list
  // grown past SMALL_KEYS becomes a `Large` (a Set unless told: any class
  // made from a list of keys, with add, has, delete and size).
  function addKey(keys, key, Large = Set) {
    if (!Array.isArray(keys)) return keys.add(key);
    const length = keys.length;
    // Literals for the lengths nearly every collection has: a copy by concat costs several times more.
    if (length === 0) return [key];
    if (length === 1) return [keys[0], key];
    if (length === 2) return [keys[0], keys[1], key];
    if (length < SMALL_KEYS) return keys.concat(key);
    return new Large(keys).add(key);
  }

  // The collection holding the key, added when it was not there (a set is
  // asked once, not tested and then added to).
  function withKey(keys, key, Large = Set) {
    if (!Array.isArray(keys)) return keys.add(key);
    return keys.includes(key) ? keys : addKey(keys, key, Large);
  }

  // Gives the collection without the key, or null when none is left.
  function removeKey(keys, key) {
    if (!Array.isArray(keys)) {
      keys.delete(key);
      return keys.size === 0 ? null : keys;
    }
    const at = keys.indexOf(key);
    if (at < 0) return keys;
    return keys.length === 1 ? null : keys.slice(0, at).concat(keys.slice(at + 1));
  }

  // A stack of keys that keeps its room: an array emptied by pop or by
  // setting its length gives its storage up and grows it again on the next
  // push, and a run's stacks are emptied at every read.
  class KeyStack {
    constructor() {
      this.items = [];
      this.length = 0;
    }

    push(key) {
      this.items[this.length++] = key;
    }

    pop() {
      const key = this.items[--this.length];
      this.items[this.length] = undefined;
      return key;
    }

    top() {
      return this.length > 0 ? this.items[this.length - 1] : undefined;
    }

    at(index) {
      return index >= 0 && index < this.length ? this.items[index] : undefined;
    }

    clear() {
      while (this.length > 0) this.items[--this.length] = undefined;
    }

    includes(key) {
      return this.lastIndexOf(key) >= 0;
    }

    lastIndexOf(key) {
      for (let i = this.length - 1; i >= 0; i--) if (this.items[i] === key) return i;
      return -1;
    }

    // The keys from `from` up to `to` (the end when left out), as a list.
    slice(from = 0, to = this.length) {
      return this.items.slice(from, Math.min(to, this.length));
    }

    *[Symbol.iterator]() {
      for (let i = 0; i < this.length; i++) yield this.items[i];
    }
  }

  // A first-in, first-out list of keys kept in blocks of a fixed size, which
  // keeps its blocks from use to use. One list grown to the hundred thousand
  // keys of a walk over a large sheet is copied at each growth into fresh
  // memory, which costs more than the walk itself.
  const QUEUE_BLOCK_SHIFT = 12;
  const QUEUE_BLOCK_SIZE = 1 << QUEUE_BLOCK_SHIFT;
  const QUEUE_BLOCK_MASK = QUEUE_BLOCK_SIZE - 1;

  class KeyQueue {
    constructor() {
      this.blocks = [];
      this.length = 0;
    }

    push(key) {
      const at = this.length++;
      let block = this.blocks[at >> QUEUE_BLOCK_SHIFT];
      // Not filled with numbers: a list of plain numbers takes keys out of
      // their boxes and gives each read a new one.
      if (block === undefined) this.blocks.push((block = new Array(QUEUE_BLOCK_SIZE).fill(null)));
      block[at & QUEUE_BLOCK_MASK] = key;
    }

    at(index) {
      return this.blocks[index >> QUEUE_BLOCK_SHIFT][index & QUEUE_BLOCK_MASK];
    }

    // Empties the list; its blocks stay for the next use, without the keys.
    clear() {
      const length = this.length;
      for (let b = 0; b << QUEUE_BLOCK_SHIFT < length; b++) this.blocks[b].fill(null, 0, Math.min(QUEUE_BLOCK_SIZE, length - (b << QUEUE_BLOCK_SHIFT)));
      this.length = 0;
    }
  }

  // V8 lets go of the shapes of a kind of object once none of its objects is
  // alive at a full collection, and throws away the optimized code of every
  // function that read one: after the page idles, or once a workbook is
  // closed and the next opened, its calculation would run unoptimized until
  // it warms up again. Kinds made only while calculating (per evaluation,
  // per run, per sheet on first use) keep one object each here, holding
  // nothing of the workbooks being edited.
  const shapeKeepers = [];

  function keepShape(object) {
    shapeKeepers.push(object);
  }

  // The objects kept, for a check of their shapes.
  const keptShapes = () => shapeKeepers.slice();

  keepShape(new PositionTable());
  keepShape(new KeyStack());

  function hasFormula(record) {
    return record !== null && typeof record === 'object' && typeof record.f === 'string' && record.f !== '';
  }

  // Whether a character code can be part of a function's name (ASCII only:
  // no other letter is taken for one).
  function isNameUnit(code) {
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122) || (code >= 48 && code <= 57) || code === 95 || code === 46;
  }

  const OTHER_BLANK = /\s/;

  // A blank as a pattern's "\s" takes it (any Unicode space, line ends, BOM).
  function isBlankUnit(code) {
    if (code === 32 || (code >= 9 && code <= 13)) return true;
    return code >= 128 && OTHER_BLANK.test(String.fromCharCode(code));
  }

  // Which of the named functions a formula text calls, as a finder of texts:
  // `flags` gives each name (in capitals) a bit, and the finder answers the
  // bits of the names called. A call is a name in any letter case, not after
  // a character that can be part of a name, followed by optional blanks and
  // "(" (inside a quoted text too: a formula text is not parsed here). Found
  // by hand from each "(" back, not by a pattern of alternatives, which costs
  // the web view's engine more than evaluating a short formula.
  function callFinder(flags) {
    const byLength = [];
    for (const name of Object.keys(flags)) {
      const codes = Array.from(name, (unit) => unit.charCodeAt(0));
      (byLength[name.length] || (byLength[name.length] = [])).push({ codes, flag: flags[name] });
    }
    // Whether the name's capitals equal the text's units from `start`, its lower-case letters folded.
    const sameName = (text, start, codes) => {
      for (let i = 0; i < codes.length; i++) {
        const code = text.charCodeAt(start + i);
        if ((code >= 97 && code <= 122 ? code - 32 : code) !== codes[i]) return false;
      }
      return true;
    };
    return function callsIn(text) {
      let found = 0;
      for (let open = text.indexOf('('); open >= 0; open = text.indexOf('(', open + 1)) {
        let end = open;
        while (end > 0 && isBlankUnit(text.charCodeAt(end - 1))) end--;
        let start = end;
        while (start > 0 && isNameUnit(text.charCodeAt(start - 1))) start--;
        const names = byLength[end - start];
        if (names === undefined) continue;
        for (let i = 0; i < names.length; i++) if (sameName(text, start, names[i].codes)) found |= names[i].flag;
      }
      return found;
    };
  }

  parts.keys = Object.freeze({
    MAX_ROWS,
    MAX_COLS,
    RANGE_READ_LIMIT,
    EMPTY_SET,
    NO_KEYS,
    PositionTable,
    StoredKeyTable,
    KeyStack,
    KeyQueue,
    keepShape,
    keptShapes,
    key,
    splitKey,
    splitKeyInto,
    rect,
    cornersRect,
    toRect,
    rectContains,
    rectContainsRect,
    firstAtOrAfter,
    rectsMeet,
    rectCells,
    sameRect,
    sheetByName,
    referencedSheet,
    namedSheetMemo,
    referencedSheets,
    forEachKeyInArea,
    forEachCellOf,
    forEachStoredCell,
    hasFormula,
    hasKey,
    countKeys,
    addKey,
    forEachKey,
    withKey,
    removeKey,
    callFinder,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
