'use strict';
// Pagination of printed sheets: paper metrics, the split of each axis, the
// fit-to-pages scale, breaks, repeated titles, default print areas, page order,
// limits and the sheets in print scope.
const test = require('node:test');
const assert = require('node:assert/strict');
const { plain } = require('../helpers/editor-app.js');
const { printEditor: editor } = require('../helpers/print-editor.js');

const area = (minRow, minCol, maxRow, maxCol) => ({ minRow, minCol, maxRow, maxCol });
const slices = (pages, key) => plain([...new Map(pages.map((page) => [`${page[key].start}`, [page[key].start, page[key].end]])).values()]);

function axis(sizes, extra = {}) {
  return { first: 0, last: sizes.length - 1, sizes, headingSize: 0, repeat: null, repeatSize: 0, fitCount: 0, breaks: new Set(), available: 659.2992, ...extra };
}

test('paper metrics: A4 with the default margins, landscape, and margins that leave no room', () => {
  const { app, sheet } = editor();
  const a4 = app.printPaperMetrics(sheet.pageLayout);
  assert.equal(a4.paperWidth, 8.2677);
  assert.equal(a4.printableWidth.toFixed(1), '659.3');
  assert.equal(a4.printableHeight.toFixed(1), '978.5');
  const wide = app.printPaperMetrics({ ...sheet.pageLayout, orientation: 'landscape', paperSize: 'Letter' });
  assert.deepEqual([wide.paperWidth, wide.paperHeight], [11, 8.5]);
  assert.equal(app.printPaperMetrics({ ...sheet.pageLayout, paperSize: 'B5' }).paperHeight, 11.6929, 'unknown sizes print as A4');
  const margins = (patch) => ({ ...sheet.pageLayout, margins: { ...sheet.pageLayout.margins, ...patch } });
  assert.deepEqual(plain(app.printPaperMetrics(margins({ left: 5, right: 4 }))), { error: 'marginsNoRoom', field: 'left' });
  assert.deepEqual(plain(app.printPaperMetrics(margins({ top: 6, bottom: 6 }))), { error: 'marginsNoRoom', field: 'top' });
});

test('twenty 96 px columns split 6, 6, 6 and 2 on A4 portrait at 100 %', () => {
  const { app, workbook, sheet } = editor();
  workbook.setRaw(sheet, 0, 0, 'first');
  workbook.setRaw(sheet, 0, 19, 'last');
  const spec = app.buildPrintPages();
  assert.deepEqual(slices(spec.pages, 'columns'), [[0, 5], [6, 11], [12, 17], [18, 19]]);
  assert.equal(spec.scale, 1);
  assert.deepEqual(plain(spec.pages.map((page) => [page.index, page.total])), [[1, 4], [2, 4], [3, 4], [4, 4]]);
});

test('the capacity allows for rounding: 0.1 + 0.2 fills a length of 0.3 on one page', () => {
  const { app } = editor();
  const result = app.partitionPrintAxis(axis([0.1, 0.2], { available: 0.3 }), 1, 10);
  assert.deepEqual(plain(result.pages), [{ start: 0, end: 1 }]);
  assert.deepEqual(plain(app.partitionPrintAxis(axis([0.1, 0.2], { available: 0.2999 }), 1, 10).pages), [{ start: 0, end: 0 }, { start: 1, end: 1 }]);
});

test('a partition stops at its page limit and marks an index that cannot fit', () => {
  const { app } = editor();
  const limited = app.partitionPrintAxis(axis(Array(20).fill(96)), 1, 2);
  assert.equal(limited.exceedsLimit, true);
  assert.equal(limited.pages.length, 2);
  const tooWide = app.partitionPrintAxis(axis([96, 900, 96]), 1, 10);
  assert.equal(tooWide.overflow, true);
  assert.deepEqual(plain(tooWide.pages), [{ start: 0, end: 0 }, { start: 1, end: 1 }, { start: 2, end: 2 }]);
});

