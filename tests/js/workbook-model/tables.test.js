'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook } = require('../calculation-engine/fixture.js');
const { WorkbookModel } = require('../../../engine/workbook-model.js');

const range = (minRow, maxRow, minCol, maxCol) => ({ minRow, maxRow, minCol, maxCol });
const plain = (value) => JSON.parse(JSON.stringify(value));

// A Sales table over B2:D5 (Item, Qty, Amount) whose engine hears about table
// writes only through the model's listener, never through a full reset.
function salesBook() {
  const book = makeBook(['Sheet1', 'Other']);
  const rows = [['Item', 'Qty', 'Amount'], ['a', 1, 10], ['b', 2, 20], ['c', 3, 30]];
  rows.forEach((cells, r) => cells.forEach((value, c) => book.model.setRaw(book.sheet(), r + 1, c + 1, value)));
  const reports = [];
  book.model.onCellsChanged = (sheet, area) => {
    reports.push(area);
    if (sheet) book.engine.invalidateRange(sheet, area, { formulaChanged: true });
    else book.engine.invalidateAll();
  };
  const table = book.model.addTable(book.sheet(), range(1, 4, 1, 3), { name: 'Sales' });
  reports.length = 0;
  book.engine.stats.fullResets = 0;
  return { book, model: book.model, sheet: book.sheet(), table, reports };
}

test('addTable: names, header cleaning, overlap and size refusals', () => {
  const model = new WorkbookModel();
  const sheet = model.sheets[0];
  model.setRaw(sheet, 0, 0, 'Price]');
  model.setRaw(sheet, 0, 3, "It's #1, [x] @home");
  model.setRaw(sheet, 0, 4, 'Qty');
  model.setRaw(sheet, 0, 5, 'qty');
  const table = model.addTable(sheet, range(0, 4, 0, 5));
  assert.equal(table.name, 'Table1');
  assert.deepEqual(model.tableHeaderNames(sheet, table), ['Price_', 'Column2', 'Column3', 'It_s _1_ _x_ _home', 'Qty', 'qty_2']);
  assert.equal(model.addTable(sheet, range(0, 0, 8, 8)), null, 'one row');
  assert.equal(model.addTable(sheet, range(3, 6, 5, 7)), null, 'overlaps Table1');
  const cases = [
    ['2024 data', '_2024_data'],
    ['table1', 'table12'],
    ['', 'Table4'],
    ['x'.repeat(90), 'x'.repeat(80)],
    ['x'.repeat(90), `${'x'.repeat(79)}2`],
  ];
  let row = 10;
  for (const [name, expected] of cases) {
    const added = model.addTable(sheet, range(row, row + 1, 0, 0), name ? { name } : {});
    assert.equal(added.name, expected, name);
    row += 3;
  }
  assert.equal(model.tableByName('TABLE1').table, table);
  assert.equal(model.tableAt(sheet, 2, 2), table);
  assert.equal(model.tableColumnOffset(sheet, table, 'QTY_2'), 5);
});

test('totals rows: SUBTOTAL codes, labels as text, refusals and hiding', () => {
  const { book, model, sheet, table } = salesBook();
  model.setRaw(sheet, 6, 2, 'busy');
  assert.equal(model.setTableTotals(sheet, table, true), true);
  assert.deepEqual(plain(table.range), range(1, 5, 1, 3));
  assert.deepEqual([model.getCell(sheet, 5, 1), model.getCell(sheet, 5, 2), model.getCell(sheet, 5, 3)].map(plain), [
    { v: 'Total' },
    { f: '=SUBTOTAL(109,Sales[Qty])' },
    { f: '=SUBTOTAL(109,Sales[Amount])' },
  ]);
  assert.equal(book.value('D6'), 60);
  const totals = { 0: { function: 'none', label: '=not a formula' }, 1: { function: 'average' }, 2: { function: 'max' } };
  assert.equal(model.setTableTotals(sheet, table.id, true, totals), true);
  assert.deepEqual(plain(model.getCell(sheet, 5, 1)), { v: '=not a formula' });
  assert.equal(model.getCell(sheet, 5, 2).f, '=SUBTOTAL(101,Sales[Qty])');
  book.set('F1', '=Sales[[#Totals],[Amount]]');
  assert.equal(book.value('F1'), 30);
  assert.equal(model.setTableTotals(sheet, table, false), true);
  assert.equal(model.getCell(sheet, 5, 2), null);
  assert.deepEqual(plain(table.range), range(1, 4, 1, 3));
  assert.equal(model.setTableTotals(sheet, table, false), true, 'hiding a hidden row changes nothing');
  model.setRaw(sheet, 5, 2, 'below');
  assert.equal(model.setTableTotals(sheet, table, true), false, 'the row below holds a value');
  assert.deepEqual(plain(table.range), range(1, 4, 1, 3));
});

