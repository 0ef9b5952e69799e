'use strict';
// Every message of the Author's validation, and the media library's logic:
// ids, data addresses, import bounds, clearing references, export needing
// every stored file.
const test = require('node:test');
const assert = require('node:assert/strict');
const { parts, plain, validation } = require('../helpers/activity-author.js');

const { normalizeAuthorDefinition } = parts.definition;
const { validateDefinition } = parts.checks;
const ok = { type: 'value', sheet: 'L', cell: 'A1', equals: 1 };
const check = (raw) => plain(validateDefinition({ ...normalizeAuthorDefinition(raw), ...(raw.raw || {}) }, validation));

test('a sound definition has no errors; an empty one names both faults', () => {
  assert.deepEqual(check({ steps: [{ id: 'a', condition: ok }] }), []);
  assert.deepEqual(check({ raw: { activityId: '' } }), ['Nedostaje activityId.', 'Nema definiranih koraka.']);
});

test('condition checks name their path, nested ones included', () => {
  const cases = [
    [{}, ['Korak 1 nema tip.']],
    [{ type: 'all', conditions: [ok] }, ['Korak 1 ALL mora imati najmanje dva kriterija.']],
    [{ type: 'any', conditions: [ok, { type: 'not' }] }, ['Korak 1.2 NOT nema unutarnji kriterij.']],
    [{ type: 'not', condition: { type: 'value', cell: 'ZZZZ1' } }, ['Korak 1.NOT nema zadan list.', 'Korak 1.NOT nema ispravnu adresu ćelije.', 'Korak 1.NOT nema očekivanu vrijednost.']],
    [{ type: 'rangeValues', sheet: 'L', range: 'A1:?' }, ['Korak 1 nema ispravan raspon.', 'Korak 1 nema očekivane vrijednosti raspona.']],
    [{ type: 'selection' }, ['Korak 1 nema definiran odabir.']],
    [{ type: 'selection', cell: 'A0', range: 'x' }, ['Korak 1 ima neispravnu ćeliju odabira.', 'Korak 1 ima neispravan raspon odabira.']],
    [{ type: 'formula', sheet: 'L', cell: 'A1', accept: [' '] }, ['Korak 1 formula nema prihvatljivu formulu.']],
    [{ type: 'formulaResult', sheet: 'L', cell: 'A1' }, ['Korak 1 nema očekivani rezultat.']],
    [{ type: 'style', sheet: 'L', cell: 'A1', style: {} }, ['Korak 1 nema odabrano svojstvo oblikovanja.']],
    [{ type: 'sheetExists' }, ['Korak 1 nema naziv lista.']],
    [{ type: 'sheetCount', expected: 0 }, ['Korak 1 nema ispravan broj listova.']],
    [{ type: 'namedRangeExists', name: '' }, ['Korak 1 nema naziv imenovanog raspona.']],
  ];
  for (const [condition, expected] of cases) assert.deepEqual(check({ steps: [{ id: 'a', condition }] }), expected, JSON.stringify(condition));
});

test('steps, nodes, targets and media references are checked', () => {
  const errors = check({
    flowStart: 'node:gone',
    media: [{ id: 'zvuk', name: 'zvuk.mp3' }],
    steps: [
      { id: 'a', condition: ok, flow: { onComplete: { target: 'x' }, onIncorrect: { afterAttempts: 1, target: 'node:y' }, onIdle: { target: 'finish' } }, triggers: { idleAfterMs: -5 }, feedback: { onComplete: { type: 'audio', src: 'media:nema' } } },
    ],
    flowNodes: [
      { id: 'w', type: 'wait', delayMs: -1, next: 'q' },
      { id: 'c', type: 'condition', conditionRef: 'zz', trueTarget: 'a', falseTarget: 'r' },
      { id: 'm', type: 'message', feedback: { type: 'image', src: 'media:slika' } },
    ],
    instructorProfile: { avatar: 'media:zvuk' },
    participantUI: { mode: 'instructorMessages' },
    settings: { progression: 'observe' },
  });
  assert.deepEqual(errors, [
    'Korak 1: cilj za uspjeh ne postoji (x).',
    'Korak 1: cilj za pogreška ne postoji (node:y).',
    'Korak 1: vrijeme neaktivnosti ne može biti negativno.',
    'Korak 1 referencira nepostojeći medij media:nema.',
    'Flow čvor w: čekanje ne može biti negativno.',
    'Flow čvor w: cilj dalje ne postoji (q).',
    'Flow čvor c: conditionRef ne upućuje na postojeći korak.',
    'Flow čvor c: cilj NE ne postoji (r).',
    'Flow čvor m referencira nepostojeći medij media:slika.',
    'Početni cilj toka ne postoji (node:gone).',
    'Avatar instruktora mora biti slika.',
    'Observe način još ima uključene elemente koji mogu otkriti validaciju.',
  ]);
  const more = plain(validateDefinition({
    ...normalizeAuthorDefinition({ participantUI: { mode: 'instructorMessages' }, instructorProfile: { avatar: 'media:x' } }),
    steps: [{ id: '', condition: ok }, { id: 'd', condition: ok }, { id: 'd', condition: ok }],
    flowNodes: [{ id: '', type: 'message' }, { id: 'd', type: 'message' }],
  }, validation));
  assert.deepEqual(more, ['Korak 1 nema ID.', 'Duplicirani ID: d', 'Flow čvor 1 nema ID.', 'Duplicirani flow ID: d', 'Profil instruktora referencira nepostojeći avatar media:x.']);
  assert.deepEqual(check({ steps: [{ id: 'a', condition: ok }], participantUI: { mode: 'instructorMessages' } }), ['Za participant prikaz s porukama instruktora potrebno je odabrati avatar instruktora.']);
});