test('the fit search bisects 22 times between 10 % and 400 %', () => {
  const { app } = editor();
  const columns = axis(Array(20).fill(96), { fitCount: 1 });
  const exact = 659.2992 / 1920;
  const scale = app.fitPrintScale([columns], 100);
  const step = (4 - 0.1) / 2 ** 22;
  assert.ok(scale <= exact + 1e-9 && scale > exact - step, `${scale} is within one bisection step below ${exact}`);
  assert.equal(app.fitPrintScale([axis([96], { fitCount: 1 })], 100), 4, 'a tiny range grows to 400 %');
  assert.equal(app.fitPrintScale([axis([96], { available: 5, fitCount: 1 })], 100), 0.1, 'nothing fits: the minimum');
  assert.equal(app.fitPrintScale([axis([96]), axis([22])], 75), 0.75, 'without fit counts the layout scale');
});

test('fit to 1 x 1 of a tiny range prints at 400 %', () => {
  const { app, workbook, sheet, layout } = editor();
  workbook.setRaw(sheet, 1, 0, 'x');
  layout({ fitToPage: true, fitToWidth: 1, fitToHeight: 1 });
  assert.equal(app.buildPrintPages().scale, 4);
});

test('a manual row break starts a page even with room left, and fitting to one page tall ignores it', () => {
  const { app, workbook, sheet, layout } = editor();
  workbook.setRaw(sheet, 0, 0, 'first');
  workbook.setRaw(sheet, 39, 0, 'end');
  layout({ rowBreaks: [30] });
  assert.deepEqual(slices(app.buildPrintPages().pages, 'rows'), [[0, 29], [30, 39]]);
  layout({ fitToPage: true, fitToWidth: 1, fitToHeight: 1 });
  assert.deepEqual(slices(app.buildPrintPages().pages, 'rows'), [[0, 39]]);
});

test('repeated rows 1:2 take room on every later page and print at its top', () => {
  const { app, workbook, sheet, layout } = editor();
  workbook.setRaw(sheet, 0, 0, 'first');
  workbook.setRaw(sheet, 99, 0, 'end');
  const plainSlices = slices(app.buildPrintPages().pages, 'rows');
  layout({ repeatRows: { start: 0, end: 1 } });
  const spec = app.buildPrintPages();
  const rows = slices(spec.pages, 'rows');
  assert.deepEqual(plainSlices[0], [0, 43], '978.5 px hold 44 rows of 22 px');
  assert.deepEqual(rows[0], [0, 43]);
  assert.deepEqual(rows[1], [44, 85], 'later pages hold two rows fewer');
  assert.deepEqual(plain(app.printPageIndices(spec, spec.pages[1]).rows.slice(0, 3)), [0, 1, 44]);
  assert.deepEqual(plain(app.printPageIndices(spec, spec.pages[0]).rows.slice(0, 2)), [0, 1]);
});

test('a printable height of 0.01 inch: the minimum-scale error with fitting, one row a page without', () => {
  const { app, workbook, sheet, layout } = editor();
  workbook.setRaw(sheet, 0, 0, 'first');
  workbook.setRaw(sheet, 2, 0, 'x');
  layout({ margins: { top: 5.84, bottom: 5.8429 } });
  const spec = app.buildPrintPages();
  assert.deepEqual(slices(spec.pages, 'rows'), [[0, 0], [1, 1], [2, 2]]);
  layout({ fitToPage: true, fitToWidth: 1, fitToHeight: 1 });
  assert.throws(() => app.buildPrintPages(), { message: 'The margins leave too little space for a cell or repeated titles at the minimum scale.' });
});

test('hidden rows between pages never start a page and take no room', () => {
  const { app, workbook, sheet } = editor();
  workbook.setRaw(sheet, 0, 0, 'first');
  workbook.setRaw(sheet, 59, 0, 'end');
  for (let row = 40; row < 50; row += 1) sheet.hiddenRows.add(row);
  const spec = app.buildPrintPages();
  assert.deepEqual(slices(spec.pages, 'rows'), [[0, 53], [54, 59]]);
  assert.ok(!app.printPageIndices(spec, spec.pages[0]).rows.includes(45));
});

