'use strict';
// One workbook per feature, written by the host's XLSX writer (the
// vemra-export tool) and read back by openpyxl: a feature the file keeps is
// not named by the page's account of that writer, and one it loses or shows
// otherwise is. A change to either side alone fails here.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts } = require('../helpers/page-scripts');
const { missing, exportXlsx, openpyxlRead } = require('../ods-export/reference-readers.js');

const page = loadScripts(['editor/assets/js/file-formats/workbook-features.js', 'editor/assets/js/file-formats/xlsx-limitations.js']);
const { xlsxLostFeatures } = page.VemraDesktopPlatformParts.xlsxLimitations;

const range = (minRow, minCol, maxRow, maxCol) => ({ minRow, minCol, maxRow, maxCol });

const sheet = (fields) => ({ id: 'data', name: 'Data', cells: [[0, 0, { v: 'Month' }], [1, 0, { v: 4 }]], ...fields });
const book = (fields, extra = {}) => ({ title: 'Book1', sheets: [sheet(fields)], namedRanges: [], ...extra });
const cellAt = (read, at) => read.sheets[0].cells[at] || {};
// A format whose sections show TRUE for any number but zero and FALSE for zero.
const showsLogical = (code) => /^"TRUE";"TRUE";"FALSE"$/.test(code);
// A time of day, not the hours elapsed ("[h]").
const showsTimeOfDay = (code) => /h/i.test(code) && /s/i.test(code) && !/\[/.test(code);

// [what, document, the feature it is named as, whether the file kept it (what openpyxl read)].
const CASES = [
  ['a number in the boolean format', book({ cells: [[0, 0, { v: 5, s: { numFormat: 'boolean' } }]] }), 'formatting',
    (read) => cellAt(read, 'A1').type === 'n' && cellAt(read, 'A1').value === 5 && showsLogical(cellAt(read, 'A1').numberFormat)],
  ['a formula in the boolean format', book({ cells: [[0, 0, { f: '=2-1', cached: 1, s: { numFormat: 'boolean' } }]] }), 'formatting',
    (read) => showsLogical(cellAt(read, 'A1').numberFormat)],
  ['a time of day', book({ cells: [[0, 0, { v: 1.5, s: { numFormat: 'time' } }]] }), 'formatting', (read) => showsTimeOfDay(cellAt(read, 'A1').numberFormat)],
  ['a description of a defined name', book({}, { namedRanges: [{ name: 'Rate', sheetId: 'data', scope: 'workbook', range: range(1, 0, 1, 0), description: 'The monthly rate' }] }), 'names',
    (read) => read.definedNames.some((name) => name.name === 'Rate' && name.comment === 'The monthly rate')],
  ['the title', book({}, { title: 'Marks of 2B' }), 'properties', (read) => read.properties.title === 'Marks of 2B'],
  ['the creation date', book({}, { createdAt: '2021-05-06T07:08:09.000Z' }), 'properties', (read) => read.properties.created === '2021-05-06 07:08:09'],
  ['document properties', book({}, { properties: { author: 'Ana', subject: 'Maths', description: 'Term marks', keywords: 'marks', category: 'School' } }), 'properties',
    (read) => Object.entries({ creator: 'Ana', subject: 'Maths', description: 'Term marks', keywords: 'marks', category: 'School' }).every(([key, text]) => read.properties[key] === text)],
  ['a merge', book({ merges: [range(0, 0, 0, 1)] }), 'merges', (read) => read.sheets[0].merged.length > 0],
  ['a hidden sheet', { title: 'Book1', namedRanges: [], sheets: [sheet({}), sheet({ id: 'back', name: 'Back', hidden: true })] }, 'hidden', (read) => read.sheets[1].state === 'hidden'],
  ['frozen rows', book({ freeze: { rows: 1, cols: 0 } }), 'view', (read) => Boolean(read.sheets[0].frozen)],
  ['a column width', book({ colWidths: [[0, 160]] }), 'sizes', (read) => Object.keys(read.sheets[0].widths).length > 0],
  ['a comment', book({ comments: [{ id: 'comment-1', row: 1, col: 0, text: 'Check' }] }), 'comments', (read) => typeof cellAt(read, 'A2').comment === 'string'],
  ['a double border', book({ cells: [[0, 0, { v: 1, s: { borderBottom: { style: 'double', color: '#000000' } } }]] }), 'formatting', (read) => (cellAt(read, 'A1').borders || [])[3] === 'double'],
  ['a validation rule', book({ dataValidations: [{ range: range(1, 0, 2, 0), type: 'whole', operator: 'between', formula1: '1', formula2: '9' }] }), 'validation',
    (read) => read.sheets[0].validations > 0],
  ['a protected structure', book({}, { properties: { structurePasswordHash: 'ab12' } }), 'protection', (read) => read.structureLocked],
];

const skip = missing('exporter') || missing('openpyxl') || false;

test('what an XLSX file loses of each feature is named, and what it keeps is not', { skip }, () => {
  const wrong = [];
  for (const [what, document, feature, kept] of CASES) {
    const lost = [...xlsxLostFeatures(document)];
    const keeps = kept(openpyxlRead(exportXlsx(document)));
    const expected = keeps ? [] : [feature];
    if (JSON.stringify(lost) !== JSON.stringify(expected)) wrong.push(`${what}: the file ${keeps ? 'keeps' : 'loses'} it, the list names [${lost.join(', ')}]`);
  }
  assert.deepEqual(wrong, []);
});
