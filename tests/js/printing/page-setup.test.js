'use strict';
// Reading the Page Setup fields back, and the Layout tab's one-step changes
// of the page layout with their undo labels and refusals.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

function editor() {
  const { app, toasts } = createEditorApp();
  return { app, toasts, layout: () => plain(app.state.workbook.activeSheet().pageLayout), labels: () => plain(app.state.undoStack.map((step) => step.label)) };
}

test('rows and columns to repeat read as 1:2 and A:B, smaller first, or not at all', () => {
  const { app } = editor();
  const rows = [['1:2', { start: 0, end: 1 }], [' $3 : $1 ', { start: 0, end: 2 }], ['', null], ['1048576:1048576', { start: 1048575, end: 1048575 }], ['0:2', undefined], ['1:1048577', undefined], ['1-2', undefined], ['A:B', undefined]];
  const read = (parse, text) => {
    const value = parse(text);
    return value && typeof value === 'object' ? plain(value) : value;
  };
  for (const [text, expected] of rows) assert.deepEqual(read(app.parseRepeatRows, text), expected, text);
  const cols = [['A:B', { start: 0, end: 1 }], ['$c:$a', { start: 0, end: 2 }], ['xfd:xfd', { start: 16383, end: 16383 }], ['', null], ['A1:B2', undefined], ['ABCD:A', undefined], ['1:2', undefined], ['A:ZZZ', undefined], ['XFE:A', undefined]];
  for (const [text, expected] of cols) assert.deepEqual(read(app.parseRepeatCols, text), expected, text);
  assert.equal(app.repeatRowsText({ start: 0, end: 1 }), '1:2');
  assert.equal(app.repeatColsText({ start: 0, end: 27 }), 'A:AB');
});

test('print areas split at commas or semicolons; any part that is not a reference refuses the text', () => {
  const { app } = editor();
  assert.deepEqual(plain(app.parsePrintAreas('A1:H40, J1:M20 ;B2')), [
    { minRow: 0, minCol: 0, maxRow: 39, maxCol: 7 },
    { minRow: 0, minCol: 9, maxRow: 19, maxCol: 12 },
    { minRow: 1, minCol: 1, maxRow: 1, maxCol: 1 },
  ]);
  assert.deepEqual(plain(app.parsePrintAreas('  ')), []);
  for (const text of ['A1:', 'Sales', 'A1:B2,,C3', 'A1:B2:C3']) assert.equal(app.parsePrintAreas(text), null, text);
  assert.equal(app.printAreasText(app.parsePrintAreas('H40:A1,C3')), 'A1:H40, C3');
});

test('margins show in the preferred unit and an untouched field keeps the stored value exactly', () => {
  const { app } = editor();
  assert.equal(app.marginFieldText(0.7, 'cm'), '1.778');
  assert.equal(app.marginFieldText(1 / 3, 'in'), '0.3333');
  assert.equal(app.marginFieldMax('cm'), 25.4);
  assert.equal(app.marginFromField('0.3333', 1 / 3, 'in'), 1 / 3);
  assert.equal(app.marginFromField('2,54', 0.7, 'cm'), 1);
  assert.equal(app.marginFromField('abc', 0.7, 'cm'), 0);
  assert.equal(app.marginFromField('99', 0.7, 'in'), 10);
});

test('the Layout tab changes the layout in one step each, with its label', () => {
  const { app, toasts, layout, labels } = editor();
  app.quickPageLayoutPatch('Page orientation', { orientation: 'landscape' });
  app.quickPageLayoutPatch('Print scale', { fitToPage: false, scale: 80 });
  app.state.selection = { start: { row: 9, col: 3 }, end: { row: 0, col: 0 }, anchor: { row: 9, col: 3 } };
  app.state.activeCell = { row: 12, col: 4 };
  app.setPrintArea();
  app.addPageBreak('row');
  app.addPageBreak('col');
  app.state.activeCell = { row: 5, col: 4 };
  app.addPageBreak('row');
  assert.equal(app.addPageBreak('row'), false, 'the same break again changes nothing');
  const stored = layout();
  assert.equal(stored.orientation, 'landscape');
  assert.equal(stored.scale, 80);
  assert.deepEqual(stored.rowBreaks, [5, 12]);
  assert.deepEqual(stored.colBreaks, [4]);
  assert.equal(stored.printAreas.length, 1);
  assert.deepEqual(labels(), ['Page orientation', 'Print scale', 'Set print area', 'Row page break', 'Column page break', 'Row page break']);
  assert.deepEqual(toasts[0], ['Print area: A1:D10', undefined]);
  app.clearPageBreaks();
  app.clearPrintArea();
  assert.deepEqual([layout().rowBreaks, layout().colBreaks, layout().printAreas], [[], [], []]);
  app.undo();
  assert.equal(layout().printAreas.length, 1, 'undo brings the print area back');
});

test('a break before the first row and a paper that leaves no room are refused without a step', () => {
  const { app, toasts, layout, labels } = editor();
  app.state.activeCell = { row: 0, col: 3 };
  assert.equal(app.addPageBreak('row'), false);
  assert.deepEqual(toasts.pop(), ['A break cannot be added before the first row/column.', 'info']);
  app.state.workbook.setPageLayout(app.state.workbook.activeSheet(), { margins: { left: 4, right: 4 } });
  assert.equal(app.quickPageLayoutPatch('Paper size', { paperSize: 'A5' }), false);
  assert.deepEqual(toasts.pop(), ['Margins must leave room for content on the selected paper.', 'error']);
  assert.equal(layout().paperSize, 'A4');
  assert.deepEqual(labels(), []);
});
