'use strict';
// The Author's session over fakes: the draft without data addresses, export
// refused while a stored file is missing, and the preview's hand-over and
// address.
const test = require('node:test');
const assert = require('node:assert/strict');
const { page, parts, plain, validation, tableBridge } = require('../helpers/activity-author.js');
const { loadPackageLayer } = require('../helpers/package-layer.js');

loadPackageLayer(page);

const { downloads } = page.VemraActivityEngineParts;

function memoryStorage(entries = {}) {
  const map = new Map(Object.entries(entries));
  return { getItem: (key) => (map.has(key) ? map.get(key) : null), setItem: (key, value) => map.set(key, String(value)), map };
}

function fakeSession({ draft, records = new Map(), leave = true, answer } = {}) {
  const assigned = [];
  const saved = [];
  const statuses = [];
  const win = {
    localStorage: memoryStorage(draft ? { [parts.session.DRAFT_KEY]: typeof draft === 'string' ? draft : JSON.stringify(draft) } : {}),
    sessionStorage: memoryStorage(),
    location: { href: 'vemra://app/index-kovena.html?smoke=1&activityAuthor=1', assign: (address) => assigned.push(address) },
    btoa, atob, Blob, URL,
    crypto: { getRandomValues: (bytes) => bytes },
  };
  const store = { get: async (id) => records.get(id) || null, put: async (record) => records.set(record.id, record), remove: async (id) => records.delete(id) };
  const bridge = { ...tableBridge({}), activeSheetName: () => 'List1', prepareLeave: async () => leave };
  const saveFile = async (...args) => {
    saved.push(args);
    return answer ? answer() : downloads.SAVED;
  };
  const checkWorkbook = (document) => page.VemraKovenaPackageBrowser.checkOpenable(document);
  const session = parts.session.createSession({ win, doc: null, bridge, validation, store, saveFile, controls: null, checkWorkbook });
  session.status = (text, isError) => statuses.push([text, Boolean(isError)]);
  return { session, win, assigned, saved, statuses };
}

const step = { id: 'a', title: 'A', condition: { type: 'value', sheet: 'L', cell: 'A1', equals: 1 } };

test('a draft is read back normalised; an unreadable one gives the default definition', () => {
  assert.equal(fakeSession({ draft: { activityId: 'Moj Draft', steps: [step] } }).session.config.activityId, 'moj-draft');
  assert.equal(fakeSession({ draft: '{' }).session.config.title, 'Nova Tallomy aktivnost');
  const { session, win } = fakeSession();
  session.update({ ...session.config, steps: [step], media: [{ id: 'm', name: 'm.png', dataUrl: 'data:image/png;base64,AA==' }] });
  const stored = JSON.parse(win.localStorage.getItem(parts.session.DRAFT_KEY));
  assert.deepEqual(plain(stored.media), [{ id: 'm', name: 'm.png', mime: 'application/octet-stream', size: 0, kind: 'image' }]);
});

test('export is refused with the validation errors, then with the missing files; otherwise saved as {activityId}.json', async () => {
  const { session, saved, statuses } = fakeSession();
  assert.equal(await session.exportJSON(), false);
  assert.deepEqual(statuses.pop(), ['Nema definiranih koraka.', true]);
  session.update({ ...session.config, steps: [step], media: [{ id: 'x', name: 'zvuk.mp3' }, { id: 'y', name: 'slika.png' }] });
  assert.equal(await session.exportJSON(), false);
  assert.deepEqual(statuses.pop(), ['Nije moguće izvesti: nedostaju lokalne datoteke za zvuk.mp3, slika.png.', true]);
  session.update({ ...session.config, media: [] });
  assert.equal(await session.exportJSON(), true);
  assert.equal(saved[0][0], 'new-tallomy-activity.json');
  assert.match(saved[0][1], /^\{\n {2}"/);
  assert.deepEqual(statuses.pop(), ['Konfiguracija je izvezena kao prijenosni JSON s ugrađenim medijima.', false]);
});

test('an export the teacher cancels, or one that fails, says so instead of reporting it done', async () => {
  const cases = [
    [() => downloads.CANCELED, ['Izvoz je otkazan: datoteka nije spremljena.', false]],
    [() => { throw new Error('Disk full'); }, ['Izvoz nije uspio: Disk full', true]],
    [() => Promise.reject('The folder is read-only.'), ['Izvoz nije uspio: The folder is read-only.', true]],
  ];
  for (const [answer, status] of cases) {
    const { session, saved, statuses } = fakeSession({ draft: { steps: [step] }, answer });
    assert.equal(await session.exportJSON(), false);
    assert.equal(saved.length, 1, 'the save was asked for');
    assert.deepEqual(statuses.pop(), status);
  }
  const unreadable = fakeSession({ draft: { steps: [step], media: [{ id: 'm', name: 'm.png' }] }, records: new Map([['m', { id: 'm', get blob() { throw new Error('The media store is closed.'); } }]]) });
  assert.equal(await unreadable.session.exportJSON(), false);
  assert.deepEqual(unreadable.statuses.pop(), ['Izvoz nije uspio: The media store is closed.', true]);
});

test('the preview hands the definition over and reloads as a participant; a cancelled question stays', async () => {
  const cancelled = fakeSession({ draft: { steps: [step] }, leave: false });
  assert.equal(await cancelled.session.preview(), false);
  assert.deepEqual(cancelled.assigned, []);
  const { session, win, assigned } = fakeSession({ draft: { steps: [step] } });
  assert.equal(await session.preview(), true);
  assert.equal(JSON.parse(win.sessionStorage.getItem(parts.session.PREVIEW_KEY)).steps[0].id, 'a');
  const address = new URL(assigned[0]);
  assert.equal(address.searchParams.has('activityAuthor'), false);
  assert.deepEqual(['smoke', 'activity', 'activityDraft', 'resetActivity', 'activityAdmin'].map((name) => address.searchParams.get(name)), ['1', '1', '1', '1', '1']);
});

test('an imported definition whose starting workbook is past the limits of an opened file is refused with that message', async () => {
  const { session, statuses } = fakeSession({ draft: { activityId: 'before', steps: [step] } });
  const file = (definition) => ({ text: async () => JSON.stringify(definition) });
  const sheets = Array.from({ length: 129 }, (_, index) => ({ id: `s${index}`, name: `List${index}`, cells: [] }));
  assert.equal(await session.importFile(file({ activityId: 'after', steps: [step], initialWorkbook: { sheets } })), false);
  assert.deepEqual(statuses.pop(), ['Uvoz nije uspio: The workbook must have between 1 and 128 worksheets.', true]);
  assert.equal(session.config.activityId, 'before');
  assert.equal(await session.importFile(file({ activityId: 'after', steps: [step], initialWorkbook: { sheets: sheets.slice(0, 2) } })), true);
  assert.equal(session.config.activityId, 'after');
});
