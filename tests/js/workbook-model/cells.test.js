'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadModelInPage, plain } = require('./load-model.js');

const { VemraWorkbookModel: Model } = loadModelInPage();
const fresh = () => {
  const model = new Model.WorkbookModel();
  return { model, sheet: model.sheets[0] };
};
const cell = (model, sheet, row, col) => plain(model.getCell(sheet, row, col));

test('setCellObject stores copies and drops empty records', () => {
  const { model, sheet } = fresh();
  const record = { v: 1, s: { bold: true } };
  assert.equal(model.setCellObject(sheet, 0, 0, record), true);
  record.s.bold = false;
  assert.equal(model.getCell(sheet, 0, 0).s.bold, true);
  for (const empty of [null, {}, { v: '' }, { v: null }, { link: 'https://example.org' }]) {
    model.setCellObject(sheet, 0, 0, { v: 1 });
    model.setCellObject(sheet, 0, 0, empty);
    assert.equal(model.getCell(sheet, 0, 0), null, JSON.stringify(empty));
  }
  model.setCellObject(sheet, 0, 1, { s: { italic: true } });
  assert.deepEqual(cell(model, sheet, 0, 1), { s: { italic: true } });
});

test('positions outside the grid are refused', () => {
  const { model, sheet } = fresh();
  for (const [row, col] of [[-1, 0], [Model.MAX_ROWS, 0], [0, Model.MAX_COLS], [1.5, 0], ['1', 0]]) {
    assert.equal(model.setCellObject(sheet, row, col, { v: 1 }), false);
    assert.equal(model.setRaw(sheet, row, col, '1'), false);
    assert.equal(model.getCell(sheet, row, col), null);
  }
  assert.equal(model.setCellObject(null, 0, 0, { v: 1 }), false);
  assert.equal(sheet.cells.size, 0);
});

test('setRaw: inferred formats, text-formatted cells and what is carried over', () => {
  const { model, sheet } = fresh();
  model.setCellObject(sheet, 0, 0, { s: { numFormat: 'number' } });
  model.setRaw(sheet, 0, 0, '50%');
  assert.deepEqual(cell(model, sheet, 0, 0), { v: 0.5, s: { numFormat: 'number' } });
  model.setRaw(sheet, 1, 0, '50%');
  assert.deepEqual(cell(model, sheet, 1, 0), { v: 0.5, s: { numFormat: 'percent' } });
  model.setCellObject(sheet, 2, 0, { s: { numFormat: 'general', bold: true }, link: 'https://a.example', note: 'x' });
  model.setRaw(sheet, 2, 0, '2024-02-29');
  assert.deepEqual(cell(model, sheet, 2, 0), { v: 45351, s: { numFormat: 'shortDate', bold: true } });
  model.setCellObject(sheet, 3, 0, { s: { numFormat: 'text' } });
  model.setRaw(sheet, 3, 0, '=1+1');
  assert.deepEqual(cell(model, sheet, 3, 0), { v: '=1+1', s: { numFormat: 'text' } });
  model.setRaw(sheet, 4, 0, '=A1');
  assert.deepEqual(cell(model, sheet, 4, 0), { f: '=A1' });
});

test('setRaw of empty input keeps only a style, else removes the cell', () => {
  const { model, sheet } = fresh();
  model.setCellObject(sheet, 0, 0, { v: 3, s: { bold: true }, link: 'x' });
  model.setRaw(sheet, 0, 0, '');
  assert.deepEqual(cell(model, sheet, 0, 0), { s: { bold: true } });
  model.setCellObject(sheet, 1, 0, { v: 3 });
  model.setRaw(sheet, 1, 0, '');
  assert.equal(model.getCell(sheet, 1, 0), null);
});

test('setRaw survives a stored style of the wrong type', () => {
  const { model, sheet } = fresh();
  model.setCellObject(sheet, 0, 0, { v: 1, s: 'bold' });
  model.setRaw(sheet, 0, 0, '5%');
  assert.deepEqual(cell(model, sheet, 0, 0), { v: 0.05, s: { numFormat: 'percent' } });
});

