'use strict';
// node bench/sheetjs-import.js FILE: reads a workbook with SheetJS and prints
// every sheet's cells (values and formulas) as JSON, like vemra-import does.
const XLSX = require('xlsx');

const file = process.argv[2];
if (!file) {
  process.stderr.write('usage: node bench/sheetjs-import.js FILE\n');
  process.exit(2);
}
const started = process.hrtime.bigint();
const workbook = XLSX.readFile(file, { cellFormula: true, cellDates: false });
const sheets = workbook.SheetNames.map((name) => {
  const sheet = workbook.Sheets[name];
  const cells = [];
  for (const address of Object.keys(sheet)) {
    if (address[0] === '!') continue;
    const { r, c } = XLSX.utils.decode_cell(address);
    const cell = sheet[address];
    cells.push([r, c, cell.f ? { f: '=' + cell.f } : { v: cell.v }]);
  }
  return { name, cells };
});
process.stdout.write(JSON.stringify({ sheets }) + '\n');
const elapsed = Number(process.hrtime.bigint() - started) / 1e6;
process.stderr.write(`time: ${elapsed} ms\n`);
