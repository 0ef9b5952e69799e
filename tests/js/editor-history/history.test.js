'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

const range = (minRow, minCol, maxRow = minRow, maxCol = minCol) => ({ minRow, maxRow, minCol, maxCol });

function editCell(app, row, col, raw, label = 'Edit cell') {
  return app.mutateRange(label, range(row, col), (sheet) => app.state.workbook.setRaw(sheet, row, col, raw));
}

const rawAt = (app, row, col, sheet = app.state.workbook.activeSheet()) => {
  const cell = app.state.workbook.getCell(sheet, row, col);
  return cell ? cell.f || cell.v : null;
};

test('a range step undoes and redoes its cells and row heights, and values follow', () => {
  const { app } = createEditorApp();
  const sheet = app.state.workbook.activeSheet();
  app.state.workbook.setRaw(sheet, 0, 0, '2');
  editCell(app, 1, 0, '=A1*3');
  assert.equal(app.state.calcEngine.evaluateCell(sheet, 1, 0), 6);
  app.mutateRange('Row height', range(0, 0, 0, 2), (target) => {
    app.state.workbook.setRowHeight(target, 0, 40);
    app.state.workbook.setRaw(target, 0, 0, '5');
  });
  assert.equal(app.state.calcEngine.evaluateCell(sheet, 1, 0), 15);
  assert.equal(app.state.rowOffsets[1], 22, 'offsets are rebuilt only with filter sources');
  app.undo();
  assert.deepEqual([rawAt(app, 0, 0), sheet.rowHeights.has(0), app.state.calcEngine.evaluateCell(sheet, 1, 0)], [2, false, 6]);
  app.undo();
  assert.equal(rawAt(app, 1, 0), null);
  app.redo();
  app.redo();
  assert.deepEqual([rawAt(app, 1, 0), sheet.rowHeights.get(0), app.state.calcEngine.evaluateCell(sheet, 1, 0)], ['=A1*3', 40, 15]);
});

test('an edit that changes nothing records no step and keeps the modification time', () => {
  const { app } = createEditorApp();
  editCell(app, 0, 0, 'same');
  const stamp = app.state.workbook.modifiedAt;
  const steps = app.state.undoStack.length;
  assert.equal(editCell(app, 0, 0, 'same'), true);
  assert.equal(app.state.undoStack.length, steps);
  assert.equal(app.state.workbook.modifiedAt, stamp);
});

test('a workbook step restores the whole document and the sheet it was made on', () => {
  const { app } = createEditorApp();
  const workbook = () => app.state.workbook;
  const firstId = workbook().activeSheet().id;
  app.mutateWorkbook('Insert sheet', () => {
    const added = workbook().addSheet('Data');
    workbook().activateSheet(added.id);
    workbook().setRaw(added, 0, 0, '7');
  });
  const dataId = workbook().activeSheet().id;
  assert.equal(app.state.undoStack[0].type, 'workbook');
  app.undo();
  assert.deepEqual([workbook().sheets.length, workbook().activeSheet().id], [1, firstId]);
  app.redo();
  assert.deepEqual([workbook().sheets.length, workbook().activeSheet().id, rawAt(app, 0, 0)], [2, dataId, 7]);
  // A range step made on the other sheet is undone there without switching.
  editCell(app, 3, 3, 'on data');
  workbook().activateSheet(firstId);
  app.undo();
  assert.equal(workbook().activeSheet().id, firstId);
  assert.equal(rawAt(app, 3, 3, workbook().sheetById(dataId)), null);
});

test('a workbook edit that throws leaves workbook and history as they were and rethrows', () => {
  const { app } = createEditorApp();
  editCell(app, 0, 0, 'kept');
  const before = app.state.workbook.serialize();
  const failure = new Error('Cannot do that.');
  assert.throws(() => app.mutateWorkbook('Broken', () => {
    app.state.workbook.addSheet('Half');
    app.state.workbook.setRaw(app.state.workbook.activeSheet(), 0, 0, 'changed');
    throw failure;
  }), (error) => error === failure);
  assert.equal(app.state.workbook.serialize(), before);
  assert.equal(app.state.undoStack.length, 1);
});

