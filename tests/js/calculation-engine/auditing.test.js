'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook } = require('./fixture.js');

test('precedents and dependents come from the recorded edges', () => {
  const book = makeBook(['Sheet1', 'Data']);
  const sheet = book.sheet();
  const data = book.sheet('Data');
  book.set('A1', 1);
  book.set('B1', '=A1+SUM(Data!A1:A3)+SUM(C1:C2)');
  const precedents = book.engine.precedentsForFormula(sheet, 0, 1);
  assert.deepEqual(precedents.direct, [{ sheet, row: 0, col: 0 }]);
  assert.deepEqual(precedents.ranges, [
    { sheet, range: { minRow: 0, maxRow: 1, minCol: 2, maxCol: 2 } },
    { sheet: data, range: { minRow: 0, maxRow: 2, minCol: 0, maxCol: 0 } },
  ]);
  assert.deepEqual(book.engine.dependentsForCell(data, 1, 0), [{ sheet, row: 0, col: 1 }]);
  assert.deepEqual(book.engine.dependentsForCell(data, 5, 0), []);
  assert.equal(book.engine.traceFormula(sheet, 0, 0), null, 'a constant has no trace');
});

test('buildDependencyGraph evaluates formulas up to its limit', () => {
  const book = makeBook();
  for (let i = 1; i <= 5; i++) book.set('A' + i, `=${i}*2`);
  assert.deepEqual(book.engine.buildDependencyGraph(3), { count: 3, truncated: true });
  assert.deepEqual(book.engine.buildDependencyGraph(), { count: 5, truncated: false });
  assert.equal(book.engine.getStats().cachedFormulas, 5);
});

test('traceFormula adds the cell value, and #SPILL! as a last step when the array has no room', () => {
  const book = makeBook();
  const sheet = book.sheet();
  book.set('A1', 4);
  book.set('B1', '=A1*2+1');
  const trace = book.engine.traceFormula(sheet, 0, 1);
  assert.equal(trace.cellValue, 9);
  assert.equal(trace.result, 9);
  book.set('C1', '=SEQUENCE(2)');
  book.set('C2', 'x');
  const blocked = book.engine.traceFormula(sheet, 0, 2);
  assert.equal(blocked.cellValue, '#SPILL!');
  assert.deepEqual(blocked.steps[blocked.steps.length - 1], { kind: 'result', expression: 'C1', result: '#SPILL!' });
  book.put('C2', '');
  assert.equal(book.engine.traceFormula(sheet, 0, 2).cellValue, 1);
});

test('stats count work, and setWorkbook starts over', () => {
  const book = makeBook();
  book.set('A1', '=SEQUENCE(2)');
  book.set('B1', '=A1+A2');
  book.set('C1', '=NOW()');
  book.value('B1');
  book.value('B1');
  book.value('C1');
  const stats = book.engine.getStats();
  assert.deepEqual(
    { ...stats, evaluations: stats.evaluations > 0 },
    {
      evaluations: true,
      cacheHits: stats.cacheHits,
      invalidations: 1,
      fullResets: 0,
      cachedFormulas: 2,
      formulaNodes: 1,
      volatileFormulas: 1,
      spills: 1,
      directEdges: 2,
      rangeEdges: 0,
    },
    // B1's first evaluation is put off while the sheet's arrays claim their
    // areas; it had read A2 by then, so installing A1's spill invalidates it once.
    'B1 is invalidated once by the spill installed after it first read A2'
  );
  assert.ok(stats.cacheHits >= 1);
  assert.equal(book.engine.setWorkbook(book.model), book.engine);
  const after = book.engine.getStats();
  assert.equal(after.formulaNodes, 0);
  assert.equal(after.fullResets, 1);
  book.engine.resetStats();
  assert.equal(book.engine.getStats().fullResets, 0);
});

test('a named-formula context evaluates text as if it stood in a cell', () => {
  const book = makeBook();
  const sheet = book.sheet();
  book.set('A1', 3);
  book.set('A2', '=A1*2');
  const { evaluateFormula } = require('../../../engine/formula-engine.js');
  const plain = book.engine.namedFormulaContext(sheet, 1, 0);
  assert.equal(evaluateFormula('=A2+ROW()', plain), 8);
  assert.equal(book.engine.getStats().formulaNodes, 1, 'no edges recorded without a formula key');
  book.set('A3', '=A1*5');
  const guarded = book.engine.namedFormulaContext(sheet, 0, 2, null, new Set([book.key('A3')]));
  assert.equal(evaluateFormula('=A3', guarded), '#CYCLE!', 'the given stack counts as in progress');
});

test('cachedFormulas counts only current values across invalidations', () => {
  const book = makeBook();
  const sheet = book.sheet();
  book.set('A1', 1);
  book.set('B1', '=A1+1');
  book.set('B2', '=B1+1');
  book.set('B3', '=SUM(A1:A2)');
  book.set('D1', '=2*3');
  for (const address of ['B1', 'B2', 'B3', 'D1']) book.value(address);
  const cached = () => book.engine.getStats().cachedFormulas;
  assert.equal(cached(), 4);
  assert.equal(book.put('A1', 5), 4, 'A1 and its three readers');
  assert.equal(cached(), 1, 'only D1 stays current');
  assert.equal(book.value('B2'), 7);
  assert.equal(cached(), 3, 'D1, then B1 and B2 again');
  assert.equal(book.value('B3'), 5);
  assert.equal(cached(), 4);
  // A formula cleared while its value was dropped seeds no later range walk.
  book.put('A1', 6);
  book.put('B3', '');
  assert.equal(book.engine.invalidateRange(sheet, { minRow: 2, maxRow: 2, minCol: 1, maxCol: 1 }, { formulaChanged: false }), 0);
  assert.equal(book.value('B2'), 8);
  assert.equal(cached(), 3, 'B1, B2 and D1');
});

test('staleRangeCells weighs the large ranges read by the sheet\'s formulas that have no current value, each range once', () => {
  const book = makeBook(['Sheet1', 'Data']);
  const data = book.sheet('Data');
  const sheetId = book.sheet().id;
  for (let row = 0; row < 5000; row++) {
    data.cells.set(`${row}:0`, { v: row });
    data.cells.set(`${row}:1`, { v: 1 });
  }
  book.set('B1', '=SUM(Data!A1:A20000)');
  book.set('B2', '=AVERAGE(Data!A1:A20000)');
  book.set('B3', '=SUM(Data!A1:B5000)');
  book.set('B4', '=SUM(Data!B1:B100)');
  book.set('C1', '=SUM(A1:A5000)', 'Data');
  book.engine.buildDependencyGraph();
  const weighs = () => [book.engine.staleRangeCells(sheetId), book.engine.staleRangeCells(data.id)];
  assert.deepEqual(weighs(), [0, 0], 'every value current');
  book.put('A7', 70, 'Data');
  // A1:A20000 within the 5,000 rows held, once for two formulas; A1:B5000; not B1:B100.
  assert.deepEqual(weighs(), [15000, 5000]);
  book.value('B1');
  assert.deepEqual(weighs(), [15000, 5000], 'A1:A20000 is still read by B2');
  book.value('B2');
  assert.deepEqual(weighs(), [10000, 5000]);
  const stopped = book.engine.staleRangeCells(data.id, 1);
  assert.ok(stopped >= 1 && stopped <= 5000, `counting stops at the limit (${stopped})`);
});
