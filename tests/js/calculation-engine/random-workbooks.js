'use strict';
// Differential check of the calculation engine: seeded random workbooks and
// random edits reported the way the editor reports them, where every value read
// after an edit must equal what a fresh engine over a copy of the model settles on.
// Used by the test run (a few hundred workbooks) and by the long run in bench/.
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const { WorkbookModel } = require('../../../engine/workbook-model.js');

const SHEETS = ['Sheet1', 'Data', 'Calc'];
const ROWS = 8;
const COLS = 5;
// Read beyond the written cells so spilled values are read too.
const READ_ROWS = ROWS + 4;
const READ_COLS = COLS + 4;
const MAX_SETTLE_PASSES = 6;

// mulberry32: small, fast and the same on every machine.
function randomSource(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  return { next, int, pick: (list) => list[int(list.length)], chance: (p) => next() < p };
}

function colName(col) {
  return String.fromCharCode(65 + col);
}

function address(row, col) {
  return colName(col) + (row + 1);
}

// Formula texts over the workbook's cells. In an ordered workbook a formula only
// reads cells before its own (sheets in tab order, then rows, then columns), so
// cycles come only from the unordered ones. With `recordReads` formulas also
// ask whether a cell is blank or holds a formula (the other kinds keep their
// seeds' workbooks).
function formulaWriter(random, sheetCount, ordered, recordReads = false) {
  let limit = null;
  const before = (sheet, row, col) =>
    !ordered || sheet < limit.sheet || (sheet === limit.sheet && (row < limit.row || (row === limit.row && col < limit.col)));

  function cellOn(sheet) {
    for (let tries = 0; tries < 12; tries++) {
      const row = random.int(ROWS);
      const col = random.int(COLS);
      if (before(sheet, row, col)) return { row, col };
    }
    return null;
  }

  function sheetPrefix(sheet) {
    return sheet === limit.sheet ? '' : SHEETS[sheet] + '!';
  }

  function otherSheet() {
    if (limit.sheet === 0 || random.chance(0.7)) return limit.sheet;
    return random.int(ordered ? limit.sheet + 1 : sheetCount);
  }

  function ref() {
    const sheet = otherSheet();
    const cell = cellOn(sheet);
    return cell ? sheetPrefix(sheet) + address(cell.row, cell.col) : String(random.int(9));
  }

  // A small rectangle; in an ordered workbook whole rows above the formula.
  function range() {
    const sheet = otherSheet();
    const maxRow = sheet === limit.sheet ? limit.row : ROWS;
    if (ordered && maxRow === 0) return null;
    const top = random.int(Math.max(1, ordered ? maxRow : ROWS));
    const bottom = Math.min(top + random.int(3), (ordered ? maxRow : ROWS) - 1);
    const left = random.int(COLS - 1);
    const right = Math.min(left + random.int(3), COLS - 1);
    if (ordered && sheet === limit.sheet && bottom >= limit.row) return null;
    return sheetPrefix(sheet) + address(top, left) + ':' + address(Math.max(top, bottom), right);
  }

  function spillRef() {
    const sheet = otherSheet();
    const cell = cellOn(sheet);
    return cell ? sheetPrefix(sheet) + address(cell.row, cell.col) + '#' : null;
  }

  function scalar(depth) {
    const options = depth > 2 ? ['num', 'ref'] : ['num', 'ref', 'ref', 'arith', 'agg', 'if', 'lookup', 'offset', 'indirect', 'let', 'lambda', 'name', 'spillAgg', 'arrayAgg'];
    if (recordReads && depth <= 2) options.push('record', 'record');
    const area = () => range() || ref();
    switch (random.pick(options)) {
      case 'num':
        return String(random.int(10));
      case 'ref':
        return ref();
      case 'arith':
        return scalar(depth + 1) + random.pick(['+', '-', '*']) + scalar(depth + 1);
      case 'agg':
        return random.pick(['SUM', 'COUNT', 'MAX', 'COUNTA']) + '(' + area() + ')';
      case 'if':
        return 'IF(' + scalar(depth + 1) + '>' + random.int(6) + ',' + scalar(depth + 1) + ',' + scalar(depth + 1) + ')';
      case 'lookup': {
        const where = range();
        if (!where) return ref();
        return random.pick([
          'IFERROR(VLOOKUP(' + scalar(depth + 1) + ',' + where + ',1,FALSE),-1)',
          'IFERROR(MATCH(' + scalar(depth + 1) + ',' + where + ',0),0)',
          'INDEX(' + where + ',1,1)',
        ]);
      }
      case 'offset': {
        if (ordered) return ref();
        return random.chance(0.5)
          ? 'OFFSET(A1,' + random.int(ROWS) + ',' + random.int(COLS) + ')'
          : 'SUM(OFFSET(A1,' + random.int(ROWS) + ',' + random.int(COLS) + ',2,2))';
      }
      case 'indirect':
        if (ordered) return ref();
        return 'INDIRECT("' + random.pick(SHEETS.slice(0, sheetCount)) + '!' + address(random.int(ROWS), random.int(COLS)) + '")';
      case 'let':
        return 'LET(x,' + scalar(depth + 1) + ',x*2+1)';
      case 'lambda':
        return random.chance(0.5) ? 'LAMBDA(v,v+1)(' + scalar(depth + 1) + ')' : 'Twice(' + scalar(depth + 1) + ')';
      case 'name':
        return ordered && limit.sheet < 1 ? ref() : random.pick(['Base', 'Half', 'SUM(Block)']);
      case 'record':
        return 'IF(' + random.pick(['ISBLANK', 'ISFORMULA']) + '(' + ref() + '),' + scalar(depth + 1) + ',' + scalar(depth + 1) + ')';
      case 'spillAgg': {
        const spilled = spillRef();
        return spilled ? random.pick(['SUM', 'COUNT', 'COUNTA']) + '(' + spilled + ')' : ref();
      }
      default:
        return 'SUM(' + arrayCall(depth + 1) + ')';
    }
  }

  function size(depth) {
    return random.chance(0.6) ? String(1 + random.int(4)) : 'MIN(MAX(' + scalar(depth + 1) + ',1),4)';
  }

  // A call that gives an array from one of the dynamic-array functions.
  function arrayCall(depth) {
    const area = range();
    const choices = area ? ['seq', 'seq', 'filter', 'sort', 'unique', 'transpose'] : ['seq'];
    switch (random.pick(choices)) {
      case 'seq':
        return 'SEQUENCE(' + size(depth) + (random.chance(0.5) ? ',' + size(depth) : '') + (random.chance(0.4) ? ',' + scalar(depth + 1) : '') + ')';
      case 'filter':
        return 'FILTER(' + area + ',' + area + '>' + random.int(5) + ',"none")';
      case 'sort':
        return 'SORT(' + area + ')';
      case 'unique':
        return 'UNIQUE(' + area + ')';
      default:
        return 'TRANSPOSE(' + area + ')';
    }
  }

  return {
    formula(sheet, row, col) {
      limit = { sheet, row, col };
      const text = random.chance(0.25) ? arrayCall(0) : scalar(0);
      return '=' + text;
    },
  };
}