test('dimension steps record the given sizes, reading missing ones as the current size', () => {
  const { app } = createEditorApp();
  const sheet = app.state.workbook.activeSheet();
  app.state.workbook.setColumnWidth(sheet, 2, 150);
  assert.equal(app.mutateDimensions('col', [2, 3, 2, -1, 1.5], { 2: 96 }, new Map([[3, 60]])), true);
  const step = plain(app.state.undoStack[0]);
  assert.deepEqual([step.label, step.indices, step.before, step.after], ['Column widths', [2, 3], [96, 96], [150, 60]]);
  app.undo();
  assert.equal(sheet.colWidths.has(2), false);
  assert.equal(app.state.colOffsets[3], 3 * 96);
  app.redo();
  assert.deepEqual([sheet.colWidths.get(2), sheet.colWidths.get(3)], [150, 60]);
  assert.equal(app.mutateDimensions('row', [-3, 'x'], {}, {}), false);
  assert.equal(app.mutateDimensions('row', [4], {}, { 4: 30 }), true);
  assert.equal(app.state.undoStack[1].label, 'Row heights');
});

test('the undo stack keeps the newest 100 steps', () => {
  const { app } = createEditorApp();
  for (let edit = 0; edit <= 100; edit += 1) editCell(app, edit, 0, String(edit));
  assert.equal(app.state.undoStack.length, 100);
  while (app.undo());
  assert.equal(rawAt(app, 0, 0), 0, 'the first edit can no longer be undone');
  assert.equal(rawAt(app, 1, 0), null);
  assert.equal(app.workbookIsDirty(), true, 'the saved state is older than the oldest kept step');
});

test('whole-workbook steps share equal texts and drop the oldest past the byte budget', () => {
  const { app } = createEditorApp();
  const grow = (text) => app.mutateWorkbook('Grow', () => app.state.workbook.setRaw(app.state.workbook.activeSheet(), 0, 0, text));
  grow('a'.repeat(1000));
  grow('b'.repeat(1000));
  const [first, second] = app.state.undoStack;
  assert.equal(second.before, first.after);
  const unshared = first.before.length + first.after.length + second.after.length;
  assert.equal(app.historyTextBytes(), unshared * 2);
  // Room for three documents of this size: the first step (two texts) must go.
  app.state.historyTextBudget = 3 * second.after.length * 2 + 100;
  grow('c'.repeat(1000));
  // The new step's texts count once they are written (when the page is idle).
  app.writeStepTexts();
  assert.equal(app.state.undoStack.length, 2, 'the oldest step went');
  assert.equal(app.state.undoStack[0], second);
  assert.ok(app.historyTextBytes() <= app.state.historyTextBudget);
  while (app.undo());
  assert.equal(rawAt(app, 0, 0), 'a'.repeat(1000));
  assert.equal(app.workbookIsDirty(), true);
});

test('dirty state: save, edit, undo is clean; undo past the save then edit stays dirty', () => {
  const { app, hostCalls } = createEditorApp();
  editCell(app, 0, 0, '1');
  app.markSaved();
  assert.equal(app.workbookIsDirty(), false);
  editCell(app, 0, 0, '2');
  assert.equal(app.workbookIsDirty(), true);
  app.undo();
  assert.equal(app.workbookIsDirty(), false);
  app.redo();
  assert.equal(app.workbookIsDirty(), true);
  app.undo();
  app.undo();
  editCell(app, 5, 5, 'branch');
  for (const move of ['undo', 'redo', 'undo', 'undo']) {
    app[move]();
    assert.equal(app.workbookIsDirty(), true, move);
  }
  assert.deepEqual(hostCalls[hostCalls.length - 1], ['setDirty', true, 'Book1']);
  app.resetHistory();
  assert.equal(app.workbookIsDirty(), false);
  app.resetHistory(false);
  assert.equal(app.workbookIsDirty(), true);
});

test('a save checkpoint keeps the workbook dirty when it changed during the save', () => {
  const { app } = createEditorApp();
  editCell(app, 0, 0, '1');
  app.finishSaveCheckpoint(app.beginSaveCheckpoint());
  assert.equal(app.workbookIsDirty(), false);
  const checkpoint = app.beginSaveCheckpoint();
  editCell(app, 0, 0, '2');
  app.finishSaveCheckpoint(checkpoint);
  assert.equal(app.workbookIsDirty(), true);
  app.undo();
  assert.equal(app.workbookIsDirty(), true);
});

test('the window title follows the file name, the workbook title, else Book1', () => {
  const { app, document } = createEditorApp();
  app.syncDirty();
  assert.equal(document.title, 'Book1 — Vemra Tallomy');
  app.state.filePath = 'C:\\work\\term\\marks.vtaly';
  editCell(app, 0, 0, 'x');
  assert.equal(document.title, '• marks.vtaly — Vemra Tallomy');
});

test('undo and redo controls follow their stacks on every copy', () => {
  const { app, document } = createEditorApp();
  const state = () => [...document.commandButtons.undo, ...document.commandButtons.redo].map((button) => button.disabled);
  app.updateHistoryButtons();
  assert.deepEqual(state(), [true, true, true]);
  editCell(app, 0, 0, 'x');
  assert.deepEqual(state(), [false, false, true]);
  app.undo();
  assert.deepEqual(state(), [true, true, false]);
});