test('media ids, data addresses and removing an item with its references', () => {
  const { newMediaId, decodeDataUrl, removeMediaItem, checkImportBounds, withoutData } = parts.media;
  let byte = 0;
  const counter = () => byte++;
  assert.equal(newMediaId('Moja Pjesma.MP3', [], counter), 'moja-pjesma-abcdefgh');
  byte = 0;
  assert.equal(newMediaId('moja pjesma.mp3', ['moja-pjesma-abcdefgh'], counter), 'moja-pjesma-abcdefgh-2');
  const base64 = decodeDataUrl('data:image/png;base64,AAEC/w==', atob);
  assert.deepEqual([base64.mime, Array.from(base64.bytes)], ['image/png', [0, 1, 2, 255]]);
  assert.deepEqual(Array.from(decodeDataUrl('data:text/plain,a%20%FFč', atob).bytes), [97, 32, 255, 0xc4, 0x8d]);
  assert.equal(decodeDataUrl('nije adresa', atob), null);
  const config = normalizeAuthorDefinition({
    media: [{ id: 'slika', name: 'slika.png', dataUrl: 'data:image/png;base64,AA==' }, { id: 'ostalo', name: 'b.png' }],
    steps: [{ id: 'a', condition: ok, feedback: { onComplete: { type: 'image', src: 'media:slika', title: 'T' }, onIdle: { type: 'text', message: 'x' } } }],
    feedback: { onComplete: [{ type: 'image', src: 'media:slika' }] },
    flowNodes: [{ id: 'm', type: 'message', feedback: { type: 'image', src: 'media:slika' } }],
    instructorProfile: { avatar: 'media:slika' },
  });
  const removed = removeMediaItem(config, 'slika');
  assert.deepEqual(plain(removed.media.map((item) => item.id)), ['ostalo']);
  assert.deepEqual(plain(removed.steps[0].feedback), { onComplete: { type: 'image', title: 'T' }, onIdle: { type: 'text', message: 'x' } });
  assert.deepEqual(plain([removed.feedback.onComplete, removed.flowNodes[0].feedback, removed.instructorProfile.avatar]), [[{ type: 'image' }], { type: 'image' }, '']);
  assert.equal(Object.hasOwn(withoutData(config).media[0], 'dataUrl'), false);
  assert.throws(() => checkImportBounds({ media: new Array(201).fill({}) }), /previše medija/);
  assert.throws(() => checkImportBounds({ title: 'x'.repeat(20001) }), /tekst je dulji/);
  assert.doesNotThrow(() => checkImportBounds({ media: [{ dataUrl: `data:image/png;base64,${'A'.repeat(30000)}` }] }));
});

function memoryStore(records = new Map(), failing = false) {
  return {
    records,
    get: async (id) => records.get(id) || null,
    put: async (record) => {
      if (failing) throw new Error('puno');
      records.set(record.id, record);
    },
    remove: async (id) => records.delete(id),
  };
}

test('export embeds every stored file and names the missing ones; import stores them again', async () => {
  const { portableConfig, importDefinition, addFiles } = parts.mediaStore;
  const store = memoryStore();
  const deps = { store, btoa, atob, now: () => 0, Blob, randomByte: () => 0 };
  const file = (name, type, text) => Object.assign(new Blob([text], { type }), { name });
  let config = normalizeAuthorDefinition({});
  const added = await addFiles(config, [file('a.png', 'image/png', 'PNG'), file('b.txt', 'text/plain', 'x')], deps);
  assert.equal(added.added, 1);
  assert.deepEqual(plain(added.skipped), ['Preskočena datoteka b.txt: podržani su audio, video i slike.']);
  config = added.config;
  assert.deepEqual(plain(config.media), [{ id: 'a-aaaaaaaa', name: 'a.png', mime: 'image/png', size: 3, kind: 'image' }]);
  const portable = await portableConfig(config, deps);
  assert.deepEqual(plain(portable.missing), []);
  assert.equal(portable.config.media[0].dataUrl, 'data:image/png;base64,UE5H');
  store.records.clear();
  assert.deepEqual(plain((await portableConfig({ ...config, media: [...config.media, { id: 'x', name: 'x.mp3' }] }, deps)).missing), ['a.png', 'x.mp3']);
  const imported = await importDefinition(portable.config, deps);
  assert.equal(Object.hasOwn(imported.media[0], 'dataUrl'), false);
  assert.equal(await store.records.get('a-aaaaaaaa').blob.text(), 'PNG');
  const kept = await importDefinition(portable.config, { ...deps, store: memoryStore(new Map(), true) });
  assert.equal(kept.media[0].dataUrl, 'data:image/png;base64,UE5H', 'an item that cannot be stored keeps its data');
  const fallback = await addFiles(normalizeAuthorDefinition({}), [file('a.png', 'image/png', 'PNG')], { ...deps, store: memoryStore(new Map(), true) });
  assert.equal(fallback.config.media[0].dataUrl, 'data:image/png;base64,UE5H');
});
