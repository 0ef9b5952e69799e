'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadModelInPage, plain } = require('./load-model.js');

const { VemraWorkbookModel: Model } = loadModelInPage();
const range = (minRow, maxRow, minCol, maxCol) => ({ minRow, maxRow, minCol, maxCol });
const many = (count, make) => Array.from({ length: count }, (_, i) => make(i));
const load = (sheet, extra = {}) => new Model.WorkbookModel({ sheets: [{ id: 's1', name: 'S', ...sheet }], ...extra });
const pivot = (id, more = {}) => ({ id, sourceRange: range(0, 5, 0, 2), destination: { row: 10, col: 0 }, values: [{ field: 1 }], ...more });

test('lists are cut to their limits, the first entries kept', () => {
  const cases = [
    ['conditionalFormats', 200, (i) => ({ id: `cf-${i}`, range: range(i, i, 0, 0) })],
    ['dataValidations', 200, (i) => ({ id: `dv-${i}`, range: range(i, i, 0, 0) })],
    ['comments', 5000, (i) => ({ id: `comment-${i}`, row: i, col: 0 })],
    ['objects', 500, (i) => ({ id: `object-${i}` })],
    ['rowGroups', 500, (i) => ({ id: `rowgroup-${i}`, start: i, end: i })],
    ['pivots', 100, (i) => pivot(`pivot-${i}`)],
    ['scenarios', 32, (i) => ({ id: `scenario-${i}`, name: `S${i}`, inputs: [{ ref: { row: 0, col: 0 }, value: i }] })],
  ];
  for (const [list, limit, make] of cases) {
    const kept = load({ [list]: many(limit + 1, make) }).sheets[0][list];
    assert.equal(kept.length, limit, list);
    assert.equal(kept[limit - 1].id, make(limit - 1).id, list);
  }
  const names = many(501, (i) => ({ name: `N${i}`, formula: '=1' }));
  assert.equal(load({}, { namedRanges: names }).namedRanges.length, 500);
});

test('names: dropped for their reasons, formula before range, repeats in a scope dropped', () => {
  const model = load({}, {
    namedRanges: [
      { name: '', formula: '=1' },
      { name: 'Gone', sheetId: 'nowhere', formula: '=1' },
      { name: 'Scoped', scope: 'worksheet', scopeSheetId: 'nowhere', formula: '=1' },
      { name: 'Neither' },
      { name: 'Both', formula: ' =2', range: range(0, 1, 0, 0), description: 'd'.repeat(300) },
      { name: 'BOTH', formula: '=3' },
      { name: 'both', scope: 'worksheet', formula: '=4' },
      { name: 'Area', range: { start: { row: 4, col: 2 }, end: { row: 1, col: 0 } } },
    ],
  });
  const names = plain(model.namedRanges);
  assert.deepEqual(names.map((name) => [name.name, name.scope, name.formula || name.range]), [
    ['Both', 'workbook', ' =2'],
    ['both', 'worksheet', '=4'],
    ['Area', 'workbook', range(1, 4, 0, 2)],
  ]);
  assert.equal(names[0].description.length, 255);
  assert.equal(names[1].scopeSheetId, 's1');
});

