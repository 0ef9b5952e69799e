'use strict';
// The engine with its fast paths on and off over one generated workbook of the
// calculation-speed bench's shapes (row products, VLOOKUP into a table fed by
// one rate, ROUND, row SUMs, IF, running-total chains, full-column summaries)
// plus spills, names and volatile functions, and exact-match lookups over a
// table of mixed keys with duplicates: every value equal after each edit.
const test = require('node:test');
const assert = require('node:assert/strict');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const { WorkbookModel } = require('../../../engine/workbook-model.js');
const { randomSource } = require('./random-workbooks.js');

const ROWS = 240;
const CHAIN = 40;
// Main's columns of growing and sliding range folds, read after the others.
const FOLD_COLS = [14, 15];
const TABLE = 30;
const READ_COLS = 14;
// Keys of the lookup table (Rates!H1:H30, values in I; across in row 51):
// duplicates, texts differing in case, numeric texts, logicals, a blank, a
// sum near 0.3, and texts with wildcard characters.
const KEYS = ['1', '="1"', 'abc', 'ABC', 'TRUE', '="true"', '=0.1+0.2', '', '2', '2', 'a*c', '0.3', '="2"', 'FALSE', '0'];
const LOOKUP_VALUE = '=CHOOSE(MOD(A{n}+C{n},11)+1,1,"1","ABC",TRUE,0.3,"",2,"a*c","2",FALSE,"missing")';

function buildModel() {
  const model = new WorkbookModel();
  model.renameSheet(model.sheets[0].id, 'Main');
  model.addSheet('Rates', { activate: false });
  const [main, rates] = model.sheets;
  for (let r = 0; r < ROWS; r++) {
    const n = r + 1;
    const cells = [
      1 + (r % 17),
      ((r * 37) % 500) / 10,
      (r * 7) % TABLE,
      `=A${n}*B${n}`,
      `=VLOOKUP(C${n},Rates!$A$1:$B$${TABLE},2,FALSE)`,
      `=ROUND(D${n}*E${n},2)`,
      `=SUM(D${n}:F${n})`,
      `=IF(G${n}>500,G${n}*0.9,G${n})`,
      r % CHAIN === 0 ? `=H${n}` : `=I${n - 1}+H${n}`,
      r % 10 === 0 ? `=SUM(OFFSET(H${n},0,0,5,1))+INDIRECT("Rates!D1")` : `=MATCH(C${n},Keys,0)`,
      LOOKUP_VALUE.replace(/\{n\}/g, n),
      `=VLOOKUP(K${n},Rates!$H$1:$I$${TABLE},2,0)`,
      `=MATCH(K${n},Rates!$H$1:$H$${TABLE},0)`,
      `=XMATCH(K${n},Rates!$H$1:$H$${TABLE})`,
    ];
    cells.forEach((value, c) => model.setRaw(main, r, c, String(value)));
    // Growing and sliding range folds, longer than the rows between kept fold states.
    model.setRaw(main, r, FOLD_COLS[0], `=SUM($H$1:H${n})`);
    model.setRaw(main, r, FOLD_COLS[1], `=MAX(G${Math.max(1, n - 39)}:G${n})+COUNT($E$1:E${n})`);
  }
  for (let k = 0; k < TABLE; k++) {
    model.setRaw(rates, k, 0, String(k));
    model.setRaw(rates, k, 1, `=ROUND(1+MOD(A${k + 1}*13,100)/100*$D$1,4)`);
    model.setRaw(rates, k, 7, KEYS[k % KEYS.length]);
    model.setRaw(rates, k, 8, `=${k}+D1`);
  }
  KEYS.forEach((key, c) => {
    model.setRaw(rates, 50, c, key);
    model.setRaw(rates, 51, c, `=${c}*D1`);
  });
  for (let r = 60; r < 120; r++) {
    model.setRaw(rates, r, 9, `=HLOOKUP(Main!K${r - 59},$A$51:$O$52,2,0)`);
    model.setRaw(rates, r, 10, `=XLOOKUP(Main!K${r - 59},$H$1:$H$${TABLE},$I$1:$I$${TABLE},"none")`);
    model.setRaw(rates, r, 11, `=XLOOKUP(Main!K${r - 59},$H$1:$H$${TABLE},$I$1:$I$${TABLE},"none",1)`);
    model.setRaw(rates, r, 12, `=XMATCH(Main!K${r - 59},$H$1:$H$${TABLE},-1)`);
  }
  model.setRaw(rates, 0, 3, '1.5');
  model.setRaw(rates, 1, 3, `=SUM(Main!G1:G${ROWS})`);
  model.setRaw(rates, 2, 3, `=MAX(Main!I1:I${ROWS})`);
  model.setRaw(rates, 3, 3, `=COUNT(Main!E1:E${ROWS})+Scaled`);
  model.setRaw(rates, 0, 5, '=SEQUENCE(4,2,D1)');
  model.setRaw(rates, 5, 3, '=SUM(F1#)');
  model.setRaw(rates, 6, 5, '=SORT(FILTER(B1:B30,B1:B30>1.7))');
  model.setRaw(rates, 7, 3, '=COUNT(F7#)');
  // A formula that reads another cell once its condition turns.
  ['0', '10', '20'].forEach((value, i) => model.setRaw(rates, 2 + i, 12, value));
  model.setRaw(rates, 2, 13, '=IF(M3>0,M4,M5)');
  model.namedRanges.push(
    { id: 'name-Keys', name: 'Keys', scope: 'workbook', sheetId: rates.id, range: { minRow: 0, maxRow: TABLE - 1, minCol: 0, maxCol: 0 } },
    { id: 'name-Scaled', name: 'Scaled', scope: 'workbook', sheetId: rates.id, formula: '=D1*2' }
  );
  return model;
}

