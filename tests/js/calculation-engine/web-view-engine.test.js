'use strict';
// What the web view's engine runs far slower than V8 stays off the
// calculation's paths: a frozen array (its elements move to slow storage, and
// freezing or testing for it walks them all, once per lookup or per listing
// of a sheet's cells) and patterns of many alternatives on every formula text.
const test = require('node:test');
const assert = require('node:assert/strict');
const { WorkbookModel } = require('../../../engine/workbook-model.js');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');

const parts = globalThis.VemraCalculationEngineParts;

// Keys 0..199 in Table!A with prices in B; Data looks each of 300 keys up twice.
function lookupBook() {
  const table = [];
  for (let k = 0; k < 200; k++) table.push([k, 0, { v: k }], [k, 1, { v: k * 2 + 1 }]);
  const data = [];
  for (let r = 0; r < 300; r++) {
    data.push([r, 0, { v: r % 250 }]);
    data.push([r, 1, { f: `=VLOOKUP(A${r + 1},Table!$A$1:$B$200,2,0)` }]);
    data.push([r, 2, { f: `=IFERROR(MATCH(A${r + 1},Table!$A$1:$A$200,0),-1)` }]);
  }
  const model = new WorkbookModel({ sheets: [{ id: 'data', name: 'Data', cells: data }, { id: 'table', name: 'Table', cells: table }] });
  return { model, engine: new CalculationEngine(model), data: model.sheets[0] };
}

// Every list the engine keeps for its range reads while reading Data.
function keptLists() {
  const { engine, data } = lookupBook();
  const lists = [];
  const set = engine.rangeReads.set.bind(engine.rangeReads);
  engine.rangeReads.set = (sheetId, band, entry, size) => {
    lists.push(entry.list);
    return set(sheetId, band, entry, size);
  };
  for (let r = 0; r < 300; r++) {
    const key = r % 250;
    assert.equal(engine.evaluateCell(data, r, 1), key < 200 ? key * 2 + 1 : '#N/A');
    assert.equal(engine.evaluateCell(data, r, 2), key < 200 ? key + 1 : -1);
  }
  return lists;
}

test('the range reads kept for lookups are not frozen as shipped, and are in the tests that ask for it', () => {
  const shipped = keptLists();
  assert.ok(shipped.length >= 2, 'the lookups kept their table reads');
  assert.deepEqual(shipped.filter((list) => Object.isFrozen(list)), []);
  globalThis.VemraFreezeCellRecords = true;
  try {
    const frozen = keptLists();
    assert.ok(frozen.length >= 2 && frozen.every((list) => Object.isFrozen(list)));
  } finally {
    delete globalThis.VemraFreezeCellRecords;
  }
});

// The lists of a sheet's cells, as read after a row is inserted and after a plain change.
function cellLists() {
  const { model, data } = lookupBook();
  model.insertRows(data, 0, 1);
  const moved = data.cells.list();
  model.setRaw(data, 0, 0, 7);
  return [moved, data.cells.list()].flatMap((listed) => [listed.positions, listed.records]);
}

test("a sheet's cell lists are not frozen as shipped, and are in the tests that ask for it", () => {
  const shipped = cellLists();
  assert.ok(shipped.every((list) => list.length >= 900), 'the lists hold the cells');
  assert.deepEqual(shipped.filter((list) => Object.isFrozen(list)), []);
  globalThis.VemraFreezeCellRecords = true;
  try {
    assert.ok(cellLists().every((list) => Object.isFrozen(list)));
  } finally {
    delete globalThis.VemraFreezeCellRecords;
  }
});

test('the shared empty key collection is not frozen, and no calculation, edit or row change writes into it', () => {
  const noKeys = parts.keys.NO_KEYS;
  assert.equal(Object.isFrozen(noKeys), false);
  const { model, engine, data } = lookupBook();
  const table = model.sheets[1];
  const readAll = (from = engine) => {
    const values = [];
    for (let r = 0; r < 301; r++) values.push(from.evaluateCell(data, r, 1), from.evaluateCell(data, r, 2));
    return values;
  };
  readAll();
  model.setRaw(table, 10, 1, 99);
  engine.invalidateCell(table, 10, 1, { formulaChanged: true });
  model.setRaw(data, 5, 1, '=SUM(A1:A5)+A6');
  engine.invalidateCell(data, 5, 1, { formulaChanged: true });
  readAll();
  model.insertRows(data, 0, 1);
  engine.invalidateAll();
  readAll();
  model.setRaw(data, 7, 1, '');
  engine.invalidateCell(data, 7, 1, { formulaChanged: true });
  assert.deepEqual(readAll(), readAll(new CalculationEngine(model)));
  assert.deepEqual(Object.getOwnPropertyNames(noKeys), ['length']);
  assert.equal(noKeys.length, 0);
});

