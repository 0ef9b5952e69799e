'use strict';
// Random workbooks and edits: every value read after an edit equals what a
// fresh engine over a copy of the model gives. The long run is
// bench/calculation-differential.bench.js.
const test = require('node:test');
const assert = require('node:assert/strict');
const { checkWorkbook } = require('./random-workbooks.js');

const WORKBOOKS = 200;

test('values after random edits equal a fresh calculation (workbooks without cycles)', () => {
  for (let seed = 1; seed <= WORKBOOKS; seed++) {
    const difference = checkWorkbook(seed, { cycles: false, edits: 6 });
    assert.equal(difference, null, difference || '');
  }
});
