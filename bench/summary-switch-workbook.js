// The sheet-switch workbook: orders on Data (a header row and 24,700 rows of ten
// columns: numbers, texts, row formulas and a VLOOKUP into Lookup), a 100-row
// Lookup table, and a Summary of eight aggregates over Data's whole columns:
// about 250,000 cells. A classic script as well (the real window's page and
// JavaScriptCore load it beside the engines), and `modelOf` builds any sheets'
// rows into a workbook model.
(function (root) {
  'use strict';
  if (typeof module === 'object' && module.exports) require('../engine/workbook-model.js');

  const DATA_ROWS = 24700;
  const LOOKUP_ROWS = 100;
  const LAST = DATA_ROWS + 1;
  const HEADERS = ['Order', 'Region', 'Item', 'Quantity', 'Price', 'Amount', 'Rate', 'Net', 'Paid', 'Note'];
  const SUMMARY = [
    ['Total amount', `=SUM(Data!F2:F${LAST})`],
    ['Average price', `=AVERAGE(Data!E2:E${LAST})`],
    ['Largest net', `=MAX(Data!H2:H${LAST})`],
    ['North amount', `=SUMIF(Data!B2:B${LAST},"North",Data!F2:F${LAST})`],
    ['Paid orders', `=COUNTIF(Data!I2:I${LAST},"yes")`],
    ['Quantity x price', `=SUMPRODUCT(Data!D2:D${LAST},Data!E2:E${LAST})`],
    ['Total net', `=SUM(Data!H2:H${LAST})`],
    ['Orders', `=COUNTA(Data!A2:A${LAST})`],
  ];
  const REGIONS = ['North', 'South', 'East', 'West'];

  // Plain cell records by sheet name, as arrays of rows.
  function buildSheets() {
    const data = [HEADERS];
    for (let r = 0; r < DATA_ROWS; r += 1) {
      const n = r + 2;
      data.push([
        1000 + r,
        REGIONS[r % REGIONS.length],
        (r * 7) % LOOKUP_ROWS,
        1 + (r % 13),
        ((r * 37) % 500) / 10,
        `=D${n}*E${n}`,
        `=VLOOKUP(C${n},Lookup!$A$1:$B$${LOOKUP_ROWS},2,0)`,
        `=ROUND(F${n}*(1-G${n}),2)`,
        r % 3 === 0 ? 'no' : 'yes',
        `order ${r % 97}`,
      ]);
    }
    const lookup = [];
    for (let k = 0; k < LOOKUP_ROWS; k += 1) lookup.push([k, ((k * 13) % 30) / 100]);
    return { Data: data, Lookup: lookup, Summary: SUMMARY };
  }

  // A workbook model of sheets given as rows by sheet name (formulas as texts starting with "=").
  function modelOf(sheets) {
    const Model = root.VemraWorkbookModel;
    const model = new Model.WorkbookModel();
    Object.keys(sheets).forEach((name, index) => {
      if (index === 0) model.renameSheet(model.sheets[0].id, name);
      const sheet = index === 0 ? model.sheets[0] : model.addSheet(name, { activate: false });
      sheets[name].forEach((row, r) => row.forEach((value, c) => {
        const cell = typeof value === 'string' && value[0] === '=' ? { f: value } : { v: value };
        sheet.cells.set(Model.key(r, c), cell);
      }));
    });
    return model;
  }

  const buildWorkbook = () => modelOf(buildSheets());

  const api = Object.freeze({ DATA_ROWS, SUMMARY, buildSheets, buildWorkbook, modelOf });
  root.VemraSummarySwitchWorkbook = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this);