test('a call finder finds a function name only as a whole word', () => {
  const finder = parts.keys.callFinder({ NOW: 1, SORT: 2 });
  const cases = [
    ['=NOW()', 1],
    ['NOW()', 1],
    ['=now ()', 1],
    ['=A1+Sort(B1:B3)', 2],
    ['=1+(NOW())', 1],
    ['=SORT(NOW())', 3],
    ['=MYNOW()', 0],
    ['=_NOW()', 0],
    ['=x.NOW()', 0],
    ['=NOW', 0],
    ['=SORTBY(A1:A3,B1:B3)', 0],
    ['=NOWADAYS()', 0],
  ];
  for (const [text, calls] of cases) assert.equal(finder(text), calls, text);
});

// The finder against its definition as patterns (a look-behind is fine in a
// test), over texts that mix names, cases, blanks of every kind, quoted
// texts, sheet names and characters that can or cannot be part of a name.
test('a call finder finds exactly what patterns of the names find', () => {
  const volatile = ['TODAY', 'NOW', 'OFFSET', 'INDIRECT'];
  const dynamic = parts.DYNAMIC_ARRAY_FUNCTIONS;
  const finder = parts.keys.callFinder(Object.fromEntries([...dynamic.map((name) => [name, 2]), ...volatile.map((name) => [name, 1])]));
  const patternOf = (names) => new RegExp('(?<![A-Za-z0-9_.])(?:' + names.join('|') + ')\\s*\\(', 'i');
  const patterns = [[volatile, 1], [dynamic, 2]].map(([names, flag]) => [patternOf(names), flag]);
  const expected = (text) => patterns.reduce((bits, [pattern, flag]) => (pattern.test(text) ? bits | flag : bits), 0);
  const table = [
    '=now()', '=NoW ( )', '=TODAY\t()', '=OFFSET\n(A1,1,1)', '=INDIRECT\u00a0("A1")', '=SORT\u3000(A1:A3)', '=SORT\ufeff(A1:A3)',
    '=SORT\u0085(A1:A3)', '=SORT\u200b(A1:A3)', '="NOW()"', "='NOW (2)'!A1+1", "='My Sheet'!A1+SORTBY(A1:A2,B1:B2)", '=XNOW()',
    '=NOWX()', '=9NOW()', '=.NOW()', '=_NOW()', '=Ä NOW()', '=ÄNOW()', '=ſORT(A1:A3)', '=\u212aSORT()', '=TAKE(SEQUENCE(5),2)',
    '=(((', '(', '', '=NOW', '=NOW)(', '=IF(A1,NOW(),TODAY())', '=LET(x,MAP(A1:A3,LAMBDA(v,v*2)),x)', '=sum(a1:a3)+now()',
    '=MUNIT(3)', '=XLOOKUP(1,A:A,B:B)', '=F.DIST(1,2,TRUE)', '=@NOW()', '=-NOW()', '=NOW\r\n\t (',
  ];
  for (const text of table) assert.equal(finder(text), expected(text), JSON.stringify(text));
  // Random texts of pieces that each can make or break a call.
  const pieces = [...volatile, ...dynamic, 'now', 'Sort', 'sortby', 'take', '(', '(', ')', ' ', '\t', '\u00a0', '\u2028', '\u200b',
    '"', "'", '!', ',', ':', '.', '_', 'x', 'X', '1', '$A$1', 'ß', 'ſ', 'İ', '=', '+', 'A1:B2', '@', '#'];
  let seed = 7;
  const next = (n) => {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    return seed % n;
  };
  let calls = 0;
  for (let n = 0; n < 20000; n++) {
    let text = '';
    for (let length = 1 + next(12); length > 0; length--) text += pieces[next(pieces.length)];
    const bits = expected(text);
    if (bits !== 0) calls++;
    assert.equal(finder(text), bits, JSON.stringify(text));
  }
  assert.ok(calls > 500, `${calls} texts make a call`);
});
