'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadModelInPage, plain } = require('./load-model.js');

const { VemraWorkbookModel: Model } = loadModelInPage();
const normalize = (value) => plain(Model.normalizePageLayout(value));

test('the default layout', () => {
  assert.deepEqual(plain(Model.defaultPageLayout()), {
    orientation: 'portrait',
    paperSize: 'A4',
    margins: { left: 0.7, right: 0.7, top: 0.75, bottom: 0.75, header: 0.3, footer: 0.3 },
    scale: 100,
    fitToPage: false,
    fitToWidth: 1,
    fitToHeight: 0,
    printAreas: [],
    printArea: null,
    repeatRows: null,
    repeatCols: null,
    printGridlines: false,
    printHeadings: false,
    centerHorizontal: false,
    centerVertical: false,
    pageOrder: 'downThenOver',
    header: { left: '', center: '', right: '' },
    footer: { left: '', center: '', right: '' },
    rowBreaks: [],
    colBreaks: [],
  });
  assert.deepEqual(normalize('junk'), plain(Model.defaultPageLayout()));
});

const CASES = [
  ['orientation exact', { orientation: 'Landscape' }, 'orientation', 'portrait'],
  ['paper size', { paperSize: 'B5' }, 'paperSize', 'A4'],
  ['letter', { paperSize: 'Letter' }, 'paperSize', 'Letter'],
  [
    'margins',
    { margins: { left: 12, right: null, top: '', bottom: 'wide', header: '0.5', footer: -1 } },
    'margins',
    { left: 10, right: 0, top: 0, bottom: 0.75, header: 0.5, footer: 0 },
  ],
  ['scale clamped then rounded', { scale: 9.6 }, 'scale', 10],
  ['scale rounded', { scale: 150.5 }, 'scale', 151],
  ['fit width', { fitToWidth: 300 }, 'fitToWidth', 100],
  ['fit to page only when true', { fitToPage: 'true' }, 'fitToPage', false],
  ['repeat rows', { repeatRows: { start: 5.7, end: 2 } }, 'repeatRows', { start: 5, end: 5 }],
  ['repeat cols', { repeatCols: { start: 'x', end: 1e9 } }, 'repeatCols', { start: 0, end: 16383 }],
  ['repeat rows not an object', { repeatRows: 3 }, 'repeatRows', null],
  ['page order', { pageOrder: 'overThenDown' }, 'pageOrder', 'overThenDown'],
  ['header parts', { header: { left: 5, center: 'c'.repeat(300) } }, 'header', { left: '5', center: 'c'.repeat(255), right: '' }],
  ['row breaks', { rowBreaks: [10, 0, 3, 10, 1.5, 1048576, '7'] }, 'rowBreaks', [3, 10]],
  ['col breaks', { colBreaks: [16384, 16383] }, 'colBreaks', [16383]],
];

test('normalisation rules', async (t) => {
  for (const [name, raw, key, expected] of CASES) await t.test(name, () => assert.deepEqual(normalize(raw)[key], expected));
});

test('print areas: only four finite bounds, no duplicates, at most 32, the first is printArea', () => {
  const area = (row) => ({ minRow: row, maxRow: row + 1, minCol: 0, maxCol: 2 });
  const layout = normalize({ printAreas: [area(0), { row: 1, col: 1 }, area(0), area(4), ...Array.from({ length: 40 }, (_, i) => area(10 + i))] });
  assert.equal(layout.printAreas.length, 32);
  assert.deepEqual(layout.printAreas.slice(0, 2), [area(0), area(4)]);
  assert.deepEqual(layout.printArea, area(0));
  assert.deepEqual(normalize({ printArea: area(3) }).printAreas, [area(3)]);
  assert.deepEqual(normalize({ printAreas: [], printArea: area(3) }).printAreas, []);
});

test('page breaks keep the first 1000', () => {
  const breaks = Array.from({ length: 1200 }, (_, i) => i + 1);
  assert.equal(normalize({ rowBreaks: breaks.reverse() }).rowBreaks.length, 1000);
  assert.equal(normalize({ rowBreaks: breaks }).rowBreaks[999], 1000);
});

test('setPageLayout merges margins, header and footer key by key', () => {
  const model = new Model.WorkbookModel();
  const sheet = model.sheets[0];
  model.setPageLayout(sheet, { margins: { top: 1 }, header: { center: 'Title' } });
  model.setPageLayout(sheet, { margins: { left: 12 }, header: { right: 'Page' }, orientation: 'landscape' });
  const layout = plain(sheet.pageLayout);
  assert.deepEqual(layout.margins, { left: 10, right: 0.7, top: 1, bottom: 0.75, header: 0.3, footer: 0.3 });
  assert.deepEqual(layout.header, { left: '', center: 'Title', right: 'Page' });
  assert.equal(layout.orientation, 'landscape');
});

test('setPageLayout with a lone print area replaces the stored list', () => {
  const model = new Model.WorkbookModel();
  const sheet = model.sheets[0];
  const first = { minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 };
  const second = { minRow: 5, maxRow: 9, minCol: 0, maxCol: 1 };
  model.setPageLayout(sheet, { printAreas: [first] });
  model.setPageLayout(sheet, { printArea: second });
  assert.deepEqual(plain(sheet.pageLayout.printAreas), [second]);
  model.setPageLayout(sheet, { printArea: null });
  assert.deepEqual(plain(sheet.pageLayout.printAreas), []);
  assert.equal(sheet.pageLayout.printArea, null);
});
