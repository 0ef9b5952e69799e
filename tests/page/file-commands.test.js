'use strict';
// The File commands in a real browser over a scripted host object: the file
// shortcuts, File > Recent files, Export ODS and the CSV export dialog.
const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage, snapshot } = require('./helpers/browser');
const { installFakeFileHost } = require('./helpers/fake-file-host');

const shared = useEditorPage({ stub: false, initScripts: [[installFakeFileHost, {}]] });
const page = () => shared.page;
const fake = (name, ...args) => page().evaluate(([member, values]) => window.__fakeHost[member](...values), [name, args]);
const hook = (name, ...args) => page().evaluate(([member, values]) => window.__vemraFoliumSmoke[member](...values), [name, args]);
const toast = () => page().evaluate(() => {
  const node = document.getElementById('toast');
  return { text: node.textContent, error: node.classList.contains('error'), hidden: node.classList.contains('hidden') };
});

// One recorded step makes the workbook dirty.
async function makeDirty() {
  await hook('setHeaderSize', 'row', 31 + Math.random());
}

async function openFileTab() {
  await page().click('.ribbon-tab[data-tab="file"]');
}

beforeEach(async () => {
  await page().evaluate(() => {
    for (const menu of document.querySelectorAll('.file-popup:not(.hidden)')) menu.classList.add('hidden');
    document.getElementById('csvExportModal').classList.add('hidden');
    document.getElementById('toast').textContent = '';
    document.getElementById('toast').classList.add('hidden');
  });
  await fake('clear');
  await page().focus('#gridCanvas');
});

test('Ctrl+S twice while the first save runs writes once; both presses are taken from the page', async () => {
  await makeDirty();
  await fake('hold', 'saveWorkbook');
  await page().keyboard.press('Control+s');
  await page().keyboard.press('Control+s');
  await page().keyboard.press('Control+Shift+S');
  assert.equal(await fake('waitingCount', 'saveWorkbook'), 1);
  await fake('release', 'saveWorkbook', { token: 't', path: '/home/ana/Marks.vtaly', format: 'vtaly', warnings: [] });
  await page().waitForFunction(() => document.getElementById('toast').textContent === 'Saved');
  const saves = await fake('calls', 'saveWorkbook');
  assert.equal(saves.length, 1);
  assert.equal(saves[0].args[0].saveAs, false);
  assert.equal(await page().title(), 'Marks.vtaly — Vemra Tallomy');
  assert.deepEqual((await fake('calls', 'setDirty')).pop().args, [false, 'Marks.vtaly']);
  await page().waitForFunction(() => window.__fakeHost.calls('recordRecentWorkbook').length === 1);
  assert.equal((await fake('calls', 'recordRecentWorkbook'))[0].args[0].path, '/home/ana/Marks.vtaly', 'the saved file enters the recent list');
});

test('Ctrl+Shift+O is no file shortcut; Ctrl+O under an open dialog is taken but does nothing', async () => {
  const seen = () => page().evaluate(() => window.__lastKey);
  await page().evaluate(() => {
    window.addEventListener('keydown', (event) => {
      if (event.key.length === 1) window.__lastKey = { key: event.key, prevented: event.defaultPrevented };
    });
  });
  await page().keyboard.press('Control+Shift+O');
  assert.deepEqual(await seen(), { key: 'O', prevented: false });
  await page().evaluate(() => {
    window.__lastKey = null;
    document.getElementById('csvExportModal').classList.remove('hidden');
  });
  await page().keyboard.press('Control+o');
  assert.equal(await seen(), null, 'the key does not reach the rest of the page');
  assert.equal((await fake('calls', 'openWorkbook')).length, 0);
});

