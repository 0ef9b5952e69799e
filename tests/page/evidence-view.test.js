'use strict';
// File > Evidence of Authorship over what a scripted host object holds for the
// current file: the status, the facts of a verified package, the recent events,
// the event sent for help, dropped stale answers and the language.
const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage, snapshot } = require('./helpers/browser');
const { installFakeFileHost } = require('./helpers/fake-file-host');

const shared = useEditorPage({ stub: false, initScripts: [[installFakeFileHost, {}]] });
const page = () => shared.page;
const fake = (name, ...args) => page().evaluate(([member, values]) => window.__fakeHost[member](...values), [name, args]);

const TYPES = ['student-owner-locked', 'create-and-save', 'content-modified', 'save', 'save-as', 'foreign-document-paste', 'audit-note'];

// A package record with `count` events, one minute apart from 09:00 on 2 March 2026.
function evidence({ count = 30, owner = true, status = 'verified', dirty = false } = {}) {
  const events = Array.from({ length: count }, (_, index) => ({
    id: `e${index}`,
    time: new Date(Date.UTC(2026, 2, 2, 9, index)).toISOString(),
    type: TYPES[index % TYPES.length],
    label: index % TYPES.length === 6 ? 'Teacher <b>note</b>' : '',
    details: index === 5 ? { sourceAuthor: 'Marko <Horvat>' } : {},
  }));
  return {
    available: true,
    dirty,
    manifest: { projectId: 'proj-7f3a', contentSha256: 'ab'.repeat(32), updatedAt: '2026-03-02T10:00:00Z' },
    authorship: {
      events,
      studentOwner: owner ? { firstName: 'Ana', lastName: 'Kovač', fullName: 'Ana Kovač', lockedAt: '2026-03-02T09:00:00Z' } : null,
    },
    verification: { status, signerId: '0123456789abcdef01234567' },
  };
}

async function openView() {
  await page().evaluate(() => {
    window.__viewed = [];
    if (window.__viewedListening) return;
    window.__viewedListening = true;
    document.addEventListener('vemra:authorship-evidence-viewed', (event) => window.__viewed.push(event.detail));
  });
  await page().click('.ribbon-tab[data-tab="file"]');
  await page().click('#evidenceButton');
  await page().waitForFunction(() => !document.querySelector('.vemra-kovena-evidence-loading'));
}

const body = () => page().evaluate(() => {
  const node = document.querySelector('.vemra-kovena-evidence-body');
  return {
    classes: Array.from(node.children, (child) => child.className),
    badge: node.querySelector('.vemra-kovena-evidence-status').textContent,
    facts: Array.from(node.querySelectorAll(':scope > dl dt, :scope > dl dd'), (cell) => cell.textContent),
    paragraphs: Array.from(node.querySelectorAll(':scope > p'), (p) => p.textContent),
    events: Array.from(node.querySelectorAll('.vemra-kovena-evidence-events li'), (li) => li.textContent),
    more: (node.querySelector('.vemra-kovena-evidence-more') || {}).textContent || '',
  };
});
const viewed = () => page().evaluate(() => window.__viewed);

beforeEach(async () => {
  await page().evaluate(() => {
    document.documentElement.lang = 'en';
    window.VemraKovenaEvidenceUI.close();
  });
});

test('a workbook never saved as a package shows the unsigned badge and sends no event', async () => {
  await fake('answer', 'getCurrentEvidence', { available: false, reason: 'unsaved' });
  await openView();
  const shown = await body();
  assert.equal(shown.badge, 'Unsigned file');
  assert.deepEqual(shown.paragraphs, ['Unsigned file', 'Save the workbook to sign it with your name.']);
  assert.deepEqual(await viewed(), []);
  assert.equal(await page().evaluate(() => document.activeElement.classList.contains('vemra-kovena-evidence-close')), true);
  assert.equal(await page().getAttribute('#vemraKovenaEvidenceDialog', 'aria-labelledby'), 'vemraKovenaEvidenceTitle');
});