// Reading from the bottom first meets a long range fold before its shorter prefixes.
function readAll(engine, model, bottomUp) {
  const values = [];
  for (const sheet of model.sheets) {
    for (let i = 0; i < ROWS + 2; i++) {
      const r = bottomUp ? ROWS + 1 - i : i;
      for (let c = 0; c < READ_COLS; c++) values.push(engine.evaluateCell(sheet, r, c));
      for (const c of FOLD_COLS) values.push(engine.evaluateCell(sheet, r, c));
    }
  }
  return values;
}

test('values with the fast paths on equal those with them off, after each edit', () => {
  const model = buildModel();
  const fast = new CalculationEngine(model);
  const plain = new CalculationEngine(model, { fastPaths: false });
  assert.deepEqual(readAll(fast, model), readAll(plain, model));
  const [main, rates] = model.sheets;
  const random = randomSource(32);
  const edits = [
    [main, 120, 0, '40'],
    [main, 80, 1, '77.5'],
    [rates, 0, 3, '2.25'],
    [rates, 4, 1, '9'],
    [main, 10, 2, '3'],
    [rates, 2, 7, 'ABC'],
    [rates, 0, 7, '=1/0'],
    [rates, 50, 1, '=NA()'],
    [rates, 0, 7, '5'],
    [rates, 50, 1, 'abc'],
    [rates, 7, 7, '2'],
    [rates, 8, 7, ''],
    [rates, 6, 7, '0.30000000000000004'],
    [rates, 2, 12, '1'],
    [rates, 3, 12, '11'],
  ];
  for (let i = 0; i < 12; i++) edits.push([random.pick([main, rates]), random.int(ROWS), random.int(3), String(random.int(50))]);
  // A typed spill, a reader of it, and the spill typed over again.
  edits.push([rates, 200, 0, '=SEQUENCE(3,2,Rates!D1)'], [rates, 201, 5, '=SUM(A201#)'], [rates, 200, 0, '5']);
  edits.forEach(([sheet, row, col, raw], i) => {
    model.setRaw(sheet, row, col, raw);
    for (const engine of [fast, plain]) engine.invalidateCell(sheet, row, col, { formulaChanged: true });
    const bottomUp = i % 2 === 0;
    const values = readAll(fast, model, bottomUp);
    assert.deepEqual(values, readAll(plain, model, bottomUp), `after ${sheet.name} ${row},${col} = ${raw}`);
    assert.ok(values.some((value) => typeof value === 'number' && value > 0));
  });
});

// A clean read takes a kept value only while the cell still holds a formula
// and is not volatile, as the full read does, whatever moved it or took it away.
test('a kept value is not read for a cell marked volatile or no longer holding a formula', () => {
  const cases = [
    ['marked volatile from a named-formula context', (engine, model, sheet) => engine.namedFormulaContext(sheet, 0, 1, engine.key(sheet, 0, 1)).markVolatile()],
    ['overwritten with a plain value before the change is reported', (engine, model, sheet) => model.setRaw(sheet, 0, 1, '7')],
    ['cleared before the change is reported', (engine, model, sheet) => model.setRaw(sheet, 0, 1, '')],
    ['its row deleted before the change is reported', (engine, model, sheet) => model.deleteRows(sheet, 0, 1)],
    ['moved down by a row inserted above it before the change is reported', (engine, model, sheet) => model.insertRows(sheet, 0, 1)],
    ['moved left by a column deleted before the change is reported', (engine, model, sheet) => model.deleteCols(sheet, 0, 1)],
    ['its sheet given another cell store before the change is reported', (engine, model, sheet) => (sheet.cells = new sheet.cells.constructor())],
    ['moved down by its cell store alone', (engine, model, sheet) => sheet.cells.moveAxis('row', (row) => row + 1)],
  ];
  for (const [label, change] of cases) {
    const results = [true, false].map((fastPaths) => {
      const model = new WorkbookModel();
      const sheet = model.sheets[0];
      model.setRaw(sheet, 0, 0, '2');
      model.setRaw(sheet, 0, 1, '=A1*10');
      const engine = new CalculationEngine(model, { fastPaths });
      // Evaluated, then read clean: the clean read keeps what it checked the value against.
      for (let read = 0; read < 2; read++) assert.equal(engine.evaluateCell(sheet, 0, 1), 20);
      change(engine, model, sheet);
      const before = engine.getStats().evaluations;
      return { value: engine.evaluateCell(sheet, 0, 1), evaluated: engine.getStats().evaluations - before };
    });
    assert.deepEqual(results[0], results[1], label);
  }
});

