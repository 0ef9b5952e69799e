'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { loadModelInPage, plain } = require('./load-model.js');
const { repoRoot } = require('../helpers/page-scripts.js');

const { VemraWorkbookModel: Model } = loadModelInPage();
// As it ships, the model does not freeze the records it stores.
const { VemraWorkbookModel: ShippedModel } = loadModelInPage({ globals: { VemraFreezeCellRecords: false } });
const load = (doc) => new Model.WorkbookModel(doc);

function richModel(Kind = Model) {
  const model = new Kind.WorkbookModel();
  model.title = 'Marks';
  model.properties.author = 'Ana';
  const first = model.sheets[0];
  const second = model.addSheet('Data');
  model.setRaw(first, 0, 0, '12,5 %');
  model.setRaw(first, 0, 1, '=Data!A1*2');
  model.setCellObject(first, 3, 2, { v: 'x', s: { bold: true, borderTop: { color: '#000000', width: 2, style: 'dashed' } }, link: 'https://a.example', extra: [1] });
  model.setCellObject(second, 0, 0, { v: 7 });
  model.setColumnWidth(first, 2, 140);
  model.setRowHeight(first, 4, 40);
  model.setRowsHidden(first, 7, 8);
  model.setColsHidden(first, 5, 5);
  first.filteredRows.add(9);
  model.mergeRange(first, { minRow: 10, maxRow: 11, minCol: 0, maxCol: 2 });
  model.setFreeze(first, 1, 1);
  model.setSheetTabColor(second, '#123456');
  model.setPageLayout(first, { orientation: 'landscape', printAreas: [{ minRow: 0, maxRow: 5, minCol: 0, maxCol: 3 }], rowBreaks: [20, 10] });
  first.autoFilter = { range: { minRow: 0, maxRow: 5, minCol: 0, maxCol: 1 }, criteria: { 0: { values: ['a'] } } };
  first.conditionalFormats.push({ id: 'cf-1', range: { minRow: 0, maxRow: 1, minCol: 0, maxCol: 0 }, type: 'cellIs' });
  first.tables.push({ id: 'table-1', name: 'Scores', range: { minRow: 0, maxRow: 5, minCol: 0, maxCol: 1 }, showTotals: true });
  first.charts.push({
    id: 'chart-1', type: 'line', title: 'Trend', showXAxis: false, zIndex: 2, sourceTableId: 'table-1',
    sourceSheetId: first.id, sourceRange: { minRow: 0, maxRow: 4, minCol: 0, maxCol: 1 }, anchor: { row: 6, col: 0, offsetX: 3, offsetY: 0 },
  });
  first.sparklines.push({ id: 'sparkline-1', items: [{ location: { row: 1, col: 5 }, sourceRange: { minRow: 1, maxRow: 1, minCol: 0, maxCol: 3 } }] });
  first.objects.push({ id: 'object-1', type: 'shape', anchor: { row: 1, col: 1, offsetX: 0, offsetY: 0 } });
  first.comments.push({ id: 'comment-1', row: 0, col: 0, text: 'note' });
  first.rowGroups.push({ id: 'rowgroup-1', start: 2, end: 4, collapsed: false });
  first.solverModel = { objective: { row: 0, col: 0 }, variables: { minRow: 1, maxRow: 2, minCol: 0, maxCol: 0 } };
  first.scenarios.push({ id: 'scenario-1', name: 'Best', inputs: [{ ref: { row: 0, col: 0 }, value: 1 }] });
  model.namedRanges.push({ id: 'name-1', name: 'Rate', sheetId: first.id, scope: 'workbook', formula: '=0.2' });
  // Records pushed by hand are raw; a load gives the model's own form.
  return load(model.toJSON());
}