test('a failing host answer shows the unavailable badge with the error text', async () => {
  await fake('answer', 'getCurrentEvidence', { reject: 'gone' });
  await openView();
  assert.deepEqual((await body()).paragraphs, ['Evidence unavailable', 'The saved evidence could not be read.']);
});

test('a verified package lists its facts, the newest 25 of 30 events and sends the viewed event', async () => {
  await fake('answer', 'getCurrentEvidence', evidence({ dirty: true }));
  await openView();
  await page().click('.vemra-kovena-evidence-details summary');
  const shown = await body();
  assert.equal(shown.badge, 'Unchanged since it was sealed by this key');
  assert.deepEqual(shown.classes, [
    'vemra-kovena-evidence-status evidence-verified',
    'vemra-kovena-evidence-facts',
    'vemra-kovena-evidence-warning',
    'vemra-kovena-evidence-note',
    'vemra-kovena-evidence-details',
  ]);
  assert.deepEqual(shown.facts, [
    'Sealing key', '0123456789abcdef01234567', 'Signed name', 'Ana Kovač', 'Last signed save', '2 Mar 2026, 09:29',
    'Recorded pastes from another author', '4',
  ]);
  assert.ok(shown.paragraphs.includes('The seal shows only that the file is unchanged since this key sealed it. The name and times are the signer’s claims: verify the student’s identity separately.'));
  assert.equal(shown.events.length, 25);
  assert.equal(shown.events[0], '2 Mar 2026, 09:29Workbook created and saved', 'newest first');
  assert.equal(shown.events[3], '2 Mar 2026, 09:26Pasted from Unknown author');
  assert.equal(shown.events[24], '2 Mar 2026, 09:05Pasted from Marko <Horvat>', 'outside text shown as text');
  assert.ok(shown.events.includes('2 Mar 2026, 09:27Teacher <b>note</b>'));
  assert.equal(shown.more, 'Recent events shown: 25 of 30');
  const details = await page().$$eval('.vemra-kovena-evidence-details dl > *', (cells) => cells.map((cell) => cell.textContent));
  assert.deepEqual(details, ['Name registered', '2 Mar 2026, 09:00', 'Workbook ID', 'proj-7f3a']);
  assert.deepEqual(await viewed(), [{ projectId: 'proj-7f3a', contentSha256: 'ab'.repeat(32), signed: true, dirty: true }]);
  await snapshot(page(), 'evidence-view-verified-light');
  await page().evaluate(() => document.documentElement.setAttribute('data-theme', 'dark'));
  await snapshot(page(), 'evidence-view-verified-dark');
  await page().evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
});

test('a verified package without an owner says so and is not signed for help; a modified one shows only the badge', async () => {
  await fake('answer', 'getCurrentEvidence', evidence({ owner: false, count: 3 }));
  await openView();
  assert.deepEqual((await body()).facts.slice(0, 4), ['Sealing key', '0123456789abcdef01234567', 'Signed name', 'No student name recorded']);
  assert.equal((await viewed())[0].signed, false);
  await page().evaluate(() => window.VemraKovenaEvidenceUI.close());
  await fake('answer', 'getCurrentEvidence', evidence({ status: 'modified' }));
  await openView();
  const shown = await body();
  assert.deepEqual(shown.classes, ['vemra-kovena-evidence-status evidence-modified']);
  assert.equal(shown.badge, 'Signature could not be verified');
  await snapshot(page(), 'evidence-view-modified-light');
});

