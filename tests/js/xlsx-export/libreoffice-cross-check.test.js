'use strict';
// The XLSX our native export writes of a workbook with defined names, a
// table's totals and calculated column, newer functions and texts that look
// like escapes, as LibreOffice Calc reads and computes it: every cell as our
// engine has it. Needs the C++ build (vemra-export) and LibreOffice.
const test = require('node:test');
const { namesAndTablesWorkbook } = require('./names-tables-workbook.js');
const { missing, exportXlsx, officeCsv, assertOfficeComputesOurValues } = require('../ods-export/reference-readers.js');

test('LibreOffice computes the names, table totals and newer functions of our XLSX as our engine does', {
  skip: missing('exporter') || missing('office') || false,
}, () => {
  const { model, engine, prepare } = namesAndTablesWorkbook();
  const sheets = officeCsv(exportXlsx(prepare()), model.sheets.map((sheet) => sheet.name), 'xlsx');
  assertOfficeComputesOurValues(sheets, model, engine);
});