test('clearRange walks stored cells in storage order and keeps styles unless all', () => {
  const { model, sheet } = fresh();
  model.setCellObject(sheet, 2, 2, { v: 'b', s: { bold: true } });
  model.setCellObject(sheet, 0, 0, { v: 'a' });
  model.setCellObject(sheet, 9, 9, { v: 'outside' });
  const removed = plain(model.clearRange(sheet, { start: { row: 3, col: 3 }, end: { row: 0, col: 0 } }));
  assert.deepEqual(removed, [[2, 2, { v: 'b', s: { bold: true } }], [0, 0, { v: 'a' }]]);
  assert.deepEqual(cell(model, sheet, 2, 2), { s: { bold: true } });
  assert.equal(model.getCell(sheet, 0, 0), null);
  model.clearRange(sheet, { minRow: 2, maxRow: 2, minCol: 2, maxCol: 2 }, { all: true });
  assert.equal(model.getCell(sheet, 2, 2), null);
  model.modifiedAt = 'before';
  assert.deepEqual(plain(model.clearRange(sheet, { minRow: 50, maxRow: 60, minCol: 0, maxCol: 0 })), []);
  assert.equal(model.modifiedAt, 'before');
});

test('applyStyle checks the 100,000-cell limit before any change', () => {
  const { model, sheet } = fresh();
  model.setCellObject(sheet, 0, 0, { v: 1 });
  model.modifiedAt = 'before';
  assert.throws(
    () => model.applyStyle(sheet, { minRow: 0, maxRow: 316, minCol: 0, maxCol: 316 }, { bold: true }),
    { message: 'Formatting more than 100,000 cells at once is not supported.' }
  );
  assert.deepEqual(cell(model, sheet, 0, 0), { v: 1 });
  assert.equal(sheet.cells.size, 1);
  assert.equal(model.modifiedAt, 'before');
  assert.equal(model.applyStyle(sheet, { minRow: 0, maxRow: 999, minCol: 0, maxCol: 99 }, { bold: true }), 100000);
  assert.equal(sheet.cells.size, 100000);
});

test('applyStyle patches, removes keys set to null and stores empty records', () => {
  const { model, sheet } = fresh();
  model.setCellObject(sheet, 0, 0, { v: 1, s: { bold: true, fillColor: '#ffffff' }, link: 'x' });
  const patch = { bold: null, italic: true, borderTop: { color: '#000000', width: 2, style: 'solid' } };
  assert.equal(model.applyStyle(sheet, { start: { row: 0, col: 0 }, end: { row: 0, col: 1 } }, patch), 2);
  assert.deepEqual(cell(model, sheet, 0, 0), {
    v: 1,
    s: { fillColor: '#ffffff', italic: true, borderTop: { color: '#000000', width: 2, style: 'solid' } },
    link: 'x',
  });
  assert.notEqual(model.getCell(sheet, 0, 1).s.borderTop, model.getCell(sheet, 0, 0).s.borderTop);
  model.applyStyle(sheet, { row: 5, col: 5 }, { bold: null });
  assert.deepEqual(cell(model, sheet, 5, 5), {});
  assert.equal(model.applyStyle(sheet, { row: 0, col: 0 }, null), 0);
});

test('usedRange covers every stored cell, style-only cells included', () => {
  const { model, sheet } = fresh();
  assert.deepEqual(plain(model.usedRange(sheet)), { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 });
  model.setCellObject(sheet, 4, 7, { s: { bold: true } });
  model.setCellObject(sheet, 2, 9, { v: 1 });
  assert.deepEqual(plain(model.usedRange(sheet)), { minRow: 2, maxRow: 4, minCol: 7, maxCol: 9 });
});

test('usedRange follows every kind of change to the cells, read between the changes too', () => {
  const { model, sheet } = fresh();
  const { cells } = sheet;
  const walked = () => {
    const range = { minRow: Infinity, maxRow: -Infinity, minCol: Infinity, maxCol: -Infinity };
    cells.forEachCell((row, col) => {
      range.minRow = Math.min(range.minRow, row);
      range.maxRow = Math.max(range.maxRow, row);
      range.minCol = Math.min(range.minCol, col);
      range.maxCol = Math.max(range.maxCol, col);
    });
    return cells.size ? range : { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 };
  };
  const changes = [
    ['cells in one row, past a row\'s short list', () => { for (let col = 3; col < 30; col += 1) cells.setAt(5, col, { v: col }); }],
    ['a cell further out', () => cells.setAt(900, 1, { v: 'far' })],
    ['a record replaced in place', () => cells.setAt(5, 4, { v: 'again' })],
    ['a cell above and left of all', () => cells.setAt(1, 0, { v: 'corner' })],
    ['that cell deleted', () => cells.delete('1:0')],
    ['the last row deleted', () => cells.delete('900:1')],
    ['the first column deleted from its row', () => cells.delete('5:3')],
    ['records replaced', () => cells.replaceRecords((record) => ({ ...record, s: { bold: true } }))],
    ['rows moved', () => cells.moveAxis('row', (row) => row + 7)],
    ['columns moved, some dropped', () => cells.moveAxis('col', (col) => (col < 10 ? null : col - 4))],
    ['everything cleared', () => cells.clear()],
    ['a cell again', () => cells.setAt(2, 2, { v: 1 })],
  ];
  for (const [name, change] of changes) {
    model.usedRange(sheet).maxRow = -1;
    assert.deepEqual(plain(model.usedRange(sheet)), walked(), `before ${name}: an answer changed by its reader`);
    change();
    assert.deepEqual(plain(model.usedRange(sheet)), walked(), name);
  }
});

