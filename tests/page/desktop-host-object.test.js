'use strict';
// The desktop host object over the stub bridge: the questions of the save
// flow in their order, the destination and what is written, the XLSX
// limitations warning, the window title report and the settings storage.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { snapshot, useEditorPage } = require('./helpers/browser');

// Every question is recorded with its title and answered from a queue (Continue
// when it is empty) by pressing the page dialog's button; `__mostOpen` is the
// most save dialogs ever shown at once.
function recordQuestions() {
  window.__asked = [];
  window.__titles = [];
  window.__answers = [];
  window.__mostOpen = 0;
  new MutationObserver(() => {
    window.__mostOpen = Math.max(window.__mostOpen, document.querySelectorAll('.vemra-save-format-backdrop').length);
    const dialog = document.querySelector('.vemra-save-question:not([data-answered])');
    if (!dialog || window.__answerByHand) return;
    dialog.setAttribute('data-answered', '');
    window.__asked.push(dialog.querySelector('.vemra-save-format-notice').textContent);
    window.__titles.push(dialog.querySelector('h2').textContent);
    const goOn = window.__answers.length ? window.__answers.shift() : true;
    dialog.querySelector(goOn ? '.vemra-save-format-primary' : 'button[type="button"]').click();
  }).observe(document, { childList: true, subtree: true });
}

let page;
useEditorPage({ initScripts: [[recordQuestions]] }, { onReady: (started) => ({ page } = started) });

const XLSX_REPLY = {
  token: 'token-import',
  path: '/home/ana/marks.xlsx',
  format: 'xlsx',
  requiresCopy: true,
  data: { title: 'marks', sheets: [{ id: 'sheet-1', name: 'Sheet1', cells: [[0, 0, { v: 12 }]] }], importWarnings: ['Long texts were cut.'] },
};

// Starts from a new workbook, or from the imported XLSX reply; answers the
// questions from `answers` and the save dialog with a file of the asked kind.
async function startCase(imported, answers = []) {
  await page.evaluate(
    async ([reply, queued]) => {
      window.__asked = [];
      window.__answers = queued.slice();
      // The host sends an imported document as the bytes of its JSON text.
      const importReply = ({ data, ...file }) => ({ ...file, documentBytes: new TextEncoder().encode(JSON.stringify(data)) });
      window.__stubHostAnswers = {
        pick_workbook: reply && (() => importReply(reply)),
        pick_save: (args) => ({ token: 'token-' + args.kind, path: '/home/ana/copy.' + args.kind, format: args.kind }),
      };
      window.vemraFolium.newIdentity();
      if (reply) await window.vemraFolium.openWorkbook({ deferAdoption: false });
    },
    [imported ? XLSX_REPLY : null, answers],
  );
  return page.evaluate(() => window.__stubHost.calls().length);
}

// Runs saveWorkbook in the page with a document; `merged` adds one merge,
// `owner` is what the student-owner prompt answers.
function save(page, { saveAs = false, merged = false, owner = null } = {}) {
  return page.evaluate(
    ([asCopy, withMerge, ownerAnswer]) => {
      const model = new window.VemraWorkbookModel.WorkbookModel();
      model.setRaw(model.sheets[0], 0, 0, '7');
      const data = model.toJSON();
      if (withMerge) data.sheets[0].merges = [{ minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 }];
      window.__ownerAsked = 0;
      window.__pending = window.vemraFolium.saveWorkbook({
        data,
        title: 'marks',
        saveAs: asCopy,
        studentOwner: null,
        locale: 'en',
        prepareOds: () => data,
        requestStudentOwner: async () => {
          window.__ownerAsked += 1;
          return ownerAnswer;
        },
      });
      return null;
    },
    [saveAs, merged, owner],
  );
}

