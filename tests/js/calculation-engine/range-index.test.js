'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const { RangeEdgeIndex } = globalThis.VemraCalculationEngineParts;
const { WorkbookModel } = require('../../../engine/workbook-model.js');
const { makeBook, at } = require('./fixture.js');

// 50,000 running-total ranges $A$1:An plus a scatter of small blocks.
function filledIndex() {
  const ranges = new Map();
  let checks = 0;
  const index = new RangeEdgeIndex((key) => {
    checks++;
    return ranges.get(key);
  });
  const add = (key, area) => {
    ranges.set(key, [area]);
    index.add(key, area);
  };
  for (let n = 0; n < 50000; n++) add('run' + n, { minRow: 0, maxRow: n, minCol: 0, maxCol: 0 });
  for (let i = 0; i < 2000; i++) add('box' + i, { minRow: i * 7, maxRow: i * 7 + 3, minCol: i % 30, maxCol: (i % 30) + 2 });
  return { index, ranges, checks: () => checks, reset: () => (checks = 0) };
}

test('one cell finds exactly its range readers with far fewer checks than ranges', () => {
  const { index, ranges, checks, reset } = filledIndex();
  for (const [row, col] of [[49990, 0], [12345, 0], [700, 5], [0, 0], [300000, 3]]) {
    reset();
    const found = new Set();
    index.forEachContaining(row, col, (key) => found.add(key));
    const expected = [...ranges].filter(([, [a]]) => row >= a.minRow && row <= a.maxRow && col >= a.minCol && col <= a.maxCol);
    assert.deepEqual([...found].sort(), expected.map(([key]) => key).sort(), `cell ${row},${col}`);
    assert.ok(checks() < found.size + 5000, `${checks()} checks for ${found.size} readers`);
  }
});

test('removed ranges are no longer found, and rectangle queries see every meeting range', () => {
  const { index, ranges } = filledIndex();
  for (let n = 40000; n < 50000; n++) {
    index.remove('run' + n, ranges.get('run' + n)[0]);
    ranges.delete('run' + n);
  }
  const found = new Set();
  index.forEachContaining(45000, 0, (key) => found.add(key));
  assert.equal(found.size, 0);
  const meeting = new Set();
  const area = { minRow: 39990, maxRow: 60000, minCol: 0, maxCol: 40 };
  index.forEachMeeting(area, (key) => meeting.add(key), () => ranges.keys());
  assert.equal(meeting.size, 10);
});

test('a range taken out and filed again thousands of times leaves block lists as short as the live ranges need', () => {
  const index = new RangeEdgeIndex();
  const readers = (row, col) => {
    const found = [];
    index.forEachContaining(row, col, (key) => found.push(key));
    return found;
  };
  index.add('other', { minRow: 0, maxRow: 40, minCol: 0, maxCol: 0 });
  // One formula's range edited again and again, with a lookup elsewhere now and then.
  for (let n = 0; n < 20000; n++) {
    const area = { minRow: 0, maxRow: 10 + (n % 50), minCol: 0, maxCol: 0 };
    index.add('f', area);
    if (n % 1000 === 0) assert.deepEqual(readers(5000, 3), []);
    index.remove('f', area);
  }
  index.add('f', { minRow: 0, maxRow: 20, minCol: 0, maxCol: 0 });
  assert.deepEqual(readers(5, 0).sort(), ['f', 'other']);
  assert.deepEqual(readers(30, 0), ['other']);
  const listed = [...index.blocks.values()].reduce((sum, list) => sum + list.length, 0);
  assert.ok(listed < 5000, `${listed} entries listed for two live ranges`);
});

