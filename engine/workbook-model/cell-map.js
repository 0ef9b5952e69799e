// Workbook model: the cells of one sheet, a map from "row:col" keys to records
// with the interface and order of a Map, held so that inserting or deleting
// rows and columns moves cells without rekeying them: each stored cell is one
// entry that knows its column and its row's line, indexed by row and then by
// column (a row move renumbers lines, not cells), and the entries keep their
// storage order (a cell keeps its place while it stays stored; one removed and
// stored again goes last). Every change leaves a stamp on its block of rows,
// so a reader that checked the cells of a block can tell that nothing there
// changed since without looking at them again.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;

  const COLON = 58;
  const ZERO = 48;
  const NINE = 57;
  const MAX_DIGITS = 9;

  // [row, col] of a key text "row:col" with decimal integers, or null.
  function parsePosition(text) {
    if (typeof text !== 'string') return null;
    const colon = text.indexOf(':');
    if (colon < 1 || colon > MAX_DIGITS || text.length - colon - 1 < 1 || text.length - colon - 1 > MAX_DIGITS) return null;
    let row = 0;
    for (let at = 0; at < colon; at += 1) {
      const code = text.charCodeAt(at);
      if (code < ZERO || code > NINE) return null;
      row = row * 10 + (code - ZERO);
    }
    let col = 0;
    for (let at = colon + 1; at < text.length; at += 1) {
      const code = text.charCodeAt(at);
      if (code < ZERO || code > NINE) return null;
      col = col * 10 + (code - ZERO);
    }
    return [row, col];
  }

  // Rows per block of change stamps.
  const STAMP_SHIFT = 8;
  // Removed entries kept in the storage order before it is compacted.
  const KEPT_REMOVED = 64;

  // An entry is a list [line, col, record, key, keyRow], the shape of a
  // document's cell list [row, col, record]: a workbook's load takes those
  // lists as its entries instead of making one more object per cell (their
  // key and the row it was made for are added when first asked).
  const LINE = 0;
  const COL = 1;
  const RECORD = 2;
  const KEY = 3;
  const KEY_ROW = 4;
  const CELL_LIST_LENGTH = 3;

  // A key is kept with the row it was written for: moving rows does not visit the cells.
  function keyOf(entry) {
    const { row } = entry[LINE];
    if (entry[KEY_ROW] !== row) {
      entry[KEY] = `${row}:${entry[COL]}`;
      entry[KEY_ROW] = row;
    }
    return entry[KEY];
  }

  // A stored record is never changed in place: a change replaces it, so
  // whoever holds one (a capture of the document) keeps exactly what was
  // stored. Freezing every record would enforce that, but the web view's
  // engine gives each frozen object storage of its own (about 130 bytes, and
  // a third of a workbook's load time), so records are frozen only where
  // `VemraFreezeCellRecords` asks for it: the tests, where code changing a
  // record in place then fails.
  // Records are frozen to their depth. Frozen objects are walked too: one
  // frozen elsewhere may hold parts that are not. An object's keys are walked
  // before it is frozen, while it shares its shape with records of its kind.
  function freezeRecord(value) {
    if (value === null || typeof value !== 'object') return value;
    for (const name in value) {
      const part = value[name];
      if (part !== null && typeof part === 'object') freezeRecord(part);
    }
    if (!Object.isFrozen(value)) Object.freeze(value);
    return value;
  }

  // A record replacing a stored one: parts it shares with the stored record
  // are frozen already, so only its own object and its new parts are walked.
  function freezeReplacement(record, stored) {
    if (record === null || typeof record !== 'object') return record;
    for (const name in record) {
      const part = record[name];
      if (part !== null && typeof part === 'object' && part !== stored[name]) freezeRecord(part);
    }
    return Object.freeze(record);
  }

  // Whether a record holds a formula text.
  const holdsFormula = (record) => record !== null && typeof record === 'object' && typeof record.f === 'string' && record.f !== '';

  // The stored cells of one row by column. Most rows of a sheet hold one or a
  // few cells, so the first is kept in the line itself and the next few in a
  // list searched by column (each entry knows its column); only a row of many
  // cells gets a map. A map per row costs a sheet of a long column or of a few
  // columns more than all its records.
  const LISTED_OTHERS = 16;

  class CellLine {
    constructor(row) {
      this.row = row;
      this.firstCol = -1;
      this.first = undefined;
      // null, a list of entries (at most LISTED_OTHERS), or a map col → entry.
      this.others = null;
      // With a list, the columns of its entries in the same order: a search
      // through plain numbers does not load every entry.
      this.otherCols = null;
      this.size = 0;
    }

    get(col) {
      if (col === this.firstCol) return this.first;
      // A list has its columns beside it; a map has none (tested before the kind of the entries).
      const cols = this.otherCols;
      if (cols !== null) {
        const at = cols.indexOf(col);
        return at < 0 ? undefined : this.others[at];
      }
      return this.others === null ? undefined : this.others.get(col);
    }

    // Adds an entry for a column the line does not hold yet.
    add(entry) {
      this.size += 1;
      if (this.firstCol === -1) {
        this.firstCol = entry[COL];
        this.first = entry;
        return;
      }
      const others = this.others;
      if (others === null) {
        this.others = [entry];
        this.otherCols = [entry[COL]];
      } else if (others instanceof Map) {
        others.set(entry[COL], entry);
      } else if (others.length < LISTED_OTHERS) {
        others.push(entry);
        this.otherCols.push(entry[COL]);
      } else {
        this.others = new Map([...others, entry].map((other) => [other[COL], other]));
        this.otherCols = null;
      }
    }

    // Removes an entry the line holds.
    remove(entry) {
      this.size -= 1;
      if (entry === this.first) {
        this.firstCol = -1;
        this.first = undefined;
      } else if (this.others instanceof Map) {
        this.others.delete(entry[COL]);
      } else {
        const at = this.others.indexOf(entry);
        this.others.splice(at, 1);
        this.otherCols.splice(at, 1);
      }
    }

    // Widens `found.minCol` and `found.maxCol` to the line's columns.
    widenCols(found) {
      if (this.firstCol !== -1) {
        found.minCol = Math.min(found.minCol, this.firstCol);
        found.maxCol = Math.max(found.maxCol, this.firstCol);
      }
      if (this.others === null) return;
      for (const entry of this.others.values()) {
        found.minCol = Math.min(found.minCol, entry[COL]);
        found.maxCol = Math.max(found.maxCol, entry[COL]);
      }
    }

    entries() {
      const list = this.firstCol === -1 ? [] : [this.first];
      if (this.others !== null) for (const entry of this.others.values()) list.push(entry);
      return list;
    }

    clear() {
      this.firstCol = -1;
      this.first = undefined;
      this.others = null;
      this.otherCols = null;
      this.size = 0;
    }
  }

  // Lines by row in blocks of rows: a lookup is two array reads, where a map
  // keyed by row hashes every read. Rows are whole numbers from 0.
  const LINE_BLOCK_SHIFT = 8;
  const LINE_BLOCK_SIZE = 1 << LINE_BLOCK_SHIFT;
  const LINE_BLOCK_MASK = LINE_BLOCK_SIZE - 1;

  class RowLines {
    constructor() {
      this.blocks = [];
      this.size = 0;
    }

    get(row) {
      const block = this.blocks[row >> LINE_BLOCK_SHIFT];
      return block === undefined ? undefined : block[row & LINE_BLOCK_MASK];
    }

    // Files a line for a row that has none.
    add(line) {
      const at = line.row >> LINE_BLOCK_SHIFT;
      const blocks = this.blocks;
      while (blocks.length <= at) blocks.push(undefined);
      let block = blocks[at];
      if (block === undefined) blocks[at] = block = new Array(LINE_BLOCK_SIZE).fill(undefined);
      block[line.row & LINE_BLOCK_MASK] = line;
      this.size += 1;
    }

    delete(row) {
      const block = this.blocks[row >> LINE_BLOCK_SHIFT];
      if (block === undefined || block[row & LINE_BLOCK_MASK] === undefined) return;
      block[row & LINE_BLOCK_MASK] = undefined;
      this.size -= 1;
    }

    // Every line, by row.
    *values() {
      for (const block of this.blocks) {
        if (block === undefined) continue;
        for (let at = 0; at < LINE_BLOCK_SIZE; at += 1) if (block[at] !== undefined) yield block[at];
      }
    }
  }

  class CellMap {
    constructor(entries) {
      // row → CellLine (col → entry); the entries in storage order, a list
      // (a set of this size costs the load several times the time and memory).
      // A removed entry lets go of its line and record and stays listed until
      // the list is compacted, which never happens during a walk: a walk sees
      // the cells a walk over a set would, also when they change meanwhile.
      this.freezing = root.VemraFreezeCellRecords === true;
      this.rows = new RowLines();
      this.order = [];
      this.removedCount = 0;
      this.walks = 0;
      // The cells in storage order as lists, kept until the next change.
      this.listed = null;
      // The bounds of the cells and the stamp they hold for (none while empty).
      this.bounded = null;
      this.boundedStamp = 0;
      // How many stored records hold a formula: a reader looking for formulas
      // passes over a sheet that has none without walking its cells.
      this.formulaCount = 0;
      // The last change's stamp; by block of rows, the stamp of its last
      // change; the stamp of the last change that may touch any block.
      this.stamp = 0;
      this.blockStamps = [];
      this.allStamp = 0;
      if (entries) for (const [cellKey, record] of entries) this.set(cellKey, record);
    }

    get size() {
      return this.order.length - this.removedCount;
    }

    get stampShift() {
      return STAMP_SHIFT;
    }

    // The stamp of the last change in the block of rows holding `row`: a
    // number that grows with every change there.
    changeStamp(row) {
      const stamp = this.blockStamps[row >> STAMP_SHIFT];
      return stamp === undefined || stamp < this.allStamp ? this.allStamp : stamp;
    }

    changedRow(row) {
      this.listed = null;
      const block = row >> STAMP_SHIFT;
      while (this.blockStamps.length < block) this.blockStamps.push(0);
      this.blockStamps[block] = ++this.stamp;
    }

    changedAll() {
      this.listed = null;
      this.allStamp = ++this.stamp;
    }

    entryAt(row, col) {
      const line = this.rows.get(row);
      return line === undefined ? undefined : line.get(col);
    }

    entryOf(cellKey) {
      const position = parsePosition(cellKey);
      return position === null ? undefined : this.entryAt(position[0], position[1]);
    }

    get(cellKey) {
      const entry = this.entryOf(cellKey);
      return entry === undefined ? undefined : entry[RECORD];
    }

    has(cellKey) {
      return this.entryOf(cellKey) !== undefined;
    }

    // The record at a position without building its key.
    getAt(row, col) {
      const entry = this.entryAt(row, col);
      return entry === undefined ? undefined : entry[RECORD];
    }

    set(cellKey, record) {
      const position = parsePosition(cellKey);
      if (position === null) throw new TypeError(`Cell key must read "row:col": ${String(cellKey)}`);
      return this.setAt(position[0], position[1], record);
    }

    // Stores a record at a position without building its key.
    setAt(row, col, record) {
      const entry = this.store(row, col, record, null);
      if (entry !== null) this.order.push(entry);
      return this;
    }

    // Stores the cells of a document's list of cell lists [row, col, record]
    // in an empty map; the caller gives the lists up. Each list `usable`
    // accepts (a position in the grid and a record) becomes its cell's entry,
    // cut to its three items, and when every list does, the list of them is
    // the storage order as it is.
    adoptCellLists(lists, usable) {
      let taken = 0;
      for (let at = 0; at < lists.length; at += 1) {
        const list = lists[at];
        if (!usable(list)) continue;
        if (list.length !== CELL_LIST_LENGTH) list.length = CELL_LIST_LENGTH;
        if (this.store(list[0], list[1], list[2], list) !== null) taken += 1;
      }
      if (taken === lists.length) {
        this.order = lists;
        return;
      }
      // Lists left out, or a later one for a position already stored.
      const seen = new Set();
      this.order = lists.filter((list) => Array.isArray(list) && list[LINE] instanceof CellLine && !seen.has(list) && seen.add(list));
    }

    // Stores a record, in `list` when it is new and a list is given; answers
    // the new entry (for the storage order), or null when one was replaced.
    store(row, col, record, list) {
      // Read before the record is frozen, while it shares its shape with its kind.
      const formula = holdsFormula(record) ? 1 : 0;
      if (this.freezing) freezeRecord(record);
      const boundsCurrent = this.boundedStamp === this.stamp;
      this.changedRow(row);
      if (boundsCurrent) this.widenBounds(row, col);
      let line = this.rows.get(row);
      if (line === undefined) {
        this.rows.add((line = new CellLine(row)));
      } else {
        const existing = line.get(col);
        if (existing !== undefined) {
          this.formulaCount += formula - (holdsFormula(existing[RECORD]) ? 1 : 0);
          existing[RECORD] = record;
          return null;
        }
      }
      this.formulaCount += formula;
      let entry = list;
      if (entry === null) entry = [line, col, record, null, -1];
      else entry[LINE] = line;
      line.add(entry);
      return entry;
    }

    // A stored cell can only widen current bounds: they stay current without a
    // walk (a workbook's load stores every cell this way).
    widenBounds(row, col) {
      const found = this.bounded;
      if (found === null) {
        this.bounded = { minRow: row, maxRow: row, minCol: col, maxCol: col };
      } else {
        if (row < found.minRow) found.minRow = row;
        if (row > found.maxRow) found.maxRow = row;
        if (col < found.minCol) found.minCol = col;
        if (col > found.maxCol) found.maxCol = col;
      }
      this.boundedStamp = this.stamp;
    }

    delete(cellKey) {
      const entry = this.entryOf(cellKey);
      if (entry === undefined) return false;
      this.removeEntry(entry);
      return true;
    }

    removeEntry(entry) {
      const line = entry[LINE];
      this.changedRow(line.row);
      line.remove(entry);
      if (line.size === 0) this.rows.delete(line.row);
      this.dropEntry(entry);
    }

    // Takes an entry out of the storage order (its line lets it go apart).
    dropEntry(entry) {
      if (holdsFormula(entry[RECORD])) this.formulaCount -= 1;
      entry[LINE] = null;
      entry[RECORD] = undefined;
      this.removedCount += 1;
      this.compact();
    }

    // Drops the removed entries from the storage order once they are many,
    // unless a walk is under way.
    compact() {
      const removed = this.removedCount;
      if (this.walks > 0 || removed <= KEPT_REMOVED || removed * 2 <= this.order.length) return;
      this.order = this.order.filter((entry) => entry[LINE] !== null);
      this.removedCount = 0;
    }

    clear() {
      this.changedAll();
      for (const entry of this.order) {
        entry[LINE] = null;
        entry[RECORD] = undefined;
      }
      this.removedCount = this.order.length;
      this.rows = new RowLines();
      this.formulaCount = 0;
      this.compact();
    }

    // Walks the stored entries in storage order: visit(entry).
    walk(visit) {
      this.walks += 1;
      try {
        const order = this.order;
        for (let at = 0; at < order.length; at += 1) if (order[at][LINE] !== null) visit(order[at]);
      } finally {
        this.walks -= 1;
        this.compact();
      }
    }

    // An iterator of pick(entry) for the stored entries in storage order.
    *walkLazily(pick) {
      this.walks += 1;
      try {
        const order = this.order;
        for (let at = 0; at < order.length; at += 1) if (order[at][LINE] !== null) yield pick(order[at]);
      } finally {
        this.walks -= 1;
        this.compact();
      }
    }

    entries() {
      return this.walkLazily((entry) => [keyOf(entry), entry[RECORD]]);
    }

    keys() {
      return this.walkLazily(keyOf);
    }

    values() {
      return this.walkLazily((entry) => entry[RECORD]);
    }

    [Symbol.iterator]() {
      return this.entries();
    }

    forEach(visit, thisArg) {
      this.walk((entry) => visit.call(thisArg, entry[RECORD], keyOf(entry), this));
    }

    // Calls visit(row, col, record) for every cell in storage order, without keys.
    forEachCell(visit) {
      this.walk((entry) => visit(entry[LINE].row, entry[COL], entry[RECORD]));
    }

    // The cells in storage order as `positions` [row, col, row, col, ...] and
    // `records`, lists that stay the same objects until the cells change
    // (every change goes through the methods above); never changed by a reader.
    list() {
      if (this.listed === null) this.listed = this.listWalk(null);
      return this.listed;
    }

    // The first and last row and column holding a cell ({ minRow, maxRow,
    // minCol, maxCol }, a fresh object), or null without cells. Found by
    // walking the rows once, then kept until a change other than a stored cell.
    bounds() {
      if (this.boundedStamp !== this.stamp) {
        this.boundedStamp = this.stamp;
        this.bounded = null;
        if (this.rows.size > 0) {
          const found = { minRow: Infinity, maxRow: -Infinity, minCol: Infinity, maxCol: -Infinity };
          for (const line of this.rows.values()) {
            found.minRow = Math.min(found.minRow, line.row);
            found.maxRow = Math.max(found.maxRow, line.row);
            line.widenCols(found);
          }
          this.bounded = found;
        }
      }
      return this.bounded === null ? null : { ...this.bounded };
    }

    // Gives every record the result of replace(record, row, col) (the same record
    // keeps it). The walk lists the cells on the way: the new lists are ready
    // for whoever asks next. `replace` must not change the cells itself.
    replaceRecords(replace) {
      this.changedAll();
      this.listed = this.listWalk(replace);
    }

    // The lists of list(), each record first replaced when `replace` is given.
    listWalk(replace) {
      const positions = new Array(2 * this.size);
      const records = new Array(this.size);
      let at = 0;
      this.walk((entry) => {
        if (replace !== null) {
          const next = replace(entry[RECORD], entry[LINE].row, entry[COL]);
          if (next !== entry[RECORD]) {
            this.formulaCount += (holdsFormula(next) ? 1 : 0) - (holdsFormula(entry[RECORD]) ? 1 : 0);
            entry[RECORD] = this.freezing ? freezeReplacement(next, entry[RECORD]) : next;
          }
        }
        positions[2 * at] = entry[LINE].row;
        positions[2 * at + 1] = entry[COL];
        records[at] = entry[RECORD];
        at += 1;
      });
      // Frozen only where records are (see freezeRecord): the web view's
      // engine walks a frozen array and moves its elements to slow storage.
      if (this.freezing) {
        Object.freeze(positions);
        Object.freeze(records);
      }
      return Object.freeze({ positions, records });
    }

    // Moves every cell along an axis ("row" or "col"): `moveIndex(index)` gives the
    // new index, or null for a cell that goes. Storage order is kept. Rows move
    // by renumbering lines; columns by re-indexing each line's columns.
    moveAxis(axis, moveIndex) {
      this.changedAll();
      const byRow = axis === 'row';
      const rows = new RowLines();
      for (const line of this.rows.values()) {
        const row = line.row;
        if (byRow) {
          const next = moveIndex(row);
          if (next === null) {
            for (const entry of line.entries()) this.dropEntry(entry);
            continue;
          }
          line.row = next;
          rows.add(line);
          continue;
        }
        const entries = line.entries();
        line.clear();
        for (const entry of entries) {
          const next = moveIndex(entry[COL]);
          if (next === null) {
            this.dropEntry(entry);
            continue;
          }
          if (next !== entry[COL]) {
            entry[COL] = next;
            // Forgets the key made for the old column.
            if (entry.length > KEY_ROW) entry[KEY_ROW] = -1;
          }
          line.add(entry);
        }
        if (line.size > 0) rows.add(line);
      }
      this.rows = rows;
    }

    get [Symbol.toStringTag]() {
      return 'CellMap';
    }
  }

  parts.cellMap = Object.freeze({ CellMap, parsePosition });
})(typeof globalThis !== 'undefined' ? globalThis : this);