const settle = () => page.evaluate(() => window.__pending.then((result) => result, (error) => ({ rejected: String(error && error.message ? error.message : error) })));
const asked = () => page.evaluate(() => window.__asked);
const callsSince = (start) => page.evaluate((from) => window.__stubHost.calls().slice(from), start);
const commandsOf = (calls) => calls.map((call) => call.command);
const texts = (page) => page.evaluate(() => window.VemraDesktopPlatformParts.notices.TEXTS.en);
// The save question of the page's notices naming what an XLSX leaves out and what a reopen here lacks besides.
const xlsxQuestion = (lost, notReopened = []) =>
  page.evaluate(([left, lacking]) => window.VemraDesktopPlatformParts.notices.lossQuestion(window.VemraDesktopPlatformParts.notices.TEXTS.en, 'save', 'xlsx', left, lacking), [lost, notReopened]);

test('a new workbook saves as a package: the owner prompt comes after the destination, and its Cancel writes nothing', async () => {
  const start = await startCase(false);
  await save(page, { owner: null });
  assert.deepEqual(await settle(), { canceled: true });
  const calls = await callsSince(start);
  assert.deepEqual(commandsOf(calls).filter((name) => name !== 'preferences_read'), ['pick_save']);
  assert.deepEqual(calls.find((call) => call.command === 'pick_save').args, { kind: 'vtaly', title: 'marks', protectToken: null });
  assert.equal(await page.evaluate(() => window.__ownerAsked), 1);
  assert.deepEqual(await asked(), []);
});

// A save flow over a current file of `format`, a host that records its
// commands and a package layer that builds a stand-in package; `file` adds to
// the current file.
function flowOver(format, file = {}) {
  return page.evaluate(
    ([kind, extra]) => {
      window.__asked = [];
      window.__titles = [];
      window.__mostOpen = 0;
      window.__flowCommands = [];
      const invoke = async (command, args) => {
        window.__flowCommands.push([command, args && args.kind]);
        return command === 'pick_save' ? { token: 'dest', path: '/home/ana/marks.' + args.kind, format: args.kind } : null;
      };
      window.__flowState = { file: { token: 'cur', path: '/home/ana/marks.' + kind, format: kind, requiresCopy: false, ...extra } };
      const platform = window.VemraDesktopPlatformParts;
      const layer = { build: async () => ({ buffer: new Uint8Array(8), manifest: {}, authorship: { studentOwner: { fullName: 'Ana Kovač' } }, verification: {} }) };
      const schema = { normalize: (key, data) => data };
      window.__flow = platform.saveFlow.createSaveFlow({ global: window, invoke, state: window.__flowState, layer, schema, texts: () => platform.notices.noticesFor(document) });
    },
    [format, file],
  );
}

// Starts a save over the flow of `flowOver` with a workbook holding `features`.
function saveHolding(features, options = {}) {
  return page.evaluate(
    ([held, given]) => {
      const model = new window.VemraWorkbookModel.WorkbookModel();
      model.setRaw(model.sheets[0], 0, 0, '7');
      const data = model.toJSON();
      const first = data.sheets[0];
      if (held.includes('merge')) first.merges = [{ minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 }];
      if (held.includes('star')) first.objects = [{ id: 'object-1', type: 'shape', shape: 'star', anchor: { row: 2, col: 2 } }];
      if (held.includes('comment')) first.comments = [{ id: 'comment-1', row: 0, col: 0, text: 'Check' }];
      if (held.includes('sparkline')) first.sparklines = [{ id: 'spark-1' }];
      window.__pending = window.__flow.saveWorkbook({
        data, title: 'marks', saveAs: false, locale: 'en', prepareOds: () => data,
        requestStudentOwner: async () => ({ firstName: 'Ana', lastName: 'Kovač' }),
        ...given,
      });
    },
    [features, options],
  );
}

test('Save of an imported XLSX asks the copy question, proposes a package, then saves to it without questions from then on', async () => {
  const notices = await texts(page);
  await flowOver('xlsx', { requiresCopy: true });
  await saveHolding([]);
  const first = await settle();
  assert.deepEqual(await asked(), [notices.copy]);
  assert.equal(first.format, 'vtaly');
  assert.equal(first.requiresCopy, false);
  assert.deepEqual(first.lost, [], 'a package keeps everything');
  assert.deepEqual(await page.evaluate(() => window.__flowCommands), [['pick_save', 'vtaly'], ['write_workbook', undefined]], 'never the kind, so never the name, of the original');

  await page.evaluate(() => { window.__asked = []; window.__flowCommands = []; });
  await saveHolding([]);
  await settle();
  assert.deepEqual(await asked(), [], 'no question the second time');
  assert.deepEqual(await page.evaluate(() => window.__flowCommands), [['write_workbook', undefined]]);
});

