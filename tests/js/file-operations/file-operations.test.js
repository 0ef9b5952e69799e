'use strict';
// New, Open and Save over a scripted host object: one save at a time, no
// replacement while saving, questions when edits are at risk, and a failed
// open or load that leaves the current workbook and file as they were.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

// A promise with its settle functions, to hold a host call open.
function deferred() {
  let resolve;
  let reject;
  const promise = new Promise((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

const workbookDocument = (value) => ({
  title: 'Marks',
  activeSheetId: 's1',
  sheets: [{ id: 's1', name: 'Marks', cells: [[0, 0, { v: value }]] }],
});

// A host object whose members record their calls; `answers` replaces members.
function createHost(answers = {}) {
  const calls = [];
  const record = (name, answer) => (...args) => {
    calls.push([name, ...args]);
    return typeof answer === 'function' ? answer(...args) : answer;
  };
  const host = {
    platform: 'desktop',
    generalEdition: true,
    setDirty: record('setDirty'),
    confirmReplace: record('confirmReplace', 'discard'),
    saveWorkbook: record('saveWorkbook', { path: '/home/ana/Marks.vtaly', format: 'vtaly', warnings: [] }),
    openWorkbook: record('openWorkbook', null),
    openWorkbookPath: record('openWorkbookPath', null),
    recordRecentWorkbook: record('recordRecentWorkbook', null),
    newIdentity: record('newIdentity'),
    completeCloseSave: record('completeCloseSave'),
  };
  for (const [name, answer] of Object.entries(answers)) host[name] = record(name, answer);
  return { host, calls, called: (name) => calls.filter((call) => call[0] === name) };
}

function editor(answers) {
  const fake = createHost(answers);
  const created = createEditorApp({ globals: { vemraFolium: fake.host } });
  return { ...created, ...fake };
}

function edit(app, raw) {
  app.mutateRange('Edit cell', { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 }, (sheet) => app.state.workbook.setRaw(sheet, 0, 0, raw));
}

const valueA1 = (app) => app.state.calcEngine.evaluateCell(app.state.workbook.activeSheet(), 0, 0);

test('a second save while one runs joins it: one write, one toast, the same answer', async () => {
  const write = deferred();
  const { app, called, toasts } = editor({ saveWorkbook: () => write.promise });
  edit(app, 'draft');
  const first = app.saveWorkbook(false);
  const second = app.saveWorkbook(false);
  const saveAs = app.saveWorkbook(true);
  assert.equal(first, second);
  assert.equal(first, saveAs);
  write.resolve({ path: '/home/ana/Marks.vtaly', format: 'vtaly', warnings: [] });
  assert.deepEqual(await Promise.all([first, second, saveAs]), [true, true, true]);
  assert.equal(called('saveWorkbook').length, 1);
  assert.equal(called('saveWorkbook')[0][1].saveAs, false);
  assert.deepEqual(toasts, [['Saved', undefined]]);
  assert.equal(app.workbookIsDirty(), false);
  assert.equal(app.state.filePath, '/home/ana/Marks.vtaly');
  assert.equal(app.state.saveOperation, null);
  await app.saveWorkbook(false);
  assert.equal(called('saveWorkbook').length, 2, 'a save after the first finished writes again');
});

test('the save payload carries the document, title, language and the general-edition callbacks', async () => {
  const { app, called } = editor();
  app.state.language = 'hr';
  edit(app, '7');
  await app.saveWorkbook(true);
  const payload = called('saveWorkbook')[0][1];
  assert.equal(payload.title, 'Book1');
  assert.equal(payload.saveAs, true);
  assert.equal(payload.studentOwner, null);
  assert.equal(payload.locale, 'hr');
  assert.deepEqual(plain(payload.data.sheets[0].cells[0]), [0, 0, { v: 7 }]);
  assert.equal(typeof payload.prepareOds, 'function');
  assert.equal(typeof payload.prepareXlsx, 'function');
  assert.equal(typeof payload.requestStudentOwner, 'function');
});

// The bytes the host is sent for an XLSX save, read back as a document.
const sentDocument = async (payload) => JSON.parse(new TextDecoder().decode((await payload.prepareXlsx()).bytes));

test('the document for an XLSX save carries the computed result beside each formula', async () => {
  const { app, called } = editor();
  const typed = ['2', '=A1*2', '=A1>1', '=1/0', '="x"&A1', '=ISNA(#N/A)'];
  app.mutateRange('Edit cells', { minRow: 0, maxRow: 0, minCol: 0, maxCol: typed.length - 1 }, (sheet) =>
    typed.forEach((raw, col) => app.state.workbook.setRaw(sheet, 0, col, raw)),
  );
  await app.saveWorkbook(true);
  const payload = called('saveWorkbook')[0][1];
  const sent = await sentDocument(payload);
  assert.deepEqual(sent.sheets[0].cells, [
    [0, 0, { v: 2 }],
    [0, 1, { f: '=A1*2', cached: 4 }],
    [0, 2, { f: '=A1>1', cached: true }],
    [0, 3, { f: '=1/0', cached: '#DIV/0!' }],
    [0, 4, { f: '="x"&A1', cached: 'x2' }],
    [0, 5, { f: '=ISNA(#N/A)', cached: true }],
  ]);
  assert.equal(payload.data.sheets[0].cells[1][2].cached, undefined, 'the saved document itself has no results');
});


test('the XLSX text sent is the copy made at once, whatever runs its cells are written in; a lone surrogate goes as U+FFFD', async () => {
  const { app, called } = editor();
  const rows = 5000;
  app.mutateRange('Edit cells', { minRow: 0, maxRow: rows - 1, minCol: 0, maxCol: 1 }, (sheet) => {
    for (let row = 0; row < rows; row += 1) {
      app.state.workbook.setRaw(sheet, row, 0, row === 4097 ? 'a\ud800b' : String(row));
      app.state.workbook.setRaw(sheet, row, 1, `=A${row + 1}*2`);
    }
  });
  app.state.workbook.addSheet('Empty', { activate: false });
  await app.saveWorkbook(true);
  const payload = called('saveWorkbook')[0][1];
  const expected = plain(app.root.VemraXlsxCopy.prepare(app.state.workbook, app.state.calcEngine));
  expected.sheets[0].cells.find(([row, col]) => row === 4097 && col === 0)[2].v = 'a\ufffdb';
  assert.deepEqual(await sentDocument(payload), expected);
  assert.equal(payload.data.sheets[0].cells[1][2].cached, undefined, 'the saved document itself has no results');
});

test('the XLSX copy holds the workbook as it was at the command; a formula edited since goes without a result', async () => {
  const { app, called } = editor();
  const typed = ['2', '=A1*2', '=A1+1'];
  app.mutateRange('Edit cells', { minRow: 0, maxRow: 0, minCol: 0, maxCol: 2 }, (sheet) => typed.forEach((raw, col) => app.state.workbook.setRaw(sheet, 0, col, raw)));
  await app.saveWorkbook(true);
  const payload = called('saveWorkbook')[0][1];
  app.mutateRange('Edit cells', { minRow: 0, maxRow: 0, minCol: 2, maxCol: 2 }, (sheet) => app.state.workbook.setRaw(sheet, 0, 2, '=A1*100'));
  assert.deepEqual((await sentDocument(payload)).sheets[0].cells, [
    [0, 0, { v: 2 }],
    [0, 1, { f: '=A1*2', cached: 4 }],
    [0, 2, { f: '=A1+1' }],
  ]);
});

test('a save suggests the open file\'s name without its extension, else the workbook title', async () => {
  const cases = [
    ['/home/ana/marks.vtaly', 'Book1', 'marks'],
    ['C:\\books\\Q3 report.XLSX', 'Book1', 'Q3 report'],
    ['/home/ana/notes.2026.ods', 'Book1', 'notes.2026'],
    ['', 'Physics', 'Physics'],
    ['', '  ', 'Book1'],
  ];
  for (const [path, title, suggested] of cases) {
    const { app, called } = editor();
    app.state.filePath = path;
    app.state.workbook.title = title;
    edit(app, '7');
    await app.saveWorkbook(true);
    assert.equal(called('saveWorkbook')[0][1].title, suggested, path || title);
  }
});

test('a saved file enters the recent list as an opened one does; a cancelled save does not', async () => {
  const saves = [{ token: 'saved-1', path: '/home/ana/Physics.vtaly', format: 'vtaly', warnings: [] }, { canceled: true }];
  const { app, called } = editor({
    saveWorkbook: () => saves.shift(),
    openWorkbook: { token: 't-1', path: '/home/ana/Marks.vtaly', format: 'vtaly', data: workbookDocument(5), warnings: [] },
  });
  const recorded = async () => {
    await new Promise((resolve) => setImmediate(resolve));
    return called('recordRecentWorkbook').map((call) => call[1].token);
  };
  edit(app, 'x');
  assert.equal(await app.saveWorkbook(true), true);
  assert.deepEqual(await recorded(), ['saved-1']);
  assert.equal(await app.saveWorkbook(true), false);
  assert.deepEqual(await recorded(), ['saved-1']);
  assert.equal(await app.openWorkbook(), true);
  assert.deepEqual(await recorded(), ['saved-1', 't-1']);
});

test('edits made while saving keep the workbook dirty after the save', async () => {
  const write = deferred();
  const { app } = editor({ saveWorkbook: () => write.promise });
  edit(app, 'one');
  const saving = app.saveWorkbook(false);
  edit(app, 'two');
  write.resolve({ path: '/home/ana/a.vtaly' });
  assert.equal(await saving, true);
  assert.equal(app.workbookIsDirty(), true);
});

test('save failures: a host text trimmed, an error by its message, else the fixed text; cancelling says nothing', async () => {
  const cases = [
    [() => Promise.reject('  The workbook changed on disk.\n'), 'The workbook changed on disk.'],
    [() => Promise.reject(new Error('Package build failed.')), 'Package build failed.'],
    [() => Promise.reject({}), 'Unable to save workbook.'],
    [{ error: 'Disk full.' }, 'Disk full.'],
  ];
  for (const [answer, expected] of cases) {
    const { app, toasts } = editor({ saveWorkbook: answer });
    edit(app, 'x');
    assert.equal(await app.saveWorkbook(false), false);
    assert.deepEqual(toasts, [[expected, 'error']]);
    assert.equal(app.workbookIsDirty(), true);
  }
  const { app, toasts } = editor({ saveWorkbook: { canceled: true } });
  assert.equal(await app.saveWorkbook(false), false);
  assert.deepEqual(toasts, []);
});

test('an open waits for a running save, then asks only if the workbook is still dirty', async () => {
  const write = deferred();
  const { app, called } = editor({
    saveWorkbook: () => write.promise,
    openWorkbook: { token: 't-2', path: '/b.vtaly', format: 'vtaly', data: workbookDocument(9), warnings: [] },
  });
  edit(app, 'unsaved');
  const saving = app.saveWorkbook(false);
  const opening = app.openWorkbook();
  assert.equal(await app.saveWorkbook(true), false, 'a save asked for during a replacement does nothing');
  await new Promise((resolve) => setImmediate(resolve));
  assert.equal(called('openWorkbook').length, 0, 'the open dialog waits for the save');
  write.resolve({ path: '/a.vtaly' });
  await saving;
  assert.equal(await opening, true);
  assert.equal(called('confirmReplace').length, 0);
  assert.equal(valueA1(app), 9);
  assert.equal(app.state.filePath, '/b.vtaly');
});

test('an edit made while the open dialog was shown is asked about again; Cancel keeps it and adopts nothing', async () => {
  const dialog = deferred();
  let adopted = 0;
  const answers = ['discard', 'cancel'];
  const { app, called } = editor({ openWorkbook: () => dialog.promise, confirmReplace: () => answers.shift() });
  edit(app, 'before');
  const opening = app.openWorkbook();
  await new Promise((resolve) => setImmediate(resolve));
  edit(app, 'during');
  dialog.resolve({ path: '/c.vtaly', format: 'vtaly', data: workbookDocument(1), warnings: [], adopt: () => adopted++ });
  assert.equal(await opening, false);
  assert.equal(called('confirmReplace').length, 2);
  assert.equal(adopted, 0);
  assert.equal(valueA1(app), 'during');
  assert.equal(app.state.filePath, '');
  assert.equal(app.workbookIsDirty(), true);
});

test('answering Save to the question, then cancelling the save dialog, replaces nothing', async () => {
  const { app, called } = editor({
    confirmReplace: 'save',
    saveWorkbook: { canceled: true },
    openWorkbook: { path: '/d.vtaly', data: workbookDocument(2) },
  });
  edit(app, 'keep');
  assert.equal(await app.openWorkbook(), false);
  assert.equal(called('saveWorkbook').length, 1, 'the save runs although a replacement is under way');
  assert.equal(called('openWorkbook').length, 0);
  assert.equal(valueA1(app), 'keep');
});

test('a package that fails inspection keeps the workbook, the file and the recent list', async () => {
  const { app, called, toasts } = editor({
    openWorkbook: () => Promise.reject(new Error('The package integrity check failed.')),
  });
  app.state.filePath = '/home/ana/current.vtaly';
  edit(app, 'mine');
  app.markSaved();
  assert.equal(await app.openWorkbook(), false);
  assert.deepEqual(toasts, [['The package integrity check failed.', 'error']]);
  assert.equal(valueA1(app), 'mine');
  assert.equal(app.state.filePath, '/home/ana/current.vtaly');
  assert.equal(called('recordRecentWorkbook').length, 0);
  assert.equal(app.state.replacingWorkbook, false);
});

test('open answers: cancelled and unsupported say nothing, an error text is shown, a recent path falls back', async () => {
  for (const answer of [null, { canceled: true }, { unsupported: true }]) {
    const { app, toasts } = editor({ openWorkbook: answer });
    assert.equal(await app.openWorkbook(), false);
    assert.deepEqual(toasts, []);
  }
  const moved = editor({ openWorkbookPath: { error: 'The workbook location changed. Open it using the file dialog.' } });
  assert.equal(await moved.app.openWorkbook(() => moved.host.openWorkbookPath('/old/e.vtaly'), '/old/e.vtaly'), false);
  assert.deepEqual(moved.toasts, [['The workbook location changed. Open it using the file dialog.', 'error']]);
  const recent = editor({ openWorkbookPath: { data: workbookDocument(3) } });
  assert.equal(await recent.app.openWorkbook(() => recent.host.openWorkbookPath('/r/f.vtaly'), '/r/f.vtaly'), true);
  assert.equal(recent.app.state.filePath, '/r/f.vtaly');
});

test('the loader refuses bad data before adopting and keeps the old workbook', () => {
  const cases = [
    [null, 'Workbook data is invalid.'],
    [{ sheets: 'Sheet1' }, 'Workbook data is invalid.'],
  ];
  for (const [data, message] of cases) {
    const { app, toasts } = editor();
    edit(app, 'old');
    let adopted = false;
    assert.equal(app.loadWorkbookData(data, '/x.vtaly', null, () => (adopted = true)), false);
    assert.deepEqual(toasts, [[message, 'error']]);
    assert.equal(adopted, false);
    assert.equal(valueA1(app), 'old');
    assert.equal(app.workbookIsDirty(), true);
  }
});

test('a loaded workbook is clean, at A1, with its path in the title and the host told it is clean with its first repaint', () => {
  const { app, called } = editor();
  edit(app, 'old');
  app.state.selection = { start: { row: 4, col: 4 }, end: { row: 5, col: 5 }, anchor: { row: 4, col: 4 } };
  let adopted = false;
  assert.equal(app.loadWorkbookData(workbookDocument(42), '/home/ana/Marks.vtaly', { format: 'vtaly' }, () => (adopted = true)), true);
  assert.equal(adopted, true);
  assert.equal(valueA1(app), 42);
  assert.equal(app.workbookIsDirty(), false);
  assert.deepEqual(plain(app.state.selection.start), { row: 0, col: 0 });
  assert.deepEqual(plain(app.state.workbookFormatState), { format: 'vtaly' });
  assert.notDeepEqual(plain(called('setDirty').pop().slice(1)), [false, 'Marks.vtaly'], 'the title waits for the grid');
  // A repaint without its painting and toolbar work, which need a real page.
  for (const member of ['paintGrid', 'updateToolbarFromCell', 'updateSelectionDisplays', 'syncSheetsContextualTabs']) app[member] = () => {};
  app.render();
  assert.deepEqual(plain(called('setDirty').pop().slice(1)), [false, 'Marks.vtaly']);
});

test('New forgets the host file and loads an empty workbook; a dirty one is asked about first', async () => {
  const { app, called } = editor({ confirmReplace: 'cancel' });
  app.loadWorkbookData(workbookDocument(1), '/a.vtaly', null, null);
  edit(app, 'unsaved');
  assert.equal(await app.newWorkbook(), false);
  assert.equal(called('newIdentity').length, 0);
  app.markSaved();
  assert.equal(await app.newWorkbook(), true);
  assert.equal(called('newIdentity').length, 1);
  assert.equal(app.state.filePath, '');
  assert.equal(app.state.workbook.getCell(app.state.workbook.activeSheet(), 0, 0), null);
});

test('opened files show the host notices and what the import lost, each once', async () => {
  const notice = 'This preview imports values and formulas from ODS and XLSX.';
  const cut = 'Some long texts were shortened.';
  const data = { ...workbookDocument(1), importWarnings: [cut] };
  const { app, toasts } = editor({ openWorkbook: { path: '/m.xlsx', format: 'xlsx', data, warnings: [notice, cut] } });
  assert.equal(await app.openWorkbook(), true);
  assert.deepEqual(toasts, [[`${notice} ${cut}`, undefined]]);
});

test('save before close reports success only when the workbook is clean afterwards', async () => {
  const write = deferred();
  const { app, called } = editor({ saveWorkbook: () => write.promise });
  edit(app, 'a');
  const closing = app.completeSaveBeforeClose();
  edit(app, 'b');
  write.resolve({ path: '/a.vtaly' });
  await closing;
  assert.deepEqual(called('completeCloseSave').map((call) => call[1]), [false]);
  const clean = editor();
  edit(clean.app, 'c');
  await clean.app.completeSaveBeforeClose();
  assert.deepEqual(clean.called('completeCloseSave').map((call) => call[1]), [true]);
});

test('file shortcuts: which presses are file commands', () => {
  const { app } = editor();
  const press = (key, modifiers = {}) => app.fileShortcutCommand({ key, ctrlKey: true, ...modifiers });
  const cases = [
    [press('n'), 'new'],
    [press('o'), 'open'],
    [press('s'), 'save'],
    [press('S', { shiftKey: true }), 'saveAs'],
    [press('p'), 'print'],
    [press('s', { ctrlKey: false, metaKey: true }), 'save'],
    [press('O', { shiftKey: true }), ''],
    [press('s', { altKey: true }), ''],
    [press('s', { isComposing: true }), ''],
    [press('s', { defaultPrevented: true }), ''],
    [press('s', { ctrlKey: false }), ''],
    [press('x'), ''],
  ];
  assert.deepEqual(cases.map(([actual]) => actual), cases.map(([, expected]) => expected));
});

// Session storage in a Map, as the preview's hand-over uses it.
function sessionStorageStub() {
  const map = new Map();
  return { getItem: (key) => (map.has(key) ? map.get(key) : null), setItem: (key, value) => map.set(key, String(value)), removeItem: (key) => map.delete(key) };
}

test('before an activity preview, a workbook with a file is asked about in words that say Don\'t Save loses the changes', async () => {
  const fake = createHost({ confirmReplace: 'discard' });
  const { app } = createEditorApp({ globals: { vemraFolium: fake.host, sessionStorage: sessionStorageStub() } });
  app.loadWorkbookData(workbookDocument('saved'), '/home/ana/Marks.vtaly', null, null);
  edit(app, 'unsaved');
  assert.equal(await app.prepareActivityPreview(), true);
  const [[, question]] = fake.called('confirmReplace');
  assert.equal(question.detail, "The preview restarts the editor; afterwards Marks.vtaly opens again as it was last saved. Changes you don't save will be lost.");
  assert.deepEqual(JSON.parse(app.root.sessionStorage.getItem('vemra.activity.author.return.v1')), { path: '/home/ana/Marks.vtaly' });
});

test('a workbook without a file comes back from the preview whole and still unsaved', async () => {
  const fake = createHost({ confirmReplace: 'discard' });
  const { app } = createEditorApp({ globals: { vemraFolium: fake.host, sessionStorage: sessionStorageStub() } });
  edit(app, 'typed');
  assert.equal(await app.prepareActivityPreview(), true);
  assert.equal(fake.called('confirmReplace')[0][1].detail, undefined, 'the usual question: nothing is lost');
  app.loadWorkbookData(workbookDocument('template'), '', null, null);
  assert.equal(await app.restoreActivityWorkbook(), true);
  assert.equal(valueA1(app), 'typed');
  assert.equal(app.workbookIsDirty(), true, 'closing will still ask to save it');
});