test('toJSON -> load -> toJSON is the identity on a rich workbook', () => {
  const model = richModel();
  const first = plain(model.toJSON());
  const second = plain(load(first).toJSON());
  assert.deepEqual(second, first);
  assert.equal(JSON.stringify(second), JSON.stringify(first), 'key order is kept too');
  assert.deepEqual(first.sheets[0].scenarios.length, 1);
  assert.equal('scenarios' in first.sheets[1], false);
  assert.equal(first.sheets[0].charts[0].showXAxis, false);
  assert.deepEqual(first.sheets[0].charts[0].sourceRange, { minRow: 0, maxRow: 4, minCol: 0, maxCol: 1 });
});

test('serialize gives the same document as text, compact or indented', () => {
  const model = richModel();
  const doc = plain(model.toJSON());
  assert.deepEqual(JSON.parse(model.serialize()), doc);
  assert.ok(!model.serialize().includes('\n'));
  assert.ok(model.serialize(true).startsWith('{\n  "schema"'));
  assert.deepEqual(plain(load(model.serialize(true)).toJSON()), doc);
});

test('documents share nothing with the model', () => {
  const model = richModel();
  const doc = model.toJSON();
  doc.sheets[0].cells[0][2].v = 'changed';
  doc.sheets[0].charts[0].title = 'changed';
  doc.properties.author = 'changed';
  assert.notEqual(model.getCell(model.sheets[0], 0, 0).v, 'changed');
  assert.equal(model.sheets[0].charts[0].title, 'Trend');
  assert.equal(model.properties.author, 'Ana');
  const source = plain(richModel().toJSON());
  const loaded = load(source);
  source.sheets[0].cells[0][2].v = 'later';
  source.sheets[0].tables[0].name = 'later';
  assert.notEqual(loaded.getCell(loaded.sheets[0], 0, 0).v, 'later');
  assert.equal(loaded.sheets[0].tables[0].name, 'Scores');
});

test('a handed-over document loads as its copy would, taking its records', () => {
  const rich = plain(richModel().toJSON());
  const documents = [
    ['a rich workbook', () => plain(rich)],
    ['a reduced one', () => ({ sheets: [{ name: 'Only', cells: [[2, 1, { v: 'x' }]] }] })],
    ['one with duplicate and unusable sheet ids', () => ({ activeSheetId: 'dup', sheets: [{ id: 'dup', name: 'A' }, { id: 'dup', name: 'B', cells: [[0, 0, { v: 1 }]] }, { id: 'a|b' }] })],
  ];
  for (const [label, make] of documents) {
    const copied = plain(load(make()).toJSON());
    const given = make();
    const cells = given.sheets[given.sheets.length - 1].cells;
    // Read before the handover: the model takes the cell lists as they are.
    const first = cells && cells.length ? [...cells[0]] : null;
    const handed = new Model.WorkbookModel(given, true);
    const loaded = plain(handed.toJSON());
    // Sheet ids and times made afresh differ from load to load; nothing else may.
    const withoutFreshIds = (doc) => JSON.stringify(doc).replace(/sheet-[0-9a-z-]+/g, 'sheet-id').replace(/"\d{4}-[^"]*Z"/g, '"time"');
    assert.equal(withoutFreshIds(loaded), withoutFreshIds(copied), label);
    if (first) {
      const [row, col, record] = first;
      assert.equal(handed.getCell(handed.sheets[handed.sheets.length - 1], row, col), record, label + ': the record is taken, not copied');
    }
  }
  // A cell list with more than its three items is read, not taken: its
  // extra items are not the entry's own.
  const long = new Model.WorkbookModel({ sheets: [{ name: 'A', cells: [[1, 2, { v: 1 }, '9:9', 1]] }] }, true);
  assert.deepEqual([...long.sheets[0].cells.keys()], ['1:2']);
  // Without the flag nothing is taken.
  const given = { sheets: [{ name: 'A', cells: [[0, 0, { v: 1 }]] }] };
  const copied = new Model.WorkbookModel(given);
  assert.notEqual(copied.getCell(copied.sheets[0], 0, 0), given.sheets[0].cells[0][2]);
});

