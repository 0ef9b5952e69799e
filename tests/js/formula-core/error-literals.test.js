'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const engine = require('../../../engine/formula-engine.js');
const { makeContext } = require('./fixture.js');
const { makeBook } = require('../calculation-engine/fixture.js');

const { ERR } = engine;

test('an error written in a formula is that error', () => {
  const context = makeContext(engine, { Sheet1: { A1: 5 } });
  const cases = [
    ['=ISNA(#N/A)', true],
    ['=IFERROR(#DIV/0!,"x")', 'x'],
    ['=#REF!*2', ERR.REF],
    ['=ISERROR(#VALUE!)', true],
    ['=ISNA(#DIV/0!)', false],
    ['=ISERR(#N/A)', false],
    ['=IFNA(#N/A,0)', 0],
    ['=SUM(A1,#NUM!)', ERR.NUM],
    ['=#n/a', ERR.NA],
    ['=#NAME?&"x"', ERR.NAME],
    ['=ERROR.TYPE(#null!)', 1],
    ['=ERROR.TYPE(#N/A)', 7],
    ['=ERROR.TYPE(#SPILL!)', ERR.NA],
    // A reference on another sheet that is gone, as other programs write it.
    ['=Data!#REF!+1', ERR.REF],
    ["='My Data'!#REF!", ERR.REF],
    // Not errors: the parse fails.
    ['=#FOO!', ERR.VALUE],
    ['=#N/A1', ERR.VALUE],
    ['=#REF!A1', ERR.VALUE],
    ['=Data!#', ERR.VALUE],
  ];
  for (const [formula, expected] of cases) {
    assert.deepEqual(engine.evaluateFormula(formula, context), expected, formula);
  }
});

test('Evaluate Formula writes an error literal as itself', () => {
  const context = makeContext(engine, {});
  const steps = engine.evaluateFormulaTrace('=IFERROR(#DIV/0!,"x")&#N/A', context).steps;
  assert.deepEqual(
    steps.map((step) => [step.expression, step.result]),
    [['IFERROR(#DIV/0!,"x")', '"x"'], ['"x" & #N/A', ERR.NA], ['Result', ERR.NA]],
  );
});

test('a formula whose reference a row deletion removed shows #REF!', () => {
  const book = makeBook(['Sheet1', 'Other']);
  book.set('A2', '5');
  book.set('B1', '=A2*2');
  book.set('B3', '=IFERROR(A2,"gone")');
  book.set('A2', '7', 'Other');
  book.set('C1', '=Other!A2*2');
  book.model.deleteRows(book.sheet(), 1);
  book.model.deleteRows(book.sheet('Other'), 1);
  book.engine.invalidateAll();
  const formula = (address) => {
    const { row, col } = engine.parseCellRef(address);
    return book.model.getCell(book.sheet(), row, col).f;
  };
  assert.deepEqual(
    ['B1', 'B2', 'C1'].map((address) => [formula(address), book.value(address)]),
    [['=#REF!*2', ERR.REF], ['=IFERROR(#REF!,"gone")', 'gone'], ['=#REF!*2', ERR.REF]],
  );
});
