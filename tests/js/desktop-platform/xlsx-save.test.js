'use strict';
// An XLSX save hands the host the document with its formulas' computed
// results, which the host writes as their cached values.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

test('an XLSX save writes the document the page prepared with its results', async () => {
  const page = loadScripts(pageScripts('editor/assets/js/file-formats/workbook-features.js', 'editor/assets/js/file-formats/workbook-read-back.js', 'editor/assets/js/file-formats/xlsx-limitations.js', 'editor/assets/js/vemra-desktop-platform/'), { confirm: () => true });
  const writes = [];
  const invoke = async (command, args) => {
    if (command === 'write_workbook') writes.push(args);
    return null;
  };
  const state = { file: { token: 'cur', path: '/home/ana/Marks.xlsx', format: 'xlsx', requiresCopy: false } };
  const flow = page.VemraDesktopPlatformParts.saveFlow.createSaveFlow({ global: page, invoke, state, layer: {}, schema: {}, texts: () => ({}) });
  const cells = (record) => ({ sheets: [{ name: 'Marks', cells: [[0, 0, record]] }] });
  const prepared = new TextEncoder().encode(JSON.stringify(cells({ f: '=SUM(B1:B3)', cached: 6 })));
  const saved = await flow.saveWorkbook({ data: cells({ f: '=SUM(B1:B3)' }), title: 'Marks', saveAs: false, locale: 'en', prepareXlsx: async () => ({ bytes: prepared, notes: [] }) });
  assert.equal(saved.format, 'xlsx');
  assert.equal(writes.length, 1);
  assert.equal(writes[0].token, 'cur');
  assert.equal(writes[0].bytes, prepared, 'the prepared text goes as bytes');
  assert.equal(writes[0].data, null);
});
