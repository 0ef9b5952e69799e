'use strict';
// Formulas that compute one value from several (a sum of products, a bare
// range), as other programs read our ODS and XLSX: those programs read a
// range at the formula's own row unless the file marks the formula as an
// array formula, so each such formula is one over its own cell, and
// LibreOffice, recalculating on load, computes what the editor shows;
// ordinary formulas stay ordinary. A formula no form reproduces is named in
// the save question. Our importer brings each back as one formula at its
// cell. Needs the C++ build (vemra-export, vemra-import), LibreOffice and
// python3-openpyxl.
const test = require('node:test');
const assert = require('node:assert/strict');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const WorkbookModelApi = require('../../../engine/workbook-model.js');
const { parseCellRef } = require('../../../engine/formula-engine.js');
const { loadScripts } = require('../helpers/page-scripts.js');
const { cellsOf } = require('./cell-areas.js');
const { put } = require('../ods-export/fixture-workbook.js');
const { loadOdsInPage, readArchive } = require('../ods-export/load-ods.js');
const { missing, exportXlsx, importWorkbook, openpyxlRead, officeCsv, officeField, xlsxParts } = require('../ods-export/reference-readers.js');

const { VemraXlsxCopy, VemraFormulaResults } = loadScripts(['editor/assets/js/sheets-app/shell/work-steps.js', 'editor/assets/js/file-formats/formula-results.js', 'editor/assets/js/file-formats/xlsx-copy.js'], {
  VemraWorkbookModel: WorkbookModelApi,
  VemraFormulaEngine: require('../../../engine/formula-engine.js'),
});
const { ods, zip } = loadOdsInPage();

const SHEET = 'Arrays';
const DATA = [
  ['A1', '1'], ['A2', '3'], ['A3', '5'], ['A4', '2'], ['A5', '4'],
  ['B1', '10'], ['B2', '4'], ['B3', '12'], ['B4', '7'], ['B5', '8'],
  ['C2', '1'], ['C3', '2'], ['C4', '3'],
];
// Each formula, where it stands, the area the file's array formula covers
// (none: an ordinary formula) and its text in XLSX where that differs. The
// rows below the data read every range at a row it does not cover; the bare
// range in row 2 reads another of its cells there.
const CASES = [
  { what: 'a sum over a product of ranges', at: 'E7', formula: '=SUM(B2:B4*C2:C4)', area: 'E7' },
  { what: 'a conditional sum without SUMPRODUCT', at: 'E8', formula: '=SUM((A1:A5>2)*B1:B5)', area: 'E8' },
  { what: 'a bare range in another row', at: 'E2', formula: '=A1:A3', area: 'E2' },
  { what: 'TEXTJOIN over texts made from a range', at: 'E9', formula: '=TEXTJOIN(", ",TRUE,"n"&B2:B4)', xlsx: '=_xlfn.TEXTJOIN(", ",TRUE,"n"&B2:B4)', area: 'E9' },
  { what: 'a spill from a single cell', at: 'G1', formula: '=A1:A3*2', area: 'G1:G3' },
  // Counted: LibreOffice shows a logical of an XLSX array formula as a number.
  { what: 'ISFORMULA of a range, which inspects its first cell', at: 'E11', formula: '=ISFORMULA(E2:E4)+0', xlsx: '=_xlfn.ISFORMULA(E2:E4)+0', area: 'E11' },
  { what: 'TYPE of a range, which takes it whole', at: 'E14', formula: '=TYPE(B2:B4)', area: 'E14' },
  { what: 'an ordinary sum', at: 'E10', formula: '=SUM(B2:B4)', area: null },
];
// Formulas whose value no form gives other programs: the editor reads the
// first value of a range where an array formula reads every one (ABS and
// IF take one value here), or every value where an array formula hands
// over one at a time (CONCATENATE joins a range here). Written as they are
// and named.
const NAMED = [
  { what: 'a maximum of magnitudes', at: 'E12', formula: '=MAX(ABS(B2:B4))' },
  { what: 'TEXTJOIN over IF of a range', at: 'E13', formula: '=TEXTJOIN(",",TRUE,IF(A1:A5>2,B1:B5,""))', xlsx: '=_xlfn.TEXTJOIN(",",TRUE,IF(A1:A5>2,B1:B5,""))' },
  { what: 'CONCATENATE of a range', at: 'E15', formula: '=CONCATENATE("n",B2:B4)' },
];

