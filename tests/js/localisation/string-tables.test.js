'use strict';
// The editor's string tables: complete, consistent between the languages, and
// covering every key that the page's markup and scripts look up.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { repoRoot, loadScripts, pageScripts } = require('../helpers/page-scripts.js');
const { scanSources } = require('../helpers/string-keys.js');

const context = loadScripts(pageScripts('editor/assets/js/sheets-app/strings/'));
const installLocalisation = context.VemraSheetsAppParts.at(-1);
const app = { root: context, state: { language: 'en' }, host: {} };
installLocalisation(app);
const { TRANSLATIONS, RIBBON_CAPTIONS } = app;

const PLURAL_EXTRAS = {
  en: [],
  hr: ['printPageCountfew', 'printSheetCountfew', 'precedentCountfew', 'dependentCountfew', 'cellCountfew'],
  sl: [
    'printPageCountfew', 'printSheetCountfew', 'printPageCounttwo', 'printSheetCounttwo',
    'precedentCountfew', 'dependentCountfew', 'cellCountfew', 'precedentCounttwo', 'dependentCounttwo', 'cellCounttwo',
  ],
};
// Texts that show their own letter case, as the Change Case menu does.
const OWN_KEY_TEXTS = new Set(['lowercase']);
const placeholders = (text) => (text.match(/\{[A-Za-z0-9_]+\}/g) || []).sort();

function markupKeys() {
  const html = fs.readFileSync(path.join(repoRoot, 'editor', 'index-kovena.html'), 'utf8');
  return [...html.matchAll(/\bdata-i18n(?:-[a-z-]+)?="([^"]+)"/g)].map((match) => match[1]);
}

// The scripts whose texts come from the editor's tables: its parts, and the UI
// runtime, to which the editor hands its lookup.
const SCRIPT_FOLDERS = ['editor/assets/js/sheets-app', 'editor/assets/js/vemra-suitex/vemra-ui'];
function scriptSources() {
  const sources = [{ file: 'editor/assets/js/sheets-app.js' }];
  for (const folder of SCRIPT_FOLDERS) {
    for (const name of fs.readdirSync(path.join(repoRoot, folder), { recursive: true })) {
      if (name.endsWith('.js')) sources.push({ file: `${folder}/${name.split(path.sep).join('/')}` });
    }
  }
  return sources.map(({ file }) => ({ file, source: fs.readFileSync(path.join(repoRoot, file), 'utf8') }));
}
const scanned = scanSources(scriptSources());
const catalog = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-i18n.js')).VemraSuitexI18n;
const LANGUAGES = ['en', 'hr', 'sl'];

// Texts that are the same word in a language as in English.
const SAME_AS_ENGLISH = { hr: new Set(['Font', 'Minimum', 'Marker', '100%']), sl: new Set(['Filter']) };

// The languages in which a text was left in English while another language translates it.
function leftInEnglish(texts) {
  const translated = ['hr', 'sl'].filter((language) => texts[language] !== texts.en);
  if (!translated.length) return [];
  return ['hr', 'sl'].filter((language) => texts[language] === texts.en && !SAME_AS_ENGLISH[language].has(texts.en));
}

test('Croatian and Slovenian have every English key, plus their plural forms', () => {
  const english = Object.keys(TRANSLATIONS.en);
  assert.ok(english.length > 1000, `${english.length} English keys`);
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
  const named = [...markupKeys().map((key) => ({ key, file: 'editor/index-kovena.html' })), ...scanned.keys];
  assert.ok(new Set(named.map(({ key }) => key)).size > 600, `only ${named.length} keys found`);
  const lacking = [];
  for (const { key, file, line } of named) {
    for (const language of LANGUAGES) {
      if (!Object.hasOwn(TRANSLATIONS[language], key) && !catalog.has(key)) lacking.push(`${file}${line ? `:${line}` : ''} names "${key}", which has no ${language} text`);
    }
  }
  assert.deepEqual(lacking, []);
});

test('no text of the tables is left in English where another language translates it', () => {
  const english = [];
  for (const key of Object.keys(TRANSLATIONS.en)) {
    const texts = Object.fromEntries(LANGUAGES.map((language) => [language, TRANSLATIONS[language][key]]));
    for (const language of leftInEnglish(texts)) english.push(`"${key}" is in English in ${language}: ${texts.en}`);
  }
  assert.deepEqual(english, []);
});

test('every message that carries its own texts has all three languages, none left in English', () => {
  assert.ok(scanned.messages.length > 150, `only ${scanned.messages.length} messages found`);
  const faults = [];
  for (const { texts, file, line } of scanned.messages) {
    const where = `${file}:${line} "${texts.en}"`;
    for (const language of LANGUAGES) {
      if (typeof texts[language] !== 'string' || !texts[language].trim()) faults.push(`${where} has no ${language} text`);
      else assert.deepEqual(placeholders(texts[language]), placeholders(texts.en), `${where} in ${language}`);
    }
    for (const language of leftInEnglish(texts)) faults.push(`${where} is in English in ${language}`);
  }
  assert.deepEqual(faults, []);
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
