'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const i18n = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-i18n.js')).VemraSuitexI18n;
const placeholders = (text) => (text.match(/\{[A-Za-z0-9_]+\}/g) || []).sort();

test('the three languages carry the same 145 keys, none empty, with the same placeholders', () => {
  const english = Object.keys(i18n.CATALOG.en);
  assert.equal(english.length, 145);
  for (const locale of ['hr', 'sl']) {
    const map = i18n.CATALOG[locale];
    assert.deepEqual(Object.keys(map), english, locale);
    for (const key of english) {
      assert.notEqual(map[key].trim(), '', `${locale}.${key}`);
      assert.deepEqual(placeholders(map[key]), placeholders(i18n.CATALOG.en[key]), `${locale}.${key}`);
    }
  }
  assert.ok(Object.isFrozen(i18n.CATALOG.hr));
});

test('locales normalise to a catalog language or English', () => {
  for (const [value, expected] of [
    ['sl_SI', 'sl'],
    ['HR', 'hr'],
    ['hr-HR', 'hr'],
    ['de-AT', 'en'],
    ['de_AT', 'en'],
    ['', 'en'],
    [null, 'en'],
    [undefined, 'en'],
    ['constructor', 'en'],
  ]) {
    assert.equal(i18n.normalizeLocale(value), expected, String(value));
  }
});

test('lookup falls back from the locale to English to the caller text to readable words', () => {
  assert.equal(i18n.t('insert', 'hr'), 'Umetanje');
  assert.equal(i18n.t('dontSave', 'sl_SI'), 'Ne shrani');
  assert.equal(i18n.t('save', 'fr'), 'Save');
  assert.equal(i18n.t('save'), 'Save');
  assert.equal(i18n.t('sheetAccessibilityTitle', 'hr', 'Provjera pristupačnosti'), 'Provjera pristupačnosti');
  assert.equal(i18n.t('sheetAccessibilityTitle'), 'Sheet Accessibility Title');
  assert.equal(i18n.t('print_area--settings', 'en', ''), 'Print area settings');
  assert.equal(i18n.t('toString'), 'To String', 'object prototype names are not catalog keys');
  assert.equal(i18n.has('toString'), false);
  assert.equal(i18n.has('accessibilityCheck'), true);
});

test('format fills known placeholders and leaves the others as written', () => {
  const slovenian = i18n.t('accessibilityContrastLow', 'sl');
  assert.equal(slovenian, '{name}: kontrast besedila je {ratio}:1; priporočeno je vsaj {required}:1.');
  assert.equal(i18n.format(slovenian, { name: 'Grafikon 1' }), 'Grafikon 1: kontrast besedila je {ratio}:1; priporočeno je vsaj {required}:1.');
  assert.equal(i18n.format('{a}{a} {b_2} {c} {not valid}', { a: 0, b_2: 'x', c: null }), '00 x {c} {not valid}');
  assert.equal(
    i18n.tf('accessibilityLanguageInvalid', { value: 'hr_HR' }, 'hr'),
    'Jezik dokumenta „hr_HR“ nije valjana jezična oznaka.',
  );
  assert.equal(i18n.tf('accessibilityMissingName', { name: 'Slika 2' }), 'Slika 2: add an accessible name or mark the object decorative.');
});