test('question orders and outcomes of the save flow', async () => {
  const mergesLeftOut = await xlsxQuestion(['merges']);
  const cases = [
    { name: 'XLSX with a merge, OK', answers: [true], asks: [mergesLeftOut], writes: true, warnings: [mergesLeftOut], lost: ['merges'] },
    { name: 'XLSX with a merge, refused', answers: [false], asks: [mergesLeftOut], writes: false },
  ];
  for (const c of cases) {
    await flowOver('xlsx');
    await page.evaluate((queued) => { window.__answers = queued.slice(); }, c.answers);
    await saveHolding(['merge']);
    const result = await settle();
    const commands = (await page.evaluate(() => window.__flowCommands)).map(([command]) => command);
    assert.deepEqual(await asked(), c.asks, c.name);
    assert.equal(commands.includes('write_workbook'), c.writes, c.name);
    if (c.writes) {
      assert.deepEqual(result.warnings, c.warnings, c.name);
      assert.deepEqual(result.lost, c.lost, c.name);
    } else assert.deepEqual(result, { canceled: true }, c.name);
  }
  await startCase(true, [false]);
  await save(page);
  assert.deepEqual(await settle(), { canceled: true }, 'copy question refused');
  assert.deepEqual(await asked(), [(await texts(page)).copy]);
});

test('the question before a save names what this workbook holds that the format leaves out, in the page language', async () => {
  const cases = [
    ['en', 'xlsx', ['star', 'comment', 'sparkline'], 'The XLSX copy leaves out these parts of the workbook: sparklines, shapes and comments.'],
    ['hr', 'xlsx', ['star', 'comment', 'sparkline'], 'XLSX kopija izostavlja ove dijelove radne knjige: minigrafovi, oblici i komentari.'],
    ['sl', 'xlsx', ['merge', 'star'], 'Kopija XLSX izpusti te dele delovnega zvezka: spojene celice in oblike.'],
    ['en', 'ods', ['star', 'comment', 'sparkline'], 'The ODS copy leaves out these parts of the workbook: sparklines.'],
    ['hr', 'ods', ['sparkline'], 'ODS kopija izostavlja ove dijelove radne knjige: minigrafovi.'],
  ];
  try {
    for (const [language, format, held, opening] of cases) {
      await page.evaluate((lang) => { document.documentElement.lang = lang; }, language);
      await flowOver(format);
      await saveHolding(held);
      const result = await settle();
      const [question] = await asked();
      assert.ok(question.startsWith(opening), `${language} ${format}: ${question}`);
      assert.ok(result.lost.length > 0, `${language} ${format} counts the save incomplete`);
    }
  } finally {
    await page.evaluate(() => { document.documentElement.lang = 'en'; });
  }
});

test('XLSX or ODS of a workbook this editor reads back whole asks nothing and is complete', async () => {
  for (const format of ['xlsx', 'ods']) {
    await flowOver(format);
    await saveHolding([]);
    const result = await settle();
    assert.deepEqual(await asked(), [], format);
    assert.deepEqual([result.lost, result.notReopened], [[], []], format);
  }
});

test('an ODS the writer holds whole still names what this editor reopens it without, and is not complete', async () => {
  await flowOver('ods');
  await saveHolding(['star', 'comment']);
  const result = await settle();
  assert.deepEqual([result.lost, result.notReopened], [[], ['shapes', 'comments']]);
  const [question] = await asked();
  assert.equal(
    question,
    'Vemra Tallomy opens ODS files with values, formulas, names and date and time formats only, so it reopens this file without these parts: shapes and comments.\n' +
      'They stay unsaved until you save the workbook as .vtaly. Save as ODS anyway?',
  );
});

