'use strict';
// A workbook per feature saved as ODS and as XLSX by our own writers and
// opened again by our own importer, as the editor loads it: what comes back
// is exactly what the read-back list predicts, and the workbook comes back
// whole exactly when the list names nothing. Needs the C++ build
// (vemra-import, vemra-export).
const test = require('node:test');
const assert = require('node:assert/strict');
const util = require('node:util');
const { PNG_URL, range } = require('../ods-export/feature-workbook.js');
const { missing, importWorkbook } = require('../ods-export/reference-readers.js');
const { WorkbookModel, readBack, ods, loaded, written, notReopened } = require('./saved-workbooks.js');

const VALUES = [
  [0, 0, { v: 'Item' }], [0, 1, { v: 7 }], [0, 2, { v: -3.25 }], [0, 3, { v: true }], [0, 4, { v: 0.1 }], [0, 5, { v: 0.30000000000000004 }], [0, 6, { v: 'a "quoted" <text> & more' }],
  [1, 0, { f: '=B1*2' }], [1, 1, { f: '=SUM(B1:C1)' }], [1, 2, { f: '=IF(D1,"yes","no")' }], [1, 3, { f: '=Other!A1+1' }],
];

// A workbook of a sheet "Data" holding VALUES and `fields`, and a sheet "Other".
function documentWith(fields = {}, cells = []) {
  return {
    title: 'Book',
    sheets: [
      { id: 'data', name: 'Data', cells: [...VALUES, ...cells], ...fields },
      { id: 'other', name: 'Other', cells: [[0, 0, { v: 41 }]] },
    ],
  };
}

const CASES = [
  ['values, formulas and two sheets', documentWith(), []],
  ['a spilling formula, written over the cells it covers', documentWith({}, [[4, 0, { f: '=B1:C1*2' }]]), []],
  ['a date, a date with a time, a time and a text format on a text', documentWith({}, [
    [2, 0, { v: 45000, s: { numFormat: 'date' } }],
    [2, 1, { v: 45000.75, s: { numFormat: 'dateTime' } }],
    [2, 2, { v: 0.5, s: { numFormat: 'time' } }],
    [2, 3, { v: 'code', s: { numFormat: 'text' } }],
    [2, 4, { f: '=A3+1', s: { numFormat: 'date' } }],
    [2, 5, { v: 5, s: { numFormat: 'general' } }],
    [2, 6, { v: 45001, s: { numFormat: 'shortDate' } }],
  ]), []],
  ['a date that shows its month by name', documentWith({}, [[3, 0, { v: 45000, s: { numFormat: 'longDate' } }]]), ['formatting']],
  ['a text format on a number', documentWith({}, [[3, 0, { v: 7, s: { numFormat: 'text' } }]]), ['formatting']],
  ['a bold value', documentWith({}, [[3, 0, { v: 'Total', s: { bold: true } }]]), ['formatting']],
  ['a fill on an empty cell', documentWith({}, [[3, 0, { s: { fillColor: '#ffeeaa' } }]]), ['formatting']],
  ['a percentage', documentWith({}, [[3, 0, { v: 0.25, s: { numFormat: 'percent' } }]]), ['formatting']],
  // ODS carries a link as a HYPERLINK formula, which comes back as that formula.
  ['a hyperlink', documentWith({}, [[3, 0, { v: 'site', link: 'https://example.org' }]]), ['hyperlinks'], ['xlsx']],
  ['a merge', documentWith({ merges: [range(4, 0, 4, 2)] }), ['merges']],
  ['a column width', documentWith({ colWidths: [[0, 160]] }), ['sizes']],
  ['a hidden row', documentWith({ hiddenRows: [1] }), ['hidden']],
  ['a hidden sheet', { ...documentWith(), sheets: [documentWith().sheets[0], { ...documentWith().sheets[1], hidden: true }] }, ['hidden']],
  ['frozen panes', documentWith({ freeze: { rows: 1, cols: 0 } }), ['view']],
  ['gridlines off', documentWith({ showGridlines: false }), ['view']],
  ['a filter', documentWith({ autoFilter: { range: range(0, 0, 1, 4) } }), ['filters']],
  ['a protected sheet', documentWith({ protected: true }), ['protection']],
  ['a page setup', documentWith({ pageLayout: { orientation: 'landscape' } }), ['pageSetup']],
  ['a row group', documentWith({ rowGroups: [{ start: 1, end: 1 }] }), ['outline']],
  ['a comment', documentWith({ comments: [{ id: 'comment-1', row: 0, col: 0, text: 'Check' }] }), ['comments']],
  ['a star', documentWith({ objects: [{ id: 'object-1', type: 'shape', shape: 'star', anchor: { row: 3, col: 3 }, width: 90, height: 90 }] }), ['shapes']],
  ['a picture', documentWith({ objects: [{ id: 'object-1', type: 'image', dataUrl: PNG_URL, anchor: { row: 3, col: 3 }, width: 20, height: 20 }] }), ['pictures']],
  ['a conditional format', documentWith({ conditionalFormats: [{ range: range(0, 1, 0, 2), type: 'greater', value: '5', style: { bold: true } }] }), ['conditionalFormats']],
  ['a validation', documentWith({ dataValidations: [{ range: range(0, 1, 0, 1), type: 'whole', operator: 'between', formula1: '1', formula2: '10' }] }), ['validation']],
  ['a chart', documentWith({ charts: [{ id: 'chart-1', type: 'column', sourceSheetId: 'data', sourceRange: range(0, 1, 0, 2), anchor: { row: 5, col: 0 }, width: 300, height: 200, exportDataUrl: PNG_URL }] }), ['charts']],
  ['a defined name', { ...documentWith(), namedRanges: [{ name: 'Rate', sheetId: 'data', scope: 'workbook', range: range(0, 1, 0, 1) }] }, []],
  ['a sheet name over a formula', { ...documentWith(), namedRanges: [{ name: 'Twice', sheetId: 'other', scope: 'worksheet', scopeSheetId: 'other', formula: '=Data!$B$1*2' }] }, [], ['xlsx']],
  ['a name with its description', { ...documentWith(), namedRanges: [{ name: 'Rate', sheetId: 'data', scope: 'workbook', range: range(0, 1, 0, 1), description: 'Yearly rate' }] }, [], ['xlsx']],
  ['an author', { ...documentWith(), properties: { author: 'Ana Kovač' } }, ['properties']],
];

