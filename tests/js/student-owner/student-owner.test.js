'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts } = require('../helpers/page-scripts.js');

const OWNER = 'editor/assets/js/vemra-suitex/vemra-student-owner.js';
const owner = loadScripts([OWNER]).VemraStudentOwner;
const INVALID = 'Enter a valid first name and family name (2\u201380 characters each).';

test('loads as a frozen page global and through require', () => {
  assert.ok(Object.isFrozen(owner));
  assert.equal(typeof require('../../../' + OWNER).names, 'function');
});

test('names are put in NFC and their white space is tidied', () => {
  const cleaned = owner.names({ firstName: '   Ana   Marija  ', lastName: 'Novak\tHorvat' });
  assert.equal(cleaned.firstName, 'Ana Marija');
  assert.equal(cleaned.lastName, 'Novak Horvat');
  assert.equal(owner.names({ firstName: 'Re\u0301ka', lastName: 'Kos' }).firstName, 'R\u00e9ka');
});

test('names breaking the rule are refused with one message', () => {
  const refused = ['A', '-Ana', 'Ana3', 'x'.repeat(81), '', '  ', "'Ana", 'Ana_Maria', 'Ana\u200b'];
  for (const firstName of refused) {
    assert.throws(() => owner.names({ firstName, lastName: 'Kos' }), { message: INVALID }, JSON.stringify(firstName));
  }
  const accepted = ['Jo', 'x'.repeat(80), "O'Neil", 'O\u2019Neil', 'St. John-Smith', '\u0160\u0107i\u0107', 'Zo\u0308e'];
  for (const lastName of accepted) assert.doesNotThrow(() => owner.names({ firstName: 'Ana', lastName }), lastName);
  for (const bad of [null, undefined, 'Ana Kos', 7]) {
    assert.throws(() => owner.names(bad), { message: 'First name and family name are required.' });
  }
});

test('the two apostrophes make different names', () => {
  const record = owner.create({ firstName: 'Ana', lastName: "O'Neil" }, 'project-1', 'abc', '2026-01-01T00:00:00.000Z');
  assert.equal(owner.sameNames(record, { firstName: 'Ana', lastName: "O'Neil" }), true);
  assert.equal(owner.sameNames(record, { firstName: 'Ana', lastName: 'O\u2019Neil' }), false);
});

test('create builds the record in key order and needs both ids', () => {
  const record = owner.create({ firstName: ' Ana ', lastName: 'Kos' }, 'p-1', 'signer', '2026-03-01T09:30:00.000Z');
  assert.equal(
    JSON.stringify(record),
    '{"version":1,"firstName":"Ana","lastName":"Kos","fullName":"Ana Kos","projectId":"p-1","signerId":"signer","lockedAt":"2026-03-01T09:30:00.000Z"}',
  );
  for (const [project, signer] of [['', 's'], ['p', ''], [null, 's'], ['p', undefined]]) {
    assert.throws(() => owner.create({ firstName: 'Ana', lastName: 'Kos' }, project, signer, 'now'), {
      message: 'A project ID and signing identity are required.',
    });
  }
  assert.throws(() => owner.create({ firstName: 'A', lastName: 'Kos' }, '', ''), { message: INVALID });
});

test('sameNames matches a decomposed entry against the composed record', () => {
  const record = owner.create({ firstName: 'Re\u0301ka', lastName: 'Kos' }, 'p', 's', 't');
  assert.equal(record.firstName, 'R\u00e9ka');
  assert.equal(owner.sameNames(record, { firstName: 'R\u00e9ka', lastName: ' Kos' }), true);
  assert.throws(() => owner.sameNames(record, { firstName: 'R', lastName: 'Kos' }), { message: INVALID });
});

test('checkBinding holds only for an untouched record of that project and signer', () => {
  const record = owner.create({ firstName: 'Ana', lastName: 'Kos' }, 'p-1', 'signer-1', '2026-01-01T00:00:00.000Z');
  assert.equal(owner.checkBinding(record, 'p-1', 'signer-1'), true);
  assert.equal(owner.checkBinding({ ...record, version: '1' }, 'p-1', 'signer-1'), true);
  const broken = [
    ['trailing space', { ...record, firstName: 'Ana ', fullName: 'Ana  Kos' }],
    ['edited full name', { ...record, fullName: 'Ana Novak' }],
    ['version 2', { ...record, version: 2 }],
    ['empty lock time', { ...record, lockedAt: '' }],
    ['lock time not text', { ...record, lockedAt: 5 }],
    ['invalid name', { ...record, firstName: 'A', fullName: 'A Kos' }],
    ['not a record', null],
  ];
  for (const [label, candidate] of broken) assert.equal(owner.checkBinding(candidate, 'p-1', 'signer-1'), false, label);
  assert.equal(owner.checkBinding(record, 'p-2', 'signer-1'), false);
  assert.equal(owner.checkBinding(record, 'p-1', 'signer-2'), false);
});

test('hasLockEvent looks for a lock event naming the same owner', () => {
  const studentOwner = owner.create({ firstName: 'Ana', lastName: 'Kos' }, 'p-1', 's-1', 't');
  const details = { firstName: 'Ana', lastName: 'Kos', projectId: 'p-1', signerId: 's-1' };
  const lock = { type: 'student-owner-locked', details };
  assert.equal(owner.hasLockEvent({ studentOwner, events: [{ type: 'save', details: {} }, lock] }), true);
  const missing = [
    { studentOwner, events: [] },
    { studentOwner, events: [{ ...lock, type: 'save' }] },
    { studentOwner, events: [{ ...lock, details: { ...details, lastName: 'Novak' } }] },
    { studentOwner, events: 'not a list' },
    { events: [lock] },
    null,
  ];
  for (const record of missing) assert.equal(owner.hasLockEvent(record), false, JSON.stringify(record));
});