test('the count of formula records follows every kind of change to the cells', () => {
  const { sheet } = fresh();
  const { cells } = sheet;
  const walked = () => {
    let count = 0;
    cells.forEachCell((row, col, record) => {
      if (typeof record.f === 'string' && record.f !== '') count += 1;
    });
    return count;
  };
  const changes = [
    ['formulas, texts and an empty formula text', () => {
      for (let col = 0; col < 30; col += 1) cells.setAt(3, col, col % 3 === 0 ? { f: `=${col}` } : col % 3 === 1 ? { v: 'text' } : { f: '', v: 1 });
    }],
    ['a formula replaced by a text', () => cells.setAt(3, 0, { v: 'was a formula' })],
    ['a text replaced by a formula', () => cells.setAt(3, 1, { f: '=1' })],
    ['a formula replaced by a formula', () => cells.setAt(3, 1, { f: '=2' })],
    ['a formula deleted', () => cells.delete('3:3')],
    ['a text deleted', () => cells.delete('3:4')],
    ['records replaced, formulas made texts and texts formulas', () => cells.replaceRecords((record, row, col) => (col % 2 ? { v: 1 } : { f: '=A1' }))],
    ['records replaced by themselves', () => cells.replaceRecords((record) => record)],
    ['columns moved, some dropped', () => cells.moveAxis('col', (col) => (col < 10 ? null : col + 1))],
    ['rows moved, a row of formulas dropped', () => { cells.setAt(8, 0, { f: '=1' }); cells.moveAxis('row', (row) => (row === 8 ? null : row)); }],
    ['everything cleared', () => cells.clear()],
    ['a formula again', () => cells.setAt(2, 2, { f: '=1' })],
  ];
  for (const [name, change] of changes) {
    change();
    assert.equal(cells.formulaCount, walked(), name);
  }
  assert.equal(cells.formulaCount, 1);
});

test('merges: single cells refused, overlaps replaced, inner cells removed', () => {
  const { model, sheet } = fresh();
  assert.equal(model.mergeRange(sheet, { row: 1, col: 1 }), false);
  model.setCellObject(sheet, 0, 0, { v: 'keep' });
  model.setCellObject(sheet, 1, 1, { v: 'gone' });
  model.setCellObject(sheet, 5, 5, { v: 'outside' });
  assert.equal(model.mergeRange(sheet, { minRow: 1, maxRow: 2, minCol: 1, maxCol: 2 }), true);
  assert.equal(model.mergeRange(sheet, { minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 }), true);
  assert.deepEqual(plain(sheet.merges), [{ minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 }]);
  assert.deepEqual(cell(model, sheet, 0, 0), { v: 'keep' });
  assert.equal(model.getCell(sheet, 1, 1), null);
  assert.deepEqual(cell(model, sheet, 5, 5), { v: 'outside' });
  assert.deepEqual(plain(model.mergedRangeAt(sheet, 1, 0)), { minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 });
  assert.equal(model.mergedRangeAt(sheet, 2, 2), null);
  assert.equal(model.unmergeRange(sheet, { row: 9, col: 9 }), false);
  assert.equal(model.unmergeRange(sheet, { row: 1, col: 1 }), true);
  assert.equal(sheet.merges.length, 0);
});

