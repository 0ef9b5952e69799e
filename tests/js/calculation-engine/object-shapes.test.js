'use strict';
// The shapes V8 gives the objects every calculation reads: a sheet must stay a
// plain object with fixed members (not a hash table), and the objects made
// while calculating must keep the shapes of those kept for them, or an idle
// page drops the calculation's optimized code. Checked in a child process that may
// ask V8 about shapes.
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
      Array: [...engine.rangeReads.bySheet.get(sheet.id).values()].map((kept) => kept.entry.list).find(Array.isArray),
    };
    results.kept = globalThis.VemraCalculationEngineParts.keys
      .keptShapes()
      .map((kept) => [kept.constructor.name, sameShape(kept, made[kept.constructor.name])])
      .sort((a, b) => a[0].localeCompare(b[0]));
    results.parser = sameShape(new formulaParts.Parser('A1*3', evaluation), formulaParts.parserShapeKeeper);
    // A copy's references, made per read, take the shapes of its template's.
    const template = formulaParts.textReading('Rates!B7+C7');
    const copy = formulaParts.textReading('Rates!B8+C8');
    results.references = [0, 2].map((index) => sameShape(formulaParts.copiedReadings.refAt(copy, index), template[index].ref));
  `);
  assert.deepEqual(results, {
    kept: [
      ['Array', true],
      ['CellPositionMap', true],
      ['FormulaContext', true],
      ['FormulaEvaluation', true],
      ['KeyStack', true],
      ['PositionTable', true],
      ['RangeEdgeIndex', true],
      ['SheetValues', true],
    ],
    parser: true,
    references: [true, true],
  });
});
