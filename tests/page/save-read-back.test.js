'use strict';
// Saving as ODS or XLSX in the editor over the real host object and the stub
// bridge, typed and pressed as a student would: a save is complete only when
// this editor reads the whole workbook back from the file; otherwise the
// questions before the save and before closing name what a reopen here
// leaves out, beside what the file itself leaves out, and the workbook stays
// unsaved. A refused write names the file and the cause in the page language.
const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage, snapshot } = require('./helpers/browser');

const shared = useEditorPage({});
const page = () => shared.page;

const hook = (name, ...args) => page().evaluate(([member, values]) => window.__vemraFoliumSmoke[member](...values), [name, args]);
const toastText = () => page().evaluate(() => document.getElementById('toast').textContent);
const writes = () => page().evaluate(() => window.__stubHost.calls().filter((call) => call.command === 'write_workbook').length);

const STAR = { type: 'shape', shape: 'star', anchor: { row: 2, col: 2 }, width: 90, height: 90 };
const ODS_STAR = 'Vemra Tallomy opens ODS files with values, formulas, names and date and time formats only, so it reopens this file without these parts: shapes.';
const XLSX_BOLD = 'Vemra Tallomy opens XLSX files with values, formulas, names and date and time formats only, so it reopens this file without these parts: cell formatting.';

function setLanguage(language) {
  return page().evaluate((code) => document.querySelector(`#languageMenu [data-language="${code}"]`).click(), language);
}

// A new workbook (File New, its unsaved-changes question answered Don't
// Save); the save dialog answers a file of the asked kind named Marks.
beforeEach(async () => {
  await setLanguage('en');
  await page().evaluate(() => {
    window.__stubHostAnswers = { pick_save: (args) => ({ token: 'token-' + args.kind, path: '/home/ana/Marks.' + args.kind, format: args.kind }) };
    document.getElementById('toast').textContent = '';
  });
  await page().focus('#gridCanvas');
  await page().keyboard.press('Escape');
  const dirty = (await page().title()).includes(' * ');
  await page().keyboard.press('Control+n');
  if (dirty) await page().locator('.vemra-confirm-dialog [data-confirm="discard"]').click();
  await page().waitForFunction(() => document.title === 'Book1 — Vemra Tallomy');
  await page().focus('#gridCanvas');
});

async function typeInA1(text) {
  await page().keyboard.type(text);
  await page().keyboard.press('Enter');
  await page().keyboard.press('ArrowUp');
}

// Save As in the format dialog, choosing `format`.
async function saveAs(format) {
  await page().keyboard.press('Control+Shift+S');
  await page().locator('#vemraSaveFormatList').waitFor();
  await page().selectOption('#vemraSaveFormatList', format);
  await page().locator('.vemra-save-format-dialog .vemra-save-format-primary').click();
}

// The text of the save question once it shows.
async function question() {
  const notice = page().locator('.vemra-save-question .vemra-save-format-notice');
  await notice.waitFor();
  return notice.textContent();
}

// Runs `body` with the page in Croatian, dark, at twice the interface scale,
// then back to light at the usual scale (the next case sets the language).
async function inCroatianDarkAtTwice(body) {
  const look = (theme, scale) =>
    page().evaluate(([name, percent]) => {
      const root = document.documentElement;
      root.setAttribute('data-theme', name);
      root.dataset.interfaceScale = String(percent);
      root.style.setProperty('--vemra-interface-scale', String(percent / 100));
    }, [theme, scale]);
  await look('dark', 200);
  await setLanguage('hr');
  try {
    await body();
  } finally {
    await look('light', 100);
  }
}

async function untilToast(prefix) {
  await page().waitForFunction((start) => document.getElementById('toast').textContent.startsWith(start), prefix);
}

// The unsaved-changes question as the close asks it: its detail and Save label; answered Cancel.
async function closeQuestion(snapshotName) {
  const asking = page().evaluate(() => window.vemraFolium.confirmReplace());
  const dialog = page().locator('.vemra-confirm-dialog');
  await dialog.waitFor();
  const asked = { detail: await dialog.locator('.vemra-confirm-detail').textContent(), save: await dialog.locator('[data-confirm="save"]').textContent() };
  if (snapshotName) await snapshot(page(), snapshotName);
  await dialog.locator('[data-confirm="cancel"]').click();
  assert.equal(await asking, 'cancel');
  return asked;
}

