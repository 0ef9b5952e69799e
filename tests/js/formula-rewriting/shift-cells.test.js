'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadModelInPage, plain } = require('../workbook-model/load-model.js');

const { VemraWorkbookModel: Model } = loadModelInPage();
const { WorkbookModel } = Model;

const range = (minRow, maxRow, minCol, maxCol) => ({ minRow, maxRow, minCol, maxCol });
const cellsOf = (sheet) => Object.fromEntries([...sheet.cells].map(([key, record]) => [key, record.f || record.v]));

function book(sheets, namedRanges = []) {
  return new WorkbookModel({ sheets: sheets.map((sheet) => ({ id: sheet.name, ...sheet })), namedRanges });
}

test('shiftCells refuses a missing sheet and a count below 1', () => {
  const model = book([{ name: 'Data' }]);
  assert.equal(model.insertRows(null, 0), false);
  assert.equal(model.insertRows(model.sheets[0], 0, 0), false);
  assert.equal(model.deleteCols(model.sheets[0], 0, -2), false);
});

test('inserting rows moves cells and rewrites formulas of every sheet', () => {
  const model = book([
    { name: 'Data', cells: [[0, 0, { v: 1 }], [4, 0, { v: 5 }], [5, 1, { f: '=SUM(A1:A10)+A5+$A$5+A4' }]] },
    { name: 'Other', cells: [[0, 0, { f: '=Data!A5+A5' }]] },
  ]);
  assert.equal(model.insertRows(model.sheets[0], 4, 2), true);
  assert.deepEqual(cellsOf(model.sheets[0]), { '0:0': 1, '6:0': 5, '7:1': '=SUM(A1:A12)+A7+$A$7+A4' });
  assert.deepEqual(cellsOf(model.sheets[1]), { '0:0': '=Data!A7+A5' });
});

test('deleting a referenced column gives #REF! and drops its cells', () => {
  const model = book([{ name: 'Data', cells: [[0, 1, { v: 2 }], [0, 2, { v: 3 }], [0, 3, { f: '=B1+C1' }]] }]);
  model.deleteCols(model.sheets[0], 1);
  assert.deepEqual(cellsOf(model.sheets[0]), { '0:1': 3, '0:2': '=#REF!+B1' });
});

test('an insertion that would push content off the grid is refused and changes nothing', () => {
  const model = book([{ name: 'Data', cells: [[1048575, 0, { v: 'last' }], [0, 0, { f: '=A1048576' }]] }]);
  const before = model.serialize();
  assert.throws(() => model.insertRows(model.sheets[0], 3), /Rows cannot be inserted here/);
  assert.equal(model.serialize(), before);
  const styled = book([{ name: 'Data', cells: [[0, 16383, { s: { bold: true } }]] }]);
  assert.equal(styled.insertCols(styled.sheets[0], 0), true);
  assert.equal(styled.sheets[0].cells.size, 0);
});

test('sizes, hidden rows, merges, filters and rules follow a row deletion', () => {
  const model = book([
    {
      name: 'Data',
      rowHeights: [[1, 40], [5, 50]],
      hiddenRows: [1, 6],
      merges: [range(0, 1, 0, 2), range(4, 5, 0, 0)],
      autoFilter: { range: range(3, 8, 0, 2), criteria: { 1: { values: ['x'] } } },
      filteredRows: [6],
      conditionalFormats: [
        { id: 'cf-1', range: range(0, 1, 0, 0), type: 'formula', value: '=$A$1>5' },
        { id: 'cf-2', range: range(1, 1, 0, 0), type: 'greater', value: '1' },
        { id: 'cf-3', range: range(1, 4, 1, 1), type: 'formula', value: '=B2>A2' },
      ],
      dataValidations: [{ id: 'dv-1', range: range(3, 3, 0, 0), type: 'list', source: '=$C$3:$C$9', formula1: '=$C$3:$C$9' }],
    },
  ]);
  const sheet = model.sheets[0];
  model.deleteRows(sheet, 1);
  assert.deepEqual(plain([...sheet.rowHeights]), [[4, 50]]);
  assert.deepEqual(plain([...sheet.hiddenRows]), [5]);
  assert.deepEqual(plain(sheet.merges), [range(0, 0, 0, 2), range(3, 4, 0, 0)]);
  assert.deepEqual(plain(sheet.autoFilter), { range: range(2, 7, 0, 2), criteria: { 1: { values: ['x'] } } });
  assert.equal(sheet.filteredRows.size, 0);
  assert.deepEqual(
    plain(sheet.conditionalFormats).map((rule) => [rule.id, rule.range, rule.value]),
    [
      ['cf-1', range(0, 0, 0, 0), '=$A$1>5'],
      ['cf-3', range(1, 3, 1, 1), '=B2>A2'],
    ]
  );
  assert.deepEqual(plain(sheet.dataValidations[0]).range, range(2, 2, 0, 0));
  assert.equal(sheet.dataValidations[0].formula1, '=$C$2:$C$8');
});

