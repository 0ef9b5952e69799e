'use strict';
// Circular references cost about what their neighbours cost: work counted by
// the engine's own statistics, not by the clock.
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook, at } = require('./fixture.js');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');

// Evaluations, cached reads and steps of the cycle search, as the engine counts them.
function work(engine) {
  const { evaluations, cacheHits, cycleSearchSteps } = engine.stats;
  return evaluations + cacheHits + cycleSearchSteps;
}

test('one-cell cycles whose readers sum ranges over them compute within work linear in the cells', () => {
  // In every fourth row B sums B1 down to itself; every C sums B1 down to its row.
  const cycles = 200;
  const rows = cycles * 4;
  const book = makeBook();
  const members = [];
  for (let row = 1; row <= rows; row++) {
    const member = row % 4 === 2;
    book.set(`B${row}`, member ? `=SUM(B$1:B${row})` : row);
    book.set(`C${row}`, `=SUM(B$1:B${row})`);
    if (member) members.push(`B${row}`);
  }
  const readers = [];
  for (let row = rows; row >= 1; row--) readers.push(book.value(`C${row}`));
  const cells = rows * 2;
  assert.ok(work(book.engine) <= 12 * cells, `work ${work(book.engine)} for ${cells} cells`);
  assert.deepEqual(readers.slice(-1), [1], 'C1 reads no cycle');
  assert.ok(readers.slice(0, -1).every((value) => value === '#CYCLE!'), 'every C below B2 reads a cycle');
  assert.ok(members.every((cell) => book.value(cell) === '#CYCLE!'), 'every member gives #CYCLE!');
  // Cutting one cycle brings back only what reads nothing circular.
  book.put('B2', 5);
  assert.deepEqual(['C2', 'C5', 'B6'].map((cell) => book.value(cell)), [6, 18, '#CYCLE!']);
});

test('an edit beside one of many cycles evaluates what it changed, not every cycle again', () => {
  // The sheet above; the edit goes into the value cell just above the last
  // cycle (B798), which reads it, and so meets its cycle again.
  const cycles = 200;
  const rows = cycles * 4;
  const book = makeBook();
  for (let row = 1; row <= rows; row++) {
    book.set(`B${row}`, row % 4 === 2 ? `=SUM(B$1:B${row})` : row);
    book.set(`C${row}`, `=SUM(B$1:B${row})`);
  }
  const addresses = [];
  for (let row = rows; row >= 1; row--) addresses.push(`B${row}`, `C${row}`);
  const readAll = (engine) => addresses.map((address) => engine.evaluateCell(book.sheet(), at(address).row, at(address).col));
  readAll(book.engine);
  const last = rows - 3;
  for (const value of [7, 8, 'text', 9]) {
    const before = book.engine.stats.evaluations;
    book.put(`B${last}`, value);
    const values = readAll(book.engine);
    const evaluations = book.engine.stats.evaluations - before;
    // From the edit on: C797 to C800 and the cycle member B798, a few rounds each.
    assert.ok(evaluations <= 40, `${evaluations} evaluations after putting ${value} in B${last}`);
    assert.deepEqual(values, readAll(new CalculationEngine(book.model)), `values after putting ${value} in B${last}`);
  }
});