test('Ctrl+O opens through the host dialog; the file is recorded as opened and its warnings shown', async () => {
  await fake('answer', 'openWorkbook', {
    token: 'tok-1',
    path: '/home/ana/marks.xlsx',
    name: 'marks.xlsx',
    format: 'xlsx',
    requiresCopy: true,
    data: { title: 'marks', sheets: [{ id: 's1', name: 'Marks', cells: [[0, 0, { v: 'Ana' }], [0, 1, { v: 5 }]] }], importWarnings: ['Some texts were cut.'] },
    warnings: ['Preview notice.'],
  });
  await page().keyboard.press('Control+o');
  await page().waitForFunction(() => window.__vemraFoliumSmoke.activeSheetName() === 'Marks');
  assert.deepEqual((await fake('calls', 'openWorkbook'))[0].args, [{ deferAdoption: true }]);
  assert.equal(await hook('evaluateCell', 'Marks', 0, 1), 5);
  await page().waitForFunction(() => window.__fakeHost.calls('recordRecentWorkbook').length === 1);
  assert.equal((await fake('calls', 'recordRecentWorkbook'))[0].args[0].token, 'tok-1');
  assert.deepEqual(await toast(), { text: 'Preview notice. Some texts were cut.', error: false, hidden: false });
  assert.equal(await page().title(), 'marks.xlsx — Vemra Tallomy');
});

test('a failed inspection shows the package message and keeps the open workbook', async () => {
  const before = await hook('workbook');
  await fake('answer', 'openWorkbook', { reject: 'The package integrity check failed: content digest mismatch.' });
  await page().keyboard.press('Control+o');
  await page().waitForFunction(() => document.getElementById('toast').classList.contains('error'));
  assert.equal((await toast()).text, 'The package integrity check failed: content digest mismatch.');
  assert.deepEqual(await hook('workbook'), before);
  assert.equal((await fake('calls', 'recordRecentWorkbook')).length, 0);
});

// The host names a file its archive reader could not read in English; the
// student reads it in the interface language, other refusals as they came.
test('an open refused as damaged names the file in the interface language', async () => {
  const damaged = 'The file “Ocjene {file} 2.xlsx” is damaged or is not a workbook.';
  const cases = [
    ['en', damaged, damaged],
    ['hr', damaged, 'Datoteka „Ocjene {file} 2.xlsx” oštećena je ili nije radna knjiga.'],
    ['hr', 'This build supports workbooks up to 64 MB.', 'This build supports workbooks up to 64 MB.'],
  ];
  try {
    for (const [language, refusal, shown] of cases) {
      await page().evaluate((code) => document.querySelector(`#languageMenu [data-language="${code}"]`).click(), language);
      await page().evaluate(() => { document.getElementById('toast').textContent = ''; });
      await fake('answer', 'openWorkbook', { reject: refusal });
      await page().focus('#gridCanvas');
      await page().keyboard.press('Control+o');
      await page().waitForFunction(() => document.getElementById('toast').textContent !== '');
      assert.deepEqual(await toast(), { text: shown, error: true, hidden: false }, language);
    }
  } finally {
    await page().evaluate(() => document.querySelector('#languageMenu [data-language="en"]').click());
  }
});