test('a formula evaluated again keeps exactly the edges it read this time', () => {
  const book = makeBook();
  for (let r = 1; r <= 8; r++) book.set('A' + r, r);
  book.set('C1', 1);
  book.set('B1', '=IF(C1>0,SUM(A1:A3),SUM(A2:A3)+A8)');
  const readers = (address) => book.engine.dependentsForCell(book.sheet(), at(address).row, at(address).col).length;
  assert.equal(book.value('B1'), 6);
  assert.deepEqual(['A1', 'A2', 'A8'].map(readers), [1, 1, 0]);
  book.put('C1', 0);
  assert.equal(book.value('B1'), 13);
  assert.deepEqual(['A1', 'A2', 'A3', 'A8'].map(readers), [0, 1, 1, 1], 'A1:A3 gave way to A2:A3 in the same blocks');
  book.put('A1', 100);
  assert.equal(book.engine.getStats().cachedFormulas, 1, 'B1 no longer reads A1');
  book.put('C1', 2);
  assert.equal(book.value('B1'), 105);
  assert.deepEqual(['A1', 'A8'].map(readers), [1, 0]);
  assert.deepEqual(book.engine.getStats().rangeEdges, 1);
});

test('edges read again unchanged stay live for the next change of what the formula reads', () => {
  const book = makeBook();
  for (let r = 1; r <= 4; r++) book.set('A' + r, r);
  book.set('C1', 1);
  book.set('B1', '=IF(C1>0,A1+A2+SUM(A3:A4),A3)');
  const readers = (address) => book.engine.dependentsForCell(book.sheet(), at(address).row, at(address).col).length;
  assert.equal(book.value('B1'), 10);
  // Twice with the same reads: the formula keeps its edges as they were.
  for (const value of [20, 30]) {
    book.put('A2', value);
    assert.equal(book.value('B1'), 1 + value + 7);
    assert.deepEqual(['C1', 'A1', 'A2', 'A3', 'A4'].map(readers), [1, 1, 1, 1, 1]);
    assert.deepEqual([book.engine.getStats().directEdges, book.engine.getStats().rangeEdges], [3, 1]);
  }
  book.put('C1', 0);
  assert.equal(book.value('B1'), 3);
  assert.deepEqual(['C1', 'A1', 'A2', 'A3', 'A4'].map(readers), [1, 0, 0, 1, 0]);
  assert.deepEqual([book.engine.getStats().directEdges, book.engine.getStats().rangeEdges], [2, 0]);
  book.put('A1', 100);
  book.put('A4', 100);
  assert.equal(book.engine.getStats().cachedFormulas, 1, 'B1 no longer reads A1 or A4');
  book.put('A3', 5);
  assert.equal(book.value('B1'), 5);
});

test('rectangles whose bounds hash alike stay apart as they are added and removed', () => {
  // These two rectangles share a hash of their bounds; the third does not.
  const first = { minRow: 16631, maxRow: 16633, minCol: 2, maxCol: 3 };
  const second = { minRow: 22530, maxRow: 22532, minCol: 0, maxCol: 1 };
  const third = { minRow: 16631, maxRow: 16633, minCol: 0, maxCol: 1 };
  const index = new RangeEdgeIndex();
  index.add('f1', first);
  index.add('f2', second);
  index.add('f3', third);
  index.add('f4', { ...second });
  const readers = (row, col) => {
    const found = [];
    index.forEachContaining(row, col, (key) => found.push(key));
    return found.sort();
  };
  assert.deepEqual(readers(16632, 3), ['f1']);
  assert.deepEqual(readers(22531, 0), ['f2', 'f4']);
  assert.deepEqual(readers(16632, 0), ['f3']);
  assert.equal(index.rectCount(), 3);
  index.remove('f2', second);
  assert.deepEqual(readers(22531, 0), ['f4']);
  index.remove('f4', second);
  assert.deepEqual(readers(22531, 0), []);
  assert.deepEqual(readers(16632, 3), ['f1'], 'the rectangle sharing its hash is still found');
  index.remove('f1', first);
  assert.deepEqual(readers(16632, 3), []);
  assert.equal(index.rectCount(), 1);
});