test('File › Export › ODS names what the copy leaves out though the writer has no warning text for it, and Cancel writes nothing', async () => {
  await flowOver('vtaly');
  await page.evaluate(() => {
    const model = new window.VemraWorkbookModel.WorkbookModel();
    model.setRaw(model.sheets[0], 0, 0, '7');
    const data = model.toJSON();
    data.sheets[0].tabColor = '#13875a';
    data.sheets[0].scenarios = [{ id: 'scenario-1', name: 'Best' }];
    data.properties = { ...data.properties, subject: 'Physics' };
    window.__answers = [false];
    window.__pending = window.__flow.exportOds({ data, title: 'marks', locale: 'en' });
  });
  assert.deepEqual(await settle(), { canceled: true });
  assert.deepEqual(await asked(), [
    'The ODS copy leaves out these parts of the workbook: frozen panes, gridlines and tab colours, scenarios and Solver models and document properties.\n' +
      'Export the supported content?',
  ]);
  assert.deepEqual(await page.evaluate(() => window.__flowCommands), [], 'no destination asked, nothing written');
});

test('a save that must keep everything goes to a new package when the file would leave something out', async () => {
  await flowOver('xlsx');
  await saveHolding(['star'], { keepEverything: true });
  const result = await settle();
  assert.equal(result.format, 'vtaly');
  assert.deepEqual(result.lost, []);
  assert.deepEqual(await page.evaluate(() => window.__flowCommands), [['pick_save', 'vtaly'], ['write_workbook', undefined]]);
  assert.deepEqual(await asked(), [], 'no question about what XLSX leaves out');

  await flowOver('xlsx');
  await saveHolding([], { keepEverything: true });
  assert.equal((await settle()).format, 'xlsx', 'nothing left out: the file itself');
  assert.deepEqual(await page.evaluate(() => window.__flowCommands), [['write_workbook', undefined]]);

  await flowOver('xlsx', { lost: ['evidence'] });
  await saveHolding([], { keepEverything: true });
  assert.equal((await settle()).format, 'vtaly', 'the evidence an earlier save left out goes to a package too');

  await flowOver('ods');
  await saveHolding(['star'], { keepEverything: true });
  assert.equal((await settle()).format, 'vtaly', 'a star the ODS holds but this editor reopens it without goes to a package too');
});

test('after a save that left something out, the unsaved-changes question names it and offers a package', async () => {
  const start = await startCase(false);
  await page.evaluate(() => {
    window.__stubHostAnswers.pick_save = (args) => ({ token: 'token-x', path: '/home/ana/marks.' + args.kind, format: args.kind });
  });
  await page.evaluate(() => {
    const model = new window.VemraWorkbookModel.WorkbookModel();
    const data = model.toJSON();
    data.sheets[0].objects = [{ id: 'object-1', type: 'shape', shape: 'star', anchor: { row: 2, col: 2 } }];
    window.__pending = window.vemraFolium.saveWorkbook({ data, title: 'marks', saveAs: true, locale: 'en', prepareOds: () => data });
  });
  await page.locator('#vemraSaveFormatList').waitFor();
  await page.selectOption('#vemraSaveFormatList', 'xlsx');
  await page.locator('.vemra-save-format-primary').click();
  assert.deepEqual((await settle()).lost, ['shapes']);
  assert.ok((await callsSince(start)).some((call) => call.command === 'write_workbook'));
  const asking = page.evaluate(() => window.vemraFolium.confirmReplace());
  const dialog = page.locator('.vemra-confirm-dialog');
  await dialog.waitFor();
  assert.equal(
    await dialog.locator('.vemra-confirm-detail').textContent(),
    'The last save as XLSX left out these parts of the workbook: shapes.\nSave the workbook as .vtaly to keep them?',
  );
  assert.equal(await dialog.locator('[data-confirm="save"]').textContent(), 'Save as .vtaly');
  await snapshot(page, 'unsaved-question-after-xlsx-light');
  await dialog.locator('[data-confirm="cancel"]').click();
  assert.equal(await asking, 'cancel');
  await page.evaluate(() => window.vemraFolium.newIdentity());
});

