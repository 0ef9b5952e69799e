'use strict';
// Array formulas, ordinary formulas reading ranges, 3-D spans, names of whole
// rows and 1904 date-times in files other programs write: what our importer
// (build/vemra-import) brings in shows in the editor the values the file
// shows. Each file's values are recorded here, and LibreOffice, recalculating
// the same file on load, is checked to show them too where it is installed.
const test = require('node:test');
const assert = require('node:assert/strict');
const { parseCellRef, cellRef } = require('../../../engine/formula-engine.js');
const { cellsOf } = require('../xlsx-export/cell-areas.js');
const { missing, importWorkbook, officeCsvFiles, officeField } = require('../ods-export/reference-readers.js');
const { xml, xlsxBytes, odsBytes, opened } = require('./imported-workbooks.js');

const skipUnless = (...readers) => ({ skip: readers.map(missing).find(Boolean) || false });

const DATA = [['A1', 1], ['A2', 2], ['A3', 3], ['K2', 101]];
// Each formula where it stands, the area of the file's array formula (none:
// an ordinary formula; `dynamic`: marked as one that spills) and the values
// the file shows over its cells, which it keeps as their cached values.
const FORMULAS = [
  { what: 'a bare range that spills', at: 'B1', formula: 'A1:A3', area: 'B1:B3', dynamic: true, shows: [1, 2, 3] },
  { what: 'a bare range over its area', at: 'Q1', formula: 'A1:A3', area: 'Q1:Q3', shows: [1, 2, 3] },
  { what: 'one value over an area', at: 'D1', formula: 'A1', area: 'D1:E2', shows: [1, 1, 1, 1] },
  { what: 'a column repeated over three', at: 'G1', formula: 'A1:A2', area: 'G1:I2', shows: [1, 1, 1, 2, 2, 2] },
  { what: 'a result smaller than its area', at: 'O1', formula: 'A1:A2*1', area: 'O1:O4', shows: [1, 2, '#N/A', '#N/A'] },
  { what: 'an array result over one cell', at: 'K1', formula: 'A1:A3*2', area: 'K1', shows: [2] },
  { what: 'a range read at the formula\'s row', at: 'M2', formula: 'A1:A3*2', shows: [4] },
  { what: 'a range beside the formula\'s row', at: 'M5', formula: 'A1:A3*2', shows: ['#VALUE!'] },
];
// Formulas reading those cells, and what they show.
const READERS = [
  ['B5', 'SUM(B1:B3)', 6],
  ['Q5', 'SUM(Q1:Q3)', 6],
  ['D5', 'SUM(D1:E2)', 4],
  ['G5', 'COUNT(G1:I2)', 6],
  ['O5', 'COUNT(O1:O4)', 2],
  ['K5', 'K1+K2', 103],
  ['M6', 'M2+1', 5],
];
// What the open notice names: the formulas whose cells keep their values.
const KEPT_AS_VALUES = ['S!D1 (=A1)', 'S!G1 (=A1:A2)', 'S!O1 (=A1:A2*1)', 'S!M5 (=A1:A3*2)'];

const DYNAMIC_ARRAY_METADATA =
  '<metadataTypes count="1"><metadataType name="XLDAPR" minSupportedVersion="120000" copy="1" pasteAll="1" pasteValues="1" merge="1" splitFirst="1" rowColShift="1" clearFormats="1" clearComments="1" assign="1" coerce="1" cellMeta="1"/></metadataTypes>' +
  '<futureMetadata name="XLDAPR" count="1"><bk><extLst><ext uri="{bdbb8cdc-fa1e-496e-a857-3c3f30c029c3}"><xda:dynamicArrayProperties fDynamic="1" fCollapsed="0"/></ext></extLst></bk></futureMetadata>' +
  '<cellMetadata count="1"><bk><rc t="1" v="0"/></bk></cellMetadata>';