test('records dropped or repaired for the reasons of their family', () => {
  const sheet = load({
    autoFilter: { criteria: {} },
    conditionalFormats: [{ type: 'blank' }, { id: 'cf-1', range: range(5, 2, 0, 0), type: 7, value: 12, stopIfTrue: 'yes', style: 'red' }],
    pivots: [pivot('p-none', { values: [{ field: 9 }] }), pivot('p-one-row', { sourceRange: range(0, 0, 0, 2) }), pivot('p', { rows: [0, 0, 2, 7], values: [{ field: 1, aggregate: 'median' }] })],
    pivotControls: [{ id: 'slicer-1', pivotIds: ['p', 'p', 'other'], field: 2, width: 5000 }, { id: 'slicer-2', pivotIds: ['p'], field: 3 }, { id: 'slicer-3', pivotIds: ['other'], field: 0 }],
    comments: [{ row: 'x', col: 0 }, { id: 'comment-1', row: 2e7, col: 1, text: 'n'.repeat(10001), resolved: 'no', mine: 1 }],
    objects: [{ type: 'video', width: 0, height: 5000, zIndex: 'top', bold: true }],
    colGroups: [{ start: 5, end: 2 }, { start: 2, end: 5, collapsed: 1 }],
    solverModel: { objective: { row: 1048576, col: 0 }, variables: range(0, 1, 0, 0) },
  }).sheets[0];
  assert.equal(sheet.autoFilter, null);
  assert.deepEqual(plain(sheet.conditionalFormats), [{ id: 'cf-1', range: range(5, 2, 0, 0), value: '12' }]);
  assert.deepEqual(plain(sheet.pivots.map((entry) => [entry.id, entry.rows, entry.values])), [['p', [0, 2], [{ field: 1, aggregate: 'sum' }]]]);
  assert.deepEqual(plain(sheet.pivotControls.map((control) => [control.id, control.pivotIds, control.width, control.height])), [['slicer-1', ['p'], 800, 240]]);
  assert.deepEqual(plain(sheet.comments.map((entry) => [entry.row, entry.text.length, 'resolved' in entry, entry.mine])), [[1048575, 10000, false, 1]]);
  assert.deepEqual(plain(sheet.objects.map((entry) => [entry.type, entry.width, entry.height, 'zIndex' in entry, entry.bold])), [['text', 180, 1200, false, true]]);
  assert.deepEqual(plain(sheet.colGroups.map((group) => [group.start, group.end, group.collapsed])), [[2, 5, false]]);
  assert.equal(sheet.solverModel, null);
});

test('fix-ups after load run in their order across sheets', () => {
  const model = new Model.WorkbookModel({
    sheets: [
      {
        id: 'a',
        pivots: [pivot('pa', { sourceSheetId: 'gone', outputRange: range(10, 12, 0, 1) })],
        pivotControls: [{ id: 'slicer-b', pivotIds: ['pb'], field: 0 }],
        charts: [
          { id: 'c1', sourceSheetId: 'gone', sourceTableId: 'tb', sourceRange: range(0, 1, 0, 1) },
          { id: 'c2', sourceSheetId: 'b', sourceTableId: 'tb', sourceRange: range(0, 1, 0, 1) },
          { id: 'c3', sourcePivotId: 'pa', sourceRange: range(0, 1, 0, 1) },
          { id: 'c4', sourcePivotId: 'pb', sourceRange: range(0, 1, 0, 1) },
        ],
      },
      { id: 'b', tables: [{ id: 'tb', range: range(3, 6, 0, 2), showTotals: true }], pivots: [pivot('pb')] },
    ],
  });
  const [a] = model.sheets;
  assert.equal(a.pivots[0].sourceSheetId, 'a');
  const charts = plain(a.charts).map((chart) => [chart.id, chart.sourceSheetId, chart.sourceTableId, chart.sourcePivotId, chart.sourceRange]);
  assert.deepEqual(charts, [
    ['c1', 'a', undefined, undefined, range(0, 1, 0, 1)],
    ['c2', 'b', 'tb', undefined, range(3, 5, 0, 2)],
    ['c3', 'a', undefined, 'pa', range(10, 12, 0, 1)],
    ['c4', 'a', undefined, undefined, range(0, 1, 0, 1)],
  ]);
  assert.deepEqual(plain(a.pivotControls), [], 'a slicer over a pivot table of another sheet goes');
});