// A stored empty text, as a styled cell keeps it: it leaves an array room.
const EMPTY_TEXT = Object.freeze({ v: '', s: Object.freeze({ bold: true }) });

function isEmptyText(record) {
  return !record.f && record.v === '';
}

// With `emptyTexts`, some texts are stored empty (the other kinds keep their seeds' workbooks).
function randomContent(random, writer, sheet, row, col, emptyTexts = false) {
  const roll = random.next();
  if (roll < 0.3) return { v: random.int(10) };
  if (roll < 0.38) return emptyTexts && random.chance(0.5) ? EMPTY_TEXT : { v: random.pick(['a', 'b', 'x']) };
  if (roll < 0.5) return null;
  return { f: writer.formula(sheet, row, col) };
}

function buildWorkbook(random, options) {
  const sheetCount = 2 + random.int(2);
  const model = new WorkbookModel();
  model.renameSheet(model.sheets[0].id, SHEETS[0]);
  for (let i = 1; i < sheetCount; i++) model.addSheet(SHEETS[i], { activate: false });
  const ordered = !options.cycles || random.chance(0.5);
  const writer = formulaWriter(random, sheetCount, ordered, options.recordReads === true);
  model.sheets.forEach((sheet, index) => {
    for (let row = 0; row < ROWS; row++) {
      for (let col = 0; col < COLS; col++) {
        if (random.chance(0.45)) continue;
        const content = randomContent(random, writer, index, row, col, options.emptyTexts === true);
        if (content) model.setCellObject(sheet, row, col, content);
      }
    }
  });
  const data = model.sheets[1];
  model.namedRanges.push(
    { id: 'name-Base', name: 'Base', scope: 'workbook', sheetId: data.id, range: { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 } },
    { id: 'name-Block', name: 'Block', scope: 'workbook', sheetId: data.id, range: { minRow: 0, maxRow: 2, minCol: 0, maxCol: 1 } },
    { id: 'name-Half', name: 'Half', scope: 'workbook', sheetId: data.id, formula: '=B2/2' },
    { id: 'name-Twice', name: 'Twice', scope: 'workbook', formula: '=LAMBDA(x,x*2)' }
  );
  return { model, writer, ordered, emptyTexts: options.emptyTexts === true };
}

