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

test('splitKey reads the keys the engine writes and refuses broken ones', () => {
  const cases = [
    ['sheet-1|0|0', { sheetId: 'sheet-1', row: 0, col: 0 }],
    [key('sheet-Main', 1048575, 16383), { sheetId: 'sheet-Main', row: 1048575, col: 16383 }],
    ['|4|5', { sheetId: '', row: 4, col: 5 }],
    ['s|007|2', { sheetId: 's', row: 7, col: 2 }],
    // Numbers the general reading takes, beyond plain digits.
    ['s|1e3|2', { sheetId: 's', row: 1000, col: 2 }],
    ['s|-1|2', { sheetId: 's', row: -1, col: 2 }],
    ['s|123456789|1', { sheetId: 's', row: 123456789, col: 1 }],
    ['a|b|1|2', null],
    ['s||2', null],
    ['s|1|', null],
    ['s|1.5|2', null],
    ['s|x|2', null],
    ['s12', null],
    [12, null],
  ];
  for (const [text, expected] of cases) assert.deepEqual(splitKey(text), expected, String(text));
});