test('Ctrl+S after Save As ODS and a star: the question names the star, the workbook stays unsaved, the close asks', async () => {
  await typeInA1('7');
  await saveAs('ods');
  await untilToast('Saved');
  assert.equal(await toastText(), 'Saved', 'a value alone reads back whole');
  assert.equal(await page().title(), 'Marks.ods — Vemra Tallomy');

  await hook('addObject', STAR);
  await page().focus('#gridCanvas');
  const before = await writes();
  await page().keyboard.press('Control+s');
  assert.equal(await question(), ODS_STAR + '\nThey stay unsaved until you save the workbook as .vtaly. Save as ODS anyway?');
  await page().locator('.vemra-save-question .vemra-save-format-primary').click();
  await untilToast('Saved.');
  assert.equal(await toastText(), 'Saved. These parts of the workbook stay unsaved until you save it as .vtaly: shapes.');
  assert.equal(await writes(), before + 1, 'the ODS is written to the same file');
  assert.equal(await page().title(), 'Marks.ods * — Vemra Tallomy');
  assert.deepEqual(await closeQuestion(), {
    detail: 'Vemra Tallomy reopens that ODS file without these parts: shapes.\nSave the workbook as .vtaly to keep them?',
    save: 'Save as .vtaly',
  });
});

test('Save As XLSX of a bold value and a star names both lists, each on its line, before the save and before closing', async () => {
  await typeInA1('Total');
  await page().keyboard.press('Control+b');
  await hook('addObject', STAR);
  await page().focus('#gridCanvas');
  await saveAs('xlsx');
  assert.equal(
    await question(),
    ['The XLSX copy leaves out these parts of the workbook: shapes.', XLSX_BOLD, 'They stay unsaved until you save the workbook as .vtaly. Save as XLSX anyway?'].join('\n'),
  );
  await snapshot(page(), 'save-read-back-question-en-light');
  await page().locator('.vemra-save-question .vemra-save-format-primary').click();
  await untilToast('Saved.');
  // The toast names what stays unsaved, as the question did: what the file leaves out and what a reopen lacks.
  assert.equal(await toastText(), 'Saved. These parts of the workbook stay unsaved until you save it as .vtaly: cell formatting and shapes.');
  await snapshot(page(), 'save-read-back-toast-en-light');
  assert.equal(await page().title(), 'Marks.xlsx * — Vemra Tallomy');
  assert.deepEqual(await closeQuestion('save-read-back-close-en-light'), {
    detail: [
      'The last save as XLSX left out these parts of the workbook: shapes.',
      'Vemra Tallomy reopens that XLSX file without these parts: cell formatting.',
      'Save the workbook as .vtaly to keep them?',
    ].join('\n'),
    save: 'Save as .vtaly',
  });

  // The same questions in Croatian, dark, at twice the interface scale.
  await inCroatianDarkAtTwice(async () => {
    const asked = closeQuestion('save-read-back-close-hr-dark-200');
    assert.match((await asked).detail, /^Posljednje spremanje kao XLSX izostavilo je ove dijelove radne knjige: oblici\.\nVemra Tallomy tu XLSX datoteku ponovno otvara bez ovih dijelova: oblikovanje ćelija\./);
    await page().focus('#gridCanvas');
    await page().keyboard.press('Control+s');
    assert.match(await question(), /^XLSX kopija izostavlja ove dijelove radne knjige: oblici\.\nVemra Tallomy otvara XLSX datoteke samo s vrijednostima/);
    await snapshot(page(), 'save-read-back-question-hr-dark-200');
    await page().evaluate(() => (document.getElementById('toast').textContent = ''));
    await page().locator('.vemra-save-question .vemra-save-format-primary').click();
    await untilToast('Spremljeno.');
    assert.equal(await toastText(), 'Spremljeno. Ovi dijelovi radne knjige ostaju nespremljeni dok je ne spremite kao .vtaly: oblikovanje ćelija i oblici.');
    await snapshot(page(), 'save-read-back-toast-hr-dark-200');
  });
});