test('a hostile document with wrong types everywhere loads without throwing', () => {
  const junk = [null, 7, 'x', true, [], [1], { range: 'r' }, { range: {}, row: [], col: {} }];
  const sheetKeys = ['autoFilter', 'conditionalFormats', 'dataValidations', 'tables', 'charts', 'sparklines', 'pivots', 'pivotControls', 'objects', 'comments', 'rowGroups', 'colGroups', 'solverModel', 'scenarios'];
  for (const value of junk) {
    const sheet = { id: 's1', name: 'S' };
    for (const key of sheetKeys) sheet[key] = key === 'autoFilter' || key === 'solverModel' ? value : [value, { ...{ id: 5, name: [], items: 'x', inputs: {}, pivotIds: 3, anchor: 'a', type: {} } }];
    const model = new Model.WorkbookModel({ sheets: [sheet], namedRanges: [value, { name: {}, formula: 4 }] });
    assert.doesNotThrow(() => model.toJSON());
    assert.doesNotThrow(() => new Model.WorkbookModel(model.toJSON()));
  }
});

test('charts, pivots and controls added through the model', () => {
  const model = new Model.WorkbookModel();
  const sheet = model.sheets[0];
  assert.equal(model.addChart(sheet, range(0, 0, 0, 0), {}), null);
  const chart = model.addChart(sheet, range(0, 4, 0, 1), { chartType: 'line' });
  assert.deepEqual(plain(chart.anchor), { row: 6, col: 0, offsetX: 0, offsetY: 0 });
  assert.equal(model.chartById(sheet, chart.id), chart);
  assert.equal(model.addPivot(sheet, range(0, 5, 0, 2), { values: [{ field: 5 }] }), null);
  const first = model.addPivot(sheet, range(0, 5, 0, 2), { values: [{ field: 2, aggregate: 'max' }], outputRange: range(7, 9, 0, 1) });
  assert.deepEqual([first.name, plain(first.destination)], ['Pivot1', { row: 7, col: 0 }]);
  const slicer = model.addPivotControl(sheet, { pivotIds: [first.id, 'nope'], field: 1 });
  assert.deepEqual(plain([slicer.pivotIds, slicer.anchor.col, slicer.type]), [[first.id], 3, 'slicer']);
  assert.equal(model.addPivotControl(sheet, { pivotIds: [first.id], field: 3 }), null, 'field outside the source');
  const bound = model.addChart(sheet, null, { sourcePivotId: first.id });
  assert.deepEqual(plain(bound.sourceRange), range(7, 9, 0, 1));
  assert.equal(model.removePivot(sheet, first.id), true);
  assert.deepEqual([sheet.pivotControls.length, bound.sourcePivotId], [0, undefined]);
  const other = model.addSheet('Other');
  const overlapping = model.addChart(other, range(0, 3, 0, 3), {});
  assert.equal(model.moveChartBetweenSheets(sheet, other, chart.id, range(2, 5, 2, 5)), null, 'overlaps a chart there');
  assert.equal(model.moveChartBetweenSheets(sheet, other, chart.id, range(10, 12, 0, 1)), chart);
  assert.deepEqual([sheet.charts.length, other.charts.length, chart.sourceSheetId, overlapping.id !== chart.id], [1, 2, other.id, true]);
});

test('outline groups collapse and expand their rows', () => {
  const model = new Model.WorkbookModel();
  const sheet = model.sheets[0];
  const group = model.groupRange(sheet, 'row', 8, 3);
  assert.deepEqual([group.start, group.end], [8, 8], 'end clamped to the start');
  const wide = model.groupRange(sheet, 'row', 2, 4);
  assert.equal(model.setGroupCollapsed(sheet, 'row', wide.id), true);
  assert.deepEqual([...sheet.hiddenRows], [2, 3, 4]);
  assert.equal(model.setGroupCollapsed(sheet, 'row', 'rowgroup-none'), false);
  assert.equal(model.ungroupRange(sheet, 'row', 4, 6), true);
  assert.deepEqual([...sheet.hiddenRows], []);
  assert.equal(model.ungroupRange(sheet, 'col', 0, 9), false);
  assert.deepEqual(plain(sheet.rowGroups.map((entry) => entry.id)), [group.id]);
});

