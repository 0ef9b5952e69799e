'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook } = require('./fixture.js');

test('a volatile value is computed once per pass and anew after any change', () => {
  const book = makeBook();
  book.set('A1', '=RANDBETWEEN(1,1000000000)');
  book.set('B1', '=A1');
  book.set('B2', '=A1*1');
  book.set('B3', '=SUM(A1:A1)');
  book.set('C1', 5);
  const pass = () => [book.value('A1'), book.value('B1'), book.value('B2'), book.value('B3'), book.value('A1')];
  const first = pass();
  assert.ok(first.every((value) => value === first[0]), 'every reader sees one value');
  let changed = false;
  for (let i = 0; i < 5 && !changed; i++) {
    book.put('C1', i);
    const next = pass();
    assert.ok(next.every((value) => value === next[0]));
    changed = next[0] !== first[0];
  }
  assert.ok(changed, 'a new pass draws again');
  book.engine.invalidateAll();
  const afterCalculate = pass();
  assert.ok(afterCalculate.every((value) => value === afterCalculate[0]));
});

test('volatile formulas and their readers are never in the value cache', () => {
  const book = makeBook();
  book.set('A1', '=TODAY()');
  book.set('A2', '=A1+1');
  book.set('A3', '=now ()');
  book.set('A4', '=INDIRECT("A5")');
  book.set('A5', 3);
  book.set('A6', '=OFFSET(A5,0,0)*2');
  book.set('A7', '=A5*2');
  assert.equal(book.value('A2'), book.value('A1') + 1);
  assert.equal(book.value('A4'), 3);
  assert.equal(book.value('A6'), 6);
  assert.equal(book.value('A7'), 6);
  assert.ok(typeof book.value('A3') === 'number');
  const stats = book.engine.getStats();
  assert.equal(stats.volatileFormulas, 5);
  assert.equal(stats.cachedFormulas, 1, 'only A7');
  book.put('A5', 4);
  assert.equal(book.value('A4'), 4);
  assert.equal(book.value('A6'), 8);
});
