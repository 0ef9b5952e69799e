'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
require('../../../engine/calculation-engine.js');
const { RangeEdgeIndex } = globalThis.VemraCalculationEngineParts;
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
