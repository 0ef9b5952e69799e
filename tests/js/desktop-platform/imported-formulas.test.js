'use strict';
// Formulas of workbooks that other programs wrote compute here as they did
// there: the native import (build/vemra-import), the open flow's sheet-name
// rule, then the page's model and calculation engine.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { repoRoot } = require('../helpers/page-scripts.js');
const { xml, xlsxBytes, odsBytes, opened } = require('./imported-workbooks.js');

const IMPORTER = path.join(repoRoot, process.env.BUILD || 'build', 'vemra-import');
const missing = fs.existsSync(IMPORTER) ? false : `${IMPORTER} is not built (make build)`;
const FIXTURES = path.join(repoRoot, 'tests', 'cpp', 'fixtures', 'formats');

function importFile(file) {
  const result = spawnSync(IMPORTER, [file], { encoding: 'utf8', timeout: 60000, maxBuffer: 64 * 1024 * 1024 });
  if (result.error) throw result.error;
  assert.equal(result.status, 0, result.stderr);
  return JSON.parse(result.stdout);
}

function importBytes(bytes, extension) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-imported-'));
  try {
    const file = path.join(dir, `book.${extension}`);
    fs.writeFileSync(file, bytes);
    return importFile(file);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// LibreOffice computed these when it saved the files: a 3-D sum, the sum of
// a named range, a workbook name, a named 3-D formula, and on Feb the name
// of that sheet that hides the workbook's.
test('a LibreOffice workbook with 3-D references and defined names computes as LibreOffice computed it', { skip: missing }, () => {
  for (const file of ['libreoffice-names.xlsx', 'libreoffice-names.ods']) {
    const book = opened(importFile(path.join(FIXTURES, file)));
    assert.deepEqual(['A1', 'B1', 'C1', 'D1'].map((address) => book.value('Summary', address)), [7, 1, 20, 14], file);
    assert.equal(book.value('Feb', 'A1'), 0.5, file);
    // The sheet between the ends of the span counts, and the named formula follows it.
    book.put('Feb', 'B5', '10');
    assert.equal(book.value('Summary', 'A1'), 15, file);
    assert.equal(book.value('Summary', 'D1'), 30, file);
  }
});

// Names the editor's Rename refuses, a long name a formula writes in other
// letter case, and a name of one no-break space: each sheet holds 1, 2, 4, …
test('formulas naming sheets whose names were made valid, cut or replaced add up every sheet', { skip: missing }, () => {
  const names = ['a:b', '[x]', 'x*?', 'a/b\\c', "'quoted'", `Šk${'x'.repeat(38)}`, '\u00a0'];
  const written = ['a:b', '[X]', 'X*?', 'A/B\\C', "'QUOTED'", `šk${'x'.repeat(38)}`, '\u00a0'];
  const quoted = (name) => `'${name.replace(/'/g, "''")}'`;
  const xlsx = xlsxBytes([
    ...names.map((name, at) => [name, `<row r="1"><c r="A1"><v>${2 ** at}</v></c></row>`]),
    ['Sum', `<row r="1"><c r="A1"><f>${xml(written.map((name) => `${quoted(name)}!A1`).join('+'))}</f></c></row>`],
  ]);
  // An ODS reference cannot name a sheet whose name holds a bracket.
  const odsFormula = `of:=${written.filter((name) => name !== '[X]').map((name) => `[${quoted(name)}.A1]`).join('+')}`;
  const ods = odsBytes([
    ...names.map((name, at) => [name, `<table:table-row><table:table-cell office:value-type="float" office:value="${2 ** at}"/></table:table-row>`]),
    ['Sum', `<table:table-row><table:table-cell table:formula="${xml(odsFormula)}"/></table:table-row>`],
  ]);
  for (const [label, document, sum] of [['xlsx', importBytes(xlsx, 'xlsx'), 127], ['ods', importBytes(ods, 'ods'), 125]]) {
    const book = opened(document);
    assert.deepEqual(book.model.sheets.map((sheet) => sheet.name), ['a_b', '_x_', 'x__', 'a_b_c', '_quoted_', `Šk${'x'.repeat(29)}`, 'Sheet7', 'Sum'], label);
    assert.equal(book.value('Sum', 'A1'), sum, label);
  }
});
