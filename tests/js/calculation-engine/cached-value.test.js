'use strict';
// Reading a formula's current value without an evaluation run.
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook, at } = require('./fixture.js');

const cached = (book, address) => {
  const { row, col } = at(address);
  return book.engine.cachedValue(book.sheet(), row, col);
};

test('a current value reads as evaluateCell gives it; a dropped or missing one reads as undefined', () => {
  const book = makeBook();
  book.set('A1', 2);
  book.set('B1', '=A1*10');
  book.set('C1', '=1/0');
  book.set('D1', '=SEQUENCE(2)');
  book.set('E1', '=RAND()');
  book.set('F1', '=Z99');
  const formulas = ['B1', 'C1', 'D1', 'E1', 'F1'];
  for (const address of formulas) assert.equal(cached(book, address), undefined, `${address} before any read`);
  const values = formulas.map((address) => book.value(address));
  assert.deepEqual(values.slice(0, 3), [20, '#DIV/0!', 1]);
  assert.equal(values[4], 0, 'an empty result reads as 0');
  formulas.forEach((address, index) => assert.equal(cached(book, address), values[index], `${address} once read`));
  assert.equal(cached(book, 'A1'), undefined, 'a plain value is no formula result');

  book.put('A1', 3);
  assert.equal(cached(book, 'B1'), undefined, 'a changed precedent drops the value');
  assert.equal(cached(book, 'C1'), '#DIV/0!', 'an unrelated formula keeps its value');
  assert.equal(book.value('B1'), 30);
  assert.equal(cached(book, 'B1'), 30);
  book.engine.invalidateAll();
  assert.equal(cached(book, 'C1'), undefined);
});
