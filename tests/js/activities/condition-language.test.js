'use strict';
// The condition language: every type against a small bridge, the value,
// formula and style comparisons, and which edits a condition cares about.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const { VemraActivityValidation: conditions } = loadScripts(pageScripts('editor/assets/js/activity-validator.js'));
const { validateCondition, conditionCells, mutationRelevant, parseA1, formatA1, parseRange, normalizeFormula, equalValue, styleMatch } = conditions;
// Answers come from the page's realm: compare their plain form.
const plain = (value) => JSON.parse(JSON.stringify(value));

// A bridge over a plain table: "Sheet!A1" -> { cell, value }.
function bridgeOf(cells, document, selection) {
  const key = (sheet, row, col) => `${sheet || 'Sheet1'}!${formatA1(row, col)}`;
  return {
    cell: (sheet, row, col) => (cells[key(sheet, row, col)] || {}).cell || null,
    value: (sheet, row, col) => (cells[key(sheet, row, col)] || {}).value,
    workbook: () => document,
    selection: () => selection,
  };
}

const document = {
  activeSheetId: 's2',
  sheets: [
    { id: 's1', name: 'Data', charts: [{ id: 'c1', type: 'bar', title: 'Marks' }], tables: [{ id: 't1', name: 'Scores' }] },
    { id: 's2', name: 'Sheet1', charts: [], tables: [] },
  ],
  definedNames: [{ name: 'RATES' }],
};
const bridge = bridgeOf({
  'Sheet1!A1': { cell: { v: 10 }, value: 10 },
  'Sheet1!A2': { cell: { v: '10,0' }, value: '10,0' },
  'Sheet1!A3': { cell: { f: '= SUM(A1 : A3)' }, value: 10 },
  'Sheet1!A4': { cell: { f: '=SUM($A$1:$A$3)' }, value: 10 },
  'Sheet1!A5': { cell: { f: '=SUM(A1;A3)' }, value: 10 },
  'Sheet1!A6': { cell: { f: '="a b"' }, value: 'a b' },
  'Sheet1!A7': { cell: { f: '=if(a1>0,"a;b","c")' }, value: 'a;b' },
  'Sheet1!A8': { cell: { f: '=SUM(A1,A3)' }, value: 10 },
  'Sheet1!B2': { cell: { v: 1 }, value: 1 },
  'Sheet1!B3': { cell: { v: 2 }, value: 2 },
  'Sheet1!B4': { cell: { v: 3 }, value: 3 },
  'Sheet1!C2': { cell: { v: 2 }, value: 2 },
  'Sheet1!D2': { cell: { v: 3 }, value: 3 },
  'Sheet1!E1': { cell: { v: 'x', s: { bold: true, fillColor: '#ffffff', italic: false } }, value: 'x' },
}, document, { sheetName: 'Sheet1', activeCell: { row: 1, col: 1 }, range: { minRow: 1, maxRow: 3, minCol: 1, maxCol: 1 } });

