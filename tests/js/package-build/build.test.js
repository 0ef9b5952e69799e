'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const zlib = require('node:zlib');
const {
  PACKAGE_OPTIONS,
  MISSING_KEY,
  loadPackagePage,
  identityFromSeed,
  plain,
} = require('./package-page.js');

const T1 = '2026-03-01T09:30:00.000Z';
const T2 = '2026-03-02T10:00:00.000Z';
const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
const MANIFEST_KEYS = [
  'schema', 'version', 'mime', 'app', 'kind', 'projectId', 'title', 'createdAt', 'updatedAt',
  'contentPath', 'contentSha256', 'evidenceSha256', 'evidence',
];
const OWN_ENTRIES = ['manifest.json', 'workbook.json', 'creation-evidence.json'];

const page = loadPackagePage();
const { api, evidence, schema, zip, Model } = page;
const text = (bytes) => new TextDecoder().decode(bytes);
const eventTypes = (record) => plain(record.events.map((event) => event.type));

// A workbook document as the editor hands it over: made by the model, normalised.
function workbookDocument(edit) {
  const model = new Model.WorkbookModel();
  model.setRaw(model.sheets[0], 0, 0, '12,5');
  model.setRaw(model.sheets[0], 1, 0, '=A1*2');
  if (edit) edit(model);
  return schema.normalize('tallomy', model.toJSON());
}

// A defined name of workbook scope holding a formula, as the model keeps one.
const namedFormula = (model, name, fields = {}) => ({ id: `name-${name}`, name, sheetId: model.sheets[0].id, scope: 'workbook', description: '', formula: '=1', ...fields });

function firstSave(content = workbookDocument(), options = {}, on = page) {
  return on.api.build(content, {
    ...PACKAGE_OPTIONS,
    title: 'Book1',
    studentOwnerMode: 'required',
    studentOwner: { firstName: '  Ana ', lastName: 'Kos' },
    eventType: 'create-and-save',
    timestamp: T1,
    ...options,
  });
}

function saveAgain(previous, content, options = {}, on = page) {
  return on.api.build(content, {
    ...PACKAGE_OPTIONS,
    previousBytes: previous.buffer,
    title: 'Book1',
    studentOwnerMode: 'required',
    eventType: 'save',
    timestamp: T2,
    ...options,
  });
}

async function entriesOf(bytes) {
  const reader = await zip.open(bytes);
  return plain(reader.list()).map((name) => ({ name, method: reader.entry(name).method, reader }));
}

test('the package layer composes the build; require gives the same member', () => {
  assert.ok(Object.isFrozen(api));
  assert.equal(typeof api.build, 'function');
  const required = require('../../../editor/assets/js/vemra-suitex/vemra-kovena-package-browser.js');
  assert.equal(typeof required.build, 'function');
});

