'use strict';
// The shapes V8 gives the objects every calculation reads: a sheet must stay a
// plain object with fixed members (not a hash table), and the objects made
// while calculating must keep the shapes of those kept for them, or an idle
// page drops the calculation's optimized code. A small workbook kept
// calculated does the same for the model's and the engine's own objects.
// Checked in a child process that may ask V8 about shapes.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const ROOT = path.resolve(__dirname, '../../..');

function runWithShapes(body) {
  const script = `
    'use strict';
    const { WorkbookModel } = require(${JSON.stringify(path.join(ROOT, 'engine/workbook-model.js'))});
    const { CalculationEngine } = require(${JSON.stringify(path.join(ROOT, 'engine/calculation-engine.js'))});
    const fast = (object) => %HasFastProperties(object);
    const sameShape = (a, b) => %HaveSameMap(a, b);
    const results = {};
    ${body}
    process.stdout.write(JSON.stringify(results));
  `;
  const run = spawnSync(process.execPath, ['--allow-natives-syntax', '--expose-gc', '-e', script], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return JSON.parse(run.stdout);
}

test('sheets made, read from a document and duplicated keep fixed members', () => {
  const results = runWithShapes(`
    const model = new WorkbookModel({ sheets: [{ id: 'read', name: 'Read', cells: [[0, 0, { v: 1 }]], freeze: { rows: 1, cols: 0 }, tabColor: '#112233', merges: [{ minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 }] }] });
    model.addSheet('Added');
    model.duplicateSheet(model.sheets[0].id);
    results.sheets = model.sheets.map((sheet) => [sheet.name, fast(sheet)]);
  `);
  assert.deepEqual(results.sheets, [
    ['Read', true],
    ['Read Copy', true],
    ['Added', true],
  ]);
});

test('the objects made while calculating share the shapes kept for them after a workbook is dropped', () => {
  const results = runWithShapes(`
    const book = () => {
      const model = new WorkbookModel({ sheets: [{ id: 's', name: 'S', cells: [[0, 0, { v: 2 }], [1, 0, { f: '=A1*3' }], [2, 0, { f: '=SUM(A1:A2)+LET(x,A1,x*2)' }], [3, 0, { f: '=VLOOKUP(6,A1:A2,1,0)' }]] }] });
      const engine = new CalculationEngine(model);
      for (let row = 0; row < 4; row++) engine.evaluateCell(model.sheets[0], row, 0);
      return { model, engine };
    };
    book();
    for (let i = 0; i < 3; i++) global.gc();
    const { model, engine } = book();
    const sheet = model.sheets[0];
    const formulaParts = globalThis.VemraFormulaEngineParts;
    const evaluation = engine.formulaEvaluation(sheet, 1, 0, 2 ** 35 + 7);
    const sheetValues = engine.cache.positions.get(sheet.id);
    // One object of each kind the engine made, by the name of its kind.
    const made = {
      FormulaEvaluation: evaluation,
      FormulaContext: engine.makeContext({ sheet, row: 1, col: 0, formulaKey: null, nameStack: null, lambdaDepth: 0 }),
      KeyStack: engine.spareRun.path,
      SheetValues: sheetValues,
      PositionTable: sheetValues.values,
      RangeEdgeIndex: engine.rangeIndexes.get(sheet.id),
      CellPositionMap: engine.rangeDependentsBySheet.get(sheet.id),
      CellKeySet: new globalThis.VemraCalculationEngineParts.CellKeySet([2 ** 35 + 7]),
      WorkbookModel: model,
      CalculationEngine: engine,
    };
    const keptShapes = globalThis.VemraCalculationEngineParts.keys.keptShapes();
    results.kept = keptShapes
      .map((kept) => [kept.constructor.name, sameShape(kept, made[kept.constructor.name])])
      .sort((a, b) => a[0].localeCompare(b[0]));
    // What the kept workbook holds shares the shapes of what a workbook read later holds.
    const inner = (book, calculator) => {
      const cells = book.sheets[0].cells;
      return { sheet: book.sheets[0], cells, rows: cells.rows, line: cells.rows.get(0), cache: calculator.cache, rangeReads: calculator.rangeReads, visitMarks: calculator.visitMarks, storedKeys: calculator.storedKeys };
    };
    const keptBook = inner(keptShapes.find((kept) => kept instanceof WorkbookModel), keptShapes.find((kept) => kept instanceof CalculationEngine));
    const laterBook = inner(model, engine);
    results.differing = Object.keys(laterBook).filter((name) => !sameShape(keptBook[name], laterBook[name]));
    results.parser = sameShape(new formulaParts.Parser('A1*3', evaluation), formulaParts.parserShapeKeeper);
    // A copy's references, made per read, take the shapes of its template's.
    const template = formulaParts.textReading('Rates!B7+C7');
    const copy = formulaParts.textReading('Rates!B8+C8');
    results.references = [0, 2].map((index) => sameShape(formulaParts.copiedReadings.refAt(copy, index), template[index].ref));
  `);
  assert.deepEqual(results, {
    kept: [
      ['CalculationEngine', true],
      ['CellKeySet', true],
      ['CellPositionMap', true],
      ['FormulaContext', true],
      ['FormulaEvaluation', true],
      ['KeyStack', true],
      ['PositionTable', true],
      ['RangeEdgeIndex', true],
      ['SheetValues', true],
      ['WorkbookModel', true],
    ],
    differing: [],
    parser: true,
    references: [true, true],
  });
});
