'use strict';
// A workbook whose formulas read defined names and a table (a calculated
// column, a totals row and structured references from another sheet), built
// through the model and calculation engine as the editor would hold it, and
// the XLSX copy the editor writes of it.
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const WorkbookModelApi = require('../../../engine/workbook-model.js');
const { loadScripts } = require('../helpers/page-scripts.js');
const { put } = require('../ods-export/fixture-workbook.js');

const { WorkbookModel } = WorkbookModelApi;
const { VemraXlsxCopy } = loadScripts(['editor/assets/js/sheets-app/shell/work-steps.js', 'editor/assets/js/file-formats/formula-results.js', 'editor/assets/js/file-formats/xlsx-copy.js'], {
  VemraWorkbookModel: WorkbookModelApi,
  VemraFormulaEngine: require('../../../engine/formula-engine.js'),
});

const SALES = [
  ['A1', 'Item'], ['B1', 'Amount'], ['C1', 'Double'],
  ['A2', 'Pen'], ['B2', '4'], ['A3', 'Book'], ['B3', '12.5'], ['A4', 'Ink'], ['B4', '0.1'],
  ['E1', '0.2'],
];
const SUMMARY = [
  ['A1', '=SUM(Sales[Amount])*Rate'],
  ['A2', '=Biggest+Tax'],
  ['A3', '=Sales[[#Totals],[Amount]]'],
  ['A4', '=CONCAT("n=",COUNT(Sales[Amount]))'],
  ['A5', '=TEXTJOIN("/",TRUE,Sales[Item])'],
  ['A6', '=IFS(A1>1,"big",TRUE,"small")'],
  ['A7', '=MAXIFS(Sales[Amount],Sales[Item],"<>Book")'],
  ['A8', '=SWITCH(Sales[[#Totals],[Item]],"Total",STDEV.S(Sales[Amount]),0)'],
];
// Texts (and a sheet name) that hold what readers of the file decode as escapes.
const NOTES = [['A1', '_x0041_ nije A'], ['A2', '_x005F_'], ['A3', 'a_x0041_x0042_b'], ['B1', '=LEN(A1)']];

function namesAndTablesWorkbook() {
  const model = new WorkbookModel();
  const sales = model.sheets[0];
  model.renameSheet(sales.id, 'Q1.2024');
  const summary = model.addSheet('Summary 2024', { activate: false });
  put(model, sales, SALES);
  const table = model.addTable(sales, { minRow: 0, maxRow: 3, minCol: 0, maxCol: 2 }, { name: 'Sales' });
  model.setCalculatedColumnFormula(sales, table, 2, '=[@Amount]*2', 1);
  model.setTableTotals(sales, table.id, true);
  model.namedRanges.push(
    { id: 'name-rate', name: 'Rate', sheetId: sales.id, scope: 'workbook', range: { minRow: 0, maxRow: 0, minCol: 4, maxCol: 4 } },
    { id: 'name-biggest', name: 'Biggest', sheetId: sales.id, scope: 'workbook', formula: '=MAX(Sales[Amount])' },
    { id: 'name-tax', name: 'Tax', sheetId: sales.id, scope: 'worksheet', scopeSheetId: summary.id, formula: '=E1*10' },
  );
  put(model, summary, SUMMARY);
  put(model, model.addSheet('Notes_x0041_', { activate: false }), NOTES);
  const engine = new CalculationEngine(model);
  return { model, engine, prepare: () => VemraXlsxCopy.prepare(model, engine) };
}

module.exports = { namesAndTablesWorkbook };
