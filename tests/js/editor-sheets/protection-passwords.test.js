'use strict';
// Password checks of sheet protection: the legacy 16-bit hash of XLSX files,
// the SHA-256 form this program writes, and the Base64 form of older workbooks.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createHash } = require('node:crypto');
const { createEditorApp } = require('../helpers/editor-app.js');

const { app } = createEditorApp({ globals: { btoa, crypto } });
const { protectionPasswordHash } = app.root.VemraUIParts.protection;
const sha256Hex = async (text) => createHash('sha256').update(text, 'utf8').digest('hex');

test('the legacy hash matches the published values, CE4B for the empty password', () => {
  for (const [password, hash] of [['', 'CE4B'], ['secret', 'DAA7'], ['password', '83AF'], ['test', 'CBEB']]) {
    assert.equal(app.legacyPasswordHash(password), hash, password);
  }
});

test('a stored password is checked in each of its forms', async () => {
  const digest = await sha256Hex('Lozinka č');
  const cases = [
    [{ passwordHash: digest }, 'Lozinka č', true],
    [{ passwordHash: digest.toUpperCase() }, 'Lozinka č', true],
    [{ passwordHash: digest }, 'lozinka č', false],
    [{ passwordHash: Buffer.from('Lozinka č', 'utf8').toString('base64') }, 'Lozinka č', true],
    [{ passwordHash: Buffer.from('Lozinka č', 'utf8').toString('base64') }, 'Lozinka c', false],
    [{ xlsxPasswordHash: 'daa7' }, 'secret', true],
    [{ xlsxPasswordHash: 'DAA7' }, 'Secret', false],
    [{ xlsxAdvancedPassword: { hashValue: 'abc' } }, 'anything', false],
  ];
  for (const [protection, answer, expected] of cases) {
    assert.equal(await app.sheetPasswordMatches(protection, answer, sha256Hex), expected, JSON.stringify(protection) + answer);
  }
});

test('the SHA-256 hash the editor stores verifies the same password and no other', async () => {
  const stored = await protectionPasswordHash('s3cret-ž');
  assert.match(stored, /^[0-9a-f]{64}$/);
  assert.equal(await app.sheetPasswordMatches({ passwordHash: stored }, 's3cret-ž', sha256Hex), true);
  assert.equal(await app.sheetPasswordMatches({ passwordHash: stored }, 's3cret-z', sha256Hex), false);
  assert.equal(await protectionPasswordHash(''), '');
});

test('which password a protection record asks for', () => {
  const cases = [
    [null, 'none'],
    [{ allow: {}, passwordHash: '' }, 'none'],
    [{ passwordHash: 'x' }, 'password'],
    [{ xlsxPasswordHash: 'CE4B' }, 'password'],
    [{ xlsxAdvancedPassword: { hashValue: 'q' } }, 'advanced'],
    [{ xlsxPasswordHash: 'CE4B', xlsxAdvancedPassword: { hashValue: 'q' } }, 'password'],
    [{ xlsxAdvancedPassword: { hashValue: '' } }, 'none'],
  ];
  for (const [record, kind] of cases) assert.equal(app.protectionPasswordKind(record), kind, JSON.stringify(record));
});