test('Recent files: a stale answer is dropped; items show names with the path as tooltip and open by path', async () => {
  await openFileTab();
  const shortcuts = await page().evaluate(() => ['fileNewButton', 'fileSaveAsButton'].map((id) => document.getElementById(id).getAttribute('aria-keyshortcuts')));
  assert.deepEqual(shortcuts, ['Control+N', 'Control+Shift+S']);
  assert.equal(await page().isVisible('#fileRecentButton'), true);
  await fake('hold', 'listRecentWorkbooks');
  await page().click('#fileRecentButton');
  assert.equal(await page().textContent('#fileRecentMenu'), 'Loading…');
  await page().click('#fileRecentButton');
  assert.equal(await page().isVisible('#fileRecentMenu'), false);
  await page().click('#fileRecentButton');
  await fake('release', 'listRecentWorkbooks', ['/old/stale.vtaly']);
  await page().waitForTimeout(50);
  assert.equal(await page().textContent('#fileRecentMenu'), 'Loading…', 'the first opening is answered too late');
  await fake('release', 'listRecentWorkbooks', ['/home/ana/Projects/Household budget 2026.vtaly', 'C:\\Users\\ana\\marks.xlsx']);
  await page().waitForSelector('#fileRecentMenu .file-recent-item');
  const items = await page().$$eval('#fileRecentMenu [role="menuitem"]', (nodes) => nodes.map((node) => [node.textContent, node.title]));
  assert.deepEqual(items, [
    ['Household budget 2026.vtaly', '/home/ana/Projects/Household budget 2026.vtaly'],
    ['marks.xlsx', 'C:\\Users\\ana\\marks.xlsx'],
  ]);
  await snapshot(page(), 'file-recent-menu-light');
  await page().evaluate(() => document.documentElement.setAttribute('data-theme', 'dark'));
  await snapshot(page(), 'file-recent-menu-dark');
  await page().evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
  await page().keyboard.press('ArrowDown');
  await page().keyboard.press('Escape');
  assert.equal(await page().isVisible('#fileRecentMenu'), false);
  // The focus returns to the button as the menu closes; a loaded machine may take a moment.
  await page().waitForFunction(() => document.activeElement && document.activeElement.id === 'fileRecentButton', null, { timeout: 5000 });

  await fake('answer', 'listRecentWorkbooks', ['/home/ana/Projects/Household budget 2026.vtaly']);
  await fake('answer', 'openWorkbookPath', { token: 'tok-r', path: '/home/ana/Projects/Household budget 2026.vtaly', format: 'vtaly', data: { sheets: [{ name: 'Budget', cells: [] }] }, warnings: [] });
  await page().click('#fileRecentButton');
  await page().waitForSelector('#fileRecentMenu .file-recent-item');
  await page().click('#fileRecentMenu .file-recent-item');
  await page().waitForFunction(() => window.__vemraFoliumSmoke.activeSheetName() === 'Budget');
  assert.deepEqual((await fake('calls', 'openWorkbookPath'))[0].args, ['/home/ana/Projects/Household budget 2026.vtaly']);
  assert.equal(await page().isVisible('#fileRecentMenu'), false);
});

test('Recent files: an empty list and a failed listing say so', async () => {
  await openFileTab();
  for (const [answer, text] of [[[], 'No recently opened files.'], [{ reject: 'no list' }, 'Recent files are unavailable.']]) {
    await fake('answer', 'listRecentWorkbooks', answer);
    await page().click('#fileRecentButton');
    await page().waitForFunction((expected) => document.getElementById('fileRecentMenu').textContent === expected, text);
    await page().keyboard.press('Escape');
  }
});

test('Export ODS writes the prepared copy and names limitations; a cancelled export says nothing', async () => {
  // Opened from its file, whose name the export suggests.
  await fake('answer', 'confirmReplace', 'discard');
  await fake('answer', 'openWorkbook', { token: 'tok-plan', path: '/home/ana/Plan.ods', format: 'ods', data: { title: 'Plan', sheets: [{ id: 's1', name: 'Plan', cells: [[0, 0, { v: 2 }], [0, 1, { f: '=A1*21' }]] }] }, warnings: [] });
  await page().keyboard.press('Control+o');
  await page().waitForFunction(() => window.__vemraFoliumSmoke.activeSheetName() === 'Plan');
  await openFileTab();
  const cases = [
    [{ token: 'e1', path: '/home/ana/Plan.ods', format: 'ods', warnings: [] }, 'ODS exported.'],
    [{ token: 'e2', path: '/home/ana/Plan.ods', format: 'ods', warnings: ['1 chart(s) could not be rendered for export'] }, 'ODS exported with limitations; see the export warnings.'],
    [{ canceled: true }, ''],
  ];
  for (const [answer, message] of cases) {
    await fake('answer', 'exportOds', answer);
    await page().evaluate(() => { document.getElementById('toast').textContent = ''; });
    await page().click('#fileExportButton');
    await page().click('#fileExportMenu [data-export-sheet="ods"]');
    // A message is awaited; no message is looked for after a short while.
    if (message) await page().waitForFunction((text) => document.getElementById('toast').textContent === text, message, { timeout: 5000 }).catch(() => {});
    else await page().waitForTimeout(50);
    assert.equal((await toast()).text, message);
  }
  const payload = (await fake('calls', 'exportOds'))[0].args[0];
  assert.equal(payload.title, 'Plan');
  assert.equal(payload.locale, 'en');
  assert.deepEqual(payload.data.sheets[0].cells[1], [0, 1, { f: '=A1*21', cached: 42 }]);
});

