'use strict';
// What an XLSX copy would lose: each sheet feature, style key, object and
// number format it leaves out is named, and what it keeps is not.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts } = require('../helpers/page-scripts');
const { CHART_SCRIPTS } = require('../charts-record/load-charts.js');
const { MODEL_SCRIPTS } = require('../workbook-model/load-model.js');

const page = loadScripts([
  ...CHART_SCRIPTS,
  ...MODEL_SCRIPTS,
  'editor/assets/js/file-formats/workbook-features.js',
  'editor/assets/js/file-formats/xlsx-limitations.js',
]);
const { xlsxLostFeatures } = page.VemraDesktopPlatformParts.xlsxLimitations;
const lost = (document) => [...xlsxLostFeatures(document)];

const sheet = (extra = {}) => ({ id: 'sheet-1', name: 'Sheet1', cells: [[0, 0, { v: 1 }]], merges: [], freeze: { rows: 0, cols: 0 }, colWidths: [], ...extra });
const book = (sheetExtra, bookExtra = {}) => ({ sheets: [sheet(sheetExtra)], namedRanges: [], ...bookExtra });
const cell = (record) => ({ cells: [[0, 0, record]] });

test('features an XLSX copy omits are named; plain values and kept styles are not', () => {
  const cases = [
    ['plain values', book(), []],
    ['kept style keys', book(cell({ v: 1, s: { bold: true, fillColor: '#ff0000', numFormat: 'percent', wrapText: true } })), []],
    ['one merge', book({ merges: [{ minRow: 0, maxRow: 1, minCol: 0, maxCol: 0 }] }), ['merges']],
    ['defined names the file takes', book({}, { namedRanges: [{ name: 'Rate', sheetId: 'sheet-1', range: { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 } }, { name: 'tax.2024', formula: '=1' }] }), []],
    ['a name with a space', book({}, { namedRanges: [{ name: 'Tax rate', formula: '=1' }] }), ['names']],
    ['a name like a cell', book({}, { namedRanges: [{ name: 'AB12', formula: '=1' }] }), ['names']],
    ['a name like an R1C1 reference', book({}, { namedRanges: [{ name: 'r2c3', formula: '=1' }] }), ['names']],
    ['a table', book({ tables: [{ id: 'table-1', name: 'Sales', range: { minRow: 0, maxRow: 3, minCol: 0, maxCol: 1 } }] }), ['tables']],
    ['a hidden sheet', book({ hidden: true }), ['hidden']],
    ['a protected sheet', book({ protected: true }), ['protection']],
    ['a protected structure', book({}, { properties: { structurePasswordHash: 'ab12' } }), ['protection']],
    ['an AutoFilter', book({ autoFilter: { range: { minRow: 0, maxRow: 3, minCol: 0, maxCol: 1 } } }), ['filters']],
    ['frozen rows', book({ freeze: { rows: 1, cols: 0 } }), ['view']],
    ['a tab colour', book({ tabColor: '#13875a' }), ['view']],
    ['a column width', book({ colWidths: [[0, 120]] }), ['sizes']],
    ['a hidden row', book({ hiddenRows: [3] }), ['hidden']],
    ['a chart', book({ charts: [{ id: 'chart-1' }] }), ['charts']],
    ['a pivot table', book({ pivots: [{ id: 'pivot-1' }] }), ['pivotTables']],
    ['a sparkline', book({ sparklines: [{ id: 'spark-1' }] }), ['sparklines']],
    ['a column group', book({ colGroups: [{ start: 1, end: 2 }] }), ['outline']],
    ['a comment', book({ comments: [{ row: 0, col: 0, text: 'Check' }] }), ['comments']],
    ['a validation rule', book({ dataValidations: [{ type: 'whole' }] }), ['validation']],
    ['a conditional format', book({ conditionalFormats: [{ type: 'greater' }] }), ['conditionalFormats']],
    ['a star shape', book({ objects: [{ type: 'shape', shape: 'star' }] }), ['shapes']],
    ['a picture and a code', book({ objects: [{ type: 'image', dataUrl: 'data:image/png;base64,AA==' }, { type: 'qr' }] }), ['pictures']],
    ['an ink stroke', book({ objects: [{ type: 'image', inkStroke: { points: [] } }] }), ['ink']],
    ['a text frame', book({ objects: [{ type: 'text', text: 'Note' }] }), ['textFrames']],
    ['a hyperlink with its look', book(cell({ v: 'site', link: 'https://example.org', s: { underline: true } })), ['formatting', 'hyperlinks']],
    ['a border', book(cell({ v: 1, s: { borderTop: { style: 'thin' } } })), ['formatting']],
    ['a currency format', book(cell({ v: 1, s: { numFormat: 'currency' } })), ['formatting']],
    ['a custom format', book(cell({ v: 1, s: { numFormat: 'custom' } })), ['formatting']],
    ['landscape pages', book({ pageLayout: { ...page.VemraWorkbookModel.defaultPageLayout(), orientation: 'landscape' } }), ['pageSetup']],
    ['the default page setup', book({ pageLayout: page.VemraWorkbookModel.defaultPageLayout() }), []],
    ['a scenario', book({ scenarios: [{ name: 'Best' }] }), ['whatIf']],
    ['document properties, which the file holds', book({}, { properties: { author: 'Ana', category: 'Maths' } }), []],
  ];
  for (const [name, document, expected] of cases) assert.deepEqual(lost(document), expected, name);
});

test('a workbook from the model names nothing until it holds something the copy leaves out', () => {
  const model = new page.VemraWorkbookModel.WorkbookModel();
  model.setRaw(model.sheets[0], 0, 0, '7');
  assert.deepEqual(lost(model.toJSON()), [], 'a new workbook with a value');
  const data = model.toJSON();
  data.sheets[0].objects = [{ type: 'shape', shape: 'star' }];
  data.sheets[0].comments = [{ row: 0, col: 0, text: 'Why?' }];
  data.sheets[0].merges = [{ minRow: 1, maxRow: 2, minCol: 0, maxCol: 0 }];
  assert.deepEqual(lost(data), ['merges', 'shapes', 'comments'], 'named in the order the user reads them');
});