// A fold cut back by a change goes on from its old states only where its
// state is the same again and no changed row lies below: changes reported
// one by one without a read between, in either order. A longer count read
// after the change goes on past the old states' end.
test('a range fold takes up its old states again only past every changed row', () => {
  // [label, changes as [row, raw], formula rows read before, then after]
  const longFirst = [3, 0, 1, 2];
  const shortFirst = [0, 1, 2, 3];
  const cases = [
    ['a number changed, then one below turned to text', [[50, '7'], [200, 'x']], [0, 1, 2], longFirst],
    ['the same changes reported the other way round', [[200, 'x'], [50, '7']], [0, 1, 2], longFirst],
    ['a number changed to another', [[50, '7']], [0, 1, 2], longFirst],
    ['a number changed, then one further down changed back and forth', [[50, '7'], [260, '1'], [260, '261']], [0, 1, 2], longFirst],
    ['a number changed, the shorter count read first', [[50, '7']], longFirst, shortFirst],
  ];
  for (const [label, changes, readBefore, readAfter] of cases) {
    const results = [true, false].map((fastPaths) => {
      const model = new WorkbookModel();
      const sheet = model.sheets[0];
      for (let r = 0; r < 400; r++) model.setRaw(sheet, r, 0, String(r + 1));
      ['=COUNT(A1:A300)', '=SUM(A1:A300)', '=MAX(A1:A300)', '=COUNT(A1:A400)'].forEach((formula, r) => model.setRaw(sheet, r, 1, formula));
      const engine = new CalculationEngine(model, { fastPaths });
      const read = (rows) => rows.map((r) => engine.evaluateCell(sheet, r, 1));
      const before = read(readBefore);
      for (const [row, raw] of changes) {
        model.setRaw(sheet, row, 0, raw);
        engine.invalidateCell(sheet, row, 0, { formulaChanged: true });
      }
      return [before, read(readAfter)];
    });
    assert.deepEqual(results[0], results[1], label);
  }
});

// A change drops the kept range reads that hold a changed cell and cuts back
// the running totals it reaches: one edit changing a column above and below
// a read, a whole column, or cells below every read. Values equal those of an
// engine that keeps no reads, and reads holding no changed cell stay.
test('kept range reads holding a changed cell go, the others stay', () => {
  const build = (fastPaths) => {
    const model = new WorkbookModel();
    const sheet = model.sheets[0];
    model.setRaw(sheet, 0, 25, '1');
    model.setRaw(sheet, 0, 0, '=$Z$1');
    for (let r = 1; r < 1200; r++) model.setRaw(sheet, r, 0, `=A${r}+1`);
    for (let r = 0; r < 1200; r++) model.setRaw(sheet, r, 2, String(r % 7));
    // Column C changes above and below most of its readers when Z1 does.
    model.setRaw(sheet, 4, 2, '=$Z$1');
    model.setRaw(sheet, 899, 2, '=$Z$1*2');
    for (let r = 0; r < 600; r++) {
      model.setRaw(sheet, r, 1, `=SUM(A${r + 1}:A${r + 40})`);
      model.setRaw(sheet, r, 3, `=SUM(C${r + 100}:C${r + 140})`);
      model.setRaw(sheet, r, 4, `=SUM(C$1:C${r + 300})`);
    }
    const engine = new CalculationEngine(model, { fastPaths });
    const read = () => [1, 3, 4].flatMap((col) => Array.from({ length: 600 }, (_, r) => engine.evaluateCell(sheet, r, col)));
    return { model, sheet, engine, read };
  };
  const fast = build(true);
  const plain = build(false);
  assert.deepEqual(fast.read(), plain.read());
  const keptReads = () => fast.engine.rangeReads.bySheet.get(fast.sheet.id).size;
  // [label, row, col, raw, whether every kept read stays]
  const edits = [
    ['a chain below every read of it', 999, 0, '5', true],
    ['a value below every read of its column', 1100, 2, '9', true],
    ['the cell column C reads above and below its readers', 0, 25, '7', false],
    ['the head of the chain column A reads', 0, 0, '3', false],
    ['a value inside the running totals', 310, 2, '40', false],
  ];
  for (const [label, row, col, raw, stays] of edits) {
    const before = keptReads();
    for (const book of [fast, plain]) {
      book.model.setRaw(book.sheet, row, col, raw);
      book.engine.invalidateCell(book.sheet, row, col, { formulaChanged: true });
    }
    if (stays) assert.equal(keptReads(), before, label);
    assert.deepEqual(fast.read(), plain.read(), label);
  }
});