test('dimensions: limits, defaults and the 0.01 tolerance', () => {
  const { model, sheet } = fresh();
  const widths = [[10, 28], [1000, 480], ['abc', undefined], [0, undefined], [96.005, undefined], [150.5, 150.5]];
  for (const [width, stored] of widths) {
    assert.equal(model.setColumnWidth(sheet, 3, width), true);
    assert.equal(sheet.colWidths.get(3), stored, String(width));
  }
  model.setRowHeight(sheet, 0, 1000);
  assert.equal(sheet.rowHeights.get(0), Model.MAX_ROW_HEIGHT);
  model.setRowHeight(sheet, 1, 5);
  assert.equal(sheet.rowHeights.get(1), 16);
  assert.equal(model.setColumnWidth(sheet, Model.MAX_COLS, 50), false);
  assert.equal(model.setRowHeight(sheet, -1, 50), false);
});

test('hidden rows and columns, freeze panes and tab colour', () => {
  const { model, sheet } = fresh();
  model.setRowsHidden(sheet, -3, 2);
  assert.deepEqual([...sheet.hiddenRows], [0, 1, 2]);
  model.setRowsHidden(sheet, 1, 1, false);
  assert.deepEqual([...sheet.hiddenRows], [0, 2]);
  model.setColsHidden(sheet, Model.MAX_COLS - 2, Model.MAX_COLS + 5);
  assert.deepEqual([...sheet.hiddenCols], [Model.MAX_COLS - 2, Model.MAX_COLS - 1]);
  model.unhideAllRows(sheet);
  model.unhideAllCols(sheet);
  assert.equal(sheet.hiddenRows.size + sheet.hiddenCols.size, 0);
  model.setFreeze(sheet, 5e9, -2);
  assert.deepEqual(plain(sheet.freeze), { rows: Model.MAX_ROWS - 1, cols: 0 });
  model.setSheetTabColor(sheet, '#A1B2C3');
  assert.equal(sheet.tabColor, '#a1b2c3');
  model.setSheetTabColor(sheet, 'red');
  assert.equal(sheet.tabColor, '');
});

test('the cell lists stay the same objects until any change, and follow every kind of change', () => {
  const changes = [
    ['a new cell', (cells) => cells.set('5:5', { v: 1 })],
    ['a stored cell replaced', (cells) => cells.setAt(0, 0, { v: 'new' })],
    ['a cell deleted', (cells) => cells.delete('0:1')],
    ['everything cleared', (cells) => cells.clear()],
    ['records replaced', (cells) => cells.replaceRecords((record) => ({ ...record, v: 9 }))],
    ['rows moved', (cells) => cells.moveAxis('row', (row) => row + 2)],
    ['columns moved', (cells) => cells.moveAxis('col', (col) => (col === 0 ? null : col))],
  ];
  for (const [name, change] of changes) {
    const { sheet } = fresh();
    const { cells } = sheet;
    cells.setAt(0, 0, { v: 'a' });
    cells.setAt(0, 1, { f: '=A1' });
    const listed = cells.list();
    assert.equal(cells.list(), listed, `${name}: unchanged cells give the same lists`);
    change(cells);
    const now = cells.list();
    assert.notEqual(now, listed, name);
    const expected = [];
    cells.forEachCell((row, col, record) => expected.push([row, col, record]));
    assert.deepEqual(plain(now.records.map((record, at) => [now.positions[2 * at], now.positions[2 * at + 1], record])), plain(expected), name);
    assert.ok(Object.isFrozen(now.positions) && Object.isFrozen(now.records), name);
  }
});

test('records that replace stored ones are frozen to their depth, whatever parts they share', () => {
  // Every object inside a record, with its path.
  const objectsOf = (value, path = 'record') => [
    [path, value],
    ...Object.entries(value).flatMap(([name, part]) => (part !== null && typeof part === 'object' ? objectsOf(part, `${path}.${name}`) : [])),
  ];
  const replacements = [
    ['a changed formula sharing the style', (record) => ({ ...record, f: '=B2' })],
    ['a new nested style', (record) => ({ ...record, s: { borderTop: { color: '#000000', width: 1 } } })],
    ['the stored style moved to another field', (record) => ({ f: record.f, note: record.s, s: { fill: { color: '#ffeeaa' } } })],
    ['a stored style part kept inside a new style', (record) => ({ ...record, s: { inner: record.s.borderTop, extra: { deep: { width: 2 } } } })],
  ];
  for (const [name, replace] of replacements) {
    const { sheet } = fresh();
    const { cells } = sheet;
    cells.setAt(0, 0, { f: '=A1', s: { borderTop: { color: '#000000', width: 1 } } });
    cells.replaceRecords(replace);
    for (const [path, object] of objectsOf(cells.getAt(0, 0))) assert.ok(Object.isFrozen(object), `${name}: ${path}`);
  }
});

