'use strict';
// Dates before and after 1900-03-01 in the XLSX our native export writes, as
// openpyxl and LibreOffice Calc read them: the same days, and formulas over
// them computing what our engine computes (LibreOffice: see below). The file format counts a
// 1900-02-29 that never was, so its day numbers before March 1900 differ from
// ours. Needs the C++ build (vemra-export), Debian's python3-openpyxl and
// LibreOffice.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const WorkbookModelApi = require('../../../engine/workbook-model.js');
const { loadScripts, repoRoot } = require('../helpers/page-scripts.js');
const { missing, exportXlsx, officeCsv } = require('../ods-export/reference-readers.js');

const { VemraXlsxCopy } = loadScripts(['editor/assets/js/sheets-app/shell/work-steps.js', 'editor/assets/js/file-formats/formula-results.js', 'editor/assets/js/file-formats/xlsx-copy.js'], {
  VemraWorkbookModel: WorkbookModelApi,
  VemraFormulaEngine: require('../../../engine/formula-engine.js'),
});
const SYSTEM_PYTHON = '/usr/bin/python3';
const OPENPYXL_READER = path.join(repoRoot, 'tests', 'cpp', 'fixtures', 'formats', 'read-with-openpyxl.py');
const DATES = ['1900-01-01', '1900-01-15', '1900-02-28', '1900-03-01', '1900-03-02', '2024-05-17'];
// A date's day as a number (20240517), which a reader computes from the day it read.
const DAY_NUMBER = (row) => `=YEAR(A${row})*10000+MONTH(A${row})*100+DAY(A${row})`;

function openpyxlMissing() {
  const probe = spawnSync(SYSTEM_PYTHON, ['-c', 'import openpyxl'], { encoding: 'utf8' });
  return probe.status === 0 ? '' : 'python3-openpyxl is not installed (scripts/setup)';
}

// Each date typed in column A, its day number in B and the plain number 59 in C.
function datesWorkbook() {
  const model = new WorkbookModelApi.WorkbookModel();
  const sheet = model.sheets[0];
  model.renameSheet(sheet.id, 'Dates');
  DATES.forEach((date, row) => {
    model.setRaw(sheet, row, 0, date);
    model.setRaw(sheet, row, 1, DAY_NUMBER(row + 1));
    model.setRaw(sheet, row, 2, '59');
  });
  const engine = new CalculationEngine(model);
  return { model, sheet, engine, bytes: () => exportXlsx(VemraXlsxCopy.prepare(model, engine)) };
}

test('openpyxl reads dates before and after 1900-03-01 as the days we wrote', { skip: missing('exporter') || openpyxlMissing() || false }, () => {
  const { bytes } = datesWorkbook();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-dates-'));
  try {
    const file = path.join(folder, 'dates.xlsx');
    fs.writeFileSync(file, bytes());
    const read = spawnSync(SYSTEM_PYTHON, [OPENPYXL_READER, file, '--data-only'], { encoding: 'utf8', timeout: 60000 });
    assert.equal(read.status, 0, read.stderr);
    const { cells } = JSON.parse(read.stdout).sheets[0];
    DATES.forEach((date, index) => {
      const row = index + 1;
      assert.deepEqual([cells[`A${row}`].value, cells[`A${row}`].isDate], [`${date} 00:00:00`, true], date);
      assert.equal(cells[`B${row}`].value, Number(date.replace(/-/g, '')), `cached day number of ${date}`);
      assert.deepEqual([cells[`C${row}`].value, cells[`C${row}`].isDate], [59, false], 'a plain 59 stays 59');
    });
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

// LibreOffice (7.4 here) reads and writes the day numbers of XLSX files in its
// own count from 1899-12-30, not in the format's: it wrote 1900-01-01 as 2,
// which the format reads as 1900-01-02. We write the format's count, so
// LibreOffice shows our dates before March 1900 a day early and is checked
// from 1900-03-01 on, where both counts agree.
test('LibreOffice shows and computes dates from 1900-03-01 on as we do', { skip: missing('exporter') || missing('office') || false }, () => {
  const { bytes } = datesWorkbook();
  const rows = officeCsv(bytes(), ['Dates'], 'xlsx').Dates;
  DATES.forEach((date, row) => {
    if (date < '1900-03-01') assert.equal(rows[row][2], '59', date);
    else assert.deepEqual(rows[row], [date, date.replace(/-/g, ''), '59'], date);
  });
});
