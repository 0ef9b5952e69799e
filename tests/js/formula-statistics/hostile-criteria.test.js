'use strict';
// Criteria and database wildcards over the longest cell text: a pattern that
// makes a backtracking regular expression run for minutes must answer from
// the linear matcher, and no regular expression may be built from it.
const test = require('node:test');
const assert = require('node:assert/strict');
const { checkTable } = require('../formula-math/sheet.js');

const LONGEST = 32767;
const STARS = '*a*a*a*a*a*a*c';

// Runs `body` with the global RegExp constructor counted (literals are not).
function countingRegExps(body) {
  const original = globalThis.RegExp;
  const built = [];
  globalThis.RegExp = new Proxy(original, {
    construct(target, args) {
      built.push(String(args[0]));
      return Reflect.construct(target, args);
    },
    apply(target, self, args) {
      built.push(String(args[0]));
      return Reflect.apply(target, self, args);
    },
  });
  try {
    body();
  } finally {
    globalThis.RegExp = original;
  }
  return built;
}

test('criteria functions match a pathological wildcard over the longest text without a regular expression', () => {
  const cells = {
    A1: 'a'.repeat(LONGEST),
    A2: 'a'.repeat(LONGEST - 1) + 'C',
    B1: 10,
    B2: 20,
  };
  const criterion = `"${STARS}"`;
  const built = countingRegExps(() =>
    checkTable(
      [
        [`=COUNTIF(A1:A2,${criterion})`, 1],
        [`=COUNTIFS(A1:A2,${criterion},B1:B2,">0")`, 1],
        [`=SUMIF(A1:A2,${criterion},B1:B2)`, 20],
        [`=SUMIFS(B1:B2,A1:A2,${criterion})`, 20],
        [`=AVERAGEIF(A1:A2,${criterion},B1:B2)`, 20],
        [`=AVERAGEIFS(B1:B2,A1:A2,${criterion})`, 20],
        [`=MAXIFS(B1:B2,A1:A2,${criterion})`, 20],
        [`=MINIFS(B1:B2,A1:A2,${criterion})`, 20],
        [`=COUNTIF(A1:A2,"<>${STARS}")`, 2],
        [`=COUNTIF(A1,"*a?")`, 1],
      ],
      cells,
    ),
  );
  assert.deepEqual(built, []);
});

test('database functions match a pathological wildcard over the longest text without a regular expression', () => {
  const cells = {
    A1: 'Name', B1: 'Qty',
    A2: 'a'.repeat(LONGEST), B2: 3,
    A3: 'a'.repeat(LONGEST - 1) + 'c', B3: 4,
    A4: '*a', B4: 5,
    D1: 'Name', D2: STARS,
    E1: 'Name', E2: `<>${STARS}`,
    F1: 'Name', F2: '~*A',
    G1: 'Name', G2: 'aaaa',
  };
  const built = countingRegExps(() =>
    checkTable(
      [
        ['=DSUM(A1:B4,"Qty",D1:D2)', 4],
        ['=DCOUNT(A1:B4,"Qty",D1:D2)', 1],
        ['=DGET(A1:B4,"Qty",D1:D2)', 4],
        ['=DMAX(A1:B4,"Qty",D1:D2)', 4],
        ['=DSUM(A1:B4,"Qty",E1:E2)', 8],
        ['=DSUM(A1:B4,"Qty",F1:F2)', 5],
        ['=DSUM(A1:B4,"Qty",G1:G2)', 7],
      ],
      cells,
    ),
  );
  assert.deepEqual(built, []);
});