// Every cell of the read area, read once; a map from "sheet!A1" to its value.
function readCells(engine, model, cells) {
  const values = new Map();
  for (const [sheetIndex, row, col] of cells) {
    const sheet = model.sheets[sheetIndex];
    values.set(SHEETS[sheetIndex] + '!' + address(row, col), engine.evaluateCell(sheet, row, col));
  }
  return values;
}

function allCells(model) {
  const cells = [];
  model.sheets.forEach((sheet, index) => {
    for (let row = 0; row < READ_ROWS; row++) for (let col = 0; col < READ_COLS; col++) cells.push([index, row, col]);
  });
  return cells;
}

function sameValue(a, b) {
  return Object.is(a, b) || (typeof a === 'number' && typeof b === 'number' && Math.abs(a - b) <= 1e-9 * Math.max(1, Math.abs(a)));
}

function sameValues(a, b) {
  for (const [cell, value] of a) if (!sameValue(value, b.get(cell))) return false;
  return true;
}

// What a fresh engine over a copy of the model settles on: every cell read
// again until a pass reads what the one before it read.
function freshValues(model) {
  const copy = new WorkbookModel(model.toJSON());
  const engine = new CalculationEngine(copy);
  const cells = allCells(copy);
  let values = readCells(engine, copy, cells);
  for (let pass = 1; pass < MAX_SETTLE_PASSES; pass++) {
    const again = readCells(engine, copy, cells);
    if (sameValues(again, values)) return { values, settled: true };
    values = again;
  }
  return { values, settled: false };
}