test('Saving as XLSX hands over a copy whose formulas read no table and whose name formulas name their sheet', async () => {
  await hook('loadWorkbook', {
    title: 'Sales',
    sheets: [
      {
        id: 's1',
        name: 'Sales data',
        cells: [[0, 0, { v: 'Item' }], [0, 1, { v: 'Amount' }], [1, 0, { v: 'Pen' }], [1, 1, { v: 4 }], [2, 0, { v: 'Ink' }], [2, 1, { v: 0.5 }], [3, 1, { f: '=SUBTOTAL(109,Sales[Amount])' }]],
        tables: [{ id: 'table-1', name: 'Sales', range: { minRow: 0, maxRow: 3, minCol: 0, maxCol: 1 }, showTotals: true }],
      },
      { id: 's2', name: 'Sum', cells: [[0, 0, { f: '=SUM(Sales[Amount])*Rate' }], [0, 1, { v: 3 }]] },
    ],
    namedRanges: [{ id: 'n1', name: 'Rate', sheetId: 's2', formula: '=B1*2' }],
  });
  await fake('answer', 'saveWorkbook', { canceled: true });
  await page().keyboard.press('Control+s');
  await page().waitForFunction(() => window.__fakeHost.calls('saveWorkbook').length === 1);
  // The copy goes to the host as its JSON text in bytes.
  const prepared = await page().evaluate(async () => JSON.parse(new TextDecoder().decode((await window.__fakeHost.lastArguments('saveWorkbook')[0].prepareXlsx()).bytes)));
  assert.deepEqual(prepared.sheets[0].cells[6], [3, 1, { f: '=SUBTOTAL(109,$B$2:$B$3)', cached: 4.5 }]);
  assert.deepEqual(prepared.sheets[1].cells[0], [0, 0, { f: "=SUM('Sales data'!$B$2:$B$3)*Rate", cached: 27 }]);
  assert.equal(prepared.namedRanges[0].formula, '=Sum!$B$1*2');
  assert.equal(await page().evaluate(() => window.__vemraFoliumSmoke.workbook().namedRanges[0].formula), '=B1*2');
});

test('after Save As, Export ODS suggests the name of the saved file', async () => {
  await hook('loadWorkbook', { title: 'Book1', sheets: [{ id: 's1', name: 'Sheet1', cells: [[0, 0, { v: 1 }]] }] });
  await fake('answer', 'saveWorkbook', { token: 't-saved', path: '/home/ana/Physics lab.vtaly', format: 'vtaly', warnings: [] });
  await page().keyboard.press('Control+Shift+S');
  await page().waitForFunction(() => document.getElementById('toast').textContent === 'Saved');
  await fake('answer', 'exportOds', { canceled: true });
  await openFileTab();
  await page().click('#fileExportButton');
  await page().click('#fileExportMenu [data-export-sheet="ods"]');
  await page().waitForFunction(() => window.__fakeHost.calls('exportOds').length === 1);
  assert.equal((await fake('calls', 'exportOds'))[0].args[0].title, 'Physics lab');
});