test('protection refuses an edit on any grouped sheet and names it; undo still works', () => {
  const { app, toasts } = createEditorApp();
  const workbook = app.state.workbook;
  editCell(app, 0, 0, 'before');
  const first = workbook.activeSheet();
  const other = workbook.addSheet('Marks');
  workbook.activateSheet(first.id);
  other.protected = true;
  other.protection = { allow: { formatCells: true } };
  app.state.groupedSheetIds = new Set([first.id, other.id]);
  assert.deepEqual(plain(app.selectedGroupSheets().map((sheet) => sheet.name)), ['Sheet1', 'Marks']);
  assert.equal(editCell(app, 0, 0, 'after'), false);
  assert.equal(app.ensureEditable('formatCells'), true);
  assert.deepEqual(plain(toasts), [['Protected sheet: Marks', 'error']]);
  app.state.language = 'hr';
  app.ensureEditable('sort');
  assert.equal(toasts[1][0], 'Zaštićen list: Marks');
  workbook.activeSheet().protected = true;
  app.undo();
  assert.equal(rawAt(app, 0, 0), null);
});

test('grouped edits: the cell limit, merges, tables and spill ranges refuse before anything changes', () => {
  const { app, toasts } = createEditorApp();
  const workbook = app.state.workbook;
  const first = workbook.activeSheet();
  const second = workbook.addSheet('Two');
  const sheets = [first, second];
  assert.equal(app.groupedRangeSafe(sheets, [range(0, 0, 59999, 0)]), false);
  assert.equal(toasts.pop()[0], 'Grouped operation is limited to 100,000 cells.');
  assert.equal(app.groupedRangeSafe(sheets, [range(0, 0, 49999, 0)]), true);
  second.merges.push(range(5, 5, 6, 6));
  assert.equal(app.groupedRangeSafe(sheets, [range(6, 6, 8, 8)]), false);
  assert.equal(toasts.pop()[0], 'Grouped operation does not support merged cells or tables (Two).');
  workbook.setRaw(first, 20, 0, '=SEQUENCE(3)');
  app.state.calcEngine.evaluateCell(first, 20, 0);
  assert.equal(app.groupedRangeSafe(sheets, [range(20, 0, 20, 5)]), true, 'the anchor alone is no spill child');
  assert.equal(app.groupedRangeSafe(sheets, [range(21, 0, 30, 0)]), false);
  assert.equal(toasts.pop()[0], 'Grouped operation intersects a spill range (Sheet1).');
});

test('the History rows: past steps undo back to themselves, future ones redo forward', () => {
  const { app } = createEditorApp();
  for (let edit = 0; edit < 5; edit += 1) editCell(app, edit, 0, 'x', `Edit ${edit}`);
  app.undo();
  app.undo();
  const rows = plain(app.historyRows(app.state.undoStack, app.state.redoStack)).map(({ label, kind, undo, redo }) => [label, kind, undo, redo]);
  assert.deepEqual(rows, [
    ['Edit 0', 'past', 3, 0],
    ['Edit 1', 'past', 2, 0],
    ['Edit 2', 'past', 1, 0],
    ['Edit 2', 'current', 0, 0],
    ['Edit 3', 'future', 0, 1],
    ['Edit 4', 'future', 0, 2],
  ]);
  assert.deepEqual(plain(app.historyRows([], [])).map((row) => row.label), ['Current state']);
});

test('each step tells a running activity runtime what was recorded', () => {
  const { app, events } = createEditorApp({ globals: { VemraTallomyActivityBridge: {} } });
  app.state.activeCell = { row: 2, col: 1 };
  app.state.selection = { start: { row: 2, col: 1 }, end: { row: 1, col: 3 }, anchor: { row: 2, col: 1 } };
  app.mutateRange('Edit cell', range(2, 1), (sheet) => app.state.workbook.setRaw(sheet, 2, 1, '=1+1'));
  const detail = plain(events[events.length - 1].detail);
  assert.equal(events[events.length - 1].type, 'vemra:activity-mutation');
  assert.deepEqual({ ...detail, time: 0 }, {
    label: 'Edit cell', time: 0, sheetName: 'Sheet1', activeCell: { row: 2, col: 1 },
    range: { minRow: 1, maxRow: 2, minCol: 1, maxCol: 3 }, entryKind: 'formula',
  });
  app.pushHistory({ type: 'workbook', before: 'a', after: 'b', time: 5 });
  assert.equal(events[events.length - 1].detail.label, 'workbook');
});

