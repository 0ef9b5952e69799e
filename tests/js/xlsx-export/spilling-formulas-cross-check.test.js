'use strict';
// Spilling formulas in the ODS and XLSX files we write, as other programs
// read them: LibreOffice Calc, recalculating on load, computes every cell of
// each spill as our engine shows it; openpyxl finds each XLSX formula as an
// array formula over its area with every cell's value; our own importer
// brings the formula back once, at its cell, spilling as before. Needs the
// C++ build (vemra-export, vemra-import), LibreOffice and python3-openpyxl.
const test = require('node:test');
const assert = require('node:assert/strict');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const WorkbookModelApi = require('../../../engine/workbook-model.js');
const { parseCellRef, cellRef } = require('../../../engine/formula-engine.js');
const { loadScripts } = require('../helpers/page-scripts.js');
const { cellsOf } = require('./cell-areas.js');
const { put } = require('../ods-export/fixture-workbook.js');
const { loadOdsInPage } = require('../ods-export/load-ods.js');
const { missing, exportXlsx, importWorkbook, openpyxlRead, officeCsv, officeField } = require('../ods-export/reference-readers.js');

const { VemraXlsxCopy } = loadScripts(['editor/assets/js/sheets-app/shell/work-steps.js', 'editor/assets/js/file-formats/formula-results.js', 'editor/assets/js/file-formats/xlsx-copy.js'], {
  VemraWorkbookModel: WorkbookModelApi,
  VemraFormulaEngine: require('../../../engine/formula-engine.js'),
});
const { ods } = loadOdsInPage();

const SHEET = 'Spills';
const DATA = [
  ['B2', '4'], ['B3', '12'], ['B4', '7'],
  ['C2', '1'], ['C3', '2'], ['C4', '3'],
];
// Each spilling formula, the area it covers, the text the XLSX file holds
// and whether LibreOffice (7.4 on Debian 12) knows its functions: it gives
// #NAME? for the newer ones, so those are checked there only in ODS, where
// they are written as their fixed results.
const SPILLS = [
  { what: 'a column', at: 'A6', formula: '=B2:B4*2', area: 'A6:A8', office: true },
  { what: 'a row', at: 'E1', formula: '=TRANSPOSE(B2:B4)', area: 'E1:G1', office: true },
  { what: 'a 2-D area', at: 'E3', formula: '=B2:C4*10', area: 'E3:F5', office: true },
  { what: 'logical values', at: 'E7', formula: '=B2:B4>5', area: 'E7:E9', office: true },
  { what: 'texts', at: 'F7', formula: '="n"&B2:B4', area: 'F7:F9', office: true },
  { what: 'SEQUENCE', at: 'H1', formula: '=SEQUENCE(2,3)', xlsx: '=_xlfn.SEQUENCE(2,3)', area: 'H1:J2', office: false },
  { what: 'SORT', at: 'H4', formula: '=SORT(B2:B4)', xlsx: '=_xlfn._xlws.SORT(B2:B4)', area: 'H4:H6', office: false },
  { what: 'FILTER', at: 'I4', formula: '=FILTER(B2:B4,B2:B4>5)', xlsx: '=_xlfn._xlws.FILTER(B2:B4,B2:B4>5)', area: 'I4:I5', office: false },
];
// Formulas reading spilled cells.
const READERS = [
  ['A10', '=SUM(A6:A8)'],
  ['A11', '=A7+1'],
  ['B11', '=SUM(E3:F5)'],
];
// A spill that other cells block: "#SPILL!" in the editor.
const BLOCKED = { at: 'K1', formula: '=B2:B4*2', blocker: ['K2', 'x'] };

function spillWorkbook() {
  const model = new WorkbookModelApi.WorkbookModel();
  const sheet = model.sheets[0];
  model.renameSheet(sheet.id, SHEET);
  put(model, sheet, [...DATA, ...SPILLS.map(({ at, formula }) => [at, formula]), ...READERS, [BLOCKED.at, BLOCKED.formula], BLOCKED.blocker]);
  // A cell with only a style inside a spill keeps the spilled value.
  model.applyStyle(sheet, { minRow: 6, maxRow: 6, minCol: 0, maxCol: 0 }, { bold: true });
  const engine = new CalculationEngine(model);
  return { model, sheet, engine };
}

// Every cell of every spill (the ones LibreOffice computes, unless `all`) and
// of the formulas reading them, with our engine's value.
function checkedCells(all) {
  const spills = SPILLS.filter((spill) => all || spill.office).flatMap((spill) => cellsOf(spill.area));
  return [...spills, ...READERS.map(([at]) => cellsOf(at)[0])];
}