test('cells keep their storage order; a cell stored again goes last', () => {
  const model = new Model.WorkbookModel();
  const sheet = model.sheets[0];
  model.setCellObject(sheet, 5, 0, { v: 'a' });
  model.setCellObject(sheet, 0, 0, { v: 'b' });
  model.setCellObject(sheet, 5, 0, { v: 'a2' });
  model.setCellObject(sheet, 2, 0, { v: 'c' });
  model.setCellObject(sheet, 0, 0, null);
  model.setCellObject(sheet, 0, 0, { v: 'b2' });
  const cells = plain(model.toJSON().sheets[0].cells);
  assert.deepEqual(cells, [[5, 0, { v: 'a2' }], [2, 0, { v: 'c' }], [0, 0, { v: 'b2' }]]);
  assert.deepEqual(plain(load(model.toJSON()).toJSON().sheets[0].cells), cells);
});

test('load refuses what is not a workbook and leaves the model as it was', () => {
  const model = richModel();
  const before = model.serialize();
  for (const bad of [{}, null, 5, [], { sheets: {} }, '[1]']) {
    assert.throws(() => model.load(bad), { message: 'Invalid workbook data.' });
  }
  assert.throws(() => model.load('{not json'), { name: 'SyntaxError' });
  assert.equal(model.serialize(), before);
});

test('an empty sheets list gives Sheet1; a reduced document reads like any other', () => {
  const empty = load({ sheets: [] });
  assert.deepEqual(plain(empty.sheets.map((sheet) => sheet.name)), ['Sheet1']);
  assert.equal(empty.title, 'Book1');
  const reduced = load({ title: 'Imported', importedFormulaCount: 1, sheets: [{ id: 'sheet-a', name: 'Grades', cells: [[0, 0, { f: '=1+1' }]] }, { cells: [] }] });
  assert.deepEqual(plain(reduced.sheets.map((sheet) => sheet.name)), ['Grades', 'Sheet2']);
  assert.equal(reduced.activeSheetId, 'sheet-a');
  const doc = plain(reduced.toJSON());
  assert.equal(doc.schema, 'vemra.tallomy.workbook');
  assert.equal('importedFormulaCount' in doc, false);
  assert.equal(doc.createdAt, doc.modifiedAt);
});

test('sheet names load unchanged: long, and equal ignoring case', () => {
  const long = 'L'.repeat(40);
  const model = load({ sheets: [{ id: 's1', name: long }, { id: 's2', name: 'A' }, { id: 's3', name: 'a' }] });
  assert.deepEqual(plain(model.sheets.map((sheet) => sheet.name)), [long, 'A', 'a']);
  assert.equal(model.renameSheet('s1', 'a'), false);
});

test('load drops cells, widths and merges that do not fit the grid', () => {
  const model = load({
    sheets: [
      {
        cells: [[1048576, 0, { v: 1 }], [0, -1, { v: 2 }], [1.5, 0, { v: 3 }], [0, 0, 'text'], [0, 0, [1]], [2, 3, { v: 4 }], [2, 3, { v: 5 }]],
        colWidths: [[-1, 100], [0, 96.005], [1, 1e308], [2, 'wide'], [3, 0], [4, 50]],
        rowHeights: [[0, 2], [1, 22], [2, NaN]],
        hiddenRows: [1, 1.5, -1, 1048576, '3'],
        merges: [{ row: 0, col: 0 }, { minRow: 5, maxRow: 2, minCol: 0, maxCol: 0 }, 'bad'],
        freeze: { rows: 'x', cols: 1e12 },
      },
    ],
  });
  const sheet = model.sheets[0];
  assert.deepEqual(plain([...sheet.cells]), [['2:3', { v: 5 }]]);
  assert.deepEqual(plain([...sheet.colWidths]), [[1, 480], [4, 50]]);
  assert.deepEqual(plain([...sheet.rowHeights]), [[0, 16]]);
  assert.deepEqual(plain([...sheet.hiddenRows]), [1]);
  assert.deepEqual(plain(sheet.merges), [{ minRow: 5, maxRow: 2, minCol: 0, maxCol: 0 }]);
  assert.deepEqual(plain(sheet.freeze), { rows: 0, cols: Model.MAX_COLS - 1 });
});

