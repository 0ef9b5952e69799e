'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook, at } = require('./fixture.js');

test('a chain and a diamond follow changes, and only the dependents are recomputed', () => {
  const book = makeBook();
  book.set('A1', 2);
  book.set('B1', '=A1*10');
  book.set('C1', '=A1+1');
  book.set('D1', '=B1+C1');
  book.set('E1', '=D1*2');
  book.set('F1', 7);
  book.set('G1', '=F1+1');
  assert.equal(book.value('E1'), 46);
  assert.equal(book.value('G1'), 8);
  book.engine.resetStats();
  book.put('A1', 3);
  assert.equal(book.engine.getStats().invalidations, 5, 'A1 and its four dependents');
  assert.equal(book.value('G1'), 8);
  assert.equal(book.engine.getStats().evaluations, 0, 'G1 stays cached');
  assert.equal(book.value('E1'), 2 * (30 + 4));
  assert.equal(book.engine.getStats().evaluations, 4);
});

test('empty cells read as empty inside formulas and as 0 as results; style-only cells as the empty text', () => {
  const book = makeBook();
  const sheet = book.sheet();
  book.model.applyStyle(sheet, { minRow: 1, maxRow: 1, minCol: 0, maxCol: 0 }, { bold: true });
  const cases = [
    ['=1/3&A1', '0.333333333333333'],
    ['=A1', 0],
    ['=A1+1', 1],
    ['=A1=0', true],
    ['=A1=""', true],
    ['=LEN(A1)', 0],
    ['=A2', ''],
    ['=A2&"x"', 'x'],
  ];
  cases.forEach(([formula, expected], i) => {
    book.set('C' + (i + 1), formula);
    assert.deepEqual(book.value('C' + (i + 1)), expected, formula);
  });
  assert.equal(book.value('Z100'), 0, 'a cell holding nothing reads as 0');
});

test('a direct edge and a range edge both pick up a change', () => {
  const book = makeBook();
  book.set('A1', 1);
  book.set('B1', '=A1');
  book.set('B2', '=SUM(A1:A10)');
  assert.equal(book.value('B1'), 1);
  assert.equal(book.value('B2'), 1);
  book.put('A5', 4);
  assert.equal(book.value('B2'), 5);
  book.put('A1', 10);
  assert.equal(book.value('B1'), 10);
  assert.equal(book.value('B2'), 14);
  book.put('A5', '');
  assert.equal(book.value('B2'), 10);
});

test('invalidateRange drops readers of the range, and a corner pair is accepted', () => {
  const book = makeBook();
  book.set('A1', 1);
  book.set('A2', 2);
  book.set('B1', '=SUM(A1:A2)');
  book.set('C1', '=A2*3');
  assert.equal(book.value('B1'), 3);
  assert.equal(book.value('C1'), 6);
  const sheet = book.sheet();
  book.model.setRaw(sheet, 0, 0, 5);
  book.model.setRaw(sheet, 1, 0, 6);
  // A2 (read directly), then B1 (reads the range) and C1 (reads A2).
  assert.equal(book.engine.invalidateRange(sheet, { minRow: 0, maxRow: 1, minCol: 0, maxCol: 0 }, { formulaChanged: true }), 3);
  assert.equal(book.value('B1'), 11);
  assert.equal(book.value('C1'), 18);
  book.model.setRaw(sheet, 1, 0, 1);
  book.engine.invalidateRange(sheet, { row: 1, col: 0 }, { row: 1, col: 0 });
  assert.equal(book.value('C1'), 3);
});

test('cycles give #CYCLE! and recover once broken', () => {
  const book = makeBook();
  book.set('A1', '=B1+1');
  book.set('B1', '=A1+1');
  assert.equal(book.value('A1'), '#CYCLE!');
  assert.equal(book.value('B1'), '#CYCLE!');
  book.put('B1', 5);
  assert.equal(book.value('A1'), 6);

  book.set('C1', '=C1+1');
  assert.equal(book.value('C1'), '#CYCLE!', 'self reference');
  book.set('D1', '=SUM(D2:D5)');
  book.set('D3', '=D1');
  assert.equal(book.value('D1'), '#CYCLE!', 'through a range');
});

test('a 100,000-cell running chain read from the bottom with nothing cached', () => {
  const book = makeBook();
  const sheet = book.sheet();
  const n = 100000;
  book.model.setRaw(sheet, 0, 0, 1);
  for (let row = 1; row < n; row++) book.model.setCellObject(sheet, row, 0, { f: `=A${row}+1` });
  assert.equal(book.engine.evaluateCell(sheet, n - 1, 0), n);
  book.model.setRaw(sheet, 0, 0, 11);
  book.engine.invalidateCell(sheet, 0, 0);
  assert.equal(book.engine.evaluateCell(sheet, n - 1, 0), n + 10);
  assert.equal(book.engine.evaluateCell(sheet, n / 2, 0), n / 2 + 11);
});

