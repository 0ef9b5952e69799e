'use strict';
// A workbook of every kind of cell the ODS writer carries, built through the
// model and calculation engine as the editor would hold it.
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const { WorkbookModel } = require('../../../engine/workbook-model.js');
const { parseCellRef } = require('../../../engine/formula-engine.js');

const DATA = [
  ['A1', 'Item'], ['B1', 'Price'], ['C1', 'Count'], ['D1', 'Total'],
  ['A2', 'Pen'], ['B2', '1.5'], ['C2', '4'], ['D2', '=B2*C2'],
  ['A3', 'Book, large'], ['B3', '12.25'], ['C3', '2'], ['D3', '=B3*C3'],
  ['A4', 'Say "hi" & <go>'], ['B4', '0.1'], ['C4', '3'], ['D4', '=ROUND(B4*C4,2)'],
  ['A5', 'Total'], ['D5', '=SUM(D2:D4)'],
  ['A6', '=TEXTJOIN(", ",TRUE,A2:A3)'], ['B6', '=XLOOKUP("Pen",A2:A4,B2:B4)'], ['C6', '=CONCAT(A2,"-",C2)'],
  ['A7', '=IF(D5>20,"big","small")'], ['B7', '=Other!B2*2'], ['C7', 'TRUE'], ['D7', '=AND(C7,D5>0)'],
  ['A8', '45000'], ['B8', '=MAXIFS(B2:B4,C2:C4,">2")'], ['C8', '=1/0'],
];
const OTHER = [['A1', 'Name'], ['B1', 'Value'], ['A2', 'x'], ['B2', '21'], ['A3', 'y'], ['B3', '=B2+0.5']];

// Typed entries [A1 address, raw input] into a sheet of the model.
function put(model, sheet, entries) {
  for (const [address, raw] of entries) {
    const { row, col } = parseCellRef(address);
    model.setRaw(sheet, row, col, raw);
  }
}

function fixtureWorkbook() {
  const model = new WorkbookModel();
  const data = model.sheets[0];
  model.renameSheet(data.id, 'Data');
  const other = model.addSheet('Other', { activate: false });
  put(model, data, DATA);
  put(model, other, OTHER);
  model.applyStyle(data, { minRow: 0, maxRow: 0, minCol: 0, maxCol: 3 }, { bold: true, fillColor: '#dde7f0', borderBottom: { color: '#000000', width: 2, style: 'double' } });
  model.applyStyle(data, { minRow: 1, maxRow: 3, minCol: 1, maxCol: 1 }, { numFormat: 'currency', currencySymbol: '€', decimals: 2 });
  model.applyStyle(data, { minRow: 7, maxRow: 7, minCol: 0, maxCol: 0 }, { numFormat: 'date' });
  model.mergeRange(data, { minRow: 9, maxRow: 10, minCol: 0, maxCol: 2 });
  model.setRaw(data, 9, 0, 'Merged note');
  model.setColumnWidth(data, 0, 160);
  return { model, engine: new CalculationEngine(model) };
}

module.exports = { fixtureWorkbook, put };
