'use strict';
// Operators and criteria as other programs compute them from our ODS and
// XLSX: LibreOffice, recalculating on load, groups ^ from the left, and
// without an ODS file's calculation settings reads criteria as regular
// expressions, letter case as significant and a nearby label as a name.
// Every formula here must come out as the editor shows it, and come back
// from our own importer with the same value. Needs LibreOffice, and the C++
// build (vemra-export, vemra-import) for the XLSX and read-back parts.
const test = require('node:test');
const assert = require('node:assert/strict');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const WorkbookModelApi = require('../../../engine/workbook-model.js');
const { parseCellRef, cellRef } = require('../../../engine/formula-engine.js');
const { loadScripts } = require('../helpers/page-scripts.js');
const { put } = require('./fixture-workbook.js');
const { loadOdsInPage } = require('./load-ods.js');
const { missing, exportXlsx, importWorkbook, officeCsv, officeField } = require('./reference-readers.js');

const { VemraXlsxCopy } = loadScripts(['editor/assets/js/sheets-app/shell/work-steps.js', 'editor/assets/js/file-formats/formula-results.js', 'editor/assets/js/file-formats/xlsx-copy.js'], {
  VemraWorkbookModel: WorkbookModelApi,
  VemraFormulaEngine: require('../../../engine/formula-engine.js'),
});
const { ods } = loadOdsInPage();

const SHEET = 'Rules';
const DATA = [
  ['A1', 'apple'], ['A2', 'APPLE'], ['A3', 'a.b'], ['A4', 'axb'], ['A5', 'banana'], ['A6', 'a+b'],
  ['B1', '1'], ['B2', '2'], ['B3', '4'], ['B4', '8'], ['B5', '16'], ['B6', '32'],
  ['C1', '3'], ['C2', '2'], ['C3', '3'],
  // A label with a number below it, which a reader finding labels takes for a name.
  ['D1', 'Total'], ['D2', '5'],
];
// Operators: ^ chains (grouped from the right here), and the other
// precedences, which every reader shares.
const OPERATORS = [
  '=2^3^2', '=2^-3^2', '=2^-1^-1', '=4^0.5^2', '=C1^C2^C3', '=2^3^2%', '=SUM(C1:C3)^2^0.5', '=2^3^2=512', '=(2^3)^2',
  '=-2^2', '=-C1^2', '=2^-2', '=-SUM(C1:C2)^2', '=5%^2', '=2^50%', '=-50%', '=50%%',
  '=2*3^2', '=2^3*2', '=10-2^2', '=10-2-3', '=2/2/2', '=1+2&3', '="x"&1+2', '=2&3^2', '=-2&-3',
  '=1<2<3', '=3>2>1', '=1=1=TRUE', '="a"&1=1', '="b">"a"&"c"', '=SUM(C1:C3*2^2)',
];
// Criteria and text matching: wildcards, characters a regular expression
// would read, letter case, whole cells.
const CRITERIA = [
  '=COUNTIF(A1:A6,"a*")', '=COUNTIF(A1:A6,"A*")', '=COUNTIF(A1:A6,"?pple")', '=COUNTIF(A1:A6,"a.b")', '=COUNTIF(A1:A6,"a+b")',
  '=COUNTIF(A1:A6,"a?b")', '=COUNTIF(A1:A6,"*an*")', '=COUNTIF(A1:A6,"app")', '=COUNTIF(A1:A6,"apple")', '=COUNTIF(A1:A6,"[ab]*")',
  '=SUMIF(A1:A6,"a*",B1:B6)', '=SUMIFS(B1:B6,A1:A6,"*a*")', '=COUNTIFS(A1:A6,"?pple",B1:B6,">1")', '=AVERAGEIF(A1:A6,"a?b",B1:B6)',
  '=MAXIFS(B1:B6,A1:A6,"a*")', '=SEARCH("a*o","xxaxxo")', '=SEARCH("?p","apple")', '=SEARCH("(","a(b")',
  '="abc"="ABC"', '=A1=A2', '=MATCH("APPLE",A1:A6,0)', '=VLOOKUP("BANANA",A1:B6,2,FALSE)', '=Total*2',
];
const CASES = [...OPERATORS.map((formula, at) => [`F${at + 1}`, formula]), ...CRITERIA.map((formula, at) => [`H${at + 1}`, formula])];

function rulesWorkbook() {
  const model = new WorkbookModelApi.WorkbookModel();
  const sheet = model.sheets[0];
  model.renameSheet(sheet.id, SHEET);
  put(model, sheet, [...DATA, ...CASES]);
  return { model, sheet, engine: new CalculationEngine(model) };
}

// A number LibreOffice prints, also in the percent format it gives a result of %.
const printedNumber = (field) => (field.endsWith('%') ? Number(field.slice(0, -1)) / 100 : Number(field));

// Every formula whose value the reader (rows of CSV fields) shows otherwise
// than the editor, so a failure names each.
function differences(rows, model, sheet, engine) {
  const wrong = [];
  for (const [address, formula] of CASES) {
    const { row, col } = parseCellRef(address);
    const got = (rows[row] || [])[col] || '';
    const expected = officeField(engine, model, sheet, row, col);
    const same = 'number' in expected ? Math.abs(printedNumber(got) - expected.number) <= 1e-9 * Math.max(1, Math.abs(expected.number)) : got === expected.text;
    if (!same) wrong.push(`${formula}: ${got} where the editor shows ${'number' in expected ? expected.number : expected.text}`);
  }
  return wrong;
}

const skipUnless = (...readers) => ({ skip: readers.map(missing).find(Boolean) || false });
const odsBytes = (model, engine) => ods.build(ods.prepareDocument(model, engine), 'en').bytes;
const xlsxBytes = (model, engine) => exportXlsx(VemraXlsxCopy.prepare(model, engine));

test('LibreOffice computes every operator and criterion of our ODS as the editor shows it', skipUnless('office'), () => {
  const { model, sheet, engine } = rulesWorkbook();
  assert.deepEqual(differences(officeCsv(odsBytes(model, engine), [SHEET])[SHEET], model, sheet, engine), []);
});

test('LibreOffice computes every operator and criterion of our XLSX as the editor shows it', skipUnless('exporter', 'office'), () => {
  const { model, sheet, engine } = rulesWorkbook();
  assert.deepEqual(differences(officeCsv(xlsxBytes(model, engine), [SHEET], 'xlsx')[SHEET], model, sheet, engine), []);
});

// The workbook our importer makes of the file computes every formula as
// before: the parentheses written for other readers keep the meaning here.
function assertReadBack(document, engine, sheet) {
  const model = new WorkbookModelApi.WorkbookModel(document);
  const back = model.sheets[0];
  const backEngine = new CalculationEngine(model);
  for (const [address, formula] of CASES) {
    const { row, col } = parseCellRef(address);
    assert.deepEqual(backEngine.evaluateCell(back, row, col), engine.evaluateCell(sheet, row, col), `${cellRef(row, col)} ${formula}`);
  }
  assert.equal(model.getCell(back, 0, 5).f, '=2^(3^2)');
}

test('our importer reads the formulas of our ODS back to the same values', skipUnless('importer'), () => {
  const { model, sheet, engine } = rulesWorkbook();
  assertReadBack(importWorkbook(odsBytes(model, engine)), engine, sheet);
});

test('our importer reads the formulas of our XLSX back to the same values', skipUnless('exporter', 'importer'), () => {
  const { model, sheet, engine } = rulesWorkbook();
  assertReadBack(importWorkbook(xlsxBytes(model, engine), 'xlsx'), engine, sheet);
});
