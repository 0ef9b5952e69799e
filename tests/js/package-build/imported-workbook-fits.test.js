'use strict';
// A workbook the native import takes fits in the workbook entry of the
// program's own package, so whatever opens can be saved: the import counts
// its document as the package stores it, against the package's limit. Runs
// the importer built with the tests (build/vemra-import).
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { repoRoot } = require('../helpers/page-scripts.js');
const core = require('../../../editor/assets/js/vemra-suitex/vemra-package-core.js');
const jsonPrint = require('../../../editor/assets/js/vemra-suitex/vemra-json-print.js');
const schema = require('../../../editor/assets/js/vemra-suitex/vemra-kovena-schema.js');
const { WorkbookModel } = require('../../../engine/workbook-model.js');

const IMPORTER = path.join(repoRoot, process.env.BUILD || 'build', 'vemra-import');
const missing = fs.existsSync(IMPORTER) ? '' : `${IMPORTER} is not built (make build)`;
const TOO_LARGE = 'The workbook is too large to open.';

// An ODS file of one table: `rows` rows of `columns` cells, each the same text.
function odsOf(rows, columns, text) {
  const content =
    '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" ' +
    'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">' +
    '<office:body><office:spreadsheet><table:table table:name="Texts">' +
    `<table:table-row table:number-rows-repeated="${rows}">` +
    `<table:table-cell table:number-columns-repeated="${columns}" office:value-type="string"><text:p>${text}</text:p></table:table-cell>` +
    '</table:table-row></table:table></office:spreadsheet></office:body></office:document-content>';
  return core.buildStored([
    { name: 'mimetype', data: 'application/vnd.oasis.opendocument.spreadsheet' },
    { name: 'META-INF/manifest.xml', data: '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"/>' },
    { name: 'content.xml', data: content },
  ]);
}

// The importer's document of the bytes, or its refusal.
function imported(bytes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-limit-'));
  try {
    const file = path.join(dir, 'book.ods');
    fs.writeFileSync(file, bytes);
    const result = spawnSync(IMPORTER, [file], { encoding: 'utf8', timeout: 120000, maxBuffer: 256 * 1024 * 1024 });
    if (result.error) throw result.error;
    return result.status === 0 ? { document: JSON.parse(result.stdout) } : { refusal: result.stderr.split('\n')[0] };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test('the largest workbook of long texts the import takes is stored by a package within the entry limit', { skip: missing || false }, () => {
  // Cells of 32,767 characters: the import counts 32,941 bytes for each, so
  // 4,042 of them fill its 127 MiB and one more is refused.
  const text = 'y'.repeat(32767);
  assert.equal(imported(odsOf(4043, 1, text)).refusal, TOO_LARGE);
  const { document, refusal } = imported(odsOf(4042, 1, text));
  assert.equal(refusal, undefined);
  const model = new WorkbookModel(document, true);
  const stored = jsonPrint.twoSpaceBytes(schema.normalize('tallomy', model.toJSON(), true)).length;
  assert.ok(stored > 0.98 * core.MAX_ENTRY && stored <= core.MAX_ENTRY, `the workbook entry holds ${stored} bytes`);
});

test('a small file of many repeats past the limit is refused by the import', { skip: missing || false }, () => {
  // One row of 16 cells of a 700-character text repeated 15,625 times.
  const repeated = odsOf(15625, 16, 'y'.repeat(700));
  assert.deepEqual(imported(repeated), { refusal: TOO_LARGE });
});
