'use strict';
// Sheet grouping, ordering, names, hiding and deleting, the structure lock,
// workbook properties, frozen panes and gridlines, on the composed editor.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

function editorWithSheets(count, globals = {}) {
  const opened = createEditorApp({ globals: { confirm: () => true, ...globals } });
  const { app } = opened;
  for (let made = 1; made < count; made += 1) app.state.workbook.addSheet(`Sheet${made + 1}`, { activate: false });
  app.state.workbook.activateSheet(app.state.workbook.sheets[0].id);
  app.resetSheetGroup(app.state.workbook.sheets[0].id);
  return opened;
}

const names = (app) => plain(app.state.workbook.sheets.map((sheet) => sheet.name));
const labels = (app) => plain(app.state.undoStack.map((step) => step.label));

test('tab clicks group sheets with Shift and Ctrl; a plain click ungroups', () => {
  const ids = ['a', 'b', 'c', 'd'];
  const click = (extra) => plain(plainGroup(extra));
  const { app } = editorWithSheets(1);
  const plainGroup = (extra) => app.groupAfterClick({ visibleIds: ids, groupIds: [], anchorId: null, activeId: 'a', clickedId: 'c', shift: false, ctrl: false, ...extra });
  assert.deepEqual(click({ shift: true }), { group: ['a', 'b', 'c'], anchorId: null, activate: false, keepGroup: true });
  assert.deepEqual(click({ shift: true, anchorId: 'd', activeId: 'b', clickedId: 'b' }), { group: ['b', 'c', 'd'], anchorId: 'd', activate: false, keepGroup: true });
  assert.deepEqual(click({ ctrl: true, groupIds: ['a', 'b'], clickedId: 'a' }), { group: ['a', 'b'], anchorId: 'a', activate: false, keepGroup: true });
  assert.deepEqual(click({ ctrl: true, groupIds: ['a', 'b'], clickedId: 'b' }), { group: ['a'], anchorId: 'b', activate: false, keepGroup: true });
  assert.deepEqual(click({ ctrl: true }), { group: ['a', 'c'], anchorId: 'c', activate: false, keepGroup: true });
  assert.deepEqual(click({ ctrl: true, groupIds: ['b', 'c'], activeId: 'a', clickedId: 'd' }), { group: ['b', 'c', 'd'], anchorId: 'd', activate: true, keepGroup: true });
  assert.deepEqual(click({ groupIds: ['a', 'b', 'c'] }), { group: ['c'], anchorId: 'c', activate: true, keepGroup: false });
});

test('grouping through the editor keeps hidden sheets out and switches with the clicked tab', () => {
  const { app } = editorWithSheets(4);
  const [first, second, third, fourth] = app.state.workbook.sheets;
  app.selectSheetTab(third.id, { shiftKey: true });
  assert.deepEqual(plain([...app.state.groupedSheetIds]).sort(), [first.id, second.id, third.id].sort());
  assert.equal(app.state.workbook.activeSheet(), first);
  fourth.hidden = true;
  app.selectSheetTab(fourth.id, { ctrlKey: true });
  assert.equal(app.state.groupedSheetIds.has(fourth.id), false, 'a hidden sheet cannot join');
  app.selectSheetTab(second.id, {});
  assert.deepEqual(plain([...app.state.groupedSheetIds]), [second.id]);
  assert.equal(app.state.workbook.activeSheet(), second);
  assert.deepEqual(labels(app), [], 'switching records no step');
});

test('switching sheets keeps every computed value: switching back and forth evaluates nothing again', () => {
  const { app } = editorWithSheets(2);
  const [data, summary] = app.state.workbook.sheets;
  for (let row = 0; row < 50; row += 1) {
    app.state.workbook.setRaw(data, row, 0, String(row));
    app.state.workbook.setRaw(data, row, 1, `=A${row + 1}*2`);
  }
  app.state.workbook.setRaw(summary, 0, 0, `=SUM(${data.name}!B1:B50)`);
  app.state.calcEngine.invalidateAll();
  const engine = app.state.calcEngine;
  assert.equal(engine.evaluateCell(summary, 0, 0), 2450);
  const evaluations = engine.stats.evaluations;
  for (const sheet of [summary, data, summary]) {
    app.switchSheet(sheet.id);
    assert.equal(app.state.workbook.activeSheet(), sheet);
    assert.equal(engine.evaluateCell(summary, 0, 0), 2450);
    assert.equal(engine.evaluateCell(data, 49, 1), 98);
  }
  assert.equal(engine.stats.evaluations, evaluations, 'no formula computed again');
});

