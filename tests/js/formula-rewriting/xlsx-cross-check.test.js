'use strict';
// Formulas rewritten by row and column edits, saved through the native XLSX
// export and read back by openpyxl, read the same as the model holds them.
// Needs the C++ build (the vemra-export tool) and Debian's python3-openpyxl.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { loadModelInPage } = require('../workbook-model/load-model.js');

const repoRoot = path.resolve(__dirname, '..', '..', '..');
const exportTool = path.join(process.env.VEMRA_BUILD_DIR || path.join(repoRoot, 'build'), 'vemra-export');
const reader = path.join(repoRoot, 'tests', 'cpp', 'fixtures', 'formats', 'read-with-openpyxl.py');
const SYSTEM_PYTHON = '/usr/bin/python3';

const { VemraWorkbookModel: Model } = loadModelInPage();

function columnName(col) {
  let name = '';
  for (let number = col + 1; number > 0; number = Math.floor((number - 1) / 26)) name = String.fromCharCode(65 + ((number - 1) % 26)) + name;
  return name;
}

function editedWorkbook() {
  const numbers = Array.from({ length: 10 }, (_, row) => [row, 0, { v: row + 1 }]);
  const model = new Model.WorkbookModel({
    sheets: [
      {
        id: 'data',
        name: 'Data',
        cells: [
          ...numbers,
          [0, 1, { f: '=SUM(A1:A10)' }],
          [1, 1, { f: '=A5*2+$A$7' }],
          [2, 1, { f: '=IF(A3>2,"A3 is big",A$4)' }],
          [3, 1, { f: "=LOG10(A10)+'My Sheet'!B2" }],
          [4, 3, { f: '=SUM(A1:B3)+D1' }],
          [5, 3, { f: '=COUNT(A6:A8)' }],
        ],
      },
      { id: 'mine', name: 'My Sheet', cells: [[0, 0, { f: '=Data!A5+SUM(Data!A1:A10)+Data!D6' }]] },
    ],
  });
  const data = model.sheets[0];
  model.insertRows(data, 2, 2);
  model.deleteRows(data, 6);
  model.insertCols(data, 0);
  model.deleteCols(data, 3);
  model.deleteRows(data, 8, 2);
  return model;
}

test('formulas after row and column edits read back the same from XLSX', { skip: !fs.existsSync(exportTool) && 'build the C++ tools first (make build)' }, () => {
  const model = editedWorkbook();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-rewrite-'));
  try {
    const documentPath = path.join(folder, 'book.json');
    const xlsxPath = path.join(folder, 'book.xlsx');
    fs.writeFileSync(documentPath, model.serialize());
    execFileSync(exportTool, [documentPath, xlsxPath]);
    const readBack = JSON.parse(execFileSync(SYSTEM_PYTHON, [reader, xlsxPath], { encoding: 'utf8' }));
    for (const [index, sheet] of model.sheets.entries()) {
      const expected = {};
      for (const [cellKey, record] of sheet.cells) {
        const [row, col] = cellKey.split(':').map(Number);
        if (record.f) expected[`${columnName(col)}${row + 1}`] = record.f;
      }
      const actual = {};
      for (const [at, cell] of Object.entries(readBack.sheets[index].cells)) if (cell.type === 'f') actual[at] = cell.value;
      assert.ok(Object.keys(expected).length > 0);
      assert.deepEqual(actual, expected, sheet.name);
    }
    assert.equal(model.sheets[1].cells.get('0:0').f, '=#REF!+SUM(Data!B1:B9)+Data!D7');
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
