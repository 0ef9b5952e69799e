'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');
const { golden, identityFromSeed, signText, fakeBridge } = require('./fake-host.js');
const { CHART_SCRIPTS } = require('../charts-record/load-charts.js');
const { MODEL_SCRIPTS } = require('../workbook-model/load-model.js');
const { PACKAGE_LAYER } = require('../helpers/package-layer.js');

// The workbook model first: it owns the limits the package layer reads under.
const SCRIPTS = [...CHART_SCRIPTS, ...MODEL_SCRIPTS, ...pageScripts(
  'editor/assets/js/vemra-suitex/vemra-package-core.js',
  'editor/assets/js/vemra-suitex/vemra-student-owner.js',
  'editor/assets/js/vemra-suitex/vemra-desktop-evidence.js',
), ...PACKAGE_LAYER];

const identity = identityFromSeed(Buffer.alloc(32, 7));

function loadPage(bridgeIdentity = identity) {
  const hostBridge = fakeBridge(bridgeIdentity);
  const page = loadScripts(SCRIPTS, { crypto, DecompressionStream, hostBridge });
  return {
    hostBridge,
    api: page.VemraKovenaPackageBrowser,
    parts: page.VemraKovenaPackageBrowserParts.evidence,
    print: page.VemraKovenaPackageBrowserParts.jsonPrint,
    reader: page.VemraKovenaPackageBrowserParts.jsonRead,
    limits: page.VemraKovenaPackageBrowserParts.limits,
    owner: page.VemraStudentOwner,
    zip: page.VemraPackageCore,
  };
}

const { api, parts, print, reader, limits, owner, zip } = loadPage();
const plain = (value) => JSON.parse(JSON.stringify(value));
const text = (bytes) => new TextDecoder().decode(bytes);

async function ownedRecord(projectId = 'project-1', signerId = identity.signerId) {
  let record = api.createRecord('2026-03-01T09:30:00.000Z');
  record.studentOwner = owner.create({ firstName: 'Ana', lastName: 'Kos' }, projectId, signerId, '2026-03-01T09:30:00.000Z');
  const { firstName, lastName } = record.studentOwner;
  record = await api.appendEvent(record, { type: 'student-owner-locked', details: { firstName, lastName, projectId, signerId } });
  return record;
}

async function savedRecord(content, record) {
  const contentSha256 = await api.sha256(parts.jsonBytes(content));
  return api.appendEvent(record, { type: 'save', label: 'Save', details: { contentSha256 } });
}

// A package as the build writes it; `edit` may change the manifest or the entries' bytes.
async function makePackage({ content, record, edit = {} }) {
  const manifest = {
    schema: 'vemra.tallomy',
    version: 1,
    projectId: 'project-1',
    contentSha256: await api.sha256(parts.jsonBytes(content)),
    evidenceSha256: await api.sha256(parts.jsonBytes(record)),
    ...edit.manifest,
  };
  const entries = {
    'manifest.json': parts.jsonBytes(manifest),
    'workbook.json': parts.jsonBytes(content),
    'creation-evidence.json': parts.jsonBytes(record),
    ...edit.entries,
  };
  return zip.buildStored(Object.entries(entries).filter(([, data]) => data !== undefined).map(([name, data]) => ({ name, data })));
}

async function sealedOwnedPackage(content = { sheets: [{ name: 'Sheet1', cells: { A1: 1.5, B1: 'text' } }] }) {
  const record = await api.seal(await savedRecord(content, await ownedRecord()));
  return { content, record, bytes: await makePackage({ content, record }) };
}

test('the package layer is one frozen global, also loadable with require', () => {
  assert.ok(Object.isFrozen(api));
  assert.equal(api.VERSION, '0.19.0-WIP');
  for (const name of ['sha256', 'createRecord', 'appendEvent', 'seal', 'verify', 'inspect']) {
    assert.equal(typeof api[name], 'function', name);
  }
  const required = require('../../../editor/assets/js/vemra-suitex/vemra-kovena-package-browser.js');
  assert.equal(required.VERSION, '0.19.0-WIP');
});