test('a hostile document loads without failing and is repaired', () => {
  const hostile = {
    title: { toString: 'x' },
    properties: { author: 'a'.repeat(300), description: 5, keywords: null, protectStructure: 'yes', injected: 1 },
    createdAt: 12,
    unknownTopLevel: true,
    activeSheetId: 'missing',
    namedRanges: 'nope',
    sheets: [
      'not a sheet',
      {
        id: 'dup', name: 7, protected: 'true', hidden: 1, tabColor: '#ABCDEG', showGridlines: 0, protection: [1],
        pageLayout: 'x', autoFilter: [], conditionalFormats: {}, scenarios: 'x', solverModel: 'y', bogus: 1,
        cells: [[0, 0, { f: 12, v: { nested: true }, s: 'bold' }]],
      },
      { id: 'dup', name: 'Second' },
      { id: 'a|b', name: 'Piped' },
      { id: '', name: 'Empty' },
    ],
  };
  const model = load(hostile);
  const doc = plain(model.toJSON());
  assert.equal(doc.title, 'Book1');
  assert.equal(doc.properties.author.length, 255);
  assert.equal(doc.properties.description, '5');
  assert.equal(doc.properties.keywords, '');
  assert.equal(doc.properties.protectStructure, false);
  assert.equal('injected' in doc.properties, false);
  assert.equal(typeof doc.createdAt, 'string');
  assert.equal('unknownTopLevel' in doc, false);
  assert.deepEqual(doc.namedRanges, []);
  const [blank, first, second, piped, empty] = doc.sheets;
  assert.equal(blank.name, 'Sheet1');
  assert.equal(first.name, '7');
  assert.equal(first.protected, false);
  assert.equal(first.hidden, false);
  assert.equal(first.tabColor, '');
  assert.equal(first.showGridlines, true);
  assert.equal(first.protection, null);
  assert.deepEqual(first.pageLayout, plain(Model.defaultPageLayout()));
  assert.equal(first.autoFilter, null);
  assert.deepEqual(first.conditionalFormats, []);
  assert.equal(first.solverModel, null);
  assert.equal('bogus' in first, false);
  assert.deepEqual(first.cells, [[0, 0, { f: 12, v: { nested: true }, s: 'bold' }]], 'cell keys are not checked');
  const ids = doc.sheets.map((sheet) => sheet.id);
  assert.equal(new Set(ids).size, ids.length, 'every sheet id is unique');
  assert.equal(first.id, 'dup');
  for (const sheet of [second, piped, empty]) assert.match(sheet.id, /^sheet-/);
  assert.equal(ids.some((id) => id.includes('|') || !id), false);
  assert.equal(doc.activeSheetId, blank.id);
  assert.doesNotThrow(() => model.renameSheet(first.id, 'Renamed'));
  assert.doesNotThrow(() => model.setRaw(model.sheets[1], 0, 0, '5%'));
});

test('references to a replaced sheet id follow it', () => {
  const model = load({
    activeSheetId: 'a|b',
    namedRanges: [{ id: 'name-1', name: 'N', sheetId: 'a|b', scope: 'worksheet', scopeSheetId: 'a|b', formula: '=1' }],
    sheets: [
      { id: 'a|b', name: 'Piped' },
      { id: 'plain', name: 'Plain', charts: [{ id: 'chart-1', sourceSheetId: 'a|b', sourceRange: { minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 }, seriesSourceRefs: [{ val: { sheetId: 'a|b', range: { row: 1, col: 1 } } }] }] },
    ],
  });
  const piped = model.sheets[0].id;
  assert.notEqual(piped, 'a|b');
  assert.equal(model.activeSheetId, piped);
  assert.equal(model.namedRanges[0].sheetId, piped);
  assert.equal(model.namedRanges[0].scopeSheetId, piped);
  const chart = model.sheets[1].charts[0];
  assert.equal(chart.sourceSheetId, piped);
  assert.equal(chart.seriesSourceRefs[0].val.sheetId, piped);
});