test('each condition type passes and fails with its reason code', () => {
  const cases = [
    [{ type: 'cellValue', cell: 'A1', equals: 10 }, true, ''],
    [{ type: 'value', cell: 'A1', equals: '10' }, true, ''],
    [{ type: 'cellValue', cell: 'A2', equals: 10 }, true, ''],
    [{ type: 'cellValue', cell: 'A3', equals: 10 }, false, 'value_mismatch'],
    [{ type: 'cellValue', cell: 'A3', equals: 10, evaluated: true }, true, ''],
    [{ type: 'cellValue', cell: 'A1' }, false, 'missing_expected_value'],
    [{ type: 'cellValue', cell: 'Z9', equals: null }, true, ''],
    [{ type: 'cellValue', cell: 'not a cell', equals: null }, false, 'value_mismatch'],
    [{ type: 'cellResult', cell: 'A3', expected: 10 }, true, ''],
    [{ type: 'formulaResult', cell: 'A3', equals: 11, expected: 10 }, false, 'result_mismatch'],
    [{ type: 'result', cell: 'A3' }, false, 'missing_expected_result'],
    [{ type: 'cellFormula', cell: 'A3', accept: ['=sum(a1:a3)'] }, true, ''],
    [{ type: 'formula', cell: 'A4', accept: ['=sum(a1:a3)'] }, false, 'formula_mismatch'],
    [{ type: 'formula', cell: 'A4', accept: ['=sum(a1:a3)'], ignoreAbsoluteMarkers: true }, true, ''],
    [{ type: 'formula', cell: 'A8', equals: '=SUM(A1;A3)' }, true, ''],
    [{ type: 'formula', cell: 'A5', equals: '=SUM(A1,A3)' }, false, 'formula_separator'],
    [{ type: 'formula', cell: 'A5', equals: '=SUM(A1;A3)' }, false, 'formula_separator'],
    [{ type: 'formula', cell: 'A5', equals: '=SUM(A1,A3)', separatorInsensitive: false }, false, 'formula_separator'],
    [{ type: 'formula', cell: 'A5', equals: '=SUM(A1,A4)' }, false, 'formula_mismatch'],
    [{ type: 'formula', cell: 'A7', equals: '=IF(A1>0,"a;b","c")' }, true, ''],
    [{ type: 'all', conditions: [{ type: 'formula', cell: 'A5', equals: '=SUM(A1,A3)' }, { type: 'result', cell: 'A5', equals: 10 }] }, false, 'all_failed'],
    [{ type: 'formula', cell: 'A6', equals: '="ab"' }, false, 'formula_mismatch'],
    [{ type: 'formula', cell: 'A3', accept: [null] }, false, 'formula_mismatch'],
    [{ type: 'rangeValues', range: 'B2:B4', expected: [1, 2, 3] }, true, ''],
    [{ type: 'rangeValues', range: 'B2:D2', expected: [1, 2, 3] }, true, ''],
    [{ type: 'rangeValues', range: 'B2:B4', expected: [1, 2] }, false, 'range_mismatch'],
    [{ type: 'rangeValues', range: 'B2:C2', expected: [[1, 2, 99]] }, true, ''],
    [{ type: 'rangeValues', range: 'A1:XFD1048576', expected: [1] }, false, 'range_mismatch'],
    [{ type: 'rangeValues', range: 'B2:', expected: [1] }, false, 'invalid_range'],
    [{ type: 'cellStyle', cell: 'E1', style: { bold: true } }, true, ''],
    [{ type: 'style', cell: 'E1', equals: { fill: '#FFFFFF' } }, true, ''],
    [{ type: 'style', cell: 'Z9', style: { fontSize: 11, bold: false, numberFormat: '' } }, true, ''],
    [{ type: 'style', cell: 'E1', style: { italic: 'TRUE' } }, false, 'style_mismatch'],
    [{ type: 'style', cell: 'E1', style: {} }, false, 'empty_style_condition'],
    [{ type: 'sheetExists', sheet: 'data' }, true, ''],
    [{ type: 'sheetExists', name: 'Gone', exists: false }, true, ''],
    [{ type: 'sheetExists' }, false, 'missing_sheet_name'],
    [{ type: 'sheetExists', sheet: 'Gone' }, false, 'sheet_exists_mismatch'],
    [{ type: 'sheetCount', equals: '2' }, true, ''],
    [{ type: 'sheetCount', expected: 3 }, false, 'sheet_count_mismatch'],
    [{ type: 'sheetCount', equals: -1 }, false, 'invalid_sheet_count'],
    [{ type: 'sheetCount', equals: 1.5 }, false, 'invalid_sheet_count'],
    [{ type: 'chartExists', sheet: 'Data', chartType: 'BAR', title: 'marks' }, true, ''],
    [{ type: 'chartExists', sheet: 'Data', chartType: 'pie' }, false, 'chart_not_found'],
    [{ type: 'chartExists' }, false, 'chart_not_found'],
    [{ type: 'tableExists', sheet: 'Data' }, true, ''],
    [{ type: 'tableExists', sheet: 'Data', name: 'Other' }, false, 'table_not_found'],
    [{ type: 'namedRangeExists', name: 'Rates' }, true, ''],
    [{ type: 'namedRangeExists', name: 'Taxes' }, false, 'named_range_not_found'],
    [{ type: 'selection', sheet: 'sheet1', cell: 'B2', range: 'B2:B4' }, true, ''],
    [{ type: 'selection', range: 'B2:B3' }, false, 'selection_mismatch'],
    [{ type: 'selection' }, false, 'empty_selection_condition'],
    [{ type: 'selection', range: 'B2:?' }, false, 'invalid_selection_range'],
    [{ type: 'selection', cell: '2B' }, false, 'invalid_selection_cell'],
    [{ type: 'all', conditions: [] }, false, 'empty_all_condition'],
    [{ type: 'any', conditions: [] }, false, 'empty_any_condition'],
    [{ type: 'all', conditions: [{ type: 'sheetCount', equals: 2 }, { type: 'sheetCount', equals: 3 }] }, false, 'all_failed'],
    [{ type: 'any', conditions: [{ type: 'sheetCount', equals: 3 }, { type: 'sheetCount', equals: 2 }] }, true, ''],
    [{ type: 'not', condition: { type: 'sheetCount', equals: 3 } }, true, ''],
    [{ type: 'not', condition: { type: 'sheetCount', equals: 2 } }, false, 'not_failed'],
    [{ type: 'not', condition: {} }, false, 'missing_not_condition'],
    [{ cell: 'A1' }, false, 'missing_condition_type'],
    [null, false, 'missing_condition_type'],
    [{ type: 'cellColour' }, false, 'unsupported_condition_type'],
  ];
  for (const [condition, ok, reason] of cases) {
    const outcome = validateCondition(condition, bridge);
    assert.equal(outcome.ok, ok, JSON.stringify(condition));
    assert.equal(outcome.reason, reason, JSON.stringify(condition));
  }
});

