'use strict';
// The editor's lookup: its precedence over the suite catalog, its fallbacks, the
// plural forms and the locale tags.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const EDITOR_SCRIPTS = pageScripts('editor/assets/js/sheets-app/strings/');

// An editor with only the localisation part, with or without the suite catalog.
function editor({ language = 'en', catalog = true } = {}) {
  const warnings = [];
  const console = { warn: (message) => warnings.push(message), error() {}, log() {} };
  const scripts = catalog ? [...pageScripts('editor/assets/js/vemra-suitex/vemra-i18n.js'), ...EDITOR_SCRIPTS] : EDITOR_SCRIPTS;
  const context = loadScripts(scripts, { console });
  const app = { root: context, state: { language }, host: {} };
  context.VemraSheetsAppParts.at(-1)(app);
  return { app, warnings };
}

test('the suite catalog wins over the editor table for its keys', () => {
  const { app } = editor();
  assert.equal(app.TRANSLATIONS.en.accessibilityPassed, 'Accessibility check passed.');
  assert.equal(app.t('accessibilityPassed'), 'No accessibility issues found.');
  app.state.language = 'hr';
  assert.equal(app.t('insert'), 'Umetanje');
  assert.equal(app.t('sheetAccessibilityTitle'), 'Provjera pristupačnosti');
});

test('without the suite catalog the editor table answers alone', () => {
  const { app } = editor({ language: 'sl', catalog: false });
  assert.equal(app.t('accessibilityPassed'), 'Preverjanje dostopnosti je uspelo.');
  assert.equal(app.t('pageSetup'), 'Nastavitev strani');
  assert.equal(app.t('notKnownAnywhere'), 'Not Known Anywhere');
});

test('a key missing everywhere reads as words; a fallback or null changes that', () => {
  for (const catalog of [true, false]) {
    const { app, warnings } = editor({ catalog });
    assert.equal(app.t('studentReportSummary'), 'Student Report Summary');
    assert.equal(app.t('studentReportSummary', 'Summary'), 'Summary');
    assert.equal(app.t('studentReportSummary', null), 'studentReportSummary');
    assert.equal(app.t('report_card-title'), 'Report card title');
    assert.equal(warnings.length, 2, 'each missing key is reported once');
  }
});

test('a text missing in the current language shows the English one and is reported once', () => {
  const warnings = [];
  const console = { warn: (message) => warnings.push(message) };
  const englishOnly = pageScripts('editor/assets/js/sheets-app/strings/en.js', 'editor/assets/js/sheets-app/strings/localisation.js');
  const context = loadScripts([...pageScripts('editor/assets/js/vemra-suitex/vemra-i18n.js'), ...englishOnly], { console });
  const app = { root: context, state: { language: 'hr' }, host: {} };
  context.VemraSheetsAppParts.at(-1)(app);
  assert.equal(app.t('pageSetup'), 'Page Setup');
  assert.equal(app.t('pageSetup'), 'Page Setup');
  assert.equal(warnings.length, 1);
  assert.match(warnings[0], /hr.*pageSetup/);
  // Keys the suite catalog knows answer from it without a report.
  assert.equal(app.t('settings'), 'Postavke');
  assert.equal(warnings.length, 1);
});

test('plural forms follow each language’s rules', () => {
  const counts = [0, 1, 2, 3, 5, 21, 22, 25, 101, 102];
  const expected = {
    en: ['pages', 'page', 'pages', 'pages', 'pages', 'pages', 'pages', 'pages', 'pages', 'pages'],
    hr: ['stranica', 'stranica', 'stranice', 'stranice', 'stranica', 'stranica', 'stranice', 'stranica', 'stranica', 'stranice'],
    sl: ['strani', 'stran', 'strani', 'strani', 'strani', 'strani', 'strani', 'strani', 'stran', 'strani'],
  };
  const sheets = {
    en: ['sheets', 'sheet', 'sheets', 'sheets', 'sheets', 'sheets', 'sheets', 'sheets', 'sheets', 'sheets'],
    hr: ['listova', 'list', 'lista', 'lista', 'listova', 'list', 'lista', 'listova', 'list', 'lista'],
    sl: ['listov', 'list', 'lista', 'listi', 'listov', 'listov', 'listov', 'listov', 'list', 'lista'],
  };
  for (const language of ['en', 'hr', 'sl']) {
    const { app } = editor({ language });
    assert.deepEqual(counts.map((count) => app.pluralText('printPageCount', count)), expected[language], language);
    assert.deepEqual(counts.map((count) => app.pluralText('printSheetCount', count)), sheets[language], language);
  }
});

test('the plural category picks its own key, with "other" as the fallback', () => {
  const { app } = editor({ language: 'sl' });
  const table = app.TRANSLATIONS.sl;
  assert.equal(app.pluralText('printPageCount', 2), table.printPageCounttwo);
  app.state.language = 'hr';
  assert.equal(app.pluralText('printPageCount', 3), app.TRANSLATIONS.hr.printPageCountfew);
  app.state.language = 'en';
  assert.equal(app.pluralText('printPageCount', 5), app.TRANSLATIONS.en.printPageCountother);
  assert.equal(app.pluralText('printPageCount', 'not a number'), 'pages');
});

test('locale tags follow the language, English for anything else', () => {
  const { app } = editor();
  for (const [language, tag] of [['en', 'en-GB'], ['hr', 'hr-HR'], ['sl', 'sl-SI'], ['de', 'en-GB']]) {
    app.state.language = language;
    assert.equal(app.localeTag(), tag);
  }
});