function arrayWorkbook() {
  const model = new WorkbookModelApi.WorkbookModel();
  const sheet = model.sheets[0];
  model.renameSheet(sheet.id, SHEET);
  put(model, sheet, [...DATA, ...CASES.map(({ at, formula }) => [at, formula]), ...NAMED.map(({ at, formula }) => [at, formula])]);
  return { model, sheet, engine: new CalculationEngine(model) };
}

// Every cell each case's file formula covers.
const checkedCells = () => CASES.flatMap(({ at, area }) => cellsOf(area || at));

// Every cell LibreOffice shows otherwise than the editor, so a failure names each case.
function assertOfficeShowsOurValues(rows, model, sheet, engine) {
  const wrong = [];
  for (const { row, col, address } of checkedCells()) {
    const got = (rows[row] || [])[col] || '';
    const expected = officeField(engine, model, sheet, row, col);
    const same = 'number' in expected ? Math.abs(Number(got) - expected.number) < 1e-9 : got === expected.text;
    if (!same) wrong.push(`${address}: ${got} where the editor shows ${'number' in expected ? expected.number : expected.text}`);
  }
  assert.deepEqual(wrong, []);
}

const skipUnless = (...readers) => ({ skip: readers.map(missing).find(Boolean) || false });
const odsBuilt = (model, engine) => ods.build(ods.prepareDocument(model, engine), 'en');
const xlsxBytes = (model, engine) => exportXlsx(VemraXlsxCopy.prepare(model, engine));

test('the editor shows the values the files are checked against', () => {
  const { sheet, engine } = arrayWorkbook();
  const shown = (address) => engine.evaluateCell(sheet, parseCellRef(address).row, parseCellRef(address).col);
  assert.deepEqual(
    ['E7', 'E8', 'E2', 'E9', 'G1', 'G2', 'G3', 'E10', 'E11', 'E14', 'E12', 'E13', 'E15'].map(shown),
    [49, 24, 1, 'n4, n12, n7', 2, 6, 10, 23, 1, 64, 4, '', 'n4127'],
  );
});

test('LibreOffice computes each formula of our ODS as the editor shows it', skipUnless('office'), () => {
  const { model, sheet, engine } = arrayWorkbook();
  assertOfficeShowsOurValues(officeCsv(odsBuilt(model, engine).bytes, [SHEET])[SHEET], model, sheet, engine);
});

test('LibreOffice computes each formula of our XLSX as the editor shows it', skipUnless('exporter', 'office'), () => {
  const { model, sheet, engine } = arrayWorkbook();
  assertOfficeShowsOurValues(officeCsv(xlsxBytes(model, engine), [SHEET], 'xlsx')[SHEET], model, sheet, engine);
});

// The attributes of the ODS cell tag holding the formula, as written.
function odsCellTag(content, formula) {
  const written = ods.ofFormula(formula).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  const tags = content.match(/<table:table-cell [^>]*>/g).filter((tag) => tag.includes(`table:formula="${written}"`));
  assert.equal(tags.length, 1, formula);
  return tags[0];
}

// The columns and rows of the matrix the ODS cell covers, or null.
function matrixOf(tag) {
  const columns = tag.match(/table:number-matrix-columns-spanned="(\d+)"/);
  const rows = tag.match(/table:number-matrix-rows-spanned="(\d+)"/);
  return columns && rows ? [Number(columns[1]), Number(rows[1])] : null;
}

const spanOf = (area) => {
  const cells = cellsOf(area);
  const last = cells[cells.length - 1];
  return [last.col - cells[0].col + 1, last.row - cells[0].row + 1];
};