test('the first save writes the owner and the creation, sealed, in the package layout', async () => {
  const content = workbookDocument();
  const before = JSON.stringify(content);
  const result = await firstSave(content);
  assert.equal(JSON.stringify(content), before, 'the given document is not changed');

  const entries = await entriesOf(result.buffer);
  assert.deepEqual(entries.map((entry) => entry.name), OWN_ENTRIES);
  assert.deepEqual(entries.map((entry) => entry.method), [0, 0, 0]);
  const reader = entries[0].reader;
  assert.equal(text(await reader.read('workbook.json')), JSON.stringify(content, null, 2) + '\n');

  const { manifest, authorship } = result;
  assert.deepEqual(Object.keys(manifest), MANIFEST_KEYS);
  assert.match(manifest.projectId, UUID_V4);
  const evidenceText = text(await reader.read('creation-evidence.json'));
  assert.deepEqual(plain(manifest), {
    ...PACKAGE_OPTIONS,
    projectId: manifest.projectId,
    title: 'Book1',
    createdAt: content.createdAt,
    updatedAt: T1,
    contentSha256: await api.sha256(JSON.stringify(content, null, 2) + '\n'),
    evidenceSha256: await api.sha256(evidenceText),
    evidence: { algorithm: 'Ed25519 + SHA-256 chained events', eventCount: 2, signerId: page.identity.signerId },
  });
  assert.equal(text(await reader.read('manifest.json')), JSON.stringify(manifest, null, 2) + '\n');

  assert.deepEqual(Object.keys(authorship),
    ['version', 'createdAt', 'sessions', 'events', 'checkpoints', 'submission', 'studentOwner', 'integrity']);
  assert.equal(authorship.createdAt, T1);
  assert.deepEqual(plain(authorship.studentOwner), {
    version: 1, firstName: 'Ana', lastName: 'Kos', fullName: 'Ana Kos',
    projectId: manifest.projectId, signerId: page.identity.signerId, lockedAt: T1,
  });
  const [lock, save] = authorship.events;
  assert.deepEqual([lock.type, lock.label, save.type, save.label],
    ['student-owner-locked', 'Student name registered and locked', 'create-and-save', 'Project created and saved']);
  assert.deepEqual(plain(lock.details), {
    firstName: 'Ana', lastName: 'Kos', projectId: manifest.projectId, signerId: page.identity.signerId, legacyDocument: false,
  });
  assert.deepEqual(plain(save.details), { contentSha256: manifest.contentSha256, kind: 'spreadsheet' });
  assert.deepEqual(plain(authorship.events.map((event) => event.time)), [T1, T1]);
  assert.equal(authorship.integrity.signerId, page.identity.signerId);

  assert.deepEqual(plain(result.verification), {
    status: 'verified', signerId: page.identity.signerId, contentSha256: manifest.contentSha256, eventCount: 2,
  });
  const reopened = await api.inspect(result.buffer);
  assert.deepEqual(plain(reopened.content), plain(content));
  const model = new Model.WorkbookModel(schema.migrate('tallomy', reopened.content).content);
  assert.equal(model.getCell(model.sheets[0], 1, 0).f, '=A1*2');
});

test('later saves keep the project, the owner and the log, and add what happened', async () => {
  const first = await firstSave();
  const changed = workbookDocument((model) => model.setRaw(model.sheets[0], 2, 2, 'new'));
  const cases = [
    { name: 'unchanged save', content: first.content, options: {}, added: ['save'], labels: ['Project saved'] },
    {
      name: 'save after a change',
      content: changed,
      options: {},
      added: ['content-modified', 'save'],
      labels: ['Workbook content changed', 'Project saved'],
    },
    { name: 'save as', content: first.content, options: { eventType: 'save-as' }, added: ['save-as'], labels: ['Project saved'] },
    {
      name: 'the same names given again',
      content: first.content,
      options: { studentOwner: { firstName: 'Ana', lastName: '  Kos' } },
      added: ['save'],
      labels: ['Project saved'],
    },
  ];
  for (const { name, content, options, added, labels } of cases) {
    const next = await saveAgain(first, content, options);
    const events = next.authorship.events;
    assert.deepEqual(eventTypes(next.authorship), ['student-owner-locked', 'create-and-save', ...added], name);
    assert.deepEqual(plain(events.slice(2).map((event) => event.label)), labels, name);
    assert.deepEqual(plain(events.slice(2).map((event) => event.time)), added.map(() => T2), name);
    assert.deepEqual(plain(events.slice(0, 2)), plain(first.authorship.events), name);
    assert.deepEqual(plain(next.authorship.studentOwner), plain(first.authorship.studentOwner), name);
    assert.equal(next.authorship.createdAt, T1, name);
    assert.equal(next.manifest.projectId, first.manifest.projectId, name);
    assert.equal(next.manifest.createdAt, first.manifest.createdAt, name);
    assert.equal(next.manifest.updatedAt, T2, name);
    assert.equal(next.manifest.evidence.eventCount, 2 + added.length, name);
    assert.equal(next.verification.status, 'verified', name);
  }
  const modified = (await saveAgain(first, changed)).authorship.events[2];
  assert.deepEqual(plain(modified.details), {
    kind: 'spreadsheet',
    previousContentSha256: first.manifest.contentSha256,
    contentSha256: await api.sha256(evidence.jsonBytes(changed)),
  });
});

test('the identity asked for is the owner\'s once there is one', async () => {
  const fresh = loadPackagePage();
  const first = await firstSave(undefined, {}, fresh);
  await saveAgain(first, first.content, {}, fresh);
  const wanted = fresh.hostBridge.calls
    .filter((call) => call.command === 'evidence_identity')
    .map((call) => call.args.signerId);
  assert.deepEqual(wanted, [null, fresh.identity.signerId]);
});