test('two quick opens render only the answer of the second', async () => {
  await fake('hold', 'getCurrentEvidence');
  await page().evaluate(() => {
    window.VemraKovenaEvidenceUI.open();
    window.VemraKovenaEvidenceUI.open();
  });
  await fake('release', 'getCurrentEvidence', evidence({ count: 2 }));
  await page().waitForTimeout(50);
  assert.equal(await page().textContent('.vemra-kovena-evidence-body'), 'Checking signature…');
  await fake('release', 'getCurrentEvidence', { available: false, reason: 'unsaved' });
  await page().waitForFunction(() => !document.querySelector('.vemra-kovena-evidence-loading'));
  assert.equal((await body()).badge, 'Unsigned file');
});

test('changing the language while the view is open renders it again in that language; a backdrop click closes it', async () => {
  await fake('answer', 'getCurrentEvidence', evidence({ count: 4 }));
  await openView();
  // The modal dialog holds the pointer; the menu item is chosen as the keyboard would.
  await page().evaluate(() => document.querySelector('#languageMenu [data-language="hr"]').click());
  await page().waitForFunction(() => document.querySelector('.vemra-kovena-evidence-status').textContent === 'Nepromijenjeno otkad je zapečaćeno ovim ključem');
  assert.equal(await page().textContent('#vemraKovenaEvidenceTitle'), 'Dokaz autorstva');
  assert.deepEqual((await body()).facts.slice(0, 3), ['Ključ pečata', '0123456789abcdef01234567', 'Potpisano ime']);
  await page().click('.vemra-kovena-evidence-details summary');
  await snapshot(page(), 'evidence-view-verified-hr');
  await page().mouse.click(20, 880);
  assert.equal(await page().evaluate(() => document.getElementById('vemraKovenaEvidenceDialog').open), false);
  await page().evaluate(() => document.querySelector('#languageMenu [data-language="en"]').click());
});

// What a package's opening shows without the view: the evidence state as a
// plain status-bar fact, in the page language.
test('an opened package shows its evidence state in the status bar', async () => {
  const workbook = { title: 'marks', sheets: [{ id: 's1', name: 'Marks', cells: [[0, 0, { v: 'Ana' }]] }] };
  const opened = (verification) => ({ token: 't', path: '/home/ana/marks.vtaly', name: 'marks.vtaly', format: 'vtaly', data: workbook, verification });
  const state = () => page().evaluate(() => {
    const node = document.getElementById('evidenceStatus');
    return { text: node.textContent, inBar: node.closest('#statusbar') !== null, className: node.className };
  });
  await fake('answer', 'openWorkbook', opened({ status: 'verified', signerId: '0123456789abcdef01234567' }));
  await page().keyboard.press('Control+o');
  await page().waitForFunction(() => document.getElementById('evidenceStatus').textContent !== '');
  assert.deepEqual(await state(), { text: 'Sealed by key 0123456789abcdef01234567', inBar: true, className: 'status-evidence' });
  await snapshot(page(), 'evidence-state-sealed-light');
  await page().evaluate(() => document.documentElement.setAttribute('data-theme', 'dark'));
  await snapshot(page(), 'evidence-state-sealed-dark');
  await page().evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
  await page().evaluate(() => document.querySelector('#languageMenu [data-language="hr"]').click());
  await page().waitForFunction(() => document.getElementById('evidenceStatus').textContent.startsWith('Zapečaćeno'));
  assert.equal((await state()).text, 'Zapečaćeno ključem 0123456789abcdef01234567');
  await snapshot(page(), 'evidence-state-sealed-hr');
  await page().evaluate(() => document.querySelector('#languageMenu [data-language="en"]').click());
  await fake('answer', 'openWorkbook', opened({ status: 'unsigned' }));
  await page().keyboard.press('Control+o');
  await page().waitForFunction(() => document.getElementById('evidenceStatus').textContent === 'Unsigned file');
  await fake('answer', 'openWorkbook', { ...opened(undefined), path: '/home/ana/marks.xlsx', format: 'xlsx', requiresCopy: true });
  await page().keyboard.press('Control+o');
  await page().waitForFunction(() => document.getElementById('evidenceStatus').textContent === '');
});
