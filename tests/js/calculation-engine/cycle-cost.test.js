'use strict';
// Circular references cost about what their neighbours cost: work counted by
// the engine's own statistics, not by the clock.
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook } = require('./fixture.js');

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