// The document without its modification time, which range steps renew, and
// with cells by position (a restored range stores its cells again, last).
const documentOf = (text) => {
  const doc = JSON.parse(text);
  delete doc.modifiedAt;
  for (const sheet of doc.sheets) sheet.cells.sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  return doc;
};

test('a structural step keeps the exact documents through later edits, undo and redo', () => {
  const { app } = createEditorApp();
  const workbook = () => app.state.workbook;
  const sheet = workbook().activeSheet();
  workbook().setRaw(sheet, 0, 0, '4');
  workbook().setRaw(sheet, 1, 0, '=A1*2');
  workbook().setCellObject(sheet, 2, 1, { v: 'styled', s: { borderTop: { color: '#000000', width: 1, style: 'solid' } } });
  const start = workbook().serialize();
  app.state.activeCell = { row: 0, col: 0 };
  app.state.selection = { start: { row: 0, col: 0 }, end: { row: 0, col: 0 }, anchor: { row: 0, col: 0 } };
  assert.equal(app.insertRows(), true);
  const inserted = workbook().serialize();
  editCell(app, 1, 0, '5');
  const edited = workbook().serialize();
  const [step] = app.state.undoStack;
  assert.deepEqual([step.type, step.label, step.before, step.after], ['workbook', 'Insert rows', start, inserted]);
  app.undo();
  app.undo();
  assert.equal(workbook().serialize(), start);
  app.redo();
  assert.equal(workbook().serialize(), inserted);
  assert.equal(app.state.calcEngine.evaluateCell(workbook().activeSheet(), 2, 0), 8);
  app.redo();
  assert.deepEqual(documentOf(workbook().serialize()), documentOf(edited));
});

test('step texts are written in slices when the page is idle, while editing goes on', () => {
  const timers = [];
  const { app } = createEditorApp({ globals: { setTimeout: (callback) => timers.push(callback) } });
  const workbook = () => app.state.workbook;
  const sheet = workbook().activeSheet();
  for (let row = 0; row < 6000; row += 1) for (let col = 0; col < 4; col += 1) workbook().setRaw(sheet, row, col, col === 3 ? `=A${row + 1}+1` : String(row * col));
  const start = workbook().serialize();
  app.mutateWorkbook('Insert rows', () => workbook().insertRows(workbook().activeSheet(), 0, 1));
  const inserted = workbook().serialize();
  const [step] = app.state.undoStack;
  assert.equal(app.stepTextLength(step, 'before'), 0, 'nothing written while the step is made');
  timers.shift()();
  editCell(app, 0, 0, 'typed between slices');
  let slices = 1;
  while (timers.length) {
    timers.shift()();
    slices += 1;
  }
  assert.ok(slices > 3, `written in ${slices} slices`);
  assert.deepEqual([app.stepTextLength(step, 'before'), app.stepTextLength(step, 'after')], [start.length, inserted.length]);
  assert.deepEqual([step.before, step.after], [start, inserted]);
});

test('snapshots copy cells deeply and compare them by content, not by key order', () => {
  const { app } = createEditorApp();
  const styled = { v: 1, s: { bold: true, borderTop: { color: '#000000', width: 1 } } };
  const copy = app.copyPlain(styled);
  copy.s.borderTop.width = 2;
  assert.equal(styled.s.borderTop.width, 1, 'the copy shares nothing with the cell');
  const cases = [
    [{ v: 1, s: { bold: true } }, { s: { bold: true }, v: 1 }, true],
    [{ v: 1, f: undefined }, { v: 1 }, true],
    [{ v: 1 }, { v: '1' }, false],
    [[[0, 0, { v: 1 }]], [[0, 0, { v: 1 }], [0, 1, { v: 2 }]], false],
    [{ s: { borderTop: { width: 1 } } }, { s: { borderTop: { width: 2 } } }, false],
    [{ v: null }, { v: 0 }, false],
  ];
  for (const [a, b, same] of cases) assert.equal(app.samePlain(a, b), same, `${JSON.stringify(a)} ~ ${JSON.stringify(b)}`);
});

test('an edit that leaves the range as it was records no step, whatever order the style keys come in', () => {
  const { app } = createEditorApp();
  const sheet = app.state.workbook.activeSheet();
  const key = app.engines.model.key(0, 0);
  sheet.cells.set(key, { v: 4, s: { bold: true, italic: true } });
  const steps = app.state.undoStack.length;
  app.mutateRange('Reformat', range(0, 0), (target) => {
    target.cells.set(key, { s: { italic: true, bold: true }, v: 4 });
  });
  assert.equal(app.state.undoStack.length, steps);
  assert.equal(sheet.cells.size, 1);
});
