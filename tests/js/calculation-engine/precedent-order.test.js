'use strict';
// Chains deeper than the nesting bound read from the bottom: the put-off
// cell's plain precedents are evaluated first. Every value equals that of the
// engine with its fast paths off (plain nesting and put-off reads), before and
// after an edit at the chain's head, on chains that the walk may take and on
// those it must give up on (loops, lazy branches, spills, errors).
const test = require('node:test');
const assert = require('node:assert/strict');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const { WorkbookModel } = require('../../../engine/workbook-model.js');

const ROWS = 300;

// Column A is the chain (A1 its head); each shape gives the formula of row n (1-based, n >= 2).
const SHAPES = [
  ['plain chain', (n) => `=A${n - 1}+1`],
  ['chain and a second column read by each row', (n) => `=A${n - 1}+B${n - 1}`, (sheet, model) => {
    for (let r = 1; r < ROWS; r++) model.setRaw(sheet, r, 1, `=A${r}*0+${r % 3}`);
  }],
  ['loop from the head to the bottom', (n) => `=A${n - 1}+1`, (sheet, model) => model.setRaw(sheet, 0, 0, `=A${ROWS}+1`)],
  ['cell reading itself in the middle', (n) => (n === 150 ? `=A149+A150` : `=A${n - 1}+1`)],
  ['lazy branch that skips a loop', (n) => (n === 150 ? `=IF(A149>0,A149+1,A${ROWS})` : `=A${n - 1}+1`)],
  ['chain through a spilled column', (n) => `=A${n - 1}+C${n}`, (sheet, model) => model.setRaw(sheet, 0, 2, `=SEQUENCE(${ROWS})`)],
  ['text and empty cells on the way', (n) => (n === 200 ? `=A199&"x"` : `=A${n - 1}+D${n}`), (sheet, model) => model.setRaw(sheet, 99, 3, '2')],
  ['diamond of two chains', (n) => `=A${n - 1}+E${n - 1}`, (sheet, model) => {
    for (let r = 1; r < ROWS; r++) model.setRaw(sheet, r, 4, `=A${r}-E${r}`);
  }],
];

function readFromBottom(engine, sheet) {
  const values = [];
  for (let r = ROWS - 1; r >= 0; r--) for (let c = 0; c < 5; c++) values.push(engine.evaluateCell(sheet, r, c));
  return values;
}

test('chains read from the bottom give the values of plain nested reads', () => {
  for (const [label, formula, extra] of SHAPES) {
    const model = new WorkbookModel();
    const sheet = model.sheets[0];
    model.setRaw(sheet, 0, 0, '1');
    for (let n = 2; n <= ROWS; n++) model.setRaw(sheet, n - 1, 0, formula(n));
    if (extra) extra(sheet, model);
    const fast = new CalculationEngine(model);
    const plain = new CalculationEngine(model, { fastPaths: false });
    assert.deepEqual(readFromBottom(fast, sheet), readFromBottom(plain, sheet), label);
    model.setRaw(sheet, 0, 0, '5');
    for (const engine of [fast, plain]) engine.invalidateCell(sheet, 0, 0, { formulaChanged: true });
    assert.deepEqual(readFromBottom(fast, sheet), readFromBottom(plain, sheet), `${label}, after an edit at the head`);
  }
});

test('a plain chain read from the bottom is evaluated about once per cell', () => {
  const model = new WorkbookModel();
  const sheet = model.sheets[0];
  model.setRaw(sheet, 0, 0, '1');
  for (let n = 2; n <= ROWS; n++) model.setRaw(sheet, n - 1, 0, `=A${n - 1}+1`);
  for (const [fastPaths, most] of [[true, ROWS + 64], [false, 2 * ROWS]]) {
    const engine = new CalculationEngine(model, { fastPaths });
    assert.equal(engine.evaluateCell(sheet, ROWS - 1, 0), ROWS);
    const { evaluations } = engine.getStats();
    assert.ok(evaluations <= most && evaluations >= ROWS - 1, `fast paths ${fastPaths}: ${evaluations} evaluations`);
  }
});