// Every cell of the sheet: {formula, area, dynamic} for a formula's own
// cell, and the value the file keeps in it, by A1 text.
function sheetCells() {
  const cells = new Map(DATA.map(([at, value]) => [at, { value }]));
  for (const { at, formula, area, dynamic, shows } of FORMULAS) {
    cellsOf(area || at).forEach(({ address }, n) => cells.set(address, { value: shows[n] }));
    Object.assign(cells.get(at), { formula, area, dynamic });
  }
  for (const [at, formula] of READERS) cells.set(at, { formula });
  return cells;
}

const isError = (value) => typeof value === 'string' && value.startsWith('#');

function xlsxCell(address, { formula, area, dynamic, value }) {
  const type = isError(value) ? ' t="e"' : '';
  const mark = dynamic ? ' cm="1"' : '';
  const written = formula === undefined ? '' : area ? `<f t="array" ref="${area}">${xml(formula)}</f>` : `<f>${xml(formula)}</f>`;
  return `<c r="${address}"${type}${mark}>${written}${value === undefined ? '' : `<v>${value}</v>`}</c>`;
}

function xlsxSheet(cells) {
  const rows = new Map();
  for (const [address, cell] of cells) {
    const { row, col } = parseCellRef(address);
    if (!rows.has(row)) rows.set(row, []);
    rows.get(row).push([col, xlsxCell(address, cell)]);
  }
  return [...rows.keys()]
    .sort((a, b) => a - b)
    .map((row) => `<row r="${row + 1}">${rows.get(row).sort((a, b) => a[0] - b[0]).map(([, text]) => text).join('')}</row>`)
    .join('');
}

// A formula of ours in OpenFormula: references in brackets, ";" between arguments.
const odfFormula = (formula) =>
  `of:=${formula.replace(/([A-Z]+[0-9]+)(?::([A-Z]+[0-9]+))?/g, (_, first, last) => (last ? `[.${first}:.${last}]` : `[.${first}]`)).replace(/,/g, ';')}`;

function odsCell({ formula, area, value }) {
  let attributes = '';
  let text = '';
  if (typeof value === 'number') attributes = ` office:value-type="float" office:value="${value}"`;
  else if (value !== undefined) {
    attributes = ` office:value-type="string" office:string-value="${xml(value)}"`;
    text = `<text:p>${xml(value)}</text:p>`;
  }
  if (formula !== undefined) attributes += ` table:formula="${xml(odfFormula(formula))}"`;
  if (area) {
    const cells = cellsOf(area);
    const last = cells[cells.length - 1];
    attributes += ` table:number-matrix-columns-spanned="${last.col - cells[0].col + 1}" table:number-matrix-rows-spanned="${last.row - cells[0].row + 1}"`;
  }
  return `<table:table-cell${attributes}>${text}</table:table-cell>`;
}

function odsTable(cells) {
  const at = new Map([...cells].map(([address, cell]) => [address, cell]));
  const positions = [...cells.keys()].map(parseCellRef);
  const rows = Math.max(...positions.map(({ row }) => row)) + 1;
  const columns = Math.max(...positions.map(({ col }) => col)) + 1;
  let table = '';
  for (let row = 0; row < rows; row++) {
    table += '<table:table-row>';
    for (let col = 0; col < columns; col++) {
      const cell = at.get(cellRef(row, col));
      table += cell ? odsCell(cell) : '<table:table-cell/>';
    }
    table += '</table:table-row>';
  }
  return table;
}

const FILES = {
  xlsx: () => xlsxBytes([['S', xlsxSheet(sheetCells())]], { metadata: DYNAMIC_ARRAY_METADATA }),
  ods: () => odsBytes([['S', odsTable(sheetCells())]]),
};

// Every cell the checks cover, as A1 text.
const CHECKED = [...FORMULAS.flatMap(({ at, area }) => cellsOf(area || at).map(({ address }) => address)), ...READERS.map(([at]) => at)];

