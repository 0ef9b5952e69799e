'use strict';
// The editor's state over the engines, without a page.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

function editorState() {
  const page = loadScripts(pageScripts('engine/', 'editor/assets/js/vemra-suitex/vemra-plain-data.js', 'editor/assets/js/vemra-suitex/vemra-charts', 'editor/assets/js/sheets-app/shell/editor-state.js'));
  const app = {
    engines: {
      model: page.VemraWorkbookModel,
      calculation: page.VemraCalculationEngine,
    },
    state: {},
    optional() {},
    scheduleRender() {},
  };
  for (const install of page.VemraSheetsAppParts) install(app);
  return app;
}

test('cells the model fills by itself reach the calculated values, before and after another workbook is installed', () => {
  const app = editorState();
  const check = (workbook) => {
    const sheet = workbook.activeSheet();
    workbook.setRaw(sheet, 0, 0, 'Qty');
    workbook.setRaw(sheet, 0, 1, 'Twice');
    workbook.setRaw(sheet, 1, 0, '2');
    workbook.setRaw(sheet, 2, 0, '5');
    workbook.setRaw(sheet, 0, 3, '=SUM(B2:B3)');
    const table = workbook.addTable(sheet, { minRow: 0, maxRow: 2, minCol: 0, maxCol: 1 });
    assert.ok(table, 'table created');
    assert.equal(app.state.calcEngine.evaluateCell(sheet, 0, 3), 0);
    assert.ok(workbook.setCalculatedColumnFormula(sheet, table, 1, '=A2*2', 1));
    assert.equal(app.state.calcEngine.evaluateCell(sheet, 0, 3), 14);
  };
  check(app.state.workbook);
  app.installWorkbook(new app.engines.model.WorkbookModel());
  check(app.state.workbook);
});

test('the state starts as the editor expects it', () => {
  const { state } = editorState();
  assert.equal(state.colOffsets.length, 16385);
  assert.equal(state.rowOffsets.length, 1048577);
  assert.deepEqual(
    [state.zoom, state.defaultSheetZoom, state.language, state.findIndex, state.findMode, state.printScope, state.pivotControlDialogType],
    [1, 100, 'en', -1, 'find', 'active', 'slicer']
  );
  assert.deepEqual(JSON.parse(JSON.stringify(state.selection)), { start: { row: 0, col: 0 }, end: { row: 0, col: 0 }, anchor: { row: 0, col: 0 } });
  assert.equal(state.workbook.sheets.length, 1);
});
