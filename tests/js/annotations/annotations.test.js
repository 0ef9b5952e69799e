'use strict';
// Comments, hyperlink addresses and opening, and symbols, on the composed editor without a page.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

function editor(host = {}) {
  const opened = [];
  const made = createEditorApp({
    globals: {
      URL,
      vemraFolium: { setDirty() {}, openExternal: (address) => (opened.push(address), host.answer === undefined ? true : host.answer()), ...host.members },
    },
  });
  const { app } = made;
  const sheet = () => app.state.workbook.activeSheet();
  const cell = (row, col) => plain(app.state.workbook.getCell(sheet(), row, col));
  const steps = () => plain(app.state.undoStack.map((step) => step.label));
  return { ...made, opened, sheet, cell, steps };
}

test('hyperlink addresses: web addresses with a host, e-mail with one at-sign', (t) => {
  const { app } = editor();
  const cases = [
    ['https://example.org/a?b=1', true],
    ['HTTP://Example.org', true],
    ['mailto:ana@example.org', true],
    ['MAILTO:ana@example.org?subject=Hi there', true],
    ['mailto:ana@b@example.org', false],
    ['mailto:@example.org', false],
    ['mailto:ana@', false],
    ['mailto:an a@example.org', false],
    ['mailto:ana@example.org\nBcc: x@y', false],
    ['https://', false],
    ['http:///path', false],
    ['ftp://example.org', false],
    ['javascript:alert(1)', false],
    ['file:///etc/passwd', false],
    ['example.org', false],
    ['', false],
  ];
  for (const [address, valid] of cases) assert.equal(app.validHyperlinkAddress(address), valid, address);
});

test('the comment marker is a third of the cell height, 6 to 10 pixels, and its hover area hugs it', () => {
  const { app } = editor();
  assert.deepEqual([40, 15, 20, 100].map(app.commentMarkerSize), [10, 6, 7, 10]);
  const rect = { x: 100, y: 50, width: 80, height: 40 };
  const hits = [[170, 50], [168, 49], [181, 62], [175, 62]].map(([x, y]) => app.commentMarkerHit({ x, y }, rect, 10));
  const misses = [[167, 55], [182, 55], [175, 48], [175, 63]].map(([x, y]) => app.commentMarkerHit({ x, y }, rect, 10));
  assert.deepEqual(hits, [true, true, true, true]);
  assert.deepEqual(misses, [false, false, false, false]);
});

test('the hover card sits right of the cell, else left of it, moved up to fit', () => {
  const { app } = editor();
  const card = { width: 200, height: 80 };
  const area = { width: 800, height: 400 };
  assert.deepEqual(plain(app.commentCardPlace({ x: 100, y: 50, width: 80, height: 20 }, card, area)), { left: 188, top: 50 });
  assert.deepEqual(plain(app.commentCardPlace({ x: 520, y: 50, width: 80, height: 20 }, card, area)), { left: 312, top: 50 });
  assert.deepEqual(plain(app.commentCardPlace({ x: 100, y: 380, width: 80, height: 20 }, card, area)), { left: 188, top: 314 });
});

test('a cell shows its first open comment; a resolved one is neither shown nor listed', () => {
  const { app, sheet, steps } = editor();
  const resolved = app.addCellComment(1, 1, 'old note');
  app.updateCellComment(resolved.id, { resolved: true }, 'Resolve comment');
  assert.equal(app.commentAtCell(1, 1), null);
  assert.deepEqual(plain(app.openComments(sheet())), []);
  const open = app.addCellComment(1, 1, 'new note');
  assert.equal(app.commentAtCell(1, 1).id, open.id);
  app.state.workbook.sheets[0].merges.push({ minRow: 1, maxRow: 2, minCol: 1, maxCol: 3 });
  assert.equal(app.commentAtCell(2, 3).id, open.id, 'a merged range shows its top-left comment');
  app.removeCellComment(open.id);
  assert.equal(app.commentAtCell(1, 1), null);
  assert.deepEqual(steps(), ['Add comment', 'Resolve comment', 'Add comment', 'Delete comment']);
  app.undo();
  assert.equal(app.commentAtCell(1, 1).text, 'new note');
});

test('comments stay unchanged on a sheet protected without the cell-editing permission', () => {
  const { app, sheet, toasts } = editor();
  Object.assign(sheet(), { protected: true, protection: { allow: { editCells: false } } });
  assert.equal(app.showCommentEditor(null), false);
  assert.deepEqual(toasts.at(-1), ['Editing comments is disabled on this protected sheet.', 'error']);
  sheet().protection.allow.editCells = true;
  assert.equal(app.commentsEditable({ quiet: true }), true);
});

