'use strict';
// The activity views' string table: the three languages carry the same keys
// and the same words to fill in, and the views ask for Croatian.
const test = require('node:test');
const assert = require('node:assert/strict');
const { parts } = require('../helpers/activity-runtime.js');

const { TEXTS, text, VIEW_LANGUAGE } = parts.texts;
const words = (value) => [...value.matchAll(/\{(\w+)\}/g)].map((match) => match[1]).sort();

test('English, Croatian and Slovenian hold the same keys, each a text with the same words to fill in', () => {
  const keys = Object.keys(TEXTS.hr).sort();
  for (const language of ['en', 'sl']) assert.deepEqual(Object.keys(TEXTS[language]).sort(), keys, language);
  for (const key of keys) {
    for (const language of ['en', 'hr', 'sl']) assert.ok(TEXTS[language][key].trim().length > 0, `${language} ${key}`);
    assert.deepEqual(words(TEXTS.en[key]), words(TEXTS.hr[key]), key);
    assert.deepEqual(words(TEXTS.sl[key]), words(TEXTS.hr[key]), key);
  }
});

test('a text is Croatian unless asked otherwise, with its words filled in', () => {
  assert.equal(VIEW_LANGUAGE, 'hr');
  assert.equal(text('exportFailed', { error: 'x' }), 'Izvoz nije uspio: x');
  assert.equal(text('exportFailed', { error: 'x' }, 'en'), 'Export failed: x');
  assert.equal(text('exportFailed', {}, 'de'), 'Izvoz nije uspio: {error}');
});