test('CSV export: remembered choices, a cancelled destination keeps the dialog, success remembers and closes', async () => {
  await hook('loadWorkbook', { sheets: [{ id: 's1', name: 'Scores', cells: [[0, 0, { v: 'a;b' }], [0, 1, { f: '=1/0' }], [1, 0, { v: true }]] }] });
  await page().evaluate(() => {
    localStorage.setItem('vemraFolium.csvDelimiter', 'semicolon');
    localStorage.setItem('vemraFolium.csvBom', 'false');
  });
  await openFileTab();
  await page().click('#fileExportButton');
  await page().click('#fileExportMenu [data-export-sheet="csv"]');
  assert.equal(await page().isVisible('#csvExportModal'), true);
  assert.equal(await page().inputValue('#csvDelimiterSelect'), 'semicolon');
  assert.equal(await page().isChecked('#csvBomCheckbox'), false);
  assert.equal(await page().evaluate(() => document.activeElement.id), 'csvDelimiterSelect');
  await snapshot(page(), 'csv-export-dialog-light');
  await page().evaluate(() => {
    document.documentElement.setAttribute('data-theme', 'dark');
    document.querySelector('#languageMenu [data-language="hr"]').click();
  });
  assert.equal(await page().textContent('label[for="csvDelimiterSelect"]'), 'Razdjelnik polja');
  await snapshot(page(), 'csv-export-dialog-dark-hr');
  await page().evaluate(() => {
    document.documentElement.setAttribute('data-theme', 'light');
    document.querySelector('#languageMenu [data-language="en"]').click();
  });

  await fake('answer', 'exportCsv', { canceled: true });
  await page().selectOption('#csvDelimiterSelect', 'tab');
  await page().click('#csvExportApply');
  await page().waitForTimeout(50);
  assert.equal(await page().isVisible('#csvExportModal'), true);
  assert.equal(await page().evaluate(() => localStorage.getItem('vemraFolium.csvDelimiter')), 'semicolon');

  await fake('answer', 'exportCsv', { token: 'c1', path: '/home/ana/Scores.csv', format: 'csv' });
  await page().selectOption('#csvDelimiterSelect', 'semicolon');
  await page().click('#csvExportApply');
  await page().waitForFunction(() => document.getElementById('csvExportModal').classList.contains('hidden'));
  assert.equal((await toast()).text, 'CSV exported.');
  const calls = await fake('calls', 'exportCsv');
  assert.deepEqual(calls[1].args[0], { title: 'Scores', text: '"a;b";#DIV/0!\r\ntrue;', encoding: 'utf-8', delimiter: 'semicolon', bom: false });
  assert.equal(await page().evaluate(() => localStorage.getItem('vemraFolium.csvDelimiter')), 'semicolon');

  await page().click('#fileExportButton');
  await page().click('#fileExportMenu [data-export-sheet="csv"]');
  await page().keyboard.press('Escape');
  assert.equal(await page().isVisible('#csvExportModal'), false);
});

test('CSV export: Enter in the separator list exports with the separator shown; Space still opens the list', async () => {
  await hook('loadWorkbook', { sheets: [{ id: 's1', name: 'Scores', cells: [[0, 0, { v: 'a' }], [0, 1, { v: 2 }]] }] });
  await openFileTab();
  await page().click('#fileExportButton');
  await page().click('#fileExportMenu [data-export-sheet="csv"]');
  await page().keyboard.press('Space');
  await page().click('#vemra-desktop-select-popup [role="option"]:text-is("Tab")');
  assert.equal(await page().evaluate(() => document.activeElement.id), 'csvDelimiterSelect');
  const before = (await fake('calls', 'exportCsv')).length;
  await fake('answer', 'exportCsv', { token: 'c2', path: '/home/ana/Scores.csv', format: 'csv' });
  await page().keyboard.press('Enter');
  await page().waitForFunction(() => document.getElementById('csvExportModal').classList.contains('hidden'));
  const calls = await fake('calls', 'exportCsv');
  assert.equal(calls.length, before + 1);
  assert.equal(calls.at(-1).args[0].delimiter, 'tab');
  assert.match(calls.at(-1).args[0].text, /^\uFEFF?a\t2$/);
  assert.equal(await page().locator('#vemra-desktop-select-popup').count(), 0, 'Enter opened no list');
});

