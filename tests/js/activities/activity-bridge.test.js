'use strict';
// The editor's activity bridge loads an activity's workbook as opening a file
// loads one: past the workbook limits it is refused with the opening's
// message and the open workbook stays; over-long texts are cut with a notice.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');
const { loadPackageLayer } = require('../helpers/package-layer.js');

function editorWithBridge() {
  const made = createEditorApp({ globals: { location: { search: '?activity=1' }, URLSearchParams, crypto } });
  loadPackageLayer(made.page);
  const bridge = made.app.installActivityBridge();
  assert.ok(bridge, 'the bridge is installed for an activity page');
  made.app.loadWorkbookData({ sheets: [{ id: 'own', name: 'Moje', cells: [[0, 0, { v: 'moje' }]] }] }, '', null, null);
  return { ...made, bridge };
}

const sheet = (index, cells = []) => ({ id: `s${index}`, name: `List${index}`, cells });
const sheets = (count) => Array.from({ length: count }, (_, index) => sheet(index));
const manyCells = (count) => Array.from({ length: count }, (_, index) => [index % 1000, Math.floor(index / 1000), { v: 1 }]);

test('a workbook past the limits of an opened file is refused with the same message and nothing is loaded', () => {
  const cases = [
    ['129 sheets', { sheets: sheets(129) }, 'The workbook must have between 1 and 128 worksheets.'],
    ['250,001 cells', { sheets: [sheet(1, manyCells(250001))] }, 'The workbook exceeds the 250,000-cell limit of this build.'],
    ['a formula of 8,193 characters', { sheets: [sheet(1, [[2, 1, { f: `=${'1+'.repeat(4096)}1` }]])] }, 'The formula in cell B3 of the sheet "List1" is longer than 8,192 characters.'],
  ];
  for (const [name, document, message] of cases) {
    const { app, bridge } = editorWithBridge();
    assert.throws(() => bridge.loadWorkbook(document), { message }, name);
    assert.throws(() => bridge.loadWorkbook(JSON.stringify(document)), { message }, `${name}, as JSON text`);
    assert.equal(app.state.workbook.activeSheet().name, 'Moje', `${name}: the open workbook stays`);
  }
});

test('a workbook within the limits loads; a text over 32,767 characters is cut and said so', () => {
  const { app, bridge, toasts } = editorWithBridge();
  const long = 'x'.repeat(40000);
  const document = { sheets: [sheet(1, [[0, 0, { v: long }], [1, 0, { v: 'kratko' }]])] };
  assert.equal(bridge.loadWorkbook(document), true);
  assert.equal(app.state.workbook.activeSheet().name, 'List1');
  assert.equal(plain(bridge.cell('List1', 0, 0)).v.length, 32767);
  assert.equal(document.sheets[0].cells[0][2].v.length, 40000, "the caller's document is not changed");
  assert.deepEqual(toasts.at(-1), ['Some cell texts were longer than 32,767 characters and were cut to that length.', undefined]);
});
