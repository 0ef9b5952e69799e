'use strict';
// The settings module without a page: resolving values, author details,
// font preferences, the cache filled by install and load, and the document state.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const plain = (value) => JSON.parse(JSON.stringify(value));

function loadSettings(globals = {}) {
  return loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-settings'), globals);
}

test('stored values resolve to what the page may use', () => {
  const { VemraSuitexSettings: settings } = loadSettings({ navigator: { language: 'sl-SI' } });
  assert.equal(settings.resolveSheetZoom(55), 55);
  assert.equal(settings.resolveSheetZoom(57), 100);
  assert.equal(settings.resolveSheetZoom(undefined), 100);
  assert.equal(settings.resolveInterfaceScale('150'), 150);
  assert.equal(settings.resolveInterfaceScale(110), 100);
  assert.equal(settings.resolveLanguage('hr'), 'hr');
  assert.equal(settings.resolveLanguage('de'), 'sl', 'an unknown language falls to the system language');
  assert.equal(settings.resolveAppearance('system'), 'light', 'without a colour-scheme query: light');
  const french = loadSettings({ navigator: { language: 'fr-FR' } }).VemraSuitexSettings;
  assert.equal(french.resolveLanguage('de'), 'en');
  const dark = loadSettings({ matchMedia: (query) => ({ matches: query === '(prefers-color-scheme: dark)' }) }).VemraSuitexSettings;
  assert.equal(dark.resolveAppearance('system'), 'dark');
  assert.equal(dark.resolveAppearance('light'), 'light');
  const failing = loadSettings({ matchMedia: () => { throw new Error('no media queries'); } }).VemraSuitexSettings;
  assert.equal(failing.resolveAppearance(undefined), 'light');
});

test('author details and font preferences are normalised', () => {
  const { VemraSuitexSettings: settings } = loadSettings();
  assert.deepEqual(plain(settings.normalizeProfile({ name: '  ana marija de souza ', email: ' a@b.hr ' })),
    { name: 'ana marija de souza', initials: 'AMD', organization: '', email: 'a@b.hr' });
  assert.equal(settings.normalizeProfile({ initials: 'ABCDEFGHIJKLMNO' }).initials, 'ABCDEFGHIJKL');
  assert.deepEqual(plain(settings.metadataFromProfile({ name: '' }, ' Teacher ')),
    { creator: 'Teacher', lastModifiedBy: 'Teacher', initialCreator: 'Teacher', initials: '', organization: '', email: '' });
  assert.equal(settings.metadataFromProfile({}).creator, 'Vemra Kovena');
  const prefs = settings.normalizeFontPrefs({ disabled: [' Lora ', 'lora', '', 'Cardo', 7] });
  assert.deepEqual(plain(prefs), { disabled: ['Lora', 'Cardo'] });
  assert.equal(settings.fontIsActive('LORA', prefs), false);
  assert.equal(settings.fontIsActive('', prefs), false);
  assert.equal(settings.fontIsActive('Inter', prefs), true);
  assert.deepEqual(plain(settings.filterFontCatalog(['Inter', { family: 'Lora' }, 'Cardo'], prefs, ['cardo'])), ['Inter', 'Cardo']);
});

test('install fills the cache from the suite store, applies it and announces it', async () => {
  const events = new EventTarget();
  const loaded = [];
  events.addEventListener('vemra:suitex-settings-loaded', (event) => loaded.push(plain(event.detail)));
  const page = loadSettings({ EventTarget, CustomEvent, dispatchEvent: (event) => events.dispatchEvent(event), addEventListener() {} });
  const settings = page.VemraSuitexSettings;
  assert.equal(await settings.install(page), null, 'without suite services nothing is installed');
  assert.equal(page.VemraSettings, undefined);
  assert.equal(await settings.load().then((value) => value.ui.scale), 100, 'the module defaults until a load');
  const stored = { ui: { language: 'hr', measurementUnit: 'cm' }, user: { name: 'Iva Horvat' }, fonts: { disabled: ['Lora', 'lora'] } };
  page.VemraSuite = { settings: { all: async () => JSON.parse(JSON.stringify(stored)) } };
  const installed = await settings.install(page);
  assert.equal(installed.ui.language, 'hr');
  assert.equal(page.VemraSettings, settings);
  assert.deepEqual(loaded.map((detail) => detail.ui.language), ['hr']);
  assert.equal(settings.measurementUnit(), 'cm');
  assert.equal(settings.profile().initials, 'IH');
  assert.deepEqual(plain(settings.fontPrefs()), { disabled: ['Lora'] });
  const copy = settings.current();
  copy.ui.language = 'sl';
  assert.equal(settings.current().ui.language, 'hr', 'callers get copies');
});

test('the document state builds the window title and reports each change', () => {
  const { VemraSuitexSettings: settings } = loadSettings();
  const seen = [];
  const host = { setDocumentTitle: (label) => seen.push(['title', label]), setDirtyState: (dirty) => seen.push(['dirty', dirty]) };
  const state = settings.createDocumentState({ appName: 'Vemra Tallomy', getTitle: () => ' Marks ', desktop: host, onChange: (value, title) => seen.push(['change', title, value.dirty]) });
  assert.equal(state.setDirty(true), '\u2022 Marks \u2014 Vemra Tallomy');
  assert.equal(state.setTitle('Report'), '\u2022 Report \u2014 Vemra Tallomy');
  assert.equal(state.reset(), 'Report \u2014 Vemra Tallomy');
  assert.deepEqual(plain(state.state()), { dirty: false, saving: false, recovered: false, readOnly: false, title: 'Report' });
  assert.deepEqual(seen.slice(0, 3), [['title', '\u2022 Marks \u2014 Vemra Tallomy'], ['dirty', true], ['change', 'Marks', true]]);
  assert.equal(settings.createDocumentState({ appName: 'App' }).sync(), 'Untitled \u2014 App');
});
