'use strict';
// A workbook whose calculation takes long enough to run in slices. Data:
// `rows` amounts and their prices at Lookup's rate (A1 = 2); Summary holds
// `summary(rows)`, formulas over the prices.
function pricesWorkbook(rows, summary) {
  const cells = [];
  for (let row = 0; row < rows; row += 1) cells.push([row, 0, { v: 1 + (row % 7) }], [row, 1, { f: `=A${row + 1}*Lookup!$A$1` }]);
  return {
    title: 'Prices',
    sheets: [
      { id: 'data', name: 'Data', cells },
      { id: 'lookup', name: 'Lookup', cells: [[0, 0, { v: 2 }]] },
      { id: 'summary', name: 'Summary', cells: summary(rows) },
    ],
  };
}

module.exports = { pricesWorkbook };