test('a drop lands before or after the tab under the pointer; dragging the first onto the third\'s right half makes it last', () => {
  const { app } = editorWithSheets(3);
  const rect = { left: 100, width: 80 };
  const ids = app.state.workbook.sheets.map((sheet) => sheet.id);
  assert.equal(app.dropInsertion(ids, ids[2], 170, rect), 3);
  assert.equal(app.dropInsertion(ids, ids[2], 130, rect), 2);
  assert.equal(app.moveSheetTab(ids[0], 3), true);
  assert.deepEqual(names(app), ['Sheet2', 'Sheet3', 'Sheet1']);
  assert.equal(app.moveSheetTab(ids[1], 0), false, 'before itself');
  assert.equal(app.moveSheetTab(ids[1], 1), false, 'just after itself');
  assert.deepEqual(labels(app), ['Move sheet']);
  app.undo();
  assert.deepEqual(names(app), ['Sheet1', 'Sheet2', 'Sheet3']);
});

test('sheet names: forbidden characters, an apostrophe at either end, empty and other sheets\' names in any case are refused', () => {
  const { app } = editorWithSheets(2);
  const [first] = app.state.workbook.sheets;
  const cases = [
    ['Q1:Q2', 'invalid'], ['a/b', 'invalid'], ['[x]', 'invalid'], ['   ', 'invalid'], ['sheet2', 'duplicate'], [' SHEET2 ', 'duplicate'], ['SHEET1', ''], ['Budget 2026', ''],
    ["'quoted'", 'invalid'], ["'lead", 'invalid'], ["trail'", 'invalid'], [" 'x ", 'invalid'], ["It's", ''],
  ];
  for (const [name, problem] of cases) assert.equal(app.sheetNameProblem(name, app.state.workbook.sheets, first.id), problem, name);
});

test('Rename Sheet by prompt: forbidden characters and duplicates refused with their own toasts', async () => {
  const { app, toasts } = editorWithSheets(2);
  const id = app.state.workbook.sheets[0].id;
  const answers = [['Q1:Q2', ['Invalid or duplicate sheet name.', 'error']], ['SHEET2', ['A sheet with that name already exists.', 'error']], [null, undefined], ['Sheet1', undefined]];
  for (const [answer, toast] of answers) {
    app.showPrompt = async () => answer;
    assert.equal(await app.renameSheet(id), false, String(answer));
    const shown = toasts.pop();
    assert.deepEqual(shown ? plain(shown) : undefined, toast);
  }
  app.showPrompt = async () => 'Plan';
  assert.equal(await app.renameSheet(id), true);
  assert.deepEqual(names(app), ['Plan', 'Sheet2']);
  assert.deepEqual(labels(app), ['Rename sheet']);
});

test('Move or Copy places the sheet or its copy before the chosen sheet or last', () => {
  const { app } = editorWithSheets(3);
  const [first, second, third] = app.state.workbook.sheets;
  assert.equal(app.placeSheetBefore(third.id, first.id), true);
  assert.deepEqual(names(app), ['Sheet3', 'Sheet1', 'Sheet2']);
  assert.equal(app.placeSheetBefore(third.id, null, true), true);
  assert.deepEqual(names(app), ['Sheet3', 'Sheet1', 'Sheet2', 'Sheet3 Copy']);
  assert.equal(app.state.workbook.activeSheet().name, 'Sheet3 Copy');
  assert.equal(app.placeSheetBefore(first.id, second.id), false, 'already there');
  assert.deepEqual(labels(app), ['Move sheet', 'Copy sheet']);
});

test('hiding the only visible sheet is refused; deleting a hidden sheet while one visible remains is allowed', () => {
  const { app, toasts } = editorWithSheets(2);
  const [first, second] = app.state.workbook.sheets;
  assert.equal(app.sheetSetHidden(second.id, true), true);
  assert.equal(app.sheetSetHidden(first.id, true), false);
  assert.deepEqual(plain(toasts.pop()), ['At least one sheet must remain visible.', 'error']);
  assert.equal(app.deleteSheet(first.id), false);
  assert.deepEqual(plain(toasts.pop()), ['A workbook must contain at least one visible sheet.', 'error']);
  assert.equal(app.deleteSheet(second.id), true);
  assert.deepEqual(names(app), ['Sheet1']);
  assert.deepEqual(labels(app), ['Hide sheet', 'Delete sheet']);
});

test('a refused delete confirmation changes nothing', () => {
  const { app } = editorWithSheets(2, { confirm: () => false });
  assert.equal(app.deleteSheet(app.state.workbook.sheets[1].id), false);
  assert.equal(app.state.workbook.sheets.length, 2);
});