test('the active sheet is a visible one; a workbook with none visible shows its first sheet', () => {
  const hiddenActive = load({ activeSheetId: 's1', sheets: [{ id: 's1', hidden: true }, { id: 's2' }] });
  assert.equal(hiddenActive.activeSheetId, 's2');
  const allHidden = load({ sheets: [{ id: 's1', hidden: true }, { id: 's2', hidden: true }] });
  assert.equal(allHidden.sheets[0].hidden, false);
  assert.equal(allHidden.activeSheetId, 's1');
});

test('charts are rebuilt through the chart runtime on load', () => {
  const model = load({
    sheets: [
      {
        id: 's1',
        tables: [{ id: 'table-1', range: { minRow: 2, maxRow: 9, minCol: 0, maxCol: 2 }, showTotals: true }],
        pivots: [
          { id: 'pivot-1', sourceRange: { minRow: 2, maxRow: 9, minCol: 0, maxCol: 2 }, destination: { row: 20, col: 4 }, values: [{ field: 1 }], outputRange: { minRow: 20, maxRow: 25, minCol: 4, maxCol: 5 } },
          { id: 'pivot-2', sourceRange: { minRow: 2, maxRow: 9, minCol: 0, maxCol: 2 }, destination: { row: 30, col: 4 }, values: [{ field: 1 }] },
        ],
        charts: [
          { id: 'chart-a', width: 'abc', chartStyleId: 49, stackMode: 'stacked', type: 'line', zIndex: 'x', sourceRange: { minRow: 0, maxRow: 3, minCol: 0, maxCol: 1 }, anchor: { row: -4, col: 'x', offsetX: 'y', offsetY: 12.5 }, unknown: 1 },
          { id: 'chart-b', title: 'No range' },
          { id: 'chart-c', sourceSheetId: 'gone', sourceTableId: 'table-1', sourceRange: { row: 0, col: 0 } },
          { id: 'chart-d', sourceTableId: 'table-x', sourcePivotId: 'pivot-1', sourceRange: { row: 0, col: 0 } },
          { id: 'chart-e', sourcePivotId: 'pivot-2', sourceRange: { minRow: 1, maxRow: 1, minCol: 1, maxCol: 1 }, seriesSourceRefs: [{ tx: { sheetId: 'gone', range: {} } }, { val: { range: { row: 2, col: 2 } }, cat: { sheetId: 's1' } }, 'x'] },
        ],
      },
    ],
  });
  const charts = plain(model.sheets[0].charts);
  assert.deepEqual(charts.map((chart) => chart.id), ['chart-a', 'chart-c', 'chart-d', 'chart-e']);
  const [a, c, d, e] = charts;
  assert.equal(a.width, 220);
  assert.equal(a.chartStyleId, 48);
  assert.equal(a.stackMode, 'none');
  assert.equal(a.zIndex, 0);
  assert.equal(a.sourceSheetId, 's1');
  assert.deepEqual(a.anchor, { row: 0, col: 0, offsetX: 0, offsetY: 12.5 });
  assert.equal('unknown' in a, false);
  assert.deepEqual(Object.keys(a).slice(-4), ['zIndex', 'sourceSheetId', 'sourceRange', 'anchor']);
  assert.equal(c.sourceSheetId, 's1');
  assert.equal(c.sourceTableId, 'table-1');
  assert.deepEqual(c.sourceRange, { minRow: 2, maxRow: 8, minCol: 0, maxCol: 2 });
  assert.equal('sourceTableId' in d, false);
  assert.equal(d.sourcePivotId, 'pivot-1');
  assert.deepEqual(d.sourceRange, { minRow: 20, maxRow: 25, minCol: 4, maxCol: 5 });
  assert.equal('sourcePivotId' in e, false);
  assert.deepEqual(e.seriesSourceRefs, [{ val: { sheetId: 's1', range: { minRow: 2, maxRow: 2, minCol: 2, maxCol: 2 } } }]);
});