test('scenarios: saving, refusals and input cells following moved blocks', () => {
  const model = new Model.WorkbookModel();
  const sheet = model.sheets[0];
  const other = model.addSheet('Other');
  const input = (row, col, value = 1) => ({ ref: { row, col }, value });
  const saved = model.saveScenario(sheet, { name: ' Best ', inputs: [input(0, 0), input(1, 0, 'x')] });
  assert.equal(saved.name, 'Best');
  const refusals = [
    ['repeated cells', { name: 'Twice', inputs: [input(0, 0), input(0, 0)] }],
    ['a name in use', { name: 'BEST', inputs: [input(0, 0)] }],
    ['an unknown id', { id: 'scenario-x', name: 'New', inputs: [input(0, 0)] }],
    ['a value of another kind', { name: 'Obj', inputs: [{ ref: { row: 0, col: 0 }, value: {} }] }],
    ['no inputs', { name: 'Empty', inputs: [] }],
  ];
  for (const [label, scenario] of refusals) assert.equal(model.saveScenario(sheet, scenario), null, label);
  for (let i = 1; i < 32; i += 1) assert.ok(model.saveScenario(sheet, { name: `S${i}`, inputs: [input(0, 0)] }));
  assert.equal(model.saveScenario(sheet, { name: 'S33', inputs: [input(0, 0)] }), null, 'a 33rd scenario');
  model.moveScenarioInputs(sheet, range(0, 0, 0, 0), sheet, { row: 5, col: 5 });
  assert.deepEqual(plain(sheet.scenarios[0].inputs.map((entry) => entry.ref)), [{ row: 5, col: 5 }, { row: 1, col: 0 }]);
  model.moveScenarioInputs(sheet, range(1, 1, 0, 0), other, { row: 0, col: 0 });
  assert.equal(sheet.scenarios[0].inputs[1].ref, null, 'a cell moved to another sheet is lost');
  assert.equal(model.saveScenario(sheet, sheet.scenarios[0]), null, 'an input without cell cannot be saved');
  assert.equal(model.deleteScenario(sheet, saved.id), true);
  assert.equal(model.deleteScenario(sheet, saved.id), false);
});

test('comments, objects and sparklines added, changed and removed', () => {
  const model = new Model.WorkbookModel();
  const sheet = model.sheets[0];
  assert.equal(model.addComment(sheet, 1.5, 0, 'x'), null);
  const comment = model.addComment(sheet, 2, 3, 'c'.repeat(10005), 'a'.repeat(130));
  assert.deepEqual([comment.text.length, comment.author.length, comment.resolved], [10000, 120, false]);
  model.updateComment(sheet, comment.id, { resolved: 'yes', text: 'done' });
  assert.deepEqual([comment.text, comment.resolved], ['done', false]);
  const object = model.addObject(sheet, { id: 'object-mine', type: 'qr', width: 10 });
  assert.deepEqual([object.id !== 'object-mine', object.type, object.width, object.height], [true, 'qr', 20, 100]);
  assert.equal(model.removeObject(sheet, object.id), true);
  const items = [0, 1, 2].map((row) => ({ location: { row, col: 5 }, sourceRange: range(row, row, 0, 3) }));
  const group = model.addSparklineGroup(sheet, { type: 'column', items, seriesColor: '#ABCDEF', minAxisType: 'custom' });
  assert.deepEqual([group.type, group.seriesColor, group.minAxisType, group.items[0].sourceSheetId], ['column', '#abcdef', 'individual', sheet.id]);
  assert.equal(model.addSparklineGroup(sheet, { items: [items[1]] }), null, 'the cell holds a sparkline');
  const updated = model.updateSparklineGroup(sheet, group.id, { sameScale: true, lineWeight: 0, type: 'pie' });
  assert.deepEqual([updated.sameScale, updated.lineWeight, updated.type], [true, 1.5, 'column']);
  assert.equal(model.sparklineAt(sheet, 1, 5).group, updated);
  assert.equal(model.removeSparklinesInRange(sheet, range(0, 1, 0, 9)), 2);
  assert.equal(model.removeSparklinesInRange(sheet, range(2, 2, 5, 5)), 1);
  assert.deepEqual(plain(sheet.sparklines), []);
});