test('calculated columns: fill, exceptions, reset, and only the changed cells are invalidated', () => {
  const { book, model, sheet, table, reports } = salesBook();
  book.set('G1', '=SUM(Sales[Amount])');
  assert.equal(book.value('G1'), 60);
  assert.equal(model.setCalculatedColumnFormula(sheet, table, 3, '=[@Qty]*2', 2), true);
  assert.deepEqual([2, 3, 4].map((row) => model.getCell(sheet, row, 3).f), ['=[@Qty]*2', '=[@Qty]*2', '=[@Qty]*2']);
  assert.equal(book.value('G1'), 12);
  assert.deepEqual(plain(reports), [range(2, 4, 3, 3)]);
  assert.equal(model.setCalculatedColumnException(sheet, table, 3, 3, '5'), true);
  assert.deepEqual(plain(model.calculatedColumnExceptionCells(sheet, table)), [{ row: 3, col: 3, offset: 2 }]);
  assert.equal(book.value('G1'), 13);
  model.syncCalculatedColumns(sheet, table);
  assert.equal(model.getCell(sheet, 3, 3).v, 5, 'an exception is left alone');
  assert.equal(model.setCalculatedColumnException(sheet, table, 3, 3, '=[@Qty]*2'), true);
  assert.deepEqual(model.calculatedColumnExceptionCells(sheet, table), [], 'typing the expected formula ends the exception');
  model.setCalculatedColumnException(sheet, table, 3, 4, 'x');
  assert.equal(model.resetCalculatedColumnExceptions(sheet, table), 1);
  assert.equal(model.getCell(sheet, 4, 3).f, '=[@Qty]*2');
  assert.equal(book.value('G1'), 12);
  assert.equal(book.engine.stats.fullResets, 0);
  const refusals = [
    ['formula without "="', () => model.setCalculatedColumnFormula(sheet, table, 3, '[@Qty]', 2)],
    ['column outside', () => model.setCalculatedColumnFormula(sheet, table, 5, '=1', 2)],
    ['source row outside the data rows', () => model.setCalculatedColumnFormula(sheet, table, 3, '=1', 1)],
    ['exception on a plain column', () => model.setCalculatedColumnException(sheet, table, 2, 2, '1')],
  ];
  for (const [label, call] of refusals) assert.equal(call(), false, label);
});

test('growth: a typed row joins a table without totals row; a column joins when its cells are empty', () => {
  const { book, model, sheet, table } = salesBook();
  model.setCalculatedColumnFormula(sheet, table, 3, '=[@Qty]*10', 2);
  book.set('G1', '=SUM(Sales[Amount])');
  assert.equal(book.value('G1'), 60);
  model.setRaw(sheet, 5, 2, '4');
  assert.equal(model.expandTableForNewRow(sheet, 5, 2), table);
  assert.equal(model.getCell(sheet, 5, 3).f, '=[@Qty]*10');
  assert.equal(book.value('G1'), 100);
  assert.equal(model.expandTableForNewRow(sheet, 7, 2), null, 'not the row just below');
  model.setRaw(sheet, 3, 4, 'note');
  assert.equal(model.expandTableForNewColumn(sheet, 3, 4), table);
  assert.equal(model.getCell(sheet, 1, 4).v, 'Column4');
  model.setTableTotals(sheet, table, true);
  assert.equal(model.expandTableForNewRow(sheet, 7, 2), null, 'a table with a totals row does not grow');
  model.setRaw(sheet, 7, 1, 'x');
  assert.equal(model.insertTableDataRowBeforeTotals(sheet, table), null, 'the row below the totals row is taken');
  model.setRaw(sheet, 7, 1, '');
  assert.equal(model.insertTableDataRowBeforeTotals(sheet, table), 6);
  assert.deepEqual(plain(table.range), range(1, 7, 1, 4));
  assert.equal(model.getCell(sheet, 6, 3).f, '=[@Qty]*10');
  assert.deepEqual([model.getCell(sheet, 7, 1).v, model.getCell(sheet, 7, 2).f], ['Total', '=SUBTOTAL(109,Sales[Qty])']);
});

test('renames rewrite formulas across sheets, calculated columns and names, not string literals', () => {
  const { book, model, sheet, table } = salesBook();
  const other = book.sheet('Other');
  model.setRaw(other, 0, 0, '=SUM(Sales[Amount])&"Sales[Amount]"');
  model.setRaw(sheet, 2, 5, '=[@Qty]+1');
  model.setRaw(sheet, 8, 5, '=[@Qty]+1');
  model.namedRanges.push({ id: 'name-1', name: 'Big', sheetId: sheet.id, scope: 'workbook', formula: '=MAX(Sales[Amount])' });
  model.setCalculatedColumnFormula(sheet, table, 3, '=[@Qty]*2', 2);
  assert.equal(model.renameTable(sheet, table.id, 'Other Name!'), true);
  assert.equal(table.name, 'Other_Name_');
  assert.equal(model.getCell(other, 0, 0).f, '=SUM(Other_Name_[Amount])&"Sales[Amount]"');
  assert.equal(model.namedRanges[0].formula, '=MAX(Other_Name_[Amount])');
  model.addTable(other, range(5, 6, 0, 0), { name: 'Taken' });
  assert.equal(model.renameTable(sheet, table.id, 'TAKEN'), false);
  assert.equal(model.renameTable(sheet, table.id, '  '), false);
  assert.equal(model.renameTableColumn(sheet, table, 2, 'Amount'), 'Amount_2', 'unique among the headers');
  assert.equal(model.renameTableColumn(sheet, table, 2, 'Count'), 'Count');
  assert.equal(model.getCell(sheet, 3, 3).f, '=[@Count]*2');
  assert.equal(table.calculatedColumns[2].formula, '=[@Count]*2');
  model.renameTableColumn(sheet, table, 3, 'Total');
  assert.equal(model.getCell(other, 0, 0).f, '=SUM(Other_Name_[Total])&"Sales[Amount]"');
  assert.equal(model.getCell(sheet, 8, 5).f, '=[@Qty]+1', 'a short reference outside the table keeps its text');
  assert.equal(book.value('A1', 'Other'), '12Sales[Amount]');
});