test('at most 100 charts are kept per sheet', () => {
  const charts = Array.from({ length: 105 }, (_, i) => ({ id: `chart-${i}`, sourceRange: { row: 0, col: 0 } }));
  const model = load({ sheets: [{ charts }] });
  assert.equal(model.sheets[0].charts.length, 100);
  assert.equal(model.sheets[0].charts[99].id, 'chart-99');
});

test('normalizeRange and rangesOverlap', () => {
  const range = (value) => plain(Model.normalizeRange(value));
  assert.deepEqual(range({ minRow: 5, maxRow: 2, minCol: 0, maxCol: 0 }), { minRow: 5, maxRow: 2, minCol: 0, maxCol: 0 });
  assert.deepEqual(range({ start: { row: 5, col: 3 }, end: { row: 2, col: 1 } }), { minRow: 2, maxRow: 5, minCol: 1, maxCol: 3 });
  assert.deepEqual(range({ minRow: 2.9, maxRow: 2e9, minCol: -4, maxCol: '7' }), { minRow: 2, maxRow: Model.MAX_ROWS - 1, minCol: 0, maxCol: 7 });
  assert.deepEqual(range({ minRow: 1, maxRow: 2, minCol: 3 }), { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 });
  assert.deepEqual(range({ row: 4, col: 'x' }), { minRow: 4, maxRow: 4, minCol: 0, maxCol: 0 });
  assert.deepEqual(range(undefined), { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 });
  assert.equal(Model.rangesOverlap({ row: 1, col: 1 }, { minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 }), true);
  assert.equal(Model.rangesOverlap({ row: 2, col: 1 }, { minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 }), false);
  assert.equal(Model.key(3, 14), '3:14');
});

test('the model refuses to start without the chart runtime', () => {
  assert.throws(() => loadModelInPage({ withCharts: false }), { message: 'Vemra Charts runtime is required.' });
});

test('require in Node loads the chart runtime and every part', () => {
  const required = require(path.join(repoRoot, 'engine/workbook-model.js'));
  assert.ok(Object.isFrozen(required));
  assert.deepEqual(Object.keys(required), Object.keys(Model));
  assert.equal(typeof globalThis.VemraCharts.normalizeWorksheetChart, 'function');
  const model = new required.WorkbookModel(richModel().serialize());
  assert.equal(model.sheets[0].charts[0].type, 'line');
});

test('toJSON gives what a JSON round trip of the document gives, as fresh objects', () => {
  const model = richModel();
  const sheet = model.sheets[0];
  sheet.cells.set('9:9', JSON.parse('{"v":-0,"s":{"__proto__":{"bold":true}},"odd":[null,1e400]}'));
  const copy = model.toJSON();
  assert.equal(JSON.stringify(copy), model.serialize());
  const cell = copy.sheets[0].cells.find(([row]) => row === 9)[2];
  assert.equal(Object.is(cell.v, 0), true);
  // The key stays data: it does not become the style's prototype.
  assert.equal(cell.s.bold, undefined);
  assert.deepEqual(plain(Object.keys(cell.s)), ['__proto__']);
  copy.sheets[0].cells[0][2].v = 'changed';
  assert.notEqual(JSON.stringify(model.toJSON()), JSON.stringify(copy));
});