test('rule formulas written for the top-left cell stay right when that row is deleted', () => {
  const model = book([{ name: 'Data', conditionalFormats: [{ id: 'cf-1', range: range(2, 9, 0, 0), type: 'formula', value: '=A3>$B$1' }] }]);
  model.deleteRows(model.sheets[0], 2);
  const rule = model.sheets[0].conditionalFormats[0];
  assert.deepEqual(plain(rule.range), range(2, 8, 0, 0));
  assert.equal(rule.value, '=A3>$B$1');
});

test('merges and column criteria follow a column deletion', () => {
  const model = book([
    {
      name: 'Data',
      merges: [range(0, 1, 0, 2), range(3, 3, 1, 2)],
      autoFilter: { range: range(0, 5, 0, 3), criteria: { 1: 'b', 2: 'c', 3: 'd' } },
    },
  ]);
  const sheet = model.sheets[0];
  model.deleteCols(sheet, 1);
  assert.deepEqual(plain(sheet.merges), [range(0, 1, 0, 1)]);
  assert.deepEqual(plain(sheet.autoFilter.criteria), { 1: 'c', 2: 'd' });
});

test('tables keep their calculated columns on the same data', () => {
  const table = {
    id: 'table-1',
    name: 'Sales',
    range: range(0, 5, 2, 3),
    showTotals: true,
    totals: { 0: { function: 'none', label: 'Total' }, 1: { function: 'sum' } },
    criteria: { 3: 'x' },
    calculatedColumns: { 1: { formula: '=C2*2', sourceRow: 1, exceptions: [2, 4] } },
  };
  const model = book([
    { name: 'Data', tables: [table], charts: [{ id: 'chart-1', type: 'bar', sourceRange: range(0, 4, 2, 3), sourceTableId: 'table-1', anchor: { row: 8, col: 0 } }] },
  ]);
  const sheet = model.sheets[0];
  model.insertCols(sheet, 0);
  let moved = sheet.tables[0];
  assert.deepEqual(plain(moved.range), range(0, 5, 3, 4));
  assert.deepEqual(plain(moved.criteria), { 4: 'x' });
  assert.equal(moved.calculatedColumns[1].formula, '=D2*2');
  model.deleteRows(sheet, 1, 2);
  moved = sheet.tables[0];
  assert.deepEqual(plain(moved.range), range(0, 3, 3, 4));
  assert.deepEqual(plain(moved.calculatedColumns[1]), { formula: '=D2*2', sourceRow: 1, exceptions: [2] });
  assert.deepEqual(plain(sheet.charts[0].sourceRange), range(0, 2, 3, 4));
  model.deleteCols(sheet, 3);
  moved = sheet.tables[0];
  assert.deepEqual(plain(moved.range), range(0, 3, 3, 3));
  assert.deepEqual(Object.keys(moved.totals), ['0']);
  assert.equal(moved.totals[0].function, 'sum');
  assert.equal(moved.calculatedColumns[0].formula, '=#REF!*2');
  model.deleteRows(sheet, 0, 3);
  assert.equal(sheet.tables.length, 0);
});