test('a link opens through the host each time it is asked; an unsafe one never; a refusal of the host shows the error', async () => {
  let answer = true;
  const { app, sheet, opened, toasts } = editor({ answer: () => answer });
  app.state.workbook.setCellObject(sheet(), 0, 0, { v: 'site', link: 'https://example.org' });
  app.state.workbook.setCellObject(sheet(), 1, 0, { v: 'bad', link: 'javascript:alert(1)' });
  const settle = () => new Promise((resolve) => setImmediate(resolve));
  assert.equal(app.openCellHyperlink({ row: 0, col: 0 }), true);
  await settle();
  answer = false;
  assert.equal(app.openCellHyperlink({ row: 0, col: 0 }), true);
  assert.equal(app.openCellHyperlink({ row: 1, col: 0 }), false);
  await settle();
  assert.deepEqual(opened, ['https://example.org', 'https://example.org']);
  assert.deepEqual(toasts, [['Could not open hyperlink.', 'error']]);
});

test('a symbol joins the cell text as typed input, and text beginning with "=" stays text', () => {
  const { app, sheet, cell, steps, toasts } = editor();
  const wb = app.state.workbook;
  wb.setRaw(sheet(), 0, 0, '12');
  wb.setCellObject(sheet(), 1, 0, { v: '=not a formula' });
  wb.setRaw(sheet(), 2, 0, '=1+1');
  wb.setRaw(sheet(), 3, 0, 'TRUE');
  const at = (row) => app.setSelection(row, 0, { scroll: false });
  at(0);
  app.insertSymbol('Ω');
  assert.deepEqual(cell(0, 0).v, '12Ω');
  at(1);
  app.insertSymbol('€');
  assert.deepEqual([cell(1, 0).v, cell(1, 0).f], ['=not a formula€', undefined]);
  at(3);
  app.insertSymbol('✓');
  assert.equal(cell(3, 0).v, 'TRUE✓');
  at(2);
  assert.equal(app.insertSymbol('Ω'), false);
  assert.deepEqual(toasts.at(-1), ['Choose a cell without a formula to insert a symbol.', 'error']);
  assert.deepEqual(steps(), ['Insert symbol', 'Insert symbol', 'Insert symbol']);
});

test('a symbol is refused inside a spilled result, and a "stop" rule refuses formula-like text', () => {
  const { app, sheet, cell, toasts } = editor();
  const wb = app.state.workbook;
  wb.setRaw(sheet(), 0, 0, '=SEQUENCE(3)');
  app.state.calcEngine.evaluateCell(sheet(), 0, 0);
  app.setSelection(1, 0, { scroll: false });
  assert.equal(app.insertSymbol('Ω'), false);
  assert.deepEqual(toasts.at(-1), ['Choose a cell outside spilled results and Pivot Table output.', 'error']);
  wb.setCellObject(sheet(), 0, 2, { v: '=x' });
  sheet().dataValidations = [{ range: { minRow: 0, maxRow: 0, minCol: 2, maxCol: 2 }, type: 'textLength', operator: 'lessThan', formula1: '3', errorMessage: 'Too long' }];
  app.setSelection(0, 2, { scroll: false });
  assert.equal(app.insertSymbol('€'), false);
  assert.deepEqual(toasts.at(-1), ['Too long', 'error']);
  assert.equal(cell(0, 2).v, '=x');
  sheet().dataValidations[0].formula1 = '4';
  app.insertSymbol('€');
  assert.equal(cell(0, 2).v, '=x€');
});

test('a bar code is inserted at its picture\'s size: whole pixels to a module, one for a long code, fitted only past 1,600', () => {
  const { app } = createEditorApp();
  const cases = [
    [{ width: 176, height: 120 }, { width: 176, height: 120 }],
    [{ width: 1600, height: 120 }, { width: 1600, height: 120 }],
    [{ width: 2400, height: 120 }, { width: 1200, height: 60 }],
    [{ width: 4000, height: 120 }, { width: 1600, height: 48 }],
  ];
  for (const [natural, expected] of cases) assert.deepEqual(JSON.parse(JSON.stringify(app.barcodeObjectSize(natural))), expected, JSON.stringify(natural));
  assert.equal(app.barcodeObjectSize({ width: 0, height: 0 }), null, 'a picture that does not read keeps the default size');
});
