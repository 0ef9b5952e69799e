'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadModelInPage, plain } = require('./load-model.js');

const { VemraWorkbookModel: Model } = loadModelInPage();
const names = (model) => plain(model.sheets.map((sheet) => sheet.name));

test('a new workbook has one sheet, Sheet1, and a document of the fixed form', () => {
  const model = new Model.WorkbookModel();
  const doc = plain(model.toJSON());
  assert.deepEqual(Object.keys(doc), [
    'schema', 'formatVersion', 'app', 'title', 'properties', 'createdAt', 'modifiedAt', 'activeSheetId', 'sheets', 'namedRanges',
  ]);
  assert.equal(doc.schema, 'vemra.tallomy.workbook');
  assert.equal(doc.formatVersion, 1);
  assert.equal(doc.title, 'Book1');
  assert.equal(doc.createdAt, doc.modifiedAt);
  assert.deepEqual(names(model), ['Sheet1']);
  assert.match(doc.sheets[0].id, /^sheet-[0-9a-z-]+$/);
  assert.equal(doc.activeSheetId, doc.sheets[0].id);
  assert.deepEqual(Object.keys(doc.sheets[0]), [
    'id', 'name', 'protected', 'protection', 'hidden', 'tabColor', 'showGridlines', 'pageLayout', 'cells', 'colWidths',
    'rowHeights', 'hiddenCols', 'hiddenRows', 'filteredRows', 'merges', 'freeze', 'autoFilter', 'conditionalFormats',
    'dataValidations', 'tables', 'charts', 'sparklines', 'pivots', 'pivotControls', 'objects', 'comments', 'rowGroups',
    'colGroups', 'solverModel',
  ]);
});