// A package made by another tool: unsigned, no owner, an extra manifest key and a
// recording entry stored compressed.
async function foreignPackage(content) {
  const recording = Buffer.from('pointer moves '.repeat(40));
  const compressed = zlib.deflateRawSync(recording);
  const record = await api.appendEvent(api.createRecord(T1), { type: 'import', time: T1 });
  const manifest = {
    schema: 'vemra.tallomy',
    version: '1',
    producer: 'Lab tool',
    projectId: 'lab-project-7',
    recording: { path: 'media/recording.bin', sha256: await api.sha256(recording) },
    contentSha256: await api.sha256(evidence.jsonBytes(content)),
    evidenceSha256: await api.sha256(evidence.jsonBytes(record)),
    createdAt: '2025-09-01T08:00:00.000Z',
  };
  const carried = { name: 'media/recording.bin', compressedData: compressed, method: 8, size: recording.length, crc32: zlib.crc32(recording) };
  const bytes = zip.buildHybrid([
    { name: 'notes.txt', data: 'first entry' },
    { name: 'manifest.json', data: evidence.jsonBytes(manifest) },
    { name: 'workbook.json', data: evidence.jsonBytes(content) },
    carried,
    { name: 'creation-evidence.json', data: evidence.jsonBytes(record) },
  ]);
  return { buffer: bytes, manifest, carried };
}

test('a package from elsewhere keeps its extra keys and entries and gets its owner', async () => {
  const content = workbookDocument();
  const foreign = await foreignPackage(content);
  const result = await saveAgain(foreign, content, { studentOwner: { firstName: 'Ivo', lastName: 'Horvat' } });

  assert.deepEqual(Object.keys(result.manifest), [
    'schema', 'version', 'producer', 'projectId', 'recording', 'contentSha256', 'evidenceSha256', 'createdAt',
    'mime', 'app', 'kind', 'title', 'updatedAt', 'contentPath', 'evidence',
  ]);
  assert.equal(result.manifest.version, 1);
  assert.equal(result.manifest.producer, 'Lab tool');
  assert.equal(result.manifest.projectId, 'lab-project-7');
  assert.equal(result.manifest.createdAt, '2025-09-01T08:00:00.000Z');
  assert.deepEqual(plain(result.manifest.recording), foreign.manifest.recording);

  assert.deepEqual(eventTypes(result.authorship), ['import', 'student-owner-locked', 'save']);
  assert.equal(result.authorship.events[1].details.legacyDocument, true);
  assert.equal(result.authorship.studentOwner.projectId, 'lab-project-7');

  const reader = await zip.open(result.buffer);
  assert.deepEqual(plain(reader.list()), [...OWN_ENTRIES, 'notes.txt', 'media/recording.bin']);
  const kept = reader.compressedEntry('media/recording.bin');
  assert.deepEqual([kept.method, kept.size, kept.crc32], [8, foreign.carried.size, foreign.carried.crc32]);
  assert.deepEqual(Buffer.from(kept.compressedData), foreign.carried.compressedData);
  assert.equal(text(await reader.read('notes.txt')), 'first entry');

  // Saved once more, the carried entries and the key stay, and no second owner event appears.
  const again = await saveAgain(result, content);
  assert.deepEqual(eventTypes(again.authorship), ['import', 'student-owner-locked', 'save', 'save']);
  assert.deepEqual(plain((await zip.open(again.buffer)).list()), [...OWN_ENTRIES, 'notes.txt', 'media/recording.bin']);
});

test('a signed package without an owner asks for one on its next save', async () => {
  const unowned = await firstSave(undefined, { studentOwnerMode: 'optional', studentOwner: undefined });
  assert.deepEqual(eventTypes(unowned.authorship), ['create-and-save']);
  assert.equal('studentOwner' in unowned.authorship, false);
  assert.equal(unowned.verification.status, 'verified');

  await assert.rejects(saveAgain(unowned, unowned.content), { message: 'First name and family name are required.' });
  const owned = await saveAgain(unowned, unowned.content, { studentOwner: { firstName: 'Ana', lastName: 'Kos' } });
  assert.deepEqual(eventTypes(owned.authorship), ['create-and-save', 'student-owner-locked', 'save']);
  assert.equal(owned.authorship.events[1].details.legacyDocument, true);
  assert.equal(owned.authorship.studentOwner.projectId, unowned.manifest.projectId);
});