// LibreOffice keeps a logical value as the number 1 or 0 shown as TRUE or
// FALSE; an array formula's logical results read from XLSX are shown as the
// numbers (`logicalNumbers`).
function assertOfficeShowsOurValues(rows, model, sheet, engine, cells, logicalNumbers = false) {
  for (const { row, col, address } of cells) {
    const got = (rows[row] || [])[col] || '';
    const expected = officeField(engine, model, sheet, row, col);
    if ('number' in expected) assert.ok(Math.abs(Number(got) - expected.number) < 1e-9, `${address}: ${got} vs ${expected.number}`);
    else if (logicalNumbers && typeof engine.evaluateCell(sheet, row, col) === 'boolean') assert.equal(got, expected.text === 'TRUE' ? '1' : '0', address);
    else assert.equal(got, expected.text, address);
  }
}

const skipUnless = (...readers) => ({ skip: readers.map(missing).find(Boolean) || false });

test('the editor spills each formula over the area it is checked on', () => {
  const { sheet, engine } = spillWorkbook();
  for (const { what, at, area } of SPILLS) {
    const { row, col } = parseCellRef(at);
    engine.evaluateCell(sheet, row, col);
    const found = engine.spillRangeForAnchor(sheet, row, col);
    assert.ok(found, what);
    assert.equal(`${cellRef(found.minRow, found.minCol)}:${cellRef(found.maxRow, found.maxCol)}`, area, what);
  }
  const blocked = parseCellRef(BLOCKED.at);
  assert.equal(engine.evaluateCell(sheet, blocked.row, blocked.col), '#SPILL!');
});

test('LibreOffice computes every spilled cell of our ODS as the editor shows it', skipUnless('office'), () => {
  const { model, sheet, engine } = spillWorkbook();
  const bytes = ods.build(ods.prepareDocument(model, engine), 'en').bytes;
  assertOfficeShowsOurValues(officeCsv(bytes, [SHEET]).Spills, model, sheet, engine, checkedCells(true));
});

test('LibreOffice computes every spilled cell of our XLSX as the editor shows it', skipUnless('exporter', 'office'), () => {
  const { model, sheet, engine } = spillWorkbook();
  const bytes = exportXlsx(VemraXlsxCopy.prepare(model, engine));
  assertOfficeShowsOurValues(officeCsv(bytes, [SHEET], 'xlsx').Spills, model, sheet, engine, checkedCells(false), true);
});

test('openpyxl reads each spilling formula of our XLSX as an array formula over its area, with every value', skipUnless('exporter', 'openpyxl'), () => {
  const { model, sheet, engine } = spillWorkbook();
  const bytes = exportXlsx(VemraXlsxCopy.prepare(model, engine));
  const formulas = openpyxlRead(bytes).sheets[0].cells;
  const cached = openpyxlRead(bytes, true).sheets[0].cells;
  for (const { what, at, formula, xlsx, area } of SPILLS) {
    assert.deepEqual([formulas[at].value, formulas[at].arrayRef], [xlsx || formula, area], what);
    for (const { row, col, address } of cellsOf(area)) {
      const shown = engine.evaluateCell(sheet, row, col);
      assert.equal(cached[address].value, shown, `${what}: ${address}`);
      if (address !== at) assert.equal(formulas[address].arrayRef, null, `${what}: ${address} holds a value only`);
    }
  }
  assert.equal(cached.A7.bold, true, 'the styled cell keeps its style');
  // Programs that spill find it blocked too.
  assert.deepEqual([formulas[BLOCKED.at].value, formulas[BLOCKED.at].arrayRef, cached[BLOCKED.at].value], [BLOCKED.formula, BLOCKED.at, '#SPILL!']);
});

// The imported document loaded as the editor loads it: each formula once, at
// its cell, and every value of its spill computed again.
function assertReadBackSpilling(document, engine, sheet, translated) {
  const model = new WorkbookModelApi.WorkbookModel(document);
  const back = model.sheets[0];
  const backEngine = new CalculationEngine(model);
  for (const { what, at, formula, area } of SPILLS.filter(translated)) {
    for (const { row, col, address } of cellsOf(area)) {
      const record = model.getCell(back, row, col);
      if (address === at) assert.equal(record && record.f, formula, what);
      else assert.equal(record, null, `${what}: nothing stored at ${address}`);
    }
  }
  for (const { row, col, address } of checkedCells(true)) {
    assert.equal(backEngine.evaluateCell(back, row, col), engine.evaluateCell(sheet, row, col), address);
  }
}

test('our importer reads the spilling formulas of our XLSX back at their cells only', skipUnless('exporter', 'importer'), () => {
  const { model, sheet, engine } = spillWorkbook();
  const document = importWorkbook(exportXlsx(VemraXlsxCopy.prepare(model, engine)), 'xlsx');
  assertReadBackSpilling(document, engine, sheet, () => true);
});

test('our importer reads the spilling formulas of our ODS back at their cells only', skipUnless('importer'), () => {
  const { model, sheet, engine } = spillWorkbook();
  const document = importWorkbook(ods.build(ods.prepareDocument(model, engine), 'en').bytes);
  // The newer functions are written as their fixed results.
  assertReadBackSpilling(document, engine, sheet, (spill) => ods.ofFormula(spill.formula) !== null);
});