test('ranges added before the index is asked are filed in their order before any question', () => {
  const table = { minRow: 0, maxRow: 999, minCol: 0, maxCol: 1 };
  const row = (n) => ({ minRow: n, maxRow: n, minCol: 3, maxCol: 5 });
  const questions = [
    ['a cell', (index, visit) => index.forEachContaining(500, 1, visit)],
    ['cells', (index, visit) => index.forEachHoldingAny([500, 1], visit)],
    ['a rectangle', (index, visit) => index.forEachMeeting({ minRow: 400, maxRow: 600, minCol: 1, maxCol: 1 }, visit)],
  ];
  for (const [label, ask] of questions) {
    const index = new RangeEdgeIndex();
    for (const formulaKey of ['f1', 'f2', 'f3', 'f4']) index.add(formulaKey, table);
    index.add('r1', row(1));
    index.remove('f2', table);
    const found = [];
    ask(index, (formulaKey) => found.push(formulaKey));
    assert.deepEqual(found, ['f1', 'f3', 'f4'], label);
    index.add('f2', table);
    found.length = 0;
    ask(index, (formulaKey) => found.push(formulaKey));
    assert.deepEqual(found, ['f1', 'f3', 'f4', 'f2'], `${label}, added again`);
    assert.equal(index.rectCount(), 2, label);
  }
});

// Formula keys of cells on two sheets, many of them reading the same few
// rectangles (copies of a lookup into one table), and a key naming no cell.
test('rectangles read by many formulas answer every question as a plain list of the pairs does, as formulas come and go', () => {
  const { key } = globalThis.VemraCalculationEngineParts.keys;
  const table = { minRow: 0, maxRow: 999, minCol: 0, maxCol: 2 };
  const column = { minRow: 0, maxRow: 999, minCol: 1, maxCol: 1 };
  const small = { minRow: 10, maxRow: 12, minCol: 4, maxCol: 4 };
  const formulaKeys = [];
  for (let row = 1; row <= 60; row++) formulaKeys.push(key('data', row, 6), key('data', row, 8), key('other', 3 * row, 0));
  formulaKeys.push('named formula');
  const index = new RangeEdgeIndex();
  const pairs = [];
  const add = (formulaKey, area) => {
    index.add(formulaKey, area);
    if (!pairs.some(([k, a]) => k === formulaKey && a === area)) pairs.push([formulaKey, area]);
  };
  const remove = (formulaKey, area) => {
    index.remove(formulaKey, area);
    const at = pairs.findIndex(([k, a]) => k === formulaKey && a === area);
    if (at >= 0) pairs.splice(at, 1);
  };
  const contains = (area, row, col) => row >= area.minRow && row <= area.maxRow && col >= area.minCol && col <= area.maxCol;
  const meets = (a, b) => a.minRow <= b.maxRow && b.minRow <= a.maxRow && a.minCol <= b.maxCol && b.minCol <= a.maxCol;
  const asked = (ask) => {
    const found = new Set();
    ask((formulaKey) => found.add(formulaKey));
    return [...found].map(String).sort();
  };
  const expected = (holds) => [...new Set(pairs.filter(([, area]) => holds(area)).map(([formulaKey]) => formulaKey))].map(String).sort();
  const check = (phase) => {
    for (const [row, col] of [[0, 0], [500, 1], [999, 2], [11, 4], [11, 3], [1000, 1]]) {
      assert.deepEqual(asked((visit) => index.forEachContaining(row, col, visit)), expected((area) => contains(area, row, col)), `${phase}: cell ${row},${col}`);
    }
    const cells = [11, 4, 700, 2];
    assert.deepEqual(asked((visit) => index.forEachHoldingAny(cells, visit)), expected((area) => contains(area, 11, 4) || contains(area, 700, 2)), `${phase}: cells`);
    for (const area of [{ minRow: 5, maxRow: 11, minCol: 3, maxCol: 4 }, { minRow: 990, maxRow: 2000, minCol: 2, maxCol: 9 }]) {
      assert.deepEqual(asked((visit) => index.forEachMeeting(area, visit)), expected((other) => meets(area, other)), `${phase}: rectangle`);
    }
  };
  // Filed in one go, each pair twice (an evaluation and its settling may both file it).
  for (const formulaKey of formulaKeys) {
    add(formulaKey, table);
    add(formulaKey, table);
    if (typeof formulaKey === 'number' && formulaKey % 3 === 0) add(formulaKey, column);
  }
  for (const formulaKey of formulaKeys.slice(0, 5)) add(formulaKey, small);
  check('filed');
  // Two thirds of the table's readers go, then half of them come back.
  formulaKeys.forEach((formulaKey, i) => i % 3 !== 0 && remove(formulaKey, table));
  remove('named formula', table);
  check('taken out');
  formulaKeys.forEach((formulaKey, i) => i % 3 === 1 && add(formulaKey, table));
  add('named formula', table);
  check('filed again');
  // Every reader of the column goes: its rectangle is gone; the small one's grow past a list.
  for (const [formulaKey, area] of pairs.slice()) if (area === column) remove(formulaKey, area);
  for (const formulaKey of formulaKeys.slice(5, 40)) add(formulaKey, small);
  check('column gone, small grown');
  assert.equal(index.rectCount(), 2);
  for (const formulaKey of formulaKeys) {
    remove(formulaKey, table);
    remove(formulaKey, small);
  }
  check('all gone');
  assert.equal(index.rectCount(), 0);
});