test('the host save-before-close handler saves and reports a clean result', async () => {
  await makeDirty();
  await fake('answer', 'saveWorkbook', { token: 't', path: '/home/ana/Marks.vtaly', format: 'vtaly', warnings: [] });
  await fake('requestClose');
  await page().waitForFunction(() => window.__fakeHost.calls('completeCloseSave').length === 1);
  assert.deepEqual((await fake('calls', 'completeCloseSave'))[0].args, [true]);
});

test('a save whose file leaves part of the workbook out keeps it unsaved; saving before close keeps everything', async () => {
  await makeDirty();
  // The toast names what stays unsaved: what the file left out and what a reopen here lacks.
  const saves = [
    [{ lost: ['shapes'] }, 'Saved. These parts of the workbook stay unsaved until you save it as .vtaly: shapes.'],
    [{ lost: ['comments'], notReopened: ['formatting'] }, 'Saved. These parts of the workbook stay unsaved until you save it as .vtaly: cell formatting and comments.'],
    // A part this page has no name for still keeps the workbook unsaved.
    [{ lost: ['holograms'] }, 'Saved. Some parts of the workbook stay unsaved: save as .vtaly to keep them.'],
  ];
  for (const [leftOut, text] of saves) {
    await fake('answer', 'saveWorkbook', { token: 't', path: '/home/ana/Marks.xlsx', format: 'xlsx', warnings: [], ...leftOut });
    await page().evaluate(() => (document.getElementById('toast').textContent = ''));
    await page().keyboard.press('Control+s');
    await page().waitForFunction(() => document.getElementById('toast').textContent.startsWith('Saved.'));
    assert.equal((await toast()).text, text);
    assert.deepEqual((await fake('calls', 'setDirty')).pop().args, [true, 'Marks.xlsx'], 'the title names the new file and stays marked');
  }
  assert.equal((await fake('calls', 'saveWorkbook'))[0].args[0].keepEverything, false, 'Save itself may write the smaller file');

  await fake('answer', 'saveWorkbook', { token: 'p', path: '/home/ana/Marks.vtaly', format: 'vtaly', warnings: [], lost: [] });
  await fake('requestClose');
  await page().waitForFunction(() => window.__fakeHost.calls('completeCloseSave').length === 1);
  assert.equal((await fake('calls', 'saveWorkbook')).pop().args[0].keepEverything, true);
  assert.deepEqual((await fake('calls', 'completeCloseSave'))[0].args, [true]);
  assert.deepEqual((await fake('calls', 'setDirty')).pop().args, [false, 'Marks.vtaly']);
});

test('Export PDF proposes the name of the open file, not the workbook title', async () => {
  await fake('answer', 'openWorkbook', {
    token: 'tok-2',
    path: '/home/ana/Term marks.ods',
    name: 'Term marks.ods',
    format: 'ods',
    requiresCopy: true,
    data: { title: 'Book1', sheets: [{ id: 's1', name: 'Marks', cells: [[0, 0, { v: 'Ana' }]] }] },
  });
  await page().keyboard.press('Control+o');
  await page().waitForFunction(() => document.title.startsWith('Term marks.ods'));
  await fake('answer', 'exportPdf', { canceled: false, printDialog: true, printer: 'Print to File' });
  await hook('showPrintPreview');
  await page().click('#previewExportPdf');
  await page().waitForFunction(() => window.__fakeHost.calls('exportPdf').length === 1);
  const [payload] = (await fake('calls', 'exportPdf'))[0].args;
  assert.equal(payload.fileName, 'Term marks');
  assert.equal(payload.title, 'Book1', 'the print job keeps the workbook title');
  await page().click('#printPreviewClose');
});
