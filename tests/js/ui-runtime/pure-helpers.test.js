'use strict';
// The UI runtime's pure helpers: markup escaping, font menu sections, the
// protection password hash and stored colour lists.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { webcrypto } = require('node:crypto');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const load = (globals) =>
  loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-colors.js', 'editor/assets/js/vemra-suitex/vemra-ui'), globals);
const page = load({ crypto: webcrypto });
const ui = page.VemraUI;
const plain = (value) => JSON.parse(JSON.stringify(value));

test('escapeHtml replaces the five markup characters', () => {
  assert.equal(ui.escapeHtml(`<b title="x">Tom & 'Jerry'</b>`), '&lt;b title=&quot;x&quot;&gt;Tom &amp; &#39;Jerry&#39;&lt;/b&gt;');
  assert.equal(ui.escapeHtml(null), '');
});

test('font sections clean names, sort, split used rows and group the rest by category', () => {
  const catalog = [
    { family: 'Roboto', category: 'sans-serif' },
    { family: '"Lora", serif', category: 'serif' },
    { family: 'Fira Code', category: 'monospace' },
    { family: 'inter', category: 'sans-serif' },
    { family: 'Zeta  Sans', category: 'custom' },
    { family: 'Arvo', category: 'serif' },
    { family: 'Odd Face', missing: true },
  ];
  const sections = plain(ui.buildFontMenuSections(catalog, ['Roboto', 'Odd Face'], ' Caveat '));
  assert.equal(sections.selected, 'Caveat');
  assert.deepEqual(sections.used.map((row) => row.family), ['Odd Face', 'Roboto']);
  assert.equal(sections.used[0].missing, true);
  assert.deepEqual(
    sections.groups.map((group) => [group.family, group.fonts.map((row) => row.family)]),
    [
      ['sans-serif', ['inter']],
      ['serif', ['Arvo', 'Lora']],
      ['monospace', ['Fira Code']],
      ['other', ['Caveat']],
      ['custom', ['Zeta Sans']],
    ],
  );
  assert.equal(sections.all.length, 6);
});

test('the empty password hashes to the empty text and checks against it', async () => {
  assert.equal(await ui.protectionPasswordHash(''), '');
  assert.equal(await ui.verifyProtectionPassword('', ''), true);
  assert.equal(await ui.verifyProtectionPassword('x', ''), false);
});

test('a password hashes to the hexadecimal SHA-256 of its UTF-8 bytes and verifies', async () => {
  const hash = await ui.protectionPasswordHash('šifra');
  assert.equal(hash, require('node:crypto').createHash('sha256').update('šifra', 'utf8').digest('hex'));
  assert.equal(await ui.verifyProtectionPassword('šifra', hash), true);
  assert.equal(await ui.verifyProtectionPassword('sifra', hash), false);
});

test('without the digest facility protection refuses instead of storing a weaker hash', async () => {
  const bare = load({}).VemraUI;
  await assert.rejects(bare.protectionPasswordHash('secret'), /Password protection is unavailable/);
  // Older hashes of the weaker form still open what they protect.
  assert.equal(await bare.verifyProtectionPassword('a', 'fallback-e40c292c'), true);
  assert.equal(await bare.verifyProtectionPassword('b', 'fallback-e40c292c'), false);
});

test('a stored colour list keeps valid colours once each, newest first, within the limit', () => {
  const clean = page.VemraUIParts.colorPicker.cleanColorList;
  const stored = ['#AABBCC', 'red', '#aabbcc', 12, null, '#123', '#00ff00', 'url(x)', '#0000ff'];
  assert.deepEqual(plain(clean(stored, 10)), ['#aabbcc', '#00ff00', '#0000ff']);
  assert.deepEqual(plain(clean(stored, 2)), ['#aabbcc', '#00ff00']);
  assert.deepEqual(plain(clean('not a list', 10)), []);
});