test('page order: down then over by default, over then down when asked', () => {
  const { app, workbook, sheet, layout } = editor();
  workbook.setRaw(sheet, 0, 0, 'first');
  workbook.setRaw(sheet, 59, 9, 'corner');
  const order = () => plain(app.buildPrintPages().pages.map((page) => [page.rows.start, page.columns.start]));
  assert.deepEqual(order(), [[0, 0], [44, 0], [0, 6], [44, 6]]);
  layout({ pageOrder: 'overThenDown' });
  assert.deepEqual(order(), [[0, 0], [0, 6], [44, 0], [44, 6]]);
});

test('the default print area covers charts, objects and sparklines', () => {
  const { app, workbook, sheet } = editor();
  workbook.setRaw(sheet, 0, 0, 'a');
  sheet.charts.push({ id: 'c', anchor: { row: 2, col: 1, offsetX: 10, offsetY: 0 }, width: 300, height: 100 });
  sheet.objects.push({ id: 'o', type: 'text', anchor: { row: 20, col: 0, offsetX: 0, offsetY: 5 }, width: 50, height: 40 });
  sheet.sparklines.push({ items: [{ location: { row: 3, col: 9 } }] });
  // Chart: 10 + 300 px from column B ends in column E; object: 5 + 40 px from row 21 ends in row 23.
  assert.deepEqual(plain(app.defaultPrintArea(sheet)), area(0, 0, 22, 9));
});

test('areas above 120,000 cells and sheets above 200 pages are refused', () => {
  const { app, layout, workbook, sheet } = editor();
  layout({ printAreas: [area(0, 0, 399, 399)] });
  assert.throws(() => app.buildPrintPages(), { message: 'Print area is too large for preview (120,000 cells total maximum).' });
  layout({ printAreas: [area(0, 0, 9999, 11)] });
  assert.throws(() => app.buildPrintPages(), { message: 'Preview would contain more than 200 pages.' });
  workbook.setRaw(sheet, 0, 0, 'x');
  app.state.language = 'hr';
  assert.throws(() => app.buildPrintPages(), { message: 'Pregled bi imao više od 200 stranica.' });
});

test('print scope: the active sheet, the chosen visible sheets, the workbook; pages numbered through all', () => {
  const { app, workbook } = editor();
  const [first] = workbook.sheets;
  const second = workbook.addSheet('Second', { activate: false });
  const third = workbook.addSheet('Third', { activate: false });
  workbook.setRaw(second, 0, 0, 'first');
  workbook.setRaw(second, 0, 13, 'x');
  third.hidden = true;
  assert.deepEqual(plain(app.buildPrintWorkbookSpecs().map((spec) => spec.sheet.name)), [first.name]);
  app.state.printScope = 'workbook';
  const specs = app.buildPrintWorkbookSpecs();
  assert.deepEqual(plain(specs.map((spec) => [spec.sheet.name, spec.pageName, spec.multiSheet])), [[first.name, 'vemraSheet1', true], ['Second', 'vemraSheet2', true]]);
  assert.deepEqual(plain(specs.flatMap((spec) => spec.pages.map((page) => `${page.index}/${page.total}`))), ['1/4', '2/4', '3/4', '4/4']);
  app.state.printScope = 'selected';
  app.state.printSelectedSheetIds = new Set([third.id]);
  assert.throws(() => app.buildPrintWorkbookSpecs(), { message: 'Select at least one visible sheet to print.' });
  workbook.activateSheet(third.id);
  app.state.printScope = 'active';
  assert.equal(app.buildPrintWorkbookSpecs()[0].sheet, first, 'a hidden active sheet prints the first visible one');
});