function shuffled(random, list) {
  const out = list.slice();
  for (let i = out.length - 1; i > 0; i--) {
    const j = random.int(i + 1);
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

// One random edit, stored and reported as the editor does; a text describing it.
function randomEdit(random, book, engine) {
  const { model, writer } = book;
  const sheetIndex = random.int(model.sheets.length);
  const sheet = model.sheets[sheetIndex];
  const where = () => [random.int(ROWS), random.int(COLS)];
  const spills = [...engine.spills.values()].filter((spill) => spill.rows * spill.cols > 1);
  const kind = random.pick(['set', 'set', 'formula', 'formula', 'clear', spills.length ? 'block' : 'set', book.blocked.length ? 'unblock' : 'formula']);
  if (kind === 'clear') {
    const [row, col] = where();
    const range = { minRow: row, maxRow: Math.min(ROWS - 1, row + random.int(2)), minCol: col, maxCol: Math.min(COLS - 1, col + random.int(2)) };
    model.clearRange(sheet, range);
    engine.invalidateRange(sheet, range, { formulaChanged: true });
    return `clear ${SHEETS[sheetIndex]}!${address(range.minRow, range.minCol)}:${address(range.maxRow, range.maxCol)}`;
  }
  if (kind === 'block' || kind === 'unblock') {
    let target;
    if (kind === 'block') {
      const spill = random.pick(spills);
      const offset = 1 + random.int(spill.rows * spill.cols - 1);
      target = [model.sheetById(spill.sheetId), spill.row + Math.floor(offset / spill.cols), spill.col + (offset % spill.cols)];
      book.blocked.push(target);
    } else {
      target = book.blocked.splice(random.int(book.blocked.length), 1)[0];
    }
    const [blockSheet, row, col] = target;
    // An empty text written over an array's area leaves it room.
    const content = kind === 'block' ? (book.emptyTexts && random.chance(0.3) ? EMPTY_TEXT : { v: random.int(10) }) : null;
    model.setCellObject(blockSheet, row, col, content);
    engine.invalidateCell(blockSheet, row, col, { formulaChanged: true });
    return `${kind} ${blockSheet.name}!${address(row, col)}`;
  }
  const [row, col] = where();
  const content = kind === 'formula' ? { f: writer.formula(sheetIndex, row, col) } : randomContent(random, writer, sheetIndex, row, col, book.emptyTexts);
  model.setCellObject(sheet, row, col, content);
  engine.invalidateCell(sheet, row, col, { formulaChanged: true });
  return `set ${SHEETS[sheetIndex]}!${address(row, col)} to ${content ? JSON.stringify(content.f || content.v) : 'nothing'}`;
}

function describeCells(model) {
  const lines = [];
  model.sheets.forEach((sheet) => {
    for (const [cellKey, record] of sheet.cells) {
      const [row, col] = cellKey.split(':').map(Number);
      lines.push(`${sheet.name}!${address(row, col)} ${JSON.stringify(record.f || record.v)}`);
    }
  });
  return lines.join('\n');
}

function workbookOptions(options) {
  return { cycles: options.cycles !== false, recordReads: options.recordReads, emptyTexts: options.emptyTexts };
}

// With `options.engine`, that engine is pointed at the workbook, as the
// editor's one engine is at each workbook opened in turn.
function engineFor(model, options) {
  return options.engine ? options.engine.setWorkbook(model) : new CalculationEngine(model);
}

// Runs one workbook of the given seed; null when every value read matched,
// else a description of the first difference.
function checkWorkbook(seed, options = {}) {
  const random = randomSource(seed);
  const book = buildWorkbook(random, workbookOptions(options));
  book.blocked = [];
  const { model } = book;
  const engine = engineFor(model, options);
  const cells = allCells(model);
  // Opening the workbook: everything on screen is painted, twice, as a repaint would.
  readCells(engine, model, cells);
  readCells(engine, model, cells);
  const history = [];
  const edits = options.edits || 8;
  for (let step = 0; step < edits; step++) {
    history.push(randomEdit(random, book, engine));
    const subset = random.chance(0.5) ? shuffled(random, cells) : shuffled(random, cells).slice(0, 1 + random.int(cells.length / 3));
    const read = readCells(engine, model, subset);
    const fresh = freshValues(model);
    if (!fresh.settled) continue;
    for (const [cell, value] of read) {
      const expected = fresh.values.get(cell);
      if (!sameValue(value, expected)) {
        return `seed ${seed}: ${cell} reads ${JSON.stringify(value)}, a fresh calculation gives ${JSON.stringify(expected)}\n` +
          `edits:\n${history.join('\n')}\nworkbook now:\n${describeCells(model)}`;
      }
    }
  }
  return null;
}

// A fresh engine that reads the formula cells first (with `emptyTexts`, the
// stored empty texts among them), in a random order, and another that reads
// every cell in a random order: each value they give at once equals what
// reading every cell settles on, so no array shows a value it gives only
// until the other arrays were read.
function checkFirstReads(seed, options = {}) {
  const random = randomSource(seed);
  const { model } = buildWorkbook(random, workbookOptions(options));
  const fresh = freshValues(model);
  if (!fresh.settled) return null;
  const formulas = [];
  model.sheets.forEach((sheet, index) => {
    for (const [cellKey, record] of sheet.cells) {
      const [row, col] = cellKey.split(':').map(Number);
      if ((record.f || (options.emptyTexts && isEmptyText(record))) && row < READ_ROWS && col < READ_COLS) formulas.push([index, row, col]);
    }
  });
  // Then every cell, empty ones too, in a random order by another fresh
  // engine: an empty cell read first installs its sheet's arrays in scan order.
  const orders = [shuffled(random, formulas), shuffled(random, allCells(model))];
  for (const [i, order] of orders.entries()) {
    const engine = engineFor(model, options);
    const read = readCells(engine, model, order);
    for (const [cell, value] of read) {
      const expected = fresh.values.get(cell);
      if (!sameValue(value, expected)) {
        return `seed ${seed}: ${cell} read first gives ${JSON.stringify(value)}, every cell read gives ${JSON.stringify(expected)}` +
          `${i > 0 ? ' (every cell read in a random order)' : ''}\nworkbook:\n${describeCells(model)}`;
      }
    }
  }
  return null;
}

module.exports = { checkWorkbook, checkFirstReads, randomSource };