test('copies of a lookup into a table follow edits of the table, of their own ranges and of the copies as a fresh calculation does', () => {
  const book = makeBook(['Data', 'Table']);
  for (let r = 1; r <= 40; r++) {
    book.set('A' + r, r, 'Table');
    book.set('B' + r, 'Item ' + r, 'Table');
    book.set('C' + r, r * 10, 'Table');
  }
  const copies = 30;
  const lookup = (n, last = 40) => `=VLOOKUP(${n},Table!$A$1:$C$${last},3,0)+COUNTIF(Table!$B$1:$B$${last},"Item ${n}*")`;
  for (let r = 1; r <= copies; r++) book.set('A' + r, lookup(r + 5));
  book.set('B1', `=SUM(A1:A${copies})`);
  const cells = Array.from({ length: copies }, (_, r) => [r, 0]).concat([[0, 1]]);
  const fresh = () => {
    const model = new WorkbookModel(book.model.toJSON());
    const engine = new CalculationEngine(model);
    const data = model.sheets.find((sheet) => sheet.name === 'Data');
    return cells.map(([row, col]) => engine.evaluateCell(data, row, col));
  };
  const values = () => cells.map(([row, col]) => book.engine.evaluateCell(book.sheet('Data'), row, col));
  const steps = [
    ['first read', () => assert.deepEqual(values().slice(0, 3), [61, 71, 81])],
    ['a price edited', () => book.put('C20', 7, 'Table')],
    ['a name edited', () => book.put('B12', 'Item 99', 'Table')],
    ['the table grown below', () => { book.put('A41', 41, 'Table'); book.put('C41', 5, 'Table'); book.put('B41', 'Item 35', 'Table'); }],
    ['half the copies read the grown table', () => { for (let r = 1; r <= copies; r += 2) book.put('A' + r, lookup(r + 10, 41)); }],
    ['a row of the grown part edited', () => book.put('C41', 500, 'Table')],
    ['copies removed', () => { for (let r = 3; r <= copies; r += 3) book.put('A' + r, ''); }],
    ['a price read by the remaining copies edited', () => book.put('C16', 1, 'Table')],
    ['copies back', () => { for (let r = 3; r <= copies; r += 3) book.put('A' + r, lookup(r + 5)); }],
    ['a price edited again', () => book.put('C9', 2, 'Table')],
  ];
  for (const [label, step] of steps) {
    step();
    assert.deepEqual(values(), fresh(), label);
  }
});