test('sheet ids use random UUIDs when the platform has them', () => {
  const { webcrypto } = require('node:crypto');
  const { VemraWorkbookModel } = loadWithCrypto(webcrypto);
  const id = new VemraWorkbookModel.WorkbookModel().sheets[0].id;
  assert.match(id, /^sheet-[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  const fallback = new Model.WorkbookModel().sheets[0].id;
  assert.match(fallback, /^sheet-[0-9a-z]+-[0-9a-z]{8}$/);
});

function loadWithCrypto(crypto) {
  const { loadScripts } = require('../helpers/page-scripts.js');
  const { CHART_SCRIPTS } = require('../charts-record/load-charts.js');
  const { MODEL_SCRIPTS } = require('./load-model.js');
  return loadScripts([...CHART_SCRIPTS, ...MODEL_SCRIPTS], { crypto });
}

test('addSheet names, places and activates', () => {
  const model = new Model.WorkbookModel();
  const second = model.addSheet();
  assert.equal(second.name, 'Sheet2');
  assert.equal(model.activeSheetId, second.id);
  const budget = model.addSheet('  Budget ', { index: 0, activate: false });
  assert.deepEqual(names(model), ['Budget', 'Sheet1', 'Sheet2']);
  assert.equal(model.activeSheetId, second.id);
  assert.equal(model.addSheet('budget').name, 'budget 2');
  assert.equal(model.addSheet('Last', { index: 99 }), model.sheets[model.sheets.length - 1]);
  assert.equal(budget.name, 'Budget');
});

test('uniqueSheetName keeps 31 characters and avoids every name ignoring case', () => {
  const model = new Model.WorkbookModel();
  const long = 'N'.repeat(31);
  model.addSheet(long);
  const name = model.uniqueSheetName(long);
  assert.equal(name.length, 31);
  assert.ok(name.endsWith(' 2'));
  assert.notEqual(name.toLowerCase(), long.toLowerCase());
  model.addSheet(name);
  assert.equal(model.uniqueSheetName(long), `${'N'.repeat(29)} 3`);
  assert.equal(model.uniqueSheetName('   '), 'Sheet');
  assert.equal(model.uniqueSheetName('sheet1'), 'sheet1 2');
});

test('renameSheet refusals and the 31-character cut', () => {
  const model = new Model.WorkbookModel();
  const other = model.addSheet('Data');
  const first = model.sheets[0];
  assert.equal(model.renameSheet(first.id, 'DATA'), false);
  assert.equal(model.renameSheet(first.id, '   '), false);
  assert.equal(model.renameSheet('sheet-missing', 'X'), false);
  assert.equal(model.renameSheet(other.id, 'data'), true, 'a sheet may change only its case');
  assert.equal(model.renameSheet(first.id, ` ${'x'.repeat(40)} `), true);
  assert.equal(first.name, 'x'.repeat(31));
});

test('renaming and deleting a sheet rewrite formulas and names', () => {
  const model = new Model.WorkbookModel();
  const main = model.sheets[0];
  const data = model.addSheet('Data');
  model.setCellObject(main, 0, 0, { f: '=Data!A1+1' });
  model.setCellObject(main, 1, 0, { f: '=SUM(Data!A1:A3)&"Data!A1"' });
  model.setCellObject(main, 2, 0, { f: 42 });
  model.namedRanges.push(
    { id: 'name-1', name: 'Total', sheetId: main.id, formula: '=Data!B2*2' },
    { id: 'name-2', name: 'Local', sheetId: main.id, scope: 'worksheet', scopeSheetId: data.id, formula: '=1' },
    { id: 'name-3', name: 'Anchored', sheetId: data.id, range: { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 } }
  );
  assert.equal(model.renameSheet(data.id, 'My Data'), true);
  assert.equal(model.getCell(main, 0, 0).f, "='My Data'!A1+1");
  assert.equal(model.getCell(main, 1, 0).f, '=SUM(\'My Data\'!A1:A3)&"Data!A1"');
  assert.equal(model.namedRanges[0].formula, "='My Data'!B2*2");
  assert.equal(model.deleteSheet(data.id), true);
  assert.equal(model.getCell(main, 0, 0).f, '=#REF!+1');
  assert.equal(model.getCell(main, 1, 0).f, '=SUM(#REF!)&"Data!A1"');
  assert.equal(model.getCell(main, 2, 0).f, 42, 'a formula that is not text is left alone');
  assert.deepEqual(plain(model.namedRanges.map((name) => name.id)), ['name-1']);
  assert.equal(model.namedRanges[0].formula, '=#REF!*2');
});

test('the only visible sheet can be neither hidden nor deleted', () => {
  const model = new Model.WorkbookModel();
  const first = model.sheets[0];
  assert.equal(model.deleteSheet(first.id), false);
  assert.equal(model.setSheetHidden(first.id), false);
  const second = model.addSheet('Two');
  assert.equal(model.setSheetHidden(second.id), true);
  assert.equal(model.activeSheetId, first.id);
  assert.equal(model.deleteSheet(first.id), false, 'the last visible sheet stays');
  assert.equal(model.setSheetHidden(first.id), false);
  assert.equal(model.activateSheet(second.id), false);
  assert.equal(model.deleteSheet(second.id), true, 'a hidden sheet may go');
  assert.deepEqual(names(model), ['Sheet1']);
});

test('moveSheet clamps and refuses a move to the same place', () => {
  const model = new Model.WorkbookModel();
  const [a, b, c] = [model.sheets[0], model.addSheet('B'), model.addSheet('C')];
  assert.equal(model.moveSheet(a.id, 0), false);
  assert.equal(model.moveSheet(a.id, 99.7), true);
  assert.deepEqual(names(model), ['B', 'C', 'Sheet1']);
  assert.equal(model.moveSheet(b.id, -5), false);
  assert.equal(model.moveSheet(c.id, 'x'), true);
  assert.deepEqual(names(model), ['C', 'B', 'Sheet1']);
  assert.equal(model.moveSheet('nope', 1), false);
  assert.equal(b.name, 'B');
});

test('activateSheet does not touch; other operations do', () => {
  const model = new Model.WorkbookModel();
  const second = model.addSheet('Two');
  model.modifiedAt = 'before';
  assert.equal(model.activateSheet(model.sheets[0].id), true);
  assert.equal(model.modifiedAt, 'before');
  model.setFreeze(second, 2, 'x');
  assert.notEqual(model.modifiedAt, 'before');
  assert.deepEqual(plain(second.freeze), { rows: 2, cols: 0 });
});

test('duplicateSheet copies records with new ids and follows table names', () => {
  const model = new Model.WorkbookModel();
  const source = model.sheets[0];
  const other = model.addSheet('Other');
  model.setCellObject(source, 0, 0, { v: 'Amount' });
  model.setCellObject(source, 5, 0, { f: '=SUM(Sales[Amount])+Other!A1' });
  model.setColumnWidth(source, 0, 150);
  model.mergeRange(source, { minRow: 8, maxRow: 8, minCol: 0, maxCol: 1 });
  source.tables.push({ id: 'table-a', name: 'Sales', range: { minRow: 0, maxRow: 3, minCol: 0, maxCol: 0 }, calculatedColumns: { 0: { formula: '=Sales[@Amount]*2' } } });
  source.pivots.push({ id: 'pivot-a', name: 'P' });
  source.pivotControls.push({ id: 'slicer-a', type: 'slicer', pivotIds: ['pivot-a'] }, { id: 'timeline-b', type: 'timeline', pivotIds: ['pivot-x'] });
  source.charts.push(
    { id: 'chart-t', sourceTableId: 'table-a', sourceSheetId: source.id, sourceRange: {} },
    { id: 'chart-p', sourcePivotId: 'pivot-gone', sourceSheetId: other.id, sourceRange: {} }
  );
  source.sparklines.push({ id: 'sparkline-a', items: [{ sourceSheetId: source.id }, { sourceSheetId: other.id }, {}], dateSheetId: source.id });
  source.comments.push({ id: 'comment-a', row: 0, col: 0, text: 'hi' });
  source.hidden = false;
  const copy = model.duplicateSheet(source.id);
  assert.equal(copy.name, 'Sheet1 Copy');
  assert.deepEqual(plain(model.sheets.map((sheet) => sheet.id)), [source.id, copy.id, other.id]);
  assert.equal(model.activeSheetId, copy.id);
  assert.equal(copy.tables[0].name, 'Sales2');
  assert.notEqual(copy.tables[0].id, 'table-a');
  assert.equal(model.getCell(copy, 5, 0).f, '=SUM(Sales2[Amount])+Other!A1');
  assert.equal(model.getCell(source, 5, 0).f, '=SUM(Sales[Amount])+Other!A1');
  assert.equal(copy.tables[0].calculatedColumns[0].formula, '=Sales2[@Amount]*2');
  assert.equal(copy.colWidths.get(0), 150);
  assert.equal(copy.merges.length, 1);
  assert.notEqual(copy.merges[0], source.merges[0]);
  assert.equal(copy.pivotControls.length, 1);
  assert.match(copy.pivotControls[0].id, /^slicer-/);
  assert.deepEqual(plain(copy.pivotControls[0].pivotIds), [copy.pivots[0].id]);
  assert.equal(copy.charts[0].sourceTableId, copy.tables[0].id);
  assert.equal(copy.charts[0].sourceSheetId, copy.id);
  assert.equal('sourcePivotId' in copy.charts[1], false);
  assert.equal(copy.charts[1].sourceSheetId, other.id);
  assert.deepEqual(plain(copy.sparklines[0].items.map((item) => item.sourceSheetId)), [copy.id, other.id, copy.id]);
  assert.equal(copy.sparklines[0].dateSheetId, copy.id);
  assert.match(copy.comments[0].id, /^comment-/);
  assert.notEqual(copy.comments[0].id, 'comment-a');
  assert.equal(model.duplicateSheet('missing'), null);
});

test('a connector on a copied sheet stays glued to the copies of its objects', () => {
  const model = new Model.WorkbookModel();
  const source = model.sheets[0];
  const box = (id) => ({ id, type: 'shape', anchor: { row: 1, col: 1 }, width: 100, height: 60 });
  source.objects.push(box('object-a'), box('object-b'), {
    id: 'object-line',
    type: 'line',
    lineKind: 'connector',
    anchor: { row: 1, col: 1 },
    content: { fromId: 'object-a', toId: 'object-b', fromAnchor: { side: 'right', t: 50 }, toAnchor: { side: 'left', t: 50 } },
  }, { id: 'object-loose', type: 'line', lineKind: 'connector', anchor: { row: 1, col: 1 }, content: { fromId: 'object-elsewhere', toId: '' } });
  const copy = model.duplicateSheet(source.id);
  const [a, b, line, loose] = copy.objects;
  assert.deepEqual([line.content.fromId, line.content.toId], [a.id, b.id]);
  assert.ok(![a.id, b.id].includes('object-a') && !['object-a', 'object-b'].includes(line.content.fromId));
  assert.deepEqual(plain(line.content.fromAnchor), { side: 'right', t: 50 });
  assert.deepEqual([loose.content.fromId, loose.content.toId], ['object-elsewhere', ''], 'glue to nothing on the sheet is kept as it was');
  assert.deepEqual([source.objects[2].content.fromId, source.objects[2].content.toId], ['object-a', 'object-b']);
});
