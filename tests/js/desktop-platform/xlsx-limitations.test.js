'use strict';
// What an XLSX copy would lose: each sheet feature, style key and number
// format that makes the save ask first, and what it keeps without asking.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts } = require('../helpers/page-scripts');

const { hasXlsxLimitations } = loadScripts(['editor/assets/js/vemra-desktop-platform/xlsx-limitations.js']).VemraDesktopPlatformParts.xlsxLimitations;

const sheet = (extra = {}) => ({ id: 'sheet-1', name: 'Sheet1', cells: [[0, 0, { v: 1 }]], merges: [], freeze: { rows: 0, cols: 0 }, colWidths: [], ...extra });
const book = (sheetExtra, bookExtra = {}) => ({ sheets: [sheet(sheetExtra)], namedRanges: [], ...bookExtra });

test('features an XLSX copy omits make the save ask; plain values and kept styles do not', () => {
  const cases = [
    ['plain values', book(), false],
    ['kept style keys', book({ cells: [[0, 0, { v: 1, s: { bold: true, fillColor: '#ff0000', numFormat: 'percent', wrapText: true } }]] }), false],
    ['one merge', book({ merges: [{ minRow: 0, maxRow: 1, minCol: 0, maxCol: 0 }] }), true],
    ['defined names the file takes', book({}, { namedRanges: [{ name: 'Rate', sheetId: 'sheet-1', range: { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 } }, { name: 'tax.2024', formula: '=1' }] }), false],
    ['a name with a space', book({}, { namedRanges: [{ name: 'Tax rate', formula: '=1' }] }), true],
    ['a name like a cell', book({}, { namedRanges: [{ name: 'AB12', formula: '=1' }] }), true],
    ['a name like an R1C1 reference', book({}, { namedRanges: [{ name: 'r2c3', formula: '=1' }] }), true],
    ['a table', book({ tables: [{ id: 'table-1', name: 'Sales', range: { minRow: 0, maxRow: 3, minCol: 0, maxCol: 1 } }] }), true],
    ['a hidden sheet', book({ hidden: true }), true],
    ['a protected sheet', book({ protected: true }), true],
    ['an AutoFilter', book({ autoFilter: { range: { minRow: 0, maxRow: 3, minCol: 0, maxCol: 1 } } }), true],
    ['frozen rows', book({ freeze: { rows: 1, cols: 0 } }), true],
    ['a column width', book({ colWidths: [[0, 120]] }), true],
    ['a hidden row', book({ hiddenRows: [3] }), true],
    ['a chart', book({ charts: [{ id: 'chart-1' }] }), true],
    ['a pivot table', book({ pivots: [{ id: 'pivot-1' }] }), true],
    ['a column group', book({ colGroups: [{ start: 1, end: 2 }] }), true],
    ['a border', book({ cells: [[0, 0, { v: 1, s: { borderTop: { style: 'thin' } } }]] }), true],
    ['a currency format', book({ cells: [[0, 0, { v: 1, s: { numFormat: 'currency' } }]] }), true],
    ['a custom format', book({ cells: [[0, 0, { v: 1, s: { numFormat: 'custom' } }]] }), true],
  ];
  for (const [name, document, asks] of cases) assert.equal(hasXlsxLimitations(document), asks, name);
});