test('sha256 hashes text as UTF-8 and bytes as they are', async () => {
  assert.equal(await api.sha256('abc'), 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
  assert.equal(await api.sha256(new Uint8Array([0x61, 0x62, 0x63])), await api.sha256('abc'));
  assert.equal(await api.sha256('\u00e9'), await api.sha256(new Uint8Array([0xc3, 0xa9])));
});

test('printed JSON follows the hashed text rules', () => {
  const cases = [
    [12, '12'], [-3, '-3'], [0.1, '0.1'], [0.1 + 0.2, '0.30000000000000004'], [0.000001, '0.000001'],
    [1e21, '1e+21'], [1.5e-7, '1.5e-7'], [-0, '0'], [NaN, 'null'], [Infinity, 'null'],
    ['"\\\b\t\n\f\r\u0001/\u00e9\u2028', '"\\"\\\\\\b\\t\\n\\f\\r\\u0001/\u00e9\u2028"'], ['\ud800', '"\\ud800"'],
    [{ b: 1, 10: 2, a: undefined, 2: 3 }, '{"2":3,"10":2,"b":1}'],
  ];
  for (const [value, expected] of cases) assert.equal(parts.compactJson(value), expected, expected);
  assert.equal(text(parts.jsonBytes({ a: [1, {}], b: [] })), '{\n  "a": [\n    1,\n    {}\n  ],\n  "b": []\n}\n');
});

// Values whose print is easy to get wrong: texts that need escapes, numbers at
// the edges of their printed forms, keys, and what JSON leaves out, turns into
// null or asks the engine for.
const TRICKY_TEXTS = ['{"a":[1]}', 'x\\', '\\"', 'q\\\\"z:,', '\u00e9\u4e2d\ud83d\ude00', '\ud800', '\n\t', ''];

function trickyValues() {
  const tricky = TRICKY_TEXTS;
  const values = [
    { sheets: [{ name: tricky[0], cells: [[0, 1, { v: tricky[1] }], [2, 3, { v: tricky[2], f: null }]] }], empty: {}, none: [] },
    tricky.map((item) => ({ [item]: [item, [], {}, [[{}]]] })),
    { nested: { deeper: { deepest: [1.5, -0, 1e21, true, false, null, undefined, () => 1] } }, dropped: undefined },
    { when: new Date(0), custom: { toJSON: () => ({ made: [tricky[3]] }) } },
    [], {}, 'plain', 7, null,
    // Numbers at the edges of their printed forms.
    [-0, 0, 9, 10, 2147483647, 2147483648, -1, 0.5, 1e21, 1e-7, 5e-324, Number.MAX_VALUE, 2 ** 53 + 2, -1e300, NaN, -Infinity],
    // Every control character, the last ASCII one and texts beyond ASCII.
    [Array.from({ length: 32 }, (_, code) => String.fromCharCode(code)).join(''), '\u007f~', '\u0080\u07ff\u0800\uffff', '\udfff\ud800x'],
    // Keys: index-like ones first, in the engine's order; '__proto__' as a plain key; no prototype.
    { b: 1, 10: 2, 2: 3, '-1': 4, '01': 5, 4294967295: 6, a: 7 },
    JSON.parse('{"__proto__": {"x": [1]}, "y": 2}'),
    Object.assign(Object.create(null), { z: [{}], '': '' }),
    // What JSON leaves out or turns into null, and what it asks toJSON for.
    { gone: undefined, fn() {}, sym: Symbol('s'), [Symbol('k')]: 1, list: [undefined, () => 1, Symbol('t')] },
    [{ toJSON: (key) => 'at ' + key }, { inner: { toJSON: (key) => ({ key }) } }, { toJSON: () => undefined }],
    { omitted: { toJSON: () => undefined }, kept: 1 },
    // Boxed values, class instances, array subclasses, sparse arrays and getters.
    [new Number(3), new String('s\u00e9'), new Boolean(false), new (class Point { constructor() { this.x = 1; } })(), new Map([[1, 2]])],
    Object.assign(new (class Row extends Array {})(), { 0: 'a', 1: 'b', extra: 'ignored' }),
    [1, , 3], Object.defineProperty({ shown: 1 }, 'hidden', { value: 2, enumerable: false }),
    { get computed() { return [this.base * 2]; }, base: 4 },
  ];
  // Deep nesting indents far past the compact text's length.
  let deep = tricky[3];
  for (let level = 0; level < 200; level += 1) deep = [deep, { a: [[]] }];
  values.push(deep);
  return values;
}

test('stored JSON is exactly the engine\'s two-space print, whatever the texts hold', () => {
  const tricky = TRICKY_TEXTS;
  const values = trickyValues();
  for (const value of values) {
    assert.equal(text(parts.jsonBytes(value)), JSON.stringify(value, null, 2) + '\n', JSON.stringify(value));
  }
  // A size given ahead, right or wrong, changes nothing in the print, also
  // where the buffer grows near its end or several times.
  const rows = { rows: Array.from({ length: 4000 }, (_, i) => [i, tricky[i % tricky.length], { v: i / 7 }]) };
  const printed = JSON.stringify(rows, null, 2) + '\n';
  const byteLength = Buffer.byteLength(printed);
  const nearEnd = Math.floor((byteLength * 15) / 16) - 8;
  for (const expected of [undefined, 0, byteLength, nearEnd, byteLength >> 3, 1 << 22, -5, NaN, '12']) {
    assert.equal(text(parts.jsonBytes(rows, expected)), printed, String(expected));
  }
  // What the engine refuses to print is refused, not printed.
  const cyclic = { a: [] };
  cyclic.a.push(cyclic);
  for (const value of [{ big: 1n }, cyclic, undefined, () => 1]) assert.throws(() => parts.jsonBytes(value));
});

test('long lists sized ahead from their first items and room kept around the print change nothing in it', () => {
  const tricky = ['x', '\u00e9\n', 'q"z', ''];
  const cells = (count, textAt) => Array.from({ length: count }, (_, i) => [i >> 3, i & 7, { v: textAt(i) }]);
  const long = (i) => 'cell ' + i + ' '.repeat(60) + tricky[i % tricky.length];
  // [case, document]: items of one size, items that grow or shrink after the
  // first ones, a long list inside a long list, long lists one after another,
  // texts that outgrow the first buffer and then the grown one.
  const documents = [
    ['even items', { sheets: [{ cells: cells(9000, long) }] }],
    ['short items first', { sheets: [{ cells: cells(20000, (i) => (i < 3000 ? tricky[i % 4] : long(i))) }] }],
    ['long items first', { sheets: [{ cells: cells(9000, (i) => (i < 2000 ? long(i).repeat(4) : 'a')) }] }],
    ['a long list in a long list', [Array.from({ length: 5000 }, (_, i) => i), ...cells(5000, long)]],
    ['long lists in turn', { sheets: [1, 2, 3].map((n) => ({ cells: cells(4096 * n, long) })) }],
    ['long texts', ['a'.repeat(70000), 'b'.repeat(70000)]],
  ];
  const sizes = [[undefined, undefined], [0, { before: 100, after: 1 << 17 }], [1 << 12, { before: 1 << 16 }], [1 << 22, { after: 7 }]];
  for (const [name, value] of documents) {
    const printed = JSON.stringify(value, null, 2) + '\n';
    for (const [expected, margins] of sizes) {
      const label = name + ', size ' + expected + ', margins ' + JSON.stringify(margins);
      const bytes = parts.jsonBytes(value, expected, margins);
      assert.equal(text(bytes), printed, label);
      assert.equal(bytes.byteOffset, (margins && margins.before) || 0, label + ': room before');
      assert.ok(bytes.buffer.byteLength - bytes.byteOffset - bytes.length >= ((margins && margins.after) || 0), label + ': room after');
    }
  }
});

// Where a byte is changed to check a compare: every byte of a short print;
// of a long one the ends, 32 bytes spread over it and every byte of the 200
// below 64 KiB, where the compare's first window ends when the print is
// written in pieces shorter than that.
function changedPositions(length) {
  if (length <= 4096) return Array.from({ length }, (_, at) => at);
  const spread = Array.from({ length: 32 }, (_, k) => Math.floor(((length - 1) * k) / 31));
  const firstWindowEnd = Array.from({ length: 201 }, (_, k) => (1 << 16) - 200 + k).filter((at) => at < length);
  return [...spread, ...firstWindowEnd];
}

test('the compare mode answers exactly whether bytes are the print', () => {
  const long = (i) => 'cell ' + i + ' '.repeat(60) + TRICKY_TEXTS[i % TRICKY_TEXTS.length];
  const values = [
    ...trickyValues(),
    // Prints of many compare windows, and texts longer than one, in ASCII and not.
    { rows: Array.from({ length: 1000 }, (_, i) => [i, long(i), { v: i / 7 }]) },
    ['a'.repeat(70000), '\u00e9"'.repeat(40000), { after: 'b'.repeat(140000) }, 1],
  ];
  // Stored as a view at `offset` into a larger array, as the zip reader
  // answers an entry, among line breaks (the print's last byte).
  const storedAt = (bytes, offset) => {
    const whole = new Uint8Array(bytes.length + 8).fill(0x0a);
    whole.set(bytes, offset);
    return whole.subarray(offset, offset + bytes.length);
  };
  for (const value of values) {
    const label = String(JSON.stringify(value)).slice(0, 60);
    const printed = parts.jsonBytes(value);
    const longer = new Uint8Array(printed.length + 1).fill(0x0a);
    longer.set(printed);
    const others = [];
    for (let offset = 0; offset < 4; offset += 1) {
      assert.equal(print.twoSpaceMatches(value, storedAt(printed, offset)), true, label + ' at ' + offset);
      others.push(
        ['cut short at ' + offset, storedAt(printed.subarray(0, printed.length - 1), offset)],
        ['one byte longer at ' + offset, storedAt(longer, offset)],
        ['empty at ' + offset, storedAt(new Uint8Array(0), offset)],
      );
    }
    for (const at of changedPositions(printed.length)) {
      const changed = printed.slice();
      changed[at] = (changed[at] + 1) & 0xff;
      others.push(['byte ' + at + ' changed', storedAt(changed, Math.floor(at / 3) % 4)]);
    }
    for (const [name, bytes] of others) assert.equal(print.twoSpaceMatches(value, bytes), false, label + ': ' + name);
  }
  // What the print refuses the compare refuses alike.
  for (const value of [{ big: 1n }, undefined, () => 1]) {
    assert.throws(() => print.twoSpaceMatches(value, new Uint8Array(0)), { name: 'TypeError' });
  }
});

// What reading `bytes` back answers must be what parsing their text and
// comparing with its print answers: the parsed value exactly when the bytes
// are its print, else nothing (bytes that are no JSON at all included).
function assertReadAsParsed(bytes, label) {
  const found = reader.printedValue(bytes);
  let parsed;
  try {
    parsed = JSON.parse(new TextDecoder().decode(bytes));
  } catch (error) {
    assert.equal(found, null, label + ': no JSON, no value');
    return;
  }
  assert.equal(found !== null, print.twoSpaceMatches(parsed, bytes), label + ': read exactly when the bytes are the print');
  if (found === null) return;
  // The page's values come from its own realm: compared by their JSON, which tells every JSON type and key order apart.
  assert.equal(JSON.stringify(found.value), JSON.stringify(parsed), label);
}

test('a print reads back as the value its text parses to, and other bytes are left to the parser', () => {
  const long = (i) => 'cell ' + i + ' '.repeat(60) + TRICKY_TEXTS[i % TRICKY_TEXTS.length];
  const values = [
    ...trickyValues(),
    { rows: Array.from({ length: 1000 }, (_, i) => [i, long(i), { v: i / 7, '3': i }]) },
    ['a'.repeat(70000), '\u00e9"'.repeat(4000), { after: 'b'.repeat(1400) }, 1],
    { constructor: 1, toString: 'x', hasOwnProperty: [], valueOf: null },
  ];
  for (const value of values) {
    const label = String(JSON.stringify(value)).slice(0, 60);
    const printed = parts.jsonBytes(value);
    const found = reader.printedValue(printed);
    assert.notEqual(found, null, label + ': a print is read');
    assertReadAsParsed(printed, label);
    assertReadAsParsed(printed.subarray(0, printed.length - 1), label + ': cut short');
    const longer = new Uint8Array(printed.length + 1).fill(0x20);
    longer.set(printed);
    assertReadAsParsed(longer, label + ': one byte longer');
    for (const at of changedPositions(printed.length)) {
      const changed = printed.slice();
      changed[at] = (changed[at] + 1) & 0xff;
      assertReadAsParsed(changed, label + ': byte ' + at + ' changed');
    }
  }
  // JSON that is laid out otherwise than the print, or that prints otherwise
  // once parsed: each is read by the parser instead.
  const utf8 = (textValue) => new TextEncoder().encode(textValue);
  const others = [
    ['compact', '{"a":[1,2]}\n'],
    ['no line break at the end', '{\n  "a": 1\n}'],
    ['lines ending in CR LF', '{\r\n  "a": 1\r\n}\n'],
    ['a byte order mark', '\ufeff{\n  "a": 1\n}\n'],
    ['index keys after a name', '{\n  "a": 1,\n  "2": 2\n}\n'],
    ['index keys descending', '{\n  "10": 1,\n  "2": 2\n}\n'],
    ['a key twice', '{\n  "a": 1,\n  "a": 2\n}\n'],
    ['__proto__ twice', '{\n  "__proto__": 1,\n  "__proto__": 2\n}\n'],
    ['an escape the print does not write', '[\n  "\\u0041"\n]\n'],
    ['a slash escaped', '[\n  "a\\/b"\n]\n'],
    ['an upper-case escape', '[\n  "\\u001F"\n]\n'],
    ['a raw control character', '[\n  "a\tb"\n]\n'],
    ['a lone surrogate in UTF-8', null],
    ['numbers not in their shortest form', '[\n  1.0,\n  -0,\n  01,\n  1E3,\n  1e+3,\n  9007199254740993\n]\n'],
    ['an empty list with a line', '[\n]\n'],
    ['tabs for indentation', '{\n\t"a": 1\n}\n'],
    ['a space before the colon', '{\n  "a" : 1\n}\n'],
    ['a literal cut short', '[\n  tru\n]\n'],
    ['nothing', ''],
  ];
  for (const [name, textValue] of others) {
    const bytes = textValue === null ? new Uint8Array([0x5b, 0x0a, 0x20, 0x20, 0x22, 0xed, 0xa0, 0x80, 0x22, 0x0a, 0x5d, 0x0a]) : utf8(textValue);
    assert.equal(reader.printedValue(bytes), null, name);
    assertReadAsParsed(bytes, name);
  }
  // Escapes the print does write, index keys in its order and __proto__ as a plain key.
  const written = utf8('{\n  "2": "\\u001f\\"\\\\\\n",\n  "10": "\u00e9\\ud800",\n  "__proto__": {\n    "x": []\n  },\n  "b": {}\n}\n');
  const read = reader.printedValue(written);
  assert.deepEqual([...Object.keys(read.value)], ['2', '10', '__proto__', 'b']);
  assert.equal(read.value.x, undefined, '__proto__ is a key, not the prototype');
  assert.equal(JSON.stringify([read.value[2], read.value[10], read.value.__proto__]), JSON.stringify(['\u001f"\\\n', '\u00e9\ud800', { x: [] }]));
  // Nesting deeper than any stack is the parser's to refuse.
  const deep = utf8('['.repeat(300000));
  assert.equal(reader.printedValue(deep), null);
});

test('the canonical form sorts keys and leaves out integrity and signature at any depth', () => {
  const value = { z: 1, integrity: { x: 1 }, a: [{ signature: 's', b: 2, a: 1 }], B: { signature: 1, k: null } };
  assert.equal(parts.compactJson(parts.canonical(value)), '{"B":{"k":null},"a":[{"a":1,"b":2}],"z":1}');
});

test('createRecord and appendEvent write their keys in order', async () => {
  const record = api.createRecord(new Date(Date.UTC(2026, 2, 1, 9, 30)));
  assert.equal(JSON.stringify(record), '{"version":1,"createdAt":"2026-03-01T09:30:00.000Z","sessions":[],"events":[],"checkpoints":[],"submission":null,"integrity":null}');
  const next = await api.appendEvent(record, { type: 'save' });
  const [event] = next.events;
  assert.deepEqual(Object.keys(event), ['id', 'time', 'sessionId', 'type', 'label', 'details', 'previousHash', 'chainHash']);
  assert.match(event.id, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  assert.match(event.time, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  assert.deepEqual([event.sessionId, event.type, event.label, event.previousHash], ['', 'save', 'save', '']);
  const defaults = (await api.appendEvent(null, {})).events[0];
  assert.deepEqual([defaults.type, defaults.label, JSON.stringify(defaults.details)], ['edit', 'Edit', '{}']);
  assert.equal(record.events.length, 0, 'the given record is not changed');
});

test('each event links to the one before through its chain hash', async () => {
  let record = api.createRecord();
  record = await api.appendEvent(record, { id: 'one', time: 't', label: 'First', details: { n: 1 } });
  record = await api.appendEvent(record, { id: 'two', time: 't' });
  const [first, second] = record.events;
  const hashed = '\n' + JSON.stringify({ details: { n: 1 }, id: 'one', label: 'First', sessionId: '', time: 't', type: 'edit' });
  assert.equal(first.chainHash, await api.sha256(hashed));
  assert.equal(second.previousHash, first.chainHash);
  assert.equal(record.integrity, null);
});

test('a sealed record verifies, and every tampering is seen', async () => {
  let record = await ownedRecord();
  for (const label of ['a', 'b', 'c']) record = await api.appendEvent(record, { type: 'save', label });
  const sealed = await api.seal(record);
  assert.deepEqual(Object.keys(sealed.integrity), ['algorithm', 'signature', 'publicKey', 'signerId', 'sealedAt', 'format']);
  assert.equal(Object.keys(sealed).pop(), 'integrity');
  assert.deepEqual(plain(await api.verify(sealed)), { status: 'verified', signerId: identity.signerId });

  const tamperings = {
    'a changed label': (r) => { r.events[2].label = 'x'; },
    'two events swapped': (r) => { [r.events[1], r.events[2]] = [r.events[2], r.events[1]]; },
    'an event removed': (r) => { r.events.splice(2, 1); },
    'an edited owner': (r) => { r.studentOwner.lastName = 'Novak'; },
    'another algorithm': (r) => { r.integrity.algorithm = 'rsa'; },
    'a changed signature': (r) => { r.integrity.signature = signText(identity.privateKey, 'other'); },
  };
  for (const [label, change] of Object.entries(tamperings)) {
    const copy = plain(sealed);
    change(copy);
    assert.equal((await api.verify(copy)).status, 'modified', label);
  }
  const detailsSignature = plain(sealed);
  detailsSignature.events[1].details.signature = 'anything';
  assert.equal((await api.verify(detailsSignature)).status, 'verified', 'a signature key is outside the hashes');
});

test('a record without events verifies, its payload listing no events', async () => {
  const { api: page, hostBridge } = loadPage();
  const sealed = await page.seal(page.createRecord('2026-01-01T00:00:00.000Z'));
  assert.equal((await page.verify(sealed)).status, 'verified');
  const signCall = hostBridge.calls.find((call) => call.command === 'evidence_sign');
  assert.equal(signCall.args.payload, '{"checkpoints":[],"createdAt":"2026-01-01T00:00:00.000Z","events":[],"sessions":[],"submission":null,"version":1}');
  assert.deepEqual(plain(hostBridge.calls[0]), { command: 'evidence_identity', args: { signerId: null } });
});

test('dropping the oldest events and sealing again verifies', async () => {
  let record = api.createRecord();
  for (let i = 0; i < 4; i += 1) record = await api.appendEvent(record, { label: 'e' + i });
  const trimmed = plain(record);
  trimmed.events.splice(0, 2);
  assert.equal((await api.verify(await api.seal(trimmed))).status, 'verified');
});

test('verify reports unsigned records and host failures', async () => {
  assert.deepEqual(plain(await api.verify(api.createRecord())), { status: 'unsigned' });
  assert.deepEqual(plain(await api.verify({ integrity: { signature: '', publicKey: 'k' } })), { status: 'unsigned' });
  const failing = loadScripts(SCRIPTS, { crypto, hostBridge: { invoke: async () => { throw 'bridge closed'; } } });
  const sealed = await api.seal(api.createRecord());
  assert.deepEqual(plain(await failing.VemraKovenaPackageBrowser.verify(sealed)), { status: 'modified', signerId: identity.signerId });
});

test('seal passes the host refusal through', async () => {
  const other = identityFromSeed(Buffer.alloc(32, 9));
  await assert.rejects(api.seal(api.createRecord(), { signerId: other.signerId, publicSpki: other.publicKey }), (error) => {
    assert.equal(error, 'The original signing key is required to edit this .vtaly file. Save a copy as ODS or XLSX to continue.');
    return true;
  });
});

test('the log keeps the newest 4000 events but never drops the owner lock event', async () => {
  let plainLog = api.createRecord();
  plainLog.events = Array.from({ length: 4000 }, (_, i) => ({ id: String(i) }));
  plainLog = await api.appendEvent(plainLog, { id: 'newest' });
  assert.equal(plainLog.events.length, 4000);
  assert.deepEqual([plainLog.events[0].id, plainLog.events[3999].id], ['1', 'newest']);

  let owned = await ownedRecord();
  owned.events.push(...Array.from({ length: 3999 }, (_, i) => ({ id: String(i) })));
  for (let save = 0; save < 3; save += 1) owned = await api.appendEvent(owned, { id: 'save' + save });
  assert.equal(owned.events.length, 4000);
  assert.equal(owned.events[0].type, 'student-owner-locked');
  assert.equal(owned.events[1].id, '3');
  assert.equal(owner.hasLockEvent(owned), true);
});

test('the shared golden vector: the page and the host sign alike', async () => {
  const vector = golden();
  const { api: page } = loadPage(vector.identity);
  assert.equal(parts.compactJson(parts.canonical(vector.record)), vector.payload);
  assert.equal(signText(vector.identity.privateKey, vector.payload), vector.signature);
  assert.deepEqual(plain(await page.verify(vector.record)), { status: 'verified', signerId: vector.identity.signerId });
});

test('inspect opens a sealed owned package', async () => {
  const { content, record, bytes } = await sealedOwnedPackage();
  const result = await api.inspect(bytes);
  assert.deepEqual(plain(result.content), content);
  assert.deepEqual(plain(result.authorship), plain(record));
  assert.deepEqual(plain(result.verification), {
    status: 'verified',
    signerId: identity.signerId,
    contentSha256: await api.sha256(parts.jsonBytes(content)),
    eventCount: 2,
  });
  assert.equal(result._bytes, bytes);
  assert.equal(result._contentAsPrinted, true, 'the entry is the print of the document');
  assert.equal(await result._package.text('workbook.json'), text(parts.jsonBytes(content)));
});

test('inspect hashes the parsed content, not its layout', async () => {
  const { content, record } = await sealedOwnedPackage();
  const relaid = JSON.stringify(content, null, '\t').replace('1.5', '1.50');
  assert.equal((await api.inspect(await makePackage({ content, record, edit: { entries: { 'workbook.json': relaid } } }))).verification.status, 'verified');
  const changedCell = JSON.stringify(content).replace('"text"', '"other"');
  await assert.rejects(api.inspect(await makePackage({ content, record, edit: { entries: { 'workbook.json': changedCell } } })), {
    message: 'Vemra Tallomy content integrity check failed.',
  });
});

test('inspect tells whether the entry is exactly the print, and always hashes the print', async () => {
  // An entry laid out otherwise, with the manifest naming the digest of its
  // own bytes, is refused: the print's digest is what counts.
  const content = { sheets: [{ name: 'Sheet1', cells: { A1: 1.5, B1: 'A' } }] };
  const print = text(parts.jsonBytes(content));
  const relaid = [
    ['compact', JSON.stringify(content)],
    ['without the last line break', print.slice(0, -1)],
    ['with a byte-order mark', '\ufeff' + print],
    ['with Windows line breaks', print.replace(/\n/g, '\r\n')],
    ['with an escape the print does not use', print.replace('"A"', '"\\u0041"')],
    ['with a number written longer', print.replace('1.5', '1.50')],
  ];
  const owned = await sealedOwnedPackage(content);
  const unowned = await savedRecord(content, api.createRecord());
  for (const [label, entry] of relaid) {
    const contentSha256 = await api.sha256(entry);
    for (const record of [owned.record, unowned]) {
      const bytes = await makePackage({ content, record, edit: { manifest: { contentSha256 }, entries: { 'workbook.json': entry } } });
      await assert.rejects(api.inspect(bytes), { message: 'Vemra Tallomy content integrity check failed.' }, label);
    }
    // With the print's digest in the manifest the same entry opens, not taken as the print.
    const opened = await api.inspect(await makePackage({ content, record: owned.record, edit: { entries: { 'workbook.json': entry } } }));
    assert.equal(opened.verification.contentSha256, await api.sha256(print), label);
    assert.equal(opened._contentAsPrinted, false, label);
  }
});

test('a package whose entries are compressed opens as the same package stored', async () => {
  const zlib = require('node:zlib');
  const { content, record, bytes } = await sealedOwnedPackage();
  const stored = await zip.open(bytes);
  const compressed = [];
  for (const name of stored.list()) {
    const data = await stored.read(name);
    compressed.push({ name, compressedData: zlib.deflateRawSync(data), method: 8, size: data.length, crc32: zlib.crc32(data) });
  }
  const expected = await api.inspect(bytes);
  const opened = await api.inspect(zip.buildHybrid(compressed));
  assert.deepEqual(plain(opened.verification), plain(expected.verification));
  assert.equal(opened.verification.contentSha256, await api.sha256(parts.jsonBytes(content)));
  assert.equal(opened._contentAsPrinted, true);
  assert.deepEqual(plain(opened.content), plain(content));
  assert.deepEqual(plain(opened.authorship), plain(record));
});

test('JSON text read with its white space collapsed gives the same value, and what does not parse still does not', () => {
  const bytes = (value) => new TextEncoder().encode(value);
  const cases = [
    ['{\n\t"a" :  [ 1 ,\r\n 2 ] ,\n  "b":"x  \\"  y"  }\n', '{ "a" : [ 1 , 2 ] , "b":"x  \\"  y" } '],
    ['"čaj   \u00e9"', '"čaj   \u00e9"'],
    ['[1     2]', '[1 2]'],
    ['[tr\n\nue]', '[tr ue]'],
  ];
  for (const [given, collapsed] of cases) assert.equal(reader.collapsedText(bytes(given)), collapsed, given);
  assert.deepEqual(plain(JSON.parse(reader.collapsedText(bytes(cases[0][0])))), { a: [1, 2], b: 'x  "  y' });
});

// A page whose WebCrypto notes the length of every input it hashes.
function countingPage() {
  const hashed = [];
  const digest = (algorithm, data) => {
    hashed.push(data.byteLength);
    return crypto.subtle.digest(algorithm, data);
  };
  const hostBridge = fakeBridge(identity);
  const page = loadScripts(SCRIPTS, { crypto: { subtle: { digest }, randomUUID: () => crypto.randomUUID() }, DecompressionStream, hostBridge });
  return { page: page.VemraKovenaPackageBrowser, hashed, hostBridge };
}

// A sealed package whose workbook entry's stored bytes are longer than any
// other input hashed in an inspection, and where they sit.
async function packageWithWorkbookRange() {
  const cells = Object.fromEntries(Array.from({ length: 300 }, (_, i) => ['A' + (i + 1), 'text ' + i]));
  const { bytes } = await sealedOwnedPackage({ sheets: [{ name: 'Sheet1', cells }] });
  const stored = (await zip.open(bytes)).storedData('workbook.json');
  return { bytes, offset: stored.byteOffset - bytes.byteOffset, size: stored.length, sha256: await api.sha256(stored) };
}

// A signed package from elsewhere whose workbook entry is padded with white
// space (compressed, it stays small): it opens as the same workbook, and the
// padding is neither hashed nor decoded as text.
test('a padded workbook entry opens verified without its padding being hashed or held as text', async () => {
  const zlib = require('node:zlib');
  const { content, bytes } = await sealedOwnedPackage();
  const stored = await zip.open(bytes);
  const padded = Buffer.from(`{${' \n\t'.repeat(4 << 20)}${text(parts.jsonBytes(content)).slice(1)}`);
  const entries = [];
  for (const name of stored.list()) {
    const data = name === 'workbook.json' ? padded : await stored.read(name);
    entries.push({ name, compressedData: zlib.deflateRawSync(data), method: 8, size: data.length, crc32: zlib.crc32(data) });
  }
  const { page, hashed } = countingPage();
  const opened = await page.inspect(zip.buildHybrid(entries));
  assert.equal(opened.verification.status, 'verified');
  assert.equal(opened.verification.contentSha256, await api.sha256(parts.jsonBytes(content)));
  assert.equal(opened._contentAsPrinted, false);
  assert.deepEqual(plain(opened.content), plain(content));
  assert.ok(Math.max(...hashed) < padded.length / 100, `the largest input hashed holds ${Math.max(...hashed)} bytes`);
});

test('inspect takes a digest given for exactly the workbook entry\'s stored bytes instead of hashing them', async () => {
  const { bytes, offset, size, sha256 } = await packageWithWorkbookRange();
  const { page, hashed } = countingPage();
  const expected = await page.inspect(bytes);
  assert.ok(hashed.includes(size), 'without digests the entry is hashed here');
  hashed.length = 0;
  const given = await page.inspect(bytes, { storedDigests: [{ offset: 0, sha256: '1'.repeat(64), size: 40 }, { offset, sha256, size }] });
  assert.deepEqual(plain(given.verification), plain(expected.verification));
  assert.equal(given._contentAsPrinted, true);
  assert.ok(!hashed.includes(size), 'the given digest spares hashing the entry');
  // The given digest is what the content check rests on.
  await assert.rejects(page.inspect(bytes, { storedDigests: [{ offset, sha256: '0'.repeat(64), size }] }), {
    message: 'Vemra Tallomy content integrity check failed.',
  });
});

test('a digest for any other range or not in the expected shape is passed over', async () => {
  const { bytes, offset, size } = await packageWithWorkbookRange();
  const wrong = '0'.repeat(64);
  const cases = [
    ['one byte later', [{ offset: offset + 1, sha256: wrong, size: size - 1 }]],
    ['one byte earlier', [{ offset: offset - 1, sha256: wrong, size }]],
    ['one byte longer', [{ offset, sha256: wrong, size: size + 1 }]],
    ['one byte shorter', [{ offset, sha256: wrong, size: size - 1 }]],
    ['offset as text', [{ offset: String(offset), sha256: wrong, size }]],
    ['size as text', [{ offset, sha256: wrong, size: String(size) }]],
    ['upper-case digest', [{ offset, sha256: 'A'.repeat(64), size }]],
    ['short digest', [{ offset, sha256: wrong.slice(1), size }]],
    ['long digest', [{ offset, sha256: wrong + '0', size }]],
    ['digest as bytes', [{ offset, sha256: Array.from({ length: 32 }, () => 0), size }]],
    ['an array for an item', [[offset, wrong, size]]],
    ['no item', [null]],
    ['one item, not a list', { offset, sha256: wrong, size }],
    ['text', JSON.stringify([{ offset, sha256: wrong, size }])],
  ];
  for (const [label, storedDigests] of cases) {
    const opened = await api.inspect(bytes, { storedDigests });
    assert.equal(opened.verification.status, 'verified', label);
  }
  // Options of other kinds leave the inspection as it was.
  for (const options of [undefined, null, 'digests', { storedDigests: undefined }]) {
    assert.equal((await api.inspect(bytes, options)).verification.status, 'verified', String(options));
  }
});

test('inspect refuses damaged packages in its order', async () => {
  const { content, record } = await sealedOwnedPackage();
  const unsignedOwned = await savedRecord(content, await ownedRecord());
  const removedEvent = plain(record);
  removedEvent.events.splice(0, 1);
  const editedOwner = plain(record);
  editedOwner.studentOwner.firstName = 'Ena';
  editedOwner.studentOwner.fullName = 'Ena Kos';
  const staleContent = { ...content, extra: true };
  const cases = [
    ['not a zip', zip.buildStored([]).subarray(0, 10), 'Invalid ZIP package.'],
    ['no evidence entry', { content, record, edit: { entries: { 'creation-evidence.json': undefined } } }, 'Vemra Tallomy project is missing creation-evidence.json.'],
    ['manifest not JSON', { content, record, edit: { entries: { 'manifest.json': '{oops' } } }, 'Invalid Vemra Tallomy project package.'],
    ['another schema', { content, record, edit: { manifest: { schema: 'other' } } }, 'Unsupported Vemra Tallomy project version.'],
    ['version 2', { content, record, edit: { manifest: { version: 2 } } }, 'Unsupported Vemra Tallomy project version.'],
    ['evidence hash', { content, record, edit: { manifest: { evidenceSha256: '0'.repeat(64) } } }, 'Vemra Tallomy Creation Evidence hash does not match the package.'],
    ['unsigned with an owner', { content, record: unsignedOwned }, 'Vemra Tallomy student signature or document ownership is invalid.'],
    ['an edited owner', { content, record: editedOwner }, 'Vemra Tallomy student signature or document ownership is invalid.'],
    ['another project', { content, record, edit: { manifest: { projectId: 'project-2' } } }, 'Vemra Tallomy student signature or document ownership is invalid.'],
    ['a removed event', { content, record: removedEvent }, 'Vemra Tallomy student signature or document ownership is invalid.'],
    ['content newer than the log', { content: staleContent, record }, 'Vemra Tallomy Creation Evidence does not match current content.'],
  ];
  for (const [label, input, message] of cases) {
    const bytes = input instanceof Uint8Array || ArrayBuffer.isView(input) ? input : await makePackage(input);
    await assert.rejects(api.inspect(bytes), { message }, label);
  }
});

test('inspect without an owner: unsigned opens, a broken chain does not', async () => {
  const content = { sheets: [{ name: 'S', cells: [] }] };
  let record = await savedRecord(content, api.createRecord());
  record = await api.appendEvent(record, { type: 'save', details: { contentSha256: await api.sha256(parts.jsonBytes(content)) } });
  const unsigned = await api.inspect(await makePackage({ content, record, edit: { manifest: { version: '1' } } }));
  assert.deepEqual(plain(unsigned.verification), { status: 'unsigned', contentSha256: await api.sha256(parts.jsonBytes(content)), eventCount: 2 });
  const sealed = await api.seal(record);
  sealed.events[0].label = 'changed';
  await assert.rejects(api.inspect(await makePackage({ content, record: sealed })), {
    message: 'Vemra Tallomy Creation Evidence signature or hash chain is invalid.',
  });
});

test('inspect checks the signer fingerprint of an owned package', async () => {
  const impostor = { ...identity, signerId: 'f'.repeat(24) };
  const { api: page } = loadPage(impostor);
  const content = { sheets: [{ name: 'S', cells: [] }] };
  const record = await page.seal(await savedRecord(content, await ownedRecord('project-1', impostor.signerId)));
  await assert.rejects(page.inspect(await makePackage({ content, record })), {
    message: 'Vemra Tallomy signer fingerprint does not match the public key.',
  });
});

test('inspect checks a recording named by the manifest', async () => {
  const { content, record } = await sealedOwnedPackage();
  const audio = new Uint8Array([1, 2, 3]);
  const recording = { path: 'media/rec.webm', sha256: await api.sha256(audio) };
  const withRecording = (entries, sha) => makePackage({ content, record, edit: { manifest: { recording: { ...recording, sha256: sha || recording.sha256 } }, entries } });
  assert.equal((await api.inspect(await withRecording({ 'media/rec.webm': audio }))).verification.status, 'verified');
  await assert.rejects(api.inspect(await withRecording({})), { message: 'Vemra Tallomy recording is missing from the project package.' });
  await assert.rejects(api.inspect(await withRecording({ 'media/rec.webm': audio }, '0'.repeat(64))), {
    message: 'Vemra Tallomy recording integrity check failed.',
  });
});

test('the chain is checked on its own, whatever the host answers', async () => {
  const sealed = await api.seal(await api.appendEvent(api.createRecord(), { label: 'a' }));
  sealed.events[0].label = 'b';
  const lenient = { invoke: async (command) => (command === 'evidence_verify' ? true : null) };
  const page = loadScripts(SCRIPTS, { crypto, hostBridge: lenient }).VemraKovenaPackageBrowser;
  assert.equal((await page.verify(sealed)).status, 'modified');
  const relinked = plain(sealed);
  relinked.events[0].previousHash = 'x';
  assert.equal((await page.verify(relinked)).status, 'modified');
});

// Hostile packages, generated here: each is refused with its message, or
// opens within the import's limits.
const utf8 = (textValue) => new TextEncoder().encode(textValue);
const sheetOf = (cells, more = {}) => ({ name: 'S', cells, ...more });
const cellsAtA1 = (count) => Array.from({ length: count }, () => [0, 0, { v: 1 }]);

test('inspect refuses workbooks past the import limits before reading on', async () => {
  const record = api.createRecord('2026-03-01T09:30:00.000Z');
  const deep = '['.repeat(10000) + ']'.repeat(10000);
  const cases = [
    ['129 sheets', { sheets: Array.from({ length: 129 }, () => sheetOf([])) }, 'The workbook must have between 1 and 128 worksheets.'],
    ['250,001 cells', { sheets: [sheetOf(cellsAtA1(200000)), sheetOf(cellsAtA1(50001))] }, 'The workbook exceeds the 250,000-cell limit of this build.'],
    ['hidden rows past the grid', { sheets: [sheetOf([], { hiddenRows: new Array(1048577).fill(0) })] }, 'The workbook is too large to open.'],
    ['column widths past the grid', { sheets: [sheetOf([], { colWidths: new Array(16385).fill([0, 20]) })] }, 'The workbook is too large to open.'],
    ['arrays 10,000 deep', utf8(`{"sheets":[${deep}]}\n`), 'Vemra Tallomy project data is nested too deeply.'],
    ['arrays 10,000 deep, laid out otherwise', utf8(`{"sheets": [${deep}]}`), 'Vemra Tallomy project data is nested too deeply.'],
    ['a number past the largest', utf8('{"sheets":[],"n":1e999}'), 'Vemra Tallomy project data holds a number that cannot be stored.'],
    ['minus zero', utf8('{\n  "sheets": [],\n  "n": -0\n}\n'), 'Vemra Tallomy project data holds a number that cannot be stored.'],
  ];
  for (const [label, workbook, message] of cases) {
    const content = workbook instanceof Uint8Array ? { sheets: [] } : workbook;
    const entries = workbook instanceof Uint8Array ? { 'workbook.json': workbook } : {};
    await assert.rejects(api.inspect(await makePackage({ content, record, edit: { entries } })), { message }, label);
  }
});

// A sealed package that verifies, of the given workbook.
async function sealedPackageOf(content) {
  const record = await api.seal(await savedRecord(content, api.createRecord()));
  return makePackage({ content, record });
}

test('a signed package the model would show otherwise is refused with the import\'s message; one at each limit opens', async () => {
  const name = (length) => 'N'.repeat(length);
  const list = (count) => Array.from({ length: count }, (_, i) => ({ id: `r-${i}` }));
  const outside = 'A cell lies outside the supported sheet dimensions.';
  const cases = [
    ['no sheet', { sheets: [] }, 'The workbook must have between 1 and 128 worksheets.'],
    ['row 1,048,576', { sheets: [sheetOf([[1048576, 0, { v: 1 }]])] }, outside],
    ['column 16,384', { sheets: [sheetOf([[0, 16384, { v: 1 }]])] }, outside],
    ['a negative row', { sheets: [sheetOf([[-1, 0, { v: 1 }]])] }, outside],
    ['a fractional column', { sheets: [sheetOf([[0, 1.5, { v: 1 }]])] }, outside],
    ['a row given as text', { sheets: [sheetOf([['1', 0, { v: 1 }]])] }, outside],
    ['an empty sheet name', { sheets: [sheetOf([], { name: '  ' })] }, 'A sheet of the workbook has no name.'],
    ['a sheet name of 32,768 characters', { sheets: [sheetOf([], { name: name(32768) })] }, `The sheet name "${name(40)}…" is longer than 32,767 characters.`],
    ['two sheets named alike', { sheets: [sheetOf([], { name: 'Marks' }), sheetOf([], { name: 'MARKS' })] }, 'The sheet name "MARKS" is used by more than one sheet.'],
    ['201 conditional formats', { sheets: [sheetOf([], { conditionalFormats: list(201) })] }, 'The sheet "S" holds more than 200 conditional formats.'],
    ['201 data validations', { sheets: [sheetOf([], { dataValidations: list(201) })] }, 'The sheet "S" holds more than 200 data validation rules.'],
    ['101 tables', { sheets: [sheetOf([], { tables: list(101) })] }, 'The sheet "S" holds more than 100 tables.'],
    // The model would show only the last record.
    ['three records for one cell', { sheets: [sheetOf([[0, 0, { v: 1 }], [2, 27, { v: 'a' }], [1, 0, { v: 2 }], [2, 27, { v: 'b' }], [2, 27, { f: '=A1' }]])] },
      'Vemra Tallomy project data holds more than one record for cell AB3 of the sheet "S".'],
  ];
  for (const [label, content, message] of cases) {
    await assert.rejects(api.inspect(await sealedPackageOf(content)), { message }, label);
  }
  const atLimits = {
    sheets: [
      sheetOf([[1048575, 16383, { v: 1 }], [0, 0, { v: 2 }]], { name: name(31), conditionalFormats: list(200), dataValidations: list(200), tables: list(100) }),
      sheetOf([], { name: 'n'.repeat(30) + 'x' }),
      // Earlier builds saved imported sheet names uncut.
      sheetOf([], { name: 'Quarterly results of the northern region' }),
    ],
  };
  const opened = await api.inspect(await sealedPackageOf(atLimits));
  assert.equal(opened.verification.status, 'verified');
  assert.deepEqual(plain(opened.content), atLimits);
});

test('a sheet\'s record lists are counted as the print is read: reading stops at the first record past the limit', async () => {
  const many = { sheets: [sheetOf([], { conditionalFormats: Array.from({ length: 300000 }, () => ({ type: 'cell' })) })] };
  const counter = limits.recordCounter();
  const taken = [];
  const counting = { counts: counter.counts, take: (list, index, sheet) => (taken.push(index), counter.take(list, index, sheet)) };
  assert.throws(() => reader.printedValue(parts.jsonBytes(many), counting), { message: 'The sheet "S" holds more than 200 conditional formats.' });
  assert.equal(taken.length, 201, 'no record is read after the first one past the limit');
  await assert.rejects(api.inspect(await makePackage({ content: many, record: api.createRecord() })), { message: 'The sheet "S" holds more than 200 conditional formats.' });
});

test('a formula past 8,192 characters refuses the package with the import\'s message; one at the limit opens', async () => {
  const record = api.createRecord('2026-03-01T09:30:00.000Z');
  const formula = (length) => '=' + '1'.repeat(length); // counted, as an import does, without its "=".
  const content = { sheets: [sheetOf([]), sheetOf([[0, 0, { f: formula(8192) }], [41, 27, { f: formula(8193) }]], { name: 'Marks' })] };
  await assert.rejects(api.inspect(await makePackage({ content, record })),
    { message: 'The formula in cell AB42 of the sheet "Marks" is longer than 8,192 characters.' });
  content.sheets[1].cells.pop();
  const opened = await api.inspect(await makePackage({ content, record }));
  assert.equal(opened.content.sheets[1].cells[0][2].f, formula(8192), 'a formula at the limit is kept whole');
});

test('cells are counted as the print is read: reading stops at the first cell past the limit', async () => {
  const bytes = parts.jsonBytes({ sheets: [sheetOf(cellsAtA1(1000000))] });
  const counter = limits.recordCounter();
  assert.throws(() => reader.printedValue(bytes, counter), { message: 'The workbook exceeds the 250,000-cell limit of this build.' });
  assert.equal(counter.cells, 250001, 'no cell is read after the first one past the limit');
  const within = limits.recordCounter();
  const nested = { sheets: [sheetOf([[0, 0, { v: 1 }]], { tables: [{ cells: [1, 2, 3] }] })], other: [{ x: { cells: [1, 2] } }] };
  assert.deepEqual(plain(reader.printedValue(parts.jsonBytes(nested), within).value), nested);
  assert.equal(within.cells, 1, 'only the sheets\' own cell lists are counted');
  const record = api.createRecord('2026-03-01T09:30:00.000Z');
  await assert.rejects(api.inspect(await makePackage({ content: { sheets: [sheetOf(cellsAtA1(1000000))] }, record })),
    { message: 'The workbook exceeds the 250,000-cell limit of this build.' });
});

test('titles, defined and table names are cut to the model\'s bounds after the digests, with a warning; overlong ids refuse the package', async () => {
  const name = (length) => 'N' + 'x'.repeat(length - 1);
  const content = {
    title: name(32768),
    sheets: [sheetOf([], { id: 'sheet-1', tables: [{ id: 'table-1', name: name(81) }, { id: 'table-2', name: name(80) }] })],
    namedRanges: [{ id: 'name-1', name: name(5000000) }, { id: 'name-2', name: 'Rate' }],
  };
  const record = await api.seal(await savedRecord(content, api.createRecord()));
  const opened = await api.inspect(await makePackage({ content, record }));
  assert.equal(opened.verification.status, 'verified', 'the stored bytes are verified before the cut');
  assert.deepEqual(plain(opened.content.sheets[0].tables.map((table) => table.name)), [name(80), name(80)]);
  assert.deepEqual(plain(opened.content.namedRanges.map((entry) => entry.name)), [name(80), 'Rate']);
  assert.equal(opened.content.title, name(32767));
  assert.deepEqual(plain(opened.warnings), ['The workbook title was longer than 32,767 characters and was cut to that length.', '2 more texts were cut likewise.']);
  const ids = [
    ['a sheet id', { sheets: [sheetOf([], { id: 's'.repeat(129) })] }],
    ['a table id', { sheets: [sheetOf([], { tables: [{ id: 't'.repeat(50000000), name: 'T' }] })] }],
    ['a name id', { sheets: [sheetOf([])], namedRanges: [{ id: 'n'.repeat(129), name: 'Rate' }] }],
  ];
  for (const [label, hostile] of ids) {
    await assert.rejects(api.inspect(await makePackage({ content: hostile, record: api.createRecord() })),
      { message: 'The workbook is too large to open.' }, label);
  }
  const longest = { sheets: [sheetOf([], { id: 's'.repeat(128) })] };
  assert.equal((await api.inspect(await makePackage({ content: longest, record: api.createRecord() }))).content.sheets[0].id.length, 128);
});

test('a signed comment past 10,000 characters opens verified, cut, and the opening says so', async () => {
  const text = 'c'.repeat(20 * 1024 * 1024);
  const comment = (at, length) => ({ id: `comment-${at}`, row: at, col: 1, text: text.slice(0, length), author: 'Ana' });
  const content = { sheets: [sheetOf([], { name: 'Marks', comments: [comment(3, 20 * 1024 * 1024), comment(4, 10000)] })] };
  const opened = await api.inspect(await sealedPackageOf(content));
  assert.equal(opened.verification.status, 'verified', 'the stored bytes are verified before the cut');
  assert.deepEqual(plain(opened.warnings), ['The comment on cell B4 of the sheet "Marks" was longer than 10,000 characters and was cut to that length.']);
  assert.deepEqual(plain(opened.content.sheets[0].comments.map((entry) => entry.text.length)), [10000, 10000]);
  const atLimit = await api.inspect(await sealedPackageOf({ sheets: [sheetOf([], { comments: [comment(0, 10000)] })] }));
  assert.deepEqual(plain(atLimit.warnings), []);
});

test('inspect refuses a log holding numbers its print would change', async () => {
  const content = { sheets: [] };
  const record = utf8('{\n  "version": 1,\n  "events": [],\n  "n": -0\n}\n');
  const bytes = await makePackage({ content, record: api.createRecord(), edit: { entries: { 'creation-evidence.json': record } } });
  await assert.rejects(api.inspect(bytes), { message: 'Vemra Tallomy project data holds a number that cannot be stored.' });
});

test('inspect cuts texts past 32,767 characters once the stored bytes are verified, with the import warning', async () => {
  const long = 'x'.repeat(32766) + '\ud83d\ude00' + 'y'.repeat(10);
  const content = { sheets: [sheetOf([[0, 0, { v: long }], [0, 1, { v: 'short' }]])] };
  const record = await api.seal(await savedRecord(content, api.createRecord()));
  const result = await api.inspect(await makePackage({ content, record }));
  assert.equal(result.verification.status, 'verified');
  assert.deepEqual(plain(result.warnings), ['Some cell texts were longer than 32,767 characters and were cut to that length.']);
  assert.equal(result.content.sheets[0].cells[0][2].v, 'x'.repeat(32766), 'a pair is never split');
  assert.equal(result.content.sheets[0].cells[1][2].v, 'short');
});

test('a log over its length limit or with a bad seal is refused before its chain is hashed', async () => {
  let record = api.createRecord('2026-03-01T09:30:00.000Z');
  for (let i = 0; i < 3; i += 1) record = await api.appendEvent(record, { label: `e${i}` });
  const sealed = await api.seal(record);
  const forged = { ...plain(sealed), integrity: { ...sealed.integrity, signature: 'A'.repeat(86) + '==' } };
  const overlong = plain(sealed);
  overlong.events = Array.from({ length: 4001 }, (_, i) => ({ ...sealed.events[0], id: `e${i}` }));
  for (const [label, candidate, hostAsked] of [['bad seal', forged, true], ['4,001 events', overlong, false]]) {
    const { hashed, page, hostBridge } = countingPage();
    assert.equal((await page.verify(candidate)).status, 'modified', label);
    assert.equal(hashed.length, 0, `${label}: no event was hashed`);
    assert.equal(hostBridge.calls.length > 0, hostAsked, label);
  }
  const { hashed, page } = countingPage();
  assert.equal((await page.verify(sealed)).status, 'verified');
  assert.equal(hashed.length, 3, 'a good seal walks the chain once');
});

test('inspect ties the signer id of a package without an owner to its sealing key', async () => {
  const impostor = { ...identity, signerId: 'Ana Kos, teacher-approved' };
  const { api: page } = loadPage(impostor);
  const content = { sheets: [{ name: 'S', cells: [] }] };
  const record = await page.seal(await savedRecord(content, api.createRecord()));
  await assert.rejects(page.inspect(await makePackage({ content, record })), {
    message: 'Vemra Tallomy signer fingerprint does not match the public key.',
  });
});