test('formulas other programs compute otherwise are named before a save as XLSX or ODS, which still reads back whole', async () => {
  for (const text of ['4', '12', '7', '=MAX(ABS(A1:A3))', '=CONCATENATE(A1:A3)']) {
    await page().keyboard.type(text);
    await page().keyboard.press('Enter');
  }
  const note = [
    'Sheet1: 1 formula(s) read the first value of a range where other programs read every value, so those programs may show another result.',
    'Sheet1: 1 formula(s) read every value of a range where other programs read one value, so those programs may show another result.',
  ].join('\n');
  await saveAs('xlsx');
  assert.equal(await question(), `Other programs may show other results for some formulas of the XLSX copy. Save it anyway?\n\n${note}`);
  await snapshot(page(), 'save-first-value-question-en-light');
  await page().locator('.vemra-save-question .vemra-save-format-primary').click();
  await untilToast('Saved');
  assert.equal(await toastText(), 'Saved');
  assert.equal(await page().title(), 'Marks.xlsx — Vemra Tallomy');
  await page().evaluate(() => (document.getElementById('toast').textContent = ''));
  await page().focus('#gridCanvas');
  await saveAs('ods');
  assert.equal(await question(), `Some features may change in the ODS copy. Save the supported content?\n\n${note}`);
  await page().locator('.vemra-save-question .vemra-save-format-primary').click();
  await untilToast('Saved');
  assert.equal(await page().title(), 'Marks.ods — Vemra Tallomy');

  // The same question in Croatian, dark, at twice the interface scale.
  await inCroatianDarkAtTwice(async () => {
    await page().focus('#gridCanvas');
    await saveAs('ods');
    assert.match(
      await question(),
      /\n\nSheet1: 1 formula čita prvu vrijednost raspona gdje drugi programi čitaju svaku vrijednost, pa ti programi mogu pokazati drugačiji rezultat\.\nSheet1: 1 formula čita svaku vrijednost raspona gdje drugi programi čitaju jednu vrijednost, pa ti programi mogu pokazati drugačiji rezultat\.$/,
    );
    await snapshot(page(), 'save-first-value-question-hr-dark-200');
    await page().keyboard.press('Escape');
  });
});

test('a text whose control character an ODS file cannot hold: the save names it and the workbook stays unsaved', async () => {
  await typeInA1('7');
  // Such a character comes in with pasted or imported text; nothing types it.
  await hook('setRangeValues', [['a\u0001b']], 0, 1);
  await page().focus('#gridCanvas');
  await saveAs('ods');
  assert.equal(
    await question(),
    'The ODS copy leaves out these parts of the workbook: control characters in cell texts.\nThey stay unsaved until you save the workbook as .vtaly. Save as ODS anyway?',
  );
  await snapshot(page(), 'save-control-characters-question-en-light');
  await page().locator('.vemra-save-question .vemra-save-format-primary').click();
  await untilToast('Saved.');
  assert.equal(await page().title(), 'Marks.ods * — Vemra Tallomy');

  // The same question in Croatian, dark, at twice the interface scale.
  await inCroatianDarkAtTwice(async () => {
    await page().focus('#gridCanvas');
    await page().keyboard.press('Control+s');
    assert.match(await question(), /^ODS kopija izostavlja ove dijelove radne knjige: kontrolni znakovi u tekstu ćelija\.\n/);
    await snapshot(page(), 'save-control-characters-question-hr-dark-200');
    await page().keyboard.press('Escape');
  });
});

test('a refused write names the file and its cause in the page language; nothing is counted saved', async () => {
  const cases = [
    ['en', 'Read-only file system (os error 30)', 'Could not save “Marks.ods”: its folder is on a read-only drive. The workbook is still unsaved.'],
    ['en', 'failed to persist temporary file: Permission denied (os error 13)', 'Could not save “Marks.ods”: you may not write to its folder. The workbook is still unsaved.'],
    ['hr', 'No space left on device (os error 28)', 'Datoteku „Marks.ods” nije moguće spremiti: disk je pun. Radna knjiga i dalje nije spremljena.'],
    ['hr', 'No such file or directory (os error 2)', 'Datoteku „Marks.ods” nije moguće spremiti: njezina mapa više ne postoji. Radna knjiga i dalje nije spremljena.'],
    ['hr', 'The file changed on disk. Reopen it or choose a new name.', 'Datoteku „Marks.ods” nije moguće spremiti: datoteka se na disku promijenila otkad je ovdje otvorena ili spremljena. Ponovno je otvorite ili odaberite novi naziv. Radna knjiga i dalje nije spremljena.'],
    ['sl', 'The destination is no longer a regular file.', 'Datoteke »Marks.ods« ni mogoče shraniti: pod njenim imenom ni več datoteke. Izberite novo ime. Delovni zvezek še vedno ni shranjen.'],
    ['sl', 'Input/output error (os error 5)', 'Datoteke »Marks.ods« ni mogoče shraniti. Delovni zvezek še vedno ni shranjen. Sporočilo sistema: Input/output error (os error 5)'],
  ];
  await typeInA1('7');
  for (const [language, refusal, told] of cases) {
    await setLanguage(language);
    await page().evaluate((text) => {
      window.__stubHostAnswers.write_workbook = () => Promise.reject(text);
      document.getElementById('toast').textContent = '';
      document.getElementById('toast').className = 'toast hidden';
    }, refusal);
    await page().focus('#gridCanvas');
    await saveAs('ods');
    await page().waitForFunction(() => document.getElementById('toast').classList.contains('error'));
    assert.equal(await toastText(), told, refusal);
    assert.match(await page().title(), /^Book1 \* — /, `${refusal}: still unsaved, with no file`);
  }
  await page().evaluate(() => delete window.__stubHostAnswers.write_workbook);
});
