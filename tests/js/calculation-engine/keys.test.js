'use strict';
// Calculation keys read back into their parts, and a position table's visit
// of an area meeting exactly the items inside it, across the edges of its row
// blocks and past its last column and block.
const test = require('node:test');
const assert = require('node:assert/strict');
require('../../../engine/calculation-engine.js');

const { PositionTable, splitKey, key } = globalThis.VemraCalculationEngineParts.keys;

function seeded(seed) {
  let state = seed >>> 0;
  return (limit) => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state % limit;
  };
}

test('forEachInArea visits the items inside the area, and only those', () => {
  const random = seeded(7);
  const table = new PositionTable();
  const items = new Map();
  for (let i = 0; i < 400; i++) {
    const row = random(2000);
    const col = random(12);
    table.set(row, col, `${row}:${col}`);
    items.set(`${row}:${col}`, [row, col]);
  }
  table.unset(...items.values().next().value);
  items.delete(items.keys().next().value);
  const areas = [
    { minRow: 0, maxRow: 255, minCol: 0, maxCol: 0 },
    { minRow: 255, maxRow: 256, minCol: 0, maxCol: 11 },
    { minRow: 100, maxRow: 1900, minCol: 3, maxCol: 5 },
    { minRow: 1500, maxRow: 100000, minCol: 10, maxCol: 40 },
    { minRow: 5000, maxRow: 6000, minCol: 0, maxCol: 11 },
  ];
  for (let i = 0; i < 30; i++) {
    const [a, b] = [random(2100), random(2100)];
    const [c, d] = [random(14), random(14)];
    areas.push({ minRow: Math.min(a, b), maxRow: Math.max(a, b), minCol: Math.min(c, d), maxCol: Math.max(c, d) });
  }
  for (const area of areas) {
    const seen = [];
    table.forEachInArea(area, (row, col, item) => {
      assert.equal(item, `${row}:${col}`);
      seen.push(item);
    });
    const expected = [...items.entries()]
      .filter(([, [row, col]]) => row >= area.minRow && row <= area.maxRow && col >= area.minCol && col <= area.maxCol)
      .map(([item]) => item);
    assert.deepEqual(seen.slice().sort(), expected.sort(), JSON.stringify(area));
    assert.equal(new Set(seen).size, seen.length, 'each item once');
  }
});

test('splitKey reads the keys the engine writes and refuses anything else', () => {
  const corners = [
    ['sheet-1', 0, 0],
    ['sheet-1', 1048575, 16383],
    ['sheet-Main', 0, 0],
    ['sheet-Main', 1048575, 0],
    ['sheet-Main', 0, 16383],
    ['', 4, 5],
  ];
  for (const [sheetId, row, col] of corners) assert.deepEqual(splitKey(key(sheetId, row, col)), { sheetId, row, col });
  // The last cell of one sheet and the first of another never share a key.
  const keys = corners.map(([sheetId, row, col]) => key(sheetId, row, col));
  assert.equal(new Set(keys).size, keys.length);
  assert.ok(keys.every((cellKey) => cellKey > 0), 'no key reads as "no key"');
  for (const [row, col] of [[-1, 0], [1048576, 0], [0, 16384], [1.5, 0], [0, NaN]]) assert.ok(Number.isNaN(key('sheet-1', row, col)), `${row}, ${col}`);
  const refused = ['sheet-1|0|0', 12, -key('sheet-1', 3, 3), key('sheet-1', 3, 3) + 0.5, NaN, 2 ** 53 - 1, null, undefined];
  for (const value of refused) assert.equal(splitKey(value), null, String(value));
});

test('a sheet named again by a reference follows renames, moves and removals of the sheets', () => {
  const { referencedSheets, namedSheetMemo } = globalThis.VemraCalculationEngineParts.keys;
  const memo = namedSheetMemo();
  assert.equal(referencedSheets(null, null, '', memo), null, 'no workbook names no sheet');
  const first = { id: 'a', name: 'Data' };
  const second = { id: 'b', name: 'Table' };
  const workbook = { sheets: [first, second] };
  const read = (name) => (referencedSheets(workbook, first, name, memo) || []).map((sheet) => sheet.id);
  const steps = [
    [() => {}, 'Table', ['b']],
    [() => {}, 'table', ['b']],
    [() => { second.name = 'Old'; first.name = 'Table'; }, 'Table', ['a']],
    [() => { workbook.sheets.reverse(); }, 'Table', ['a']],
    [() => { workbook.sheets.splice(workbook.sheets.indexOf(first), 1); }, 'Table', []],
    [() => { workbook.sheets.push({ id: 'c', name: 'Table' }); }, 'Table', ['c']],
    [() => { workbook.sheets = [second, first]; second.name = 'Table'; first.name = 'Data'; }, 'Table', ['b']],
    [() => {}, 'Data:Table', ['b', 'a']],
  ];
  for (const [change, name, ids] of steps) {
    change();
    assert.deepEqual(read(name), ids, `${name} after ${change}`);
    assert.deepEqual(read(name), ids, `${name} read again`);
  }
});

// In a child process that may collect garbage when asked.
test('a workbook let go with its engine is collected after its formulas read a sheet by name', () => {
  const path = require('node:path');
  const { spawnSync } = require('node:child_process');
  const root = path.resolve(__dirname, '../../..');
  const script = `
    const { WorkbookModel } = require(${JSON.stringify(path.join(root, 'engine/workbook-model.js'))});
    const { CalculationEngine } = require(${JSON.stringify(path.join(root, 'engine/calculation-engine.js'))});
    const open = (cells) => {
      const model = new WorkbookModel({ sheets: [{ id: 'd', name: 'Data', cells }, { id: 't', name: 'Table', cells: [[0, 0, { v: 4 }]] }] });
      const engine = new CalculationEngine(model);
      return { model: new WeakRef(model), value: engine.evaluateCell(model.sheets[0], 0, 1) };
    };
    const closed = open([[0, 1, { f: '=SUM(Table!A1:A3)' }]]);
    const later = open([[0, 1, { f: '=1+1' }]]);
    // A weak reference holds its object until the turn that made it ends.
    setTimeout(() => {
      for (let i = 0; i < 3; i++) global.gc();
      process.stdout.write(JSON.stringify([closed.value, later.value, closed.model.deref() === undefined]));
    }, 0);
  `;
  const run = spawnSync(process.execPath, ['--expose-gc', '-e', script], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  assert.deepEqual(JSON.parse(run.stdout), [4, 2, true]);
});