test('keys, lookups and positions agree after rows and columns move, keys read before a move too', () => {
  // Cells stored one by one, and cells taken from a document's lists as their entries.
  const stores = [
    ['stored', (cells, lists) => lists.forEach(([row, col, record]) => cells.setAt(row, col, record))],
    ['taken from lists', (cells, lists) => cells.adoptCellLists(lists, () => true)],
  ];
  for (const [storeName, store] of stores) checkMoves(storeName, store);
});

test("a document's cell lists are taken as the cells stored one by one would be", () => {
  const usable = (list) => Array.isArray(list) && Number.isInteger(list[0]) && Number.isInteger(list[1]) && typeof list[2] === 'object';
  const shared = [4, 4, { v: 'shared' }];
  const cases = [
    ['every list usable', () => [[0, 0, { v: 'a' }], [0, 1, { v: 'b' }], [2, 0, { v: 'c' }]]],
    ['one left out', () => [[0, 0, { v: 'a' }], 'no list', [1, 0, 'no record'], [2, 0, { v: 'c' }]]],
    ['a position given twice', () => [[0, 0, { v: 'a' }], [1, 1, { v: 'b' }], [0, 0, { v: 'again' }]]],
    ['a list longer than a cell', () => [[3, 2, { v: 'a' }, '9:9', 3], [1, 1, { v: 'b' }]]],
    ['one list given twice', () => [shared, [0, 0, { v: 'a' }], shared]],
  ];
  for (const [name, make] of cases) {
    const reference = fresh().sheet.cells;
    for (const list of make()) if (usable(list)) reference.setAt(list[0], list[1], list[2]);
    const expected = [...reference].map(([key, record]) => [key, record.v]);
    shared[0] = 4;
    const { cells } = fresh().sheet;
    cells.adoptCellLists(make(), usable);
    assert.deepEqual([...cells].map(([key, record]) => [key, record.v]), expected, name);
    assert.equal(cells.size, reference.size, name);
    cells.moveAxis('row', (row) => row + 1);
    assert.deepEqual([...cells.keys()], [...reference.keys()].map((key) => key.replace(/^\d+/, (row) => String(Number(row) + 1))), `${name}: after a move`);
  }
});

function checkMoves(storeName, store) {
  const moves = [
    ['rows inserted above', 'row', (row) => row + 3],
    ['a column deleted', 'col', (col) => (col === 1 ? null : col > 1 ? col - 1 : col)],
    ['rows deleted in the middle', 'row', (row) => (row === 4 ? null : row > 4 ? row - 1 : row)],
    ['columns inserted', 'col', (col) => (col >= 1 ? col + 2 : col)],
    ['rows moved back up', 'row', (row) => (row >= 3 ? row - 3 : row)],
  ];
  const { sheet } = fresh();
  const { cells } = sheet;
  // Where each record is expected, by its own value.
  const expected = new Map();
  const lists = [];
  for (let row = 0; row < 4; row += 1) {
    for (let col = 0; col < 3; col += 1) {
      const record = { v: `${row}/${col}` };
      lists.push([row, col, record]);
      expected.set(record.v, [row, col]);
    }
  }
  store(cells, lists);
  for (const [moveName, axis, moveIndex] of moves) {
    const name = `${storeName}, ${moveName}`;
    // Keys read now are kept by the cells: the move must not leave them stale.
    [...cells.keys()];
    cells.moveAxis(axis, moveIndex);
    for (const [value, position] of expected) {
      const next = moveIndex(position[axis === 'row' ? 0 : 1]);
      if (next === null) expected.delete(value);
      else position[axis === 'row' ? 0 : 1] = next;
    }
    const seen = [];
    cells.forEachCell((row, col, record) => seen.push([record.v, [row, col]]));
    assert.deepEqual(new Map(seen), expected, name);
    for (const [key, record] of cells.entries()) {
      assert.equal(key, expected.get(record.v).join(':'), `${name}: key of ${record.v}`);
      assert.equal(cells.get(key), record, `${name}: lookup of ${key}`);
    }
    assert.equal(cells.size, expected.size, name);
  }
}