test('the manifest title and creation time fall back in order', async () => {
  const cases = [
    [{ title: 'Marks' }, { title: 'Doc', createdAt: '2024-01-01T00:00:00.000Z' }, 'Marks', '2024-01-01T00:00:00.000Z'],
    [{ title: '' }, { title: 'Doc', metadata: { title: 'Meta' } }, 'Doc', T1],
    [{}, { metadata: { title: 'Meta', createdAt: '2023-05-05T05:05:05.000Z' } }, 'Meta', '2023-05-05T05:05:05.000Z'],
    [{ title: null }, { title: 7 }, '7', T1],
    [{}, {}, 'Untitled', T1],
  ];
  for (const [options, content, title, createdAt] of cases) {
    const { manifest } = await firstSave({ ...content, sheets: [{ name: 'S', cells: [] }] }, { title: undefined, ...options });
    assert.deepEqual([manifest.title, manifest.createdAt], [title, createdAt], JSON.stringify([options, content]));
  }
});

test('the project id option serves only a first save', async () => {
  const first = await firstSave(undefined, { projectId: 'given-project' });
  assert.equal(first.manifest.projectId, 'given-project');
  const next = await saveAgain(first, first.content, { projectId: 'other-project' });
  assert.equal(next.manifest.projectId, 'given-project');
});

test('the content-changed label follows the package kind', async () => {
  const before = workbookDocument();
  const after = workbookDocument((model) => model.setRaw(model.sheets[0], 5, 5, 'x'));
  const labels = [
    ['spreadsheet', 'Workbook content changed'],
    ['document', 'Document content changed'],
    ['presentation', 'Presentation content changed'],
    ['course', 'Project content changed'],
    ['constructor', 'Project content changed'],
  ];
  for (const [kind, label] of labels) {
    const first = await firstSave(before, { kind });
    const next = await saveAgain(first, after, { kind });
    const modified = next.authorship.events[2];
    assert.deepEqual([modified.type, modified.label, modified.details.kind, next.manifest.kind],
      ['content-modified', label, kind, kind]);
  }
});

test('further events come before the save event, stamped with the build time unless they carry one', async () => {
  const result = await firstSave(undefined, {
    extraEvidenceEvents: [{ type: 'paste', details: { cells: 4 } }, 'ignored', { type: 'import', time: '2026-02-01T00:00:00.000Z' }],
  });
  const events = result.authorship.events;
  assert.deepEqual(eventTypes(result.authorship), ['student-owner-locked', 'paste', 'import', 'create-and-save']);
  assert.deepEqual(plain(events.map((event) => event.time)), [T1, T1, '2026-02-01T00:00:00.000Z', T1]);
  assert.equal(result.verification.status, 'verified');
});

// One byte of workbook.json changed in place: the digit of 12.5 becomes 13.5.
async function tampered(bytes) {
  const copy = Uint8Array.from(bytes);
  const reader = await zip.open(copy);
  const entry = reader.entry('workbook.json');
  const nameLength = copy[entry.localOffset + 26] | (copy[entry.localOffset + 27] << 8);
  const start = entry.localOffset + 30 + nameLength;
  const at = text(copy.subarray(start, start + entry.compressedSize)).indexOf('12.5');
  assert.ok(at > 0);
  copy[start + at + 1] = '3'.charCodeAt(0);
  return copy;
}

test('the build refuses, with the message of the step that failed', async () => {
  const owned = await firstSave();
  const cases = [
    ['a list as content', () => api.build([], PACKAGE_OPTIONS), 'Project content is required.'],
    ['no content', () => api.build(null, PACKAGE_OPTIONS), 'Project content is required.'],
    ['text as content', () => api.build('{}', PACKAGE_OPTIONS), 'Project content is required.'],
    ['previous bytes that are no package', () => saveAgain({ buffer: new Uint8Array(10) }, owned.content), 'Invalid ZIP package.'],
    [
      'a previous package whose workbook was changed',
      async () => saveAgain({ buffer: await tampered(owned.buffer) }, owned.content),
      'Vemra Tallomy content integrity check failed.',
    ],
    ['a first save without names', () => firstSave(undefined, { studentOwner: undefined }), 'First name and family name are required.'],
    [
      'a first save with a one-letter name',
      () => firstSave(undefined, { studentOwner: { firstName: 'A', lastName: 'Kos' } }),
      'Enter a valid first name and family name (2\u201380 characters each).',
    ],
    [
      'other names for an owned package',
      () => saveAgain(owned, owned.content, { studentOwner: { firstName: 'Ana', lastName: 'Kosi' } }),
      'Student name is permanently locked after first save.',
    ],
  ];
  for (const [name, run, message] of cases) {
    await assert.rejects(run(), { message }, name);
  }
});