test('structured references evaluate after a row insertion keeps the calculated column and totals right', () => {
  const { book, model, sheet, table } = salesBook();
  model.setCalculatedColumnFormula(sheet, table, 3, '=[@Qty]*10', 2);
  model.setTableTotals(sheet, table, true, { 0: { label: 'Total' }, 2: { function: 'sum' } });
  model.insertRows(sheet, 3, 1);
  book.engine.invalidateAll();
  assert.equal(model.getCell(sheet, 3, 3).f, '=[@Qty]*10', 'the inserted row gets the formula');
  model.setRaw(sheet, 3, 2, '5');
  book.engine.invalidateAll();
  assert.equal(book.value('D7'), 110);
  assert.equal(model.getCell(sheet, 6, 3).f, '=SUBTOTAL(109,Sales[Amount])');
});

test('move, transposition and chart binding', () => {
  const { book, model, sheet, table } = salesBook();
  const other = book.sheet('Other');
  const chart = model.addChart(sheet, null, { sourceTableId: table.id, type: 'bar' });
  assert.deepEqual(plain(chart.sourceRange), range(1, 4, 1, 3));
  model.setTableTotals(sheet, table, true);
  assert.deepEqual(plain(chart.sourceRange), range(1, 4, 1, 3), 'the totals row stays out of the chart');
  model.setTableTotals(sheet, table, false);
  assert.equal(model.canTransposeTable(sheet, table), true);
  model.setRaw(other, 0, 0, '=COUNT(sales[Qty])');
  assert.equal(model.canTransposeTable(sheet, table), false, 'named in a formula');
  model.setRaw(other, 0, 0, '="sales[Qty]"');
  model.setRaw(sheet, 4, 1, 'A');
  model.setRaw(sheet, 3, 1, 'a');
  assert.equal(model.canTransposeTable(sheet, table), false, 'first column repeats ignoring case');
  model.setCalculatedColumnFormula(sheet, table, 3, '=[@Qty]', 3);
  assert.equal(model.moveTableBetweenSheets(sheet, other, table.id, range(11, 14, 0, 2)), table);
  assert.deepEqual([sheet.tables.length, other.tables.length, table.calculatedColumns[2].sourceRow], [0, 1, 13]);
  assert.deepEqual([chart.sourceSheetId, plain(chart.sourceRange)], [other.id, range(11, 14, 0, 2)], 'the bound chart follows');
  assert.equal(model.removeTable(other, table.id), true);
  assert.equal(chart.sourceTableId, undefined);
  assert.deepEqual(plain(chart.sourceRange), range(11, 14, 0, 2), 'a detached chart keeps its last range');
});

test('tables on load: dropped, repaired, cleaned names with references following', () => {
  const model = new WorkbookModel({
    sheets: [
      {
        id: 's1',
        name: 'S',
        cells: [[0, 5, { f: '=SUM(Sales.2024[Amount])' }]],
        tables: [
          { id: 't1', name: 'Sales.2024', range: range(0, 3, 0, 1), style: 'pink', bandedRows: 0, showTotals: 'yes', calculatedColumns: { 1: { formula: '=1', exceptions: [2, 'x', 2.5, 3] } } },
          { id: 't2', name: 'One', range: range(5, 5, 0, 1) },
          { id: 't3', range: 'nothing' },
          ...Array.from({ length: 110 }, (_, i) => ({ name: `T${i}`, range: range(10 + 3 * i, 11 + 3 * i, 0, 0) })),
        ],
      },
    ],
  });
  const [sales] = model.sheets[0].tables;
  assert.equal(model.sheets[0].tables.length, 100);
  assert.deepEqual(
    [sales.name, sales.style, sales.bandedRows, sales.showTotals, sales.calculatedColumns[1].exceptions],
    ['Sales_2024', 'green', true, false, [2, 3]]
  );
  assert.equal(model.getCell(model.sheets[0], 0, 5).f, '=SUM(Sales_2024[Amount])');
});