test('our ODS holds each formula as a matrix over the area it computes, and the others as they are', async () => {
  const { model, engine } = arrayWorkbook();
  const content = (await readArchive(zip, odsBuilt(model, engine).bytes)).texts['content.xml'];
  for (const { what, formula, area } of CASES) assert.deepEqual(matrixOf(odsCellTag(content, formula)), area ? spanOf(area) : null, what);
  for (const { what, formula } of NAMED) assert.equal(matrixOf(odsCellTag(content, formula)), null, what);
});

test('openpyxl reads each formula of our XLSX as an array formula over the area it computes, with its value', skipUnless('exporter', 'openpyxl', 'unzip'), () => {
  const { sheet, engine, model } = arrayWorkbook();
  const bytes = xlsxBytes(model, engine);
  const formulas = openpyxlRead(bytes).sheets[0].cells;
  const cached = openpyxlRead(bytes, true).sheets[0].cells;
  for (const { what, at, formula, xlsx, area } of CASES) {
    assert.deepEqual([formulas[at].value, formulas[at].arrayRef], [xlsx || formula, area], what);
    const { row, col } = parseCellRef(at);
    assert.equal(cached[at].value, engine.evaluateCell(sheet, row, col), what);
  }
  for (const { what, at, formula, xlsx } of NAMED) assert.deepEqual([formulas[at].value, formulas[at].arrayRef], [xlsx || formula, null], what);
  // An array formula over one cell is not one that spills: a bare range would.
  const sheetXml = xlsxParts(bytes)['xl/worksheets/sheet1.xml'];
  const bare = sheetXml.match(/<c r="E2"[^>]*>.*?<\/c>/)[0];
  assert.match(bare, /<f t="array" ref="E2">A1:A3<\/f>/);
  assert.doesNotMatch(bare, /cm=/);
});

// The imported document loaded as the editor loads it: each formula once, at
// its cell, nothing else stored where it computes, and every value again.
function assertReadBack(document, engine, sheet) {
  const model = new WorkbookModelApi.WorkbookModel(document);
  const back = model.sheets[0];
  const backEngine = new CalculationEngine(model);
  for (const { what, at, formula, area } of [...CASES, ...NAMED]) {
    for (const { row, col, address } of cellsOf(area || at)) {
      const record = model.getCell(back, row, col);
      if (address === at) assert.deepEqual([record && record.f, record && 'v' in record], [formula, false], what);
      else assert.equal(record, null, `${what}: nothing stored at ${address}`);
    }
  }
  for (const { row, col, address } of [...checkedCells(), ...NAMED.flatMap(({ at }) => cellsOf(at))]) {
    assert.equal(backEngine.evaluateCell(back, row, col), engine.evaluateCell(sheet, row, col), address);
  }
}

test('our importer reads each formula of our XLSX back at its cell only', skipUnless('exporter', 'importer'), () => {
  const { model, sheet, engine } = arrayWorkbook();
  assertReadBack(importWorkbook(xlsxBytes(model, engine), 'xlsx'), engine, sheet);
});

test('our importer reads each formula of our ODS back at its cell only', skipUnless('importer'), () => {
  const { model, sheet, engine } = arrayWorkbook();
  assertReadBack(importWorkbook(odsBuilt(model, engine).bytes), engine, sheet);
});

test('the ODS and XLSX save questions name the formulas other programs compute otherwise', () => {
  const { model, engine } = arrayWorkbook();
  const named = [
    `${SHEET}: 2 formula(s) read the first value of a range where other programs read every value, so those programs may show another result.`,
    `${SHEET}: 1 formula(s) read every value of a range where other programs read one value, so those programs may show another result.`,
  ];
  assert.deepEqual(Array.from(odsBuilt(model, engine).warnings).filter((line) => line.includes('value of a range')), named);
  assert.deepEqual(Array.from(VemraFormulaResults.rangeReadingNotes(VemraXlsxCopy.prepare(model, engine), 'en')), named);
});