for (const [format, bytes] of Object.entries(FILES)) {
  test(`the array formulas of an ${format.toUpperCase()} file show the values the file shows`, skipUnless('importer'), () => {
    const document = importWorkbook(bytes(), format);
    const book = opened(document);
    for (const { what, at, area, shows } of FORMULAS) {
      assert.deepEqual(cellsOf(area || at).map(({ address }) => book.value('S', address)), shows, what);
    }
    for (const [at, formula, shows] of READERS) assert.equal(book.value('S', at), shows, formula);
    assert.deepEqual(document.importedFormulasAsValues, { count: KEPT_AS_VALUES.length, formulas: KEPT_AS_VALUES });
    // The rest are formulas: they compute again when their data change.
    book.put('S', 'A2', '20');
    assert.deepEqual(['B2', 'Q2', 'M2', 'K1'].map((address) => book.value('S', address)), [20, 20, 40, 2]);
  });
}

// The numbers LibreOffice prints against the editor's values of each cell.
function assertOfficeShows(csv, book, cells, where) {
  const wrong = [];
  for (const address of cells) {
    const { row, col } = parseCellRef(address);
    const sheet = book.sheet(where);
    const got = (csv[row] || [])[col] || '';
    const expected = officeField(book.engine, book.model, sheet, row, col);
    const same = 'number' in expected ? Math.abs(Number(got) - expected.number) < 1e-9 : got === expected.text;
    if (!same) wrong.push(`${where}!${address}: LibreOffice ${got}, the editor ${'number' in expected ? expected.number : expected.text}`);
  }
  assert.deepEqual(wrong, []);
}

test('LibreOffice shows the values the editor shows for each array formula, in XLSX and ODS', skipUnless('importer', 'office'), () => {
  for (const [format, bytes] of Object.entries(FILES)) {
    const file = bytes();
    const csv = officeCsvFiles({ book: file }, ['S'], format).book.S;
    assertOfficeShows(csv, opened(importWorkbook(file, format)), CHECKED, 'S');
  }
});

// A matrix claiming the whole sheet for a result of four cells: the values
// stored in its area stay, and the formula is named.
test('a matrix claiming the whole sheet keeps the values stored in it', skipUnless('importer'), () => {
  const number = (value) => `<table:table-cell office:value-type="float" office:value="${value}"/>`;
  const claim =
    '<table:table-cell table:formula="of:=TRANSPOSE([.E1:.F2])" table:number-matrix-columns-spanned="1024" table:number-matrix-rows-spanned="1048576" office:value-type="float" office:value="2"/>';
  const file = odsBytes([['S', `<table:table-row>${claim}${number(3)}${number(4)}</table:table-row><table:table-row>${number(5)}${number(6)}${number(7)}</table:table-row>`], ['T', `<table:table-row><table:table-cell table:formula="of:=SUM([$S.A1:.C2])"/></table:table-row>`]]);
  const document = importWorkbook(file, 'ods');
  assert.equal(opened(document).value('T', 'A1'), 27);
  assert.deepEqual(document.importedFormulasAsValues.formulas, ['S!A1 (=TRANSPOSE(E1:F2))']);
});

// A range from the formula's own sheet to another spans the sheets between.
const SPAN_SHEETS = ['A', 'B', 'C'];
const spanFile = () =>
  odsBytes(SPAN_SHEETS.map((name, at) => [name, `<table:table-row><table:table-cell office:value-type="float" office:value="${at + 1}"/><table:table-cell table:formula="of:=SUM([.A1:$C.A1])"/></table:table-row>`]));

test('an ODS range from the formula\'s own sheet to another sums every sheet between', skipUnless('importer'), () => {
  const book = opened(importWorkbook(spanFile(), 'ods'));
  assert.deepEqual(SPAN_SHEETS.map((name) => book.value(name, 'B1')), [6, 5, 3]);
});

test('LibreOffice sums the own-sheet span as the editor does', skipUnless('importer', 'office'), () => {
  const file = spanFile();
  const csv = officeCsvFiles({ book: file }, SPAN_SHEETS, 'ods').book;
  const book = opened(importWorkbook(file, 'ods'));
  for (const name of SPAN_SHEETS) assertOfficeShows(csv[name], book, ['B1'], name);
});