test('Save As of an imported XLSX shows the format dialog with the copy notice and writes ODS bytes', async () => {
  const notices = await texts(page);
  const start = await startCase(true);
  await save(page, { saveAs: true });
  const dialog = page.locator('[role="dialog"][aria-labelledby="vemraSaveFormatTitle"]');
  await dialog.waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'vemraSaveFormatList');
  assert.equal(await page.locator('#vemraSaveFormatList').inputValue(), 'xlsx', 'the file format is preselected');
  assert.equal(await dialog.locator('.vemra-save-format-notice').textContent(), notices.copy);
  await snapshot(page, 'save-format-dialog-light');
  await page.selectOption('#vemraSaveFormatList', 'ods');
  await dialog.locator('button[type="submit"]').click();
  const result = await settle();
  assert.equal(result.format, 'ods');
  assert.equal(await dialog.count(), 0, 'the dialog is gone');
  const calls = await callsSince(start);
  assert.deepEqual(calls.find((call) => call.command === 'pick_save').args, { kind: 'ods', title: 'marks', protectToken: 'token-import' });
  const write = calls.find((call) => call.command === 'write_workbook').args;
  assert.ok(write.bytes.byteLength > 100, 'ODS bytes travel as bytes');
  assert.deepEqual(await asked(), [], 'no copy question after the dialog');
});

test('Save As from a .vtaly to XLSX asks its questions in the page dialog, titled, one at a time', async () => {
  const notices = await texts(page);
  await flowOver('vtaly', { authorship: { studentOwner: { fullName: 'Ana Kovač' } } });
  await saveHolding(['merge'], { saveAs: true });
  await page.locator('#vemraSaveFormatList').waitFor();
  await page.selectOption('#vemraSaveFormatList', 'xlsx');
  await page.locator('.vemra-save-format-primary').click();
  const result = await settle();
  assert.equal(result.format, 'xlsx');
  assert.deepEqual(await asked(), [notices.signature, await xlsxQuestion(['merges'])]);
  assert.deepEqual(await page.evaluate(() => window.__titles), [notices.titles.signature, notices.titles.xlsx]);
  assert.equal(await page.evaluate(() => window.__mostOpen), 1, 'never two dialogs at once');
  assert.deepEqual((await page.evaluate(() => window.__flowCommands)).map(([command]) => command), ['pick_save', 'write_workbook']);
  assert.deepEqual(result.lost, ['merges', 'evidence'], 'the evidence of the package is left out too');
});

test('a question of the save flow looks like the page, light and dark', async () => {
  await page.evaluate(() => (window.__answerByHand = true));
  for (const theme of ['light', 'dark']) {
    await page.evaluate((look) => {
      document.documentElement.setAttribute('data-theme', look);
      window.__question = window.VemraDesktopPlatformParts.saveFormatDialog.askSaveQuestion(document, window.VemraDesktopPlatformParts.notices.TEXTS.en, 'Save without evidence', window.VemraDesktopPlatformParts.notices.TEXTS.en.signature);
    }, theme);
    await snapshot(page, `save-question-${theme}`);
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => window.__question), false, 'Escape answers no');
  }
  await page.evaluate(() => {
    document.documentElement.setAttribute('data-theme', 'light');
    window.__answerByHand = false;
  });
});

test('Escape in the format dialog cancels the save; Tab cycles inside it; Croatian in the dark theme', async () => {
  const start = await startCase(true);
  const before = await page.evaluate(() => {
    const root = document.documentElement;
    const kept = { lang: root.lang, theme: root.getAttribute('data-theme') };
    root.lang = 'hr';
    root.setAttribute('data-theme', 'dark');
    return kept;
  });
  await save(page, { saveAs: true });
  await page.locator('#vemraSaveFormatList').waitFor();
  assert.equal(await page.locator('#vemraSaveFormatTitle').textContent(), 'Spremi radnu knjigu');
  await snapshot(page, 'save-format-dialog-dark-hr');
  await page.evaluate((kept) => {
    document.documentElement.lang = kept.lang;
    document.documentElement.setAttribute('data-theme', kept.theme || 'light');
  }, before);
  const order = [];
  for (let i = 0; i < 3; i += 1) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.tagName + ':' + (document.activeElement.type || '')));
  }
  assert.deepEqual(order, ['BUTTON:button', 'BUTTON:submit', 'SELECT:select-one']);
  await page.keyboard.press('Escape');
  assert.deepEqual(await settle(), { canceled: true });
  assert.deepEqual(commandsOf(await callsSince(start)).filter((name) => name === 'pick_save' || name === 'write_workbook'), []);
});