test('charts, sparklines, pivots, comments, objects and groups follow row edits', () => {
  const model = book([
    {
      name: 'Data',
      charts: [
        { id: 'chart-1', type: 'bar', sourceRange: range(0, 4, 0, 1), anchor: { row: 3, col: 5, offsetX: 2, offsetY: 3 } },
        { id: 'chart-2', type: 'bar', sourceRange: range(3, 3, 0, 1), anchor: { row: 9, col: 0 } },
      ],
      sparklines: [
        { id: 'sparkline-1', items: [{ location: { row: 3, col: 4 }, sourceRange: range(0, 0, 0, 3) }, { location: { row: 8, col: 4 }, sourceRange: range(8, 8, 0, 3) }] },
      ],
      pivots: [{ id: 'pivot-1', sourceRange: range(0, 9, 0, 2), destination: { row: 12, col: 0 }, values: [{ field: 2 }], outputRange: range(12, 14, 0, 1) }],
      pivotControls: [{ id: 'slicer-1', pivotIds: ['pivot-1'], field: 0, anchor: { row: 20, col: 0 } }],
      objects: [{ id: 'object-1', type: 'shape', anchor: { row: 3, col: 0 } }],
      comments: [{ id: 'comment-1', row: 3, col: 0, text: 'gone' }, { id: 'comment-2', row: 6, col: 0, text: 'kept' }],
      rowGroups: [{ id: 'rowgroup-1', start: 3, end: 3 }, { id: 'rowgroup-2', start: 2, end: 6 }],
      colGroups: [{ id: 'colgroup-1', start: 3, end: 4 }],
    },
    {
      name: 'Other',
      charts: [
        {
          id: 'chart-3',
          type: 'bar',
          sourceSheetId: 'Data',
          sourceRange: range(5, 7, 0, 0),
          seriesSourceRefs: [{ val: { sheetId: 'Data', range: range(3, 3, 0, 0) }, tx: { sheetId: 'Data', range: range(7, 7, 0, 0) } }],
          anchor: { row: 3, col: 0 },
        },
      ],
    },
  ]);
  const [data, other] = model.sheets;
  model.deleteRows(data, 3);
  assert.deepEqual(plain(data.charts.map((chart) => [chart.id, chart.sourceRange, chart.anchor])), [
    ['chart-1', range(0, 3, 0, 1), { row: 3, col: 5, offsetX: 2, offsetY: 3 }],
  ]);
  assert.deepEqual(plain(other.charts[0].sourceRange), range(4, 6, 0, 0));
  assert.deepEqual(plain(other.charts[0].seriesSourceRefs), [{ tx: { sheetId: 'Data', range: range(6, 6, 0, 0) } }]);
  assert.deepEqual(other.charts[0].anchor.row, 3);
  assert.deepEqual(plain(data.sparklines[0].items), [{ location: { row: 7, col: 4 }, sourceSheetId: data.id, sourceRange: range(7, 7, 0, 3) }]);
  assert.deepEqual(plain([data.pivots[0].sourceRange, data.pivots[0].destination, data.pivots[0].outputRange]), [
    range(0, 8, 0, 2),
    { row: 11, col: 0 },
    range(11, 13, 0, 1),
  ]);
  assert.equal(data.pivotControls[0].anchor.row, 19);
  assert.equal(data.objects[0].anchor.row, 3);
  assert.deepEqual(plain(data.comments.map((comment) => [comment.id, comment.row])), [['comment-2', 5]]);
  assert.deepEqual(plain(data.rowGroups.map((group) => [group.id, group.start, group.end])), [['rowgroup-2', 2, 5]]);
  assert.deepEqual(plain(data.colGroups[0]), { id: 'colgroup-1', start: 3, end: 4, collapsed: false });
});

test('solver model, scenarios, page layout and defined names follow row edits', () => {
  const model = book(
    [
      {
        name: 'Data',
        solverModel: {
          objective: { row: 10, col: 0 },
          variables: range(1, 4, 1, 1),
          constraints: [
            { relation: 'int', range: range(2, 2, 1, 1) },
            { relation: '<=', lhs: { row: 5, col: 0 }, rhs: { kind: 'cell', ref: { row: 2, col: 3 } } },
            { relation: '>=', lhs: { row: 6, col: 0 }, rhs: { kind: 'number', value: 1 } },
          ],
        },
        scenarios: [{ id: 'scenario-1', name: 'Best', inputs: [{ ref: { row: 2, col: 0 }, value: 1 }, { ref: { row: 4, col: 0 }, value: 2 }] }],
        pageLayout: { printAreas: [range(2, 2, 0, 3), range(0, 9, 0, 3)], repeatRows: { start: 0, end: 3 }, rowBreaks: [2, 5, 20] },
      },
      { name: 'Other' },
    ],
    [
      { id: 'name-1', name: 'Rate', sheetId: 'Data', range: range(4, 4, 0, 0) },
      { id: 'name-2', name: 'Gone', sheetId: 'Data', range: range(2, 2, 0, 0) },
      { id: 'name-3', name: 'Twice', sheetId: 'Other', formula: '=Data!A5*2+A5' },
      { id: 'name-4', name: 'Local', sheetId: 'Data', formula: '=A5*2' },
    ]
  );
  const sheet = model.sheets[0];
  model.deleteRows(sheet, 2);
  assert.deepEqual(plain(sheet.solverModel.objective), { row: 9, col: 0 });
  assert.deepEqual(plain(sheet.solverModel.variables), range(1, 3, 1, 1));
  assert.deepEqual(plain(sheet.solverModel.constraints), [{ relation: '>=', lhs: { row: 5, col: 0 }, rhs: { kind: 'number', value: 1 } }]);
  assert.deepEqual(plain(sheet.scenarios[0].inputs), [{ ref: null, value: 1 }, { ref: { row: 3, col: 0 }, value: 2 }]);
  assert.deepEqual(plain(sheet.pageLayout.printAreas), [range(0, 8, 0, 3)]);
  assert.deepEqual(plain(sheet.pageLayout.printArea), range(0, 8, 0, 3));
  assert.deepEqual(plain(sheet.pageLayout.repeatRows), { start: 0, end: 2 });
  assert.deepEqual(plain(sheet.pageLayout.rowBreaks), [4, 19]);
  assert.deepEqual(plain(model.namedRanges.map((name) => name.range || name.formula)), [range(3, 3, 0, 0), '=Data!A4*2+A5', '=A4*2']);
  model.deleteRows(sheet, 9);
  assert.equal(sheet.solverModel, null);
});
