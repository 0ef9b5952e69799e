'use strict';
// What the web view's engine runs far slower than V8 stays off the
// calculation's paths: a frozen array (its elements move to slow storage, and
// freezing or testing for it walks them all, once per lookup or per listing
// of a sheet's cells) and a pattern with a look-behind (never compiled there).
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

test('a call pattern finds a function name only as a whole word, without a look-behind', () => {
  const pattern = parts.keys.callPattern(['NOW', 'SORT']);
  assert.doesNotMatch(pattern.source, /\(\?<[=!]/);
  const cases = [
    ['=NOW()', true],
    ['NOW()', true],
    ['=now ()', true],
    ['=A1+Sort(B1:B3)', true],
    ['=1+(NOW())', true],
    ['=MYNOW()', false],
    ['=_NOW()', false],
    ['=x.NOW()', false],
    ['=NOW', false],
    ['=SORTBY(A1:A3,B1:B3)', false],
    ['=NOWADAYS()', false],
  ];
  for (const [text, calls] of cases) assert.equal(pattern.test(text), calls, text);
});