// Names of a whole row and a whole column come in as the ranges they mean.
// A formula here reads at most 200,000 cells of a range, so one reading the
// column shows an error rather than a count of nothing.
const nameFiles = () => ({
  xlsx: xlsxBytes(
    [['Data', '<row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>2</v></c><c r="C1"><v>4</v></c></row><row r="2"><c r="A2"><v>8</v></c><c r="D2"><f>SUM(Header)</f></c><c r="E2"><f>COUNT(WholeCol)</f></c></row>']],
    { definedNames: '<definedName name="Header">Data!$1:$1</definedName><definedName name="WholeCol">Data!$A:$A</definedName>' }
  ),
  ods: odsBytes([
    [
      'Data',
      '<table:table-row><table:table-cell office:value-type="float" office:value="1"/><table:table-cell office:value-type="float" office:value="2"/><table:table-cell office:value-type="float" office:value="4"/></table:table-row>' +
        '<table:table-row><table:table-cell office:value-type="float" office:value="8"/><table:table-cell/><table:table-cell/><table:table-cell table:formula="of:=SUM(Header)"/><table:table-cell table:formula="of:=COUNT(WholeCol)"/></table:table-row>' +
        '<table:named-expressions><table:named-range table:name="Header" table:base-cell-address="$Data.$A$1" table:cell-range-address="$Data.$A$1:.$AMJ$1"/><table:named-range table:name="WholeCol" table:base-cell-address="$Data.$A$1" table:cell-range-address="$Data.$A$1:.$A$1048576"/></table:named-expressions>',
    ],
  ]),
});

test('names of a whole row and a whole column come in as their ranges', skipUnless('importer'), () => {
  for (const [format, file] of Object.entries(nameFiles())) {
    const document = importWorkbook(file, format);
    const book = opened(document);
    assert.deepEqual([book.value('Data', 'D2'), book.value('Data', 'E2')], [7, '#VALUE!'], format);
    const range = (name) => book.model.namedRanges.find((candidate) => candidate.name === name).range;
    assert.deepEqual([range('WholeCol').maxRow, range('WholeCol').maxCol], [1048575, 0], format);
    assert.equal(document.importedNamesLeftOut, undefined, format);
  }
});

test('LibreOffice sums the whole-row name as the editor does', skipUnless('importer', 'office'), () => {
  for (const [format, file] of Object.entries(nameFiles())) {
    const csv = officeCsvFiles({ book: file }, ['Data'], format).book.Data;
    assertOfficeShows(csv, opened(importWorkbook(file, format)), ['D2'], 'Data');
  }
});

// A date (yyyy-mm-dd) and a date-time shown as a time of day (h:mm) in the
// 1904 system, however the flag is spelled: 2024-01-01 and 18:00 that day,
// 18 hours apart.
const DATE_STYLES = '<numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy-mm-dd"/><numFmt numFmtId="165" formatCode="h:mm"/></numFmts><cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="164" applyNumberFormat="1"/><xf numFmtId="165" applyNumberFormat="1"/></cellXfs>';
const DATE_CELLS = '<row r="1"><c r="A1" s="1"><v>43830</v></c><c r="B1"><f>(A2-A1)*24</f></c></row><row r="2"><c r="A2" s="2"><v>43830.75</v></c><c r="B2"><f>YEAR(A2)</f></c></row>';
const SPELLINGS = ['1', ' 1', '1 ', 'true'];
const dateFiles = () => Object.fromEntries(SPELLINGS.map((spelling, at) => [`book${at}`, xlsxBytes([['S', DATE_CELLS]], { date1904: spelling, styles: DATE_STYLES })]));

test('a 1904 workbook\'s date-times shown as times of day keep their day, however the flag is spelled', skipUnless('importer'), () => {
  for (const [name, file] of Object.entries(dateFiles())) {
    const book = opened(importWorkbook(file, 'xlsx'));
    assert.deepEqual([book.value('S', 'B1'), book.value('S', 'B2')], [18, 2024], `date1904="${SPELLINGS[Number(name.slice(4))]}"`);
  }
});

test('LibreOffice computes the 1904 date-times as the editor does', skipUnless('importer', 'office'), () => {
  const files = dateFiles();
  const csv = officeCsvFiles(files, ['S'], 'xlsx');
  for (const [name, file] of Object.entries(files)) assertOfficeShows(csv[name].S, opened(importWorkbook(file, 'xlsx')), ['B1', 'B2'], 'S');
});