test('rows of few and of many cells answer like a map of keys, through changes and column moves', () => {
  // A reference of "row:col" keys in storage order: a Map keeps a replaced key in its place, as the cells do.
  const agree = (cells, reference, name) => {
    const seen = [];
    cells.forEachCell((row, col, record) => seen.push([`${row}:${col}`, record]));
    assert.deepEqual(seen, [...reference], name);
    assert.equal(cells.size, reference.size, name);
    for (const [key, record] of reference) assert.equal(cells.get(key), record, `${name}: ${key}`);
    for (let col = 0; col < 48; col += 1) assert.equal(cells.has(`0:${col}`), reference.has(`0:${col}`), `${name}: has 0:${col}`);
  };
  const moved = (reference, moveIndex) => {
    const next = new Map();
    for (const [key, record] of reference) {
      const [row, col] = key.split(':').map(Number);
      const to = moveIndex(col);
      if (to !== null) next.set(`${row}:${to}`, record);
    }
    return next;
  };
  // Row widths on both sides of the point where a row's cells leave their list for a map.
  for (const width of [1, 2, 16, 17, 18, 40]) {
    const { sheet } = fresh();
    const { cells } = sheet;
    let reference = new Map();
    const put = (row, col, value) => {
      const record = { v: value };
      cells.setAt(row, col, record);
      reference.set(`${row}:${col}`, record);
    };
    const drop = (row, col) => {
      assert.equal(cells.delete(`${row}:${col}`), reference.delete(`${row}:${col}`), `width ${width}: delete ${row}:${col}`);
    };
    for (let col = width - 1; col >= 0; col -= 1) put(0, col, `a${col}`);
    put(1, 3, 'other row');
    agree(cells, reference, `width ${width}: stored`);
    for (const col of [0, width - 1, width >> 1]) put(0, col, `b${col}`);
    agree(cells, reference, `width ${width}: replaced`);
    for (const col of [width >> 1, 0, width + 5]) drop(0, col);
    agree(cells, reference, `width ${width}: deleted`);
    put(0, 0, 'again');
    put(0, width + 2, 'past the end');
    agree(cells, reference, `width ${width}: stored again`);
    const moves = [(col) => (col === 1 ? null : col > 1 ? col - 1 : col), (col) => (col >= 2 ? col + 3 : col)];
    for (const moveIndex of moves) {
      cells.moveAxis('col', moveIndex);
      reference = moved(reference, moveIndex);
      agree(cells, reference, `width ${width}: columns moved`);
    }
    put(0, 1, 'into a moved row');
    drop(0, 4);
    agree(cells, reference, `width ${width}: changed after the moves`);
  }
});

test('cells changed during a walk are walked as a map walks its keys, through many removals', () => {
  // At a walk's first cell: most cells removed (enough to compact the storage
  // order), a later record replaced, a removed cell and a new one stored; or
  // all cleared and one stored. A Map walked with the same changes is the reference.
  const walks = [
    ['forEachCell', (cells, visit) => cells.forEachCell((row, col) => visit(`${row}:${col}`))],
    ['forEach', (cells, visit) => cells.forEach((record, key) => visit(key))],
    ['entries', (cells, visit) => { for (const [key] of cells.entries()) visit(key); }],
    ['keys', (cells, visit) => { for (const key of cells.keys()) visit(key); }],
  ];
  const changes = [
    ['many removed', (map) => {
      for (let row = 1; row < 150; row += 1) map.delete(`${row}:0`);
      for (const [key, value] of [['180:0', 'replaced'], ['5:0', 'stored again'], ['0:7', 'new']]) map.set(key, { v: value });
    }],
    ['cleared', (map) => {
      map.clear();
      map.set('3:3', { v: 'after the clear' });
    }],
  ];
  for (const [walkName, walk] of walks) {
    for (const [changeName, change] of changes) {
      const name = `${walkName}, ${changeName}`;
      const { sheet } = fresh();
      const { cells } = sheet;
      const reference = new Map();
      for (let row = 0; row < 200; row += 1) {
        cells.setAt(row, 0, { v: row });
        reference.set(`${row}:0`, { v: row });
      }
      const seen = [];
      walk(cells, (key) => seen.push(key) === 1 && change(cells));
      const expected = [];
      for (const key of reference.keys()) if (expected.push(key) === 1) change(reference);
      assert.deepEqual(seen, expected, `${name}: walked`);
      const order = [];
      cells.forEachCell((row, col, record) => order.push([`${row}:${col}`, record.v]));
      assert.deepEqual(order, [...reference].map(([key, record]) => [key, record.v]), `${name}: storage order after`);
      assert.equal(cells.size, reference.size, name);
    }
  }
});
