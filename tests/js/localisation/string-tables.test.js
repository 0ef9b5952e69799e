'use strict';
// The editor's string tables: complete, consistent between the languages, and
// covering every key that the page's markup and scripts look up.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { repoRoot, loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const context = loadScripts(pageScripts('editor/assets/js/sheets-app/strings/'));
const installLocalisation = context.VemraSheetsAppParts.at(-1);
const app = { root: context, state: { language: 'en' }, host: {} };
installLocalisation(app);
const { TRANSLATIONS, RIBBON_CAPTIONS } = app;

const PLURAL_EXTRAS = {
  en: [],
  hr: ['printPageCountfew', 'printSheetCountfew'],
  sl: ['printPageCountfew', 'printSheetCountfew', 'printPageCounttwo', 'printSheetCounttwo'],
};
// Texts that show their own letter case, as the Change Case menu does.
const OWN_KEY_TEXTS = new Set(['lowercase']);
const placeholders = (text) => (text.match(/\{[A-Za-z0-9_]+\}/g) || []).sort();

function markupKeys() {
  const html = fs.readFileSync(path.join(repoRoot, 'editor', 'index-kovena.html'), 'utf8');
  return [...html.matchAll(/\bdata-i18n(?:-[a-z-]+)?="([^"]+)"/g)].map((match) => match[1]);
}

// Literal keys passed to the editor's lookups in its own scripts.
function scriptKeys() {
  const keys = [];
  const folder = path.join(repoRoot, 'editor', 'assets', 'js', 'sheets-app');
  const files = fs.readdirSync(folder, { recursive: true }).filter((name) => name.endsWith('.js'));
  files.push(path.join('..', 'sheets-app.js'));
  for (const name of files) {
    const source = fs.readFileSync(path.join(folder, name), 'utf8');
    for (const match of source.matchAll(/\bt\(\s*'([A-Za-z0-9]+)'/g)) keys.push(match[1]);
    for (const match of source.matchAll(/\bpluralText\(\s*'([A-Za-z0-9]+)'/g)) keys.push(`${match[1]}other`);
  }
  return keys;
}

test('English has the 1,086 keys, Croatian and Slovenian the same plus their plural forms', () => {
  const english = Object.keys(TRANSLATIONS.en);
  assert.equal(english.length, 1086);
  assert.equal(Object.keys(TRANSLATIONS.hr).length, 1088);
  assert.equal(Object.keys(TRANSLATIONS.sl).length, 1090);
  for (const language of ['hr', 'sl']) {
    assert.deepEqual(Object.keys(TRANSLATIONS[language]).sort(), [...english, ...PLURAL_EXTRAS[language]].sort(), language);
  }
  assert.ok(Object.isFrozen(TRANSLATIONS) && Object.isFrozen(TRANSLATIONS.sl));
});

test('no text is empty or its own key, and placeholders agree with English', () => {
  for (const language of ['en', 'hr', 'sl']) {
    for (const [key, text] of Object.entries(TRANSLATIONS[language])) {
      assert.equal(typeof text, 'string', `${language}.${key}`);
      assert.notEqual(text.trim(), '', `${language}.${key}`);
      if (!OWN_KEY_TEXTS.has(key)) assert.notEqual(text, key, `${language}.${key}`);
      assert.doesNotMatch(text, /[<>]\s*\/?[a-z]/i, `${language}.${key} holds markup`);
      const english = TRANSLATIONS.en[key] === undefined ? TRANSLATIONS.en.printPageCountother : TRANSLATIONS.en[key];
      assert.deepEqual(placeholders(text), placeholders(english), `${language}.${key}`);
    }
  }
});

test('every key of the markup and the editor scripts has a text in all three languages', () => {
  const used = new Set([...markupKeys(), ...scriptKeys()]);
  assert.ok(used.size > 400, `only ${used.size} keys found`);
  const catalog = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-i18n.js')).VemraSuitexI18n;
  for (const key of used) {
    for (const language of ['en', 'hr', 'sl']) {
      const known = Object.hasOwn(TRANSLATIONS[language], key) || catalog.has(key);
      assert.ok(known, `${language} lacks "${key}"`);
    }
  }
});

test('the 25 short ribbon captions belong to keys of the table', () => {
  const keys = new Set([...Object.keys(RIBBON_CAPTIONS.hr), ...Object.keys(RIBBON_CAPTIONS.sl), ...Object.keys(RIBBON_CAPTIONS.en)]);
  assert.equal(keys.size, 25);
  assert.equal(RIBBON_CAPTIONS.hr.conditionalFormatting, undefined);
  assert.equal(RIBBON_CAPTIONS.sl.accessibilityCheck, undefined);
  for (const language of ['en', 'hr', 'sl']) {
    for (const [key, caption] of Object.entries(RIBBON_CAPTIONS[language])) {
      assert.ok(Object.hasOwn(TRANSLATIONS.en, key), key);
      assert.notEqual(caption.trim(), '', `${language}.${key}`);
    }
  }
});