test('an opened XLSX answers the open notice and the import warnings', async () => {
  const notices = await texts(page);
  await startCase(false);
  const opened = await page.evaluate(async () => {
    const data = { title: 'marks', sheets: [], importWarnings: ['Long texts were cut.'] };
    window.__stubHostAnswers.pick_workbook = { token: 't', path: 'C:\\books\\marks.xlsx', format: 'XLSX', requiresCopy: true, documentBytes: new TextEncoder().encode(JSON.stringify(data)) };
    const result = await window.vemraFolium.openWorkbook({ deferAdoption: true });
    const evidence = window.vemraFolium.getCurrentEvidence();
    return { name: result.name, format: result.format, warnings: result.warnings, adopt: typeof result.adopt, handedOver: result.dataHandedOver, evidence };
  });
  assert.deepEqual(opened, {
    name: 'marks.xlsx',
    format: 'xlsx',
    warnings: [notices.open, 'Long texts were cut.'],
    adopt: 'function',
    handedOver: true,
    evidence: { available: false, reason: 'unsaved' },
  });
});

test('a package that fails inspection rejects and the previous file stays current', async () => {
  const start = await startCase(true);
  const refused = await page.evaluate(async () => {
    window.__stubHostAnswers.pick_workbook = () => ({ token: 'bad', path: '/home/ana/bad.vtaly', format: 'vtaly', requiresCopy: false, packageBytes: new Uint8Array([80, 75, 3, 4, 0, 0]) });
    return window.vemraFolium.openWorkbook({ deferAdoption: false }).then(() => null, (error) => String(error && error.message ? error.message : error));
  });
  assert.ok(refused, 'the open rejects');
  await page.evaluate(() => { window.__answers = [true]; });
  await save(page);
  await settle();
  const write = (await callsSince(start)).filter((call) => call.command === 'pick_save');
  assert.equal(write[0].args.protectToken, 'token-import', 'the imported file is still the one saved from');
});

test('the window title is reported once per change, and a failed report is sent again', async () => {
  const result = await page.evaluate(async () => {
    const before = window.__stubHost.calls().length;
    const reports = () => window.__stubHost.calls().slice(before).filter((call) => call.command === 'set_workbook_dirty').map((call) => call.args);
    window.vemraFolium.setDirty(true, '');
    window.vemraFolium.setDirty(false, '');
    const title = document.title;
    window.vemraFolium.setDirty(false, '');
    window.vemraFolium.setDirty(true, 'a.vtaly');
    const dirtyTitle = document.title;
    window.__stubHostAnswers.set_workbook_dirty = () => Promise.reject('The window is closed.');
    window.vemraFolium.setDirty(false, 'a.vtaly');
    await new Promise((resolve) => setTimeout(resolve, 20));
    delete window.__stubHostAnswers.set_workbook_dirty;
    window.vemraFolium.setDirty(false, 'a.vtaly');
    return { title, dirtyTitle, reports: reports() };
  });
  assert.equal(result.title, 'Book1 — Vemra Tallomy');
  assert.equal(result.dirtyTitle, 'a.vtaly * — Vemra Tallomy');
  assert.deepEqual(result.reports, [
    { dirty: true, title: 'Book1 * — Vemra Tallomy' },
    { dirty: false, title: 'Book1 — Vemra Tallomy' },
    { dirty: true, title: 'a.vtaly * — Vemra Tallomy' },
    { dirty: false, title: 'a.vtaly — Vemra Tallomy' },
    { dirty: false, title: 'a.vtaly — Vemra Tallomy' },
  ]);
});