// "=SUM(A1;A3)" is what the program cannot read: the fault is found through
// the groups a step's condition is made of, never through not.
test('a failure for ";" in place of "," is found in the results a condition is made of', () => {
  const separator = { type: 'formula', cell: 'A5', equals: '=SUM(A1,A3)' };
  const other = { type: 'formula', cell: 'A3', equals: '=SUM(A1,A4)' };
  const cases = [
    [separator, true],
    [other, false],
    [{ type: 'all', conditions: [{ type: 'sheetCount', equals: 2 }, { type: 'any', conditions: [other, separator] }] }, true],
    [{ type: 'all', conditions: [other, { type: 'sheetCount', equals: 3 }] }, false],
    [{ type: 'not', condition: { type: 'not', condition: separator } }, false],
    [{ type: 'formula', cell: 'A3', equals: '=SUM(A1:A3)' }, false],
  ];
  for (const [condition, expected] of cases) {
    assert.equal(conditions.failedFor(validateCondition(condition, bridge), 'formula_separator'), expected, JSON.stringify(condition));
  }
});

test('all and any evaluate every child and report each result; not carries its child', () => {
  let reads = 0;
  const counting = { ...bridge, workbook: () => { reads++; return document; } };
  const children = [{ type: 'sheetCount', equals: 2 }, { type: 'sheetCount', equals: 2 }, { type: 'sheetCount', equals: 9 }];
  const any = validateCondition({ type: 'any', conditions: children }, counting);
  assert.equal(reads, 3);
  assert.deepEqual(any.actual.map((child) => child.ok), [true, true, false]);
  assert.equal(any.expected, true);
  const not = validateCondition({ type: 'not', condition: children[2] }, bridge);
  assert.equal(not.actual.reason, 'sheet_count_mismatch');
  assert.equal(not.expected, false);
  assert.deepEqual(plain(validateCondition({ type: 'rangeValues', range: 'B2:B3', expected: [1, 2] }, bridge).actual), [[1], [2]]);
});

test('a bridge that throws or lacks members reads as nothing, and nothing throws', () => {
  const broken = { workbook() { throw new Error('gone'); }, cell() { throw new Error('gone'); } };
  assert.equal(validateCondition({ type: 'sheetCount', equals: 0 }, broken).ok, true);
  assert.equal(validateCondition({ type: 'cellValue', cell: 'A1', equals: '' }, broken).ok, true);
  assert.equal(validateCondition({ type: 'selection', sheet: 'Sheet1' }, {}).reason, 'selection_mismatch');
  assert.equal(validateCondition({ type: 'tableExists' }, undefined).reason, 'table_not_found');
});

test('values compare as numbers when both read as numbers, else as texts', () => {
  const cases = [
    [10, '10,0', {}, true],
    ['1,5', 1.5, {}, true],
    [' 0x1F ', 31, {}, true],
    ['0b101', 5, {}, true],
    ['0o17', 15, {}, true],
    ['-1e3', -1000, {}, true],
    [10.04, 10, { tolerance: 0.05 }, true],
    [10.04, 10, { tolerance: -1 }, false],
    ['-0x1F', -31, {}, false],
    ['1,5,0', 1.5, {}, false],
    [' Ana ', 'ana', {}, true],
    [' Ana ', 'ana', { caseSensitive: true }, false],
    [' Ana', 'Ana', { trim: false }, false],
    [true, 'TRUE', {}, true],
    [null, '', {}, true],
    [Infinity, 'Infinity', {}, true],
  ];
  for (const [actual, expected, options, equal] of cases) {
    assert.equal(equalValue(actual, expected, options), equal, `${JSON.stringify(actual)} ~ ${JSON.stringify(expected)} ${JSON.stringify(options)}`);
  }
});