test('with the structure locked, the menu offers only Protect and sheet commands refuse', () => {
  const { app, toasts } = editorWithSheets(2);
  app.state.workbook.properties.protectStructure = true;
  const sheetId = app.state.workbook.sheets[0].id;
  for (const command of [() => app.addSheet(), () => app.duplicateSheet(sheetId), () => app.sheetMoveStep(sheetId, 1), () => app.sheetSetHidden(sheetId, true), () => app.deleteSheet(sheetId)]) {
    assert.equal(command(), false);
    assert.deepEqual(plain(toasts.pop()), ['Workbook structure is protected.', 'error']);
  }
  assert.equal(app.state.workbook.sheets.length, 2);
  const all = ['new', 'copy', 'duplicate', 'rename', 'moveOrCopy', 'moveLeft', 'moveRight', 'tabColor', 'clearTabColor', 'hide', 'unhide', 'protect', 'delete'];
  const disabled = plain(app.disabledSheetActions({ locked: true, index: 0, count: 2, visibleCount: 2, hidden: false, hiddenCount: 0 }));
  assert.deepEqual(all.filter((action) => !disabled.includes(action)), ['protect']);
  assert.deepEqual(plain(app.disabledSheetActions({ locked: false, index: 0, count: 1, visibleCount: 1, hidden: false, hiddenCount: 0 })).sort(), ['delete', 'hide', 'moveLeft', 'moveRight', 'unhide']);
});

test('tab colours are validated, set and removed as steps', () => {
  const { app } = editorWithSheets(1);
  const id = app.state.workbook.sheets[0].id;
  assert.equal(app.setSheetTabColor(id, 'red; background: url(x)'), false);
  assert.equal(app.setSheetTabColor(id, '#13875A'), true);
  assert.equal(app.state.workbook.sheets[0].tabColor, '#13875a');
  assert.equal(app.setSheetTabColor(id, ''), true);
  assert.deepEqual(labels(app), ['Sheet tab color', 'Remove sheet tab color']);
});

test('workbook properties: refusals in order, then the new values', () => {
  const { app } = editorWithSheets(1);
  const open = { protectStructure: false, structurePasswordHash: '' };
  const guarded = { protectStructure: true, structurePasswordHash: 'f'.repeat(64) };
  const change = (values, properties, verified = true) => plain(app.workbookPropertiesChange(values, properties, verified));
  assert.deepEqual(change({ protectStructure: true }, guarded, false), { refusal: 'incorrectPassword' });
  assert.deepEqual(change({ newPassword: 'a', confirmPassword: 'b' }, open), { refusal: 'passwordsDoNotMatchMessage' });
  assert.deepEqual(change({ protectStructure: true }, open), { refusal: 'structurePasswordRequired' });
  assert.deepEqual(change({ title: '  ', author: ` ${'x'.repeat(300)} `, description: ' d ', protectStructure: true }, guarded), {
    title: 'Book1', author: 'x'.repeat(255), description: 'd', protectStructure: true, newPassword: '', keepHash: 'f'.repeat(64),
  });
  assert.equal(change({ protectStructure: false }, guarded).keepHash, '');
});

test('the structure password hash set by a properties step survives undo, redo and a reload', () => {
  const { app } = editorWithSheets(1);
  const hash = 'a'.repeat(64);
  app.mutateWorkbook('Workbook properties', () => Object.assign(app.state.workbook.properties, { protectStructure: true, structurePasswordHash: hash }));
  app.undo();
  assert.equal(app.state.workbook.properties.structurePasswordHash, '');
  app.redo();
  assert.deepEqual([app.state.workbook.properties.protectStructure, app.state.workbook.properties.structurePasswordHash], [true, hash]);
  const reloaded = new app.engines.model.WorkbookModel(app.state.workbook.serialize());
  assert.equal(reloaded.properties.structurePasswordHash, hash);
});

test('frozen panes: one step each, nothing for the same counts, refused without room to scroll', () => {
  const { app, toasts } = editorWithSheets(1);
  const sheet = () => app.state.workbook.activeSheet();
  assert.equal(app.freezeTopRow(), true);
  assert.equal(app.freezeTopRow(), false);
  app.state.activeCell = { row: 3, col: 2 };
  assert.equal(app.freezePanes(), true);
  assert.deepEqual(plain(sheet().freeze), { rows: 3, cols: 2 });
  app.state.activeCell = { row: 0, col: 0 };
  assert.equal(app.freezePanes(), true);
  assert.deepEqual(plain(sheet().freeze), { rows: 0, cols: 0 });
  app.state.activeCell = { row: 40, col: 1 };
  assert.equal(app.freezePanes(), false);
  assert.deepEqual(plain(toasts.pop()), ['Choose a cell that leaves room to scroll the sheet.', 'info']);
  assert.equal(app.setSheetGridlines(false), true);
  assert.equal(app.setSheetGridlines(false), false);
  assert.deepEqual(labels(app), ['Freeze top row', 'Freeze panes', 'Freeze panes', 'Toggle gridlines']);
  app.undo();
  assert.equal(sheet().showGridlines, true);
});