test('settings storage: only the key "settings", light appearance by default, a failed read rejects', async () => {
  const result = await page.evaluate(async () => {
    const host = window.vemraFolium;
    window.__stubHostAnswers.preferences_read = { ui: { language: 'hr' } };
    const stored = await host.suiteStorageGet('settings');
    window.__stubHostAnswers.preferences_read = () => Promise.reject('settings.json is not valid JSON');
    const failed = await host.suiteStorageGet('settings').then(() => 'resolved', (error) => error);
    delete window.__stubHostAnswers.preferences_read;
    return { stored, failed, recent: await host.suiteStorageGet('recent'), setRecent: await host.suiteStorageSet('recent', {}) };
  });
  assert.deepEqual(result, {
    stored: { ui: { language: 'hr', appearance: 'light' } },
    failed: 'settings.json is not valid JSON',
    recent: null,
    setRecent: false,
  });
});

// What the host reads from the clipboard reaches the editor as it was: text
// byte for byte (a NUL too), HTML only when there is no text, and a refusal
// with its reason.
test('the clipboard read hands on the text, else the HTML, else why it was refused', async () => {
  const cases = [
    [{ flavour: 'text', bytes: 'left\u0000right\tB1\nA2\tB2' }, { text: 'left\u0000right\tB1\nA2\tB2' }],
    [{ flavour: 'html', bytes: '<table><tr><td>č</td></tr></table>' }, { text: '', html: '<table><tr><td>č</td></tr></table>' }],
    [{ flavour: 'none' }, { text: '' }],
    [{ flavour: 'text', refused: 'too-large', limit: 67108864 }, { text: '', flavour: 'text', refused: 'too-large', limit: 67108864 }],
  ];
  for (const [answer, expected] of cases) {
    const read = await page.evaluate((given) => {
      const { bytes, ...rest } = given;
      window.__stubHostAnswers = { clipboard_read: bytes === undefined ? rest : { ...rest, content: new TextEncoder().encode(bytes) } };
      return window.vemraFolium.clipboardReadOffice();
    }, answer);
    assert.deepEqual(read, expected, answer.flavour);
  }
  await page.evaluate(() => { window.__stubHostAnswers = {}; });
});

test('text typed and not yet entered counts as unsaved: reported at once, a close question enters it, Escape drops it', async () => {
  const reported = () => page.evaluate(() => window.__stubHost.calls().filter((call) => call.command === 'set_workbook_dirty').pop().args);
  const grid = () => page.focus('#gridCanvas');
  const cases = [
    { name: 'the cell editor', start: grid, entered: 42 },
    { name: 'the formula bar', start: () => page.click('#formulaInput'), entered: 42 },
  ];
  for (const each of cases) {
    await page.evaluate(() => {
      window.vemraFolium.newIdentity();
      window.__vemraFoliumSmoke.loadWorkbook({ sheets: [{ id: 'typed', name: 'Sheet1', cells: [] }] });
    });
    await page.waitForFunction(() => document.title === 'Book1 — Vemra Tallomy');
    await each.start();
    await page.keyboard.type('42');
    assert.deepEqual(await reported(), { dirty: true, title: 'Book1 * — Vemra Tallomy' }, `${each.name}: typed text is unsaved`);
    await page.keyboard.press('Escape');
    assert.deepEqual(await reported(), { dirty: false, title: 'Book1 — Vemra Tallomy' }, `${each.name}: Escape leaves nothing unsaved`);

    await each.start();
    await page.keyboard.type('42');
    await page.evaluate(() => window.__stubHost.emit('vemra-dirty-close'));
    await page.waitForSelector('.vemra-confirm-dialog');
    assert.equal(await page.evaluate(() => (window.__vemraFoliumSmoke.cellObject(0, 0) || {}).v), each.entered, `${each.name}: the question enters the typed text`);
    await page.click('.vemra-confirm-dialog [data-confirm="cancel"]');
    assert.deepEqual(await reported(), { dirty: true, title: 'Book1 * — Vemra Tallomy' }, `${each.name}: after Cancel the entered text is unsaved`);
  }
});