test('formulas normalise outside text literals only', () => {
  assert.equal(normalizeFormula('  = sum( a1 ; $B$2 )  '), '=SUM(A1,$B$2)');
  assert.equal(normalizeFormula('=sum(a1;$B$2)', { ignoreAbsoluteMarkers: true, separatorInsensitive: false }), '=SUM(A1;B2)');
  assert.equal(normalizeFormula('=IF(a1="a ""b"" ;";c)'), '=IF(A1="a ""b"" ;",C)');
});

test('styles compare through aliases and defaults', () => {
  assert.equal(styleMatch({}, { bold: false, fontSize: 11, numFormat: 'General', fill: 'transparent', decimals: null }), true);
  assert.equal(styleMatch({ textColor: '#FF0000' }, { color: ' #ff0000 ' }), true);
  assert.equal(styleMatch({ align: 'Center' }, { horizontalAlign: 'center' }), true);
  assert.equal(styleMatch({ borderTop: { color: '#000000' } }, { borderTop: { color: '#000000', width: 1, style: 'SOLID' } }), true);
  assert.equal(styleMatch({ borderTop: { color: '#000000', style: 'dashed' } }, { borderTop: { color: '#000000' } }), false);
  assert.equal(styleMatch({ fontSize: '14' }, { fontSize: 14 }), true);
  assert.equal(styleMatch({ bold: 1 }, { bold: 'true' }), true);
});

test('A1 notation reads and writes cells and ranges', () => {
  assert.deepEqual(plain(parseA1(' $aa$10 ')), { row: 9, col: 26 });
  assert.equal(parseA1('A0'), null);
  assert.equal(parseA1('A1B'), null);
  assert.equal(parseA1('XFE1'), null);
  assert.equal(formatA1(9, 26), 'AA10');
  assert.equal(formatA1(1048575, 16383), 'XFD1048576');
  assert.deepEqual(plain(parseRange('C3:A1:Z9')), { minRow: 0, maxRow: 2, minCol: 0, maxCol: 2 });
  assert.deepEqual(plain(parseRange('B2')), { minRow: 1, maxRow: 1, minCol: 1, maxCol: 1 });
  assert.equal(parseRange('B2:?'), null);
});

test('a condition lists the cells it reads and cares only about edits that touch them', () => {
  const condition = { type: 'all', conditions: [
    { type: 'cellValue', sheet: 'Data', cell: 'A1', equals: 1 },
    { type: 'not', condition: { type: 'rangeValues', range: 'B2:C3', expected: [] } },
    { type: 'sheetCount', equals: 1 },
  ] };
  assert.deepEqual(plain(conditionCells(condition)), [
    { sheet: 'Data', row: 0, col: 0 },
    { sheet: '', row: 1, col: 1 }, { sheet: '', row: 1, col: 2 }, { sheet: '', row: 2, col: 1 }, { sheet: '', row: 2, col: 2 },
  ]);
  assert.equal(conditionCells({ type: 'rangeValues', range: 'A1:A1048576' }).length, 100000);
  const cases = [
    [{ sheetName: 'data', activeCell: { row: 0, col: 0 } }, true],
    [{ sheetName: 'Other', activeCell: { row: 0, col: 0 } }, false],
    [{ sheetName: 'Other', activeCell: { row: 2, col: 2 } }, true],
    [{ sheetName: 'Other', activeCell: { row: 9, col: 9 }, range: { minRow: 0, maxRow: 5, minCol: 2, maxCol: 2 } }, true],
    [{ sheetName: 'Other', activeCell: { row: 1, col: 1 }, range: { minRow: 5, maxRow: 6, minCol: 0, maxCol: 9 } }, false],
    [{ sheetName: 'Other', activeCell: { row: 9, col: 9 }, range: { minRow: 0, maxRow: 'x', minCol: 2, maxCol: 2 } }, false],
  ];
  for (const [detail, relevant] of cases) assert.equal(mutationRelevant(condition, detail), relevant, JSON.stringify(detail));
  assert.equal(mutationRelevant({ type: 'sheetCount', equals: 1 }, { sheetName: 'x', activeCell: { row: 0, col: 0 } }), true);
  assert.equal(mutationRelevant({ type: 'rangeValues', range: 'A1:XFD1048576', expected: [] }, { sheetName: 'x', activeCell: { row: 1048575, col: 16383 } }), true);
});
