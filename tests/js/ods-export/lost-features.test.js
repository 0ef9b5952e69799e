'use strict';
// What an ODS file leaves out of a workbook, by name: nothing for the
// features the writer carries, and each feature it drops or turns into
// something else (a formula into its result, a chart into a picture).
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadOdsInPage, sheet, workbook } = require('./load-ods.js');
const { featureWorkbook, PNG_URL, range } = require('./feature-workbook.js');

const { ods } = loadOdsInPage();
const lost = (document) => [...ods.lostFeatures(document)];
const one = (fields) => workbook(sheet({ id: 'data', name: 'Data', cells: [[0, 0, { v: 1 }]], ...fields }));

test('a workbook of everything the writer carries loses nothing', () => {
  assert.deepEqual(lost(featureWorkbook()), []);
});

test('each feature the ODS file drops is named', () => {
  const cases = [
    ['plain values', one(), []],
    ['a star and an ellipse: drawn natively', one({ objects: [{ type: 'shape', shape: 'star' }, { type: 'shape', shape: 'ellipse' }] }), []],
    ['a heart: no native drawing', one({ objects: [{ type: 'shape', shape: 'heart' }] }), ['shapes']],
    ['an ink stroke kept as its picture', one({ objects: [{ type: 'image', dataUrl: PNG_URL, inkStroke: { points: [] } }] }), []],
    ['an ink stroke without a picture', one({ objects: [{ type: 'image', inkStroke: { points: [] } }] }), ['ink']],
    ['a picture the file cannot hold', one({ objects: [{ type: 'image', dataUrl: 'data:image/webp;base64,AA==' }] }), ['pictures']],
    ['a text frame with a picture inside', one({ objects: [{ type: 'text', html: '<p><img src="x.png"></p>' }] }), ['textFrames']],
    ['a comment and a web link', one({ comments: [{ row: 0, col: 0, text: 'Why?' }], cells: [[0, 0, { v: 'site', link: 'https://example.org' }]] }), []],
    ['a link on a formula cell', one({ cells: [[0, 0, { f: '=1+1', cached: 2, link: 'https://example.org' }]] }), ['hyperlinks']],
    ['a formula kept as its result', one({ cells: [[0, 0, { f: '=XLOOKUP(1,A2:A3,B2:B3)', cached: 2 }]] }), ['formulas']],
    ['a control character in a text', one({ cells: [[0, 0, { v: 'a\u0001b' }]] }), ['controlCharacters']],
    ['tabs and line breaks in a text: kept', one({ cells: [[0, 0, { v: 'a\tb\nc\r\nd' }]] }), []],
    ['a control character a formula computes: computed again', one({ cells: [[0, 0, { f: '="a"&CHAR(1)', cached: 'a\u0001' }]] }), []],
    ['a control character in a formula kept as its result', one({ cells: [[0, 0, { f: '=XLOOKUP(1,A2:A3,B2:B3)', cached: 'a\u0001' }]] }), ['formulas', 'controlCharacters']],
    ['a control character in a linked text', one({ cells: [[0, 0, { v: 'a\u001fb', link: 'https://example.org' }]] }), ['controlCharacters']],
    ['sparklines', one({ sparklines: [{ id: 'spark-1' }] }), ['sparklines']],
    ['a pivot table', one({ pivots: [{ id: 'pivot-1' }] }), ['pivotTables']],
    ['a table', one({ tables: [{ id: 'table-1', name: 'Sales', range: range(0, 0, 3, 1) }] }), ['tables']],
    ['a protected sheet', one({ protected: true }), ['protection']],
    ['a row group', one({ rowGroups: [{ start: 1, end: 2 }] }), ['outline']],
    ['frozen panes: kept', one({ freeze: { rows: 1, cols: 0 } }), []],
    ['a tab colour', one({ tabColor: '#13875a' }), ['view']],
    ['a rule of a type the file has no form for', one({ conditionalFormats: [{ range: range(0, 0, 0, 0), type: 'greater', value: '5', style: { underline: true } }] }), ['conditionalFormats']],
    ['a validation of a type the file has no form for', one({ dataValidations: [{ range: range(0, 0, 0, 0), type: 'any' }] }), ['validation']],
    ['a chart that could not be drawn', one({ charts: [{ id: 'chart-1', type: 'radar', sourceSheetId: 'data', sourceRange: range(0, 0, 0, 0) }] }), ['charts']],
    ['a fit to no pages', one({ pageLayout: { fitToPage: true, fitToWidth: 0, fitToHeight: 0 } }), ['pageSetup']],
    ['a scenario', one({ scenarios: [{ name: 'Best' }] }), ['whatIf']],
  ];
  for (const [name, document, expected] of cases) assert.deepEqual(lost(document), expected, name);
});

test('workbook-wide: named formulas, a protected structure and properties besides the author', () => {
  const document = one();
  document.properties = { author: 'Ana' };
  assert.deepEqual(lost(document), [], 'the author is written');
  document.properties = { author: 'Ana', description: 'Term marks', structurePasswordHash: 'ab12' };
  document.namedRanges = [{ name: 'Rate', formula: '=0.2' }];
  assert.deepEqual(lost(document), ['names', 'protection', 'properties']);
});