test('the check of a built package reads what the archive holds, given the build\'s own bytes and digest', async () => {
  const owned = await firstSave();
  const built = { bytes: await (await zip.open(owned.buffer)).read('workbook.json'), digest: owned.manifest.contentSha256 };
  const checked = await evidence.inspectBuilt(owned.buffer, built);
  assert.deepEqual(plain(checked.verification), plain((await api.inspect(owned.buffer)).verification));
  await assert.rejects(evidence.inspectBuilt(await tampered(owned.buffer), built),
    { message: 'Vemra Tallomy content integrity check failed.' });
  const unaligned = new Uint8Array(built.bytes.length + 1);
  unaligned.set(built.bytes, 1);
  const shifted = { bytes: unaligned.subarray(1), digest: built.digest };
  assert.equal((await evidence.inspectBuilt(owned.buffer, shifted)).verification.contentSha256, built.digest);
  await assert.rejects(evidence.inspectBuilt(await tampered(owned.buffer), shifted),
    { message: 'Vemra Tallomy content integrity check failed.' });
});

test('the check of a built package refuses what a faulty archive writer made of it, as an opening would', async () => {
  const entryChanged = (name, change) => (entries) =>
    entries.map((entry) => (entry.name === name ? { ...entry, data: new TextEncoder().encode(change(text(entry.data))) } : entry));
  const cases = [
    ['a workbook key changed', entryChanged('workbook.json', (json) => json.replace('"sheets"', '"sheetz"')),
      'Vemra Tallomy content integrity check failed.'],
    ['the workbook cut short', entryChanged('workbook.json', (json) => json.slice(0, -3)), 'Invalid Vemra Tallomy project package.'],
    ['the workbook left out', (entries) => entries.filter((entry) => entry.name !== 'workbook.json'),
      'Vemra Tallomy project is missing workbook.json.'],
    ['another digest in the manifest', entryChanged('manifest.json', (json) => json.replace(/("contentSha256": ")./, '$1g')),
      'Vemra Tallomy content integrity check failed.'],
    ['a log label changed', entryChanged('creation-evidence.json', (json) => json.replace('created and saved', 'created, saved')),
      'Vemra Tallomy Creation Evidence hash does not match the package.'],
    // The same document in another layout is what an opening accepts.
    ['the workbook written compact', entryChanged('workbook.json', (json) => JSON.stringify(JSON.parse(json))), null],
  ];
  for (const [name, fault, message] of cases) {
    const faulty = loadPackagePage({ archiveWriter: (core) => ({ ...core, buildHybrid: (entries) => core.buildHybrid(fault(entries)) }) });
    const content = workbookDocument();
    const saving = firstSave(content, {}, faulty);
    if (message) {
      await assert.rejects(saving, { message }, name);
      continue;
    }
    const saved = await saving;
    assert.equal(saved.verification.status, 'verified', name);
    assert.deepEqual(plain(saved.content), plain(content), name);
    assert.equal((await faulty.api.inspect(saved.buffer)).verification.contentSha256, saved.manifest.contentSha256, name);
  }
});

test('the check of a built package sees its workbook changed in the buffer it was printed into', async () => {
  // The archive is laid out around the print, so the change is in the printed bytes too.
  const changedInPlace = (core) => ({
    ...core,
    buildHybrid(entries) {
      const bytes = core.buildHybrid(entries);
      const printed = entries.find((entry) => entry.name === 'workbook.json').data;
      assert.equal(bytes.buffer, printed.buffer, 'the archive is in the print\'s buffer');
      const at = Buffer.from(bytes.buffer, bytes.byteOffset, bytes.length).indexOf('"sheets"');
      bytes[at + 6] = 'z'.charCodeAt(0);
      return bytes;
    },
  });
  const faulty = loadPackagePage({ archiveWriter: changedInPlace });
  await assert.rejects(firstSave(workbookDocument(), {}, faulty), { message: 'Vemra Tallomy content integrity check failed.' });
});

test('a save over a package inspected before skips its check only while the array holds the same bytes', async () => {
  const verifications = () => page.hostBridge.calls.filter((call) => call.command === 'evidence_verify').length;
  const content = workbookDocument();
  const first = await firstSave(content);
  const cases = [
    ['the same array, unchanged', () => first, 1],
    ['equal bytes in another array', () => ({ buffer: Uint8Array.from(first.buffer) }), 2],
  ];
  for (const [name, previous, expected] of cases) {
    const before = verifications();
    const saved = await saveAgain(previous(), content);
    assert.equal(verifications() - before, expected, name);
    assert.deepEqual(eventTypes(saved.authorship), [...eventTypes(first.authorship), 'save'], name);
    assert.equal(saved.manifest.projectId, first.manifest.projectId, name);
  }
  first.buffer.set(await tampered(first.buffer));
  await assert.rejects(saveAgain(first, content), { message: 'Vemra Tallomy content integrity check failed.' },
    'the same array changed in place is checked again');
});

test('a save over a package changed in place anywhere after its check inspects it again', async () => {
  const verifications = () => page.hostBridge.calls.filter((call) => call.command === 'evidence_verify').length;
  const content = workbookDocument();
  // Where one byte changes: before the workbook entry's data, inside it, after it, in the directory.
  const dataOf = async (bytes, name) => {
    const entry = (await zip.open(bytes)).entry(name);
    const start = entry.localOffset + 30 + (bytes[entry.localOffset + 26] | (bytes[entry.localOffset + 27] << 8));
    return { start, text: text(bytes.subarray(start, start + entry.compressedSize)) };
  };
  const inEntry = (name, find) => async (bytes) => {
    const { start, text: stored } = await dataOf(bytes, name);
    return start + stored.indexOf(find) + 1;
  };
  const cases = [
    ['the manifest\'s title', inEntry('manifest.json', '"Book1"'), null],
    ['the workbook', inEntry('workbook.json', '12.5'), 'Vemra Tallomy content integrity check failed.'],
    ['the evidence log', inEntry('creation-evidence.json', '"create-and-save"'), 'Vemra Tallomy Creation Evidence hash does not match the package.'],
    ['the directory', async (bytes) => new DataView(bytes.buffer, bytes.byteOffset).getUint32(bytes.length - 6, true) + 4, null],
  ];
  for (const [name, where, message] of cases) {
    const first = await firstSave(content);
    const at = await where(first.buffer);
    first.buffer[at] ^= 1;
    const before = verifications();
    if (message) {
      await assert.rejects(saveAgain(first, content), { message }, name);
    } else {
      await saveAgain(first, content);
      assert.equal(verifications() - before, 2, `${name}: inspected again, then the new package checked`);
    }
  }
});

test('an owned package cannot be saved on a computer without the owner\'s key', async () => {
  const owned = await firstSave();
  const elsewhere = loadPackagePage({ identity: identityFromSeed(Buffer.alloc(32, 9)) });
  await assert.rejects(saveAgain(owned, owned.content, {}, elsewhere), (error) => error === MISSING_KEY);
  assert.deepEqual(elsewhere.hostBridge.calls.map((call) => call.command).filter((c) => c !== 'evidence_verify'),
    ['evidence_identity'], 'nothing is signed');
});

test('an identity other than the owner\'s cannot re-sign the package', async () => {
  const owned = await firstSave();
  const other = identityFromSeed(Buffer.alloc(32, 11));
  const { fakeBridge } = require('../evidence/fake-host.js');
  const real = fakeBridge(page.identity);
  // A host that answers its own identity whatever id is asked for.
  const careless = {
    invoke: (command, args) =>
      command === 'evidence_identity'
        ? Promise.resolve({ signerId: other.signerId, publicSpki: other.publicKey })
        : real.invoke(command, args),
  };
  const on = loadPackagePage({ hostBridge: careless });
  await assert.rejects(saveAgain(owned, owned.content, {}, on), {
    message: 'Student identity is locked to the original signing key; this computer cannot change or re-sign it.',
  });
});

test('without the host there is no signing identity', async () => {
  const hostless = loadPackagePage({ hostBridge: null });
  await assert.rejects(firstSave(undefined, {}, hostless), { message: 'The signing identity is not available.' });
});

test('the build refuses what an opening would refuse or cut before it signs anything; at each limit the package opens again as saved', async () => {
  const fresh = loadPackagePage();
  const signed = () => fresh.hostBridge.calls.filter((call) => call.command === 'evidence_sign').length;
  const cases = [
    ['129 sheets', (model) => {
      for (let i = 1; i < 129; i += 1) model.addSheet();
    }, 'The workbook must have between 1 and 128 worksheets.'],
    ['a formula of 8,193 characters', (model) => model.setRaw(model.sheets[0], 3, 2, '=' + '1'.repeat(8193)),
      'The formula in cell C4 of the sheet "Sheet1" is longer than 8,192 characters.'],
    ['a text of 32,768 characters', (model) => model.setRaw(model.sheets[0], 0, 1, 'x'.repeat(32768)),
      'The text in cell B1 of the sheet "Sheet1" is longer than 32,767 characters.'],
    ['two sheets named alike', (model) => {
      model.addSheet('Marks');
      model.sheets[0].name = 'marks';
    }, 'The sheet name "Marks" is used by more than one sheet.'],
    ['201 conditional formats', (model) => {
      model.sheets[0].conditionalFormats = Array.from({ length: 201 }, (_, i) => ({ id: `cf-${i}`, type: 'cell' }));
    }, 'The sheet "Sheet1" holds more than 200 conditional formats.'],
    // Opening would keep the first 500 names and cut these texts without a word.
    ['501 names', (model) => {
      model.namedRanges = Array.from({ length: 501 }, (_, i) => namedFormula(model, `N${i}`));
    }, 'The workbook holds more than 500 names.'],
    ['a name formula of 32,768 characters', (model) => {
      model.namedRanges = [namedFormula(model, 'Total', { formula: '=' + '1'.repeat(32767) })];
    }, 'The formula of the name "Total" is longer than 32,767 characters.'],
    ['a name description of 256 characters', (model) => {
      model.namedRanges = [namedFormula(model, 'Total', { description: 'd'.repeat(256) })];
    }, 'The description of the name "Total" is longer than 255 characters.'],
    ['an author of 256 characters', (model) => {
      model.properties.author = 'a'.repeat(256);
    }, "The workbook's author is longer than 255 characters."],
    ['a description of 5,001 characters', (model) => {
      model.properties.description = 'd'.repeat(5001);
    }, "The workbook's description is longer than 5,000 characters."],
    // A document made other than by the model's own methods, which cut.
    ['a comment of 20 MB', (model) => {
      model.sheets[0].comments = [{ id: 'comment-1', row: 1, col: 27, text: 'c'.repeat(20 * 1024 * 1024), author: 'Ana' }];
    }, 'The comment on cell AB2 of the sheet "Sheet1" is longer than 10,000 characters.'],
  ];
  for (const [label, edit, message] of cases) {
    const before = signed();
    await assert.rejects(firstSave(workbookDocument(edit), {}, fresh), { message }, label);
    assert.equal(signed(), before, `${label}: nothing was signed`);
  }
  const atLimits = workbookDocument((model) => {
    for (let i = 1; i < 128; i += 1) model.addSheet();
    model.namedRanges = Array.from({ length: 500 }, (_, i) => namedFormula(model, `N${i}`, { description: 'd'.repeat(255) }));
    model.namedRanges[0].formula = '=' + '1'.repeat(32766);
    model.properties.author = 'a'.repeat(255);
    model.properties.description = 'd'.repeat(5000);
    model.setRaw(model.sheets[0], 3, 2, '=' + '1'.repeat(8192));
    model.setRaw(model.sheets[0], 0, 1, 'x'.repeat(32767));
    model.addComment(model.sheets[0], 1, 1, 'c'.repeat(10000), 'Ana');
  });
  assert.equal(atLimits.namedRanges.length, 500);
  assert.equal(atLimits.sheets[0].comments[0].text.length, 10000);
  const saved = await firstSave(atLimits, {}, fresh);
  const reopened = await fresh.api.inspect(saved.buffer);
  assert.deepEqual(plain(reopened.warnings), []);
  assert.deepEqual(plain(reopened.content), plain(atLimits));
  assert.deepEqual(plain(new Model.WorkbookModel(reopened.content).toJSON()), plain(atLimits));
});