test('a capture written later gives the text serialize gave when it was taken, whatever changed since', () => {
  const changes = [
    ['a cell with a nested style replaced', (model, first) => model.setCellObject(first, 3, 2, { v: 'y', s: { borderTop: { color: '#ff0000', width: 1, style: 'solid' } } })],
    ['a style applied over stored cells', (model, first) => model.applyStyle(first, { minRow: 0, maxRow: 3, minCol: 0, maxCol: 2 }, { italic: true })],
    ['rows inserted above every cell', (model, first) => model.insertRows(first, 0, 2)],
    ['a column deleted', (model, first) => model.deleteCols(first, 0, 1)],
    ['the other sheet renamed', (model) => model.renameSheet(model.sheets[1].id, 'Renamed')],
    ['sizes, merges and freeze', (model, first) => {
      model.setRowHeight(first, 4, 60);
      model.mergeRange(first, { minRow: 20, maxRow: 21, minCol: 0, maxCol: 1 });
      model.setFreeze(first, 2, 0);
    }],
    ['workbook fields', (model) => {
      model.title = 'Other';
      model.properties.author = 'Iva';
    }],
  ];
  for (const [kind, Kind] of [['frozen records', Model], ['as shipped', ShippedModel]]) {
    for (const [name, change] of changes) {
      const label = `${kind}, ${name}`;
      const model = richModel(Kind);
      const expected = model.serialize();
      const capture = model.captureDocument();
      change(model, model.sheets[0]);
      assert.notEqual(model.serialize(), expected, `${label}: the change shows in the document`);
      assert.equal(capture.text(), expected, label);
      assert.equal(model.captureDocument().text(), model.serialize(), `${label}: a new capture`);
    }
  }
});

test('a capture is written in slices of cells to the same text', () => {
  const model = new Model.WorkbookModel();
  const [first] = model.sheets;
  model.addSheet('Empty');
  const count = 2 * Model.DOCUMENT_SLICE_CELLS + 5;
  for (let index = 0; index < count; index += 1) model.setRaw(first, index % 1000, Math.floor(index / 1000), index % 7 ? String(index) : `="a""b"&${index}`);
  const expected = model.serialize();
  const capture = model.captureDocument();
  let steps = 0;
  while (!capture.advance(1000)) steps += 1;
  assert.ok(steps >= 2, 'written in several steps');
  assert.equal(capture.text(), expected);
});

test('captures tell the same document without writing it, and compare texts when they cannot', () => {
  const cases = [
    ['nothing changed', () => {}, { sameAs: true, sameText: true }],
    ['only the modification time', (model) => model.touch(), { sameAs: false, sameText: false }],
    ['a record replaced by an equal one', (model, first) => model.setCellObject(first, 0, 0, { ...model.getCell(first, 0, 0) }), { sameAs: false, sameText: true }],
    ['a value changed', (model, first) => model.setRaw(first, 0, 0, '13'), { sameAs: false, sameText: false }],
  ];
  for (const [name, change, expected] of cases) {
    const model = richModel();
    // A time long past, so that a touch in the millisecond of the model's making still changes it.
    model.modifiedAt = '2000-01-01T00:00:00.000Z';
    const first = model.sheets[0];
    const before = model.captureDocument();
    const stamp = model.modifiedAt;
    change(model, first);
    // Edits renew the modification time; put it back unless it is the change.
    if (name !== 'only the modification time') model.modifiedAt = stamp;
    const after = model.captureDocument();
    assert.deepEqual({ sameAs: after.sameAs(before), sameText: after.sameText(before) }, expected, name);
  }
  const model = richModel();
  const [one, two] = [model.captureDocument(), model.captureDocument()];
  one.text();
  two.text();
  one.release();
  assert.equal(one.sameAs(two), true, 'written captures compare by their texts');
});

test('stored records are frozen to their depth, so changes replace them', () => {
  const model = richModel();
  const first = model.sheets[0];
  const styled = model.getCell(first, 3, 2);
  assert.throws(() => {
    styled.v = 'edited';
  }, TypeError);
  assert.throws(() => {
    styled.s.borderTop.width = 9;
  }, TypeError);
  model.insertRows(first, 0, 1);
  const rewritten = model.getCell(first, 1, 1);
  assert.equal(rewritten.f, '=Data!A1*2');
  assert.equal(Object.isFrozen(rewritten), true, 'a record rewritten by the shift');
  const given = { v: 1, s: { bold: true } };
  model.setCellObject(first, 30, 0, given);
  given.s.bold = false;
  assert.equal(model.getCell(first, 30, 0).s.bold, true, 'what the caller passed stays its own');
});