// A workbook document as the editor loads it.
// A cell record as the student sees it: every text marked as text, as an
// import marks it; the general format as none, a short date as a date (both
// show alike); sheet names in formulas quoted alike.
function seen(record) {
  const { s, ...rest } = record;
  const style = { ...s };
  if (style.numFormat === 'general') delete style.numFormat;
  if (style.numFormat === 'shortDate') style.numFormat = 'date';
  if (typeof rest.v === 'string' && !rest.f) style.numFormat = style.numFormat || 'text';
  if (rest.f) rest.f = ods.ofFormula(rest.f) || rest.f;
  return Object.keys(style).length ? { ...rest, s: style } : rest;
}

// What the student made of a workbook: no file identity, times or view
// place; cells in position order, as they are seen; names by their sheets' names.
function work(model) {
  const { title, createdAt, modifiedAt, activeSheetId, ...rest } = model.toJSON();
  const sheetName = new Map(rest.sheets.map((sheet) => [sheet.id, sheet.name]));
  return {
    ...rest,
    namedRanges: rest.namedRanges.map(({ id, sheetId, scopeSheetId, ...name }) => ({ ...name, sheet: sheetName.get(sheetId), scopeSheet: sheetName.get(scopeSheetId) })),
    sheets: rest.sheets.map(({ id, cells, ...sheet }) => ({
      ...sheet,
      cells: cells.map(([row, col, record]) => [row, col, seen(record)]).sort((a, b) => a[0] - b[0] || a[1] - b[1]),
    })),
  };
}

function savedAndReopened(model, format) {
  return loaded(importWorkbook(written(model, format).bytes, format));
}

test('the list names what each workbook holds beyond what is read back', () => {
  for (const [name, document, named] of CASES) assert.deepEqual([...readBack.leftOut(loaded(document).toJSON())], named, name);
});

test('every sheet member is read back or named', () => {
  const members = Object.keys(new WorkbookModel({ sheets: [{ name: 'S', cells: [], scenarios: [{ name: 'Best' }] }] }).toJSON().sheets[0]);
  const known = [...readBack.READ_SHEET_MEMBERS, ...Object.keys(readBack.SHEET_FEATURES)];
  assert.deepEqual(members.filter((member) => !known.includes(member)), []);
});

for (const format of ['ods', 'xlsx']) {
  test(`${format.toUpperCase()}: the file reopens as the read-back list says, whole only when it names nothing`, {
    skip: missing('importer') || missing('exporter') || false,
  }, () => {
    for (const [name, document, named, formats = ['ods', 'xlsx']] of CASES) {
      if (!formats.includes(format)) continue;
      const original = loaded(document);
      const reopened = savedAndReopened(original, format);
      assert.deepEqual(work(reopened), work(loaded(readBack.readBack(original.toJSON()))), `${name}: reopened as predicted`);
      if (named.length === 0) assert.deepEqual(work(reopened), work(original), `${name}: whole`);
      else assert.ok(!util.isDeepStrictEqual(work(reopened), work(original)), `${name}: not whole`);
    }
  });
}

// What a save's question said this editor reopens the file without is what
// the file's open notice names.

for (const format of ['ods', 'xlsx']) {
  test(`${format.toUpperCase()}: reopening names what the file holds that this editor opens it without, as the save question did`, {
    skip: missing('importer') || missing('exporter') || false,
  }, () => {
    for (const [name, document] of CASES) {
      const original = loaded(document);
      const { bytes, writerLost } = written(original, format);
      assert.deepEqual(importWorkbook(bytes, format).importedPartsLeftOut || [], [...notReopened(original, writerLost)], name);
    }
  });
}