// Each formula's nesting is its own: a precedent tree whose formulas are each
// well within the limit evaluates, however deep the nesting adds up below a read.
test('deeply nested formulas over a deep precedent tree evaluate, read from the bottom', () => {
  const wrap = (depth, text) => '('.repeat(depth) + text + ')'.repeat(depth);
  const cases = [
    // rows, parentheses per formula: 40 x 31 levels adds up past one formula's limit;
    // 25 x 500 levels runs past the stack, so reads are put off and retried.
    [40, 30],
    [25, 500],
  ];
  for (const [rows, depth] of cases) {
    const book = makeBook();
    book.set('A1', 1);
    book.set('B1', 1);
    const expected = [[1, 1]];
    for (let r = 2; r <= rows; r++) {
      book.set('A' + r, '=' + wrap(depth, `A${r - 1}+B${r - 1}`));
      book.set('B' + r, '=' + wrap(depth, `A${r - 1}`) + '-' + wrap(depth, '0'));
      const [a, b] = expected[expected.length - 1];
      expected.push([a + b, a]);
    }
    assert.equal(book.value('A' + rows), expected[rows - 1][0], `${rows} rows of ${depth}`);
    for (let r = 1; r <= rows; r++) {
      assert.deepEqual([book.value('A' + r), book.value('B' + r)], expected[r - 1], `row ${r} of ${rows} x ${depth}`);
    }
  }
});

test('#CYCLE! only for a true cycle, however long', () => {
  const book = makeBook();
  const sheet = book.sheet();
  const n = 5000;
  for (let row = 0; row < n; row++) book.model.setCellObject(sheet, row, 0, { f: `=A${((row + 1) % n) + 1}+1` });
  for (let row = 0; row < n; row++) book.model.setCellObject(sheet, row, 1, { f: row === n - 1 ? '=1' : `=B${row + 2}+1` });
  assert.equal(book.engine.evaluateCell(sheet, 0, 0), '#CYCLE!');
  assert.equal(book.engine.evaluateCell(sheet, n / 2, 0), '#CYCLE!');
  assert.equal(book.engine.evaluateCell(sheet, 0, 1), n, 'a long chain without a cycle');
  // A wide fan of long chains read through one range stays correct too.
  book.model.setCellObject(sheet, 0, 2, { f: `=SUM(B1:B${n})` });
  assert.equal(book.engine.evaluateCell(sheet, 0, 2), (n * (n + 1)) / 2);
});

test('range reads stop above 200,000 cells and unknown sheets give #REF!', () => {
  const book = makeBook(['Sheet1', 'Two', 'Three']);
  book.set('A1', 3, 'Two');
  book.set('A1', 4, 'Three');
  const cases = [
    ['=SUM(A1:A200000)', 0],
    ['=SUM(A1:A200001)', '#VALUE!'],
    ['=COUNTA(A1:B100000)', 0],
    ['=Nowhere!A1', '#REF!'],
    ['=SUM(Nowhere!A1:A2)', '#REF!'],
    ['=SUM(Two:Three!A1)', 7],
    ['=SUM(Three:Two!A1:A2)', 7],
    ['=SUM(two!A1)', 3],
    ['=SUM(Two:Three!A1:A100000)', 7],
    ['=SUM(Sheet1:Three!A1:A100000)', '#VALUE!'],
  ];
  cases.forEach(([formula, expected], i) => {
    book.set('C' + (i + 1), formula);
    assert.deepEqual(book.value('C' + (i + 1)), expected, formula);
  });
});

test('hidden and filtered rows reach AGGREGATE, and ROW and COLUMN see the cell', () => {
  const book = makeBook();
  for (let i = 1; i <= 4; i++) book.set('A' + i, i);
  book.sheet().hiddenRows.add(1);
  book.sheet().filteredRows.add(2);
  book.set('B1', '=AGGREGATE(9,5,A1:A4)');
  book.set('B2', '=AGGREGATE(9,0,A1:A4)');
  book.set('C5', '=ROW()*100+COLUMN()');
  assert.equal(book.value('B1'), 1 + 4, 'option 5 skips hidden rows');
  assert.equal(book.value('B2'), 10);
  assert.equal(book.value('C5'), 503);
  assert.deepEqual(at('C5'), { row: 4, col: 2 });
});

test('decodeKey gives the sheet and indexes, or null', () => {
  const book = makeBook();
  const sheet = book.sheet();
  const key = book.engine.key(sheet, 4, 2);
  assert.equal(key, book.engine.key(sheet.id, 4, 2));
  assert.deepEqual(book.engine.decodeKey(key), { sheet, row: 4, col: 2 });
  for (const bad of [book.engine.key('sheet-none', 1, 2), book.engine.key(sheet, -1, 2), book.engine.key(sheet, 1.5, 2), sheet.id + '|4|2', 42, null]) {
    assert.equal(book.engine.decodeKey(bad), null, String(bad));
  }
});
